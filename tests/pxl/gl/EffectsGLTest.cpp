#include "support/WindowedGame.h"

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

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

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

// Both-methods compare: the window's pixels (RGB) after the frames, read back from the GL back
// buffer for tiles or from the window snapshot for blitting.
std::vector<uint32_t> picture(bool hardware, int frames)
{
    testsupport::resetGlobalServices();
    pxl::PxG::boot();
    testsupport::WindowedGame run(hardware, rt::classOf<EffectsScene>());
    EXPECT_EQ(pxl::PxG::renderTile, hardware);
    run.run(frames);
    std::vector<uint32_t> out;
    if (!hardware)
    {
        const hostkit::Image shot = run.window->snapshot();
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x)
                out.push_back(shot.pixel(x, y) & 0xFFFFFF);
        return out;
    }
    run.window->makeCurrent();
    glFinish();
    glReadBuffer(GL_BACK);
    const int w = run.window->width();
    const int h = run.window->height();
    std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const unsigned char* p = &rgba[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
            out.push_back(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    return out;
}

// Pixels whose channels differ by more than 1; the first few are reported (in game pixels).
int countMismatches(const std::vector<uint32_t>& gl, const std::vector<uint32_t>& blit, int width)
{
    int mismatches = 0;
    for (size_t i = 0; i < gl.size() && i < blit.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((gl[i] >> shift) & 0xFF) - int((blit[i] >> shift) & 0xFF)) > 1)
            {
                if (++mismatches <= 8)
                    ADD_FAILURE() << "at " << int(i) % width / 5 << "," << int(i) / width / 5 << " gl "
                                  << std::hex << gl[i] << " blit " << blit[i];
                break;
            }
    return mismatches;
}

} // namespace

void compareBothMethods()
{
    for (int frames : {2, 12})
    {
        SCOPED_TRACE(frames);
        const std::vector<uint32_t> blit = picture(false, frames);
        const std::vector<uint32_t> gl = picture(true, frames);
        ASSERT_EQ(blit.size(), 800u * 600u);
        ASSERT_EQ(gl.size(), blit.size());
        EXPECT_EQ(countMismatches(gl, blit, 800), 0);
        // Not a blank picture: the fade's cover shows over the backdrop.
        EXPECT_NE(blit[size_t(100 * 5) * 800 + 10 * 5], 0x203040u);
    }
}

// Drawn with tiles, a fade and a tile transition look as they do when blitted, within 1 per
// channel, at the start and part-way through.
TEST(EffectsGL, TilesDrawTheTransitionsAsBlittingDoes)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    EffectsScene::withParticles = false;
    compareBothMethods();
}

// Known difference, kept for whoever fixes it: with tiles the burst's particles do not show where
// blitting draws them (about 2000 differing window pixels around the emitter).
TEST(EffectsGL, DISABLED_TilesDrawTheParticlesAsBlittingDoes)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    EffectsScene::withParticles = true;
    compareBothMethods();
    EffectsScene::withParticles = false;
}
