#pragma once
#include "pxl/tweens/PxTween.h"

#include <functional>
#include <memory>
#include <utility>

// A tween completion that runs the action on its owner while the owner still exists; one that ends
// after the owner is gone does nothing.
template <typename Owner>
pxl::PxTween::Callback later(std::weak_ptr<Owner> owner, std::function<void(Owner&)> action)
{
    return [owner = std::move(owner), action = std::move(action)](pxl::PxTween*)
    {
        if (auto alive = owner.lock())
            action(*alive);
    };
}
