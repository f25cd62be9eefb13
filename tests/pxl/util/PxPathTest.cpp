/*
 * Drives an object along lists of nodes and checks what the path does to its position, velocity,
 * angle and immovable flag. The fixture owns the object and the caller's points, and attach gives
 * the object a new path. Tests then call start and step the path in one of three ways: advancePath
 * moves only the index, path->update steps the path by itself, and object->update runs both
 * together. Completion is observed through onComplete and the finished flag.
 */
#include "pxl/util/PxPath.h"

#include "pxl/PxObject.h"
#include "pxl/math/PxPoint.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace pxl;

namespace
{

class PxPathTest : public ::testing::Test
{
protected:
    std::shared_ptr<PxObject> object = rt::make<PxObject>(0, 0, 0, 0);
    // Owns the points behind the raw pointers in the node lists, so they stay valid until the
    // fixture goes, even when a list itself is already gone.
    std::vector<std::unique_ptr<PxPoint>> owned;

    // Caller-owned points, as a game would keep them.
    std::shared_ptr<PxPath::NodeList> nodes(std::initializer_list<std::pair<double, double>> coordinates)
    {
        auto list = std::make_shared<PxPath::NodeList>();
        for (auto [x, y] : coordinates)
        {
            owned.push_back(std::make_unique<PxPoint>(x, y));
            list->push_back(owned.back().get());
        }
        return list;
    }

    // Makes a path from the list and hands it to the object, which replaces the path set before.
    // Callers often pass a temporary list that dies at the end of their statement, so the path
    // must not keep a pointer to it. Without a list the path starts out with no nodes.
    std::shared_ptr<PxPath> attach(const std::shared_ptr<PxPath::NodeList>& list = nullptr)
    {
        auto path = rt::make<PxPath>(list.get());
        object->set_path(path);
        return path;
    }
};

TEST_F(PxPathTest, StartDefaultsAndStartingEnds)
{
    auto path = attach(nodes({{0, 0}, {10, 0}, {20, 0}}));
    EXPECT_FALSE(path->active);
    path->start();
    EXPECT_EQ(path->speed, 100);
    EXPECT_EQ(path->get_mode(), PxPath::FORWARD);
    EXPECT_EQ(path->nodeIndex, 0);
    EXPECT_TRUE(path->active);

    for (int32_t mode : {PxPath::BACKWARD, PxPath::LOOP_BACKWARD, PxPath::BACKWARD | PxPath::HORIZONTAL_ONLY})
    {
        // Null as the first argument keeps the nodes the path already has. The speed is stored
        // without its sign, and the backward modes begin at the last node, index 2 of three.
        // Adding HORIZONTAL_ONLY must not hide the direction bit.
        path->start(nullptr, -50, mode);
        EXPECT_EQ(path->speed, 50);
        EXPECT_EQ(path->nodeIndex, 2) << mode;
    }

    // Without nodes the path does not start; restart makes it inactive.
    auto empty = attach();
    empty->start();
    EXPECT_FALSE(empty->active);
    // Set by hand, so that the false below can only come from restart.
    empty->active = true;
    empty->restart();
    EXPECT_FALSE(empty->active);
}

TEST_F(PxPathTest, ModesStepThroughTheNodes)
{
    struct Case
    {
        const char* name;
        int32_t mode;
        std::vector<int32_t> indices;
        int completions;
        bool finished;
    };
    // The indices are nodeIndex after each advancePath call. A loop completes when it wraps:
    // forward reaches 0 twice in six steps. Yoyo completes at both turns, where it steps from 2 to
    // 1 and from 0 to 1 without repeating the end node. One-way modes stay on their end node and
    // finish.
    const Case cases[] = {
        {"forward", PxPath::FORWARD, {1, 2, 2}, 1, true},
        {"backward", PxPath::BACKWARD, {1, 0, 0}, 1, true},
        {"loop forward", PxPath::LOOP_FORWARD, {1, 2, 0, 1, 2, 0}, 2, false},
        {"loop backward", PxPath::LOOP_BACKWARD, {1, 0, 2, 1}, 1, false},
        {"yoyo", PxPath::YOYO, {1, 2, 1, 0, 1, 2}, 2, false},
    };
    for (const Case& c : cases)
    {
        auto path = attach(nodes({{0, 0}, {10, 0}, {20, 0}}));
        int completions = 0;
        path->onComplete = [&](PxPath*) { ++completions; };
        path->start(nullptr, 100, c.mode);
        std::vector<int32_t> indices;
        for (size_t i = 0; i < c.indices.size(); ++i)
        {
            path->advancePath();
            indices.push_back(path->nodeIndex);
        }
        EXPECT_EQ(indices, c.indices) << c.name;
        EXPECT_EQ(completions, c.completions) << c.name;
        EXPECT_EQ(path->finished, c.finished) << c.name;
    }
}

TEST_F(PxPathTest, ForwardRunEndsOnTheLastNodeAndGivesTheFlagBack)
{
    auto path = attach(nodes({{0, 0}, {10, 0}, {10, 10}}));
    int completions = 0;
    path->onComplete = [&](PxPath* p)
    {
        // Counts the calls, because completing twice would be as wrong as not completing.
        ++completions;
        // Already given back when the callback runs.
        EXPECT_FALSE(object->get_immovable());
        EXPECT_TRUE(p->finished);
    };
    path->start(nullptr, 100);
    int steps = 0;
    // The limit keeps a path that never ends from hanging the test. At speed 100 a step of 0.05
    // covers 5 units, so the 20 units need far fewer than 100 steps.
    while (path->active && steps < 100)
    {
        object->update(0.05);
        if (steps == 0)
        {
            // While the path runs it holds the object immovable; the value from before the start,
            // false here, comes back at the end.
            EXPECT_TRUE(object->get_immovable());
        }
        ++steps;
    }
    EXPECT_LT(steps, 100);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(path->nodeIndex, 2);
    EXPECT_EQ(object->get_x(), 10);
    EXPECT_EQ(object->get_y(), 10);
    EXPECT_EQ(object->velocity->get_x(), 0);
    EXPECT_EQ(object->velocity->get_y(), 0);
    EXPECT_FALSE(object->get_immovable());
}

TEST_F(PxPathTest, VelocityAndAutoRotation)
{
    struct Case
    {
        double nodeX, nodeY, angle, vx, vy;
    };
    // Angles are degrees clockwise from straight up, with y growing downwards: a node at (0, -10)
    // lies above and gives 0, one to the right gives 90. Along an axis the whole speed of 100 goes
    // into one component.
    const Case cases[] = {
        {10, 0, 90, 100, 0}, {0, -10, 0, 0, -100}, {-10, 0, -90, -100, 0}, {0, 10, 180, 0, 100}};
    for (const Case& c : cases)
    {
        object->setPosition(0, 0);
        // A spin other than zero shows that auto-rotation stops it; otherwise it would turn the
        // object away from the angle just set.
        object->angularVelocity = 5;
        auto path = attach(nodes({{c.nodeX, c.nodeY}}));
        path->start(nullptr, 100, PxPath::FORWARD, true);
        path->update(0.01);
        EXPECT_EQ(path->angle, c.angle);
        EXPECT_EQ(object->get_angle(), c.angle);
        EXPECT_EQ(object->angularVelocity, 0);
        EXPECT_EQ(object->velocity->get_x(), c.vx);
        EXPECT_EQ(object->velocity->get_y(), c.vy);
    }

    // One axis only: the other component of the velocity is left alone.
    object->setPosition(0, 0);
    object->velocity->set(0, 33);
    auto path = attach(nodes({{50, 80}}));
    // With one axis the full speed goes into x. Aiming at (50, 80) on both axes would give x only
    // about 53 of the 100.
    path->start(nullptr, 100, PxPath::HORIZONTAL_ONLY);
    path->update(0.01);
    EXPECT_EQ(object->velocity->get_x(), 100);
    EXPECT_EQ(object->velocity->get_y(), 33);
}

TEST_F(PxPathTest, NodeEdits)
{
    auto path = attach(nodes({{0, 0}, {1, 1}, {2, 2}}));
    auto list = path->get_nodes();
    PxPoint* last = list->back();
    EXPECT_EQ(path->removeAt(2), last);
    EXPECT_EQ(list->size(), 2u);
    PxPoint* first = list->front();
    path->add(5, 5);
    // The list goes from 0, 1, 5 to 1, 5 here. Index -1 and the too large 99 both take the last
    // node, so 5 and then 1 come out, and the empty list gives null.
    EXPECT_EQ(path->removeAt(0), first);
    EXPECT_EQ(path->removeAt(-1)->get_x(), 5);
    EXPECT_EQ(path->removeAt(99)->get_x(), 1);
    EXPECT_EQ(path->removeAt(0), nullptr);

    // A negative index adds nothing, unlike in removeAt. An index past the end appends, so the
    // chain below builds 1, then 1, 9, then 0, 1, 9.
    path->addAt(1, 1, -1);
    EXPECT_TRUE(list->empty());
    path->add(1, 1)->addAt(9, 9, 99)->addAt(0, 0, 0);
    EXPECT_EQ(path->head()->get_x(), 0);
    EXPECT_EQ(path->tail()->get_x(), 9);

    // The live list: null keeps it, a new list is used as it is.
    EXPECT_EQ(path->set_nodes(nullptr), list);
    auto shared = std::make_shared<PxPath::NodeList>();
    path->set_nodes(shared);
    path->add(3, 3);
    EXPECT_EQ(shared->size(), 1u);

    // setNode places the object and steps on; past the end it ends a forward path.
    auto runner = attach(nodes({{0, 0}, {10, 0}, {20, 0}}));
    int completions = 0;
    runner->onComplete = [&](PxPath*) { ++completions; };
    runner->start();
    runner->setNode(0);
    EXPECT_EQ(runner->nodeIndex, 1);
    // Index 5 is limited to the last node, which explains x = 20. Stepping on from there completes
    // the run.
    runner->setNode(5);
    EXPECT_EQ(object->get_x(), 20);
    EXPECT_TRUE(runner->finished);
    EXPECT_EQ(completions, 1);
}

TEST_F(PxPathTest, NodesAreCopiedAndGivenBackOnDestroy)
{
    auto given = nodes({{0, 0}, {10, 0}});
    auto path = attach(given);
    path->start(given);
    PxPoint* own = path->get_nodes()->front();
    EXPECT_NE(own, given->front());
    path->destroy();
    // The point can still be read because destroy returns it to the pool instead of freeing it.
    EXPECT_TRUE(own->_inPool);
    // The caller's point must stay out of the pool: the fixture deletes it later, and the pool
    // would be left with a dangling pointer.
    EXPECT_FALSE(given->front()->_inPool);
    EXPECT_TRUE(path->get_nodes()->empty());
    EXPECT_NO_THROW(path->update(0.1));
}

TEST_F(PxPathTest, CancelAndMissingObject)
{
    object->velocity->set(5, 5);
    auto path = attach(nodes({{100, 0}, {200, 0}}));
    // Never ran: the flag is left alone.
    object->set_immovable(true);
    // The path holds no earlier flag value to give back yet, so cancel must leave the true set
    // above, though it still stops the object and marks the path finished.
    path->cancel();
    EXPECT_TRUE(object->get_immovable());
    EXPECT_TRUE(path->finished);
    EXPECT_FALSE(path->active);
    EXPECT_EQ(object->velocity->get_x(), 0);

    // An object that is gone: update does nothing.
    path->start();
    std::weak_ptr<PxObject> watch = object;
    object.reset();
    // Expiry proves that the path holds no owning reference to its object.
    EXPECT_TRUE(watch.expired());
    EXPECT_NO_THROW(path->update(1));

    // Nodes removed under a running path: the path ends instead of reading past its list.
    object = rt::make<PxObject>();
    auto shrinking = attach(nodes({{100, 0}, {200, 0}}));
    shrinking->start();
    // This moves nodeIndex to 1. Removing node 1 then leaves a list of one, so the index points
    // past its end when update runs.
    shrinking->setNode(0);
    shrinking->removeAt(1);
    shrinking->update(0.1);
    EXPECT_TRUE(shrinking->finished);
}

} // namespace
