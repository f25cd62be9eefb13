#include "runtime/ObjectHeap.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace
{

struct alignas(64) Lined
{
    char bytes[200];
};

struct Small
{
    int32_t value = 0;
    explicit Small(int32_t v) : value(v) {}
};

bool aligned(const void* p, size_t alignment)
{
    return reinterpret_cast<uintptr_t>(p) % alignment == 0;
}

} // namespace

TEST(ObjectHeap, BlocksKeepTheirAlignmentAndNeverOverlap)
{
    struct Case
    {
        size_t bytes, alignment;
    };
    // Small steps, line steps, the largest block, past it (the general heap), and wider alignment.
    const Case cases[] = {{1, 1},     {16, 8},    {24, 16},   {100, 64}, {256, 16},  {257, 8},
                          {1344, 64}, {8192, 64}, {8193, 16}, {64, 128}, {5000, 256}};
    for (const Case& c : cases)
    {
        std::vector<char*> blocks;
        for (int i = 0; i < 300; ++i)
        {
            auto* p = static_cast<char*>(rt::objectHeap::allocate(c.bytes, c.alignment));
            ASSERT_TRUE(aligned(p, c.alignment)) << c.bytes << " aligned to " << c.alignment;
            std::memset(p, i & 0xFF, c.bytes);
            blocks.push_back(p);
        }
        for (size_t i = 0; i < blocks.size(); ++i)
            for (size_t b = 0; b < c.bytes; b += 7)
                ASSERT_EQ(uint8_t(blocks[i][b]), uint8_t(i & 0xFF)) << c.bytes << " block " << i;
        for (char* p : blocks)
            rt::objectHeap::release(p, c.bytes, c.alignment);
    }
    // What rt::make makes sits where its type asks.
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(aligned(rt::make<Lined>().get(), 64));
}

TEST(ObjectHeap, AFreedBlockServesTheNextObjectOfItsSize)
{
    if (!rt::objectHeap::enabled())
        GTEST_SKIP() << "sanitizer builds use the general heap";
    void* first = rt::objectHeap::allocate(48, 8);
    rt::objectHeap::release(first, 48, 8);
    // 40 and 48 bytes share a block size; 64 does not.
    void* again = rt::objectHeap::allocate(40, 8);
    EXPECT_EQ(again, first);
    void* other = rt::objectHeap::allocate(64, 8);
    EXPECT_NE(other, first);
    rt::objectHeap::release(again, 40, 8);
    rt::objectHeap::release(other, 64, 8);

    // An object and its counts go back whole when the last reference and the last weak one go.
    std::weak_ptr<Small> watch;
    const void* where = nullptr;
    {
        auto s = rt::make<Small>(7);
        watch = s;
        where = s.get();
    }
    EXPECT_TRUE(watch.expired());
    watch.reset();
    EXPECT_EQ(rt::make<Small>(8).get(), where);
}

TEST(ObjectHeap, ThreadsMakingAndDroppingObjectsKeepThemApart)
{
    constexpr int THREADS = 4, ROUNDS = 2000;
    std::vector<std::thread> threads;
    std::vector<int> failures(THREADS, 0);
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back(
            [t, &failures]
            {
                std::vector<std::shared_ptr<Small>> kept;
                for (int i = 0; i < ROUNDS; ++i)
                {
                    kept.push_back(rt::make<Small>(t * ROUNDS + i));
                    if (i % 3 == 0)
                        kept.erase(kept.begin() + (i % int(kept.size())));
                }
                std::set<const Small*> seen;
                for (const auto& s : kept)
                    if (s->value / ROUNDS != t || !seen.insert(s.get()).second)
                        ++failures[size_t(t)];
            });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < THREADS; ++t)
        EXPECT_EQ(failures[size_t(t)], 0) << "thread " << t;
}
