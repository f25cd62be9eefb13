/*
 * Checks the seeded generator and the draws built on it. Fixed seeds make the results repeatable,
 * so sequences are compared exactly and ranges are tested over many draws. Where the number of
 * draws matters, drawsOf compares generator states, because an extra draw would shift all later
 * results for the same seed. The source behind unseeded generators is global and is put back after
 * use.
 */
#include "pxl/math/PxRandom.h"
#include "runtime/Error.h"
#include "runtime/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace pxl;

namespace
{
// Number of draws an operation made, read from the state.
template <typename F> int drawsOf(PxRandom& r, F f)
{
    // The probe starts from the state before f and steps until it meets the state after it; the
    // steps taken are the draws. No draw gives 0, and 100 or more give -1.
    PxRandom probe(1);
    probe.internalSeed = r.internalSeed;
    f();
    for (int n = 0; n < 100; ++n)
    {
        if (probe.internalSeed == r.internalSeed)
            return n;
        probe.generate();
    }
    return -1;
}
} // namespace

TEST(PxRandom, GeneratorSequence)
{
    PxRandom r(1);
    // Each value is the previous one times 48271 modulo 2147483647: 48271 * 48271 = 2330089441,
    // less 2147483647 is 182605794.
    EXPECT_EQ(r.generate(), 48271);
    EXPECT_EQ(r.generate(), 182605794);
    EXPECT_EQ(r.generate(), 1291394886);
    r.set_currentSeed(1);
    for (int i = 0; i < 9999; ++i)
        r.generate();
    // The 10000th value from seed 1, the check value the C++ standard gives for minstd_rand.
    EXPECT_EQ(r.generate(), 399268537);
}

TEST(PxRandom, Seeding)
{
    PxRandom r(0);
    // Seeds are held within 1..2147483646, since 0 or the modulus itself would leave the generator
    // stuck at 0. Setting the initial seed also resets the current one.
    EXPECT_EQ(r.get_initialSeed(), 1);
    EXPECT_EQ(r.set_initialSeed(-5), 1);
    EXPECT_EQ(r.set_initialSeed(2147483647), 2147483646);
    EXPECT_EQ(r.get_currentSeed(), 2147483646);

    // Only this first call returns the source to restore; the next returns the 0.5 one.
    auto previous = rt::setRandomSource([] { return 0.5; });
    PxRandom fromSource;
    EXPECT_EQ(fromSource.get_initialSeed(), 1073741823);
    rt::setRandomSource([] { return 0.0; });
    EXPECT_EQ(fromSource.resetInitialSeed(), 1);
    rt::setRandomSource(previous);
}

TEST(PxRandom, IntegerDraws)
{
    PxRandom r(1);
    std::vector<int32_t> got;
    for (int i = 0; i < 6; ++i)
        got.push_back(r.int_(1, 20));
    // The third draw is about 0.6013 of the range: 1 + 0.6013 * 20 = 13.03, cut to 13.
    EXPECT_EQ(got, (std::vector<int32_t>{1, 2, 13, 18, 20, 4}));

    r.set_currentSeed(1);
    EXPECT_EQ(r.int_(), 48271);

    std::vector<int32_t> five{5};
    // Equal bounds return at once, with no draw and no look at the exclusions.
    EXPECT_EQ(drawsOf(r, [&] { EXPECT_EQ(r.int_(5, 5, &five), 5); }), 0);
    for (int i = 0; i < 200; ++i)
    {
        int32_t v = r.int_(10, 1);
        ASSERT_TRUE(v >= 1 && v <= 10);
        // This span exceeds int32_t, so 32-bit arithmetic on it would overflow.
        int32_t wide = r.int_(-10, 2147483647);
        ASSERT_GE(wide, -10);
    }

    std::vector<int32_t> excluded{1, 2, 3, 4};
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(r.int_(1, 5, &excluded), 5);
    std::vector<int32_t> all{1, 2, 3};
    // With every value excluded, redrawing could never finish, so an error is thrown.
    EXPECT_THROW(r.int_(1, 3, &all), rt::Error);
}

TEST(PxRandom, FloatDraws)
{
    PxRandom r(1);
    for (int i = 0; i < 200; ++i)
    {
        // The other bound is 1 here, and the bounds may come in either order.
        double v = r.float_(3);
        ASSERT_TRUE(v > 1 && v < 3);
        double u = r.float_();
        ASSERT_TRUE(u > 0 && u < 1);
    }
    EXPECT_EQ(drawsOf(r, [&] { EXPECT_EQ(r.float_(2, 2), 2); }), 0);
    std::vector<double> ex{0.5};
    for (int i = 0; i < 100; ++i)
        ASSERT_NE(r.float_(0, 1, &ex), 0.5);
}

TEST(PxRandom, NormalPairsUseTheSpare)
{
    PxRandom r(7);
    double first = 0, second = 0;
    EXPECT_EQ(drawsOf(r,
                      [&]
                      {
                          first = r.floatNormal();
                          second = r.floatNormal(10, 2);
                      }),
              2);
    // The second call draws nothing: it scales the stored spare by its own deviation 2 and adds
    // its mean 10.
    EXPECT_DOUBLE_EQ(second, r._floatNormalRand2 * (2 * r._floatNormalRho) + 10);
    EXPECT_DOUBLE_EQ(first, r._floatNormalRho * r._floatNormalRand1);
}

TEST(PxRandom, ChancesAndPicks)
{
    PxRandom r(3);
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_FALSE(r.bool_(0));
        ASSERT_TRUE(r.bool_(100));
        ASSERT_EQ(r.weightedPick({0, 0, 5}), 2);
    }
    EXPECT_EQ(drawsOf(r, [&] { r.bool_(); }), 1);
    // A total weight of zero returns index 0 without a draw.
    EXPECT_EQ(drawsOf(r, [&] { EXPECT_EQ(r.weightedPick({0, 0}), 0); }), 0);
    EXPECT_EQ(r.weightedPick({}), 0);

    std::vector<std::string> objects{"a", "b", "c"};
    std::vector<double> weights{1, 1};
    // Two weights cover only the first two objects, so "c" cannot be picked.
    for (int i = 0; i < 100; ++i)
        ASSERT_NE(r.getObject(objects, &weights, 0, 2), "c");
    EXPECT_EQ(PxRandom::_arrayFloatHelper, weights);
    EXPECT_FALSE(r.getObject(std::vector<int>{}).has_value());
    // Positions past the end are brought back to the last object.
    EXPECT_EQ(r.getObject(objects, nullptr, 5, 5), "c");
}

TEST(PxRandom, Shuffle)
{
    PxRandom r(11);
    std::vector<int> list{1, 2, 3, 4, 5};
    // Five elements need four draws, as the last one left has no choice of place.
    EXPECT_EQ(drawsOf(r, [&] { r.shuffle(list); }), 4);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));
    std::vector<int> one{9};
    EXPECT_EQ(drawsOf(r, [&] { r.shuffle(one); }), 0);
    EXPECT_EQ(one, std::vector<int>{9});
}

TEST(PxRandom, Colors)
{
    PxRandom r(5);
    int32_t grey = 0;
    // One draw serves all three colour channels.
    EXPECT_EQ(drawsOf(r, [&] { grey = r.color(0xFF000000, 0xFFFFFFFF, std::nullopt, true); }), 1);
    // Unsigned, so that the shift does not copy the sign bit into the alpha value.
    uint32_t g = static_cast<uint32_t>(grey);
    EXPECT_EQ(g >> 24, 0xFFu); // alpha drawn between 255 and 255: no draw
    EXPECT_EQ((g >> 16) & 0xFF, (g >> 8) & 0xFF);
    EXPECT_EQ((g >> 16) & 0xFF, g & 0xFF);
    EXPECT_EQ(drawsOf(r, [&] { r.color(); }), 4);
    EXPECT_EQ(static_cast<uint32_t>(r.color(std::nullopt, std::nullopt, 300)) >> 24, 255u);
}
