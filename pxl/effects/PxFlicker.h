#pragma once
#include "pxl/util/IPxDestroyable.h"
#include "pxl/util/PxPool.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace pxl
{

class PxObject;
class PxTimer;

// Makes one object blink: its visible flag is toggled every interval seconds for duration seconds,
// then set to endVisibility. At most one flicker runs per object. Records come from a pool and are
// driven by a timer of the global timer manager.
//
// A state switch releases every running flicker (the object is left visible): the timers are
// dropped with the old state, so no flicker would end otherwise. Callbacks may stop the flicker or
// start a new one on the same object; the record that was running then touches nothing more.
class PxFlicker : public IPxDestroyable
{
public:
    using Callback = std::function<void(PxFlicker*)>;

    std::shared_ptr<PxObject> object;
    bool endVisibility = true;
    std::shared_ptr<PxTimer> timer;
    Callback completionCallback;
    Callback progressCallback;
    // 0 (or less than one interval) flickers until stopped.
    double duration = 0;
    double interval = 0;

    PxFlicker() = default;

    static PxPool<PxFlicker>& get_pool();
    // The running flicker of each object (keyed by identity).
    static std::unordered_map<PxObject*, PxFlicker*>& get_boundObjects();

    // A flickering object restarts (made visible, the old flicker freed without its completion
    // callback) when forceRestart is set; otherwise its running flicker is returned unchanged. An
    // interval of 0 or less is the current step's PxG::elapsed. A null object starts nothing.
    static PxFlicker* flicker(const std::shared_ptr<PxObject>& object, double duration = 1,
                              double interval = 0.04, bool endVisibility = true, bool forceRestart = true,
                              Callback completionCallback = nullptr, Callback progressCallback = nullptr);
    static bool isFlickering(const std::shared_ptr<PxObject>& object);
    static void stopFlickering(const std::shared_ptr<PxObject>& object);
    // Stops every running flicker; listens to every state switch.
    static void releaseAll();

    void start(const std::shared_ptr<PxObject>& object, double duration, double interval, bool endVisibility,
               Callback completionCallback, Callback progressCallback);
    // Cancels the timer and leaves the object visible, whatever endVisibility says; no callback.
    void stop();
    // Unbinds the object and gives the record back to the pool.
    void release();
    // One toggle; on the last loop the end visibility, the completion callback and the release.
    void flickerProgress(PxTimer* timer);
    // Drops the object, timer and callbacks; the pool calls it on put.
    void destroy() override;

private:
    // Changes with every start, so a callback can tell whether its record was taken over.
    uint64_t generation_ = 0;
    bool stillRunning(PxObject* target, uint64_t generation) const;
};

} // namespace pxl
