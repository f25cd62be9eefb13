/*
 * Checks how a pool hands out, takes back and counts objects, and how the destroy helpers treat
 * single objects and arrays. Counted records its destroy calls, which shows whether a give-back
 * was accepted or refused. Objects come either from fresh or from the pool's own factory, and both
 * add them to one shared list that the fixture deletes after the test.
 */
#include "pxl/util/PxPool.h"
#include "pxl/util/PxDestroyUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace pxl;

namespace
{
struct Counted : IPxDestroyable
{
    int destroyed = 0;
    void destroy() override { ++destroyed; }
};

// The pool never frees what it holds; the fixture owns every object a test makes.
std::vector<Counted*> owned;

struct PoolFixture : ::testing::Test
{
    // The factory runs when the pool has no free object and when it preallocates. Recording the
    // object here is what gets it deleted later.
    PxPool<Counted> pool{[]
                         {
                             owned.push_back(new Counted());
                             return owned.back();
                         }};
    // This body runs before the pool member is destroyed, so the pool ends while holding pointers
    // to deleted objects and must not follow them. Clearing the list keeps the next test from
    // deleting them again.
    ~PoolFixture() override
    {
        for (Counted* c : owned)
            delete c;
        owned.clear();
    }
    Counted* fresh()
    {
        owned.push_back(new Counted());
        return owned.back();
    }
};
} // namespace

TEST_F(PoolFixture, LastInFirstOutWithCounts)
{
    Counted* a = fresh();
    Counted* b = fresh();
    pool.put(a);
    EXPECT_EQ(pool.get_length(), 1);
    pool.put(b);
    EXPECT_EQ(pool.get_length(), 2);
    EXPECT_EQ(pool.get(), b);
    EXPECT_EQ(pool.get(), a);
    EXPECT_EQ(pool.get_length(), 0);
    // With no free object left, get makes a new one, and the free count stays at 0 instead of
    // going negative.
    Counted* made1 = pool.get();
    Counted* made2 = pool.get();
    EXPECT_NE(made1, made2);
    EXPECT_EQ(pool.get_length(), 0);
}

TEST_F(PoolFixture, PutRefusesFreeObjectsButAcceptsStaleOnes)
{
    Counted* a = fresh();
    pool.put(a);
    // The object is already free, so this call neither stores it nor destroys it a second time.
    pool.put(a);
    EXPECT_EQ(pool.get_length(), 1);
    EXPECT_EQ(a->destroyed, 1);

    EXPECT_EQ(pool.get(), a); // its entry stays behind, stale
    pool.put(a);
    EXPECT_EQ(pool.get_length(), 1);
    EXPECT_EQ(a->destroyed, 2);

    pool.put(nullptr);
    pool.putUnsafe(nullptr);
    EXPECT_EQ(pool.get_length(), 1);
}

TEST_F(PoolFixture, PutUnsafeStoresTwice)
{
    // putUnsafe does not look for duplicates, so one object given back twice is also handed out
    // twice, and two users could then share it.
    Counted* a = fresh();
    pool.putUnsafe(a);
    pool.putUnsafe(a);
    EXPECT_EQ(pool.get_length(), 2);
    EXPECT_EQ(pool.get(), a);
    EXPECT_EQ(pool.get(), a);
}

TEST_F(PoolFixture, PreAllocateAndClear)
{
    pool.preAllocate(3);
    EXPECT_EQ(pool.get_length(), 3);
    for (Counted* c : pool._pool)
        EXPECT_EQ(c->destroyed, 0);
    // Zero and negative counts add nothing.
    pool.preAllocate(0);
    pool.preAllocate(-1);
    EXPECT_EQ(pool.get_length(), 3);
    // Taking an object lowers the count to 2 but leaves its entry in the array, which is why clear
    // returns three pointers below.
    pool.get();
    std::vector<Counted*> former = pool.clear();
    EXPECT_EQ(former.size(), 3u);
    EXPECT_EQ(pool.get_length(), 0);
    EXPECT_EQ(former[0]->destroyed, 0);
    Counted* next = pool.get();
    EXPECT_EQ(std::count(former.begin(), former.end(), next), 0);
}

// An object handed out and never given back stays counted, whichever way it was taken; a refused
// second give-back does not hide it.
TEST_F(PoolFixture, CountsWhatIsOutAndTellsTheWatcher)
{
    // Static storage lets the watcher reach the list without a capture. It outlives the test body,
    // so it is emptied first in case the test is repeated in one process.
    static std::vector<std::pair<Counted*, bool>> seen;
    seen.clear();
    pool.watcher = [](Counted* c, bool taken) { seen.emplace_back(c, taken); };
    // Preallocated objects were never handed out, so they neither count as outstanding nor reach
    // the watcher.
    pool.preAllocate(1);
    EXPECT_EQ(pool.outstanding(), 0);
    Counted* fromFree = pool.get();
    Counted* made = pool.get();
    EXPECT_EQ(pool.outstanding(), 2);
    pool.put(fromFree);
    // A refused give-back must not lower the count again or notify the watcher; the expected list
    // below therefore has a single return for this object.
    pool.put(fromFree);
    EXPECT_EQ(pool.outstanding(), 1);
    pool.putUnsafe(made);
    EXPECT_EQ(pool.outstanding(), 0);
    pool.clear();
    EXPECT_EQ(pool.outstanding(), 0);
    EXPECT_EQ(seen, (std::vector<std::pair<Counted*, bool>>{
                        {fromFree, true}, {made, true}, {fromFree, false}, {made, false}}));
}

TEST_F(PoolFixture, DestroyUtilReleasesAndClears)
{
    Counted* a = fresh();
    Counted* b = fresh();
    // The null entry must be skipped, not called.
    std::vector<Counted*> list{a, nullptr, b};
    EXPECT_EQ(PxDestroyUtil::destroyArray(&list), nullptr);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(a->destroyed, 1);
    EXPECT_EQ(b->destroyed, 1);
    EXPECT_EQ(PxDestroyUtil::destroyArray<Counted*>(nullptr), nullptr);

    Counted* field = a;
    field = PxDestroyUtil::destroy(field);
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(a->destroyed, 2);
    EXPECT_EQ(PxDestroyUtil::destroy<Counted>(nullptr), nullptr);
}
