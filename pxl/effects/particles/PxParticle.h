#pragma once
#include "pxl/PxSprite.h"
#include "pxl/effects/particles/IPxParticle.h"

namespace pxl
{

// A sprite with a limited life. Launched by an emitter with start and end values, it moves its
// velocity, angular velocity, scale, alpha, drag, acceleration and elasticity towards the end
// values by increments of (end - start) × elapsed / lifespan each step, so changes made by others
// meanwhile persist, and sets its colour from the life's percent. It kills itself in the step its
// age reaches the lifespan; a lifespan of 0 lives until killed and applies no ranges.
//
// A new particle does not exist until it is launched.
class PxParticle : public PxSprite, public IPxParticle
{
    RT_CLASS(PxParticle, PxSprite, "pxl.effects.particles.PxParticle")

public:
    double _delta = 0;

    PxParticle();

    void update(double elapsed) override;
    // Alive, existing and visible at (X, Y) with velocity 0 and age 0; everything else stays.
    void reset(double X, double Y) override;
    void onEmit() override {}
    // Gives the range points back to the pool and drops the ranges, then the sprite's destroy.
    void destroy() override;
};

} // namespace pxl
