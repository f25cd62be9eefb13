#pragma once
#include "pxl/PxBasic.h"
#include "pxl/util/PxTimer.h"

#include <functional>
#include <memory>
#include <vector>

namespace pxl
{

class SignalFrontEnd;

// Keeps the running timers and advances them once per update step, as an invisible plugin. The
// list order is the order in which timers are advanced and their callbacks run. The manager
// empties itself when a state switch begins, so timers belong to the state that started them.
class PxTimerManager : public PxBasic
{
    RT_CLASS(PxTimerManager, PxBasic, "pxl.util.PxTimerManager")

public:
    using TimerList = std::vector<std::shared_ptr<PxTimer>>;

    PxTimerManager(rt::MakeToken);
    // Listens to PxG::signals->preStateSwitch with clear (when the signals exist); rt::make
    // calls it.
    void init() override;
    ~PxTimerManager() override;

    // Appends without checking for duplicates; PxTimer::start keeps a timer in the list once.
    void add(const std::shared_ptr<PxTimer>& timer);
    // Takes out the first entry that is this very timer by moving the last entry into its slot.
    void remove(const std::shared_ptr<PxTimer>& timer);
    // Advances every running timer, then gives each timer that completed a loop in this step one
    // onLoopFinished, in list order. No callback runs while timers are being advanced.
    void update(double elapsed) override;
    // Runs every active timer with a finite loop count to its end now, one callback per loop left.
    void completeAll();
    // Empties the list. The dropped timers are marked as out of the manager, so starting one of
    // them again brings it back.
    void clear();
    // Calls the function for each timer in list order; the length is read again at every position.
    void forEach(const std::function<void(PxTimer*)>& function);
    // Empties and drops the list and stops listening to state switches.
    void destroy() override;

    // Null once the manager is destroyed.
    const std::shared_ptr<TimerList>& get_timers() const { return _timers; }

protected:
    std::shared_ptr<TimerList> _timers = std::make_shared<TimerList>();

private:
    // The signals the manager listens to; not owned, as they may go first at exit.
    std::weak_ptr<SignalFrontEnd> _signals;

    void releaseTimers();
    void stopListening();
};

} // namespace pxl
