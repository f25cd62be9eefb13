/*
 * Runs one scene of bitmap texts twice in an 800 by 600 window, first blitted, then with GL tiles,
 * and compares the pictures pixel by pixel. The blitted one comes from a window snapshot, the tile
 * one straight from the GL back buffer. Each run resets the global services and boots PxG before
 * making its window.
 */
#include "support/WindowedGame.h"

#include "pxl/PxG.h"
#include "pxl/PxState.h"
#include "pxl/text/PxBitmapText.h"
#include "pxl/text/PxTextAlign.h"
#include "runtime/Make.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{

// Bitmap texts in the built-in font: plain, tinted with an outline, with a shadow, and centred in
// a fixed width over a background. The bordered ones have a pixel of padding, so no border copy
// falls outside the composed picture that blitting draws.
class TextsScene : public pxl::PxState
{
    RT_CLASS(TextsScene, pxl::PxState, "tests.TextsScene")

public:
    void create() override
    {
        set_bgColor(0xFF203040);
        auto text = [this](double x, double y, const std::string& words)
        {
            auto t = rt::make<pxl::PxBitmapText>();
            t->set_x(x);
            t->set_y(y);
            t->set_text(words);
            add(t);
            return t;
        };
        text(4, 4, "Plain text");
        auto outlined = text(4, 20, "Outline");
        outlined->set_padding(1);
        outlined->set_color(0xFF8000);
        outlined->set_borderStyle(pxl::PxTextBorderStyle::OUTLINE);
        outlined->set_borderColor(static_cast<int32_t>(0xFF0000FF));
        auto shadowed = text(4, 36, "Shadow\nTwo lines");
        shadowed->set_padding(1);
        shadowed->set_borderStyle(pxl::PxTextBorderStyle::SHADOW);
        shadowed->set_borderColor(static_cast<int32_t>(0xFF000000));
        auto boxed = text(70, 4, "Centre");
        boxed->set_autoSize(false);
        boxed->set_fieldWidth(60);
        boxed->set_alignment(pxl::PxTextAlign::CENTER);
        boxed->set_background(true);
        boxed->set_backgroundColor(static_cast<int32_t>(0xFF406020));
    }
};

std::vector<uint32_t> blitPicture()
{
    testsupport::resetGlobalServices();
    pxl::PxG::boot();
    testsupport::WindowedGame run(false, rt::classOf<TextsScene>());
    // ASSERT macros return without a value, so they can't be used in a function that returns a
    // vector.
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

// Drawn with tiles, glyph by glyph, the texts look as they do when composed and blitted.
TEST(PxBitmapTextGL, TilesDrawTheTextsAsBlittingDoes)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    const std::vector<uint32_t> blit = blitPicture();
    // The loop below indexes this vector as 800 by 600, so a wrong size must stop the test here.
    ASSERT_EQ(blit.size(), 800u * 600u);

    testsupport::resetGlobalServices();
    pxl::PxG::boot();
    testsupport::WindowedGame run(true, rt::classOf<TextsScene>());
    // The GL calls below need a context, so the test stops without one.
    ASSERT_TRUE(run.window->hasGLContext());
    ASSERT_TRUE(pxl::PxG::renderTile);
    run.run(3);

    run.window->makeCurrent();
    glFinish();
    glReadBuffer(GL_BACK);
    std::vector<unsigned char> rgba(800 * 600 * 4);
    glReadPixels(0, 0, 800, 600, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int mismatches = 0;
    int lit = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
        {
            // GL's rows start at the bottom, the snapshot's at the top: y = 0 reads GL row 599.
            const unsigned char* p = &rgba[size_t((599 - y) * 800 + x) * 4];
            const uint32_t b = blit[size_t(y) * 800 + x];
            lit += p[0] > 0xF0 && p[1] > 0xF0 && p[2] > 0xF0;
            // With b = 0x203040 the channels are 32, 48 and 64; a GL pixel of 33, 48, 64 differs
            // by 1 and still passes.
            const int d[3] = {std::abs(int(p[0]) - int((b >> 16) & 0xFF)),
                              std::abs(int(p[1]) - int((b >> 8) & 0xFF)),
                              std::abs(int(p[2]) - int(b & 0xFF))};
            if (d[0] > 1 || d[1] > 1 || d[2] > 1)
            {
                // Only the first eight mismatches are printed, but all are counted. Dividing by 5
                // gives the game pixel: window x 352 is game x 70.
                if (++mismatches <= 8)
                    ADD_FAILURE() << "at " << x / 5 << "," << y / 5 << " gl " << int(p[0]) << "," << int(p[1])
                                  << "," << int(p[2]) << " blit " << std::hex << b;
            }
        }
    EXPECT_EQ(mismatches, 0);
    // Two pictures without text would match too, so bright pixels are counted in the tile picture.
    EXPECT_GT(lit, 500); // the white glyphs are there
}
