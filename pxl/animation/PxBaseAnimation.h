#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace pxl
{

class PxAnimationController;

// What every animation of a sprite has: the controller that owns it, a name and the index (into
// the sprite's frame list) of the frame it wants shown. Only the current animation of its
// controller passes a new index on to the sprite.
class PxBaseAnimation : public std::enable_shared_from_this<PxBaseAnimation>
{
public:
    // Held weakly: the controller owns its animations, and one kept after its sprite and controller
    // are gone reaches nothing. Empty once destroyed.
    std::weak_ptr<PxAnimationController> parent;
    // Null once destroyed.
    std::optional<std::string> name;

    // A controller that is not shared-owned cannot be reached from its animations.
    PxBaseAnimation(PxAnimationController* parent, std::string name);
    virtual ~PxBaseAnimation() = default;
    PxBaseAnimation(const PxBaseAnimation&) = delete;
    PxBaseAnimation& operator=(const PxBaseAnimation&) = delete;

    int32_t get_curIndex() const { return curIndex_; }
    virtual int32_t set_curIndex(int32_t value);
    virtual void destroy();
    virtual void update(double elapsed);
    // Only the concrete animations can be copied: the base gives null.
    virtual std::shared_ptr<PxBaseAnimation> clone(PxAnimationController* newParent);

protected:
    int32_t curIndex_ = 0;
};

} // namespace pxl
