/*
 * Maps the base tween's scale onto a number range and passes each result to an optional function.
 */
#include "pxl/tweens/misc/NumTween.h"

namespace pxl
{

NumTween::NumTween(TweenOptions options, std::shared_ptr<PxTweenManager> manager)
    : PxTween(std::move(options), std::move(manager))
{
}

std::shared_ptr<NumTween> NumTween::tween(double fromValue, double toValue, double duration,
                                          TweenFunction tweenFunction)
{
    value = _start = fromValue;
    _tweenFunction = std::move(tweenFunction);
    _range = toValue - fromValue;
    this->duration = duration;
    start();
    return std::static_pointer_cast<NumTween>(shared_from_this());
}

void NumTween::update(double elapsed)
{
    // Runs first because the next line needs the new scale; a callback in it that destroys the
    // tween leaves no function to call below.
    PxTween::update(elapsed);
    // From 10 to 4 the range is -6, so a scale of 0.5 gives 7.
    value = _start + _range * scale;
    if (_tweenFunction)
    {
        // From a copy: the function may destroy the tween, which drops the field.
        TweenFunction running = _tweenFunction;
        running(value);
    }
}

void NumTween::destroy()
{
    PxTween::destroy();
    _tweenFunction = nullptr;
}

} // namespace pxl
