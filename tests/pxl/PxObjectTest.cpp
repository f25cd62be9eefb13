/*
 * Checks the basic game object: how a step turns velocity, acceleration and drag into movement,
 * how overlaps are tested in world and in screen space, and how colliding pairs are pushed apart.
 * A step first keeps the old position in last and the old contacts in wasTouching, then moves the
 * object; separation afterwards compares the position with last to see how far each object came.
 * Many tests therefore set last and the position by hand in place of running an update. The
 * fixture gives each test world bounds and a camera with pixel-perfect rendering off, so
 * fractional positions come through unrounded unless a test asks otherwise.
 */
#include "pxl/PxObject.h"
#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/group/PxGroup.h"
#include "pxl/math/PxVelocity.h"
#include "pxl/util/IPxPath.h"
#include "runtime/Class.h"
#include "runtime/Error.h"
#include "runtime/Make.h"
#include "runtime/Number.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace pxl;

namespace
{

std::shared_ptr<PxObject> box(double x, double y, double w, double h)
{
    // A new object's last equals its position, so it counts as not having moved until a test
    // changes one of the two.
    return rt::make<PxObject>(x, y, w, h);
}

// Places an object as if it had moved from (lastX, lastY) to (x, y) during the step.
void moved(PxObject& o, double lastX, double lastY, double x, double y)
{
    // Set directly, because setPosition leaves last alone. The difference between the two is what
    // separation takes as the step's movement.
    o.last->set(lastX, lastY);
    o.setPosition(x, y);
}

// Counts setter calls, to show the engine's own code writes through them.
class Watched : public PxObject
{
public:
    using PxObject::PxObject;
    // Holds the setters in the order they were called. Calls a test makes itself are recorded too,
    // so tests clear the list before the part they want to see.
    std::vector<std::string> writes;
    double set_x(double v) override
    {
        writes.push_back("x");
        return PxObject::set_x(v);
    }
    double set_y(double v) override
    {
        writes.push_back("y");
        return PxObject::set_y(v);
    }
    double set_angle(double v) override
    {
        writes.push_back("angle");
        return PxObject::set_angle(v);
    }
};

class FakePath : public IPxPath
{
public:
    bool active = true;
    std::shared_ptr<PxObject> object;
    int objectWrites = 0;
    bool get_active() const override { return active; }
    void update(double) override
    {
        // A path that has been taken off its object holds null and must not steer.
        if (object)
            object->velocity->set(60, 0);
    }
    void set_object(const std::shared_ptr<PxObject>& o) override
    {
        // Counts calls that pass null as well, so both attaching and detaching would show.
        ++objectWrites;
        object = o;
    }
};

class PxObjectTest : public testsupport::GameSizeTest
{
protected:
    void SetUp() override
    {
        GameSizeTest::SetUp();
        // The world runs from -10 to 170 across and from -10 to 130 down, the edges the bounds
        // test relies on.
        PxG::worldBounds->set(-10, -10, 180, 140);
        PxG::camera = rt::make<PxCamera>();
        PxG::camera->pixelPerfectRender = false;
    }
    void TearDown() override
    {
        // The default is static and one test turns it on. Left on, it would carry over into the
        // objects of later tests.
        PxObject::defaultPixelPerfectPosition = false;
        GameSizeTest::TearDown();
    }
};

TEST_F(PxObjectTest, DefaultsOfANewObject)
{
    // Set before the object is made, because the constructor copies the default into the object.
    PxObject::defaultPixelPerfectPosition = true;
    auto o = rt::make<PxObject>();
    EXPECT_EQ(o->pxlType, PxType::OBJECT);
    EXPECT_EQ(o->get_x(), 0);
    EXPECT_EQ(o->get_width(), 0);
    EXPECT_EQ(o->last->get_x(), 0);
    EXPECT_EQ(o->scrollFactor->get_x(), 1);
    EXPECT_EQ(o->scrollFactor->get_y(), 1);
    EXPECT_EQ(o->maxVelocity->get_x(), 10000);
    EXPECT_EQ(o->maxVelocity->get_y(), 10000);
    EXPECT_EQ(o->get_allowCollisions(), 0x1111);
    EXPECT_EQ(o->health, 1);
    EXPECT_EQ(o->mass, 1);
    EXPECT_TRUE(o->pixelPerfectPosition);
    // No value means that the camera decides.
    EXPECT_FALSE(o->get_pixelPerfectRender().has_value());
    auto p = box(3, 4, 5, 6);
    EXPECT_EQ(p->last->get_x(), 3);
    EXPECT_EQ(p->last->get_y(), 4);
    EXPECT_EQ(p->get_height(), 6);
}

TEST_F(PxObjectTest, MotionOnOneAxis)
{
    struct Case
    {
        double velocity, acceleration, drag, max, elapsed;
        double endVelocity, advance;
    };
    // A step moves by the mean of the velocity before and after it. In the first row the velocity
    // goes from 0 to 10 in 0.1 s, so the object advances 5 * 0.1 = 0.5. In the row without a limit
    // it goes from 0 to 500 in half a second, so the advance is 250 * 0.5 = 125.
    const Case cases[] = {
        {0, 100, 0, 10000, 0.1, 10, 0.5},    // accelerating from rest
        {100, 0, 50, 10000, 1, 50, 75},      // drag, no acceleration
        {100, 0, 150, 10000, 1, 0, 50},      // drag stops at 0, never crosses it
        {-100, 0, 50, 10000, 1, -50, -75},   // drag pulls negative speeds up
        {0, 1000, 0, 50, 1, 50, 25},         // clamped to the speed limit
        {0, 1000, 0, 0, 0.5, 500, 125},      // a limit of 0 is no limit
        {100, 20, 1000, 10000, 1, 120, 110}, // acceleration wins over drag
    };
    for (const Case& c : cases)
    {
        // Each row runs once per axis, and the other axis must keep its starting coordinate.
        for (bool onY : {false, true})
        {
            auto o = box(10, 20, 1, 1);
            PxPoint* v = o->velocity;
            onY ? v->set_y(c.velocity) : v->set_x(c.velocity);
            onY ? o->acceleration->set_y(c.acceleration) : o->acceleration->set_x(c.acceleration);
            onY ? o->drag->set_y(c.drag) : o->drag->set_x(c.drag);
            onY ? o->maxVelocity->set_y(c.max) : o->maxVelocity->set_x(c.max);
            o->update(c.elapsed);
            EXPECT_EQ(onY ? v->get_y() : v->get_x(), c.endVelocity) << c.velocity << " " << c.acceleration;
            EXPECT_EQ(onY ? o->get_y() - 20 : o->get_x() - 10, c.advance)
                << c.velocity << " " << c.acceleration;
            EXPECT_EQ(onY ? o->get_x() : o->get_y(), onY ? 10 : 20);
        }
    }
}

TEST_F(PxObjectTest, AngularMotionAndSetterOrder)
{
    auto o = rt::make<Watched>(0, 0, 1, 1);
    o->angularAcceleration = 90;
    o->velocity->set(2, 4);
    o->update(1);
    // The turn speeds up from 0 to 90 within the second, so the angle advances by the mean, 45.
    EXPECT_EQ(o->get_angle(), 45);
    EXPECT_EQ(o->angularVelocity, 90);
    // The angle is written before the coordinates. Subclasses that override these setters see the
    // calls in this order.
    EXPECT_EQ(o->writes, (std::vector<std::string>{"angle", "x", "y"}));

    o->angularAcceleration = 0;
    // The drag could take off 500 in half a second, far more than the 90 there is, so it stops the
    // turn at 0. The angle gains 45 * 0.5 = 22.5.
    o->angularDrag = 1000;
    o->update(0.5);
    EXPECT_EQ(o->angularVelocity, 0);
    EXPECT_EQ(o->get_angle(), 67.5); // moved at the mean of 90 and 0

    // Once the turn has stopped, the angle the step works out is the same and is not written again;
    // a negative zero turns into a positive one, as the sum gives, and that is written.
    o->writes.clear();
    o->update(1);
    EXPECT_EQ(o->get_angle(), 67.5);
    EXPECT_EQ(o->writes, (std::vector<std::string>{"x", "y"}));
    // This call goes through the recording setter too, hence the clear after it.
    o->set_angle(-0.0);
    o->writes.clear();
    o->update(1);
    EXPECT_FALSE(std::signbit(o->get_angle()));
    EXPECT_EQ(o->writes, (std::vector<std::string>{"angle", "x", "y"}));
}

// The angular step against the full computation, bit for bit, for channels at rest and moving:
// signed zeros, a NaN angle, and steps of zero, negative zero, infinite and NaN length (0 times
// infinity is NaN). The setter is called exactly when the full computation gives other bits.
TEST_F(PxObjectTest, AngularStepMatchesTheFullComputationBitForBit)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Plain comparison takes 0 and -0 as equal and a NaN as different from itself, so the values
    // are compared by their bits.
    auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    struct Turn
    {
        double velocity, acceleration, drag;
    };
    // Seven rows at rest, with the signs of zero and the drag varied, then three that turn. The
    // rows at rest matter most, since there a step may leave out the write.
    const Turn turns[] = {{0, 0, 0},    {-0.0, 0, 0}, {0, -0.0, -0.0}, {-0.0, -0.0, 0}, {0, 0, 5},
                          {-0.0, 0, 5}, {0, 0, -5},   {3, 0, 0},       {-0.0, 90, 0},   {2, 0, 1}};
    for (const Turn& t : turns)
        for (double angle : {0.0, -0.0, 90.0, nan, inf})
            for (double elapsed : {0.016, 0.0, -0.0, -0.5, inf, nan})
            {
                auto o = rt::make<Watched>(0, 0, 1, 1);
                o->angularVelocity = t.velocity;
                o->angularAcceleration = t.acceleration;
                o->angularDrag = t.drag;
                o->set_angle(angle);
                // Drops the entry made by setting the starting angle.
                o->writes.clear();

                // The reference result, worked out in the order the step must follow: half of the
                // change in velocity goes in before the angle moves and the other half after it.
                double velocity = t.velocity;
                const double delta =
                    0.5 * (PxVelocity::computeVelocity(velocity, t.acceleration, t.drag, 10000, elapsed) -
                           velocity);
                velocity += delta;
                const double step = velocity * elapsed;
                const double newAngle = angle + step;
                // For example, at rest with the angle at -0 and a step of 0.016 the sum is -0 + 0
                // = +0, whose bits differ, so a write is expected. With the angle at +0 the sum
                // has the same bits and no write may happen.
                const bool written = bits(newAngle) != bits(angle);
                velocity += delta;

                o->updateMotion(elapsed);
                const std::string what = std::to_string(t.velocity) + " " + std::to_string(t.acceleration) +
                                         " " + std::to_string(t.drag) + " angle " + std::to_string(angle) +
                                         " elapsed " + std::to_string(elapsed);
                EXPECT_EQ(bits(o->angularVelocity), bits(velocity)) << what;
                // Which of two NaNs a sum keeps is the compiler's choice (it may swap the terms).
                if (std::isnan(angle) && std::isnan(step))
                {
                    EXPECT_TRUE(std::isnan(o->get_angle())) << what;
                    // With two NaNs the bits of the sum are open, so whether the setter was called
                    // can't be predicted either.
                    continue;
                }
                EXPECT_EQ(bits(o->get_angle()), bits(written ? newAngle : angle)) << what;
                // Looks just at the first entry, because the angle comes before the coordinates
                // and those may be written whatever the turn does.
                EXPECT_EQ(!o->writes.empty() && o->writes.front() == "angle", written) << what;
            }
}

// A setter that changes the turn while the step runs: the step's second half is added to what the
// setter left, as the full computation does.
TEST_F(PxObjectTest, AngularStepAddsItsSecondHalfAfterTheSetter)
{
    class Spinning : public PxObject
    {
    public:
        using PxObject::PxObject;
        double set_angle(double v) override
        {
            // Changes the velocity from inside the step, between its two halves.
            angularVelocity = -0.0;
            return PxObject::set_angle(v);
        }
    };
    auto o = rt::make<Spinning>(0, 0, 1, 1);
    // Calls the base setter directly, so the override does not touch the velocity yet.
    o->PxObject::set_angle(-0.0);
    o->updateMotion(1); // -0 + +0 is +0: the angle is written
    EXPECT_FALSE(std::signbit(o->get_angle()));
    // The setter left -0, and adding the second half, +0, makes it +0. A step that skipped its
    // second half would leave the sign bit set.
    EXPECT_FALSE(std::signbit(o->angularVelocity));
}

// Both coordinates floored at once give floorInt's results wherever its fast case holds, and give
// up (for floorInt's own rules) wherever either coordinate leaves it.
TEST_F(PxObjectTest, FloorBothMatchesFloorIntInsideTheIntRange)
{
    // Makes the inherited helper callable from the test.
    struct Probe : PxObject
    {
        using PxObject::floorBoth;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Values strictly between -2147483648 and 2147483647 are inside. The result may still be the
    // lowest int: -2147483647.5 floors to -2147483648.
    const double inside[] = {0.0,          -0.0,          0.5,           -0.5,      1e-300,
                             -1e-300,      7.0,           -7.0,          -7.25,     2147483646.5,
                             2147483646.0, -2147483647.5, -2147483647.0, 1e9 + 0.75};
    // Both limits themselves count as outside, along with the infinities and NaN.
    const double outside[] = {2147483647.0, -2147483648.0, 3e9, -3e9, inf, -inf, nan};
    for (double x : inside)
        for (double y : inside)
        {
            int32_t ix = 0, iy = 0;
            ASSERT_TRUE(Probe::floorBoth(x, y, ix, iy)) << x << " " << y;
            EXPECT_EQ(ix, rt::floorInt(x)) << x;
            EXPECT_EQ(iy, rt::floorInt(y)) << y;
        }
    for (double out : outside)
        for (double in : {0.0, -0.5})
        {
            // Marker values. On failure neither output may be written, even when one of the two
            // coordinates was fine.
            int32_t ix = 11, iy = 12;
            EXPECT_FALSE(Probe::floorBoth(out, in, ix, iy)) << out;
            EXPECT_FALSE(Probe::floorBoth(in, out, ix, iy)) << out;
            EXPECT_EQ(ix, 11);
            EXPECT_EQ(iy, 12);
        }
}

TEST_F(PxObjectTest, UpdateWithoutMotionStillRollsStateOver)
{
    auto o = box(5, 6, 1, 1);
    o->velocity->set(100, 100);
    // An object that does not move ignores its velocity, yet its update still has to carry the
    // position into last and the contacts into wasTouching. Otherwise the next separation would
    // see an old movement or an old contact.
    o->set_moves(false);
    o->set_x(7);
    o->touching = PxObject::DOWN;
    o->update(1);
    EXPECT_EQ(o->last->get_x(), 7);
    EXPECT_EQ(o->get_x(), 7);
    EXPECT_EQ(o->wasTouching, PxObject::DOWN);
    EXPECT_EQ(o->touching, PxObject::NONE);
}

TEST_F(PxObjectTest, PathSteersBeforeMotionAndFollowsTheProperty)
{
    auto o = box(0, 0, 1, 1);
    auto path = std::make_shared<FakePath>();
    o->set_path(path);
    EXPECT_EQ(path->object, o);
    o->update(0.5);
    // The path sets a velocity of 60 within the same update, and half a second of it gives 30. If
    // motion came first, the object would still be at 0.
    EXPECT_EQ(o->get_x(), 30);

    path->active = false;
    o->velocity->set(0, 0);
    o->update(0.5);
    // An inactive path is not updated. Had it been, the velocity would be 60 again and the object
    // would move on.
    EXPECT_EQ(o->get_x(), 30);

    // Setting the path it already has changes nothing: the count stays at the one write from the
    // first call.
    o->set_path(path);
    EXPECT_EQ(path->objectWrites, 1);
    auto other = std::make_shared<FakePath>();
    o->set_path(other);
    // The old path must let go of the object, or two paths could steer it at once.
    EXPECT_EQ(path->object, nullptr);
    EXPECT_EQ(other->object, o);
    o->set_path(nullptr);
    EXPECT_EQ(other->object, nullptr);
    EXPECT_EQ(o->get_path(), nullptr);
}

TEST_F(PxObjectTest, HurtKillsAtZeroHealth)
{
    auto o = box(0, 0, 1, 1);
    // The health starts at 1, so the first hit leaves 0.5 and the second exactly 0, which already
    // kills.
    o->hurt(0.5);
    EXPECT_TRUE(o->alive);
    o->hurt(0.5);
    EXPECT_FALSE(o->alive);
    EXPECT_FALSE(o->exists);

    auto n = box(0, 0, 1, 1);
    // Comparisons with NaN are false, so a health that is not a number never counts as used up.
    n->health = std::numeric_limits<double>::quiet_NaN();
    n->hurt(1);
    EXPECT_TRUE(n->alive);
}

TEST_F(PxObjectTest, ResetRevivesInPlaceAtRest)
{
    auto o = box(0, 0, 1, 1);
    o->velocity->set(3, 4);
    o->touching = o->wasTouching = PxObject::ANY;
    o->kill();
    // Both contact fields are set so that the reset has something to clear.
    o->reset(8, 9);
    EXPECT_TRUE(o->exists);
    // Moving last along with the position keeps the jump from counting as movement in the next
    // separation.
    EXPECT_EQ(o->last->get_x(), 8);
    EXPECT_EQ(o->last->get_y(), 9);
    EXPECT_EQ(o->velocity->get_x(), 0);
    EXPECT_EQ(o->touching, 0);
    EXPECT_EQ(o->wasTouching, 0);
}

TEST_F(PxObjectTest, ScreenPositionFloorsBeforeTheScroll)
{
    auto o = box(10.7, -3.2, 1, 1);
    PxG::camera->scroll->set(0.5, 1);
    o->pixelPerfectPosition = true;
    PxPoint* p = o->getScreenPosition();
    // 10.7 is floored to 10 and the scroll of 0.5 taken off after that. Flooring last would give
    // 10 instead. For y, -3.2 floors to -4, and the scroll of 1 makes it -5.
    EXPECT_EQ(p->get_x(), 9.5);
    EXPECT_EQ(p->get_y(), -5);
    o->pixelPerfectPosition = false;
    // The factor scales the scroll on each axis: 0 leaves x where it is, and 2 takes the scroll of
    // 1 off y twice.
    o->scrollFactor->set(0, 2);
    // The same point is passed in to be filled again, so there is one point to give back at the
    // end.
    o->getScreenPosition(p);
    EXPECT_DOUBLE_EQ(p->get_x(), 10.7);
    EXPECT_DOUBLE_EQ(p->get_y(), -5.2);
    p->put();
}

TEST_F(PxObjectTest, OnScreenIsStrict)
{
    struct Case
    {
        double x, y;
        bool onScreen;
    };
    // The view is 160 by 120 and the boxes are 10 by 10. A box whose edge just meets the view's
    // edge is not on screen; half a pixel inside is enough.
    const Case cases[] = {
        {-10, 0, false}, // right edge on the view's left edge
        {-9.5, 0, true}, {159.5, 0, true}, {160, 0, false}, {0, -10, false}, {0, 120, false}, {0, 119, true},
    };
    for (const Case& c : cases)
    {
        auto o = box(c.x, c.y, 10, 10);
        EXPECT_EQ(o->isOnScreen(), c.onScreen) << c.x << "," << c.y;
    }
    PxG::camera = nullptr;
    // Without a camera there is no view to be in, so the answer is false.
    EXPECT_FALSE(box(0, 0, 10, 10)->isOnScreen());
}

TEST_F(PxObjectTest, ScreenCenterByAxes)
{
    struct Case
    {
        PxAxes axes;
        double x, y;
    };
    // The centre places a box of 10 at (160 - 10) / 2 = 75 and (120 - 10) / 2 = 55. An axis that
    // is not asked for keeps its 1.
    for (const Case& c : {Case{PxAxes::X, 75, 1}, Case{PxAxes::Y, 1, 55}, Case{PxAxes::XY, 75, 55}})
    {
        auto o = box(1, 1, 10, 10);
        o->screenCenter(c.axes);
        EXPECT_EQ(o->get_x(), c.x);
        EXPECT_EQ(o->get_y(), c.y);
    }
}

TEST_F(PxObjectTest, SolidAndAllowCollisions)
{
    auto o = box(0, 0, 1, 1);
    o->set_solid(false);
    EXPECT_EQ(o->get_allowCollisions(), 0);
    o->set_allowCollisions(PxObject::LEFT);
    // One open side is enough to count as solid.
    EXPECT_TRUE(o->get_solid());
    // Opens all sides and so overwrites the single side chosen before. Turning solid off and on
    // again does not bring that choice back.
    o->set_solid(true);
    EXPECT_EQ(o->get_allowCollisions(), PxObject::ANY);
}

TEST_F(PxObjectTest, BoundingBoxAndPixelPerfectRender)
{
    auto o = box(1.5, 2.5, 3.25, 4.75);
    EXPECT_FALSE(o->isPixelPerfectRender());
    PxG::camera->pixelPerfectRender = true;
    EXPECT_TRUE(o->isPixelPerfectRender());
    PxRect* r = o->getBoundingBox(PxG::camera);
    // With pixel-perfect rendering the position and the size are each floored: 3.25 becomes 3 and
    // 4.75 becomes 4.
    EXPECT_EQ(r->x, 1);
    EXPECT_EQ(r->y, 2);
    EXPECT_EQ(r->width, 3);
    EXPECT_EQ(r->height, 4);
    // The object's own setting wins over the camera's, which is still on.
    o->set_pixelPerfectRender(false);
    r = o->getBoundingBox(PxG::camera);
    EXPECT_EQ(r->width, 3.25);
}

TEST_F(PxObjectTest, PropertiesByNameGoThroughTheSetters)
{
    auto o = rt::make<Watched>(0, 0, 1, 1);
    EXPECT_TRUE(rt::setProperty(*o, "x", 12));
    EXPECT_TRUE(rt::setProperty(*o, "angle", 30));
    // Writing by name has to reach the overridden setters, or subclasses would miss such changes.
    EXPECT_EQ(o->writes, (std::vector<std::string>{"x", "angle"}));
    EXPECT_EQ(rt::getProperty(*o, "angle").asNumber(), 30);
    // A dotted path leads through the point field to one of its coordinates.
    rt::resolveNumericPath(*o, "velocity.y").write(7);
    EXPECT_EQ(o->velocity->get_y(), 7);
    EXPECT_TRUE(rt::isInstance<PxObject>(o.get()));
    EXPECT_EQ(rt::findClass("pxl.PxObject"), rt::classOf<PxObject>());
}

// The point fields start on points held inside the object. A field aimed at another point moves
// that point through its setters and leaves the held one alone; destroy gives back to the pool only
// what came from it.
TEST_F(PxObjectTest, PointFieldsHeldOrAimedElsewhere)
{
    struct Counted : PxPoint
    {
        int writes = 0;
        double set_x(double v) override
        {
            ++writes;
            return PxPoint::set_x(v);
        }
        double set_y(double v) override
        {
            ++writes;
            return PxPoint::set_y(v);
        }
    };
    auto& pool = PxPoint::get_pool();
    enum Kind
    {
        HELD,
        POOLED,
        OWN
    };
    // The velocity field is tried with the object's own point, with one from the pool and with one
    // on the test's stack.
    for (Kind kind : {HELD, POOLED, OWN})
    {
        auto o = box(0, 0, 1, 1);
        // Taken after the object is made and before the pooled point, so the check at the end
        // covers that point alone.
        const int64_t before = pool.outstanding();
        PxPoint* held = o->velocity;
        // Taken in all three rounds, even where the field does not use it.
        PxPoint* pooled = PxPoint::get();
        Counted own;
        PxPoint* v = kind == HELD ? held : kind == POOLED ? pooled : &own;
        o->velocity = v;
        v->set(30, 0);
        o->acceleration->set(10, 0);
        o->update(1);
        // The velocity rises from 30 to 40 within the second, so the object moves by the mean, 35,
        // whichever point holds the velocity.
        EXPECT_EQ(o->get_x(), 35) << kind;
        EXPECT_EQ(v->get_x(), 40) << kind;
        // Once the field aims elsewhere, the held point stays at 0, which shows that the step
        // works through the field.
        EXPECT_EQ(held->get_x(), kind == HELD ? 40 : 0) << kind;
        if (kind == OWN)
        {
            EXPECT_EQ(own.writes, 6); // set, then two writes per axis
            o->velocity = nullptr;    // the caller's own point is not the pool's
        }

        held->put(); // the object's own storage never goes to the pool
        EXPECT_FALSE(held->_inPool) << kind;
        o->destroy();
        EXPECT_FALSE(o->exists);
        EXPECT_EQ(o->velocity, nullptr);
        EXPECT_EQ(o->last, nullptr);
        EXPECT_FALSE(held->_inPool) << kind;
        // destroy returns the pooled point just in the round where the field was aimed at it.
        EXPECT_EQ(pooled->_inPool, kind == POOLED) << kind;
        // In the other two rounds the object never had the point, so the test returns it. In the
        // pooled round destroy has already done so.
        if (kind != POOLED)
            pooled->put();
        EXPECT_EQ(pool.outstanding(), before) << kind;
    }
}

// --- overlap -------------------------------------------------------------------------------------

TEST_F(PxObjectTest, OverlapsInWorldSpace)
{
    // The box covers 0 to 10 on both axes. Boxes that merely share an edge, such as the one at x
    // 10, do not overlap.
    auto a = box(0, 0, 10, 10);
    struct Case
    {
        double x, y;
        bool overlaps;
    };
    const Case cases[] = {
        {10, 0, false}, {9.5, 0, true}, {0, 10, false}, {-10, 0, false}, {-9.5, -9.5, true}};
    for (const Case& c : cases)
        EXPECT_EQ(a->overlaps(box(c.x, c.y, 10, 10)), c.overlaps) << c.x << "," << c.y;
    // Asks as if the box stood at (20, 0), so it reaches to 30 and contains 25. Its real position
    // plays no part, as the next line shows with a box it does overlap where it stands.
    EXPECT_TRUE(a->overlapsAt(20, 0, box(25, 5, 1, 1)));
    EXPECT_FALSE(a->overlapsAt(20, 0, box(5, 5, 1, 1)));
}

TEST_F(PxObjectTest, OverlapsGroupsMemberByMember)
{
    auto a = box(0, 0, 10, 10);
    auto group = rt::make<PxGroup>();
    auto inner = rt::make<PxGroup>();
    group->add(box(50, 50, 1, 1));
    group->add(inner);
    EXPECT_FALSE(a->overlaps(group));
    // Added to the inner group after that group joined the outer one. The test still finds it, as
    // groups are searched through their members down to the nested ones.
    inner->add(box(5, 5, 1, 1));
    EXPECT_TRUE(a->overlaps(group));
    EXPECT_FALSE(a->overlapsAt(100, 100, group));
    // At (45, 45) the box reaches to 55 and meets the member at 50.
    EXPECT_TRUE(a->overlapsAt(45, 45, group));
}

TEST_F(PxObjectTest, OverlapsInScreenSpaceUsesScrollFactors)
{
    auto a = box(0, 0, 10, 10);
    auto hud = box(100, 0, 10, 10);
    // With a scroll factor of 0 this box stays at x 100 on the screen however far the camera
    // scrolls.
    hud->scrollFactor->set(0, 0);
    PxG::camera->scroll->set(95, 0);
    EXPECT_FALSE(a->overlaps(hud));
    EXPECT_FALSE(box(195, 0, 10, 10)->overlaps(hud));
    // Scrolled by 95, a box at 195 appears at 100 on the screen, right on top of the fixed one. In
    // world space the two are 85 apart.
    EXPECT_TRUE(box(195, 0, 10, 10)->overlaps(hud, true));
    EXPECT_TRUE(a->overlapsAt(195, 0, hud, true));
    EXPECT_FALSE(a->overlapsAt(195, 11, hud, true));
}

TEST_F(PxObjectTest, OverlapsPointEdges)
{
    auto a = box(0, 0, 10, 10);
    PxPoint* p = PxPoint::get();
    struct Case
    {
        double x, y;
        bool inside;
    };
    // The left and top edges belong to the box, the right and bottom edges do not.
    for (const Case& c : {Case{0, 0, true}, Case{10, 5, false}, Case{5, 10, false}, Case{9.99, 9.99, true}})
        EXPECT_EQ(a->overlapsPoint(p->set(c.x, c.y)), c.inside) << c.x << "," << c.y;
    p->put();

    PxG::camera->scroll->set(100, 0);
    PxPoint* w = PxPoint::weak(105, 5);
    // With a scroll of 100 both the box and the point shift left by 100, and the point lies at 5
    // inside a box from 0 to 10.
    EXPECT_TRUE(box(100, 0, 10, 10)->overlapsPoint(w, true));
    // The screen-space test hands a weak point back to the pool, so the caller must not use it
    // afterwards. The world-space test below leaves it with the caller, who puts it back.
    EXPECT_TRUE(w->_inPool);
    PxPoint* world = PxPoint::weak(5, 5);
    EXPECT_TRUE(a->overlapsPoint(world));
    EXPECT_FALSE(world->_inPool);
    world->put();
}

TEST_F(PxObjectTest, InWorldBoundsIsStrict)
{
    // The right edge lies at -9.5, just inside the left bound of -10. The next box ends exactly on
    // that bound and counts as outside.
    EXPECT_TRUE(box(-15, 0, 5.5, 5)->inWorldBounds());
    EXPECT_FALSE(box(-15, 0, 5, 5)->inWorldBounds());
    EXPECT_FALSE(box(170, 0, 5, 5)->inWorldBounds());
    EXPECT_TRUE(box(169, 129, 5, 5)->inWorldBounds());
}

// --- separation ----------------------------------------------------------------------------------

TEST_F(PxObjectTest, SeparationOnX)
{
    struct Case
    {
        const char* name;
        bool immovable1, immovable2;
        double elasticity1, elasticity2;
        double x1, x2, velocity1, velocity2;
        int32_t touching1, touching2;
        bool separated;
    };
    // object1 moved 1.5 right in the step with velocity 100 into object2 resting at 10.5: overlap 1.
    const Case cases[] = {
        {"both movable", false, false, 0, 0, 1.0, 11, 50, 50, PxObject::RIGHT, PxObject::LEFT, true},
        {"exchange", false, false, 1, 1, 1.0, 11, 0, 100, PxObject::RIGHT, PxObject::LEFT, true},
        {"into a wall", false, true, 0, 0, 0.5, 10.5, 0, 0, PxObject::RIGHT, PxObject::LEFT, true},
        {"bouncing off a wall", false, true, 0.5, 0, 0.5, 10.5, -50, 0, PxObject::RIGHT, PxObject::LEFT,
         true},
        {"pushed wall", true, false, 0, 0, 1.5, 11.5, 100, 100, PxObject::RIGHT, PxObject::LEFT, true},
        {"two walls", true, true, 0, 0, 1.5, 10.5, 100, 0, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        auto a = box(0, 0, 10, 10);
        auto b = box(10.5, 0, 10, 10);
        moved(*a, 0, 0, 1.5, 0);
        a->velocity->set_x(100);
        a->set_immovable(c.immovable1);
        b->set_immovable(c.immovable2);
        a->elasticity = c.elasticity1;
        b->elasticity = c.elasticity2;
        EXPECT_EQ(PxObject::separate(a, b), c.separated) << c.name;
        EXPECT_EQ(a->get_x(), c.x1) << c.name;
        EXPECT_EQ(b->get_x(), c.x2) << c.name;
        EXPECT_EQ(a->velocity->get_x(), c.velocity1) << c.name;
        EXPECT_EQ(b->velocity->get_x(), c.velocity2) << c.name;
        EXPECT_EQ(a->touching, c.touching1) << c.name;
        EXPECT_EQ(b->touching, c.touching2) << c.name;
    }
}

TEST_F(PxObjectTest, PairsThatAreNotSeparated)
{
    struct Case
    {
        const char* name;
        double lastX1, x1;
        int32_t allow2;
    };
    // A pair is separated just when the boxes moved against each other, the overlap is no deeper
    // than both moves plus a bias of 4, and both sides that meet are open. The last two rows use
    // the geometry that does separate in the test above, so the closed side alone makes the
    // difference.
    const Case cases[] = {
        {"both at rest, overlapping", 5, 5, PxObject::ANY},
        {"deeper than the moves plus the bias", 0, 1, PxObject::ANY}, // overlap 6 > 1 + 0 + 4
        {"no collisions on the other", 0, 1.5, PxObject::NONE},
        {"other open on the wrong side", 0, 1.5, PxObject::RIGHT | PxObject::UP | PxObject::DOWN},
    };
    for (const Case& c : cases)
    {
        auto a = box(0, 0, 10, 10);
        auto b = box(5, 0, 10, 10);
        // The rows that end at 1.5 need the other box at 10.5 for an overlap of 1; the rest keep
        // it at 5.
        if (c.x1 == 1.5)
            b->setPosition(10.5, 0);
        // Moving the box left its last behind at 5, which would count as a move of its own. This
        // puts it at rest again.
        b->last->set(b->get_x(), 0);
        moved(*a, c.lastX1, 0, c.x1, 0);
        b->set_allowCollisions(c.allow2);
        const double before = a->get_x();
        EXPECT_FALSE(PxObject::separate(a, b)) << c.name;
        EXPECT_EQ(a->get_x(), before) << c.name;
        EXPECT_EQ(a->touching | b->touching, 0) << c.name;
    }
}

TEST_F(PxObjectTest, RidersAreCarriedByMovingPlatforms)
{
    struct Case
    {
        const char* name;
        bool platformMoves, platformActive, riderDrag, platformImmovable;
        double riderX;
    };
    // The platform moves 3 to the right in the step while the rider falls onto it, so a carried
    // rider goes from 5 to 8. Each later row drops a single condition, and the rider then keeps
    // its 5.
    const Case cases[] = {
        {"carried", true, true, true, true, 8},
        {"platform does not move", false, true, true, true, 5},
        {"platform inactive", true, false, true, true, 5},
        {"rider without drag", true, true, false, true, 5},
        {"both movable", true, true, true, false, 5},
    };
    for (const Case& c : cases)
    {
        auto rider = box(5, 12, 10, 10);
        auto platform = box(3, 20, 40, 5);
        // The rider came down from 9 to 12, so its bottom went from 19, above the platform's top
        // at 20, to 22.
        rider->last->set(5, 9);
        platform->last->set(0, 20);
        platform->set_immovable(c.platformImmovable);
        platform->set_moves(c.platformMoves);
        platform->active = c.platformActive;
        rider->collisonXDrag = c.riderDrag;
        EXPECT_TRUE(PxObject::separate(rider, platform)) << c.name;
        EXPECT_EQ(rider->get_x(), c.riderX) << c.name;
        EXPECT_EQ(rider->touching, PxObject::FLOOR) << c.name;
        if (c.platformImmovable)
        {
            // An immovable platform leaves the whole overlap of 2 to the rider, which goes from 12
            // back to 10.
            EXPECT_EQ(rider->get_y(), 10) << c.name;
        }
    }
    // The platform as the first of the pair carries the same way.
    auto rider = box(5, 12, 10, 10);
    auto platform = box(3, 20, 40, 5);
    rider->last->set(5, 9);
    platform->last->set(0, 20);
    platform->set_immovable(true);
    EXPECT_TRUE(PxObject::separate(platform, rider));
    EXPECT_EQ(rider->get_x(), 8);
    EXPECT_EQ(platform->get_x(), 3);
}

TEST_F(PxObjectTest, TouchingFlagsLastOneStep)
{
    auto floor = box(0, 20, 100, 10);
    floor->set_immovable(true);
    auto faller = box(10, 0, 5, 2);
    faller->acceleration->set_y(512);
    // The speed grows from 0 to 128 in a quarter of a second, and the mean of 64 moves the box by
    // 16. Its bottom is then at 18.
    faller->update(0.25); // y 16: clear of the floor
    EXPECT_FALSE(PxObject::separate(faller, floor));
    // From 128 to 256 the mean is 192, a move of 48. The bottom at 66 is 46 below the floor's top,
    // still within the move of 48 plus the bias of 4.
    faller->update(0.25); // y 64: through the floor top, within the step's reach
    EXPECT_TRUE(PxObject::separate(faller, floor));
    EXPECT_EQ(faller->get_y(), 18);
    EXPECT_EQ(faller->velocity->get_y(), 0);
    EXPECT_TRUE(faller->isTouching(PxObject::FLOOR));
    // Counts as just touched because wasTouching does not hold the floor yet.
    EXPECT_TRUE(faller->justTouched(PxObject::FLOOR));
    // The update moves the contact into wasTouching and clears touching, so the flag comes back
    // only if the pair is separated again.
    faller->update(0.25);
    EXPECT_FALSE(faller->isTouching(PxObject::FLOOR));
    EXPECT_TRUE(PxObject::separate(faller, floor));
    EXPECT_TRUE(faller->isTouching(PxObject::FLOOR));
    // The floor was already in wasTouching from the step before, so this contact is not a new one.
    EXPECT_FALSE(faller->justTouched(PxObject::FLOOR));
}

TEST_F(PxObjectTest, TouchingFlagsWithoutMoving)
{
    auto a = box(0, 0, 10, 10);
    auto b = box(10.5, 0, 10, 10);
    moved(*a, -20, 0, 1.5, 0); // overlap 1, far within an unlimited check
    // Separation would refuse two immovable boxes. Marking the contact moves nothing, so it works
    // for them too.
    b->set_immovable(true);
    a->set_immovable(true);
    EXPECT_TRUE(PxObject::updateTouchingFlags(a, b));
    EXPECT_EQ(a->get_x(), 1.5);
    EXPECT_EQ(a->touching, PxObject::RIGHT);
    EXPECT_EQ(b->touching, PxObject::LEFT);
}

// A stand-in for the tilemap base, which answers the separation itself.
class TileLike : public PxObject
{
public:
    // The type tag makes separation hand the pair to overlapsWithCallback in place of comparing
    // the boxes.
    TileLike() : PxObject(0, 0, 10, 10) { pxlType = PxType::TILEMAP; }
    bool flipped = false;
    bool overlapsWithCallback(const std::shared_ptr<PxObject>&, const PairFunction&, bool flip,
                              PxPoint*) override
    {
        // Keeps the flag so the test can see in which order the pair came, and answers true
        // without calling the function it was given.
        flipped = flip;
        return true;
    }
};

TEST_F(PxObjectTest, TilemapsAnswerSeparationThemselves)
{
    auto tiles = rt::make<TileLike>();
    auto a = box(0, 0, 1, 1);
    EXPECT_TRUE(PxObject::separateX(a, tiles));
    // The flag is set when the tilemap is the second of the pair, and clear when it comes first,
    // so the callback can keep the caller's order.
    EXPECT_TRUE(tiles->flipped);
    EXPECT_TRUE(PxObject::separateY(tiles, a));
    EXPECT_FALSE(tiles->flipped);
    auto plain = box(0, 0, 1, 1);
    // The base version throws, so an object tagged as a tilemap has to override it.
    EXPECT_THROW(plain->overlapsWithCallback(a, &PxObject::separate), rt::Error);
}

} // namespace
