#pragma once
#include "pxl/PxSprite.h"
#include "pxl/addons/effects/chainable/IPxEffect.h"

#include <memory>
#include <vector>

namespace pxl
{

// Shows another sprite's current frame through a chain of bitmap effects. Each draw copies the
// target's frame pixels into its own bitmap, passes that through every active effect in order and
// draws the result at its own position plus the sum of the effects' offsets. It owns its effects
// (destroy destroys them) but not its target.
class PxEffectSprite : public PxSprite
{
    RT_CLASS(PxEffectSprite, PxSprite, "pxl.addons.effects.chainable.PxEffectSprite")

public:
    using EffectList = std::vector<std::shared_ptr<IPxEffect>>;

    bool effectsEnabled = true;
    std::shared_ptr<PxSprite> target;
    // Advances the target's animation (when it has more than one frame) in this sprite's update.
    bool updateTargetAnimation = true;
    // Applied in order; the caller edits the list. Null once destroyed.
    std::shared_ptr<EffectList> effects;
    // The summed offsets of the last draw.
    PxPoint* _effectOffset = nullptr;

    explicit PxEffectSprite(std::shared_ptr<PxSprite> target, std::shared_ptr<EffectList> effects = nullptr);

    void update(double elapsed) override;
    void draw() override;
    // The object's screen position plus the effects' offset.
    PxPoint* getScreenPosition(PxPoint* point = nullptr,
                               const std::shared_ptr<PxCamera>& camera = nullptr) override;
    void destroy() override;
};

} // namespace pxl
