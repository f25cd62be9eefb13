#include "pxl/animation/PxBaseAnimation.h"

#include "pxl/animation/PxAnimationController.h"

namespace pxl
{

PxBaseAnimation::PxBaseAnimation(PxAnimationController* parent, std::string name)
    : parent(parent), name(std::move(name))
{
}

int32_t PxBaseAnimation::set_curIndex(int32_t value)
{
    curIndex_ = value;
    if (parent != nullptr && parent->get_curAnim().get() == this)
        parent->set_frameIndex(value);
    return value;
}

void PxBaseAnimation::destroy()
{
    parent = nullptr;
    name.reset();
}

void PxBaseAnimation::update(double) {}

std::shared_ptr<PxBaseAnimation> PxBaseAnimation::clone(PxAnimationController*)
{
    return nullptr;
}

} // namespace pxl
