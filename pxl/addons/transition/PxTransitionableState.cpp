/*
 * Runs a state's entry and exit transitions through a Transition substate. Creation opens a host
 * that begins covered and uncovers the screen; a switch request opens one that begins empty and
 * covers it. The finish report of the exit sets transOutFinished and then runs the stored
 * callback, which repeats the request that switchTo had refused.
 */
#include "pxl/addons/transition/PxTransitionableState.h"

#include "pxl/PxG.h"
#include "runtime/Make.h"

#include <utility>

namespace pxl
{

// The defaults are read once, here, so changing them later does not affect a state already built.
PxTransitionableState::PxTransitionableState(std::shared_ptr<TransitionData> transIn_,
                                             std::shared_ptr<TransitionData> transOut_)
    : PxState(0), transIn(transIn_ ? std::move(transIn_) : defaultTransIn),
      transOut(transOut_ ? std::move(transOut_) : defaultTransOut)
{
}

void PxTransitionableState::resetDefaults()
{
    defaultTransIn = nullptr;
    defaultTransOut = nullptr;
    skipNextTransIn = false;
    skipNextTransOut = false;
}

std::function<void()> PxTransitionableState::bound(void (PxTransitionableState::*method)())
{
    // A weak pointer lets a late finish report find nothing once the state is freed, and does not
    // keep the state alive. It is empty until a shared pointer owns the state, so bound is of no
    // use in a constructor.
    std::weak_ptr<PxBasic> weak = weak_from_this();
    return [weak, method]
    {
        if (auto self = std::static_pointer_cast<PxTransitionableState>(weak.lock()))
            ((*self).*method)();
    };
}

void PxTransitionableState::create()
{
    PxState::create();
    transitionIn();
}

void PxTransitionableState::transitionIn()
{
    if (!get_hasTransIn())
        return;
    if (skipNextTransIn)
    {
        skipNextTransIn = false;
        finishTransIn();
        return;
    }
    // Not null here, because get_hasTransIn has already applied the same test as createTransition.
    std::shared_ptr<Transition> host = createTransition(transIn);
    host->setStatus(TransitionStatus::FULL);
    openSubState(host);
    host->set_finishCallback(bound(&PxTransitionableState::finishTransIn));
    host->start(TransitionStatus::OUT);
}

void PxTransitionableState::transitionOut(std::function<void()> onExit)
{
    _onExit = std::move(onExit);
    if (!get_hasTransOut())
    {
        if (_onExit)
            _onExit();
        return;
    }
    std::shared_ptr<Transition> host = createTransition(transOut);
    host->setStatus(TransitionStatus::EMPTY);
    openSubState(host);
    host->set_finishCallback(bound(&PxTransitionableState::finishTransOut));
    host->start(TransitionStatus::IN);
}

bool PxTransitionableState::switchTo(const std::shared_ptr<PxState>& nextState)
{
    if (!get_hasTransOut())
        return true;
    if (!_exiting)
        transitionToState(nextState);
    return transOutFinished;
}

void PxTransitionableState::transitionToState(const std::shared_ptr<PxState>& nextState)
{
    // Set before the transition starts, so a repeated request through switchTo cannot open a
    // second host.
    _exiting = true;
    transitionOut([nextState] { PxG::switchState(nextState); });
    // transitionOut itself does not look at the mark: calling it directly plays in full and leaves
    // the mark set.
    if (skipNextTransOut)
    {
        skipNextTransOut = false;
        finishTransOut();
    }
}

std::shared_ptr<Transition>
PxTransitionableState::createTransition(const std::shared_ptr<TransitionData>& data)
{
    if (!playable(data))
        return nullptr;
    return rt::make<Transition>(data);
}

void PxTransitionableState::finishTransIn()
{
    closeSubState();
}

void PxTransitionableState::finishTransOut()
{
    transOutFinished = true;
    if (!_exiting)
        closeSubState();
    if (_onExit)
        _onExit();
}

void PxTransitionableState::destroy()
{
    PxState::destroy();
    transIn = nullptr;
    transOut = nullptr;
    _onExit = nullptr;
}

} // namespace pxl
