#include "pxl/util/PxTimerManager.h"

#include "pxl/PxG.h"
#include "pxl/util/PxArrayUtil.h"

namespace pxl
{

namespace
{
// Holds the manager weakly and is known by its ownership, which the destructor still names.
rt::Delegate<void()> clearListener(PxTimerManager& manager)
{
    return rt::Delegate<void()>::bind(manager.weak_from_this(), &PxTimerManager::clear);
}
} // namespace

PxTimerManager::PxTimerManager(rt::MakeToken)
{
    set_visible(false);
}

void PxTimerManager::init()
{
    PxBasic::init();
    // A manager made before the signals exist (in a test, say) simply does not clear itself on
    // state switches.
    if (PxG::signals)
    {
        _signals = PxG::signals;
        PxG::signals->preStateSwitch.add(clearListener(*this));
    }
}

PxTimerManager::~PxTimerManager()
{
    // The listener would never call a manager that is gone; it is taken off so the signal does
    // not collect it.
    stopListening();
}

void PxTimerManager::add(const std::shared_ptr<PxTimer>& timer)
{
    if (_timers && timer)
        _timers->push_back(timer);
}

void PxTimerManager::remove(const std::shared_ptr<PxTimer>& timer)
{
    if (_timers)
        PxArrayUtil::fastSplice(*_timers, timer);
}

void PxTimerManager::update(double elapsed)
{
    // The list object is held for the walk, which reads its length at every position.
    std::shared_ptr<TimerList> list = _timers;
    if (!list)
        return;

    // Left empty, and so never allocated, in a step where no loop completes.
    TimerList looped;
    for (size_t i = 0; i < list->size(); ++i)
    {
        const std::shared_ptr<PxTimer>& timer = (*list)[i];
        if (!timer->active || timer->finished || timer->time < 0)
            continue;
        int32_t loopsBefore = timer->_loopsCounter;
        timer->update(elapsed);
        if (timer->_loopsCounter != loopsBefore)
            looped.push_back(timer);
    }

    for (const std::shared_ptr<PxTimer>& timer : looped)
        timer->onLoopFinished();
}

void PxTimerManager::completeAll()
{
    if (!_timers)
        return;

    TimerList collected;
    for (const std::shared_ptr<PxTimer>& timer : *_timers)
        if (timer->loops > 0 && timer->active)
            collected.push_back(timer);

    for (const std::shared_ptr<PxTimer>& timer : collected)
    {
        // A callback that pauses its timer or starts it again takes it out of this run, or the
        // run would never end.
        while (!timer->finished && timer->active)
        {
            int32_t loopsBefore = timer->_loopsCounter;
            timer->update(timer->time - timer->_timeCounter);
            // A length the counter can never reach (not a number).
            if (timer->_loopsCounter == loopsBefore)
                break;
            timer->onLoopFinished();
            if (timer->_loopsCounter <= loopsBefore)
                break;
        }
    }
}

void PxTimerManager::clear()
{
    releaseTimers();
}

void PxTimerManager::forEach(const std::function<void(PxTimer*)>& function)
{
    std::shared_ptr<TimerList> list = _timers;
    if (!list)
        return;
    for (size_t i = 0; i < list->size(); ++i)
    {
        if (!function)
            throw rt::Error("Null Function Pointer");
        // Held for the call: the function may cancel the timer, which drops the list's entry.
        std::shared_ptr<PxTimer> timer = (*list)[i];
        function(timer.get());
    }
}

void PxTimerManager::destroy()
{
    releaseTimers();
    _timers = nullptr;
    stopListening();
    PxBasic::destroy();
}

void PxTimerManager::releaseTimers()
{
    if (!_timers)
        return;
    // The timers are dropped without being stopped or called; each loses its manager mark, so a
    // timer kept across a state switch joins the list again when it is next started.
    for (const std::shared_ptr<PxTimer>& timer : *_timers)
        if (timer)
            timer->_inManager = false;
    PxArrayUtil::clearArray(*_timers);
}

void PxTimerManager::stopListening()
{
    if (std::shared_ptr<SignalFrontEnd> signals = _signals.lock())
        signals->preStateSwitch.remove(clearListener(*this));
    _signals.reset();
}

} // namespace pxl
