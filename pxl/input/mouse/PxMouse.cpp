/*
 * Collects mouse input from the stage and the game, updates the buttons, and shows or hides a
 * cursor. Stage events change the buttons and the wheel between steps; update then takes the
 * position, updates the buttons and expires the wheel. The cursor depends on visible_ and
 * useSystemCursor_, whose setters run the show and hide helpers before they store the new value.
 * init must follow construction, and destroy or the destructor takes the listeners off again.
 * record and playback share _lastLeftButtonState to spot a change of the left button.
 */
#include "pxl/input/mouse/PxMouse.h"

#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "pxl/input/mouse/GraphicCursor.h"
#include "pxl/system/frontEnds/SignalFrontEnd.h"
#include "pxl/util/PxDestroyUtil.h"

#include "displaykit/Lib.h"
#include "displaykit/display/Bitmap.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/display/Stage.h"
#include "displaykit/events/Event.h"
#include "displaykit/events/MouseEvent.h"
#include "displaykit/ui/Mouse.h"
#include "displaykit/utils/Assets.h"

namespace pxl
{

namespace
{
std::shared_ptr<displaykit::Bitmap> defaultCursorBitmap()
{
    return displaykit::Bitmap::create(std::make_shared<GraphicCursor>(0, 0));
}
} // namespace

PxMouse::PxMouse(rt::MakeToken, std::shared_ptr<displaykit::Sprite> cursorContainer_,
                 std::shared_ptr<displaykit::Stage> stage)
    : cursorContainer(std::move(cursorContainer_))
{
    if (cursorContainer)
    {
        cursorContainer->mouseChildren = false;
        cursorContainer->mouseEnabled = false;
    }
    _leftButton = std::make_shared<PxMouseButton>(PxMouseButton::LEFT, this);
    _middleButton = std::make_shared<PxMouseButton>(PxMouseButton::MIDDLE, this);
    _rightButton = std::make_shared<PxMouseButton>(PxMouseButton::RIGHT, this);
    if (!stage && displaykit::Lib::current)
        if (displaykit::Stage* s = displaykit::Lib::current->get_stage())
            stage = std::static_pointer_cast<displaykit::Stage>(s->shared_from_this());
    // Held weakly, so the mouse does not keep the stage alive; eachListener and playback skip
    // their stage work once it is gone.
    stage_ = stage;
}

template <void (PxMouse::*Method)(displaykit::Event&)> PxMouse::Listener PxMouse::listener()
{
    return Listener::bind(weak_from_this(), Method);
}

void PxMouse::eachListener(bool add)
{
    auto stage = stage_.lock();
    if (!stage)
        return;
    using ME = displaykit::MouseEvent;
    // Adding and removing build their delegates from this one list, since a removal has to name
    // the same event type and method as the addition.
    const std::pair<const char*, Listener> entries[] = {
        {ME::MOUSE_DOWN, listener<&PxMouse::onLeftDown>()},
        {ME::MOUSE_UP, listener<&PxMouse::onLeftUp>()},
        {ME::MIDDLE_MOUSE_DOWN, listener<&PxMouse::onMiddleDown>()},
        {ME::MIDDLE_MOUSE_UP, listener<&PxMouse::onMiddleUp>()},
        {ME::RIGHT_MOUSE_DOWN, listener<&PxMouse::onRightDown>()},
        {ME::RIGHT_MOUSE_UP, listener<&PxMouse::onRightUp>()},
        {displaykit::Event::MOUSE_LEAVE, listener<&PxMouse::onMouseLeave>()},
        {ME::MOUSE_WHEEL, listener<&PxMouse::onMouseWheel>()},
    };
    for (const auto& [type, l] : entries)
        if (add)
            stage->addEventListener(type, l);
        else
            stage->removeEventListener(type, l);
}

// Cannot be part of the constructor: weak_from_this gives an empty pointer until a shared_ptr owns
// the object, and the listeners are bound through it.
void PxMouse::init()
{
    eachListener(true);
    listening_ = true;
    if (PxG::signals)
        PxG::signals->postGameStart.add(rt::Delegate<void()>::bind(weak_from_this(), &PxMouse::onGameStart));
    displaykit::Mouse::hide();
}

PxMouse::~PxMouse()
{
    // The listeners would never reach a mouse that is gone; they are taken off so the stage and
    // the signal do not collect them.
    if (listening_)
        eachListener(false);
    if (PxG::signals)
        PxG::signals->postGameStart.remove(
            rt::Delegate<void()>::bind(weak_from_this(), &PxMouse::onGameStart));
}

void PxMouse::onLeftDown(displaykit::Event& e)
{
    if (_leftButton)
        _leftButton->onDown(&e);
}
void PxMouse::onLeftUp(displaykit::Event& e)
{
    if (_leftButton)
        _leftButton->onUp(&e);
}
void PxMouse::onMiddleDown(displaykit::Event& e)
{
    if (_middleButton)
        _middleButton->onDown(&e);
}
void PxMouse::onMiddleUp(displaykit::Event& e)
{
    if (_middleButton)
        _middleButton->onUp(&e);
}
void PxMouse::onRightDown(displaykit::Event& e)
{
    if (_rightButton)
        _rightButton->onDown(&e);
}
void PxMouse::onRightUp(displaykit::Event& e)
{
    if (_rightButton)
        _rightButton->onUp(&e);
}

void PxMouse::update()
{
    // Saved before the new position is read, because get_justMoved compares x and y with these.
    _prevX = x;
    _prevY = y;
    if (PxG::game)
    {
        setGlobalScreenPositionUnsafe(PxG::game->get_mouseX(), PxG::game->get_mouseY());
        if (visible_ && cursorContainer)
        {
            cursorContainer->x = PxG::game->get_mouseX();
            cursorContainer->y = PxG::game->get_mouseY();
        }
    }
    else
        updatePositions();
    // A button's update calls no game code: the buttons are not copied (and counted) to be kept.
    for (PxMouseButton* button : {_leftButton.get(), _middleButton.get(), _rightButton.get()})
        if (button)
            button->update();
    // A wheel event sets the flag, so the first update after it keeps the delta and clears the
    // flag, and the next one zeroes the delta. With a delta of 3 arriving before step 1, wheel is
    // 3 after step 1 and 0 after step 2.
    if (!_wheelUsed)
        wheel = 0;
    _wheelUsed = false;
}

void PxMouse::reset()
{
    for (const auto& button : {_leftButton, _middleButton, _rightButton})
        if (button)
            button->reset();
}

void PxMouse::onFocusLost()
{
    // Saved first, since set_visible(false) overwrites visible_; onFocus restores from this copy.
    _visibleWhenFocusLost = visible_;
    if (visible_)
        set_visible(false);
    displaykit::Mouse::show();
}

void PxMouse::onFocus()
{
    reset();
    set_useSystemCursor(useSystemCursor_);
    // Comes last so that a cursor hidden before the focus was lost ends up hidden: with the system
    // cursor in use, the call above has just shown it again.
    set_visible(_visibleWhenFocusLost);
}

void PxMouse::destroy()
{
    if (listening_)
        eachListener(false);
    // Cleared so that the destructor does not take the stage listeners off a second time.
    listening_ = false;
    cursorContainer = nullptr;
    _cursor = nullptr;
    // Pointers to the members, so that the members themselves become null; the event handlers and
    // getters test for that.
    for (auto* button : {&_leftButton, &_middleButton, &_rightButton})
    {
        if (*button)
            (*button)->destroy();
        *button = nullptr;
    }
    if (PxG::signals)
        PxG::signals->postGameStart.remove(
            rt::Delegate<void()>::bind(weak_from_this(), &PxMouse::onGameStart));
}

void PxMouse::load(const GraphicSource& graphic, double scale, double xOffset, double yOffset)
{
    // The old picture leaves the container first, or both would be shown.
    if (_cursor && cursorContainer)
        PxDestroyUtil::removeChild(cursorContainer, _cursor);

    std::shared_ptr<displaykit::Bitmap> image;
    if (graphic.isNull())
        image = defaultCursorBitmap();
    else if (const BitmapClass* cls = graphic.bitmapClass())
    {
        // A picture class: its instance is shown; one that makes no picture gives the default.
        auto data = cls->create(0, 0);
        image = data ? displaykit::Bitmap::create(data) : defaultCursorBitmap();
    }
    else if (const auto* bitmap = graphic.bitmap())
        image = displaykit::Bitmap::create(*bitmap);
    else if (const std::string* id = graphic.assetId())
        image = displaykit::Bitmap::create(
            displaykit::Assets::exists(*id) ? displaykit::Assets::getBitmapData(*id, false) : nullptr);
    else
        image = defaultCursorBitmap();

    _cursor = image;
    _cursor->x = xOffset;
    _cursor->y = yOffset;
    _cursor->scaleX = scale;
    _cursor->scaleY = scale;
    if (cursorContainer)
        cursorContainer->addChild(_cursor);
}

void PxMouse::unload()
{
    if (!_cursor)
        return;
    // load() with no graphic takes the old picture off and puts the default in its place. With the
    // container hidden or absent the field is just emptied, and showCursor loads the default when
    // it next needs a picture.
    if (cursorContainer && cursorContainer->visible)
        load();
    else
    {
        if (cursorContainer)
            PxDestroyUtil::removeChild(cursorContainer, _cursor);
        _cursor = nullptr;
    }
}

bool PxMouse::set_visible(bool value)
{
    // The helpers run even if the value is unchanged, which onGameStart relies on:
    // set_visible(visible_) applies the stored choice and can load the first picture.
    if (value)
        showCursor();
    else
        hideCursor();
    visible_ = value;
    return value;
}

bool PxMouse::set_useSystemCursor(bool value)
{
    if (value)
        showSystemCursor();
    else
        hideSystemCursor();
    useSystemCursor_ = value;
    return value;
}

void PxMouse::showCursor()
{
    if (useSystemCursor_)
    {
        displaykit::Mouse::show();
        return;
    }
    if (!_cursor)
        load();
    if (cursorContainer)
        cursorContainer->visible = true;
    displaykit::Mouse::hide();
}

void PxMouse::hideCursor()
{
    if (cursorContainer)
        cursorContainer->visible = false;
    displaykit::Mouse::hide();
}

void PxMouse::showSystemCursor()
{
    if (cursorContainer)
        cursorContainer->visible = false;
    displaykit::Mouse::show();
}

void PxMouse::hideSystemCursor()
{
    displaykit::Mouse::hide();
    // visible_ has to agree, or switching back from the system cursor would reveal a picture that
    // set_visible(false) had hidden.
    if (visible_ && cursorContainer)
        cursorContainer->visible = true;
}

void PxMouse::onGameStart()
{
    set_visible(visible_);
}

void PxMouse::onMouseWheel(displaykit::Event& event)
{
    if (!enabled)
        return;
    // Set after the enabled test, so a dropped event cannot keep an old delta alive. Deltas are
    // not summed: events of 1 and 2 before one update leave 2.
    _wheelUsed = true;
    if (auto* mouseEvent = dynamic_cast<displaykit::MouseEvent*>(&event))
        wheel = mouseEvent->delta;
}

void PxMouse::onMouseLeave(displaykit::Event&)
{
    if (_rightButton)
        _rightButton->onUp();
    if (_middleButton)
        _middleButton->onUp();
}

std::optional<MouseRecord> PxMouse::record()
{
    const int32_t button = _leftButton ? _leftButton->current : PxInputState::RELEASED;
    // The wheel going back to 0 counts as a change: a delta of 3 for one step gives one record
    // with 3 and another with 0.
    if (_globalScreenX == _lastX && _globalScreenY == _lastY && button == _lastLeftButtonState &&
        wheel == _lastWheel)
        return std::nullopt;
    _lastX = _globalScreenX;
    _lastY = _globalScreenY;
    _lastLeftButtonState = button;
    _lastWheel = wheel;
    return MouseRecord(_globalScreenX, _globalScreenY, button, wheel);
}

void PxMouse::playback(const MouseRecord& record)
{
    const bool wasDown =
        _lastLeftButtonState == PxInputState::PRESSED || _lastLeftButtonState == PxInputState::JUST_PRESSED;
    const bool isUp = record.button == PxInputState::RELEASED || record.button == PxInputState::JUST_RELEASED;
    // Sent before the recorded values are written, so listeners still see the old pointer
    // position, and whatever a mouse-up listener does to the left button is followed by the
    // recorded state.
    if (wasDown && isUp)
        if (auto stage = stage_.lock())
        {
            displaykit::MouseEvent up(displaykit::MouseEvent::MOUSE_UP, true, false);
            up.localX = record.x;
            up.localY = record.y;
            stage->dispatchEvent(up);
        }
    if (_leftButton)
        _leftButton->playback(record.button);
    _lastLeftButtonState = record.button;
    wheel = record.wheel;
    _globalScreenX = record.x;
    _globalScreenY = record.y;
    updatePositions();
}

} // namespace pxl
