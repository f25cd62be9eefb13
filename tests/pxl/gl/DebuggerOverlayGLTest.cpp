// The debugger overlay's windows in a real window, blitting and then with GL tiles: the overlay
// is drawn by the stage in both, at one stage pixel per window pixel, over a game of one colour,
// so the two pictures must agree pixel for pixel within 1 per channel. With ZANTHROP_SHOT_DIR set
// each picture is written there as a PNG.
#include "support/HostInput.h"
#include "support/Png.h"
#include "support/RenderMethods.h"
#include "support/TempStorage.h"
#include "support/WindowedGame.h"

#include "pxl/PxG.h"
#include "pxl/system/debug/PxDebugger.h"
#include "pxl/system/debug/Tooltip.h"
#include "pxl/system/debug/completion/CompletionList.h"
#include "pxl/system/debug/interaction/Interaction.h"
#include "pxl/system/debug/watch/Tracker.h"
#include "pxl/system/debug/watch/Watch.h"
#include "pxl/system/frontEnds/DebuggerFrontEnd.h"

#include "displaykit/Lib.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/text/Font.h"
#include "displaykit/utils/Assets.h"
#include "displaykit/utils/EmbeddedAssetLibrary.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

testsupport::Screen shootOverlay(bool hardware)
{
    testsupport::TempStorage storage;
    testsupport::resetGlobalServices();
    pxl::PxG::boot();
    // The overlay's font comes from the program's embedded assets, registered as the program does.
    displaykit::Assets::registerLibrary("default", std::make_shared<displaykit::EmbeddedAssetLibrary>());
    if (auto font = displaykit::Assets::getFont("pxl/fonts/pxlmono.ttf"))
        displaykit::Font::registerFont(font);
    testsupport::WindowedGame run(hardware);
    EXPECT_EQ(run.window->hasGLContext(), hardware);
    run.run(2);

    auto overlay = pxl::PxDebugger::create();
    displaykit::Lib::current->addChild(overlay);
    pxl::Tooltip::init(overlay);
    auto tools = rt::make<pxl::Interaction>(overlay);
    overlay->addChild(tools);
    tools->reposition(20, 20);

    auto watch = rt::make<pxl::Watch>("Watch", nullptr, 220, 90);
    overlay->addChild(watch);
    watch->reposition(120, 40);
    auto tracker = rt::make<pxl::Tracker>("Tracker: PxSprite", nullptr, 180, 120, true, std::nullopt, true);
    overlay->addChild(tracker);
    tracker->reposition(380, 60);

    auto list = rt::make<pxl::CompletionList>(4);
    overlay->addChild(list);
    list->y = 300;
    list->show(120, {"alpha", "angle", "angularVelocity", "animation", "antialiasing", "active"});
    list->set_filter("an");

    // A tooltip over an element, shown by the pointer resting on it.
    auto element = displaykit::Sprite::create();
    element->graphics->beginFill(0x40A040);
    element->graphics->drawRect(0, 0, 60, 30);
    element->x = 500;
    element->y = 300;
    overlay->addChild(element);
    pxl::Tooltip::add(element, "Moves the selected objects");
    run.run(1);
    pxl::PxG::debugger->set_visible(true);
    run.stage->handleHostEvent(testsupport::hostMouseEvent(hostkit::EventType::MouseMove, 510, 310));
    run.run(3);

    const hostkit::Image shot = run.window->snapshot();
    testsupport::Screen screen;
    screen.width = shot.width;
    screen.height = shot.height;
    for (uint32_t p : shot.pixels)
        screen.rgb.push_back(p & 0xFFFFFF);
    if (const char* dir = std::getenv("ZANTHROP_SHOT_DIR"))
        std::ofstream(std::string(dir) + (hardware ? "/overlay-gl.png" : "/overlay-blit.png"),
                      std::ios::binary)
            << testsupport::encodePng(shot);
    return screen;
}

} // namespace

TEST(DebuggerOverlayGL, TilesDrawTheOverlayAsBlittingDoes)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    const testsupport::Screen blit = shootOverlay(false);
    const testsupport::Screen tiles = shootOverlay(true);
    ASSERT_FALSE(testing::Test::HasFailure());
    // Something of the overlay shows: the tooltip's element and the windows cover the game's colour.
    int32_t overlayPixels = 0;
    for (uint32_t p : blit.rgb)
        overlayPixels += p != (testsupport::ColouredState::COLOR & 0xFFFFFF);
    EXPECT_GT(overlayPixels, 20000);
    // The texts are drawn: the Watch window's title shows light glyph pixels on its dark bar.
    int32_t glyphPixels = 0;
    for (int y = 41; y < 53; ++y)
        for (int x = 121; x < 200; ++x)
            glyphPixels += (blit.at(x, y) & 0x808080) == 0x808080;
    EXPECT_GT(glyphPixels, 20);
    EXPECT_EQ(testsupport::countMismatches(tiles, blit), 0);
}
