#pragma once
#include "pxl/PxSprite.h"
#include "runtime/Make.h"

// The burst at a matched piece; kills itself once its animation has finished.
class Pop : public pxl::PxSprite
{
    RT_CLASS(Pop, pxl::PxSprite, "Pop")

public:
    Pop(rt::MakeToken);
    void init() override;
    void start(double X, double Y);
    void update(double elapsed) override;
};
