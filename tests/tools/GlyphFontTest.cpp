/*
 * Checks the reading of drawn glyph tables and the bitmap font built from them. The first and last
 * tests parse the same small table, one looking at the glyphs and the other at the font made from
 * them, while the middle one feeds in broken tables.
 */
#include "tools/assetc/BitmapFontBuilder.h"
#include "tools/assetc/CompileError.h"
#include "tools/assetc/GlyphTable.h"

#include <gtest/gtest.h>

namespace
{

using namespace assetc;

// Glyphs stand side by side, one column of drawings for each letter in chars, so A is the left
// drawing.
const char* kTable = R"(set body
height 3
baseline 2
trim rows
chars Ab
... #..
.#. ##.
##. #..
)";

TEST(GlyphTable, TrimsBlankRowsIntoOffsets)
{
    GlyphTable table = GlyphTable::parse(kTable, "t.glyphs");
    const GlyphSet& set = table.set("body", "t.glyphs");
    const Glyph* a = set.find('A');
    ASSERT_NE(a, nullptr);
    // A's blank top row is cut away and becomes the offset, leaving 2 of 3 rows; pixel rows then
    // count from the trimmed top.
    EXPECT_EQ(a->yOffset, 1);
    EXPECT_EQ(a->height, 2);
    EXPECT_TRUE(a->pixel(1, 0));
    EXPECT_EQ(set.find('b')->height, 3);
}

TEST(GlyphTable, FaultsNameTheirLine)
{
    const std::pair<const char*, int> cases[] = {
        {"height 3\n", 1},                                  // no set yet
        {"set s\nheight 2\nchars AB\n#. ..\n#.\n", 5},      // a drawing missing
        {"set s\nheight 2\nchars A\n#x\n..\n", 4},          // a stray pixel
        {"set s\nheight 2\nchars A\n#.\n...\n", 5},         // width changes
        {"set s\nheight 1\nchars A\n#\nchars A\n#\n", 5},   // drawn twice
        {"set s\nheight 1\nchars A\n#\noffset B 1 1\n", 5}, // no such glyph
    };
    for (const auto& [text, line] : cases)
    {
        try
        {
            GlyphTable::parse(text, "t.glyphs");
            ADD_FAILURE() << "no fault for:\n" << text;
        }
        catch (const CompileError& e)
        {
            EXPECT_EQ(e.line(), line) << e.what();
        }
    }
}

TEST(BitmapFontBuilder, BoldWidensAndFixedAtlasIsChecked)
{
    GlyphTable table = GlyphTable::parse(kTable, "t.glyphs");
    BitmapFontSpec style;
    style.face = "T";
    style.size = style.lineHeight = 3;
    style.bold = true;
    BitmapFont font = buildBitmapFont(table.set("body", "t"), style, "t.png.gen");
    EXPECT_EQ(font.glyphCount, 2);
    // Id 65 is A: bold makes its 3 columns 4, while the trimmed height and offset stay.
    EXPECT_NE(font.xml.find("id=\"65\" x=\"0\" y=\"0\" width=\"4\" height=\"2\" xoffset=\"0\" yoffset=\"1\" "
                            "xadvance=\"5\""),
              std::string::npos)
        << font.xml;
    // Two glyphs 4 wide do not fit beside each other in 5 columns, nor do 2 + 3 rows fit in 3.
    style.atlasWidth = 5;
    style.atlasHeight = 3;
    EXPECT_THROW(buildBitmapFont(table.set("body", "t"), style, "t.png.gen"), CompileError);
}

} // namespace
