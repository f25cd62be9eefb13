/*
 * Parses small pictures written as text and checks both the pixels and the faults. A text gives a
 * size, an optional fill, a palette of one-character colours and blocks of pixel rows placed at an
 * offset. Each faulty text must raise a CompileError that carries the right line, both in line()
 * and at the start of the message.
 */
#include "tools/assetc/CompileError.h"
#include "tools/assetc/PixelMap.h"

#include <gtest/gtest.h>

using namespace assetc;

TEST(PixelMap, BlocksPlacedOverFill)
{
    // The fill names k before the palette defines it, so colours must be resolved after the whole
    // text is read. The comment line inside the first block neither counts as a row nor ends the
    // block.
    Image image = parsePixelMap("# a sheet of two frames\n"
                                "size 4 3\n"
                                "fill k\n"
                                "palette\n"
                                "k FF000000  # black\n"
                                "r FFFF0000\n"
                                "g 8000FF00\n"
                                "b 0000FF\n"
                                "\n"
                                "pixels at 0 0\n"
                                "r.\n"
                                "# a comment inside the block\n"
                                "gr\n"
                                "\n"
                                "pixels at 3 1\n"
                                "b\n"
                                "b\n",
                                "sheet.png.pxm");
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 3);
    // The dot in "r." writes transparent 0x00000000 over the fill instead of letting k show
    // through. The second block starts at x 3, y 1, so its two rows land in the last column of
    // rows 1 and 2.
    const std::vector<uint32_t> want{0xFFFF0000, 0x00000000, 0xFF000000, 0xFF000000,
                                     0x8000FF00, 0xFFFF0000, 0xFF000000, 0xFF0000FF,
                                     0xFF000000, 0xFF000000, 0xFF000000, 0xFF0000FF};
    EXPECT_EQ(image.pixels, want);
}

TEST(PixelMap, DotCanBeRedefined)
{
    Image image = parsePixelMap("size 1 1\npalette\n. FF112233\npixels\n.\n", "a.png.pxm");
    EXPECT_EQ(image.pixels[0], 0xFF112233u);
}

TEST(PixelMap, FaultsNameTheFileAndLine)
{
    struct Case
    {
        const char* text;
        // Counted from 1; 0 stands for a fault of the whole text, such as a missing size, which
        // has no line to point at.
        int line;
        const char* fragment;
    };
    const Case cases[] = {
        {"palette\nr FF0000\npixels\nr\n", 0, "missing 'size"},
        {"size 2 2\nsize 2 2\n", 2, "size given twice"},
        {"size 0 4\n", 1, "size must be"},
        {"size 2 x\n", 1, "size must be"},
        {"size 2 1\npalette\nr FFGG0000\n", 3, "colour must be"},
        {"size 2 1\npalette\nr FF0000\nr 00FF00\n", 4, "defined twice (first on line 3)"},
        {"size 2 1\npalette\nr FF0000\npixels\nrx\n", 5, "unknown colour 'x' at column 2"},
        {"size 2 2\npalette\nr FF0000\npixels\nrr\nr\n", 6, "row is 1 pixels wide, expected 2"},
        {"size 2 2\npalette\nr FF0000\npixels at 1 1\nrr\n", 4, "does not fit the 2x2 picture"},
        {"size 2 2\npixels at 1\n..\n", 2, "expected 'pixels' or 'pixels at <x> <y>'"},
        {"size 2 2\npixels\n\n", 2, "no rows"},
        {"size 2 2\nfill z\n", 2, "unknown colour 'z'"},
        {"size 2 2\nbogus line\n", 2, "unexpected line"},
        {"size 2 2\nr FF0000\n", 2, "unexpected line"}, // colours belong in a palette section
    };
    for (const Case& c : cases)
    {
        try
        {
            parsePixelMap(c.text, "img/x.png.pxm");
            ADD_FAILURE() << "accepted: " << c.text;
        }
        catch (const CompileError& e)
        {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
            std::string prefix = c.line ? "img/x.png.pxm:" + std::to_string(c.line) + ": " : "img/x.png.pxm: ";
            // rfind with position 0 matches only at the very start, so the prefix may not merely
            // occur later in the message.
            EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
        }
    }
}
