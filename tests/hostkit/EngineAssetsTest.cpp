// The engine's, the maker library's and the game's font assets as the program embeds them.
#include "hostkit/EmbeddedAssets.h"
#include "support/Png.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace
{

using hostkit::EmbeddedAsset;

using Pixels = testsupport::Picture;

// An empty picture for a missing or unreadable asset.
Pixels decode(const EmbeddedAsset* asset)
{
    if (!asset)
        return {};
    return testsupport::decodePicture(*asset).value_or(Pixels{});
}

// A helper that returns a value can't use gtest's ASSERT macros, so a missing resource is recorded
// with EXPECT and the test carries on with the empty picture from decode(). The caller's size
// checks then fail too, or its own ASSERT stops the test.
Pixels resource(const std::string& name)
{
    const EmbeddedAsset* asset = hostkit::findEmbeddedResource(name);
    EXPECT_NE(asset, nullptr) << name;
    return decode(asset);
}

TEST(EngineAssets, ImagesHaveTheirSizes)
{
    // Maps an asset id to its expected width and height in pixels.
    const std::map<std::string, std::pair<int, int>> assets{
        {"assets/images/large_numbers.png", {38, 37}}, {"assets/images/tiny_digits.png", {20, 21}},
        {"pxl/images/ui/button.png", {80, 60}},        {"quorlib/images/color-logo.png", {38, 27}},
        {"quorlib/images/color-stroke.png", {38, 27}}, {"quorlib/images/zovidodudovivu.png", {36, 13}}};
    for (const auto& [id, size] : assets)
    {
        const EmbeddedAsset* asset = hostkit::findEmbeddedAsset(id);
        // Must be fatal, because the next line reads through the pointer.
        ASSERT_NE(asset, nullptr) << id;
        EXPECT_EQ(asset->type, "IMAGE") << id;
        Pixels p = decode(asset);
        EXPECT_EQ(p.width, size.first) << id;
        EXPECT_EQ(p.height, size.second) << id;
    }
    // These pictures have no fixed size here; they only have to decode. decode() gives width 0 for
    // a missing or unreadable asset, so one check covers both cases.
    for (const char* id :
         {"assets/images/simple_font.png", "assets/images/fancy_font.png", "pxl/images/logo/default.png"})
        EXPECT_GT(decode(hostkit::findEmbeddedAsset(id)).width, 0) << id;

    // Resource names are built from these prefixes. For example, D + "GraphicLog" becomes
    // "__ASSET__:bitmap_pxl_system_debug_GraphicLog".
    const std::string P = "__ASSET__:bitmap_pxl_";
    const std::string D = P + "system_debug_";
    const std::map<std::string, std::pair<int, int>> resources{
        {P + "addons_transition_GraphicTransTileCircle", {544, 32}},
        {P + "addons_transition_GraphicTransTileSquare", {544, 32}},
        {P + "addons_transition_GraphicTransTileDiamond", {544, 32}},
        {P + "addons_transition__TransitionFade_GraphicDiagonalGradient", {128, 128}},
        {P + "system__PxPreloader_GraphicLogoLight", {64, 64}},
        {P + "system__PxPreloader_GraphicLogoCorners", {64, 64}},
        {P + "system_GraphicLogo", {100, 100}},
        {P + "input_mouse__PxMouse_GraphicCursor", {24, 32}},
        {P + "system__PxAssets_GraphicVirtualInput", {399, 183}},
        {D + "GraphicArrowLeft", {11, 11}},
        {D + "GraphicArrowRight", {11, 11}},
        {D + "GraphicBitmapLog", {11, 11}},
        {D + "GraphicCloseButton", {8, 8}},
        {D + "GraphicConsole", {11, 11}},
        {D + "GraphicInteractive", {11, 11}},
        {D + "GraphicLog", {11, 11}},
        {D + "GraphicStats", {11, 11}},
        {D + "GraphicWatch", {11, 11}},
        {D + "_PxDebugger_GraphicDrawDebug", {11, 11}},
        {D + "_PxDebugger_GraphicPxl", {12, 12}},
        {D + "_Window_GraphicWindowHandle", {10, 10}},
        {D + "stats__Stats_GraphicMaximizeButton", {10, 10}},
        {D + "stats__Stats_GraphicMinimizeButton", {10, 10}},
        {D + "interaction_tools_GraphicCursorCross", {11, 11}},
        {D + "interaction_tools__Eraser_GraphicEraserTool", {11, 11}},
        {D + "interaction_tools__Mover_GraphicMoverTool", {11, 11}},
        {D + "interaction_tools__Transform_GraphicTransformTool", {11, 11}},
        {D + "interaction_tools__Transform_GraphicTransformCursorDefault", {11, 11}},
        {D + "interaction_tools__Transform_GraphicTransformCursorRotate", {10, 10}},
        {D + "interaction_tools__Transform_GraphicTransformCursorScaleX", {10, 10}},
        {D + "interaction_tools__Transform_GraphicTransformCursorScaleXY", {10, 10}},
        {D + "interaction_tools__Transform_GraphicTransformCursorScaleY", {10, 10}}};
    for (const auto& [name, size] : resources)
    {
        // Looked up through findEmbeddedResource(), not findEmbeddedAsset(). The last check of the
        // loop requires that the two lookups stay apart, so the same name must find nothing in the
        // manifest.
        Pixels p = resource(name);
        EXPECT_EQ(p.width, size.first) << name;
        EXPECT_EQ(p.height, size.second) << name;
        EXPECT_EQ(hostkit::findEmbeddedAsset(name), nullptr) << name << " must stay out of the manifest";
    }
    // The two cursors are separate resources that must hold the same pixels, so changing one
    // picture means changing the other.
    EXPECT_EQ(resource(D + "interaction_tools_GraphicCursorCross").argb,
              resource(D + "interaction_tools__Transform_GraphicTransformCursorDefault").argb);
}

TEST(EngineAssets, ManifestHoldsTheEngineAndMakerFilesOnly)
{
    // Counts the files that lie directly in each folder. An id must start with the folder and have
    // no further slash after it: "pxl/images/ui/button.png" counts, while a file in a subfolder of
    // "pxl/images/ui/" would not.
    std::map<std::string, int> byFolder;
    for (const EmbeddedAsset& a : hostkit::embeddedAssets())
    {
        std::string id(a.id);
        for (const char* folder : {"pxl/fonts/", "pxl/images/ui/", "pxl/images/logo/", "quorlib/images/"})
            if (id.rfind(folder, 0) == 0 && id.find('/', std::string(folder).size()) == std::string::npos)
                ++byFolder[folder];
        // rfind with position 0 can match only at the start of the id, so this is a prefix test.
        // Pictures under these two prefixes must not be listed in the manifest.
        EXPECT_EQ(id.rfind("pxl/images/embedded", 0), std::string::npos) << id;
        EXPECT_EQ(id.rfind("pxl/images/debug", 0), std::string::npos) << id;
    }
    // A folder with no match has no entry yet; operator[] creates it as 0, so the check fails with
    // a plain count.
    EXPECT_EQ(byFolder["pxl/fonts/"], 2);
    EXPECT_EQ(byFolder["pxl/images/ui/"], 1);
    EXPECT_EQ(byFolder["pxl/images/logo/"], 1);
    EXPECT_EQ(byFolder["quorlib/images/"], 3);
}

// Expected values for one font. lineHeight is the height worked out from the glyphs as well as the
// declared one, and glyphs counts only characters whose box has an area.
struct FontFacts
{
    const char* name;
    int size, lineHeight, spaceWidth, glyphs;
};

// Reads a description the way the engine's AngelCode reader does and checks it against its picture.
TEST(EngineAssets, BitmapFontsMatchTheirPictures)
{
    const FontFacts fonts[] = {{"simple_font", 6, 6, 2, 96},
                               {"fancy_font", 6, 6, 4, 94},
                               {"large_numbers", 8, 8, 8, 12},
                               {"tiny_digits", 7, 7, 2, 12}};
    for (const FontFacts& f : fonts)
    {
        SCOPED_TRACE(f.name);
        std::string base = std::string("assets/images/") + f.name;
        const EmbeddedAsset* xml = hostkit::findEmbeddedAsset(base + ".xml");
        ASSERT_NE(xml, nullptr);
        EXPECT_EQ(xml->type, "TEXT");
        Pixels image = decode(hostkit::findEmbeddedAsset(base + ".png"));
        ASSERT_GT(image.width, 0);

        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(xml->data, xml->size));
        // With pugixml's default options the XML declaration and comments are dropped, so the
        // first child is the root element whatever its name.
        pugi::xml_node root = doc.first_child();
        EXPECT_EQ(root.child("info").attribute("size").as_int(), f.size);
        // The default of -1 tells a missing attribute from a 0: bold may have any value from 0 up
        // but must be present, while italic must be present and 0.
        EXPECT_EQ(root.child("info").attribute("bold").as_int(-1) >= 0, true);
        EXPECT_EQ(root.child("info").attribute("italic").as_int(-1), 0);
        EXPECT_FALSE(std::string(root.child("info").attribute("face").as_string()).empty());
        // Starts from the declared height and is raised below by any glyph that reaches lower, so
        // the final value is the larger of the two.
        int lineHeight = root.child("common").attribute("lineHeight").as_int();
        // spaceWidth stays -1 if the font has no space character. Despite its name, minOffsetX
        // holds the largest shift to the left, as a positive number.
        int glyphs = 0, spaceWidth = -1, minOffsetX = 0;
        bool tab = false;
        for (pugi::xml_node c : root.child("chars").children("char"))
        {
            int id = c.attribute("id").as_int(-1), x = c.attribute("x").as_int(),
                y = c.attribute("y").as_int();
            int w = c.attribute("width").as_int(), h = c.attribute("height").as_int();
            int xo = c.attribute("xoffset").as_int(), yo = c.attribute("yoffset").as_int();
            ASSERT_GE(id, 0);
            // A glyph with xoffset -2 would raise this to 2. The check for 0 after the loop
            // therefore means that no glyph starts left of the pen.
            minOffsetX = std::max(minOffsetX, -xo);
            // The tab must exist and have an empty box; it only moves the pen.
            if (id == 9)
                tab = w == 0 && h == 0;
            // The space gives its advance and is left out of the height. For other characters the
            // lower edge counts: the star in large_numbers is 5 high with yoffset 3, so it needs
            // 8, which is that font's line height.
            if (id == 32)
                spaceWidth = c.attribute("xadvance").as_int();
            else
                lineHeight = std::max(lineHeight, h + yo);
            // Boxes without area, such as the tab's, aren't counted as glyphs. They would also
            // fail the blank check below, since 0 clear pixels is not less than an area of 0.
            if (w == 0 || h == 0)
                continue;
            ++glyphs;
            // The box has to end within the picture before its pixels are counted, so both edge
            // checks are fatal.
            ASSERT_LE(x + w, image.width) << "glyph " << id;
            ASSERT_LE(y + h, image.height) << "glyph " << id;
            EXPECT_LT(image.count(x, y, w, h, 0), w * h) << "glyph " << id << " is blank";
            // Clear and pure white pixels must add up to the whole box, so a 6 by 8 glyph needs 48
            // of them. One grey or half-transparent edge pixel breaks the sum.
            EXPECT_EQ(image.count(x, y, w, h, 0) + image.count(x, y, w, h, 0xFFFFFFFF), w * h)
                << "glyph " << id << " is not white on clear";
        }
        EXPECT_TRUE(tab);
        EXPECT_EQ(glyphs, f.glyphs);
        EXPECT_EQ(lineHeight, f.lineHeight);
        EXPECT_EQ(spaceWidth, f.spaceWidth);
        EXPECT_EQ(minOffsetX, 0);
        // A default xml_node is the null node, so this asks only that the kernings element exists;
        // it may be empty.
        EXPECT_NE(root.child("kernings"), pugi::xml_node());
    }
}

TEST(EngineAssets, FontGlyphDetails)
{
    // Parses a font description into character code, then attribute name, then value. The numbers
    // are copied out, so the result doesn't depend on the document, which ends with the call. An
    // attribute that is absent reads as 0.
    auto chars = [](const char* id)
    {
        const EmbeddedAsset* xml = hostkit::findEmbeddedAsset(id);
        auto doc = std::make_shared<pugi::xml_document>();
        doc->load_buffer(xml->data, xml->size);
        std::map<int, std::map<std::string, int>> out;
        for (pugi::xml_node c : doc->first_child().child("chars").children("char"))
            for (const char* a : {"x", "y", "width", "height", "xoffset", "yoffset", "xadvance"})
                out[c.attribute("id").as_int()][a] = c.attribute(a).as_int();
        return out;
    };
    auto large = chars("assets/images/large_numbers.xml");
    std::map<std::string, int> one{{"x", 30},      {"y", 0},       {"width", 6},   {"height", 8},
                                   {"xoffset", 2}, {"yoffset", 0}, {"xadvance", 8}};
    std::map<std::string, int> star{{"x", 0},       {"y", 30},      {"width", 5},   {"height", 5},
                                    {"xoffset", 3}, {"yoffset", 3}, {"xadvance", 8}};
    // 49 is the digit 1 and 42 the star. If a code were missing, operator[] would give an empty
    // map, which equals neither expectation.
    EXPECT_EQ(large[49], one);
    EXPECT_EQ(large[42], star);
    // Code 9 is the tab. Its advance is four times the space width: 4 * 8 = 32 here and 4 * 2 = 8
    // in tiny_digits.
    EXPECT_EQ(large[9]["xadvance"], 32);

    auto tiny = chars("assets/images/tiny_digits.xml");
    // The digit 1 is one pixel narrower than the others, so numbers in this font don't line up in
    // fixed columns.
    for (int d = '0'; d <= '9'; ++d)
        EXPECT_EQ(tiny[d]["xadvance"], d == '1' ? 3 : 4) << char(d);
    EXPECT_EQ(tiny['%']["xadvance"], 4);
    EXPECT_EQ(tiny['*']["xadvance"], 4);
    EXPECT_EQ(tiny[9]["xadvance"], 8);

    auto simple = chars("assets/images/simple_font.xml");
    EXPECT_GT(simple[226]["width"], 0); // the sword
    EXPECT_GT(simple[233]["width"], 0); // the spark
    // Uses count() because this font must lack the code altogether, not merely have an empty box
    // for it.
    EXPECT_EQ(chars("assets/images/fancy_font.xml").count(226), 0u);
}

TEST(EngineAssets, TrueTypeFontsLoadWithTheirFamilies)
{
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (auto [id, family] :
         {std::pair{"pxl/fonts/pxlsmall.ttf", "Pxl Small"}, {"pxl/fonts/pxlmono.ttf", "Pxl Mono"}})
    {
        SCOPED_TRACE(id);
        const EmbeddedAsset* font = hostkit::findEmbeddedAsset(id);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->type, "FONT");
        FT_Face face = nullptr;
        // FreeType reads from this buffer for as long as the face is open and does not copy it, so
        // the embedded bytes must outlive the face. Index 0 picks the first face in the file.
        ASSERT_EQ(FT_New_Memory_Face(library, font->data, static_cast<FT_Long>(font->size), 0, &face), 0);
        EXPECT_STREQ(face->family_name, family);
        // A width of 0 means the same as the height, so this asks for 8 by 8 pixels per em.
        ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, 8), 0);
        // At 8 pixels an em, one glyph pixel is one screen pixel: "H" is a 4 by 5 block.
        ASSERT_EQ(FT_Load_Char(face, 'H', FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
        EXPECT_EQ(face->glyph->bitmap.width, 4u);
        EXPECT_EQ(face->glyph->bitmap.rows, 5u);
        // Samples both ends of the lower-case letters, a digit, the tilde, and 0xE2 and 0xE9, the
        // codes 226 and 233 that simple_font also draws. FreeType answers 0 for a character the
        // font lacks.
        for (unsigned code : {0x61u, 0x7Au, 0x30u, 0x7Eu, 0xE2u, 0xE9u})
            EXPECT_NE(FT_Get_Char_Index(face, code), 0u) << code;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
}

TEST(EngineAssets, TransitionTilesGrowByTheirCounts)
{
    // Expected white pixels in frames 1 to 15 of each strip. The square grows by one pixel on
    // every side per frame, so frame k covers (2k) * (2k): 4 in frame 1 and 900 in frame 15.
    const std::map<std::string, std::vector<int>> counts{
        {"Square", {4, 16, 36, 64, 100, 144, 196, 256, 324, 400, 484, 576, 676, 784, 900}},
        {"Diamond", {4, 24, 60, 112, 180, 264, 364, 480, 604, 712, 804, 880, 940, 984, 1012}},
        {"Circle", {4, 24, 68, 148, 256, 376, 534, 724, 812, 880, 932, 964, 1000, 1012, 1020}}};
    for (const auto& [shape, covered] : counts)
    {
        SCOPED_TRACE(shape);
        Pixels p = resource("__ASSET__:bitmap_pxl_addons_transition_GraphicTransTile" + shape);
        // 544 is 17 frames of 32 pixels. Frame 0 is fully clear and frame 16 fully white, each
        // with 32 * 32 = 1024 pixels.
        ASSERT_EQ(p.width, 544);
        EXPECT_EQ(p.count(0, 0, 32, 32, 0), 1024);
        EXPECT_EQ(p.count(16 * 32, 0, 32, 32, 0xFFFFFFFF), 1024);
        for (int k = 1; k <= 15; ++k)
        {
            EXPECT_EQ(p.count(32 * k, 0, 32, 32, 0xFFFFFFFF), covered[k - 1]) << "frame " << k;
            // Everything that isn't white must be clear, so no blended edge is allowed. Diamond
            // frame 8 has 480 white pixels and must have 544 clear ones.
            EXPECT_EQ(p.count(32 * k, 0, 32, 32, 0) + covered[k - 1], 1024) << "frame " << k;
        }
    }
}

TEST(EngineAssets, DiagonalGradientFollowsItsRamp)
{
    Pixels p = resource("__ASSET__:bitmap_pxl_addons_transition__TransitionFade_GraphicDiagonalGradient");
    ASSERT_EQ(p.width, 128);
    auto red = [&](int x, int y) { return int((p.at(x, y) >> 16) & 0xFF); };
    // Maps s = x + y to the expected brightness. The ramp is flat at 255 up to s = 84 and reaches
    // 0 at 170.
    const std::map<int, int> reference{{84, 255}, {85, 254}, {100, 221}, {127, 128},
                                       {148, 53}, {169, 1},  {170, 0}};
    for (const auto& [s, value] : reference)
    {
        // Checks two points on the same diagonal, one near its middle and one at its left end
        // inside the picture. For s = 148 these are (74, 74) and (21, 127), and both must be 53.
        EXPECT_EQ(red(s / 2, s - s / 2), value) << "s = " << s;
        EXPECT_EQ(red(s - 127 > 0 ? s - 127 : 0, s - (s - 127 > 0 ? s - 127 : 0)), value) << "s = " << s;
    }
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
        {
            uint32_t c = p.at(x, y);
            // These checks are fatal so that a wrong picture stops at its first bad pixel instead
            // of reporting up to 16384 of them. Each pixel must be opaque and grey.
            ASSERT_EQ(c >> 24, 0xFFu);
            ASSERT_EQ((c >> 16) & 0xFF, c & 0xFF);
            ASSERT_EQ((c >> 8) & 0xFF, c & 0xFF);
            // Brightness may never rise from left to right. The last column has no right neighbour
            // to compare with.
            if (x + 1 < 128)
            {
                ASSERT_GE(red(x, y), red(x + 1, y));
            }
        }
}

TEST(EngineAssets, ButtonFramesHaveTheirFaces)
{
    Pixels p = decode(hostkit::findEmbeddedAsset("pxl/images/ui/button.png"));
    ASSERT_EQ(p.height, 60);
    // Grey level of the button face in each of the three frames, which are stacked 20 pixels
    // apart.
    const int faces[] = {192, 211, 161};
    for (int f = 0; f < 3; ++f)
    {
        int top = 20 * f;
        // Opposite corners are clear and the edge midpoints black, which gives a rounded outline.
        // The middle pixel shows the face: 192 is 0xC0, so frame 0 expects 0xFFC0C0C0.
        EXPECT_EQ(p.at(0, top), 0u);
        EXPECT_EQ(p.at(79, top + 19), 0u);
        EXPECT_EQ(p.at(40, top), 0xFF000000u);
        EXPECT_EQ(p.at(0, top + 10), 0xFF000000u);
        uint32_t g = uint32_t(faces[f]);
        EXPECT_EQ(p.at(40, top + 10), 0xFF000000u | g << 16 | g << 8 | g) << "frame " << f;
    }
}

TEST(EngineAssets, SplashImagesUseTheBaseColours)
{
    const uint32_t base[] = {0xFFFF00FF, 0xFF0000FF, 0xFF00FFFF, 0xFF00FF00, 0xFFFFFF00, 0xFFFF0000};
    Pixels logo = decode(hostkit::findEmbeddedAsset("quorlib/images/color-logo.png"));
    Pixels stroke = decode(hostkit::findEmbeddedAsset("quorlib/images/color-stroke.png"));
    // The loop below uses one index for both pictures, so they need the same number of pixels.
    ASSERT_EQ(logo.argb.size(), stroke.argb.size());
    std::map<uint32_t, int> strokeColours;
    for (size_t i = 0; i < logo.argb.size(); ++i)
    {
        for (uint32_t c : {logo.argb[i], stroke.argb[i]})
        {
            EXPECT_TRUE(c == 0 || std::find(std::begin(base), std::end(base), c) != std::end(base))
                << std::hex << c;
        }
        if (stroke.argb[i] != 0)
        {
            EXPECT_EQ(stroke.argb[i], logo.argb[i]) << "the outline lies on the logo";
            ++strokeColours[stroke.argb[i]];
        }
    }
    // Stroke colours were already checked against the six base colours, so six different ones
    // means that each base colour appears in the outline.
    EXPECT_EQ(strokeColours.size(), 6u);
}

TEST(EngineAssets, VirtualInputFrameListFitsItsPicture)
{
    const EmbeddedAsset* text =
        hostkit::findEmbeddedResource("__ASSET__:file_pxl_system__PxAssets_VirtualInputData");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->size, 206u);
    // Compares the start of the text including its line feed, so the file must keep plain "\n"
    // line ends; the size check above would notice a change in length further down.
    EXPECT_EQ(std::string(text->bytes()).rfind("base = 266 46 84 84\n", 0), 0u);
}

} // namespace
