#include "support/RenderMethods.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "pxl/addons/transition/TransitionData.h"
#include "pxl/addons/transition/TransitionFade.h"
#include "pxl/addons/transition/TransitionStatus.h"
#include "pxl/addons/transition/TransitionTiles.h"
#include "pxl/effects/particles/PxParticle.h"
#include "pxl/effects/particles/PxTypedEmitter.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRandom.h"
#include "pxl/math/PxRect.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{

using pxl::TransitionStatus;

// Effects half-way through: a red fade covering a patterned backdrop, a tile transition growing its
// diamonds from the left and, when asked for, a burst of tinted, fading particles.
class EffectsScene : public pxl::PxState
{
    RT_CLASS(EffectsScene, pxl::PxState, "tests.EffectsScene")

public:
    // Whether the scene holds the particle burst.
    static inline bool withParticles = false;

    void create() override
    {
        set_bgColor(0xFF203040);
        // Tiles place objects between game pixels unless the camera snaps them; blitting always
        // snaps. Snapped, the moving particles land on the same game pixels in both methods.
        pxl::PxG::camera->pixelPerfectRender = true;
        pxl::PxG::random->set_initialSeed(11);
        for (int i = 0; i < 4; ++i)
        {
            auto block = rt::make<pxl::PxSprite>(4 + 20 * i, 70);
            block->makeGraphic(16, 40, 0xFF000000 | uint32_t(0x3F * (i + 1)) << 8 | 0xC0);
            add(block);
        }

        auto fadeData = std::make_shared<pxl::TransitionData>("fade", int32_t(0xFFFF2010), 1.0);
        auto fade = rt::make<pxl::TransitionFade>(fadeData);
        fade->start(TransitionStatus::IN);
        add(fade);

        auto region = std::make_shared<pxl::PxRect>(90, 4, 64, 64);
        auto tileData = std::make_shared<pxl::TransitionData>(
            "tiles", int32_t(0xFF40E060), 0.3, std::make_shared<pxl::PxPoint>(1, 0), nullptr, region);
        auto tiles = rt::make<pxl::TransitionTiles>(tileData);
        tiles->setStatus(TransitionStatus::EMPTY);
        tiles->start(TransitionStatus::IN);
        add(tiles);

        if (!withParticles)
            return;
        auto emitter = rt::make<pxl::PxTypedEmitter<pxl::PxParticle>>(110, 90);
        emitter->setSize(20, 10);
        emitter->makeParticles(3, 3, int32_t(0xFFFFFFFF), 24);
        emitter->color->start.min = int32_t(0xFFFF8000);
        emitter->color->start.max = int32_t(0xFFFFFF00);
        emitter->alpha->end.min = 0.2;
        emitter->alpha->end.max = 0.4;
        emitter->start(true);
        add(emitter);
    }
};

// Both methods at the start and part-way through, within 1 per channel.
void compareBothMethods(const char* name)
{
    for (int frames : {2, 12})
    {
        SCOPED_TRACE(frames);
        const auto screens = testsupport::renderInBothMethods(rt::classOf<EffectsScene>(), frames);
        testsupport::saveScreen(screens.blit, std::string(name) + "-" + std::to_string(frames) + "-blit.png");
        testsupport::saveScreen(screens.tiles,
                                std::string(name) + "-" + std::to_string(frames) + "-tiles.png");
        ASSERT_EQ(screens.blit.rgb.size(), 800u * 600u);
        EXPECT_EQ(testsupport::countMismatches(screens.tiles, screens.blit), 0);
        // Not a blank picture: the fade's cover shows over the backdrop.
        EXPECT_NE(screens.blit.at(10 * 5, 100 * 5), 0x203040u);
    }
}

} // namespace

// Drawn with tiles, a fade and a tile transition look as they do when blitted, within 1 per
// channel, at the start and part-way through.
TEST(EffectsGL, TilesDrawTheTransitionsAsBlittingDoes)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    EffectsScene::withParticles = false;
    compareBothMethods("transitions");
}

// A burst of tinted, fading, moving particles looks the same drawn with tiles as blitted: colours,
// alpha and places after the launch and after 10 frames of motion.
TEST(EffectsGL, TilesDrawTheParticlesAsBlittingDoes)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    EffectsScene::withParticles = true;
    compareBothMethods("particles");
    EffectsScene::withParticles = false;
}
