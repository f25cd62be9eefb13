/*
 * Checks that a text sprite turns its text, character formats and borders into the bitmap of its
 * graphic. Setters mark the text as needing a rendering, and the next read of its width carries
 * that out, so tests that look at a rendered result read the width first. Format ranges are kept
 * beside the text and reach the inner text field during that rendering. The fixture registers the
 * font before each test body.
 */
#include "pxl/text/PxText.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/text/Font.h"
#include "displaykit/text/TextField.h"
#include "displaykit/utils/Assets.h"
#include "pxl/PxG.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/system/PxAssets.h"
#include "runtime/Make.h"
#include "runtime/Number.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace pxl;
using displaykit::TextFormatAlign;

namespace
{

class PxTextTest : public testsupport::GameSizeTest
{
protected:
    void SetUp() override
    {
        GameSizeTest::SetUp();
        // The engine's own font, as the program registers it at start.
        if (auto font = displaykit::Assets::getFont("pxl/fonts/pxlsmall.ttf"))
            displaykit::Font::registerFont(font);
    }
    static std::shared_ptr<PxTextFormat> red() { return std::make_shared<PxTextFormat>(0xFF0000); }
    // Reduces the stored ranges to start and end pairs in their stored order, so a whole list can
    // be compared with a literal. The format is left out: ranges of two formats with the same
    // bounds look alike here.
    static std::vector<std::pair<int32_t, int32_t>> ranges(const PxText& t)
    {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (const auto& r : t.get_formatRanges())
            out.emplace_back(r.range.start, r.range.end);
        return out;
    }
};

TEST_F(PxTextTest, FirstGraphicIsOneLineHigh)
{
    auto t = rt::make<PxText>(5, 6);
    EXPECT_EQ(t->get_text(), "");
    // The field holds one space while get_text still reports an empty string. The line height
    // checked below is measured from this field.
    EXPECT_EQ(t->textField->get_text(), " ");
    EXPECT_FALSE(t->get_regen());
    ASSERT_NE(t->get_graphic(), nullptr);
    EXPECT_EQ(t->get_graphic()->key, "text");
    EXPECT_EQ(t->get_font(), std::string(PxAssets::FONT_DEFAULT));
    EXPECT_EQ(t->get_size(), 8);
    const double lineHeight = t->textField->get_textHeight();
    EXPECT_GT(lineHeight, 0);
    // The bitmap is 4 higher than the measured text, cut to a whole number: a text height of 10.5
    // would give 14.
    EXPECT_EQ(t->get_graphic()->height, rt::toInt(lineHeight + 4));
    EXPECT_TRUE(t->get_autoSize());
    EXPECT_FALSE(t->get_wordWrap());
    EXPECT_EQ(t->get_allowCollisions(), 0);

    // A second text takes the next free key.
    auto other = rt::make<PxText>(0, 0, 0, std::string("Hi"));
    EXPECT_NE(other->get_graphic()->key, "text");
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    EXPECT_EQ(other->get_graphic()->key->rfind("text", 0), 0u);

    // An emptied text keeps its height and shows nothing.
    other->set_text("");
    const int32_t height = other->get_graphic()->height;
    // This read is made for its side effect: it renders the emptied text, so the height and pixels
    // checked next are the new ones.
    other->get_width();
    EXPECT_EQ(other->get_graphic()->height, height);
    const auto& cleared = *other->get_graphic()->bitmap;
    for (int y = 0; y < cleared.height(); ++y)
        for (int x = 0; x < cleared.width(); ++x)
            ASSERT_EQ(cleared.getPixel32(x, y), 0u);
}

TEST_F(PxTextTest, ChangesRenderOnceAtTheNextRead)
{
    auto t = rt::make<PxText>(0, 0, 0, std::string("abc"));
    // Setting the text it already has leaves nothing to render.
    t->set_text("abc");
    EXPECT_FALSE(t->get_regen());
    t->set_text("Hello");
    EXPECT_TRUE(t->get_regen());
    const double w = t->get_width();
    EXPECT_FALSE(t->get_regen());
    EXPECT_GT(w, 0);
    EXPECT_EQ(t->get_graphic()->width, rt::toInt(t->textField->get_width()));

    // Giving a width switches the text from sizing itself to wrapping inside that width.
    t->set_fieldWidth(100);
    EXPECT_FALSE(t->get_autoSize());
    EXPECT_TRUE(t->get_wordWrap());
    t->get_width();
    EXPECT_EQ(t->get_graphic()->width, 100);
    EXPECT_EQ(t->get_graphic()->height, rt::toInt(t->textField->get_textHeight() + 4));
    // The field is kept 1.2 times as high as the sprite: a sprite of 20 goes with a field of 24.
    EXPECT_EQ(t->textField->get_height(), t->get_height() * 1.2);
    const auto graphic = t->get_graphic();
    // Forces a rendering although nothing changed, which shows whether the graphic object itself
    // is kept or replaced.
    t->drawFrame(true);
    EXPECT_EQ(t->get_graphic(), graphic); // same size: the bitmap is reused

    // A fractional width never equals the bitmap's: each rendering makes a new graphic.
    t->set_fieldWidth(100.5);
    t->get_width();
    const auto first = t->get_graphic();
    // The bitmap drops the fraction, so 100.5 is compared with 100 at every rendering and found
    // different.
    EXPECT_EQ(first->width, 100);
    t->drawFrame(true);
    EXPECT_NE(t->get_graphic(), first);
}

TEST_F(PxTextTest, CharacterProperties)
{
    auto t = rt::make<PxText>(0, 0, 0, std::string("abc"));
    t->set_color(static_cast<int32_t>(0xFF00FF00));
    EXPECT_EQ(t->get_defaultFormat().color, 0x00FF00u);
    // Clears the pending rendering, so the flag read after the next set_color can only come from
    // that call.
    t->get_width();
    // Only the alpha byte differs from the colour set before. The lower 24 bits are equal, so
    // nothing is rendered again and get_color still reports the first value with its 0xFF alpha.
    t->set_color(static_cast<int32_t>(0x8000FF00));
    EXPECT_FALSE(t->get_regen());
    EXPECT_EQ(t->get_color(), static_cast<int32_t>(0xFF00FF00));
    EXPECT_EQ(t->textField->getTextFormat(0).color, 0x00FF00u);

    t->set_alpha(0.5);
    // Alpha goes into the colour transform, while the text's green stays in its format: the red
    // multiplier is still 1 although the colour has no red.
    EXPECT_EQ(t->colorTransform.alphaMultiplier, 0.5);
    EXPECT_EQ(t->colorTransform.greenMultiplier, 1);
    EXPECT_EQ(t->colorTransform.redMultiplier, 1);

    t->set_bold(false); // unset differs from false
    EXPECT_TRUE(t->get_regen());

    // While a system font is set, get_font still reports the default font, and the embedded flag
    // is off. Setting a font asset turns it on again.
    t->set_systemFont("Some System Face");
    EXPECT_FALSE(t->get_embedded());
    EXPECT_EQ(t->get_font(), std::string(PxAssets::FONT_DEFAULT));
    t->set_font(std::string("pxl/fonts/pxlmono.ttf")); // a font asset: its family name
    EXPECT_EQ(t->get_font(), "Pxl Mono");
    EXPECT_TRUE(t->get_embedded());
    t->set_font(std::nullopt);
    EXPECT_EQ(t->get_font(), std::string(PxAssets::FONT_DEFAULT));

    // Alignment names are matched by exact case, so "Center" is unknown and falls back to left.
    t->set_alignment(std::string("Center"));
    EXPECT_EQ(t->get_defaultFormat().align, TextFormatAlign::LEFT);
    EXPECT_EQ(t->get_alignment(), "left");
    t->set_alignment(PxTextAlign::RIGHT);
    EXPECT_EQ(t->get_alignment(), "right");
}

TEST_F(PxTextTest, BorderSetters)
{
    auto t = rt::make<PxText>(0, 0, 0, std::string("abc"));
    // The quality is held between 0 and 1, and the setter returns the value kept, not the one
    // passed.
    EXPECT_EQ(t->set_borderQuality(2), 1);
    EXPECT_EQ(t->set_borderQuality(-1), 0);
    // No border style: nothing to render again, but the border's alpha is still noted.
    t->set_borderColor(static_cast<int32_t>(0x80000000));
    t->set_borderSize(3);
    EXPECT_FALSE(t->get_regen());
    EXPECT_TRUE(t->get_hasBorderAlpha());

    // Without arguments setFormat puts the defaults back: the border size goes from 3 to 1 and the
    // quality from 0 to 1.
    t->setFormat();
    EXPECT_EQ(t->get_font(), std::string(PxAssets::FONT_DEFAULT));
    EXPECT_EQ(t->get_size(), 8);
    EXPECT_EQ(t->get_defaultFormat().color, 0xFFFFFFu);
    EXPECT_EQ(t->borderStyle, PxTextBorderStyle::NONE);
    EXPECT_EQ(t->borderColor, 0);
    // Still set, now with border colour 0: neither that nor 0x80000000 has a full alpha byte.
    EXPECT_TRUE(t->get_hasBorderAlpha());
    EXPECT_EQ(t->borderSize, 1);
    EXPECT_EQ(t->borderQuality, 1);
}

// A translucent black outline lies under an opaque white text.
TEST_F(PxTextTest, TranslucentOutline)
{
    auto t = rt::make<PxText>(0, 0, 0, std::string("HI"), 16);
    t->setBorderStyle(PxTextBorderStyle::OUTLINE, static_cast<int32_t>(0x80000000));
    t->get_width();
    const auto& bitmap = *t->get_graphic()->bitmap;
    int white = 0, shade = 0, other = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
        {
            // Pixels are sorted by exact value, so a blend of text and outline counts as neither
            // white nor shade.
            const uint32_t p = bitmap.getPixel32(x, y);
            if (p == 0xFFFFFFFFu)
                ++white;
            else if (p == 0x80000000u)
                ++shade;
            else if (p != 0)
                ++other;
        }
    EXPECT_GT(white, 0);
    EXPECT_GT(shade, 0);
}

TEST_F(PxTextTest, RangesStaySortedAndCutCleanly)
{
    auto t = rt::make<PxText>(0, 0, 0, std::string("abcdefghijkl"));
    auto f = red();
    auto g = red();
    // Ranges are ordered by start: 2..3 is added second but goes to the front. Among equal starts
    // the earlier one stays first, so 4..5 follows 4..6.
    t->addFormat(f, 4, 6)->addFormat(g, 2, 3)->addFormat(g, 4, 5);
    EXPECT_EQ(ranges(*t), (std::vector<std::pair<int32_t, int32_t>>{{2, 3}, {4, 6}, {4, 5}}));
    EXPECT_EQ(t->get_formatRanges()[1].format, f);

    // Bounds handed to removeFormat, and what must remain of a format that covered 0..10.
    struct Cut
    {
        std::optional<int32_t> start, end;
        std::vector<std::pair<int32_t, int32_t>> left;
    };
    // Cutting 3..6 out of 0..10 leaves 0..3 and 6..10. Ends are exclusive, so 10..12 and -3..0
    // only touch the range and change nothing. Without a start the whole range goes, whatever the
    // end says.
    const Cut cuts[] = {
        {3, 6, {{0, 3}, {6, 10}}}, {0, 4, {{4, 10}}},  {7, 12, {{0, 7}}},    {0, 10, {}}, {-5, 20, {}},
        {10, 12, {{0, 10}}},       {-3, 0, {{0, 10}}}, {std::nullopt, 2, {}}};
    for (const auto& c : cuts)
    {
        auto u = rt::make<PxText>(0, 0, 0, std::string("abcdefghijkl"));
        // The range of g lies inside that of f and must survive the removal, since only ranges of
        // the given format are cut.
        u->addFormat(f, 0, 10)->addFormat(g, 1, 2);
        u->removeFormat(f, c.start, c.end);
        auto left = ranges(*u);
        left.erase(std::find(left.begin(), left.end(), std::pair<int32_t, int32_t>{1, 2}));
        // In the failure message -99 marks a bound that was not given.
        EXPECT_EQ(left, c.left) << c.start.value_or(-99) << ".." << c.end.value_or(-99);
    }
}

TEST_F(PxTextTest, FormatsReachTheTextField)
{
    auto t = rt::make<PxText>(0, 0, 0, std::string("abcdefgh"));
    auto f = red();
    // A closed range, one without an end, and one wholly beyond the eight characters. The second
    // colours character 6 but not 7, and the third colours nothing.
    t->addFormat(f, 2, 5)->addFormat(f, 6)->addFormat(f, 20, 30);
    t->get_width();
    std::string coloured;
    for (int i = 0; i < 8; ++i)
        coloured += t->textField->getTextFormat(i).color == 0xFF0000u ? 'r' : '.';
    EXPECT_EQ(coloured, "..rrr.r.");

    // An end beyond the text is cut to it.
    auto whole = rt::make<PxText>(0, 0, 0, std::string("abc"));
    whole->addFormat(f, 1, 99);
    whole->get_width();
    EXPECT_EQ(whole->textField->getTextFormat(2).color, 0xFF0000u);
    whole->clearFormats();
    whole->get_width();
    EXPECT_EQ(whole->textField->getTextFormat(2).color, 0xFFFFFFu);
}

// One markup input, the text expected once the markers are removed, and the ranges expected from
// them.
struct MarkupCase
{
    const char* input;
    const char* text;
    std::vector<std::pair<int32_t, int32_t>> ranges;
};

TEST_F(PxTextTest, MarkupBecomesRanges)
{
    auto f = red();
    auto g = red();
    const std::vector<PxTextFormatMarkerPair> rules = {{f, "*"}, {g, "_"}};
    // Positions refer to the text without markers: in "*a_b_c*" the star pair covers 0..3 of "abc"
    // and the underscore pair 1..2. A marker that is not closed, as in "ab*cd", gives a range with
    // end -1.
    const MarkupCase cases[] = {
        {"a*b*c", "abc", {{1, 2}}}, {"*a_b_c*", "abc", {{0, 3}, {1, 2}}}, {"ab*cd", "abcd", {{2, -1}}},
        {"plain", "plain", {}},     {"é*é*é", "ééé", {{1, 2}}}, // positions count characters, not bytes
    };
    for (const auto& c : cases)
    {
        auto t = rt::make<PxText>(0, 0, 0, std::string("old"));
        t->applyMarkup(c.input, rules);
        EXPECT_EQ(t->get_text(), c.text);
        EXPECT_EQ(ranges(*t), c.ranges) << c.input;
    }

    auto untouched = rt::make<PxText>(0, 0, 0, std::string("old"));
    // Without rules the call does nothing at all: the input does not even replace the old text.
    untouched->applyMarkup("a*b*", {});
    EXPECT_EQ(untouched->get_text(), "old");
}

} // namespace
