#include "source/Transformer.h"

#include <string>

Transformer::Transformer(double X, double Y) : AnimSprite(X, Y)
{
    loadGraphic(std::string("assets/images/transform.png"), true, 8, 8);
    animation->add("go", {0, 1, 2}, 8, false);
}

void Transformer::init()
{
    AnimSprite::init();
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
    AnimSprite::update(elapsed);
}
