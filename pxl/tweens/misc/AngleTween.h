#pragma once
#include "pxl/tweens/PxTween.h"

#include <memory>

namespace pxl
{

class PxObject;

// Moves an angle in degrees and, when given a sprite (any object: its angle setter is virtual),
// turns the sprite with it. The tween's own angle is not wrapped; the sprite receives it reduced
// to the remainder of a division by 360. The sprite is held weakly: once it is gone the tween runs
// on and turns nothing.
class AngleTween : public PxTween
{
public:
    // The current angle in degrees.
    double angle = 0;
    std::weak_ptr<PxObject> sprite;

    explicit AngleTween(TweenOptions options = {}, std::shared_ptr<PxTweenManager> manager = nullptr);

    // Turns the sprite to the start angle at once and starts the tween.
    std::shared_ptr<AngleTween> tween(double fromAngle, double toAngle, double duration,
                                      const std::shared_ptr<PxObject>& sprite = nullptr);
    void update(double elapsed) override;
    void destroy() override;

protected:
    double _start = 0;
    double _range = 0;
};

} // namespace pxl
