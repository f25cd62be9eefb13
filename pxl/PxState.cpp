/*
 * Runs a state that can have one substate open over it. Opening and closing only record a request;
 * tryUpdate carries it out between the state's own update and the substate's, so a substate opened
 * during the state's update gets its first update in the same call. While a substate is open, the
 * state itself updates or draws only if persistentUpdate or persistentDraw is set.
 */
#include "pxl/PxState.h"

#include "pxl/PxG.h"
#include "pxl/PxSubState.h"
#include "pxl/system/frontEnds/CameraFrontEnd.h"
#include "pxl/system/frontEnds/InputFrontEnd.h"

namespace pxl
{

PxState::PxState(int32_t maxSize) : PxTypedGroup<PxBasic>(maxSize) {}

void PxState::create() {}

bool PxState::switchTo(const std::shared_ptr<PxState>&)
{
    return true;
}

void PxState::onResize(int32_t, int32_t) {}

void PxState::onFocus() {}

void PxState::onFocusLost() {}

uint32_t PxState::get_bgColor() const
{
    return PxG::cameras ? PxG::cameras->get_bgColor() : 0xFF000000u;
}

// The state stores no colour itself: without cameras the value is dropped, though still returned.
uint32_t PxState::set_bgColor(uint32_t color)
{
    if (PxG::cameras)
        PxG::cameras->set_bgColor(color);
    return color;
}

void PxState::tryUpdate(double elapsed)
{
    if (persistentUpdate || !subState)
        update(elapsed);
    if (_requestSubStateReset)
    {
        // Cleared first, so that a request made in the new substate's create or openCallback
        // survives until the next tryUpdate.
        _requestSubStateReset = false;
        resetSubState();
    }
    // Held: the substate may close itself (and be destroyed) inside its own update.
    if (std::shared_ptr<PxSubState> open = subState)
        open->tryUpdate(elapsed);
}

void PxState::draw()
{
    // The state draws first, so the substate lands on top.
    if (persistentDraw || !subState)
        PxTypedGroup<PxBasic>::draw();
    if (std::shared_ptr<PxSubState> open = subState)
        open->draw();
}

void PxState::openSubState(const std::shared_ptr<PxSubState>& requested)
{
    _requestSubStateReset = true;
    _requestedSubState = requested;
}

void PxState::closeSubState()
{
    // resetSubState leaves _requestedSubState null, so with no open pending the swap closes
    // without opening anything.
    _requestSubStateReset = true;
}

void PxState::resetSubState()
{
    // Reopening the open substate would destroy it and then open the destroyed object again; kept
    // alive, it is closed and opened anew.
    if (destroySubStates && subState && _requestedSubState == subState)
    {
        _requestedSubState = nullptr;
        return;
    }
    if (std::shared_ptr<PxSubState> closing = subState)
    {
        // Runs before destroy, while the substate is still intact.
        if (closing->closeCallback)
            closing->closeCallback();
        if (destroySubStates)
            closing->destroy();
    }

    subState = std::move(_requestedSubState);
    _requestedSubState = nullptr;
    if (std::shared_ptr<PxSubState> opening = subState)
    {
        if (!persistentUpdate && PxG::inputs)
            PxG::inputs->onStateSwitch();
        // shared_from_this needs this state to be owned by a shared_ptr already; otherwise it
        // throws.
        opening->_parentState = std::static_pointer_cast<PxState>(shared_from_this());
        // With destroySubStates off, a substate can be reopened: create runs once, openCallback at
        // every opening.
        if (!opening->_created)
        {
            opening->_created = true;
            opening->create();
        }
        if (opening->openCallback)
            opening->openCallback();
    }
}

void PxState::destroy()
{
    // Destroys an open substate whatever destroySubStates says, and without calling closeCallback.
    if (subState)
    {
        subState->destroy();
        subState = nullptr;
    }
    PxTypedGroup<PxBasic>::destroy();
}

} // namespace pxl
