/*
 * Builds bitmap fonts in four ways and reads back their glyph frames, advances and metrics: from a
 * picture with an XML description, from a grid of equal cells, from boxes found by scanning
 * pixels, and from built-in data. Fonts are remembered by picture, so asking again for the same
 * picture gives the font made first, and a test that wants a new font has to bring a new bitmap or
 * graphic. The fixture supplies one picture and a helper that wraps glyph records in a full
 * description. Pool and trace counters show what the reader does with glyphs it skips.
 */
#include "pxl/graphics/frames/PxBitmapFont.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "runtime/Error.h"
#include "support/GraphicCache.h"
#include "support/TraceLog.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

using namespace pxl;
using displaykit::BitmapData;

namespace
{

// GoogleTest makes a new fixture object for each test, so the picture below is new each time and
// no font from an earlier test is attached to it.
class PxBitmapFontTest : public testsupport::GraphicCacheTest
{
protected:
    std::shared_ptr<BitmapData> image = BitmapData::create(64, 64, true, 0xFF000000);

    // Wraps glyph records in a complete description. The line height is fixed at 5, which is the
    // base for the height checks below, while info replaces the whole attribute list, so a caller
    // can leave one attribute out to provoke an error.
    static std::string xml(const std::string& chars,
                           const std::string& info = R"(size="9" face="T" bold="0" italic="0")")
    {
        return "<font><info " + info + R"(/><common lineHeight="5"/><chars>)" + chars + "</chars></font>";
    }
};

// Expected values of one embedded font. The glyph count is compared with the number of frames, so
// characters that only have an advance, such as the space, do not add to it.
struct GameFont
{
    const char* name;
    int32_t size, lineHeight, spaceWidth;
    size_t glyphs;
};

// The four fonts the asset kit makes, read from the embedded assets.
TEST_F(PxBitmapFontTest, GameFontsHaveTheirMetrics)
{
    const GameFont fonts[] = {{"simple_font", 6, 6, 2, 96},
                              {"fancy_font", 6, 6, 4, 94},
                              {"large_numbers", 8, 8, 8, 12},
                              {"tiny_digits", 7, 7, 2, 12}};
    // Picture and description share one base path and differ only in their ending, so the name
    // alone selects both and also labels a failure.
    for (const auto& f : fonts)
    {
        SCOPED_TRACE(f.name);
        const std::string base = std::string("assets/images/") + f.name;
        auto font = PxBitmapFont::fromAngelCode(base + ".png", base + ".xml");
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->size, f.size);
        EXPECT_EQ(font->lineHeight, f.lineHeight);
        EXPECT_EQ(font->spaceWidth, f.spaceWidth);
        EXPECT_EQ(font->frames.size(), f.glyphs);
        EXPECT_EQ(font->minOffsetX, 0);
        // The space and the tab have no glyph; the tab has no advance either.
        EXPECT_FALSE(font->charExists(32));
        EXPECT_FALSE(font->charExists(9));
        EXPECT_EQ(font->getCharAdvance(9), 0);
        // The two flags together keep the font's graphic in the cache: it persists, and it is not
        // destroyed when its last user lets go.
        EXPECT_TRUE(font->parent->persist);
        EXPECT_FALSE(font->parent->get_destroyOnNoUse());
        // One font per image, whatever description a later call passes.
        EXPECT_EQ(PxBitmapFont::fromAngelCode(base + ".png", std::string("<broken")), font);
    }
}

// Follows two records through to their frames. The stored rectangle holds only the visible pixels,
// while source size and offset describe the full cell they are placed in.
TEST_F(PxBitmapFontTest, GlyphRecordsOfTheLargeNumbers)
{
    auto font = PxBitmapFont::fromAngelCode(std::string("assets/images/large_numbers.png"),
                                            std::string("assets/images/large_numbers.xml"));
    ASSERT_NE(font, nullptr);
    auto one = font->getCharFrame(49);
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->frame->equals(PxRect::weak(30, 0, 6, 8)));
    // The cell is as wide as the offset plus the pixels: 2 + 6 = 8. Its height is the line height,
    // 8.
    EXPECT_TRUE(one->sourceSize->equals(PxPoint::weak(8, 8)));
    EXPECT_TRUE(one->offset->equals(PxPoint::weak(2, 0)));
    EXPECT_EQ(font->getCharAdvance(49), 8);
    EXPECT_EQ(font->getCharWidth(49), 8);
    auto star = font->getCharFrame(42);
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->frame->equals(PxRect::weak(0, 30, 5, 5)));
    // Here 3 + 5 = 8 in both directions, so the 5 by 5 star ends exactly at the right and bottom
    // edges of its cell.
    EXPECT_TRUE(star->sourceSize->equals(PxPoint::weak(8, 8)));
    EXPECT_TRUE(star->offset->equals(PxPoint::weak(3, 3)));
    // Glyphs are also filed by name, and the name is the character itself as text. Both lookups
    // must lead to the same frame object.
    EXPECT_EQ(font->framesHash.at("1"), one);
}

TEST_F(PxBitmapFontTest, AngelCodeAttributes)
{
    // The records mix the two ways to name a character, a number in id and text in letter. The
    // doubly escaped quote leaves the XML parser as the text &quot;, which the reader still has to
    // turn into code 34. The code 65 appears twice with different rectangles and advances, so the
    // checks can tell which record was kept.
    auto font = PxBitmapFont::fromAngelCode(image, xml(R"(
        <char letter="space" x="0" y="0" width="0" height="0" xadvance="3"/>
        <char letter="&amp;quot;" x="0" y="0" width="2" height="2" xadvance="3"/>
        <char id="65" x="4" y="0" width="4" height="5" xoffset="-2" xadvance="4"/>
        <char id="65" x="10" y="0" width="3" height="3" xadvance="9"/>
        <char id="66" x="14" y="0" width="4" height="5" xoffset="2" yoffset="3" xadvance="6"/>
        <char id="é" x="20" y="0" width="3" height="3"/>
        <char letter="é" x="20" y="0" width="3" height="3"/>)",
                                                       R"(size="9" face="Tiny Face" bold="abc" italic="0")"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->fontName, "Tiny Face");
    EXPECT_EQ(font->size, 9);
    // The attribute is "abc", neither a number nor a plain truth word, and still counts as bold;
    // the "0" of italic counts as off.
    EXPECT_TRUE(font->bold);
    EXPECT_FALSE(font->italic);
    // The space has no pixels, but its advance of 3 becomes the width of a space.
    EXPECT_EQ(font->spaceWidth, 3);
    EXPECT_TRUE(font->charExists(34));
    // The first glyph of a code wins, with its advance.
    EXPECT_TRUE(font->getCharFrame(65)->frame->equals(PxRect::weak(4, 0, 4, 5)));
    EXPECT_EQ(font->getCharAdvance(65), 4);
    // A negative x offset reaches left of the pen; a positive one widens the glyph.
    EXPECT_EQ(font->minOffsetX, 2);
    // Code 65 has offset -2 and width 4, and the negative offset does not narrow the glyph: its
    // width stays 4.
    EXPECT_EQ(font->getCharWidth(65), 4);
    // Code 66 has offset 2 and width 4, which gives 2 + 4 = 6.
    EXPECT_EQ(font->getCharWidth(66), 6);
    // A y offset lowers the glyph and so raises the line height; every glyph is that high.
    EXPECT_EQ(font->lineHeight, 8);
    // The quote has only 2 rows of pixels, yet its cell is 8 high, because code 66 sets the line
    // height for the font: y offset 3 plus height 5 is 8, more than the 5 in the description.
    EXPECT_EQ(font->getCharFrame(34)->sourceSize->get_y(), 8);
    // An id without a number is code 0; a letter is its first code point.
    EXPECT_TRUE(font->charExists(0));
    EXPECT_TRUE(font->charExists(0xE9));
    // The record has no xadvance, and a missing one reads as 0 instead of failing.
    EXPECT_EQ(font->getCharAdvance(0xE9), 0);
    // Absent characters never fail.
    EXPECT_EQ(font->getCharFrame(90), nullptr);
    EXPECT_EQ(font->getCharAdvance(90), 0);
    EXPECT_EQ(font->getCharWidth(90), 0);
}

// The reader is given the picture of the first page: glyphs of other pages are left out, with one
// trace, and glyphs without pixels (the space) stay whatever page they name.
TEST_F(PxBitmapFontTest, GlyphsOfOtherPagesAreLeftOut)
{
    // One page layout and its outcome. The first two cases keep all letters, with the page named
    // or left out; the third also puts the space on another page; the fourth has a page value that
    // is not a number, and that glyph C is kept as if it were on the first page.
    const struct Case
    {
        const char* pages[4]; // the page attributes of the glyphs A, B, C and the space
        std::string present, absent;
        const char* traced; // what the trace says, or null for no trace
    } cases[] = {
        {{R"(page="0")", R"(page="0")", R"(page="0")", R"(page="0")"}, "ABC", "", nullptr},
        {{"", "", "", ""}, "ABC", "", nullptr},
        {{R"(page="0")", R"(page="1")", R"(page="2")", R"(page="1")"},
         "A",
         "BC",
         "2 glyph(s) of other pages"},
        {{R"(page="1")", R"(page="0")", R"(page="x")", ""}, "BC", "A", "1 glyph(s) of other pages"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.traced ? c.traced : "one page");
        std::string chars;
        // The letters stand side by side, 4 pixels each, at x = 0, 4 and 8, so they all fit in the
        // 16 by 8 bitmap and none can be lost for lying outside it.
        for (int i = 0; i < 3; ++i)
            chars += "<char id=\"" + std::to_string(65 + i) + "\" x=\"" + std::to_string(4 * i) +
                     R"(" y="0" width="4" height="5" xadvance="5" )" + c.pages[i] + "/>";
        chars += R"(<char id="32" x="0" y="0" width="0" height="0" xadvance="3" )" + std::string(c.pages[3]) +
                 "/>";
        // The log has to exist before the font is read, and a new one for each case keeps the
        // traces of earlier cases out of the count.
        testsupport::TraceLog traces;
        // A new bitmap for each case is needed, since a reused one would give back the font of the
        // case before.
        auto font = PxBitmapFont::fromAngelCode(BitmapData::create(16, 8), xml(chars));
        ASSERT_NE(font, nullptr);
        for (char letter : c.present)
            EXPECT_TRUE(font->charExists(letter)) << letter;
        for (char letter : c.absent)
        {
            EXPECT_FALSE(font->charExists(letter)) << letter;
            EXPECT_EQ(font->getCharAdvance(letter), 0) << letter;
        }
        // The width of the space holds in all four cases, even in the third, where the space names
        // page 1.
        EXPECT_EQ(font->spaceWidth, 3);
        if (c.traced)
        {
            // Skipped glyphs are reported together: the third case leaves out B and C but gives
            // one line that counts 2. The space is not in that count.
            ASSERT_EQ(traces.lines.size(), 1u);
            EXPECT_NE(traces.lines[0].find(c.traced), std::string::npos) << traces.lines[0];
        }
        else
        {
            EXPECT_TRUE(traces.lines.empty());
        }
    }
}

// The caller may parse the XML first and pass the document, which takes the place of the text in
// the call.
TEST_F(PxBitmapFontTest, AParsedTreeIsReadAsIs)
{
    pugi::xml_document doc;
    // The string made by xml() lives until the end of this full expression, long enough for
    // load_string, which keeps its own copy.
    ASSERT_TRUE(doc.load_string(xml(R"(<char id="65" x="0" y="0" width="2" height="2" xadvance="3"/>)",
                                    R"(size="4" face="T" bold="0" italic="1")")
                                    .c_str()));
    auto font = PxBitmapFont::fromAngelCode(image, doc);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->italic);
    EXPECT_EQ(font->getCharAdvance(65), 3);
}

// Each description lacks or breaks one thing, and the error has to say which.
TEST_F(PxBitmapFontTest, MalformedDescriptionsFailClearly)
{
    // The second member is only the start of the expected message. The first two records fail on
    // the character code, one having none and the other a negative one; the later ones lack an
    // attribute or an element, or are not well-formed XML.
    const std::pair<std::string, std::string> cases[] = {
        {xml(R"(<char x="0" y="0" width="2" height="2"/>)"), "Invalid font xml data!"},
        {xml(R"(<char id="-1" x="0" y="0" width="2" height="2"/>)"), "Invalid font xml data!"},
        {xml(R"(<char id="65" y="0" width="2" height="2"/>)"), "char is missing attribute x"},
        {xml("", R"(face="T" bold="0" italic="0")"), "info is missing attribute size"},
        {R"(<font><info size="1" face="T" bold="0" italic="0"/><chars/></font>)",
         "font is missing element common"},
        {"<font><info", "Invalid font xml data: "},
        {"", "Invalid font xml data"},
    };
    for (const auto& [text, message] : cases)
    {
        SCOPED_TRACE(text);
        try
        {
            PxBitmapFont::fromAngelCode(image, text);
            // Reached only when the call above returns normally, which would otherwise let the
            // case pass without a check.
            ADD_FAILURE() << "no error";
        }
        catch (const rt::Error& e)
        {
            // Comparing only the first message.size() characters leaves room for the detail that
            // may follow the prefix, as after "Invalid font xml data: ".
            EXPECT_EQ(std::string(e.what()).substr(0, message.size()), message);
        }
    }
    // A failed read leaves no half-built font behind: the next read of the image builds a whole one.
    auto font = PxBitmapFont::fromAngelCode(
        image, xml(R"(<char id="65" x="0" y="0" width="2" height="2" xadvance="3"/>)"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->frames.size(), 1u);
    // The glyph has 2 rows of pixels, but its cell takes the line height of 5 from the helper, so
    // the font was read to its end.
    EXPECT_EQ(font->getCharFrame(65)->sourceSize->get_y(), 5);
}

TEST_F(PxBitmapFontTest, SkippedGlyphsGiveTheirPointsBack)
{
    // Codes beyond Unicode all name the replacement character, so the second glyph is skipped by
    // name though its code is new; a repeated code is skipped by code. Neither keeps a pooled point.
    const int64_t before = PxPoint::get_pool().outstanding();
    {
        // Unicode ends at 1114111 (0x10FFFF), so the first two ids are the first two numbers past
        // it. Of the four records the first and the third are kept, which gives the 2 frames
        // below.
        auto font = PxBitmapFont::fromAngelCode(image, xml(R"(
            <char id="1114112" x="0" y="0" width="4" height="5" xoffset="1" xadvance="5"/>
            <char id="1114113" x="4" y="0" width="4" height="5" xoffset="2" xadvance="5"/>
            <char id="65" x="8" y="0" width="4" height="5" xoffset="1" xadvance="5"/>
            <char id="65" x="12" y="0" width="4" height="5" xoffset="1" xadvance="5"/>)"));
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->frames.size(), 2u);
    }
    // The kept glyphs hold points of their own until the font goes. The inner block ends first to
    // drop this test's pointer, then the reset clears the cache; only after both can the count be
    // back at its start.
    cache().reset();
    EXPECT_EQ(PxPoint::get_pool().outstanding(), before);
}

// Cells are handed to the letters in order, along a row first. The four parts cover a plain grid,
// a region with spacing, an empty letter text and a cell size of zero.
TEST_F(PxBitmapFontTest, MonospaceGrids)
{
    // The key given here comes back as the font name, since a grid has no description to take a
    // name from.
    auto graphic = PxGraphic::fromBitmapData(BitmapData::create(32, 32), false, std::string("grid"));
    auto two = PxBitmapFont::fromMonospace(graphic, std::string("AB"), PxPoint::weak(8, 8));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->frames.size(), 2u);
    // B is the second letter, so its cell starts one cell width to the right, at x = 8.
    EXPECT_TRUE(two->getCharFrame('B')->frame->equals(PxRect::weak(8, 0, 8, 8)));
    EXPECT_EQ(two->fontName, "grid");
    // With no other metrics to go by, both the size and the width of a space come from the 8 by 8
    // cell.
    EXPECT_EQ(two->size, 8);
    EXPECT_EQ(two->spaceWidth, 8);

    auto spaced =
        PxBitmapFont::fromMonospace(BitmapData::create(32, 32), std::string("ABCD"), PxPoint::weak(6, 6),
                                    PxRect::weak(1, 1, 30, 30), PxPoint::weak(2, 2));
    // One step is 6 + 2 = 8 pixels from the region's left edge, so the fourth letter starts at 1 +
    // 3 * 8 = 25. It ends at 31, exactly the right edge of the region, and so still fits in the
    // first row.
    EXPECT_TRUE(spaced->getCharFrame('D')->frame->equals(PxRect::weak(25, 1, 6, 6)));

    // An empty text still cuts one cell and files it under code 0.
    auto none = PxBitmapFont::fromMonospace(BitmapData::create(32, 32), std::string(), PxPoint::weak(8, 8));
    EXPECT_EQ(none->frames.size(), 1u);
    EXPECT_TRUE(none->charExists(0));

    // A cell without area cannot divide the picture; the result is a font with no glyphs, not
    // null.
    auto empty = PxBitmapFont::fromMonospace(BitmapData::create(32, 32), std::nullopt, PxPoint::weak(0, 0));
    EXPECT_TRUE(empty->frames.empty());
}

// Boxes of pixels unlike the top-left one, read in rows; the background turns transparent.
TEST_F(PxBitmapFontTest, ScannedFonts)
{
    auto bitmap = BitmapData::create(20, 12, true, 0xFF00FF00);
    // The three boxes have different sizes, so a mix-up of their order would show. The second is
    // painted in the very colour passed below as the glyph background, so it ends up fully
    // transparent but is still found as a box.
    bitmap->fillRect({1, 1, 3, 4}, 0xFFFFFFFF);
    bitmap->fillRect({6, 1, 2, 6}, 0xFF0000FF);
    bitmap->fillRect({1, 8, 4, 3}, 0xFFFFFFFF);
    // The letters take the boxes in reading order: a gets the first, b the second and the space
    // the third.
    auto font = PxBitmapFont::fromXNA(bitmap, std::string("ab c"), 0xFF0000FF);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->getCharFrame('a')->frame->equals(PxRect::weak(1, 1, 3, 4)));
    EXPECT_TRUE(font->getCharFrame('b')->frame->equals(PxRect::weak(6, 1, 2, 6)));
    // The third box is the space; the fourth letter finds no box.
    EXPECT_TRUE(font->getCharFrame(' ')->frame->equals(PxRect::weak(1, 8, 4, 3)));
    EXPECT_EQ(font->spaceWidth, 4);
    EXPECT_FALSE(font->charExists('c'));
    // There is no description with advances, so a glyph advances by the width of its box, 2 for b.
    EXPECT_EQ(font->getCharAdvance('b'), 2);
    // The boxes are 4, 6 and 3 high, and the tallest one sets both size and line height.
    EXPECT_EQ(font->size, 6);
    EXPECT_EQ(font->lineHeight, 6);
    // Transparency is written into the bitmap the caller passed, so a caller that still needs the
    // background must keep a copy.
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0u);
    EXPECT_EQ(bitmap->getPixel32(6, 1), 0u); // the glyph background went too
    EXPECT_EQ(bitmap->getPixel32(1, 1), 0xFFFFFFFFu);
}

TEST_F(PxBitmapFontTest, DefaultFont)
{
    // A length check on the embedded text, so that a lost or added character shows up here before
    // the glyph checks.
    EXPECT_EQ(PxBitmapFont::DEFAULT_FONT_DATA.size(), 2867u);
    auto font = PxBitmapFont::getDefaultFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->frames.size(), 94u);
    EXPECT_EQ(font->size, 7);
    EXPECT_EQ(font->lineHeight, 7);
    EXPECT_EQ(font->spaceWidth, 3);
    EXPECT_EQ(font->fontName, "DEFAULT_FONT_KEY");
    // The backtick has no glyph in this font. The backslash, which needs an escape in source text,
    // does.
    EXPECT_FALSE(font->charExists('`'));
    EXPECT_TRUE(font->charExists('\\'));
    // The advances differ from letter to letter, so a font with equal cells would fail here.
    const std::pair<char, int32_t> advances[] = {{'A', 5}, {'M', 6}, {'i', 2}, {'j', 3},
                                                 {'g', 5}, {'L', 4}, {'~', 5}};
    for (const auto& [c, advance] : advances)
        EXPECT_EQ(font->getCharAdvance(c), advance) << c;
    // The font is built once and shared, so a change made through one pointer is seen by all its
    // users.
    EXPECT_EQ(PxBitmapFont::getDefaultFont(), font);
    const auto& pixels = *font->parent->bitmap;
    EXPECT_EQ(pixels.getPixel32(0, 0), 0u);
    // "A": white pixels on a transparent image.
    EXPECT_EQ(pixels.getPixel32(1 + 7 * 33 + 1, 1), 0xFFFFFFFFu);
}

TEST_F(PxBitmapFontTest, BorderedCopies)
{
    auto font = PxBitmapFont::fromAngelCode(
        image, xml(R"(<char id="65" x="2" y="2" width="6" height="5" xadvance="7"/>)"));
    // addBorder is declared for collections in general, so the result has to be cast back; the
    // cast gives null if the copy were not a font.
    auto bordered = std::dynamic_pointer_cast<PxBitmapFont>(font->addBorder(PxPoint::weak(1, 1)));
    ASSERT_NE(bordered, nullptr);
    EXPECT_NE(bordered, font);
    EXPECT_TRUE(bordered->border->equals(PxPoint::weak(1, 1)));
    // A border of 1 is cut from all four sides: the corner moves from (2, 2) to (3, 3), and 6 by 5
    // shrinks to 4 by 3.
    EXPECT_TRUE(bordered->getCharFrame(65)->frame->equals(PxRect::weak(3, 3, 4, 3)));
    // Only the pixels shrink. Advance and line height stay, so text set in the copy keeps its
    // layout.
    EXPECT_EQ(bordered->getCharAdvance(65), 7);
    EXPECT_EQ(bordered->lineHeight, font->lineHeight);
    // A second request with an equal border gives the same copy, though the border point is
    // another object.
    EXPECT_EQ(font->addBorder(PxPoint::weak(1, 1)), bordered);
    // A search by picture without a border finds the plain font, not the bordered copy made from
    // the same picture.
    EXPECT_EQ(PxBitmapFont::findFont(font->frame), font);
}

} // namespace
