/*
 * Builds two scenes of interface widgets and draws each of them by blitting and with tiles, then
 * requires the two screens to match. The tests pass only the class of a scene, so everything a
 * scene shows has to be set up by its own create() and update(). The blitted picture is the
 * reference, so no stored image is needed. Both tests need an X display and skip without one.
 */
#include "support/RenderMethods.h"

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

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace
{

// Value bars in several directions and looks (coloured, gradient, from pictures), a tiled nine-slice
// panel and a button with a label.
class WidgetsScene : public pxl::PxState
{
    RT_CLASS(WidgetsScene, pxl::PxState, "tests.WidgetsScene")

public:
    void create() override
    {
        using Dir = pxl::PxBarFillDirection;
        // An opaque background gives the pixels around the widgets a known colour in both methods.
        set_bgColor(0xFF203040);
        auto plain = rt::make<pxl::PxBar>(4, 4, Dir::LEFT_TO_RIGHT, 60, 8, nullptr, "", 0, 100, true);
        // No object is given for the bar to follow (nullptr and an empty name), so its value is
        // set by hand: 60 in a range of 0 to 100.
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
        // The rectangles are painted from the outside in, and the 8 by 8 centre matches the middle
        // cell of the slice rectangle exactly.
        picture->fillRect(displaykit::Rectangle(2, 2, 20, 20), 0xFFC08040);
        picture->fillRect(displaykit::Rectangle(8, 8, 8, 8), 0xFFE0C080);
        // Columns 11 and 12 lie in the middle slice, columns 8 to 15, so this line repeats with
        // each tile and shows where the tiles fall.
        picture->fillRect(displaykit::Rectangle(11, 0, 2, 24), 0xFF000000);
        // The 8 pixel corners leave a middle of 28 by 20, which is 3.5 by 2.5 tiles, so tiles cut
        // off at the edge are compared too.
        auto panel = rt::make<pxl::PxSliceSprite>(picture, &slice, 44, 36);
        panel->set_x(90);
        panel->set_y(4);
        add(panel);

        auto empty = displaykit::BitmapData::create(40, 6, true, 0xFF400040);
        auto full = displaykit::BitmapData::create(40, 6, true, 0xFF40C0C0);
        // The white band marks rows 2 and 3 of the full picture, so a vertical shift shows as well
        // as a wrong fill length.
        full->fillRect(displaykit::Rectangle(0, 2, 40, 2), 0xFFFFFFFF);
        auto pictured = rt::make<pxl::PxBar>(4, 30, Dir::RIGHT_TO_LEFT, 40, 6);
        pictured->createImageBar(empty, full);
        pictured->set_value(35);
        add(pictured);

        auto label = rt::make<pxl::PxSprite>();
        label->makeGraphic(20, 6, 0xFF303030);
        add(rt::make<pxl::PxSpriteButton>(4, 60, label));
    }

    // As a member it keeps the pointer given to the panel valid for as long as the scene lives.
    pxl::PxRect slice{8, 8, 8, 8};
};

// Nine-slice panels half-transparent and tinted over a striped background: one given its alpha and
// colour before it is first drawn, one after (its mesh already built), and one left plain beside them.
class FadedPanelsScene : public pxl::PxState
{
    RT_CLASS(FadedPanelsScene, pxl::PxState, "tests.FadedPanelsScene")

public:
    void create() override
    {
        set_bgColor(0xFF203040);
        auto stripes = rt::make<pxl::PxSprite>();
        stripes->makeGraphic(160, 60, 0xFFE0E0E0);
        // Stripes 4 pixels wide, 8 apart, put two colours behind the panels, so a wrong alpha
        // changes the result.
        for (int x = 0; x < 160; x += 8)
            stripes->get_pixels()->fillRect(displaykit::Rectangle(x, 0, 4, 60), 0xFF406020);
        stripes->set_y(10);
        add(stripes);

        auto picture = displaykit::BitmapData::create(24, 24, true, 0xFF804000);
        // This colour has an alpha of its own, 0x80, which has to combine with the alpha set on
        // the panel.
        picture->fillRect(displaykit::Rectangle(2, 2, 20, 20), 0x80C08040);
        picture->fillRect(displaykit::Rectangle(8, 8, 8, 8), 0xFFE0C080);
        early = rt::make<pxl::PxSliceSprite>(picture, &slice, 44, 36);
        early->set_alpha(0.5);
        early->set_color(0x80C0FF);
        late = rt::make<pxl::PxSliceSprite>(picture, &slice, 44, 36);
        plain = rt::make<pxl::PxSliceSprite>(picture, &slice, 44, 36);
        // Panels 44 wide at 4, 56 and 108 leave gaps of 8 and end at 152. Rows 20 to 55 lie inside
        // the stripes, which cover rows 10 to 69.
        for (auto [panel, x] : {std::pair{early, 4}, std::pair{late, 56}, std::pair{plain, 108}})
        {
            panel->set_x(x);
            panel->set_y(20);
            add(panel);
        }
    }

    void update(double elapsed) override
    {
        pxl::PxState::update(elapsed);
        // The equality makes the change happen once, on the second update, after the panel has had
        // a chance to be drawn plain.
        if (++frames == 2)
        {
            late->set_color(0xFF8040);
            late->set_alpha(0.25);
        }
    }

    pxl::PxRect slice{8, 8, 8, 8};
    std::shared_ptr<pxl::PxSliceSprite> early, late, plain;
    // Counted per instance: with a shared count a second scene would start past 2 and never change
    // its late panel.
    int frames = 0;
};

} // namespace

// Drawn with tiles the widgets look as they do when blitted, within 1 per channel.
TEST(WidgetsGL, TilesDrawTheWidgetsAsBlittingDoes)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    const auto screens = testsupport::renderInBothMethods(rt::classOf<WidgetsScene>());
    EXPECT_EQ(testsupport::countMismatches(screens.tiles, screens.blit), 0);
}

// Alpha and colour reach a nine-slice panel alike in both methods, set before or after its mesh.
TEST(WidgetsGL, FadedTintedPanelsLookAlikeInBothMethods)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    // The run has to last beyond the second update, or the late panel would be captured before its
    // change.
    const auto screens = testsupport::renderInBothMethods(rt::classOf<FadedPanelsScene>(), 4);
    testsupport::saveScreen(screens.blit, "faded-panels-blit.png");
    testsupport::saveScreen(screens.tiles, "faded-panels-tiles.png");
    EXPECT_EQ(testsupport::countMismatches(screens.tiles, screens.blit), 0);
}
