/*
 * Moves a small animated drop from one point to another with two tweens and retires it on arrival.
 */
#include "source/Juice.h"

#include "pxl/animation/PxAnimationController.h"
#include "pxl/tweens/PxEase.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/misc/VarTween.h"
#include "pxl/util/PxColor.h"

Juice::Juice(rt::MakeToken)
{
    loadGraphic(std::string("assets/images/juice.png"), true, 8, 8);
    animation->add("play", {0, 1}, 12, true);
}

void Juice::init()
{
    pxl::PxSprite::init();
    // Begins dead, so nothing shows until start revives it through reset.
    kill();
}

void Juice::start(double X, double Y, const std::string& color, double toX, double toY)
{
    // Points are given as centres; half of the 8 pixel frame is taken off here and at both
    // targets.
    reset(X - 4, Y - 4);
    animation->play("play");
    set_color(pxl::PxColor::fromString("#" + color).value_or(0) & 0xFFFFFF);
    pxl::TweenOptions across;
    across.ease = &pxl::PxEase::backIn;
    across.type = pxl::PxTween::ONESHOT;
    pxl::PxTween::tween(shared_from_this(), {{"x", toX - 4}}, 0.33, across);
    std::weak_ptr<pxl::PxBasic> weak = shared_from_this();
    pxl::TweenOptions down;
    down.ease = &pxl::PxEase::circInOut;
    down.type = pxl::PxTween::ONESHOT;
    down.onComplete = [weak](pxl::PxTween*)
    {
        if (auto self = weak.lock())
            self->kill();
    };
    // Runs as long as the x tween but with another easing, which bends the path; its completion
    // ends the drop.
    pxl::PxTween::tween(shared_from_this(), {{"y", toY - 4}}, 0.33, down);
}
