/*
 * Gives animations a frame index that is stored first and then forwarded through a weakly held
 * controller.
 */
#include "pxl/animation/PxBaseAnimation.h"

#include "pxl/animation/PxAnimationController.h"

namespace pxl
{

PxBaseAnimation::PxBaseAnimation(PxAnimationController* parent, std::string name) : name(std::move(name))
{
    if (parent != nullptr)
        this->parent = parent->weak_from_this();
}

int32_t PxBaseAnimation::set_curIndex(int32_t value)
{
    curIndex_ = value;
    // The lock is empty after destroy or once the controller is gone; the index is then only
    // stored.
    if (const auto owner = parent.lock(); owner && owner->get_curAnim().get() == this)
        owner->set_frameIndex(value);
    return value;
}

void PxBaseAnimation::destroy()
{
    parent.reset();
    name.reset();
}

void PxBaseAnimation::update(double) {}

std::shared_ptr<PxBaseAnimation> PxBaseAnimation::clone(PxAnimationController*)
{
    return nullptr;
}

} // namespace pxl
