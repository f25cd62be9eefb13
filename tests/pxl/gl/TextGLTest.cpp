#include "support/RenderMethods.h"

#include "displaykit/text/Font.h"
#include "displaykit/utils/Assets.h"
#include "pxl/PxG.h"
#include "pxl/PxState.h"
#include "pxl/graphics/frames/PxBitmapFont.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/text/PxBitmapText.h"
#include "pxl/text/PxText.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{

std::shared_ptr<pxl::PxBitmapFont> gameFont(const std::string& name)
{
    const std::string base = "assets/images/" + name;
    return pxl::PxBitmapFont::fromAngelCode(base + ".png", base + ".xml");
}

// Bitmap text in each of the game's four fonts with a border, texts tinted, faded, coloured, on a
// background, clipped and mirrored, and a text field with an outline.
//
// Blitting composes a text's borders inside its own frame, so it loses copies that cross the
// frame's left or top side, where tiles still draw them. Outlined texts here have a padding as wide
// as their border so both methods draw the same.
class TextScene : public pxl::PxState
{
    RT_CLASS(TextScene, pxl::PxState, "tests.TextGLScene")

public:
    void create() override
    {
        using Border = pxl::PxTextBorderStyle;
        set_bgColor(0xFF202838);
        // Tiles snap to whole pixels only on a camera that asks for it; blitting always does.
        pxl::PxG::camera->pixelPerfectRender = true;
        if (auto font = displaykit::Assets::getFont("pxl/fonts/pxlsmall.ttf"))
            displaykit::Font::registerFont(font);

        double y = 2;
        auto text = [&](const char* font, const std::string& content, double x = 2)
        {
            auto t = rt::make<pxl::PxBitmapText>(font ? gameFont(font) : nullptr);
            t->set_text(content);
            t->set_x(x);
            t->set_y(y);
            add(t);
            return t;
        };
        auto below = [&](const std::shared_ptr<pxl::PxBitmapText>& t) { y += t->get_height() + 1; };

        auto simple = text("simple_font", "Simple: Hello 42 \xC3\xA2\xC3\xA9");
        simple->setBorderStyle(Border::OUTLINE, static_cast<int32_t>(0xFF803020));
        simple->set_padding(1);
        below(simple);
        auto fancy = text("fancy_font", "Fancy Title");
        fancy->setBorderStyle(Border::OUTLINE_FAST, static_cast<int32_t>(0xFF2060C0), 2, 1);
        fancy->set_padding(2);
        below(fancy);
        auto numbers = text("large_numbers", "1234567890");
        numbers->setBorderStyle(Border::SHADOW, static_cast<int32_t>(0xFF000000), 2);
        below(numbers);
        auto digits = text("tiny_digits", "0123456789%*");
        digits->setBorderStyle(Border::SHADOW, static_cast<int32_t>(0xC0FF0000));
        below(digits);

        // Colours read at each tile draw; blitting composes them into the text's bitmap.
        auto tinted = text("simple_font", "Tinted half");
        tinted->set_color(0x60FF90);
        tinted->set_alpha(0.5);
        auto coloured = text("simple_font", "Coloured", 80);
        coloured->set_useTextColor(true);
        coloured->set_textColor(static_cast<int32_t>(0xFFFFC040));
        coloured->set_background(true);
        coloured->set_backgroundColor(static_cast<int32_t>(0xFF304080));
        coloured->setBorderStyle(Border::SHADOW, static_cast<int32_t>(0xFF101010));
        below(coloured);

        auto plain = text(nullptr, "Default font");
        auto clipped = text("simple_font", "Clipped text", 90);
        clipped->set_clipRect(&clip);
        auto mirrored = text("fancy_font", "Mirror", 90);
        mirrored->set_y(y + clipped->get_height() + 1);
        mirrored->set_flipX(true);
        y += std::max(plain->get_height(), clipped->get_height() + mirrored->get_height()) + 2;

        auto field = rt::make<pxl::PxText>(2, y, 0, std::string("Text field"), 8);
        field->setFormat(std::nullopt, 8, static_cast<int32_t>(0xFFFFE060), std::nullopt,
                         pxl::PxTextBorderStyle::OUTLINE, static_cast<int32_t>(0xFF000000));
        add(field);
        // Scaled about an origin between pixels (an odd width).
        auto big = text("tiny_digits", "357", 134);
        big->set_y(y - 14);
        big->scale->set(2, 2);
        auto wrapped = rt::make<pxl::PxText>(70, y, 80, std::string("A text field that wraps"), 8);
        wrapped->set_color(0x80FFA0);
        add(wrapped);
    }

    pxl::PxRect clip{0, 0, 30, 6}; // the text keeps a pointer to it
};

} // namespace

// Bitmap text and text fields look the same drawn with tiles as blitted, within 1 per channel.
TEST(TextGL, TilesDrawTextAsBlittingDoes)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    const auto screens = testsupport::renderInBothMethods(rt::classOf<TextScene>());
    testsupport::saveScreen(screens.blit, "text-blit.png");
    testsupport::saveScreen(screens.tiles, "text-tiles.png");
    EXPECT_EQ(testsupport::countMismatches(screens.tiles, screens.blit), 0);
    // The text is really there: many pixels are neither the background nor a border colour.
    int lit = 0;
    for (uint32_t p : screens.tiles.rgb)
        lit += p == 0xFFFFFF;
    EXPECT_GT(lit, 2000);
}
