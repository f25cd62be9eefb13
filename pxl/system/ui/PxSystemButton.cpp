/*
 * Turns mouse events on the button itself into one callback: a press sets a flag, and a release
 * acts only while that flag is set and the button is enabled. init has to follow construction,
 * because the listeners are bound to the shared pointer, which does not exist yet inside the
 * constructor. destroy removes the listeners and drops the handler.
 */
#include "pxl/system/ui/PxSystemButton.h"

#include "pxl/system/debug/DebuggerUtil.h"

#include "pxl/util/PxDestroyUtil.h"

#include "displaykit/display/Bitmap.h"
#include "displaykit/events/MouseEvent.h"

namespace pxl
{

PxSystemButton::PxSystemButton(rt::MakeToken, std::shared_ptr<displaykit::BitmapData> icon,
                               std::function<void()> upHandler_, bool toggleMode_)
    : pendingIcon_(DebuggerUtil::fixSize(icon))
{
    toggleMode = toggleMode_;
    upHandler = std::move(upHandler_);
}

void PxSystemButton::init()
{
    // Without an icon the button stays empty until changeIcon is called.
    if (pendingIcon_)
        changeIcon(pendingIcon_);
    pendingIcon_ = nullptr;
    eachListener(true);
}

void PxSystemButton::eachListener(bool add)
{
    // The delegates are bound anew on each call, so removal relies on one bound to the same object
    // and method matching the one that was added.
    auto self = std::static_pointer_cast<PxSystemButton>(shared_from_this());
    using ME = displaykit::MouseEvent;
    const std::pair<const char*, Listener> entries[] = {
        {ME::MOUSE_UP, Listener::bind(self, &PxSystemButton::onMouseUp)},
        {ME::MOUSE_DOWN, Listener::bind(self, &PxSystemButton::onMouseDown)},
        {ME::MOUSE_OUT, Listener::bind(self, &PxSystemButton::onMouseOut)},
        {ME::MOUSE_OVER, Listener::bind(self, &PxSystemButton::onMouseOver)},
    };
    for (const auto& [type, listener] : entries)
        if (add)
            addEventListener(type, listener);
        else
            removeEventListener(type, listener);
}

void PxSystemButton::changeIcon(const std::shared_ptr<displaykit::BitmapData>& icon)
{
    if (_icon)
        PxDestroyUtil::removeChild(this, _icon);
    _icon = std::make_shared<displaykit::Bitmap>(icon, displaykit::PixelSnapping::AUTO, false);
    addChild(_icon);
}

void PxSystemButton::onMouseDown(displaykit::Event&)
{
    _mouseDown = true;
}

void PxSystemButton::onMouseUp(displaykit::Event&)
{
    // Leaving the button does not clear _mouseDown, so a press that is dragged out, back in and
    // then released still counts.
    if (!enabled || !_mouseDown)
        return;
    // Flipped before the handler runs, so the handler reads the new state. Outside toggle mode the
    // value flips too, without the alpha change.
    set_toggled(!toggled_);
    _mouseDown = false;
    // A copy: the handler may destroy this button, which drops upHandler while it runs.
    if (std::function<void()> handler = upHandler)
        handler();
}

void PxSystemButton::onMouseOver(displaykit::Event&)
{
    if (enabled)
        alpha -= 0.2;
}

void PxSystemButton::onMouseOut(displaykit::Event&)
{
    if (enabled)
        alpha += 0.2;
}

bool PxSystemButton::set_toggled(bool value)
{
    if (toggleMode)
        alpha = value ? 0.3 : 1;
    toggled_ = value;
    return value;
}

void PxSystemButton::destroy()
{
    eachListener(false);
    _icon = nullptr;
    upHandler = nullptr;
}

} // namespace pxl
