/*
 * Draws a stage with too many pixels for one bitmap and checks the frame that comes out: its size,
 * its proportions, the colours at three points and the single trace message.
 */
#include "displaykit/display/SoftwareStageRenderer.h"
#include "displaykit/display/Bitmap.h"
#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Stage.h"
#include "hostkit/Window.h"
#include "runtime/Trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace displaykit;

TEST(SoftwareStageRenderer, StageLargerThanABitmapIsDrawnAtTheLargestSizeThatFits)
{
    std::vector<std::string> traced;
    // The lambda holds a reference to the local vector, so the previous function goes back before
    // the first ASSERT, which returns from the test when it fails.
    auto previous = rt::setTraceFunction([&](const rt::Dynamic& v, const rt::PosInfos*)
                                         { traced.push_back(rt::asText(v)); });
    hostkit::WindowAttributes attributes;
    attributes.width = 64;
    attributes.height = 64;
    attributes.context.hardware = false;
    hostkit::Window window(attributes);
    SoftwareStageRenderer renderer(window);

    // 6000 x 4000 is within the side limit but holds more pixels than a bitmap may.
    auto stage = Stage::create(6000, 4000, 0x0000FF);
    auto block = Bitmap::create(BitmapData::create(1000, 1000, false, 0xFFFF0000u));
    block->x = 5000;
    block->y = 3000;
    stage->addChild(block);
    for (int frame = 0; frame < 3; ++frame)
        renderer.render(*stage);
    rt::setTraceFunction(previous);

    const auto buffer = renderer.lastFrame();
    ASSERT_TRUE(buffer);
    EXPECT_LE(int64_t(buffer->width()) * buffer->height(), BitmapData::MAX_PIXELS);
    // The lower bound rules out a frame shrunk further than the limit demands.
    EXPECT_GT(int64_t(buffer->width()) * buffer->height(), BitmapData::MAX_PIXELS * 99 / 100);
    EXPECT_NEAR(double(buffer->width()) / buffer->height(), 1.5, 0.01);
    // The whole stage is there, scaled: background at the top left, the block at the bottom right.
    EXPECT_EQ(buffer->getPixel32(10, 10), 0xFF0000FFu);
    EXPECT_EQ(buffer->getPixel32(buffer->width() - 10, buffer->height() - 10), 0xFFFF0000u);
    // The block starts at 5000/6000 = 5/6 of the width and 3000/4000 = 3/4 of the height; ten
    // pixels before that corner must still be background.
    EXPECT_EQ(buffer->getPixel32(buffer->width() * 5 / 6 - 10, buffer->height() * 3 / 4 - 10), 0xFF0000FFu);
    // Said once, not every frame.
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NE(traced[0].find("larger than software drawing supports"), std::string::npos);
}
