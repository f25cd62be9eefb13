#pragma once
#include "pxl/addons/transition/TransitionEffect.h"

#include <cstdint>
#include <memory>
#include <string>

namespace displaykit
{
class BitmapData;
}

namespace pxl
{

class PxSprite;
class PxTween;

// Covers or uncovers the whole game area with one sprite of the transition's colour. Direction
// (0, 0) is a plain fade of the sprite's alpha; any other direction is a wipe whose soft edge leads
// across the screen, straight or diagonal (only the sign of each component counts). One tween of the
// global tween manager moves the sprite; its completion starts the finish report.
class TransitionFade : public TransitionEffect
{
    RT_CLASS(TransitionFade, TransitionEffect, "pxl.addons.transition.TransitionFade")

public:
    // The only member.
    std::shared_ptr<PxSprite> back;
    // "alpha", "x" or "y"; the second is "y" in a diagonal wipe and empty otherwise.
    std::string tweenStr;
    std::string tweenStr2;
    double tweenValStart = 0;
    double tweenValStart2 = 0;
    double tweenValEnd = 0;
    double tweenValEnd2 = 0;

    explicit TransitionFade(std::shared_ptr<TransitionData> data);

    void start(int32_t status) override;
    void setTweenValues(int32_t status, double dirX, double dirY);
    // A straight wipe gets a graphic of its own, so the gradient written into it never shows on
    // another sprite of the same plain size and colour.
    std::shared_ptr<PxSprite> makeSprite(double dirX, double dirY);
    // 3W by 3H of the colour whose lower-right 2W by 2H part fades out along the diagonal.
    std::shared_ptr<displaykit::BitmapData> getGradient();
    void finishTween(PxTween* tween);
    // Also cancels a running tween, so nothing moves or reports for a destroyed effect.
    void destroy() override;

private:
    std::weak_ptr<PxTween> tween_;
};

} // namespace pxl
