#include "source/Pop.h"

Pop::Pop()
{
    loadGraphic(std::string("assets/images/pop.png"), true, 8, 8);
    animation->add("pop", {4, 3, 2, 1, 0}, 12, false);
}

void Pop::init()
{
    AnimSprite::init();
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
    AnimSprite::update(elapsed);
}
