/*
 * Compares launch values with those of a second random generator, counts particles under hand-fed
 * time steps, and reads pixels in a running game. Loading fills the emitter's group with particles
 * that do not exist yet; start arms a run and update does the launching, while emitParticle
 * launches one at once. The draws come from the shared PxG::random, so a test that compares drawn
 * values seeds it and a local PxRandom alike and then repeats the draws in the same order. An
 * added, dropped or moved draw in a launch makes such a test fail.
 */
#include "support/EngineFixture.h"
#include "support/GameHarness.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxObject.h"
#include "pxl/PxState.h"
#include "pxl/animation/PxAnimation.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/effects/particles/PxTypedEmitter.h"
#include "pxl/math/PxRandom.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace pxl;

namespace
{

class PxTypedEmitterTest : public testsupport::GameSizeTest
{
protected:
    // The particles are 2 x 2, so one centred on a point has its corner 1 pixel up and left of it.
    std::shared_ptr<PxEmitter> loaded(int32_t quantity = 50)
    {
        auto emitter = rt::make<PxEmitter>(10, 20);
        emitter->makeParticles(2, 2, static_cast<int32_t>(0xFFFFFFFF), quantity);
        return emitter;
    }

    // Counts by exists, as particles are group members before their launch and after their death.
    static int32_t living(PxEmitter& emitter)
    {
        int32_t count = 0;
        emitter.forEach([&count](const std::shared_ptr<PxParticle>& p) { count += p->exists ? 1 : 0; });
        return count;
    }
};

} // namespace

// The launch draws follow a fixed order on PxG::random: a generator seeded alike and drawn in that
// order gives the same values. Equal bounds draw nothing.
TEST_F(PxTypedEmitterTest, CircleLaunchDrawsInTheFixedOrder)
{
    auto emitter = loaded(3);
    emitter->setSize(8, 6);
    emitter->lifespan->set(1, 2);
    PxG::random->set_initialSeed(4242);
    PxRandom expected(4242);
    for (int i = 0; i < 3; ++i)
    {
        auto particle = emitter->emitParticle();
        const double lifespan = expected.float_(1, 2);
        // One angle serves both ends of the velocity; the start and end speeds are drawn
        // separately, which leaves the direction fixed while the speed changes.
        const double degrees = expected.float_(-180, 180);
        const double radians = degrees * std::numbers::pi / 180;
        const double s1 = expected.float_(0, 100);
        const double s2 = expected.float_(0, 100);
        // The area reaches from (10, 20) to (18, 26); the drawn point is the particle's centre,
        // hence the 1 subtracted below.
        const double px = expected.float_(10, 18);
        const double py = expected.float_(20, 26);
        EXPECT_EQ(particle->lifespan, lifespan);
        EXPECT_EQ(particle->velocity->get_x(), std::cos(radians) * s1);
        EXPECT_EQ(particle->velocity->get_y(), std::sin(radians) * s1);
        EXPECT_EQ(particle->velocityRange->end->get_x(), std::cos(radians) * s2);
        EXPECT_TRUE(particle->velocityRange->active);
        EXPECT_TRUE(particle->angularVelocityRange->active);
        EXPECT_FALSE(particle->scaleRange->active);
        EXPECT_FALSE(particle->colorRange->active);
        EXPECT_EQ(particle->get_x(), px - 1);
        EXPECT_EQ(particle->get_y(), py - 1);
    }
    EXPECT_EQ(PxG::random->get_currentSeed(), expected.get_currentSeed());
}

TEST_F(PxTypedEmitterTest, SquareLaunchAndTheOtherSettingsDrawInTheFixedOrder)
{
    auto emitter = loaded(1);
    emitter->launchMode = PxEmitterMode::SQUARE;
    // The eight values are minimum x, y and maximum x, y for the start, then the same for the end.
    // Here x runs from -5 to 5 at both ends and y is fixed at 0, so y costs no draw.
    emitter->velocity->set(-5, 0, 5, 0, -5, 0, 5, 0);
    emitter->angularVelocity->set(1, 2, 3, 4);
    emitter->angle->set(10, 20);
    emitter->scale->set(0.5, 0.5, 2, 2, 1, 1, 3, 3);
    // With the ratio kept, a single draw per end sets both axes of the scale, which is why only ss
    // and se are drawn below.
    emitter->keepScaleRatio = true;
    emitter->alpha->set(0.5, 1, 0, 0.25);
    emitter->color->set(static_cast<int32_t>(0xFF000000), static_cast<int32_t>(0xFF0000FF));
    emitter->drag->set(1, 2, 3, 4, 5, 6, 7, 8);
    emitter->elasticity->set(0, 1);
    PxG::random->set_initialSeed(7);
    PxRandom expected(7);
    auto particle = emitter->emitParticle();

    // C++ fixes no order for evaluating function arguments, so each statement below calls the
    // expected generator at most once.
    const double vsx = expected.float_(-5, 5);
    const double vex = expected.float_(-5, 5);
    EXPECT_EQ(particle->velocity->get_x(), vsx);
    EXPECT_EQ(particle->velocity->get_y(), 0);
    EXPECT_EQ(particle->velocityRange->end->get_x(), vex);
    EXPECT_TRUE(particle->velocityRange->active);
    const double avs = expected.float_(1, 2);
    const double ave = expected.float_(3, 4);
    EXPECT_EQ(particle->angularVelocity, avs);
    EXPECT_EQ(particle->angularVelocityRange->end, ave);
    EXPECT_EQ(particle->get_angle(), expected.float_(10, 20));
    const double ss = expected.float_(0.5, 2);
    const double se = expected.float_(1, 3);
    EXPECT_EQ(particle->scale->get_x(), ss);
    EXPECT_EQ(particle->scale->get_y(), ss);
    EXPECT_EQ(particle->scaleRange->end->get_y(), se);
    EXPECT_EQ(particle->alphaRange->start, expected.float_(0.5, 1));
    EXPECT_EQ(particle->alphaRange->end, expected.float_(0, 0.25));
    EXPECT_EQ(particle->colorRange->start,
              expected.color(static_cast<int32_t>(0xFF000000), static_cast<int32_t>(0xFF0000FF)));
    EXPECT_EQ(particle->colorRange->end,
              expected.color(static_cast<int32_t>(0xFF000000), static_cast<int32_t>(0xFF0000FF)));
    const double dsx = expected.float_(1, 3);
    const double dsy = expected.float_(2, 4);
    EXPECT_EQ(particle->drag->get_x(), dsx);
    EXPECT_EQ(particle->drag->get_y(), dsy);
    EXPECT_EQ(particle->dragRange->end->get_x(), expected.float_(5, 7));
    EXPECT_EQ(particle->dragRange->end->get_y(), expected.float_(6, 8));
    EXPECT_EQ(particle->elasticityRange->start, expected.float_(0, 1));
    EXPECT_EQ(particle->elasticityRange->end, expected.float_(0, 1));
    EXPECT_EQ(PxG::random->get_currentSeed(), expected.get_currentSeed());
}

TEST_F(PxTypedEmitterTest, InactiveSettingsDrawNothingAndSwitchTheirRangesOff)
{
    auto emitter = loaded(1);
    emitter->velocity->active = false;
    emitter->lifespan->set(0);
    emitter->launchAngle->set(90);
    const int32_t seed = PxG::random->get_currentSeed();
    auto particle = emitter->emitParticle();
    EXPECT_EQ(PxG::random->get_currentSeed(), seed);
    EXPECT_EQ(particle->velocity->get_x(), 0);
    EXPECT_FALSE(particle->velocityRange->active);
    EXPECT_FALSE(particle->angularVelocityRange->active);
    // A zero-size area centres every particle on (x, y).
    EXPECT_EQ(particle->get_x(), 9);
    EXPECT_EQ(particle->get_y(), 19);
}

TEST_F(PxTypedEmitterTest, CircleWithFixedAngleAndSpeedLaunchesStraight)
{
    auto emitter = loaded(1);
    emitter->launchAngle->set(90, 90);
    emitter->speed->set(100, 100);
    auto particle = emitter->emitParticle();
    // cos(pi / 2) is about 6e-17 in doubles, not 0, so x needs a tolerance.
    EXPECT_NEAR(particle->velocity->get_x(), 0, 1e-9);
    EXPECT_EQ(particle->velocity->get_y(), 100);
    EXPECT_FALSE(particle->velocityRange->active);
}

// Turning from a start to an end angle over a life span of 0 turns nothing instead of dividing by 0.
TEST_F(PxTypedEmitterTest, TurningWithoutALifeSpanStaysFinite)
{
    auto emitter = loaded(1);
    emitter->ignoreAngularVelocity = true;
    // The four values are start minimum, start maximum, end minimum and end maximum: from 0 to 90
    // degrees in 2 s is 45 degrees per second.
    emitter->angle->set(0, 0, 90, 90);
    emitter->lifespan->set(2);
    EXPECT_EQ(emitter->emitParticle()->angularVelocity, 45);
    emitter->lifespan->set(0);
    EXPECT_EQ(emitter->emitParticle()->angularVelocity, 0);
}

struct RunCase
{
    bool explode;
    double frequency;
    // 0 sets no limit: a burst launches the whole group, a stream goes on at its frequency.
    int32_t quantity;
    int32_t steps;
    double step;
    int32_t alive;
};

TEST_F(PxTypedEmitterTest, RunsLaunchTheRightNumberOfParticles)
{
    // In the fourth case 1 s at a frequency of 0.1 s would allow more than five launches, but the
    // quantity ends the run. In the sixth the timer only reaches the frequency and launches
    // nothing, as it must exceed it; in the last, 25 * 0.01 = 0.25 s passes it twice. A burst of
    // 80 is bounded by the 50 loaded.
    const RunCase cases[] = {
        {true, 0.1, 0, 1, 0.01, 50},  {true, 0.1, 10, 1, 0.01, 10}, {true, 0.1, 80, 1, 0.01, 50},
        {false, 0.1, 5, 1, 1.0, 5},   {false, 0, 3, 5, 0.01, 3},    {false, 0.1, 0, 1, 0.1, 0},
        {false, 0.1, 0, 25, 0.01, 2},
    };
    for (const RunCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.frequency) + " x" + std::to_string(c.quantity));
        auto emitter = loaded();
        emitter->start(c.explode, c.frequency, c.quantity);
        EXPECT_EQ(living(*emitter), 0);
        for (int32_t i = 0; i < c.steps; ++i)
            emitter->update(c.step);
        EXPECT_EQ(living(*emitter), c.alive);
    }
    auto twice = loaded();
    twice->start(false, 0.1, 5);
    // The quantities of repeated starts add up: 5 + 5 = 10, and 2 s is long enough for all of
    // them.
    twice->start(false, 0.1, 5);
    twice->update(2);
    EXPECT_EQ(living(*twice), 10);
}

TEST_F(PxTypedEmitterTest, KillsItselfOnceTheLongestLifeHasPassed)
{
    auto emitter = loaded();
    EXPECT_FALSE(emitter->exists);
    emitter->start();
    EXPECT_TRUE(emitter->exists);
    // This step launches the burst and begins the wait without counting towards it.
    emitter->update(0.5);
    EXPECT_TRUE(emitter->_waitForKill);
    for (int i = 0; i < 5; ++i)
        emitter->update(0.5);
    EXPECT_TRUE(emitter->exists); // 2.5 s waited
    emitter->update(0.5);
    EXPECT_TRUE(emitter->exists); // 3 s is not more than 3 s
    emitter->update(0.5);
    EXPECT_FALSE(emitter->exists);
    EXPECT_EQ(living(*emitter), 0);

    auto forever = loaded();
    forever->lifespan->set(0);
    forever->start();
    for (int i = 0; i < 20; ++i)
        forever->update(1);
    // Particles with a life span of 0 do not die of age, so there is no longest life to wait for.
    EXPECT_TRUE(forever->exists);
    EXPECT_EQ(living(*forever), 50);
}

TEST_F(PxTypedEmitterTest, FullGroupRelaunchesInRingOrder)
{
    auto emitter = loaded(3);
    emitter->set_maxSize(3);
    std::vector<std::shared_ptr<PxParticle>> order;
    for (int i = 0; i < 4; ++i)
        order.push_back(emitter->emitParticle());
    // All three places are taken by living particles, so the fourth launch takes over the first
    // one instead of growing the group or returning nothing.
    EXPECT_EQ(order[3], order[0]);
    EXPECT_NE(order[1], order[0]);
}

TEST_F(PxTypedEmitterTest, FocusSolidAndSheets)
{
    auto emitter = loaded(1);
    emitter->setSize(11, 11);
    auto object = rt::make<PxObject>(90, 40, 20, 20);
    emitter->focusOn(object);
    // The object's centre is (100, 50); half of 11 is cut to 5, giving 95 and 45 instead of 94.5
    // and 44.5.
    EXPECT_EQ(emitter->x, 95);
    EXPECT_EQ(emitter->y, 45);
    emitter->set_solid(true);
    EXPECT_EQ(emitter->allowCollisions, 0x1111);
    emitter->allowCollisions = 0x0001;
    EXPECT_TRUE(emitter->get_solid());

    auto sheet = displaykit::BitmapData::create(16, 4, true, 0xFFFFFFFF);
    auto sheets = rt::make<PxEmitter>();
    sheets->loadParticles(sheet, 12, 0, true);
    EXPECT_EQ(sheets->get_maxSize(), 12);
    EXPECT_EQ(sheets->get_length(), 12);
    sheets->forEach([](const std::shared_ptr<PxParticle>& p) { EXPECT_EQ(p->numFrames, 4); });
}

// A sheet gives every particle one frame drawn from PxG::random; blitting bakes turned copies of
// that frame instead of cutting the sheet; a relaunched particle restarts its current animation.
TEST_F(PxTypedEmitterTest, SheetFramesRotationsAndAnimationRestart)
{
    auto sheet = displaykit::BitmapData::create(16, 4, true, 0xFFFFFFFF);

    auto baked = rt::make<PxEmitter>();
    baked->loadParticles(sheet, 3, 8, true);
    baked->forEach([](const std::shared_ptr<PxParticle>& p) { EXPECT_EQ(p->numFrames, 8); });
    EXPECT_EQ(sheet->width(), 16) << "the caller's sheet is not disposed with the counting sprite";

    // Without blitting, the same request for 8 rotations is ignored and the sheet is cut into its
    // 16 / 4 = 4 square frames.
    PxG::renderBlit = false;
    PxG::renderTile = true;
    PxG::random->set_initialSeed(99);
    PxRandom expected(99);
    auto cut = rt::make<PxEmitter>();
    cut->loadParticles(sheet, 5, 8, true);
    cut->forEach(
        [&expected](const std::shared_ptr<PxParticle>& p)
        {
            EXPECT_EQ(p->numFrames, 4);
            // Each particle takes one draw, in group order; a second draw during loading would
            // break the match from there on.
            EXPECT_EQ(p->animation->get_frameIndex(), expected.int_(0, 3));
        });

    auto single = rt::make<PxEmitter>();
    single->loadParticles(sheet, 1, 0, true);
    auto particle = single->emitParticle();
    particle->animation->add("spin", {0, 1, 2, 3}, 10);
    particle->animation->play("spin");
    // 0.25 s at 10 frames per second is two steps, so the particle is in mid-animation when it is
    // launched again.
    particle->animation->update(0.25);
    ASSERT_EQ(particle->animation->get_frameIndex(), 2);
    EXPECT_EQ(single->emitParticle(), particle);
    EXPECT_EQ(particle->animation->get_curAnim()->get_curFrame(), 0);
    EXPECT_EQ(particle->animation->get_frameIndex(), 0);
}

TEST_F(PxTypedEmitterTest, DestroyReleasesTheSettingsAndLeavesItInert)
{
    auto emitter = loaded(2);
    emitter->start();
    emitter->destroy();
    EXPECT_FALSE(emitter->velocity);
    EXPECT_FALSE(emitter->lifespan);
    EXPECT_FALSE(emitter->_point);
    EXPECT_FALSE(emitter->members);
    // Both calls must cope with the missing group after destroy; the launch then returns null.
    emitter->update(1);
    EXPECT_FALSE(emitter->emitParticle());
}

namespace
{

class EmitterGameTest : public testsupport::GameHarness
{
};

} // namespace

// Particles are drawn by blitting into the camera buffer at the emission point.
TEST_F(EmitterGameTest, LaunchedParticlesAreDrawn)
{
    start();
    frame(17);
    auto emitter = rt::make<PxEmitter>(40, 30);
    emitter->makeParticles(2, 2, static_cast<int32_t>(0xFFFF0000), 4);
    // Without velocity the particles stay on the emission point, and each 2 x 2 square covers x 39
    // to 40 and y 29 to 30.
    emitter->velocity->active = false;
    PxG::get_state()->add(emitter);
    PxG::get_state()->set_bgColor(0xFF000000);
    frame(17);
    EXPECT_EQ(PxG::camera->buffer->getPixel32(39, 29), 0xFF000000u);
    emitter->start();
    frame(17);
    frame(17);
    const auto& buffer = PxG::camera->buffer;
    EXPECT_EQ(buffer->getPixel32(39, 29), 0xFFFF0000u);
    EXPECT_EQ(buffer->getPixel32(40, 30), 0xFFFF0000u);
    // The pixels just right and left of the square keep the background, which pins its position
    // and width exactly.
    EXPECT_EQ(buffer->getPixel32(41, 30), 0xFF000000u);
    EXPECT_EQ(buffer->getPixel32(38, 29), 0xFF000000u);
}
