#pragma once
#include "pxl/util/IPxDestroyable.h"
#include "runtime/Delegate.h"

#include "displaykit/display/Sprite.h"
#include "runtime/Make.h"

#include <functional>
#include <memory>

namespace displaykit
{
class Bitmap;
class BitmapData;
class Event;
} // namespace displaykit

namespace pxl
{

// The small icon button of the engine's overlays: dims while the pointer is over it, calls its
// handler when a press on it is released on it, and in toggle mode shows its toggle by its alpha.
// Made with rt::make: init() adds its listeners on itself (held weakly).
class PxSystemButton : public displaykit::Sprite, public IPxDestroyable
{
public:
    std::function<void()> upHandler;
    // Off: release, over and out do nothing; a press is still noted.
    bool enabled = true;
    bool toggleMode = false;
    std::shared_ptr<displaykit::Bitmap> _icon;
    bool _mouseDown = false;

    PxSystemButton(rt::MakeToken, std::shared_ptr<displaykit::BitmapData> icon = nullptr,
                   std::function<void()> upHandler = nullptr, bool toggleMode = false);
    void init();

    // Shows the new icon in place of the current one.
    void changeIcon(const std::shared_ptr<displaykit::BitmapData>& icon);

    void onMouseDown(displaykit::Event& event);
    void onMouseUp(displaykit::Event& event);
    void onMouseOver(displaykit::Event& event);
    void onMouseOut(displaykit::Event& event);

    bool get_toggled() const { return toggled_; }
    // In toggle mode the alpha shows the value: 0.3 on, 1 off.
    bool set_toggled(bool value);

    // Stops reacting to the mouse; the icon stays in the display list.
    void destroy() override;

private:
    using Listener = rt::Delegate<void(displaykit::Event&)>;
    void eachListener(bool add);

    bool toggled_ = false;
    std::shared_ptr<displaykit::BitmapData> pendingIcon_;
};

} // namespace pxl
