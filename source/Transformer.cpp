/*
 * Plays a three-frame strip once per start(), with the sprite dead before and after.
 */
#include "source/Transformer.h"

#include "pxl/animation/PxAnimationController.h"

#include <string>

Transformer::Transformer(rt::MakeToken, double X, double Y) : pxl::PxSprite(X, Y)
{
    loadGraphic(std::string("assets/images/transform.png"), true, 8, 8);
    animation->add("go", {0, 1, 2}, 8, false);
}

void Transformer::init()
{
    pxl::PxSprite::init();
    // Dead from the outset, so start() has to revive it before playing.
    kill();
}

void Transformer::start()
{
    revive();
    animation->play("go");
}

void Transformer::update(double elapsed)
{
    if (animation->get_finished())
        kill();
    pxl::PxSprite::update(elapsed);
}
