/*
 * Toggles an object's visible flag from a timer, using pooled records tracked in a static map from
 * object to running record. flicker takes a record and binds it, timer ticks enter
 * flickerProgress, and a run ends through release, which unbinds and pools the record. Because
 * callbacks can end or replace a run midway, a generation number and the map together tell whether
 * a record still serves the same run.
 */
#include "pxl/effects/PxFlicker.h"

#include "pxl/PxG.h"
#include "pxl/PxObject.h"
#include "pxl/util/PxTimer.h"
#include "runtime/Number.h"

#include <utility>
#include <vector>

namespace pxl
{

PxPool<PxFlicker>& PxFlicker::get_pool()
{
    // Never destroyed: free records must stay valid until the very end of the run.
    static PxPool<PxFlicker>* pool = new PxPool<PxFlicker>();
    return *pool;
}

std::unordered_map<PxObject*, PxFlicker*>& PxFlicker::get_boundObjects()
{
    static std::unordered_map<PxObject*, PxFlicker*> bound;
    return bound;
}

PxFlicker* PxFlicker::flicker(const std::shared_ptr<PxObject>& object, double duration, double interval,
                              bool endVisibility, bool forceRestart, Callback completionCallback,
                              Callback progressCallback)
{
    if (!object)
        return nullptr;
    auto& bound = get_boundObjects();
    if (auto found = bound.find(object.get()); found != bound.end())
    {
        if (!forceRestart)
            return found->second;
        // Must come before the new record is bound, since it stops whatever record the map holds
        // for this object.
        stopFlickering(object);
    }
    if (interval <= 0)
        interval = PxG::elapsed;
    PxFlicker* record = get_pool().get();
    record->start(object, duration, interval, endVisibility, std::move(completionCallback),
                  std::move(progressCallback));
    bound[object.get()] = record;
    return record;
}

bool PxFlicker::isFlickering(const std::shared_ptr<PxObject>& object)
{
    return get_boundObjects().count(object.get()) > 0;
}

void PxFlicker::stopFlickering(const std::shared_ptr<PxObject>& object)
{
    auto& bound = get_boundObjects();
    if (auto found = bound.find(object.get()); found != bound.end())
        found->second->stop();
}

void PxFlicker::releaseAll()
{
    // stop erases from the map through release, so the records are copied out first to keep the
    // iteration valid.
    std::vector<PxFlicker*> running;
    for (const auto& [target, record] : get_boundObjects())
        running.push_back(record);
    for (PxFlicker* record : running)
        record->stop();
    get_boundObjects().clear();
}

void PxFlicker::start(const std::shared_ptr<PxObject>& object_, double duration_, double interval_,
                      bool endVisibility_, Callback completionCallback_, Callback progressCallback_)
{
    object = object_;
    duration = duration_;
    interval = interval_;
    endVisibility = endVisibility_;
    completionCallback = std::move(completionCallback_);
    progressCallback = std::move(progressCallback_);
    const uint64_t generation = ++generation_;
    timer = std::make_shared<PxTimer>();
    // The loop count is duration over interval: 1 second at 0.04 gives 25 toggles.
    timer->start(
        interval,
        [this, generation](PxTimer* t)
        {
            // A tick left from an earlier start holds an older generation and is ignored.
            if (generation_ == generation && object)
                flickerProgress(t);
        },
        rt::toInt(duration / interval));
}

void PxFlicker::stop()
{
    if (timer)
        timer->cancel();
    if (object)
        object->set_visible(true);
    release();
}

void PxFlicker::release()
{
    auto& bound = get_boundObjects();
    if (object)
    {
        // Erased only if the entry is this record's, so another record bound to the object stays
        // bound.
        if (auto found = bound.find(object.get()); found != bound.end() && found->second == this)
            bound.erase(found);
    }
    // Pooling comes last because put calls destroy, which clears the object that the lookup above
    // needs as its key.
    get_pool().put(this);
}

bool PxFlicker::stillRunning(PxObject* target, uint64_t generation) const
{
    // A pooled record has a null object and a restarted one a higher generation, so either fails
    // here.
    if (generation_ != generation || object.get() != target)
        return false;
    auto& bound = get_boundObjects();
    auto found = bound.find(target);
    return found != bound.end() && found->second == this;
}

void PxFlicker::flickerProgress(PxTimer* t)
{
    // Kept alive through the callbacks, which may release this record.
    const std::shared_ptr<PxObject> target = object;
    const uint64_t generation = generation_;
    target->set_visible(!target->visible);
    if (progressCallback)
        progressCallback(this);
    if (!stillRunning(target.get(), generation))
        return;
    if (t->loops > 0 && t->get_loopsLeft() == 0)
    {
        target->set_visible(endVisibility);
        if (completionCallback)
            completionCallback(this);
        // Skipped when the completion callback already released the record, which would otherwise
        // be put in the pool twice.
        if (stillRunning(target.get(), generation))
            release();
    }
}

void PxFlicker::destroy()
{
    object = nullptr;
    timer = nullptr;
    completionCallback = nullptr;
    progressCallback = nullptr;
}

} // namespace pxl
