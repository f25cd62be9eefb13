/*
 * Drives a PxBar through its public calls and compares the result with the composed bitmap, the
 * filled rectangle, the callbacks that fired or the cached graphics. A test makes a bar, sets a
 * value or a parent, and then often reduces the bitmap's middle line to a string that is compared
 * with one built from repeated characters. With the default bar, one unit of value is one percent
 * and one pixel, so expected lengths can be read straight from the values. The last test switches
 * PxG to tile rendering before making its bars and looks at frames instead of pixels.
 */
#include "support/EngineFixture.h"

#include "pxl/PxG.h"
#include "pxl/PxObject.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxImageFrame.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/ui/PxBar.h"
#include "runtime/Class.h"
#include "runtime/Error.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace pxl;
using displaykit::BitmapData;
using Dir = pxl::PxBarFillDirection;

namespace
{

// These must equal the colours a bar gets when no image or colour is chosen for it. The tile test
// spells the same two values out in its cache keys.
constexpr uint32_t EMPTY = 0xFF005100;
constexpr uint32_t FILLED = 0xFF00F400;

class PxBarTest : public testsupport::GameSizeTest
{
protected:
    // The null parent and empty property name mean that the value changes only through the test's
    // own calls. Vertical bars are asked for as 10 by 100, which keeps 100 pixels along the fill
    // axis.
    static std::shared_ptr<PxBar> bar(Dir d = Dir::LEFT_TO_RIGHT, int32_t w = 100, int32_t h = 10,
                                      double min = 0, double max = 100)
    {
        return rt::make<PxBar>(0, 0, d, w, h, nullptr, "", min, max);
    }

    // The filled columns (or rows) of the composed bitmap along the middle line.
    static std::string fillPattern(const PxBar& b, bool horizontal = true)
    {
        const auto& p = *b.get_pixels();
        std::string s;
        const int32_t n = horizontal ? p.width() : p.height();
        for (int32_t i = 0; i < n; ++i)
        {
            const uint32_t c = horizontal ? p.getPixel32(i, p.height() / 2) : p.getPixel32(p.width() / 2, i);
            // Any third colour becomes '?', so a blended or misplaced pixel fails the comparison
            // instead of passing as empty.
            s += c == FILLED ? '#' : (c == EMPTY ? '.' : '?');
        }
        return s;
    }
};

// The count must not be negative, as the cast would turn it into a huge size. A count of 0 gives
// an empty string, which lets a full or empty bar be written as a sum of two runs.
std::string run(char c, int n)
{
    return std::string(static_cast<size_t>(n), c);
}

} // namespace

TEST_F(PxBarTest, StartsClampedEmptyAndFillsFromTheLeft)
{
    auto b = bar();
    EXPECT_EQ(b->get_value(), 0);
    EXPECT_EQ(b->get_percent(), 0);
    EXPECT_EQ(fillPattern(*b), run('.', 100));
    EXPECT_EQ(b->get_pixels()->getPixel32(0, 0), EMPTY);

    b->set_value(50);
    EXPECT_EQ(fillPattern(*b), run('#', 50) + run('.', 50));
    // Column 49 is the last filled one and row 9 the bottom one, so the fill spans the whole
    // height.
    EXPECT_EQ(b->get_pixels()->getPixel32(49, 9), FILLED);
    EXPECT_EQ(b->get_percent(), 50);

    EXPECT_EQ(bar(Dir::LEFT_TO_RIGHT, 100, 10, 10, 20)->get_value(), 10);
    // The "%" entry is not the current percent, which is 50 here.
    EXPECT_EQ(b->toString(), "(min: 0 | max: 100 | range: 100 | %: 1 | px/%: 1 | value: 50)");
}

TEST_F(PxBarTest, ValueIsClampedAndCallbacksFireOnTheBounds)
{
    auto b = bar();
    std::vector<std::string> seen;
    // The third argument makes the bar kill itself when it becomes empty, which the exists and
    // alive checks below rely on.
    b->setCallbacks([&] { seen.push_back("empty"); }, [&] { seen.push_back("filled"); }, true);

    // The setter returns its argument as given, while the getter returns the value clamped into
    // the range.
    EXPECT_EQ(b->set_value(150), 150);
    EXPECT_EQ(b->get_value(), 100);
    EXPECT_EQ(b->get_percent(), 100);
    EXPECT_EQ(seen, std::vector<std::string>{"filled"});
    // Landing on the bound again fires again.
    b->set_value(100);
    EXPECT_EQ(seen.size(), 2u);

    seen.clear();
    EXPECT_EQ(b->set_value(-5), -5);
    EXPECT_EQ(b->get_value(), 0);
    EXPECT_EQ(seen, std::vector<std::string>{"empty"});
    EXPECT_FALSE(b->exists);
    EXPECT_FALSE(b->alive);

    // A null callback keeps the one set; the kill flag is always taken.
    b->revive();
    // Leaving out the kill flag switches it off, so the bar survives the next 0 although the
    // earlier empty callback still runs.
    b->setCallbacks(nullptr, nullptr);
    b->set_value(0);
    EXPECT_TRUE(b->exists);
    EXPECT_EQ(seen.size(), 2u);

    // Not a number: nothing fires and no fill shows.
    seen.clear();
    // NaN compares false with both bounds, so it is neither clamped nor taken for empty or full.
    b->set_value(std::nan(""));
    EXPECT_TRUE(std::isnan(b->get_value()));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(fillPattern(*b), run('.', 100));
}

TEST_F(PxBarTest, EmptyCallbackThatFillsTheBarFiresTheFilledOneTwice)
{
    auto b = bar();
    int filled = 0;
    // The nested set_value fires the filled callback once. The outer call then goes on with the
    // value the callback left, 100 instead of 0, so it fires the filled callback again and does
    // not kill the bar.
    b->setCallbacks([&] { b->set_value(b->max); }, [&] { ++filled; }, true);
    b->set_value(0);
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(b->get_value(), 100);
    EXPECT_TRUE(b->exists);
}

TEST_F(PxBarTest, PercentRangeAndDivisions)
{
    auto b = bar(Dir::LEFT_TO_RIGHT, 100, 10, 100, 200);
    // Percent is measured from min: 100 + 25% of the range of 100 gives 125.
    EXPECT_EQ(b->set_percent(25), 25);
    EXPECT_EQ(b->get_value(), 125);
    // A percent outside 0 to 100 is ignored, not clamped; clamping would have moved the value to
    // 200 or 100.
    b->set_percent(101);
    b->set_percent(-1);
    EXPECT_EQ(b->get_value(), 125);

    // Zero or negative divisions fall back to 100, though the setter still returns what it was
    // given.
    for (int32_t n : {0, -3})
    {
        EXPECT_EQ(b->set_numDivisions(n), n);
        EXPECT_EQ(b->get_numDivisions(), 100);
    }

    // Equal and reversed bounds are both refused, and the former range must survive the exception.
    for (auto [lo, hi] : {std::pair{5.0, 5.0}, std::pair{6.0, 5.0}})
    {
        try
        {
            b->setRange(lo, hi);
            FAIL() << "no error";
        }
        catch (const rt::Error& e)
        {
            EXPECT_STREQ(e.what(), "PxBar: max cannot be less than or equal to min");
        }
        EXPECT_EQ(b->min, 100);
        EXPECT_EQ(b->max, 200);
    }
    EXPECT_THROW(rt::make<PxBar>(0, 0, Dir::LEFT_TO_RIGHT, 100, 10, nullptr, "", 3, 3), rt::Error);

    // A new range clamps the value into it.
    b->setRange(0, 50);
    EXPECT_EQ(b->get_value(), 50);
}

TEST_F(PxBarTest, FillLengthIsQuantisedInTheWrittenOrder)
{
    struct Case
    {
        double value;
        int32_t divisions;
        double length;
    };
    // The fill is cut to whole divisions first and the resulting length is rounded afterwards.
    // With 3 divisions a step is 33.33 pixels: 70 is 2.1 steps, cut to 2, which is 66.67 and
    // becomes 67, while 33 is 0.99 of a step and shows nothing.
    const Case cases[] = {
        {29, 100, 28}, // 0.29 × 100 falls just below 29
        {50, 100, 50}, {57, 10, 50}, {70, 3, 67}, {33, 3, 0}, {34, 3, 33}, {100, 3, 100}, {0.5, 100, 0},
    };
    auto b = bar();
    for (const auto& c : cases)
    {
        b->set_numDivisions(c.divisions);
        b->set_value(c.value);
        EXPECT_EQ(b->get_filledBarRect().width, c.length) << c.value << " / " << c.divisions;
        EXPECT_EQ(fillPattern(*b),
                  run('#', static_cast<int>(c.length)) + run('.', 100 - static_cast<int>(c.length)))
            << c.value << " / " << c.divisions;
    }
}

TEST_F(PxBarTest, EachDirectionPlacesItsFill)
{
    struct Case
    {
        Dir direction;
        double value;
        std::string pattern; // along the fill axis
    };
    // Inside-out centres the fill: at 33 the offset is (100 - 33) / 2 = 33.5, cut to 33, leaving
    // 34 empty pixels after it. Outside-in draws the remainder as a centred band, so 30 gives 70
    // pixels from 15. At 0.5 the cut length is 0 and the band is the full 100, but exactly 0 draws
    // no fill at all.
    const Case cases[] = {
        {Dir::LEFT_TO_RIGHT, 30, run('#', 30) + run('.', 70)},
        {Dir::RIGHT_TO_LEFT, 30, run('.', 70) + run('#', 30)},
        {Dir::HORIZONTAL_INSIDE_OUT, 33, run('.', 33) + run('#', 33) + run('.', 34)},
        {Dir::HORIZONTAL_OUTSIDE_IN, 30, run('.', 15) + run('#', 70) + run('.', 15)},
        {Dir::HORIZONTAL_OUTSIDE_IN, 0.5, run('#', 100)},
        {Dir::HORIZONTAL_OUTSIDE_IN, 100, run('.', 100)},
        {Dir::HORIZONTAL_OUTSIDE_IN, 0, run('.', 100)},
        {Dir::TOP_TO_BOTTOM, 30, run('#', 30) + run('.', 70)},
        {Dir::BOTTOM_TO_TOP, 30, run('.', 70) + run('#', 30)},
        {Dir::VERTICAL_INSIDE_OUT, 50, run('.', 25) + run('#', 50) + run('.', 25)},
        {Dir::VERTICAL_OUTSIDE_IN, 50, run('.', 25) + run('#', 50) + run('.', 25)},
    };
    for (const auto& c : cases)
    {
        const bool horizontal = isHorizontal(c.direction);
        auto b = horizontal ? bar(c.direction) : bar(c.direction, 10, 100);
        b->set_value(c.value);
        EXPECT_EQ(fillPattern(*b, horizontal), c.pattern) << toString(c.direction) << " at " << c.value;
    }

    auto inside = bar(Dir::HORIZONTAL_INSIDE_OUT);
    inside->set_value(33);
    EXPECT_EQ(inside->get_filledBarRect().x, 33);
    EXPECT_EQ(inside->get_filledBarRect().width, 33);
    EXPECT_EQ(toString(Dir::VERTICAL_OUTSIDE_IN), "PxBarFillDirection.VERTICAL_OUTSIDE_IN");
}

TEST_F(PxBarTest, ChangingTheDirectionDropsTheFormerOffsets)
{
    auto b = bar(Dir::RIGHT_TO_LEFT);
    b->set_value(30);
    EXPECT_EQ(b->get_filledBarRect().x, 70);
    // The x of 70 has to return to 0 here, or the next 40 pixels would start at column 70.
    EXPECT_EQ(b->set_fillDirection(Dir::LEFT_TO_RIGHT), Dir::LEFT_TO_RIGHT);
    EXPECT_TRUE(b->get_fillHorizontal());
    b->set_value(40);
    EXPECT_EQ(fillPattern(*b), run('#', 40) + run('.', 60));

    b->set_fillDirection(Dir::TOP_TO_BOTTOM);
    EXPECT_FALSE(b->get_fillHorizontal());
    // pxPerPercent follows only the next setRange.
    EXPECT_EQ(b->pxPerPercent, 1);
    b->setRange(0, 100);
    // The fill axis is now the height, so 10 pixels over 100 percent give 0.1.
    EXPECT_EQ(b->pxPerPercent, 0.1);
}

TEST_F(PxBarTest, FollowsItsParentsPropertyAndPosition)
{
    auto parent = rt::make<PxObject>(20, 30);
    parent->health = 40;
    parent->scrollFactor->set(0.5, 0.25);
    auto b = rt::make<PxBar>(0, 0, Dir::LEFT_TO_RIGHT, 100, 10, parent, "health");
    EXPECT_EQ(b->get_value(), 0); // nothing is read at construction
    b->update(0);
    EXPECT_EQ(b->get_value(), 40);

    // Tracking copies the parent's scroll factors and places the bar at the parent's position plus
    // (2, -3) on update, hence 50 + 2 = 52 and 30 - 3 = 27 below.
    b->setParent(parent, "health", true, 2, -3);
    EXPECT_FALSE(b->fixedPosition);
    EXPECT_EQ(b->scrollFactor->get_x(), 0.5);
    EXPECT_EQ(b->scrollFactor->get_y(), 0.25);
    parent->health = 75;
    parent->set_x(50);
    b->update(0);
    EXPECT_EQ(b->get_value(), 75);
    EXPECT_EQ(b->get_x(), 52);
    EXPECT_EQ(b->get_y(), 27);

    // The bar is put at this absolute position, and the parent's later move to 90 no longer
    // reaches it.
    b->stopTrackingParent(1, 2);
    parent->set_x(90);
    b->update(0);
    EXPECT_EQ(b->get_x(), 1);
    EXPECT_EQ(b->get_y(), 2);

    // A property the parent lacks counts as 0 and is applied again at every update.
    int empties = 0;
    b->setCallbacks([&] { ++empties; }, nullptr);
    // setParent reads the property at once, which is the first call; the two updates land on the
    // minimum again and add one each.
    b->setParent(parent, "nothing");
    EXPECT_EQ(empties, 1);
    b->update(0);
    b->update(0);
    EXPECT_EQ(empties, 3);

    // The bar holds its parent weakly.
    b->setParent(parent, "health");
    // This drops the test's only reference, so the update finds no parent and the bar keeps the 75
    // that setParent read.
    parent.reset();
    b->update(0);
    EXPECT_EQ(b->get_value(), 75);
}

TEST_F(PxBarTest, ValueAndPercentAreNamedProperties)
{
    auto b = bar();
    EXPECT_TRUE(rt::setProperty(*b, "percent", 20));
    EXPECT_EQ(rt::getProperty(*b, "value").asNumber(), 20);
}

TEST_F(PxBarTest, ColouredImagesWithBordersAndTheirKeys)
{
    auto b = rt::make<PxBar>(0, 0, Dir::LEFT_TO_RIGHT, 80, 10);
    // Colours are signed 32-bit ARGB, so values with the top bit set need the cast. The border is
    // one pixel wide, which is why (1, 1) and (78, 8) already show the fill colour.
    b->createColoredEmptyBar(static_cast<int32_t>(0x7F000000), true, static_cast<int32_t>(0xFF000000));
    EXPECT_EQ(
        b->coloredKey("empty", static_cast<int32_t>(0x7F000000), true, static_cast<int32_t>(0xFF000000)),
        "empty: 80x10:0x7F000000,border: 0xFF000000");
    const auto& e = *b->get_emptyBar();
    EXPECT_EQ(e.getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(e.getPixel32(79, 9), 0xFF000000u);
    EXPECT_EQ(e.getPixel32(40, 0), 0xFF000000u);
    EXPECT_EQ(e.getPixel32(1, 1), 0x7F000000u);
    EXPECT_EQ(e.getPixel32(78, 8), 0x7F000000u);
    // The empty image replaces the bar's pixels (no blending over what was there).
    EXPECT_EQ(b->get_pixels()->getPixel32(5, 5), 0x7F000000u);

    EXPECT_EQ(b->gradientKey({static_cast<int32_t>(0xFF000000), static_cast<int32_t>(0xFFFFFFFF)}, 1, 180,
                             false, 0),
              "Gradient:80x10,colors:[0xFF000000,0xFFFFFFFF,],chunkSize: 1,rotation: 180");
}

TEST_F(PxBarTest, GradientImagesBlitWithTheirBorder)
{
    auto b = bar();
    b->createGradientBar({static_cast<int32_t>(0xFF000000), static_cast<int32_t>(0xFF0000FF)},
                         {static_cast<int32_t>(0xFFFF0000), static_cast<int32_t>(0xFFFFFFFF)}, 1, 180, true);
    const auto& f = *b->get_filledBar();
    EXPECT_EQ(f.getPixel32(0, 5), 0xFFFFFFFFu); // the border
    // 180 degrees: the first colour on the right.
    EXPECT_GT((f.getPixel32(97, 5) >> 16) & 0xFF, 200u);
    EXPECT_LT(f.getPixel32(97, 5) & 0xFF, 40u);
    EXPECT_GT(f.getPixel32(2, 5) & 0xFF, 200u);
}

TEST_F(PxBarTest, PicturesResizeTheBarOnlyFromTheEmptyImageWhenBlitting)
{
    auto b = bar();
    b->createImageBar(nullptr, nullptr);
    EXPECT_EQ(b->get_emptyBar()->getPixel32(3, 3), 0xFF000000u);
    EXPECT_EQ(b->get_filledBar()->getPixel32(3, 3), 0xFF00FF00u);

    b->createImageEmptyBar(BitmapData::create(120, 16, true, 0xFF112233));
    EXPECT_EQ(b->barWidth, 120);
    EXPECT_EQ(b->barHeight, 16);
    EXPECT_EQ(b->get_pixels()->width(), 120);
    EXPECT_EQ(b->get_pixels()->getPixel32(119, 15), 0xFF112233u);

    b->createImageFilledBar(BitmapData::create(30, 4, true, 0xFF445566));
    EXPECT_EQ(b->barWidth, 120);
    EXPECT_EQ(b->barHeight, 16);
    EXPECT_EQ(b->pxPerPercent, 1.2);
    // Half of 120 is 60 pixels, but the filled picture covers only 30 by 4. Both samples therefore
    // use row 2: column 10 lies on the picture and column 70 beyond the fill.
    b->set_value(50);
    EXPECT_EQ(b->get_pixels()->getPixel32(10, 2), 0xFF445566u);
    EXPECT_EQ(b->get_pixels()->getPixel32(70, 2), 0xFF112233u);
}

TEST_F(PxBarTest, TilesShareCachedImagesAndClipTheFrontFrame)
{
    // The mode must be chosen before the bars are made, because their constructor already creates
    // the images.
    PxG::renderTile = true;
    PxG::renderBlit = false;
    auto a = bar();
    auto b = bar();
    ASSERT_TRUE(PxG::bitmap->checkCache("empty: 100x10:0xFF005100"));
    ASSERT_TRUE(PxG::bitmap->checkCache("filled: 100x10:0xFF00F400"));
    EXPECT_EQ(a->get_graphic(), b->get_graphic());
    EXPECT_EQ(a->get_graphic(), PxG::bitmap->get("empty: 100x10:0xFF005100"));
    EXPECT_EQ(a->get_frontFrames()->parent, PxG::bitmap->get("filled: 100x10:0xFF00F400"));
    EXPECT_EQ(a->get_backFrames(), a->get_frames());
    // Tiles ignore a new bitmap.
    const auto graphic = a->get_graphic();
    a->set_pixels(BitmapData::create(4, 4));
    EXPECT_EQ(a->get_graphic(), graphic);

    a->set_value(40);
    ASSERT_TRUE(a->get_frontFrame());
    EXPECT_EQ(a->get_frontFrame()->frame->width, 40);

    // A new filled image is clipped to the current value at once.
    a->createImageFilledBar(BitmapData::create(100, 10, true, 0xFF0000FF));
    EXPECT_EQ(a->get_frontFrame()->parent, a->get_frontFrames()->parent);
    EXPECT_EQ(a->get_frontFrame()->frame->width, 40);
    // A picture keeps the bar's size in tile mode.
    a->createImageEmptyBar(BitmapData::create(120, 16));
    EXPECT_EQ(a->barWidth, 100);

    // The outside-in band is clipped at the image's edge and drawn centred, as blitting copies it.
    auto band = bar(Dir::HORIZONTAL_OUTSIDE_IN);
    band->set_value(30);
    // The frame starts at the image's left edge, and the separate shift of (100 - 70) / 2 = 15
    // centres it. The shift must go back to 0 when the direction changes.
    EXPECT_EQ(band->get_frontFrame()->frame->x, 0);
    EXPECT_EQ(band->get_frontFrame()->frame->width, 70);
    EXPECT_EQ(band->get_frontShift().x, 15);
    band->set_fillDirection(Dir::LEFT_TO_RIGHT);
    band->set_value(30);
    EXPECT_EQ(band->get_frontShift().x, 0);

    // Below one percent nothing of the front is shown.
    a->set_value(0.5);
    EXPECT_EQ(a->get_percent(), 0);
}
