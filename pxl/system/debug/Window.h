#pragma once
#include "displaykit/display/Sprite.h"
#include "displaykit/geom/Point.h"
#include "displaykit/geom/Rectangle.h"
#include "runtime/Dynamic.h"
#include "runtime/Make.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace displaykit
{
class Bitmap;
class BitmapData;
class Event;
class Stage;
class TextField;
} // namespace displaykit

namespace pxl
{

class PxSystemButton;

// The base of the debugging overlay's windows: a translucent body under a header strip with a
// title and an optional icon, a shadow strip, an optional resize handle and close button. Dragged
// by the header, resized by the handle, kept inside optional bounds and between a minimum and a
// maximum size. A window that cannot be closed keeps whether it is shown in the engine's save slot
// ("windowSettings", one flag per such window in the order they are made in a run).
// Made with rt::make: it starts listening to the stage on the first frame it is on one.
class Window : public displaykit::Sprite
{
public:
    static constexpr uint32_t BG_COLOR = 0xDD5F5F5F;
    static constexpr uint32_t HEADER_COLOR = 0xBB000000;
    static constexpr double HEADER_ALPHA = 0.8;
    static constexpr int32_t HEADER_HEIGHT = 15;
    // Windows that cannot be closed made so far in the run; the next one takes it as its id.
    static inline int32_t WINDOW_AMOUNT = 0;

    displaykit::Point minSize;
    displaykit::Point maxSize;
    // A button elsewhere that shows and hides this window: toggled exactly while it is hidden.
    std::shared_ptr<PxSystemButton> toggleButton;

    Window(rt::MakeToken token, const std::string& title,
           std::shared_ptr<displaykit::BitmapData> icon = nullptr, double width = 0, double height = 0,
           bool resizable = true, std::optional<displaykit::Rectangle> bounds = std::nullopt,
           bool closable = false, bool alwaysOnTop = true);
    // Waits for the first frame on a stage.
    virtual void init();

    // Releases the parts and stops listening; the window stays in its parent for its owner to remove.
    virtual void destroy();
    virtual void toggleVisible();
    virtual void update() {}

    void resize(double width, double height);
    void reposition(double x, double y);
    // Applies at the next updateSize or bound.
    void updateBounds(std::optional<displaykit::Rectangle> bounds);
    void setVisible(bool value);
    void putOnTop();
    void close();

    int32_t get_id() const { return _id; }
    int32_t get_windowWidth() const { return _width; }
    int32_t get_windowHeight() const { return _height; }

    void bound();
    void updateSize();
    void loadSaveData();
    void initSaveData();
    void init(displaykit::Event& event);
    void onMouseMove(displaykit::Event& event);
    void onMouseDown(displaykit::Event& event);
    void onMouseUp(displaykit::Event& event);

protected:
    int32_t _width = 0;
    int32_t _height = 0;
    std::optional<displaykit::Rectangle> _bounds;
    std::shared_ptr<displaykit::Bitmap> _background;
    std::shared_ptr<displaykit::Bitmap> _header;
    std::shared_ptr<displaykit::Bitmap> _shadow;
    std::shared_ptr<displaykit::TextField> _title;
    std::shared_ptr<displaykit::Bitmap> _handle;
    std::shared_ptr<displaykit::Bitmap> _icon;
    std::shared_ptr<PxSystemButton> _closeButton;
    bool _overHeader = false;
    bool _overHandle = false;
    displaykit::Point _drag;
    bool _dragging = false;
    bool _resizing = false;
    bool _resizable = true;
    bool _closable = false;
    bool _alwaysOnTop = true;
    int32_t _id = -1;

private:
    using Listener = rt::Delegate<void(displaykit::Event&)>;
    Listener listener(void (Window::*method)(displaykit::Event&));
    void listenToStage(bool add);
    // The saved flags when the slot holds a list of booleans, else null.
    static rt::Dynamic* savedSettings();

    std::weak_ptr<displaykit::Stage> stage_;
    bool destroyed_ = false;
};

} // namespace pxl
