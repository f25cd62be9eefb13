#pragma once
#include "pxl/tweens/PxTween.h"

#include <cstdint>
#include <memory>

namespace pxl
{

class PxObject;

// Moves a 32-bit ARGB colour channel by channel and, when given a sprite, gives the sprite the
// colour and the colour's alpha (through its "color" and "alpha" properties, so the sprite's
// setters run). The sprite is held weakly: once it is gone the tween runs on and colours nothing.
class ColorTween : public PxTween
{
public:
    int32_t color = 0;
    int32_t startColor = 0;
    int32_t endColor = 0;
    std::weak_ptr<PxObject> sprite;

    explicit ColorTween(TweenOptions options = {}, std::shared_ptr<PxTweenManager> manager = nullptr);

    // The duration comes first. Starts the tween; the sprite is not touched until the first update.
    std::shared_ptr<ColorTween> tween(double duration, int32_t fromColor, int32_t toColor,
                                      const std::shared_ptr<PxObject>& sprite = nullptr);
    void update(double elapsed) override;
    void destroy() override;
};

} // namespace pxl
