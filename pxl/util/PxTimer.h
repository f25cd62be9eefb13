#pragma once
#include "pxl/util/IPxDestroyable.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace pxl
{

class PxTimerManager;

// Counts game time in loops of a fixed length and calls onComplete after loops complete: once per
// update step in which one or more loops completed. Time advances only through the manager, by
// the elapsed seconds of each update step, so timers follow the game's pauses and time scale.
//
// Timers are held by std::shared_ptr: starting one hands the manager a reference to it.
class PxTimer : public IPxDestroyable, public std::enable_shared_from_this<PxTimer>
{
public:
    using Callback = std::function<void(PxTimer*)>;

    // The engine's one manager, updated as a plugin; timers made without a manager join it.
    static inline std::shared_ptr<PxTimerManager> globalManager;

    // At most this many loops are counted one by one in a single update; beyond that the whole
    // loops left in the counter are settled at once (see update).
    static constexpr int32_t MAX_LOOP_TURNS = 1000;

    // The manager the timer joins when it starts. Not owned: a timer whose manager is gone acts as
    // one without a manager.
    std::weak_ptr<PxTimerManager> manager;
    // Seconds in one loop.
    double time = 0;
    // Loops to run; 0 runs without end.
    int32_t loops = 0;
    // Only an active timer is advanced; clearing it pauses the timer, setting it resumes.
    bool active = false;
    // Set by the last loop and by cancel.
    bool finished = false;
    Callback onComplete;

    // Null joins PxTimer::globalManager as it is now.
    explicit PxTimer(std::shared_ptr<PxTimerManager> manager = nullptr);
    PxTimer(const PxTimer&) = delete;
    PxTimer& operator=(const PxTimer&) = delete;

    // Runs `loops` loops of `time` seconds (absolute values; 0 loops runs without end) from zero,
    // calling onComplete, which always replaces the stored one. A timer not yet in its manager is
    // appended to it; a running one keeps its place. Returns the timer.
    std::shared_ptr<PxTimer> start(double time = 1, Callback onComplete = nullptr, int32_t loops = 1);
    // start again with the current callback and loop count; a negative length keeps the current one.
    std::shared_ptr<PxTimer> reset(double newTime = -1);
    // Finished, inactive and out of the manager, without a callback.
    void cancel();
    // Adds elapsed to the counter and completes every whole loop it holds while the timer is active
    // and not finished. Never calls onComplete: that is the manager's step.
    void update(double elapsed);
    // After a step that completed a loop: cancels a finished timer (so it is out of its manager
    // before the callback runs), then calls onComplete.
    void onLoopFinished();
    // Drops the callback only; the timer keeps running and stays in its manager.
    void destroy() override;

    double get_timeLeft() const { return time - _timeCounter; }
    double get_elapsedTime() const { return _timeCounter; }
    // Negative for an endless timer once a loop has run.
    int32_t get_loopsLeft() const;
    int32_t get_elapsedLoops() const { return _loopsCounter; }
    // 0 for a loop length of 0 or less.
    double get_progress() const { return time > 0 ? _timeCounter / time : 0; }

private:
    friend class PxTimerManager;

    // Seconds gathered toward the current loop.
    double _timeCounter = 0;
    // Loops completed since the last start.
    int32_t _loopsCounter = 0;
    // True while the timer is in its manager's list.
    bool _inManager = false;

    // Completes the loops left in the counter without counting them one by one.
    void settleLoops();
};

} // namespace pxl
