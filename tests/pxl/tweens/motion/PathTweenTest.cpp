/*
 * Sends an object along paths of several points and checks how the run is shared between the
 * segments. Points are handed over as raw pointers, which the path copies into points of its own
 * and gives back to the pool when it is destroyed. Bad point counts must raise an error before the
 * manager lists the path or the object is made immovable.
 */
#include "pxl/tweens/motion/LinearPath.h"

#include "../TweenFixture.h"
#include "pxl/PxObject.h"
#include "pxl/math/PxPoint.h"
#include "pxl/tweens/motion/QuadPath.h"
#include "runtime/Error.h"

using namespace pxl;

namespace
{

class PathTweenTest : public TweenFixture
{
protected:
    std::shared_ptr<PxObject> object = rt::make<PxObject>(0, 0, 10, 10);

    // Caller-owned points (not from the pool), as a game would keep them.
    std::vector<PxPoint*> points(std::initializer_list<std::pair<double, double>> coordinates)
    {
        // The raw pointers stay valid while `owned` grows, as the vector moves only the
        // unique_ptrs and not the points. They last until the test ends.
        std::vector<PxPoint*> result;
        for (auto [x, y] : coordinates)
        {
            owned.push_back(std::make_unique<PxPoint>(x, y));
            result.push_back(owned.back().get());
        }
        return result;
    }

    std::vector<std::unique_ptr<PxPoint>> owned;

    // Only the given error type is caught; any other exception leaves the helper and fails the
    // test. The message must match in full.
    template <typename Error> void expectError(const char* message, const std::function<void()>& call)
    {
        try
        {
            call();
            ADD_FAILURE() << "no error: " << message;
        }
        catch (const Error& error)
        {
            EXPECT_STREQ(error.what(), message);
        }
    }
};

TEST_F(PathTweenTest, LinearPathSpreadsTheRunByLength)
{
    auto given = points({{0, 0}, {30, 40}, {30, 100}});
    auto path = manager->linearPath(object, given, 10, false);
    EXPECT_EQ(path->distance, 110);
    EXPECT_EQ(path->duration, 11);
    manager->update(5.5);
    // Half the run covers 55 of the 110 units: 50 on the first segment, from (0, 0) to (30, 40),
    // and 5 on the second, which gives y = 45.
    EXPECT_EQ(path->x, 30);
    EXPECT_DOUBLE_EQ(path->y, 45);
    // The object is placed in the same update.
    EXPECT_DOUBLE_EQ(object->get_y(), 45);
    manager->update(5.5);
    EXPECT_EQ(object->get_x(), 30);
    EXPECT_EQ(object->get_y(), 100);
    // The path kept copies: the caller's points are untouched and not in the pool.
    EXPECT_FALSE(given[1]->_inPool);
    EXPECT_EQ(given[1]->get_x(), 30);
}

TEST_F(PathTweenTest, BackwardLinearPathRunsFromTheLastPoint)
{
    TweenOptions options;
    options.type = PxTween::PERSIST | PxTween::BACKWARD;
    auto path = manager->linearPath(object, points({{0, 0}, {30, 40}, {30, 100}}), 11, true, options);
    // In 3 of 11 seconds the path covers 30 of its 110 units, counted from the last point (30,
    // 100), so y is 70.
    manager->update(3);
    EXPECT_EQ(path->x, 30);
    EXPECT_DOUBLE_EQ(path->y, 70);
    manager->update(8);
    EXPECT_EQ(object->get_x(), 0);
    EXPECT_EQ(object->get_y(), 0);
}

TEST_F(PathTweenTest, PointsAndTheirErrors)
{
    auto path = rt::make<LinearPath>(TweenOptions{}, manager);
    expectError<rt::Error>("No points have been added to the path yet.", [&] { path->getPoint(0); });
    path->addPoint(1, 1);
    expectError<rt::Error>("A LinearPath must have at least 2 points to operate.",
                           [&] { path->setMotion(1); });
    path->addPoint(2, 2)->addPoint(3, 3);
    // An index past the end wraps round: 4 % 3 is 1, the second point. A negative index gives
    // null, while a path without points raises an error.
    EXPECT_EQ(path->getPoint(4)->get_x(), 2);
    EXPECT_EQ(path->getPoint(-1), nullptr);

    const char* quadMessage =
        "A QuadPath must have at least 3 points to operate and number of points must be a odd.";
    auto stone = rt::make<PxObject>();
    // 0 and 2 are too few, and 4 is enough but even, so both halves of the rule are tried.
    for (size_t count : {0u, 2u, 4u})
    {
        std::vector<std::pair<double, double>> coordinates(count, {1, 1});
        std::vector<PxPoint*> given;
        for (auto [x, y] : coordinates)
            given.push_back(PxPoint::get(x, y));
        // Noted before the call, since only an unchanged size shows that the failed path was not
        // added.
        size_t listed = manager->get_tweens().size();
        expectError<rt::Error>(quadMessage, [&] { manager->quadPath(stone, given, 1); });
        // Nothing registered, and the object is as it was.
        EXPECT_EQ(manager->get_tweens().size(), listed);
        EXPECT_FALSE(stone->get_immovable());
    }
    expectError<rt::Error>("A LinearPath must have at least 2 points to operate.",
                           [&] {
                               manager->linearPath(stone, points({{1, 1}}), 1);
                           });
    EXPECT_FALSE(stone->get_immovable());
}

TEST_F(PathTweenTest, QuadPathSegmentsShareTheRunByLength)
{
    // Neighbouring segments share a point: 0, 25, 100 and 100, 125, 200. Both are 100 long, so
    // each takes one of the two seconds and half time falls on the joint at x = 100.
    auto path = manager->quadPath(object, points({{0, 0}, {25, 0}, {100, 0}, {125, 0}, {200, 0}}), 2);
    manager->update(1);
    EXPECT_EQ(path->x, 100);
    EXPECT_EQ(path->y, 0);
    manager->update(1);
    EXPECT_EQ(object->get_x(), 200);

    // A control point halfway between the ends of the only segment.
    auto straight = manager->quadPath(object, points({{0, 0}, {50, 0}, {100, 0}}), 10, false);
    // Length 100 at speed 10 takes 10 seconds. At half time the control point adds 25 and the end
    // point 25, which makes 50.
    EXPECT_EQ(straight->duration, 10);
    manager->update(5);
    EXPECT_EQ(straight->x, 50);
}

TEST_F(PathTweenTest, DestroyedPathGivesItsPointsBack)
{
    auto path = manager->linearPath(object, points({{0, 0}, {10, 0}}), 1);
    // Fetched before the update, because the path's list is empty once it has ended. This is the
    // path's own copy, not the caller's point.
    PxPoint* first = path->getPoint(0);
    manager->update(1);
    // A one-shot path is destroyed when it ends.
    EXPECT_TRUE(first->_inPool);
    EXPECT_TRUE(path->points.empty());
    EXPECT_NO_THROW(path->update(0.1));
}

} // namespace
