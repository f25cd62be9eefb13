// Tiles draw a camera whose frame lies on whole game pixels into a picture of the camera's size and
// scale it up once; the window must show the same pixels as drawing the frame at its own resolution.
#include "support/RenderMethods.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "pxl/math/PxPoint.h"
#include "pxl/system/frontEnds/CameraFrontEnd.h"
#include "pxl/text/PxBitmapText.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{

// An 8 by 8 picture of opaque, translucent and clear pixels.
std::shared_ptr<displaykit::BitmapData> ball()
{
    auto picture = displaykit::BitmapData::create(8, 8, true, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (x + y >= 2)
                picture->setPixel32(x, y,
                                    (y == 7 ? 0x80u : 0xFFu) << 24 | uint32_t(30 * x) << 16 |
                                        uint32_t(30 * y) << 8 | 0xA0);
    return picture;
}

// A patterned backdrop over the whole game, sprites plain, tinted, faded, mirrored, scaled and
// placed between pixels on a camera that snaps them, and a text; a second camera, zoomed, with a
// see-through background. `extra` adds to it.
class GamePixelsState : public pxl::PxState
{
    RT_CLASS(GamePixelsState, pxl::PxState, "tests.GamePixelsState")

public:
    static inline std::function<void(GamePixelsState&)> extra;

    void create() override
    {
        set_bgColor(0xFF203040);
        pxl::PxG::camera->pixelPerfectRender = true;
        auto backdrop = displaykit::BitmapData::create(160, 120, true, 0);
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x)
                backdrop->setPixel32(x, y,
                                     ((x / 4 + y / 4) % 2 ? 0x60u : 0xFFu) << 24 | uint32_t(x) << 16 |
                                         uint32_t(2 * y) << 8 | 0x40);
        add(rt::make<pxl::PxSprite>(0, 0, backdrop));

        struct Look
        {
            double x, y;
            uint32_t color;
            double alpha;
            bool flip;
            double scaleX, scaleY;
        };
        auto picture = ball();
        for (const Look& l :
             {Look{10, 10, 0xFFFFFF, 1, false, 1, 1}, Look{30, 10, 0xFF8040, 1, false, 1, 1},
              Look{50, 10, 0xFFFFFF, 0.5, false, 1, 1}, Look{70, 10, 0xFFFFFF, 1, true, 1, 1},
              Look{90, 10, 0x80C0FF, 0.7, true, 3, 2}, Look{10.6, 40.3, 0xFFFFFF, 1, false, 1, 1}})
        {
            auto s = rt::make<pxl::PxSprite>(l.x, l.y, picture);
            s->set_color(l.color);
            s->set_alpha(l.alpha);
            s->set_flipX(l.flip);
            s->set_flipY(l.flip);
            s->scale->set(l.scaleX, l.scaleY);
            add(s);
        }
        auto text = rt::make<pxl::PxBitmapText>();
        text->set_text("Whole 42");
        text->set_x(20);
        text->set_y(60);
        add(text);

        auto second = rt::make<pxl::PxCamera>(80, 70, 80, 50, 2);
        second->bgColor = 0x00000000;
        second->pixelPerfectRender = true;
        second->scroll->set(10, 20);
        pxl::PxG::cameras->add(second);
        if (extra)
            extra(*this);
    }
};

struct Shot
{
    testsupport::Screen screen;
    // Per camera: whether its canvas was drawn through a picture of the camera's size.
    std::vector<bool> atGameSize;
};

Shot shoot(bool gamePixels)
{
    testsupport::resetGlobalServices();
    pxl::PxG::boot();
    pxl::PxCamera::tileGamePixels = gamePixels;
    testsupport::WindowedGame run(true, rt::classOf<GamePixelsState>());
    EXPECT_TRUE(run.window->hasGLContext());
    run.run(3);
    Shot out;
    for (const auto& camera : *pxl::PxG::cameras->list)
        out.atGameSize.push_back(camera->canvas && camera->canvas->renderTarget.has_value());
    const hostkit::Image image = run.window->snapshot();
    out.screen.width = image.width;
    out.screen.height = image.height;
    for (uint32_t p : image.pixels)
        out.screen.rgb.push_back(p & 0xFFFFFF);
    return out;
}

} // namespace

// A frame on whole game pixels goes through pictures of the cameras' sizes, and shows what drawing
// at the window's resolution shows, within 1 per channel.
TEST(PxCameraGamePixelsGL, FramesOnWholePixelsLookTheSameAtGameSize)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    GamePixelsState::extra = nullptr;
    const Shot gameSize = shoot(true);
    const Shot windowSize = shoot(false);
    EXPECT_EQ(gameSize.atGameSize, (std::vector<bool>{true, true}));
    EXPECT_EQ(windowSize.atGameSize, (std::vector<bool>{false, false}));
    EXPECT_EQ(testsupport::countMismatches(gameSize.screen, windowSize.screen), 0);
    testsupport::saveScreen(gameSize.screen, "game-pixels-picture.png");
    testsupport::saveScreen(windowSize.screen, "game-pixels-window.png");
}

// One object off whole pixels puts its camera at the window's resolution; a camera placed between
// window pixels keeps its picture, which the platform then draws directly. Either way the window
// shows what it showed before.
TEST(PxCameraGamePixelsGL, FramesOffWholePixelsAreDrawnAtWindowSize)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    struct Case
    {
        std::string name;
        std::function<void(GamePixelsState&)> add;
        bool atGameSize;
    };
    auto halfPixelSprite = [](GamePixelsState& state)
    {
        auto s = rt::make<pxl::PxSprite>(100.5, 60, ball());
        s->set_pixelPerfectRender(false);
        state.add(s);
    };
    auto rotated = [](GamePixelsState& state)
    {
        auto s = rt::make<pxl::PxSprite>(100, 60, ball());
        s->set_angle(30);
        state.add(s);
    };
    auto halfPixelText = [](GamePixelsState& state)
    {
        auto text = rt::make<pxl::PxBitmapText>();
        text->set_text("Half 42");
        text->set_pixelPerfectRender(false);
        text->set_x(90.5);
        text->set_y(80);
        state.add(text);
    };
    auto smooth = [](GamePixelsState& state)
    {
        auto s = rt::make<pxl::PxSprite>(100, 60, ball());
        s->scale->set(2, 2);
        s->set_antialiasing(true);
        state.add(s);
    };
    auto added = [](GamePixelsState& state)
    {
        auto s = rt::make<pxl::PxSprite>(100, 60, ball());
        s->set_blend(displaykit::BlendMode::ADD);
        state.add(s);
    };
    // As a shake leaves it: 1.5 window pixels off.
    auto betweenPixels = [](GamePixelsState&) { pxl::PxG::camera->set_x(0.3); };
    for (const Case& c :
         {Case{"half-pixel sprite", halfPixelSprite, false}, Case{"rotated sprite", rotated, false},
          Case{"half-pixel text", halfPixelText, false}, Case{"smoothed sprite", smooth, false},
          Case{"added sprite", added, false}, Case{"camera between window pixels", betweenPixels, true}})
    {
        SCOPED_TRACE(c.name);
        GamePixelsState::extra = c.add;
        const Shot gameSize = shoot(true);
        const Shot windowSize = shoot(false);
        ASSERT_FALSE(gameSize.atGameSize.empty());
        EXPECT_EQ(gameSize.atGameSize[0], c.atGameSize);
        EXPECT_EQ(testsupport::countMismatches(gameSize.screen, windowSize.screen), 0);
    }
    GamePixelsState::extra = nullptr;
}
