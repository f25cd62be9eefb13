/*
 * A sprite that starts out killed and answers damage it survives with a short animation.
 */
#include "source/Barrier.h"

#include "pxl/animation/PxAnimationController.h"

#include <string>

Barrier::Barrier(rt::MakeToken) : pxl::PxSprite(0, 0)
{
    loadGraphic(std::string("assets/images/barrier.png"), true, 6, 16);
    animation->add("hit", {1, 2, 0}, 12, false);
}

void Barrier::init()
{
    pxl::PxSprite::init();
    kill();
}

void Barrier::hurt(double damage)
{
    pxl::PxSprite::hurt(damage);
    // Read after the base class has applied the damage.
    if (alive)
        animation->play("hit");
}
