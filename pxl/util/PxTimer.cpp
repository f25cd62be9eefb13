#include "pxl/util/PxTimer.h"

#include "pxl/util/PxTimerManager.h"
#include "runtime/Number.h"

#include <algorithm>
#include <cmath>

namespace pxl
{

PxTimer::PxTimer(std::shared_ptr<PxTimerManager> manager)
    : manager(manager ? std::move(manager) : globalManager)
{
}

std::shared_ptr<PxTimer> PxTimer::start(double time, Callback onComplete, int32_t loops)
{
    time = std::fabs(time);
    loops = loops < 0 ? rt::neg32(loops) : loops;

    if (!_inManager)
    {
        if (std::shared_ptr<PxTimerManager> owner = manager.lock())
        {
            owner->add(shared_from_this());
            _inManager = true;
        }
    }

    this->loops = loops;
    active = true;
    finished = false;
    _timeCounter = 0;
    // May replace the very callback that is running (a restart from onComplete): the caller of
    // onComplete keeps its own copy alive for that call.
    this->onComplete = std::move(onComplete);
    _loopsCounter = 0;
    this->time = time;
    return shared_from_this();
}

std::shared_ptr<PxTimer> PxTimer::reset(double newTime)
{
    if (newTime < 0)
        newTime = time;
    return start(newTime, onComplete, loops);
}

void PxTimer::cancel()
{
    finished = true;
    active = false;
    if (!_inManager)
        return;
    std::shared_ptr<PxTimerManager> owner = manager.lock();
    _inManager = false;
    if (owner)
    {
        // The manager's entry may be the last owner of this timer.
        std::shared_ptr<PxTimer> self = shared_from_this();
        owner->remove(self);
    }
}

void PxTimer::update(double elapsed)
{
    _timeCounter += elapsed;

    int32_t turns = 0;
    while (_timeCounter >= time && active && !finished)
    {
        if (turns == MAX_LOOP_TURNS)
        {
            // A loop far shorter than the step: counting loops one by one would not end in
            // reasonable time, or at all once subtracting the length no longer changes the counter.
            settleLoops();
            break;
        }
        ++turns;

        // The remainder stays in the counter, so a late step does not make the timer drift.
        _timeCounter -= time;
        // An endless timer may count past the largest Int over a long run.
        _loopsCounter = rt::add32(_loopsCounter, 1);
        if (loops > 0 && _loopsCounter >= loops)
            finished = true;

        // An endless timer without length would complete loops forever: one per step.
        if (loops == 0 && time <= 0)
            break;
    }
}

void PxTimer::settleLoops()
{
    if (loops > 0)
    {
        // Counting stops at the last loop.
        double left = static_cast<double>(loops) - _loopsCounter;
        double whole = time > 0 ? std::min(std::floor(_timeCounter / time), left) : left;
        if (time > 0)
            _timeCounter = whole < left ? std::fmod(_timeCounter, time) : _timeCounter - whole * time;
        _loopsCounter += static_cast<int32_t>(whole);
        if (_loopsCounter >= loops)
            finished = true;
    }
    else if (time > 0)
    {
        // Endless: the loops beyond those already counted this step are dropped, only the
        // remainder of the current loop is kept.
        _timeCounter = std::fmod(_timeCounter, time);
    }
}

void PxTimer::onLoopFinished()
{
    // Cancelling may drop the manager's reference, the last one when the caller holds none.
    std::shared_ptr<PxTimer> self = weak_from_this().lock();
    if (finished)
        cancel();
    if (onComplete)
    {
        // The callback may restart or destroy this timer, which replaces or drops onComplete while
        // it runs.
        Callback callback = onComplete;
        callback(this);
    }
}

void PxTimer::destroy()
{
    onComplete = nullptr;
}

int32_t PxTimer::get_loopsLeft() const
{
    return rt::sub32(loops, _loopsCounter);
}

} // namespace pxl
