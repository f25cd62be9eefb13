/*
 * Checks text layout and glyph drawing with a real font read from the system. The fixture
 * registers the font before each of its tests and skips them where the file cannot be read. Tests
 * give a field its default format before its text and then read measures back; several
 * expectations are relations between measures, such as double the size giving double the width, so
 * they don't depend on exact glyph widths.
 */
#include "displaykit/text/TextField.h"
#include "displaykit/text/Font.h"
#include "runtime/Error.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace displaykit;

namespace
{
// The Debian font package is a test-only dependency; fonts are never copied into the repository.
const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Gives an empty string when the file cannot be opened, as nothing is then copied into the stream;
// SetUp takes that as the sign to skip.
std::string fontBytes()
{
    std::ifstream in(kFontPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class TextFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string bytes = fontBytes();
        if (bytes.empty())
            GTEST_SKIP() << "fonts-dejavu-core is not installed";
        // Runs before every test of the fixture, so in one process the same bytes are registered
        // again and again, and registering must accept a font already known.
        font = Font::registerFont(bytes);
    }
    // Set whenever a test body runs, since a skip in SetUp keeps the body from starting.
    std::shared_ptr<Font> font;
};
} // namespace

// Stands outside the fixture because it needs no font file, so it runs even where the others are
// skipped.
TEST(Font, RejectsBytesThatAreNoFont)
{
    EXPECT_THROW(Font::registerFont("not a font"), rt::Error);
}

TEST_F(TextFieldTest, RegistersByFamilyAndMeasuresDeterministically)
{
    EXPECT_EQ(font->fontName, "DejaVu Sans");
    EXPECT_FALSE(Font::enumerateFonts().empty());
    TextField tf;
    tf.set_defaultTextFormat(TextFormat("DejaVu Sans", 20, 0xFF0000));
    tf.set_autoSize(TextFieldAutoSize::LEFT);
    tf.set_text("Hello");
    double w = tf.get_textWidth();
    EXPECT_GT(w, 40);
    EXPECT_LT(w, 70);
    EXPECT_EQ(tf.get_numLines(), 1);
    // The 4 is a gutter of 2 on each side. The wrapping test counts on it too: a width of 60
    // leaves 56 for text, and 200 leaves 196.
    EXPECT_DOUBLE_EQ(tf.get_width(), w + 4);
    TextLineMetrics m = tf.getLineMetrics(0);
    EXPECT_NEAR(m.ascent + m.descent, tf.get_textHeight(), 1e-9);
    EXPECT_THROW(tf.getLineMetrics(1), rt::Error);
    // Twice the size is twice the width: no hinting in the advances.
    tf.setTextFormat(TextFormat(std::nullopt, 40));
    // The second format leaves the family unset, which keeps the one already in use, and without a
    // range it applies to the whole text.
    EXPECT_NEAR(tf.get_textWidth(), 2 * w, 1e-6);
}

TEST_F(TextFieldTest, WrapsWordsAndAligns)
{
    TextField tf;
    tf.set_defaultTextFormat(TextFormat("DejaVu Sans", 10));
    tf.set_wordWrap(true);
    tf.set_multiline(true);
    tf.set_width(60);
    tf.set_text("one two three four five");
    EXPECT_GT(tf.get_numLines(), 1);
    for (int i = 0; i < tf.get_numLines(); ++i)
        EXPECT_LE(tf.getLineMetrics(i).width, 56.0 + 1e-9);
    TextField line;
    TextFormat center("DejaVu Sans", 10);
    center.align = TextFormatAlign::CENTER;
    line.set_defaultTextFormat(center);
    line.set_width(200);
    line.set_text("x");
    // The left gutter plus half of the unused space: a glyph 6 wide would start at 2 + 190 / 2 =
    // 97.
    EXPECT_NEAR(line.getLineMetrics(0).x, 2 + (196 - line.getLineMetrics(0).width) / 2, 1e-9);
    EXPECT_EQ(line.getTextFormat(0).align.value(), TextFormatAlign::CENTER);
}

TEST_F(TextFieldTest, DrawsColouredGlyphsIntoABitmap)
{
    TextField tf;
    tf.set_defaultTextFormat(TextFormat("DejaVu Sans", 30, 0x00FF00));
    tf.set_autoSize(TextFieldAutoSize::LEFT);
    tf.set_text("I");
    BitmapData target(40, 40, true, 0);
    target.draw(tf);
    // Counts fully covered pixels only; those on a smoothed edge have a lower alpha and do not
    // equal 0xFF00FF00.
    int solid = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (target.getPixel32(x, y) == 0xFF00FF00u)
                ++solid;
    EXPECT_GT(solid, 20);
}

TEST_F(TextFieldTest, FormatRangeIndicesFollowTheRangeRules)
{
    // {begin, end} -> which of the five characters turn red.
    const struct
    {
        // The end is exclusive: {1, 3} colours characters 1 and 2. With an end of 0 or -1, a begin
        // of 2 colours that one character, while a begin of 0 or -1 takes the whole text. An end
        // of 99 is cut to the length; a begin past the text, or a positive end before begin,
        // colours nothing.
        int32_t begin, end;
        const char* red;
    } cases[] = {
        {-1, -1, "11111"}, {0, 0, "11111"}, {0, -1, "11111"}, {2, 0, "00100"}, {2, -1, "00100"},
        {1, 3, "01100"},   {0, 2, "11000"}, {3, 99, "00011"}, {9, 0, "00000"}, {3, 1, "00000"},
    };
    for (const auto& c : cases)
    {
        TextField tf;
        tf.set_defaultTextFormat(TextFormat("DejaVu Sans", 10, 0x000000));
        tf.set_text("abcde");
        tf.setTextFormat(TextFormat(std::nullopt, std::nullopt, 0xFF0000), c.begin, c.end);
        std::string red;
        // Building the whole pattern first lets a failure show all five characters at once.
        for (int32_t i = 0; i < 5; ++i)
            red += tf.getTextFormat(i).color == 0xFF0000u ? '1' : '0';
        EXPECT_EQ(red, c.red) << c.begin << ", " << c.end;
    }
}

TEST_F(TextFieldTest, EndAlignmentPlacesLinesLikeRight)
{
    // Uses a new field with the same width and text each time, so the alignment is the only thing
    // that can move the line.
    auto lineX = [](int32_t align)
    {
        TextField tf;
        TextFormat f("DejaVu Sans", 10);
        f.align = align;
        tf.set_defaultTextFormat(f);
        tf.set_width(200);
        tf.set_text("x");
        return tf.getLineMetrics(0).x;
    };
    EXPECT_DOUBLE_EQ(lineX(TextFormatAlign::END), lineX(TextFormatAlign::RIGHT));
    EXPECT_DOUBLE_EQ(lineX(TextFormatAlign::START), lineX(TextFormatAlign::LEFT));
    EXPECT_GT(lineX(TextFormatAlign::RIGHT), lineX(TextFormatAlign::CENTER));
}

// Bytes that make no well-formed UTF-8 sequence are laid out as one replacement character each,
// and the characters after them keep their own glyphs.
TEST_F(TextFieldTest, MalformedBytesShowAsReplacementCharacters)
{
    auto widthOf = [](const std::string& text)
    {
        TextField tf;
        tf.set_defaultTextFormat(TextFormat("DejaVu Sans", 20, 0));
        tf.set_autoSize(TextFieldAutoSize::LEFT);
        tf.set_text(text);
        return tf.get_textWidth();
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const struct
    {
        // Literals are split before B because a hex escape swallows every hex digit after it, and
        // B is one. Comparing widths checks the number of replacement characters: the two bytes of
        // the cut sequence must measure like two of them.
        std::string bytes, shown;
    } cases[] = {
        {"A\xC3"
         "B",
         "A" + fffd + "B"}, // a lead byte cut short by a letter
        {"A\xC0\xAF"
         "B",
         "A" + fffd + fffd + "B"}, // an overlong form
        {"A\xED\xA0\x80"
         "B",
         "A" + fffd + fffd + fffd + "B"}, // a surrogate
        {"A\xE2\x82", "A" + fffd + fffd}, // a sequence cut by the end of the text
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(widthOf(c.bytes), widthOf(c.shown)) << c.shown;
}
