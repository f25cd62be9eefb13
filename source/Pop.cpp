/*
 * Plays five frames from 4 down to 0 once per start(); init() leaves the sprite killed, and
 * start() resets it at the new place.
 */
#include "source/Pop.h"

#include "pxl/animation/PxAnimationController.h"

Pop::Pop(rt::MakeToken)
{
    loadGraphic(std::string("assets/images/pop.png"), true, 8, 8);
    animation->add("pop", {4, 3, 2, 1, 0}, 12, false);
}

void Pop::init()
{
    pxl::PxSprite::init();
    kill();
}

void Pop::start(double X, double Y)
{
    reset(X, Y);
    animation->play("pop", true);
}

void Pop::update(double elapsed)
{
    if (animation->get_finished())
        kill();
    pxl::PxSprite::update(elapsed);
}
