#pragma once
#include "displaykit/display/Sprite.h"
#include "runtime/Make.h"

#include <memory>

namespace pxl
{
class PxGame;
}

// The game's entry sprite: makes the game object of 160 by 120 game pixels. Made with rt::make.
class Main : public displaykit::Sprite
{
public:
    explicit Main(rt::MakeToken) {}
    // Adds the game object as a child; on the stage it starts at once.
    virtual void init();

    const std::shared_ptr<pxl::PxGame>& game() const { return _game; }

private:
    std::shared_ptr<pxl::PxGame> _game;
};
