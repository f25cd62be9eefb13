/*
 * Holds what the effects have in common: completing the record, noting the status to end in and
 * reporting the finish. Control passes from start to delayThenFinish when the animation ends, and
 * from there through a timer to onFinish, where the host's callback runs.
 */
#include "pxl/addons/transition/TransitionEffect.h"

#include "pxl/PxG.h"
#include "pxl/util/PxTimer.h"

#include <utility>

namespace pxl
{

TransitionEffect::TransitionEffect(std::shared_ptr<TransitionData> data)
    : PxTypedSpriteGroup<PxSprite>(0, 0, 0), _data(std::move(data))
{
    if (!_data)
        _data = std::make_shared<TransitionData>();
    if (!_data->direction)
        _data->direction = std::make_shared<PxPoint>(0, 0);
    if (!_data->region)
        _data->region = std::make_shared<PxRect>(0, 0, PxG::width, PxG::height);
    if (!_data->tweenOptions)
        _data->tweenOptions = std::make_shared<TweenOptions>();
}

void TransitionEffect::start(int32_t status)
{
    _started = true;
    _endStatus = status == TransitionStatus::IN ? TransitionStatus::FULL : TransitionStatus::EMPTY;
}

void TransitionEffect::setStatus(int32_t) {}

void TransitionEffect::delayThenFinish()
{
    // The timer may outlast the effect, so it holds a weak pointer and does nothing once the
    // effect is freed. An effect destroyed but still referenced has lost its callback, so a late
    // report only sets finished.
    std::weak_ptr<PxBasic> weak = weak_from_this();
    auto timer = std::make_shared<PxTimer>();
    timer->start(
        _finalDelayTime,
        [weak](PxTimer* t)
        {
            if (auto self = std::static_pointer_cast<TransitionEffect>(weak.lock()))
                self->onFinish(t);
        },
        1);
}

void TransitionEffect::onFinish(PxTimer*)
{
    finished = true;
    if (finishCallback)
    {
        // Cleared before it runs, so a callback that reports again or destroys the host is safe.
        std::function<void()> callback = std::move(finishCallback);
        finishCallback = nullptr;
        callback();
    }
}

void TransitionEffect::destroy()
{
    PxTypedSpriteGroup<PxSprite>::destroy();
    finishCallback = nullptr;
}

} // namespace pxl
