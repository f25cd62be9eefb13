/*
 * Checks gradients at three levels: the matrix data with its alphas and ratios, the bitmaps and
 * colour arrays drawn from it, and overlays stamped on a bitmap or sprite. The drawing tests read
 * single pixels back and allow a tolerance where interpolation or blending rounds. Colours are
 * ARGB values with alpha in the top byte.
 */
#include "support/EngineFixture.h"

#include "pxl/PxSprite.h"
#include "pxl/util/PxGradient.h"
#include "runtime/Error.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace pxl;
using displaykit::BitmapData;

namespace
{

constexpr int32_t BLACK = static_cast<int32_t>(0xFF000000);
constexpr int32_t WHITE = static_cast<int32_t>(0xFFFFFFFF);

class PxGradientTest : public testsupport::GameSizeTest
{
};

// Shifts the red byte down and masks off the alpha above it: 0x80FF0000 gives 0x80FF after the
// shift and 0xFF, or 255, after the mask.
int red(uint32_t argb)
{
    return (argb >> 16) & 0xFF;
}

// Every pixel of the row equals its first.
bool rowIsUniform(const BitmapData& b, int32_t y)
{
    // Starts at 1 because pixel 0 is the reference; a row one pixel wide is therefore uniform.
    for (int32_t x = 1; x < b.width(); ++x)
        if (b.getPixel32(x, y) != b.getPixel32(0, y))
            return false;
    return true;
}

} // namespace

TEST_F(PxGradientTest, MatrixGivesOneAlphaAndOneRatioPerColour)
{
    struct Case
    {
        std::vector<int32_t> colors;
        std::vector<int32_t> ratios;
    };
    // Ratios spread over 0 to 255 in whole steps. Five colours give 255 / 4 = 63 after truncation,
    // so 63, 126, 189, and the last is 255 rather than 4 * 63 = 252. A single colour still gets
    // both end ratios.
    const Case cases[] = {
        {{BLACK}, {0, 255}},
        {{BLACK, WHITE}, {0, 255}},
        {{BLACK, WHITE, BLACK}, {0, 127, 255}},
        {{BLACK, WHITE, BLACK, WHITE}, {0, 85, 170, 255}},
        {{BLACK, WHITE, BLACK, WHITE, BLACK}, {0, 63, 126, 189, 255}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PxGradient::createGradientMatrix(10, 10, c.colors).ratio, c.ratios) << c.colors.size();

    // Alpha comes from the top byte divided by 255, so 0xFF gives 1.0 and 0x80 gives 128 / 255.
    // The cast is needed because 0x80FFFFFF does not fit a signed 32-bit value.
    const auto g = PxGradient::createGradientMatrix(10, 10, {BLACK, static_cast<int32_t>(0x80FFFFFF)});
    ASSERT_EQ(g.alpha.size(), 2u);
    EXPECT_EQ(g.alpha[0], 1.0);
    EXPECT_EQ(g.alpha[1], 128 / 255.0);
}

TEST_F(PxGradientTest, BandHeightOfTheBoxIsAFloatingPointDivision)
{
    // Rotation 0: the box's height only scales c and d; 100 / 3 is not truncated.
    const auto g = PxGradient::createGradientMatrix(20, 100, {BLACK, WHITE}, 3, 0);
    // An integer division would make the band 33 high and ty 16.5; the expected ty is about
    // 16.667.
    EXPECT_DOUBLE_EQ(g.matrix.d, (100.0 / 3) / 1638.4);
    EXPECT_DOUBLE_EQ(g.matrix.ty, (100.0 / 3) / 2);
}

TEST_F(PxGradientTest, RunsTopToBottomByDefaultAndLeftToRightAtZero)
{
    // A size of zero is raised to one pixel in both directions, so callers get a usable bitmap.
    const auto zero = PxGradient::createGradientBitmapData(0, 0, {BLACK, WHITE});
    EXPECT_EQ(zero->width(), 1);
    EXPECT_EQ(zero->height(), 1);

    const auto down = PxGradient::createGradientBitmapData(8, 32, {BLACK, WHITE});
    ASSERT_EQ(down->width(), 8);
    ASSERT_EQ(down->height(), 32);
    // Over 32 rows the red value climbs by about 8 per row, so the limits 16 and 239 leave roughly
    // two rows of tolerance at either end.
    EXPECT_LT(red(down->getPixel32(0, 0)), 16);
    EXPECT_GT(red(down->getPixel32(0, 31)), 239);
    for (int32_t y = 0; y < 32; ++y)
    {
        EXPECT_TRUE(rowIsUniform(*down, y)) << y;
        EXPECT_EQ(down->getPixel32(0, y) >> 24, 0xFFu) << y;
        if (y > 0)
        {
            // Neighbouring rows may round to the same value, so the test asks for no decrease
            // instead of a strict rise.
            EXPECT_GE(red(down->getPixel32(0, y)), red(down->getPixel32(0, y - 1))) << y;
        }
    }

    // The last two arguments are chunk size 1 and rotation 0, which turns the gradient to run
    // along x; a column then holds one colour from top to bottom.
    const auto across = PxGradient::createGradientBitmapData(32, 4, {BLACK, WHITE}, 1, 0);
    EXPECT_LT(red(across->getPixel32(0, 2)), 16);
    EXPECT_GT(red(across->getPixel32(31, 2)), 239);
    EXPECT_EQ(across->getPixel32(5, 0), across->getPixel32(5, 3));
}

TEST_F(PxGradientTest, ChunksRepeatOneRowPerBandAndLeaveTheRestTransparent)
{
    const auto b = PxGradient::createGradientBitmapData(4, 100, {BLACK, WHITE}, 3);
    // 100 / 3 leaves 33 whole bands covering rows 0 to 98. Row 99 belongs to no band and stays
    // fully transparent, which the loop after this one checks.
    for (int32_t band = 0; band < 33; ++band)
    {
        const uint32_t first = b->getPixel32(0, band * 3);
        EXPECT_EQ(first >> 24, 0xFFu) << band;
        EXPECT_EQ(b->getPixel32(3, band * 3 + 1), first) << band;
        EXPECT_EQ(b->getPixel32(2, band * 3 + 2), first) << band;
    }
    EXPECT_NE(b->getPixel32(0, 0), b->getPixel32(0, 96));
    for (int32_t x = 0; x < 4; ++x)
        EXPECT_EQ(b->getPixel32(x, 99), 0u);

    // Shorter than one band (and a chunk of 0, which counts as 1) still gives a bitmap.
    const auto shortOne = PxGradient::createGradientBitmapData(4, 2, {BLACK, WHITE}, 3);
    // Two rows hold no whole band of three, so nothing is drawn and the pixel stays 0.
    EXPECT_EQ(shortOne->getPixel32(0, 0), 0u);
    const auto noChunk = PxGradient::createGradientBitmapData(4, 4, {BLACK, WHITE}, 0);
    EXPECT_EQ(noChunk->getPixel32(0, 0) >> 24, 0xFFu);
}

TEST_F(PxGradientTest, ArrayListsTheFirstPixelOfEveryRow)
{
    const auto list = PxGradient::createGradientArray(5, 16, {BLACK, WHITE});
    const auto bitmap = PxGradient::createGradientBitmapData(5, 16, {BLACK, WHITE});
    ASSERT_EQ(list.size(), 16u);
    for (int32_t y = 0; y < 16; ++y)
        EXPECT_EQ(static_cast<uint32_t>(list[y]), bitmap->getPixel32(0, y)) << y;
}

TEST_F(PxGradientTest, OverlayOnABitmapIsLimitedToItAndBlendsOverIt)
{
    // Opaque blue below a gradient of one colour at alpha 0x80 makes the blend easy to work out:
    // red 255 * 128 / 255 = 128 and blue 255 * 127 / 255 = 127, with 2 allowed for rounding.
    auto target = BitmapData::create(10, 10, true, 0xFF0000FF);
    PxGradient::overlayGradientOnBitmapData(
        *target, 50, 4, {static_cast<int32_t>(0x80FF0000), static_cast<int32_t>(0x80FF0000)}, 2, 3);
    // Rows 3..6 from x 2 are half red over blue; a gradient as wide as the target (10) is cut at
    // the right edge; the rest is untouched.
    const uint32_t blended = target->getPixel32(2, 3);
    EXPECT_EQ(blended >> 24, 0xFFu);
    EXPECT_NEAR(red(blended), 128, 2);
    EXPECT_NEAR(blended & 0xFF, 127, 2);
    EXPECT_EQ(target->getPixel32(9, 6), blended);
    EXPECT_EQ(target->getPixel32(1, 3), 0xFF0000FFu);
    EXPECT_EQ(target->getPixel32(2, 2), 0xFF0000FFu);
    EXPECT_EQ(target->getPixel32(2, 7), 0xFF0000FFu);
}

TEST_F(PxGradientTest, OverlayOnASpriteStampsWithinItsHitboxAndNeedsAGraphic)
{
    auto target = rt::make<PxSprite>();
    target->makeGraphic(6, 6, 0xFF000000, true);
    // The 20 by 20 gradient is larger than the 6 by 6 graphic and starts at (2, 2), so (5, 5) is
    // the last pixel it can reach and (1, 1) must stay black.
    PxGradient::overlayGradientOnPxSprite(*target, 20, 20, {WHITE, WHITE}, 2, 2);
    const auto& pixels = *target->get_pixels();
    EXPECT_EQ(pixels.getPixel32(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(pixels.getPixel32(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(pixels.getPixel32(1, 1), 0xFF000000u);

    auto none = rt::make<PxSprite>();
    try
    {
        PxGradient::overlayGradientOnPxSprite(*none, 4, 4, {WHITE, BLACK});
        // Reached only if the call above does not throw; FAIL then ends the test.
        FAIL() << "no error";
    }
    catch (const rt::Error& e)
    {
        EXPECT_STREQ(e.what(), "Cannot stamp to or from a PxSprite with no graphics.");
    }
}
