/*
 * Turns stage events into button states while the mouse is enabled, and turns those states into
 * swipes once per step. The event handlers only press or release; the position, the tick and the
 * swipe wait for update, so a press is placed where the mouse stands at that step.
 */
#include "pxl/input/mouse/PxMouseButton.h"

#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "pxl/input/PxSwipe.h"
#include "pxl/input/mouse/PxMouse.h"

namespace pxl
{

PxMouseButton::PxMouseButton(int32_t id, PxMouse* mouse)
    : PxInput<int32_t>(id), justPressedPosition(PxPoint::get(0, 0)), mouse_(mouse)
{
}

std::shared_ptr<PxMouseButton> PxMouseButton::getByID(int32_t id)
{
    if (!PxG::mouse)
        return nullptr;
    switch (id)
    {
    case LEFT:
        return PxG::mouse->_leftButton;
    case MIDDLE:
        return PxG::mouse->_middleButton;
    case RIGHT:
        return PxG::mouse->_rightButton;
    default:
        return nullptr;
    }
}

void PxMouseButton::onDown(displaykit::Event*)
{
    if (mouse_ && mouse_->enabled)
        press();
}

void PxMouseButton::onUp(displaykit::Event*)
{
    if (mouse_ && mouse_->enabled)
        release();
}

void PxMouseButton::update()
{
    PxInput<int32_t>::update();
    const int32_t ticks = PxG::game ? PxG::game->ticks : 0;
    if (current == JUST_PRESSED)
    {
        if (justPressedPosition && mouse_)
            justPressedPosition->set(mouse_->screenX, mouse_->screenY);
        justPressedTimeInTicks = ticks;
    }
    else if (current == JUST_RELEASED && mouse_)
    {
        // The swipe receives the press point by pointer, together with the tick stored when that
        // press was seen.
        PxG::swipes.push_back(std::make_shared<PxSwipe>(ID, justPressedPosition, mouse_->getScreenPosition(),
                                                        justPressedTimeInTicks));
    }
}

void PxMouseButton::destroy()
{
    // The null check and the reset below keep a second call from putting the same point twice.
    if (justPressedPosition)
        justPressedPosition->put();
    justPressedPosition = nullptr;
}

} // namespace pxl
