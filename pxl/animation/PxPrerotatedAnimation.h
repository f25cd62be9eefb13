#pragma once
#include "pxl/animation/PxBaseAnimation.h"

#include <cstdint>
#include <memory>

namespace pxl
{

// The animation of a sprite whose graphic holds pre-rendered rotations: the angle, not time,
// picks the frame. Angles are floored to whole degrees before they are divided into steps, and the
// last half-step before 360 wraps to frame 0.
class PxPrerotatedAnimation : public PxBaseAnimation
{
public:
    static constexpr const char* PREROTATED = "prerotated_animation";

    int32_t rotations = 0;
    // Degrees between two rotation frames.
    double baked = 0;

    PxPrerotatedAnimation(PxAnimationController* parent, double baked);

    double get_angle() const { return angle_; }
    // NaN throws "angle must not be NaN"; a baked angle above 720 leaves no rotation to divide by.
    double set_angle(double value);
    // Always shows the index on the parent, current animation or not.
    int32_t set_curIndex(int32_t value) override;
    std::shared_ptr<PxBaseAnimation> clone(PxAnimationController* newParent) override;

private:
    double angle_ = 0;
};

} // namespace pxl
