/*
 * Steps single particles by hand, without an emitter, to check their launch, ageing, value ranges
 * and destruction. A new particle is dormant until reset launches it; with a life span set, update
 * then adds to its age, moves the values whose ranges are active and kills it when its life is
 * over. The fixture's helper returns a 2 x 2 particle that has already been reset.
 */
#include "support/EngineFixture.h"

#include "pxl/effects/particles/PxParticle.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace pxl;

namespace
{

class PxParticleTest : public testsupport::GameSizeTest
{
protected:
    std::shared_ptr<PxParticle> launched(double lifespan)
    {
        auto particle = rt::make<PxParticle>();
        particle->makeGraphic(2, 2);
        particle->reset(0, 0);
        particle->lifespan = lifespan;
        return particle;
    }
};

} // namespace

TEST_F(PxParticleTest, NewParticleWaitsForItsLaunchAndResetBringsItBack)
{
    auto particle = rt::make<PxParticle>();
    EXPECT_FALSE(particle->exists);
    EXPECT_TRUE(particle->velocityRange->active);
    EXPECT_EQ(particle->scaleRange->start->get_x(), 1);
    // Start and end must be separate points, or setting one end of the range would move the other
    // as well.
    EXPECT_NE(particle->scaleRange->start, particle->scaleRange->end);
    particle->lifespan = 4;
    particle->age = 3;
    particle->velocity->set(5, 5);
    particle->set_visible(false);
    particle->kill();
    particle->reset(10, 20);
    EXPECT_TRUE(particle->alive);
    EXPECT_TRUE(particle->exists);
    EXPECT_TRUE(particle->visible);
    EXPECT_EQ(particle->get_x(), 10);
    EXPECT_EQ(particle->get_y(), 20);
    EXPECT_EQ(particle->velocity->get_x(), 0);
    EXPECT_EQ(particle->age, 0);
    EXPECT_EQ(particle->lifespan, 4);
}

TEST_F(PxParticleTest, AgesAndDiesInTheStepItsLifeEnds)
{
    auto particle = launched(2);
    // Halves add up exactly in binary: after three steps age / lifespan is 1.5 / 2 = 0.75, and the
    // fourth makes the age equal to the life span, which is enough to kill.
    for (int i = 0; i < 3; ++i)
        particle->update(0.5);
    EXPECT_TRUE(particle->alive);
    EXPECT_EQ(particle->percent, 0.75);
    particle->update(0.5);
    EXPECT_EQ(particle->age, 2);
    EXPECT_FALSE(particle->alive);
    EXPECT_FALSE(particle->exists);
}

// A particle without a life span lives on, never ages and applies no range (no division by 0).
TEST_F(PxParticleTest, ZeroLifespanLivesUntilKilled)
{
    auto particle = launched(0);
    particle->alphaRange->end = 0;
    for (int i = 0; i < 10; ++i)
        particle->update(0.5);
    EXPECT_TRUE(particle->exists);
    EXPECT_EQ(particle->age, 0);
    EXPECT_EQ(particle->get_alpha(), 1);
    EXPECT_TRUE(std::isfinite(particle->percent));
}

TEST_F(PxParticleTest, RangesMoveByIncrementsAndColourByPercent)
{
    auto particle = launched(1);
    particle->alphaRange->start = 1;
    particle->alphaRange->end = 0;
    particle->colorRange->start = static_cast<int32_t>(0xFF000000);
    particle->colorRange->end = static_cast<int32_t>(0xFFFFFFFF);
    particle->velocityRange->end->set(100, 0);
    particle->scaleRange->end->set(2, 2);
    particle->autoUpdateHitbox = true;
    particle->elasticityRange->active = false;
    particle->elasticity = 0.25;
    particle->update(0.5);
    // 255 * 0.5 = 127.5 is cut to 127, which is 0x7F.
    EXPECT_EQ(particle->get_color(), static_cast<int32_t>(0xFF7F7F7F));
    EXPECT_EQ(particle->get_alpha(), 0.5);
    EXPECT_EQ(particle->velocity->get_x(), 50);
    EXPECT_EQ(particle->scale->get_x(), 1.5);
    // The 2-pixel graphic at scale 1.5 is 3 wide; autoUpdateHitbox makes the hitbox follow the
    // scale.
    EXPECT_EQ(particle->get_width(), 3);
    EXPECT_EQ(particle->elasticity, 0.25);
    particle->set_alpha(0.1); // a change made by others persists
    // The range adds -1 * 0.3 to the outside value 0.1 and the result is held at 0; taken from the
    // percentage it would be 0.2 at 0.8 of the life.
    particle->update(0.3);
    EXPECT_EQ(particle->get_alpha(), 0);
}

TEST_F(PxParticleTest, DestroyGivesTheRangePointsBack)
{
    auto particle = rt::make<PxParticle>();
    // Read after construction, since building a particle can itself take points from the pool.
    const int32_t free = PxPoint::get_pool().get_length();
    particle->destroy();
    EXPECT_FALSE(particle->velocityRange);
    EXPECT_FALSE(particle->colorRange);
    EXPECT_GE(PxPoint::get_pool().get_length(), free + 8);
}
