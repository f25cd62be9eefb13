#pragma once
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/TweenOptions.h"

#include <utility>

// Options of a tween that runs once, eased by `ease` (null: linear), calling onComplete at its end,
// `delay` seconds after it is started.
inline pxl::TweenOptions oneShot(double (*ease)(double), pxl::PxTween::Callback onComplete = {},
                                 double delay = 0)
{
    pxl::TweenOptions options;
    options.ease = ease;
    options.type = pxl::PxTween::ONESHOT;
    options.onComplete = std::move(onComplete);
    options.startDelay = delay;
    return options;
}

// oneShot with the delay given first.
inline pxl::TweenOptions delayed(double (*ease)(double), double delay, pxl::PxTween::Callback onComplete = {})
{
    return oneShot(ease, std::move(onComplete), delay);
}
