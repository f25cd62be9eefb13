#pragma once
#include "pxl/graphics/GraphicSource.h"
#include "pxl/input/IPxInputManager.h"
#include "pxl/input/PxPointer.h"
#include "pxl/input/mouse/PxMouseButton.h"
#include "pxl/system/replay/MouseRecord.h"
#include "runtime/Delegate.h"
#include "runtime/Make.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace displaykit
{
class Bitmap;
class Event;
class Sprite;
class Stage;
} // namespace displaykit

namespace pxl
{

// The engine's mouse (PxG::mouse): a pointer fed from the game sprite once per update step, three
// buttons, the wheel of the step, a cursor picture in a container above the cameras, and the choice
// of the operating system's cursor. Made with rt::make: init() adds the stage listeners (weakly).
class PxMouse : public PxPointer, public IPxInputManager, public std::enable_shared_from_this<PxMouse>
{
public:
    // Off: button and wheel events are dropped; positions, cursor and ageing go on.
    bool enabled = true;
    // The wheel delta of the last wheel event before this step; 0 in every other step.
    int32_t wheel = 0;
    std::shared_ptr<displaykit::Sprite> cursorContainer;

    std::shared_ptr<PxMouseButton> _leftButton;
    std::shared_ptr<PxMouseButton> _middleButton;
    std::shared_ptr<PxMouseButton> _rightButton;
    std::shared_ptr<displaykit::Bitmap> _cursor;
    bool _wheelUsed = false;
    bool _visibleWhenFocusLost = true;
    int32_t _lastX = 0;
    int32_t _lastY = 0;
    int32_t _lastWheel = 0;
    int32_t _lastLeftButtonState = PxInputState::RELEASED;
    int32_t _prevX = 0;
    int32_t _prevY = 0;

    // The stage is passed in (null: the current root's stage); without one no events arrive.
    explicit PxMouse(rt::MakeToken, std::shared_ptr<displaykit::Sprite> cursorContainer,
                     std::shared_ptr<displaykit::Stage> stage = nullptr);
    ~PxMouse() override;
    // Adds the stage listeners and the game-start listener; hides the operating system's cursor.
    void init();

    void update() override;
    void reset() override;
    void onFocus() override;
    void onFocusLost() override;
    void destroy() override;

    // Replaces the cursor picture: null gives the default one; a picture class, a picture or an
    // asset id (one the registry lacks gives an empty picture). Scale and offsets in device pixels.
    void load(const GraphicSource& graphic = nullptr, double scale = 1, double xOffset = 0,
              double yOffset = 0);
    // While the container is visible the default picture takes the loaded one's place.
    void unload();

    bool get_visible() const { return visible_; }
    bool set_visible(bool value);
    bool get_useSystemCursor() const { return useSystemCursor_; }
    bool set_useSystemCursor(bool value);

    bool get_justMoved() const { return x != _prevX || y != _prevY; }
    bool get_pressed() const { return _leftButton && _leftButton->get_pressed(); }
    bool get_justPressed() const { return _leftButton && _leftButton->get_justPressed(); }
    bool get_justReleased() const { return _leftButton && _leftButton->get_justReleased(); }
    bool get_pressedMiddle() const { return _middleButton && _middleButton->get_pressed(); }
    bool get_justPressedMiddle() const { return _middleButton && _middleButton->get_justPressed(); }
    bool get_justReleasedMiddle() const { return _middleButton && _middleButton->get_justReleased(); }
    bool get_pressedRight() const { return _rightButton && _rightButton->get_pressed(); }
    bool get_justPressedRight() const { return _rightButton && _rightButton->get_justPressed(); }
    bool get_justReleasedRight() const { return _rightButton && _rightButton->get_justReleased(); }
    int32_t get_justPressedTimeInTicks() const
    {
        return _leftButton ? _leftButton->justPressedTimeInTicks : -1;
    }
    int32_t get_justPressedTimeInTicksMiddle() const
    {
        return _middleButton ? _middleButton->justPressedTimeInTicks : -1;
    }
    int32_t get_justPressedTimeInTicksRight() const
    {
        return _rightButton ? _rightButton->justPressedTimeInTicks : -1;
    }

    // Nothing when nothing changed since the last record or playback.
    std::optional<MouseRecord> record();
    // A recorded release of a held left button is sent to the stage as a "mouseUp".
    void playback(const MouseRecord& record);

    void onGameStart();
    void onMouseWheel(displaykit::Event& event);
    void onMouseLeave(displaykit::Event& event);

private:
    using Listener = rt::Delegate<void(displaykit::Event&)>;
    template <void (PxMouse::*Method)(displaykit::Event&)> Listener listener();
    void eachListener(bool add);

    void onLeftDown(displaykit::Event& event);
    void onLeftUp(displaykit::Event& event);
    void onMiddleDown(displaykit::Event& event);
    void onMiddleUp(displaykit::Event& event);
    void onRightDown(displaykit::Event& event);
    void onRightUp(displaykit::Event& event);

    void showCursor();
    void hideCursor();
    void showSystemCursor();
    void hideSystemCursor();

    bool visible_ = true;
    bool useSystemCursor_ = false;
    std::weak_ptr<displaykit::Stage> stage_;
    bool listening_ = false;
};

} // namespace pxl
