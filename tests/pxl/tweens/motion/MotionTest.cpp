/*
 * Moves an object along lines, curves and circles and compares the motion's own position with the
 * object's, which can trail it by one step. The manager's factory methods take either a duration
 * or, with `false` after the number, a speed from which the duration follows. The tests also
 * follow the object's immovable flag, which a motion sets on creation and gives up when it ends,
 * and check motions that have no length or lose their object.
 */
#include "pxl/tweens/motion/Motion.h"

#include "../TweenFixture.h"
#include "pxl/PxObject.h"
#include "pxl/tweens/motion/CircularMotion.h"
#include "pxl/tweens/motion/CubicMotion.h"
#include "pxl/tweens/motion/LinearMotion.h"
#include "pxl/tweens/motion/QuadMotion.h"
#include "runtime/Error.h"

#include <cmath>

using namespace pxl;

namespace
{

constexpr double PI = 3.141592653589793;

class MotionTest : public TweenFixture
{
protected:
    // This is the owning reference. A motion does not keep its object alive, so resetting this
    // pointer really destroys the object.
    std::shared_ptr<PxObject> object = rt::make<PxObject>(0, 0, 10, 10);
};

TEST_F(MotionTest, LinearMotionShowsThePreviousPositionUntilItsLastStep)
{
    auto motion = manager->linearMotion(object, 0, 0, 100, 0, 1);
    struct Step
    {
        double x, objectX;
        bool finished;
    };
    // Until the last step the object is where the motion was one step earlier: at x = 50 it is
    // still at 25. The last step places it at 100 itself, so it does not stop at 75.
    const Step steps[] = {{25, 0, false}, {50, 25, false}, {75, 50, false}, {100, 100, true}};
    for (const Step& s : steps)
    {
        manager->update(0.25);
        EXPECT_EQ(motion->x, s.x);
        EXPECT_EQ(object->get_x(), s.objectX);
        EXPECT_EQ(motion->finished, s.finished);
    }
}

TEST_F(MotionTest, SpeedMode)
{
    auto linear = manager->linearMotion(object, 0, 0, 30, 40, 10, false);
    // Sides of 30 and 40 give a distance of 50, and at speed 10 that takes 5 seconds.
    EXPECT_EQ(linear->get_distance(), 50);
    EXPECT_EQ(linear->duration, 5);
    auto circle = manager->circularMotion(object, 0, 0, 50, 0, true, 10, false);
    // The comparison is exact, so grouping this product differently could change the last bit.
    EXPECT_EQ(circle->duration, (PI + PI) * 50 / 10);
    EXPECT_EQ(circle->get_circumference(), (PI + PI) * 50);
}

TEST_F(MotionTest, ASpeedThatNeverArrivesFinishesAtOnce)
{
    // Plain division of 50 by these speeds would give infinity, -10 and NaN, none of them a usable
    // duration. A duration of 0 is expected instead, so the next update ends the motion at its
    // target.
    for (double speed : {0.0, -5.0, std::nan("")})
    {
        int completions = 0;
        TweenOptions options;
        options.onComplete = [&](PxTween*) { ++completions; };
        auto linear = manager->linearMotion(object, 0, 0, 30, 40, speed, false, options);
        EXPECT_EQ(linear->duration, 0) << speed;
        EXPECT_TRUE(object->get_immovable());
        manager->update(0.1);
        EXPECT_EQ(object->get_x(), 30) << speed;
        EXPECT_EQ(object->get_y(), 40);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(object->get_immovable());

        // The other two motions get objects of their own, so that `object` is moved and held by
        // the linear one alone.
        auto other = rt::make<PxObject>(0, 0, 10, 10);
        EXPECT_EQ(manager->quadMotion(other, 0, 0, 1, 1, 2, 0, speed, false)->duration, 0);
        EXPECT_EQ(manager->circularMotion(rt::make<PxObject>(0, 0, 10, 10), 0, 0, 5, 0, true, speed, false)
                      ->duration,
                  0);
        manager->update(0.1);
        EXPECT_TRUE(manager->get_tweens().empty());
    }
}

TEST_F(MotionTest, ZeroLengthMotionCompletesAtOnceAndBackwardEndsAtTheStart)
{
    auto still = manager->linearMotion(object, 5, 5, 5, 5, 10, false);
    EXPECT_EQ(still->duration, 0);
    manager->update(0.1);
    EXPECT_EQ(object->get_x(), 5);
    EXPECT_FALSE(object->get_immovable());

    TweenOptions options;
    options.type = PxTween::ONESHOT | PxTween::BACKWARD;
    auto back = manager->linearMotion(object, 10, 20, 30, 60, 1, true, options);
    manager->update(0.5);
    // The run goes from (30, 60) back to (10, 20), so half of it is x = 20.
    EXPECT_EQ(back->x, 20);
    manager->update(0.5);
    EXPECT_EQ(object->get_x(), 10);
    EXPECT_EQ(object->get_y(), 20);
}

TEST_F(MotionTest, QuadraticLengths)
{
    struct Case
    {
        double sx, sy, cx, cy, ex, ey, length;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 3, 0, 3},
        {0, 0, 25, 0, 100, 0, 100},
        // Where the closed form has no value the straight distance stands in.
        {0, 0, 50, 0, 100, 0, 100},
        {7, 7, 7, 7, 7, 7, 0},
        {0, 0, -1, 0, 1, 0, 1},
        {0, 0, 0, 0, 30, 40, 50},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(QuadMotion::curveLength(c.sx, c.sy, c.cx, c.cy, c.ex, c.ey), c.length, 1e-9)
            << c.cx << "," << c.cy;

    auto quad = manager->quadMotion(object, 0, 0, 50, 0, 100, 0, 50, false);
    // The control point halfway between the ends gives the length 100, and at speed 50 that is 2
    // seconds.
    EXPECT_EQ(quad->duration, 2);
    manager->update(2);
    EXPECT_EQ(object->get_x(), 100);
}

TEST_F(MotionTest, CurvesAndCircleEndWhereTheirFormulasSay)
{
    auto cubic = manager->cubicMotion(object, 0, 0, 0, 100, 100, 100, 100, 0, 1);
    manager->update(0.5);
    // At half time the four points weigh 1/8, 3/8, 3/8 and 1/8: x is 37.5 + 12.5 = 50 and y is
    // 37.5 + 37.5 = 75.
    EXPECT_EQ(cubic->x, 50);
    EXPECT_EQ(cubic->y, 75);
    manager->update(0.5);
    EXPECT_EQ(object->get_x(), 100);
    EXPECT_EQ(object->get_y(), 0);

    struct Case
    {
        double angle;
        bool clockwise;
        double startX, startY, quarterX, quarterY;
    };
    // With y pointing down, angle 0 is right of the centre at (150, 100) and angle 90 is above it
    // at (100, 50). Clockwise from angle 0 therefore leads to (100, 150). The step of 0.25 in a
    // run of 1 is a quarter turn.
    const Case cases[] = {
        {0, true, 150, 100, 100, 150}, {0, false, 150, 100, 100, 50}, {90, true, 100, 50, 150, 100}};
    for (const Case& c : cases)
    {
        auto circle = manager->circularMotion(object, 100, 100, 50, c.angle, c.clockwise, 1);
        // The first update places the object on the circle, at the start point.
        manager->update(0.25);
        EXPECT_NEAR(object->get_x(), c.startX, 1e-9);
        EXPECT_NEAR(object->get_y(), c.startY, 1e-9);
        EXPECT_NEAR(circle->x, c.quarterX, 1e-9);
        EXPECT_NEAR(circle->y, c.quarterY, 1e-9);
        manager->clear();
    }
}

TEST_F(MotionTest, ImmovableIsHeldUntilTheMotionEnds)
{
    auto motion = manager->linearMotion(object, 0, 0, 10, 0, 1);
    EXPECT_TRUE(object->get_immovable());
    manager->update(1);
    EXPECT_FALSE(object->get_immovable());

    TweenOptions looping;
    looping.type = PxTween::LOOPING;
    manager->linearMotion(object, 0, 0, 10, 0, 1, true, looping);
    // A loop has ended a run here but goes on, so the object stays held; clearing the manager
    // afterwards leaves the flag set too.
    manager->update(1);
    EXPECT_TRUE(object->get_immovable());
    manager->clear();
    EXPECT_TRUE(object->get_immovable());

    auto stone = rt::make<PxObject>();
    // The flag was set before the motion, so it must still be set after the cancel.
    stone->set_immovable(true);
    auto cancelled = manager->linearMotion(stone, 0, 0, 10, 0, 1);
    cancelled->cancel();
    EXPECT_TRUE(stone->get_immovable());
}

TEST_F(MotionTest, MotionOutlivingItsObjectMovesNothing)
{
    std::weak_ptr<PxObject> watch = object;
    auto motion = manager->linearMotion(object, 0, 0, 10, 0, 1, true, logged("m"));
    object.reset();
    EXPECT_TRUE(watch.expired());
    manager->update(1);
    EXPECT_EQ(calls.back(), "m.complete");
    EXPECT_EQ(motion->x, 10);
}

} // namespace
