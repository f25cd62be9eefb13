#include "support/WindowedGame.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "pxl/addons/display/PxSliceSprite.h"
#include "pxl/math/PxRect.h"
#include "pxl/ui/PxBar.h"
#include "pxl/ui/PxSpriteButton.h"
#include "runtime/Make.h"

#include "displaykit/display/BitmapData.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{

// Value bars in several directions and looks, a tiled nine-slice panel and a button with a label.
class WidgetsScene : public pxl::PxState
{
    RT_CLASS(WidgetsScene, pxl::PxState, "tests.WidgetsScene")

public:
    void create() override
    {
        using Dir = pxl::PxBarFillDirection;
        set_bgColor(0xFF203040);
        auto plain = rt::make<pxl::PxBar>(4, 4, Dir::LEFT_TO_RIGHT, 60, 8, nullptr, "", 0, 100, true);
        plain->set_value(60);
        add(plain);
        auto band = rt::make<pxl::PxBar>(4, 16, Dir::HORIZONTAL_OUTSIDE_IN, 60, 8);
        band->createGradientBar({int32_t(0xFF000000), int32_t(0xFF0000FF)},
                                {int32_t(0xFFFF0000), int32_t(0xFFFFFF00)}, 2, 180, true);
        band->set_value(40);
        add(band);
        auto rising = rt::make<pxl::PxBar>(70, 4, Dir::BOTTOM_TO_TOP, 8, 40);
        rising->set_value(70);
        add(rising);

        auto picture = displaykit::BitmapData::create(24, 24, true, 0xFF804000);
        picture->fillRect(displaykit::Rectangle(2, 2, 20, 20), 0xFFC08040);
        picture->fillRect(displaykit::Rectangle(8, 8, 8, 8), 0xFFE0C080);
        picture->fillRect(displaykit::Rectangle(11, 0, 2, 24), 0xFF000000);
        auto panel = rt::make<pxl::PxSliceSprite>(picture, &slice, 44, 36);
        panel->set_x(90);
        panel->set_y(4);
        add(panel);

        auto label = rt::make<pxl::PxSprite>();
        label->makeGraphic(20, 6, 0xFF303030);
        add(rt::make<pxl::PxSpriteButton>(4, 60, label));
    }

    pxl::PxRect slice{8, 8, 8, 8};
};

std::vector<uint32_t> blitPicture()
{
    testsupport::resetGlobalServices();
    pxl::PxG::boot();
    testsupport::WindowedGame run(false, rt::classOf<WidgetsScene>());
    EXPECT_TRUE(pxl::PxG::renderBlit);
    run.run(3);
    const hostkit::Image shot = run.window->snapshot();
    std::vector<uint32_t> out;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            out.push_back(shot.pixel(x, y) & 0xFFFFFF);
    return out;
}

} // namespace

// Drawn with tiles the widgets look as they do when blitted, within 1 per channel.
TEST(WidgetsGL, TilesDrawTheWidgetsAsBlittingDoes)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    const std::vector<uint32_t> blit = blitPicture();
    ASSERT_EQ(blit.size(), 800u * 600u);

    testsupport::resetGlobalServices();
    pxl::PxG::boot();
    testsupport::WindowedGame run(true, rt::classOf<WidgetsScene>());
    ASSERT_TRUE(run.window->hasGLContext());
    ASSERT_TRUE(pxl::PxG::renderTile);
    run.run(3);

    run.window->makeCurrent();
    glFinish();
    glReadBuffer(GL_BACK);
    std::vector<unsigned char> rgba(800 * 600 * 4);
    glReadPixels(0, 0, 800, 600, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int mismatches = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
        {
            const unsigned char* p = &rgba[size_t((599 - y) * 800 + x) * 4];
            const uint32_t b = blit[size_t(y) * 800 + x];
            const int d[3] = {std::abs(int(p[0]) - int((b >> 16) & 0xFF)),
                              std::abs(int(p[1]) - int((b >> 8) & 0xFF)),
                              std::abs(int(p[2]) - int(b & 0xFF))};
            if (d[0] > 1 || d[1] > 1 || d[2] > 1)
            {
                if (++mismatches <= 8)
                    ADD_FAILURE() << "at " << x / 5 << "," << y / 5 << " gl " << int(p[0]) << "," << int(p[1])
                                  << "," << int(p[2]) << " blit " << std::hex << b;
            }
        }
    EXPECT_EQ(mismatches, 0);
}
