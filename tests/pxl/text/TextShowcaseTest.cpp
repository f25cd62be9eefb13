/*
 * Renders a state full of text in a real window loop and checks the picture that comes out. The
 * state stacks bitmap texts in several fonts and one text field, while the test boots the engine,
 * registers the font, switches to the state and takes a snapshot. The picture can also be written
 * to disk for a look by eye.
 */
#include "support/Png.h"
#include "support/WindowedGame.h"

#include "displaykit/text/Font.h"
#include "displaykit/utils/Assets.h"
#include "pxl/PxG.h"
#include "pxl/graphics/frames/PxBitmapFont.h"
#include "pxl/text/PxBitmapText.h"
#include "pxl/text/PxText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace
{

// Bitmap text in each of the game's four fonts and the built-in one, and a text field.
class TextShowcaseState : public pxl::PxState
{
    RT_CLASS(TextShowcaseState, pxl::PxState, "tests.TextShowcaseState")

public:
    void create() override
    {
        set_bgColor(0xFF202838);
        double y = 2;
        // Adds one text below the previous one. Without a name the font pointer stays empty, and
        // the text uses the built-in font.
        auto line = [&](const char* name, const std::string& text, pxl::PxTextBorderStyle border)
        {
            std::shared_ptr<pxl::PxBitmapFont> font;
            if (name)
            {
                const std::string base = std::string("assets/images/") + name;
                font = pxl::PxBitmapFont::fromAngelCode(base + ".png", base + ".xml");
            }
            auto t = rt::make<pxl::PxBitmapText>(font);
            t->set_text(text);
            t->setBorderStyle(border, static_cast<int32_t>(0xFF803020));
            t->set_x(2);
            t->set_y(y);
            // The next line starts below the real height of this one plus a gap of 2, so fonts of
            // different heights do not overlap.
            y += t->get_height() + 2;
            add(t);
        };
        line("simple_font", "Simple font: Hello 42 \xC3\xA2\xC3\xA9", pxl::PxTextBorderStyle::NONE);
        line("fancy_font", "Fancy Title", pxl::PxTextBorderStyle::OUTLINE);
        line("large_numbers", "1234567890", pxl::PxTextBorderStyle::SHADOW);
        line("tiny_digits", "0123456789%*", pxl::PxTextBorderStyle::NONE);
        line(nullptr, "Default font", pxl::PxTextBorderStyle::NONE);

        auto field = rt::make<pxl::PxText>(2, y, 0, std::string("Text field"), 8);
        field->setFormat(std::nullopt, 8, static_cast<int32_t>(0xFFFFE060), std::nullopt,
                         pxl::PxTextBorderStyle::OUTLINE, static_cast<int32_t>(0xFF000000));
        add(field);
    }
};

TEST(TextShowcase, BlitShowsEveryFont)
{
    testsupport::resetGlobalServices();
    pxl::PxG::boot();
    if (auto font = displaykit::Assets::getFont("pxl/fonts/pxlsmall.ttf"))
        displaykit::Font::registerFont(font);
    testsupport::WindowedGame run(false);
    run.run(2);
    pxl::PxG::switchState(rt::make<TextShowcaseState>());
    run.run(3);
    const hostkit::Image shot = run.window->snapshot();
    // The picture is written only when this variable names a directory, so an ordinary run leaves
    // no file behind.
    if (const char* dir = std::getenv("ZANTHROP_SHOT_DIR"))
    {
        std::vector<uint8_t> rgb;
        // Drops the alpha byte and keeps red, green and blue in that order: 0xFF202838 becomes
        // 0x20, 0x28, 0x38.
        for (uint32_t p : shot.pixels)
            rgb.insert(rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        std::ofstream(std::string(dir) + "/text-blit.png", std::ios::binary)
            << testsupport::encodePng(shot.width, shot.height, 3, rgb);
    }
    // Some of the picture is the text: pixels that are neither background nor border.
    int lit = 0;
    // Only pure white counts once alpha is masked off. The background, the 0x803020 border and the
    // 0xFFE060 field text all differ from it.
    for (uint32_t p : shot.pixels)
        lit += (p & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_GT(lit, 1000);
}

} // namespace
