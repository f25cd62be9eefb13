/*
 * Checks how scale modes turn a window size into a game size, a scale and an offset. One test runs
 * a table of windows through onMeasure and compares all six numbers; the other changes the
 * alignment after a measure and expects the offset to follow without a new one.
 */
#include "support/EngineFixture.h"

#include "pxl/PxG.h"
#include "pxl/math/PxPoint.h"
#include "pxl/system/scaleModes/BaseScaleMode.h"
#include "pxl/system/scaleModes/RatioScaleMode.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace pxl;

namespace
{

class ScaleModeTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        PxG::initialWidth = 160;
        PxG::initialHeight = 120;
        PxG::initialZoom = 1;
    }
};

std::vector<double> values(const BaseScaleMode& mode)
{
    // The order must match the expected lists in the table, x before y in each pair.
    return {mode.gameSize->get_x(), mode.gameSize->get_y(), mode.scale->get_x(),
            mode.scale->get_y(),    mode.offset->get_x(),   mode.offset->get_y()};
}

} // namespace

// A 160 by 120 game in windows of several sizes: game size, scale, offset.
TEST_F(ScaleModeTest, FitsFillsOrStretchesTheGame)
{
    struct Case
    {
        const char* name;
        bool ratio;
        bool fill;
        int32_t width, height;
        std::vector<double> expected;
    };
    // Fitting takes the smaller of the two window-to-game ratios, filling the larger. For 1000 by
    // 600 these are 6.25 and 5: filling gives 1000 by 750, and half of 600 - 750 is the offset
    // -75.
    const Case cases[] = {
        {"same ratio", true, false, 800, 600, {800, 600, 5, 5, 0, 0}},
        {"wider window, fit", true, false, 1000, 600, {800, 600, 5, 5, 100, 0}},
        {"taller window, fit", true, false, 800, 700, {800, 600, 5, 5, 0, 50}},
        {"wider window, fill", true, true, 1000, 600, {1000, 750, 6.25, 6.25, 0, -75}},
        {"odd difference rounds up", true, false, 801, 600, {800, 600, 5, 5, 1, 0}},
        {"no height", true, false, 800, 0, {0, 0, 0, 0, 400, 0}},
        {"stretched", false, false, 1000, 600, {1000, 600, 6.25, 5, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::shared_ptr<BaseScaleMode> mode =
            c.ratio ? std::make_shared<RatioScaleMode>(c.fill) : std::make_shared<BaseScaleMode>();
        mode->onMeasure(c.width, c.height);
        EXPECT_EQ(values(*mode), c.expected);
        EXPECT_EQ(PxG::width, 160); // every measure starts from the initial size
    }
}

TEST_F(ScaleModeTest, AlignmentMovesTheOffsetAtOnce)
{
    RatioScaleMode mode;
    mode.onMeasure(1000, 600);
    mode.set_horizontalAlign(PxHorizontalAlign::RIGHT);
    EXPECT_EQ(mode.offset->get_x(), 200);
    mode.set_horizontalAlign(PxHorizontalAlign::LEFT);
    EXPECT_EQ(mode.offset->get_x(), 0);
    // The first measure left 200 spare pixels across and none down, so the vertical checks need
    // this taller window, which leaves 100.
    mode.onMeasure(800, 700);
    mode.set_verticalAlign(PxVerticalAlign::BOTTOM);
    EXPECT_EQ(mode.offset->get_y(), 100);
    mode.set_verticalAlign(PxVerticalAlign::TOP);
    EXPECT_EQ(mode.offset->get_y(), 0);
}
