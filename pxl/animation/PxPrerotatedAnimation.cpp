/*
 * Turns an angle into a frame index: set_angle rounds it to the nearest baked step and hands a
 * changed index to set_curIndex, which forwards it to the controller.
 */
#include "pxl/animation/PxPrerotatedAnimation.h"

#include "pxl/animation/PxAnimationController.h"
#include "runtime/Error.h"
#include "runtime/Number.h"

#include <cmath>

namespace pxl
{

PxPrerotatedAnimation::PxPrerotatedAnimation(PxAnimationController* parent, double baked)
    : PxBaseAnimation(parent, PREROTATED), baked(baked)
{
    rotations = rt::toInt(std::floor(360 / baked + 0.5));
}

double PxPrerotatedAnimation::set_angle(double value)
{
    if (std::isnan(value))
        throw rt::Error("angle must not be NaN");
    const int32_t oldIndex = curIndex_;
    double a = std::floor(rt::fmod(value, 360));
    while (a < 0)
        a += 360;
    // With baked 22.5 there are 16 rotations: 350 / 22.5 + 0.5 floors to 16, which wraps to frame
    // 0.
    const int32_t index = rt::mod32(rt::toInt(std::floor(a / baked + 0.5)), rotations);
    if (index != oldIndex)
        set_curIndex(index);
    angle_ = value;
    return value;
}

int32_t PxPrerotatedAnimation::set_curIndex(int32_t value)
{
    curIndex_ = value;
    if (const auto owner = parent.lock())
        owner->set_frameIndex(value);
    return value;
}

std::shared_ptr<PxBaseAnimation> PxPrerotatedAnimation::clone(PxAnimationController* newParent)
{
    // The copy takes only the step; its angle and index start at 0.
    return std::make_shared<PxPrerotatedAnimation>(newParent, baked);
}

} // namespace pxl
