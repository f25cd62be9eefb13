#pragma once
#include "pxl/tweens/PxTween.h"

#include <functional>
#include <memory>

namespace pxl
{

// Moves a number from a start value to an end value and hands every new value to a function,
// also while a delay runs (the start value during the start delay).
class NumTween : public PxTween
{
public:
    using TweenFunction = std::function<void(double)>;

    // The current value.
    double value = 0;

    explicit NumTween(TweenOptions options = {}, std::shared_ptr<PxTweenManager> manager = nullptr);

    // Starts the tween. The function may be empty.
    std::shared_ptr<NumTween> tween(double fromValue, double toValue, double duration,
                                    TweenFunction tweenFunction = nullptr);
    void update(double elapsed) override;
    void destroy() override;

protected:
    TweenFunction _tweenFunction;
    double _start = 0;
    double _range = 0;
};

} // namespace pxl
