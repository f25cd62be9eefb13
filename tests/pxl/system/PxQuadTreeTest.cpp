/*
 * Searches groups of boxes for overlapping pairs and checks which pairs are reported, in what
 * order and how often. A search places objects in the quadrants of the world bounds, so results
 * depend on the bounds set by the fixture as well as on the boxes. A candidate pair goes to the
 * process callback, if there is one, and on its consent to the notify callback, which here appends
 * to a shared journal. Trees and list nodes come from static caches, and later tests follow their
 * way back, including after a callback throws.
 */
#include "pxl/system/PxQuadTree.h"
#include "pxl/PxG.h"
#include "pxl/PxObject.h"
#include "pxl/group/PxGroup.h"
#include "pxl/system/PxLinkedList.h"
#include "runtime/Error.h"
#include "runtime/Make.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace pxl;

namespace
{

using ObjectPtr = std::shared_ptr<PxObject>;

ObjectPtr box(double x, double y, double w = 10, double h = 10)
{
    return rt::make<PxObject>(x, y, w, h);
}

class PxQuadTreeTest : public testsupport::EngineTest
{
protected:
    // The world runs from -10 to 170 across and from -10 to 130 down, so its midpoints are x = 80
    // and y = 60. Box positions in the tests are chosen around these lines.
    void SetUp() override
    {
        EngineTest::SetUp();
        PxG::worldBounds->set(-10, -10, 180, 140);
        PxG::worldDivisions = 6;
    }

    std::shared_ptr<PxGroup> group(std::initializer_list<std::shared_ptr<PxBasic>> members)
    {
        auto g = rt::make<PxGroup>();
        for (const auto& m : members)
            g->add(m);
        return g;
    }

    // Every notified pair, in order.
    std::vector<std::pair<PxObject*, PxObject*>> pairs;
    // The callback writes to the fixture and keeps raw pointers, so a test has to hold its objects
    // until the pairs are compared. Pairs pile up over several searches unless cleared.
    PxQuadTree::NotifyCallback record()
    {
        return [this](const ObjectPtr& a, const ObjectPtr& b) { pairs.emplace_back(a.get(), b.get()); };
    }
};

TEST_F(PxQuadTreeTest, PairStraddlingBothMidpointsIsReportedOncePerLeaf)
{
    // Reaching from 70 to 90 and from 50 to 70, the box crosses both midpoints and lies in all
    // four quadrants, hence four reports of one pair.
    auto a = box(70, 50, 20, 20);
    auto b = box(70, 50, 20, 20);
    auto g = group({a, b});
    EXPECT_TRUE(PxQuadTree::overlap(g, nullptr, record()));
    ASSERT_EQ(pairs.size(), 4u);
    for (const auto& p : pairs)
        EXPECT_EQ(p, std::make_pair(a.get(), b.get()));

    pairs.clear();
    // Naming the same group twice acts like leaving the second out: no object meets itself and no
    // pair comes back reversed.
    EXPECT_TRUE(PxQuadTree::overlap(g, g, record()));
    EXPECT_EQ(pairs.size(), 4u);
}

TEST_F(PxQuadTreeTest, PairsThatAreNeverReported)
{
    struct Case
    {
        const char* name;
        ObjectPtr first, second;
    };
    // It now lies from 100 to 110, right of the midpoint at 80, while the resting box ends at 60.
    // They share no quadrant, although the path from 0 to 110 covers both.
    auto fast = box(100, 0);
    fast->last->set(0, 0); // its hull covers the resting box, but it is placed by its current box
    // These two overlap each other, but the world ends at 170 and 130.
    auto outside1 = box(200, 200), outside2 = box(205, 205);
    auto ghost = box(0, 0);
    ghost->exists = false;
    auto open = box(0, 0);
    open->set_allowCollisions(PxObject::NONE);
    const Case cases[] = {
        {"swept past a box in another quadrant", fast, box(50, 0)},
        {"sharing an edge", box(0, 0), box(10, 0)},
        {"outside the world", outside1, outside2},
        {"not existing", ghost, box(5, 5)},
        {"no collisions allowed", open, box(5, 5)},
    };
    for (const Case& c : cases)
    {
        int processed = 0;
        EXPECT_FALSE(PxQuadTree::overlap(group({c.first, c.second}), nullptr, record(),
                                         [&](const ObjectPtr&, const ObjectPtr&)
                                         {
                                             ++processed;
                                             return true;
                                         }))
            << c.name;
        // The process callback is not even asked, so these pairs drop out before either callback
        // comes into play.
        EXPECT_EQ(processed, 0) << c.name;
        EXPECT_TRUE(pairs.empty()) << c.name;
    }
    EXPECT_FALSE(PxQuadTree::overlap(group({})));
    EXPECT_FALSE(PxQuadTree::overlap(nullptr));
}

TEST_F(PxQuadTreeTest, TwoGroupsPairFirstAgainstSecond)
{
    // Small boxes inside one leaf, so each pair is met once.
    auto a1 = box(0, 0, 3, 3), a2 = box(1, 1, 3, 3), b1 = box(2, 2, 3, 3), shared = box(100, 60);
    // The first two boxes overlap and one box sits in both groups, so pairing within a group or an
    // object with itself would show up as extra entries.
    auto first = group({a1, a2, shared});
    auto second = group({b1, shared});
    EXPECT_TRUE(PxQuadTree::overlap(first, second, record()));
    std::vector<std::pair<PxObject*, PxObject*>> expected = {{a1.get(), b1.get()}, {a2.get(), b1.get()}};
    EXPECT_EQ(pairs, expected); // never a1 with a2, never shared with itself
}

TEST_F(PxQuadTreeTest, NestedGroupsAndSingleObjects)
{
    auto a = box(0, 0, 3, 3), b = box(1, 1, 3, 3);
    auto inner = group({b});
    EXPECT_TRUE(PxQuadTree::overlap(group({inner, a}), nullptr, record()));
    EXPECT_EQ(pairs.size(), 1u);
    // Nested groups are opened in place, so the member of the inner group comes before the box
    // added after that group.
    EXPECT_EQ(pairs[0], std::make_pair(b.get(), a.get()));

    // The inner box still exists itself; switching off its group is enough to hide it from the
    // search.
    inner->exists = false;
    pairs.clear();
    EXPECT_FALSE(PxQuadTree::overlap(group({inner, a}), nullptr, record()));
    EXPECT_TRUE(PxQuadTree::overlap(a, b));
}

TEST_F(PxQuadTreeTest, ProcessCallbackDecidesWhatCounts)
{
    auto a = box(0, 0, 3, 3), b = box(1, 1, 3, 3), c = box(2, 2, 3, 3);
    auto g = group({a, b, c});
    // The boxes do overlap, but a pair the process callback turns down is neither notified nor
    // counted in the result.
    EXPECT_FALSE(
        PxQuadTree::overlap(g, nullptr, record(), [](const ObjectPtr&, const ObjectPtr&) { return false; }));
    EXPECT_TRUE(pairs.empty());

    // Only pairs with c count; a member killed during the walk is passed over afterwards.
    EXPECT_TRUE(PxQuadTree::overlap(g, nullptr, record(),
                                    [&](const ObjectPtr& x, const ObjectPtr& y)
                                    {
                                        // The pair of a and b is refused and b is killed on the
                                        // way. Then a with c is accepted, and b with c is not
                                        // offered because b no longer exists.
                                        if (x == a && y == b)
                                            b->kill();
                                        return y == c;
                                    }));
    std::vector<std::pair<PxObject*, PxObject*>> expected = {{a.get(), c.get()}};
    EXPECT_EQ(pairs, expected);
}

TEST_F(PxQuadTreeTest, CollideSeparatesTheMovedPairs)
{
    auto wall = box(50, 0, 10, 40);
    // A wall that cannot move leaves the whole correction to the runner: 50 - 10 = 40.
    wall->set_immovable(true);
    auto runner = box(42, 0);
    // The right edge went from 48 to 52, across the wall's edge at 50. Without an earlier position
    // there would be no movement to undo, as with the resting pair below.
    runner->last->set(38, 0);
    runner->velocity->set_x(100);
    auto resting1 = box(100, 100), resting2 = box(102, 100);
    EXPECT_TRUE(PxQuadTree::collide(group({wall, runner, resting1, resting2}), nullptr, record()));
    EXPECT_EQ(runner->get_x(), 40);
    EXPECT_EQ(runner->velocity->get_x(), 0);
    EXPECT_TRUE(runner->isTouching(PxObject::RIGHT));
    std::vector<std::pair<PxObject*, PxObject*>> expected = {{wall.get(), runner.get()}};
    EXPECT_EQ(pairs, expected); // the resting pair overlaps but is not moved, so it does not count
}

TEST_F(PxQuadTreeTest, TreesAndNodesComeBackToTheCaches)
{
    auto g = rt::make<PxGroup>();
    // Spreads the boxes from x = -5 to 151 and over seven rows, so the search has to divide the
    // world.
    for (int i = 0; i < 40; ++i)
        g->add(box(i * 4.0 - 5, (i % 7) * 17.0, 6, 6));
    PxQuadTree::overlap(g);
    const int32_t trees = PxQuadTree::_NUM_CACHED_QUAD_TREES;
    const int32_t nodes = PxLinkedList::_NUM_CACHED_FLX_LIST;
    // More than one cached tree shows that the root was really divided; otherwise the checks below
    // would prove little.
    EXPECT_GT(trees, 1);
    PxQuadTree::overlap(g);
    // An unchanged count means that the second search lived off the cache and gave everything
    // back.
    EXPECT_EQ(PxQuadTree::_NUM_CACHED_QUAD_TREES, trees);
    EXPECT_EQ(PxLinkedList::_NUM_CACHED_FLX_LIST, nodes);
    for (PxQuadTree* t = PxQuadTree::_cachedTreesHead; t != nullptr; t = t->next)
        EXPECT_FALSE(t->exists);
    for (PxLinkedList* n = PxLinkedList::_cachedListsHead; n != nullptr; n = n->next)
    {
        EXPECT_FALSE(n->exists);
        // A cached node that kept its object would keep it alive long after the search.
        EXPECT_EQ(n->object, nullptr);
    }
}

TEST_F(PxQuadTreeTest, ASearchFromItsOwnCallbackIsRefusedAndLosesNoPairs)
{
    auto g = group({box(20, 20), box(22, 22), box(24, 24), box(26, 26)});
    PxG::overlap(g, nullptr, record());
    // The total is measured and not written out, since a pair may be reported once per shared
    // leaf.
    const size_t all = pairs.size();
    ASSERT_GT(all, 1u);
    pairs.clear();
    std::vector<std::string> errors;
    auto nested = [&](const ObjectPtr& a, const ObjectPtr& b)
    {
        pairs.emplace_back(a.get(), b.get());
        // The refusal is caught inside the callback, because an error that escaped would end the
        // outer search.
        try
        {
            PxG::overlap(a, b);
        }
        catch (const rt::Error& error)
        {
            errors.push_back(error.what());
        }
    };
    EXPECT_TRUE(PxG::overlap(g, nullptr, nested));
    EXPECT_EQ(pairs.size(), all);
    ASSERT_EQ(errors.size(), all);
    EXPECT_EQ(errors[0], "PxG::overlap and PxG::collide cannot be called from inside their own callbacks.");

    // A callback that throws ends the search; the next one runs normally.
    const int32_t trees = PxQuadTree::_NUM_CACHED_QUAD_TREES;
    EXPECT_THROW(
        PxG::overlap(g, nullptr, [](const ObjectPtr&, const ObjectPtr&) { throw rt::Error("stop"); }),
        rt::Error);
    // The same count as before shows that the trees return to the cache even when the search is
    // left by an exception.
    EXPECT_EQ(PxQuadTree::_NUM_CACHED_QUAD_TREES, trees);
    pairs.clear();
    EXPECT_TRUE(PxG::overlap(g, nullptr, record()));
    EXPECT_EQ(pairs.size(), all);
}

TEST_F(PxQuadTreeTest, LinkedListNodesKeepTheirOrderInTheCache)
{
    // Starting from an empty cache makes the count of four below exact.
    PxLinkedList::clearCache();
    PxLinkedList* a = PxLinkedList::recycle();
    PxLinkedList* b = PxLinkedList::recycle();
    PxLinkedList* c = PxLinkedList::recycle();
    PxLinkedList* earlier = PxLinkedList::recycle();
    // Put back first, so it is the head of the cache when the chain arrives.
    earlier->destroy();
    a->next = b;
    b->next = c;
    a->object = box(0, 0);
    // Destroying the first node returns the whole chain in its order, in front of what was cached:
    // a, b, c, earlier. The repeated call must not cache them again, or the count would pass four.
    a->destroy();
    a->destroy();
    EXPECT_EQ(PxLinkedList::_NUM_CACHED_FLX_LIST, 4);
    EXPECT_EQ(PxLinkedList::_cachedListsHead, a);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->next, c);
    EXPECT_EQ(c->next, earlier);
    EXPECT_EQ(a->object, nullptr);
    EXPECT_EQ(PxLinkedList::recycle(), a);
    EXPECT_TRUE(a->exists);
    // The link into the cache is cut on reuse; otherwise the new user would walk into cached
    // nodes.
    EXPECT_EQ(a->next, nullptr);
    a->destroy();
}

} // namespace
