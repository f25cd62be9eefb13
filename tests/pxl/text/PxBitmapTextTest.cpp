#include "pxl/text/PxBitmapText.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/graphics/frames/PxBitmapFont.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/tile/PxDrawQuadsItem.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Make.h"
#include "support/EngineFixture.h"
#include "support/Png.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace pxl;
using displaykit::BitmapData;

namespace
{

// Letters a to z: 3 pixels wide, advance 4, 6 high; the space advances 2. Each glyph is a solid
// white box so drawn pixels show where it went.
std::shared_ptr<PxBitmapFont> boxFont()
{
    auto image = BitmapData::create(26 * 4, 6, true, 0);
    std::string chars = R"(<char id="32" x="0" y="0" width="0" height="0" xadvance="2"/>)";
    for (int i = 0; i < 26; ++i)
    {
        image->fillRect({double(i * 4), 0, 3, 6}, 0xFFFFFFFF);
        chars += "<char id=\"" + std::to_string('a' + i) + "\" x=\"" + std::to_string(i * 4) +
                 R"(" y="0" width="3" height="6" xadvance="4"/>)";
    }
    return PxBitmapFont::fromAngelCode(
        image, R"(<font><info size="6" face="Box" bold="0" italic="0"/><common lineHeight="6"/><chars>)" +
                   chars + "</chars></font>");
}

class PxBitmapTextTest : public testsupport::GameSizeTest
{
protected:
    static void useTiles()
    {
        PxG::renderTile = true;
        PxG::renderBlit = false;
    }
    std::shared_ptr<PxBitmapText> make(const std::string& text)
    {
        auto t = rt::make<PxBitmapText>(boxFont());
        t->set_text(text);
        return t;
    }
    // x of each glyph in a tile list, in order.
    static std::vector<double> xs(const std::vector<double>& triples)
    {
        std::vector<double> out;
        for (size_t i = 1; i < triples.size(); i += 3)
            out.push_back(triples[i]);
        return out;
    }
};

TEST_F(PxBitmapTextTest, NewTextIsLazyAndUsesTheBuiltInFont)
{
    auto t = rt::make<PxBitmapText>();
    EXPECT_EQ(t->get_font(), PxBitmapFont::getDefaultFont());
    EXPECT_EQ(t->get_numLines(), 0);
    EXPECT_TRUE(t->pendingTextChange && t->pendingTextBitmapChange && t->pendingPixelsChange);
    // The empty text: one empty line, the border margin of 1 on each side.
    EXPECT_EQ(t->get_width(), 2);
    EXPECT_EQ(t->get_height(), 7 + 2);
    EXPECT_EQ(t->get_numLines(), 1);
    EXPECT_FALSE(t->pendingTextChange || t->pendingTextBitmapChange || t->pendingPixelsChange);

    // Setters raise flags only; the measures describe the last layout until a size read.
    t->set_text("a\nb");
    EXPECT_TRUE(t->pendingTextChange);
    EXPECT_EQ(t->get_numLines(), 1);
    t->get_height();
    EXPECT_EQ(t->get_numLines(), 2);
    t->set_text("a\nb");
    EXPECT_FALSE(t->pendingTextChange);
}

TEST_F(PxBitmapTextTest, SettersAbsorbOutOfRangeValues)
{
    auto t = make("");
    t->set_alignment(PxTextAlign::JUSTIFY);
    t->set_alignment(PxTextAlign::CENTER);
    EXPECT_EQ(t->get_alignment(), PxTextAlign::JUSTIFY);
    t->set_numSpacesInTab(0);
    EXPECT_EQ(t->get_numSpacesInTab(), 4);
    t->set_autoSize(false);
    EXPECT_EQ(t->set_fieldWidth(-5), 1);
    EXPECT_EQ(t->get_fieldWidth(), 1);
    EXPECT_EQ(t->set_borderQuality(3), 1);
    EXPECT_EQ(t->get_borderQuality(), 1);
    EXPECT_EQ(t->set_alpha(2), 2);
    EXPECT_EQ(t->get_alpha(), 1);
    // Border numbers raise nothing while there is no border.
    t->get_width();
    t->set_borderSize(4);
    EXPECT_FALSE(t->pendingTextBitmapChange);
    // Colours cost a recomposition under blitting.
    t->set_textColor(0xFF00FF00);
    EXPECT_TRUE(t->pendingPixelsChange);
}

TEST_F(PxBitmapTextTest, MeasuresUseAdvancesAndTheLastGlyphsWidth)
{
    auto t = make("");
    EXPECT_EQ(t->getStringWidth(""), 0);
    EXPECT_EQ(t->getStringWidth("ab"), 4 + 3);
    EXPECT_EQ(t->getStringWidth("a b"), 4 + 2 + 3);
    EXPECT_EQ(t->getStringWidth("a\tb"), 4 + 8 + 3);
    t->set_letterSpacing(2);
    EXPECT_EQ(t->getStringWidth("ab"), 4 + 2 + 3);
    EXPECT_EQ(t->getStringWidth("aZ"), 4 + 2); // a glyph the font lacks measures 0
    EXPECT_EQ(t->getLineWidth(-1), 0);
    EXPECT_EQ(t->getLineWidth(t->get_numLines()), 0);

    t->set_text("ab\nabc");
    t->set_letterSpacing(0);
    t->set_lineSpacing(1);
    EXPECT_EQ(t->get_width(), 11 + 2);
    EXPECT_EQ(t->get_height(), 6 + 1 + 6 + 2);
    EXPECT_EQ(t->_linesWidth, (std::vector<int32_t>{7, 11}));
}

struct LayoutCase
{
    const char* text;
    int32_t fieldWidth; // 0: autoSize
    bool wordWrap, wrapByWord, multiLine;
    std::vector<std::string> lines;
};

TEST_F(PxBitmapTextTest, LayoutWrapsCutsAndTrims)
{
    const LayoutCase cases[] = {
        {"ab cd", 0, true, true, true, {"ab cd"}},
        {"ab cd\r\nx  ", 0, true, true, true, {"ab cd", "x"}},
        {"ab cd ef", 12, true, true, true, {"ab", "cd", "ef"}},
        {"abcdef xy", 12, true, true, true, {"abcdef", "xy"}}, // too wide: alone and still too wide
        {"ab    cd", 12, true, true, true, {"ab", "cd"}},      // overflowing spaces vanish
        {"ab\n\ncd", 12, true, true, true, {"ab", "cd"}},      // blank lines vanish when wrapped
        {"ab-cd", 12, true, true, true, {"ab-", "cd"}},
        {"abcdef", 12, true, false, true, {"abc", "def"}},
        {"ab cdef", 12, true, false, true, {"ab", "cde", "f"}},
        {"abcdef\nab\n\nc", 10, false, true, true, {"abc", "ab", "c"}}, // cut after the crossing char
        {"ab\ncd", 0, true, true, false, {"ab"}},
        {"", 12, true, true, false, {""}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        auto t = make(c.text);
        if (c.fieldWidth > 0)
        {
            t->set_autoSize(false);
            t->set_fieldWidth(c.fieldWidth);
        }
        t->set_wordWrap(c.wordWrap);
        t->set_wrapByWord(c.wrapByWord);
        t->set_multiLine(c.multiLine);
        t->get_width();
        EXPECT_EQ(t->_lines, c.lines);
    }

    // Every script's simple upper case, one character for one; "ß" has none of its own.
    auto upper = make("ab\ncdéÿµ ǅ αω жя ßſı 1-x");
    upper->set_autoUpperCase(true);
    upper->get_width();
    EXPECT_EQ(upper->_lines, (std::vector<std::string>{"AB", "CDÉŸΜ Ǆ ΑΩ ЖЯ ßSI 1-X"}));
    EXPECT_EQ(upper->get_text(), "ab\ncdéÿµ ǅ αω жя ßſı 1-x");

    // Padding narrows the room for the lines.
    auto padded = make("ab cd");
    padded->set_autoSize(false);
    padded->set_fieldWidth(22);
    padded->set_padding(3);
    padded->get_width();
    EXPECT_EQ(padded->_lines, (std::vector<std::string>{"ab", "cd"}));
}

TEST_F(PxBitmapTextTest, SplitsWordsAtSpacesAndAfterHyphens)
{
    auto t = make("");
    std::vector<std::string> words;
    t->splitLineIntoWords("ab  cd-ef -x", words);
    EXPECT_EQ(words, (std::vector<std::string>{"ab", "  ", "cd-", "ef", " ", "-", "x"}));
}

struct AlignCase
{
    std::string alignment;
    int32_t padding;
    double x;
};

// Positions of the glyphs: the tile lists hold them directly.
TEST_F(PxBitmapTextTest, AlignmentPlacesEachLine)
{
    useTiles();
    const AlignCase cases[] = {{PxTextAlign::LEFT, 2, 2},
                               {PxTextAlign::CENTER, 2, 7},
                               {PxTextAlign::RIGHT, 2, 12},
                               {"Center", 2, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.alignment);
        auto t = make("abc"); // 11 wide
        t->set_autoSize(false);
        t->set_fieldWidth(25);
        t->set_padding(c.padding);
        t->set_alignment(c.alignment);
        t->checkPendingChanges(true);
        EXPECT_EQ(t->frameWidth, 25);
        ASSERT_EQ(t->textData.size(), 9u);
        EXPECT_EQ(t->textData[1], c.x);
        EXPECT_EQ(t->textData[2], c.padding);
    }
}

TEST_F(PxBitmapTextTest, JustifyWidensSpacesOnly)
{
    useTiles();
    auto t = make("abcd\nab c\nabc");
    t->set_alignment(PxTextAlign::JUSTIFY);
    t->checkPendingChanges(true);
    // Widest line 15; "ab c" measures 13, so its one space becomes 2 + 15 - 13 = 4 wide.
    EXPECT_EQ(xs(t->textData), (std::vector<double>{0, 4, 8, 12, 0, 4, 12, 0, 4, 8}));
    // A text with no space at all stays left-aligned (no division by zero).
    auto solid = make("abc");
    solid->set_alignment(PxTextAlign::JUSTIFY);
    solid->checkPendingChanges(true);
    EXPECT_EQ(xs(solid->textData), (std::vector<double>{0, 4, 8}));
}

struct BorderCase
{
    PxTextBorderStyle style;
    double size, quality;
    std::vector<double> offsets; // x of each copy of a glyph at 0
};

TEST_F(PxBitmapTextTest, BorderCopiesComeBeforeTheText)
{
    useTiles();
    const BorderCase cases[] = {
        {PxTextBorderStyle::NONE, 1, 0, {}},
        {PxTextBorderStyle::OUTLINE, 1, 0, {-1, 0, 1, -1, 1, -1, 0, 1}},
        {PxTextBorderStyle::OUTLINE_FAST, 2, 1, {-1, 1, -1, 1, -2, 2, -2, 2}},
        {PxTextBorderStyle::OUTLINE, 2, 1, {-1, 0, 1, -1, 1, -1, 0, 1, -2, 0, 2, -2, 2, -2, 0, 2}},
    };
    for (const auto& c : cases)
    {
        auto t = make("a");
        t->setBorderStyle(c.style, 0xFFFF0000, c.size, c.quality);
        t->checkPendingChanges(true);
        EXPECT_EQ(xs(t->borderDrawData), c.offsets);
        EXPECT_EQ(t->textDrawData, (std::vector<double>{'a', 0, 0}));
    }

    auto shadow = make("a");
    shadow->setBorderStyle(PxTextBorderStyle::SHADOW, 0xFF000000, 2);
    EXPECT_TRUE(shadow->shadowOffset->equals(PxPoint::weak(2, 2)));
    shadow->checkPendingChanges(true);
    EXPECT_EQ(shadow->borderDrawData, (std::vector<double>{'a', 1, 1, 'a', 2, 1, 'a', 1, 2, 'a', 2, 2}));
    // The frame gains the border margin; the tile size and origin follow the frame.
    EXPECT_EQ(shadow->frameWidth, 3 + 4);
    EXPECT_EQ(shadow->origin->get_x(), 3.5);
}

TEST_F(PxBitmapTextTest, ClipRectFiltersTileGlyphs)
{
    useTiles();
    auto t = make("abcd"); // 15 + 2 wide
    PxRect* clip = PxRect::get(0, 0, 6, 6);
    t->set_clipRect(clip);
    t->checkPendingChanges(true);
    EXPECT_EQ(xs(t->textDrawData),
              (std::vector<double>{0, 4})); // "b" crosses the edge, "c" and "d" lie beyond
    t->set_clipRect(nullptr);
    clip->put();
    // Colours raise nothing under tiles: they are read at each draw.
    t->set_textColor(0xFF00FF00);
    EXPECT_FALSE(t->pendingPixelsChange);
}

// The composed picture of a short outlined text in a game font, against a stored picture.
TEST_F(PxBitmapTextTest, BlitPixelsMatchTheStoredPicture)
{
    auto font = PxBitmapFont::fromAngelCode(std::string("assets/images/simple_font.png"),
                                            std::string("assets/images/simple_font.xml"));
    auto t = rt::make<PxBitmapText>(font);
    t->set_text("Hi 42");
    t->setBorderStyle(PxTextBorderStyle::OUTLINE, static_cast<int32_t>(0xFF801020));
    t->set_useTextColor(true);
    t->set_textColor(static_cast<int32_t>(0xFFFFE060));
    t->set_background(true);
    t->set_backgroundColor(static_cast<int32_t>(0xFF203040));
    t->get_width();
    const auto pixels = t->get_pixels();
    ASSERT_NE(pixels, nullptr);

    const std::string path = std::string(ZANTHROP_TEST_DATA) + "/text/outlined.png";
    if (std::getenv("ZANTHROP_WRITE_FIXTURES"))
    {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < pixels->height(); ++y)
            for (int x = 0; x < pixels->width(); ++x)
            {
                const uint32_t p = pixels->getPixel32(x, y);
                rgba.insert(rgba.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
            }
        std::ofstream(path, std::ios::binary)
            << testsupport::encodePng(pixels->width(), pixels->height(), 4, rgba);
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const auto expected = testsupport::decodePicture(bytes.str());
    ASSERT_TRUE(expected.has_value()) << path;
    ASSERT_EQ(expected->width, pixels->width());
    ASSERT_EQ(expected->height, pixels->height());
    for (int y = 0; y < expected->height; ++y)
        for (int x = 0; x < expected->width; ++x)
            ASSERT_EQ(pixels->getPixel32(x, y), expected->at(x, y)) << x << "," << y;
}

// Tile drawing on one camera, read back from its draw stack (no GL needed).
class PxBitmapTextTileDrawTest : public PxBitmapTextTest
{
protected:
    void SetUp() override
    {
        PxBitmapTextTest::SetUp();
        useTiles();
        camera = rt::make<PxCamera>(0, 0, 160, 120, 1);
    }
    void TearDown() override
    {
        camera->destroy(); // its items hold the graphics
        PxBitmapTextTest::TearDown();
    }
    std::shared_ptr<PxBitmapText> onCamera(const std::string& text, double x, double y)
    {
        auto t = make(text);
        t->set_cameras(std::make_shared<PxCameraList>(PxCameraList{camera}));
        t->set_x(x);
        t->set_y(y);
        return t;
    }
    std::vector<std::shared_ptr<PxDrawQuadsItem>> items() const
    {
        std::vector<std::shared_ptr<PxDrawQuadsItem>> out;
        for (auto item = camera->get_headOfDrawStack(); item; item = item->next)
            out.push_back(std::static_pointer_cast<PxDrawQuadsItem>(item));
        return out;
    }
    // Quad q's value at `at` of its 6 transform values (4 = tx, 5 = ty).
    static double transform(const PxDrawQuadsItem& item, int q, int at)
    {
        return item.transforms[q * 6 + at];
    }
    static std::vector<double> txs(const PxDrawQuadsItem& item)
    {
        std::vector<double> out;
        for (int q = 0; q < item.transforms.length() / 6; ++q)
            out.push_back(transform(item, q, 4));
        return out;
    }

    std::shared_ptr<PxCamera> camera;
};

TEST_F(PxBitmapTextTileDrawTest, BackgroundThenBordersThenTextInOneBatchOfTheFont)
{
    auto t = onCamera("ab", 10, 20); // 7 wide, 9 by 8 with the border margin
    t->setBorderStyle(PxTextBorderStyle::OUTLINE_FAST, static_cast<int32_t>(0xFF0000FF));
    t->set_background(true);
    t->set_backgroundColor(static_cast<int32_t>(0x80FF0000));
    t->set_color(0x808080);
    t->set_alpha(0.5);
    t->draw();

    const auto drawn = items();
    ASSERT_EQ(drawn.size(), 2u);
    // The background: the 10 by 10 white pixel stretched over the frame.
    EXPECT_EQ(drawn[0]->graphics, PxG::bitmap->get_whitePixel()->parent);
    ASSERT_EQ(drawn[0]->transforms.length(), 6);
    EXPECT_DOUBLE_EQ(transform(*drawn[0], 0, 0), 0.9);
    EXPECT_DOUBLE_EQ(transform(*drawn[0], 0, 3), 0.8);
    EXPECT_DOUBLE_EQ(transform(*drawn[0], 0, 4), 10);
    EXPECT_DOUBLE_EQ(transform(*drawn[0], 0, 5), 20);
    EXPECT_DOUBLE_EQ(drawn[0]->alphas[0], 128 / 255.0 * 0.5);

    const auto& glyphs = *drawn[1];
    EXPECT_EQ(glyphs.graphics, t->get_font()->parent);
    // Four copies of both glyphs, then the front glyphs, all at the text's place.
    EXPECT_EQ(txs(glyphs), (std::vector<double>{9, 13, 11, 15, 9, 13, 11, 15, 10, 14}));
    EXPECT_DOUBLE_EQ(transform(glyphs, 0, 5), 19);
    EXPECT_DOUBLE_EQ(transform(glyphs, 9, 5), 20);
    // Colours: the border's blue and the front's white, each times the sprite's tint and alpha.
    ASSERT_TRUE(glyphs.colorMultipliers.has_value());
    const auto& m = *glyphs.colorMultipliers;
    EXPECT_EQ((std::vector<double>{m[0], m[1], m[2]}), (std::vector<double>{0, 0, 128 / 255.0}));
    EXPECT_EQ((std::vector<double>{m[16 * 9], m[16 * 9 + 1], m[16 * 9 + 2]}),
              (std::vector<double>(3, 128 / 255.0)));
    EXPECT_DOUBLE_EQ(glyphs.alphas[0], 0.5);

    // Colour and alpha changes reach the next draw without any update.
    camera->clearDrawStack();
    t->set_alpha(1);
    t->set_textColor(static_cast<int32_t>(0x80FFFFFF));
    t->set_useTextColor(true);
    EXPECT_FALSE(t->pendingTextBitmapChange || t->pendingPixelsChange);
    t->draw();
    EXPECT_DOUBLE_EQ(items()[1]->alphas[9 * 4], 128 / 255.0);
}

TEST_F(PxBitmapTextTileDrawTest, GlyphsScaleAboutTheOriginAndAreClipped)
{
    auto scaled = onCamera("a", 10, 20); // 5 by 8: origin (2.5, 4)
    scaled->scale->set(2, 2);
    scaled->draw();
    ASSERT_EQ(items().size(), 1u);
    EXPECT_DOUBLE_EQ(transform(*items()[0], 0, 0), 2);
    EXPECT_DOUBLE_EQ(transform(*items()[0], 0, 4), 10 + 2.5 - 2 * 2.5);
    EXPECT_DOUBLE_EQ(transform(*items()[0], 0, 5), 20 + 4 - 2 * 4);

    camera->clearDrawStack();
    auto clipped = onCamera("abc", 0, 0);
    PxRect* clip = PxRect::get(0, 0, 5, 6);
    clipped->set_clipRect(clip);
    clipped->draw();
    ASSERT_EQ(items().size(), 1u);
    const auto& rects = items()[0]->rects;
    // "a" whole, one column of "b", nothing of "c".
    ASSERT_EQ(rects.length(), 8);
    EXPECT_EQ(rects[2], 3);
    EXPECT_EQ(rects[6], 1);

    // A clip beside the frame draws nothing at all.
    camera->clearDrawStack();
    clip->set(40, 0, 5, 6);
    clipped->set_clipRect(clip);
    clipped->draw();
    EXPECT_TRUE(items().empty());
    clipped->set_clipRect(nullptr);
    clip->put();
}

TEST_F(PxBitmapTextTest, DestroyReleasesAndLeavesItInert)
{
    auto t = make("ab");
    t->get_width();
    t->destroy();
    EXPECT_EQ(t->get_font(), nullptr);
    EXPECT_EQ(t->shadowOffset, nullptr);
    EXPECT_EQ(t->textBitmap, nullptr);
    t->draw(); // no font: nothing to draw, no crash
}

} // namespace
