// The alpha and tint of a camera, and the alpha of an object above the game, reach every sprite the
// camera draws in both render methods: with tiles whether the batch's own sprites are all opaque
// (the batch then samples its picture unchanged) or one is translucent.
#include "support/RenderMethods.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{

// The sprites' picture: an opaque upper half of one colour, an opaque lower half of another.
constexpr uint32_t kUpper = 0xFFFF3301, kLower = 0xFF40C0FF;
// The stage behind the game (WindowedGame's).
constexpr uint32_t kStage = 0x333333;

struct Look
{
    double cameraAlpha = 1;
    double gameAlpha = 1;
    uint32_t cameraColor = 0xFFFFFF;
    // The alpha of the third of three sprites on one picture; the others are opaque.
    double thirdAlpha = 1;
    // A clear sprite over the whole view first: the camera then draws at the game's size.
    bool gameSize = false;
};

// Three sprites of one picture (one batch with tiles) on a camera without a background.
class TransformState : public pxl::PxState
{
    RT_CLASS(TransformState, pxl::PxState, "tests.CameraTransformState")

public:
    static inline Look look;

    void create() override
    {
        set_bgColor(0x00000000);
        pxl::PxG::camera->pixelPerfectRender = true;
        if (look.gameSize)
            add(rt::make<pxl::PxSprite>(0, 0, displaykit::BitmapData::create(160, 120, true, 0)));
        auto picture = displaykit::BitmapData::create(8, 8, true, 0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                picture->setPixel32(x, y, y < 4 ? kUpper : kLower);
        for (int i = 0; i < 3; ++i)
        {
            auto s = rt::make<pxl::PxSprite>(10 + 20 * i, 10, picture);
            if (i == 2)
                s->set_alpha(look.thirdAlpha);
            add(s);
        }
        pxl::PxG::camera->set_alpha(look.cameraAlpha);
        pxl::PxG::camera->set_color(look.cameraColor);
        pxl::PxG::game->alpha = look.gameAlpha;
    }
};

// The window's pixel where a sprite's texel of `argb` lies, worked out in real numbers: tinted,
// faded by the sprite's, the camera's and the game's alpha, over the stage.
uint32_t expected(uint32_t argb, double spriteAlpha, const Look& look)
{
    const double a = spriteAlpha * look.cameraAlpha * look.gameAlpha;
    uint32_t out = 0;
    for (int shift : {16, 8, 0})
    {
        const double tint = double((look.cameraColor >> shift) & 0xFF) / 255.0;
        const double c = double((argb >> shift) & 0xFF) * tint;
        const double s = double((kStage >> shift) & 0xFF);
        out |= uint32_t(std::lround(c * a + s * (1 - a))) << shift;
    }
    return out;
}

bool near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

} // namespace

// Tiles show what blitting shows, within 1 per channel, for a camera at alpha 0.5, a game at alpha
// 0.5 and a tinted camera, each with its sprites all opaque and with one translucent, drawn directly
// and at the game's size. Blitting itself lands within the rounding of its steps of the worked-out
// colour, so both cannot be wrong alike.
TEST(PxCameraTransformGL, CameraAndParentAlphaAndCameraTintReachEverySprite)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    struct Case
    {
        std::string name;
        Look look;
    };
    std::vector<Case> cases;
    for (const bool gameSize : {false, true})
        for (const double third : {1.0, 0.5})
        {
            const std::string suffix = std::string(third == 1 ? ", all opaque" : ", one translucent") +
                                       (gameSize ? ", at game size" : "");
            cases.push_back({"camera alpha 0.5" + suffix, Look{0.5, 1, 0xFFFFFF, third, gameSize}});
            cases.push_back({"game alpha 0.5" + suffix, Look{1, 0.5, 0xFFFFFF, third, gameSize}});
            cases.push_back({"tinted camera" + suffix, Look{1, 1, 0x80FF40, third, gameSize}});
        }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TransformState::look = c.look;
        bool atGameSize = false;
        const auto screens = testsupport::renderInBothMethods(
            rt::classOf<TransformState>(), 3,
            [&](testsupport::WindowedGame&)
            {
                if (pxl::PxG::renderTile)
                    atGameSize = pxl::PxG::camera->canvas && pxl::PxG::camera->canvas->renderTarget;
            });
        EXPECT_EQ(atGameSize, c.look.gameSize);
        EXPECT_EQ(testsupport::countMismatches(screens.tiles, screens.blit), 0);
        // Game pixel (x, y) is window pixel (5x, 5y); the sprites are 8 by 8 from (10 + 20i, 10).
        for (int i = 0; i < 3; ++i)
        {
            const double spriteAlpha = i == 2 ? c.look.thirdAlpha : 1;
            for (const auto& [row, argb] : {std::pair{1, kUpper}, std::pair{6, kLower}})
            {
                const int x = 5 * (10 + 20 * i + 3) + 2, y = 5 * (10 + row) + 2;
                const uint32_t want = expected(argb, spriteAlpha, c.look);
                EXPECT_TRUE(near(screens.blit.at(x, y), want, 2))
                    << "sprite " << i << " row " << row << ": blit " << std::hex << screens.blit.at(x, y)
                    << ", worked out " << want;
            }
        }
        testsupport::saveScreen(screens.blit, "camera-transform-blit.png");
        testsupport::saveScreen(screens.tiles, "camera-transform-tiles.png");
    }
    TransformState::look = Look();
}
