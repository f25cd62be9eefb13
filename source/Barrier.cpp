#include "source/Barrier.h"

#include <string>

Barrier::Barrier() : AnimSprite(0, 0)
{
    loadGraphic(std::string("assets/images/barrier.png"), true, 6, 16);
    animation->add("hit", {1, 2, 0}, 12, false);
}

void Barrier::init()
{
    AnimSprite::init();
    kill();
}

void Barrier::hurt(double damage)
{
    AnimSprite::hurt(damage);
    if (alive)
        animation->play("hit");
}
