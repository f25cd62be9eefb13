#pragma once
#include "pxl/PxSprite.h"
#include "runtime/Make.h"

// The wall poured from the tubes' remains at an area change; the hero must break it before he
// fights or walks on. Its hit points are the object's health; it stands while it is alive.
class Barrier : public pxl::PxSprite
{
public:
    Barrier(rt::MakeToken);
    void init() override;

    // Lowers the health (killing the barrier at 0 or below); a barrier still standing shows its crack.
    void hurt(double damage) override;
};
