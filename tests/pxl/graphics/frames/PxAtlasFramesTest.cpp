/*
 * Feeds sprite sheet descriptions in five text formats to the atlas readers and compares the
 * frames they build with tables of expected values. A reader ties its collection to the graphic
 * cached for the bitmap. Because that first collection is handed back for a later description of
 * the same image, tests that read several texts make a new bitmap for each. The check function
 * compares frames by position, so order counts as well as content, and checkTextCases builds on it
 * for the two line-based formats. The rest covers malformed input, bordered copies and the return
 * of pooled objects.
 */
#include "pxl/graphics/frames/PxAtlasFrames.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/PxAssets.h"
#include "runtime/Error.h"
#include "support/GraphicCache.h"
#include "support/PooledObjects.h"
#include "support/TraceLog.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pxl;
using displaykit::BitmapData;

namespace
{

struct Expected
{
    const char* name;
    double x, y, w, h;     // frame rectangle
    double sw, sh, ox, oy; // source size and offset
    int32_t angle;
};

class PxAtlasFramesTest : public testsupport::GraphicCacheTest
{
public:
    // Static and public so that checkTextCases, which is no fixture member, can call it. The fatal
    // size check comes first because the loop indexes frames by the expected count; on a mismatch
    // it returns from this function alone, and the calling test goes on.
    static void check(const PxAtlasFrames& frames, const std::vector<Expected>& expected)
    {
        ASSERT_EQ(frames.frames.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            const Expected& e = expected[i];
            const PxFrame& f = *frames.frames[i];
            SCOPED_TRACE(e.name);
            EXPECT_EQ(f.name, std::string(e.name));
            EXPECT_TRUE(f.frame->equals(PxRect::weak(e.x, e.y, e.w, e.h))) << f.frame->toString();
            EXPECT_TRUE(f.sourceSize->equals(PxPoint::weak(e.sw, e.sh))) << f.sourceSize->toString();
            EXPECT_TRUE(f.offset->equals(PxPoint::weak(e.ox, e.oy))) << f.offset->toString();
            EXPECT_EQ(f.angle, e.angle);
        }
    }

protected:
    std::shared_ptr<BitmapData> image = BitmapData::create(128, 128);
};

TEST_F(PxAtlasFramesTest, Sparrow)
{
    auto frames = PxAtlasFrames::fromSparrow(image, std::string(R"(<?xml version="1.0"?>
<TextureAtlas imagePath="x.png">
  <!-- comment -->
  <SubTexture name="boom" x="26" y="31" width="25" height="26" frameX="-3" frameY="-3" frameWidth="32" frameHeight="32"/>
  <SubTexture name="zero" x="0" y="0" width="30" height="30" frameX="-0" frameY="-0" frameWidth="30" frameHeight="30"/>
  <SubTexture name="turned" x="0" y="0" width="20" height="40" rotated="true"/>
  <SubTexture name="turnedTrimmed" x="0" y="0" width="20" height="40" rotated="true" frameX="0" frameY="0" frameWidth="20" frameHeight="40"/>
  <Other name="ignored" x="0" y="0" width="1" height="1"/>
  <SubTexture name="notTurned" x="0" y="0" width="5" height="5" rotated="TRUE" flipY="true"/>
  <SubTexture name="boom" x="1" y="1" width="1" height="1"/>
</TextureAtlas>)"));
    ASSERT_NE(frames, nullptr);
    // Negative frameX and frameY turn into positive offsets, -3 giving 3. A turned entry without a
    // frame size swaps width and height for its source size, 20x40 giving 40x20, while a written
    // frame size is kept as it is. The upper-case "TRUE" does not count as rotated, the element
    // that is no SubTexture is skipped, and the second "boom" is dropped in favour of the first.
    check(*frames, {{"boom", 26, 31, 25, 26, 32, 32, 3, 3, 0},
                    {"zero", 0, 0, 30, 30, 30, 30, 0, 0, 0},
                    {"turned", 0, 0, 20, 40, 40, 20, 0, 0, -90},
                    {"turnedTrimmed", 0, 0, 20, 40, 20, 40, 0, 0, -90},
                    {"notTurned", 0, 0, 5, 5, 5, 5, 0, 0, 0}});
    EXPECT_TRUE(frames->frames[4]->flipY);
    EXPECT_FALSE(frames->frames[4]->flipX);
    // The first description read for an image decides its frames.
    EXPECT_EQ(PxAtlasFrames::fromTexturePackerJson(image, std::string("{}")), frames);
    EXPECT_EQ(PxGraphic::fromBitmapData(image)->get_atlasFrames(), frames);
}

TEST_F(PxAtlasFramesTest, RepeatedNamesGiveTheReadersPooledObjectsBack)
{
    std::string xml = "<TextureAtlas>";
    for (int i = 0; i < 50; ++i)
        xml += R"(<SubTexture name="same" x="0" y="0" width="4" height="4" frameWidth="8" frameHeight="8"/>)";
    xml += "</TextureAtlas>";
    // Enough in the pools that objects not given back show as shorter pools.
    PxRect::get_pool().preAllocate(200);
    PxPoint::get_pool().preAllocate(200);
    // Both lengths are taken after the pools are filled and before the read, so a shortfall
    // afterwards is what the read kept.
    const int32_t rects = PxRect::get_pool().get_length();
    const int32_t points = PxPoint::get_pool().get_length();
    auto frames = PxAtlasFrames::fromSparrow(image, xml);
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->frames.size(), 1u);
    // The one frame keeps a few of its own; the 49 repeats keep nothing.
    EXPECT_GE(PxRect::get_pool().get_length(), rects - 4);
    EXPECT_GE(PxPoint::get_pool().get_length(), points - 8);
}

// Malformed descriptions fail with a clear error and leave no collection registered.
TEST_F(PxAtlasFramesTest, MalformedInputLeavesNothingBehind)
{
    using Reader =
        std::function<std::shared_ptr<PxAtlasFrames>(std::shared_ptr<BitmapData>, const std::string&)>;
    const Reader sparrow = [](auto b, const std::string& d) { return PxAtlasFrames::fromSparrow(b, d); };
    const Reader json = [](auto b, const std::string& d)
    { return PxAtlasFrames::fromTexturePackerJson(b, d); };
    const Reader xml = [](auto b, const std::string& d) { return PxAtlasFrames::fromTexturePackerXml(b, d); };
    struct Case
    {
        Reader read;
        std::string text;
        std::string message; // empty: any message
    };
    // An entry may lack all of its frame attributes, but frameX on its own makes frameY required.
    // The row with the cut-off name starts with a whole entry, so it shows that no half-read atlas
    // is left behind. JSON that parses but is no object, such as null or a list, is an error as
    // well.
    const Case cases[] = {
        {sparrow, R"(<a><SubTexture name="n" x="0" y="0" width="1"/></a>)",
         "SubTexture is missing attribute height"},
        {sparrow, R"(<a><SubTexture x="0" y="0" width="1" height="1"/></a>)",
         "SubTexture is missing attribute name"},
        {sparrow, R"(<a><SubTexture name="n" x="0" y="0" width="1" height="1" frameX="1"/></a>)",
         "SubTexture is missing attribute frameY"},
        {sparrow, R"(<a><SubTexture name="ok" x="0" y="0" width="1" height="1"/><SubTexture name="tru)", ""},
        {sparrow, "", ""},
        {sparrow, "<?xml version=\"1.0\"?><!-- only -->", ""},
        {xml, "<a><b n=\"x\"", ""},
        {json, R"({"frames": [{"filename": "a", "frame": {"x": 1})", ""},
        {json, "null", ""},
        {json, "[1, 2]", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        auto bitmap = BitmapData::create(8, 8);
        try
        {
            c.read(bitmap, c.text);
            // This records a failure without throwing, so the checks after the catch still run. An
            // exception of another type would pass the handler and fail the test.
            ADD_FAILURE() << "no error";
        }
        catch (const rt::Error& e)
        {
            if (!c.message.empty())
            {
                EXPECT_EQ(std::string(e.what()), c.message);
            }
        }
        auto graphic = PxGraphic::fromBitmapData(bitmap);
        EXPECT_EQ(graphic->get_atlasFrames(), nullptr);
        EXPECT_TRUE(graphic->getFramesCollections(PxFrameCollectionType::ATLAS).empty());
    }
    // Absent input is not treated as malformed: a null bitmap, a missing description or an unknown
    // asset gives null and no exception.
    EXPECT_EQ(PxAtlasFrames::fromSparrow(nullptr, std::string("<a/>")), nullptr);
    EXPECT_EQ(PxAtlasFrames::fromSparrow(image, std::nullopt), nullptr);
    EXPECT_EQ(PxAtlasFrames::fromSparrow(std::string("assets/images/none.png"), std::string("<a/>")),
              nullptr);
}

TEST_F(PxAtlasFramesTest, TexturePackerJsonForms)
{
    // A turned record swaps its frame size, 30x40 giving 40x30 at -90, but its source size of
    // 50x60 is taken as written.
    const std::string record = R"("frame": {"x": 10, "y": 20, "w": 30, "h": 40}, "rotated": true,
        "sourceSize": {"w": 50, "h": 60}, "spriteSourceSize": {"x": 5, "y": 6, "w": 1, "h": 1})";
    // Sizes may be fractional, so 8.5 stays 8.5. A height given as the string "9" is not converted
    // and reads as 0, and rotated as the number 0 means not turned.
    const std::string plain = R"("frame": {"x": 0, "y": 0, "w": 8, "h": 8.5}, "rotated": 0,
        "sourceSize": {"w": 8, "h": "9"}, "spriteSourceSize": {"x": 0, "y": 0})";
    const std::vector<Expected> expected = {{"b", 10, 20, 40, 30, 50, 60, 5, 6, -90},
                                            {"a", 0, 0, 8, 8.5, 8, 0, 0, 0, 0}};
    // The keyed form must give b before a, as the text has them and not sorted by name, or the
    // comparison would fail at the first row.
    auto hash = PxAtlasFrames::fromTexturePackerJson(
        BitmapData::create(128, 128),
        std::string(R"({"frames": {"b": {)" + record + R"(}, "a": {)" + plain + "}}}"));
    check(*hash, expected);
    auto array = PxAtlasFrames::fromTexturePackerJson(
        BitmapData::create(128, 128), std::string(R"({"frames": [{"filename": "b", )" + record +
                                                  R"(}, {"filename": "a", )" + plain + "}]}"));
    check(*array, expected);
    auto parsed = PxAtlasFrames::fromTexturePackerJson(
        BitmapData::create(128, 128), rt::Dynamic::parse(R"({"frames": {"b": {)" + record + "}}}"));
    check(*parsed, {expected[0]});
    // An object without "frames" gives an empty collection, unlike null or a list, which throw.
    auto none =
        PxAtlasFrames::fromTexturePackerJson(BitmapData::create(8, 8), std::string(R"({"meta": {}})"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->get_numFrames(), 0);
}

TEST_F(PxAtlasFramesTest, TexturePackerXml)
{
    // Entry a has no oW or oH and takes its source size from w and h, 3x4. Entry b has oY alone,
    // which is enough to stop that fallback: the absent oW and oH read as 0, and the source size
    // is 0x0. Its x of 0x10 is read as hexadecimal 16. A turned entry swaps w and h for its source
    // size when it is untrimmed, but uses oW and oH unswapped when they are written.
    auto frames = PxAtlasFrames::fromTexturePackerXml(image, std::string(R"(<TextureAtlas>
  <sprite n="a" x="1" y="2" w="3" h="4"/>
  <sprite n="b" x="0x10" y="0" w="8" h="8" oY="2" r="y"/>
  <sprite n="c" x="0" y="0" w="8" h="8" oX="1" oY="2" oW="10" oH="12" r="n"/>
  <sprite n="turned" x="20" y="0" w="18" h="32" r="y"/>
  <sprite n="turnedTrimmed" x="40" y="0" w="16" h="30" oX="1" oY="2" oW="32" oH="18" r="y"/>
</TextureAtlas>)"));
    // A turned entry's w and h are its pixels as turned in the sheet: a 32x18 picture is 18x32 there.
    check(*frames, {{"a", 1, 2, 3, 4, 3, 4, 0, 0, 0},
                    {"b", 16, 0, 8, 8, 0, 0, 0, 2, -90},
                    {"c", 0, 0, 8, 8, 10, 12, 1, 2, 0},
                    {"turned", 20, 0, 18, 32, 32, 18, 0, 0, -90},
                    {"turnedTrimmed", 40, 0, 16, 30, 32, 18, 1, 2, -90}});
}

// One case of a line-based reader: the text, the frames it gives and whether a trace says that
// lines after the first page were left out.
struct TextCase
{
    const char* title;
    std::string text;
    std::vector<Expected> frames;
    bool laterPagesTraced = false;
};

template <typename Read, size_t N> void checkTextCases(Read read, const TextCase (&cases)[N])
{
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(c.title);
        // Made anew in each round, so that traces of one case are not counted in the next.
        testsupport::TraceLog traces;
        auto frames = read(BitmapData::create(128, 128), c.text);
        ASSERT_NE(frames, nullptr);
        PxAtlasFramesTest::check(*frames, c.frames);
        // Fatal because the text check below reads the first line and needs it to exist.
        ASSERT_EQ(traces.lines.size(), c.laterPagesTraced ? 1u : 0u);
        if (c.laterPagesTraced)
        {
            EXPECT_NE(traces.lines[0].find("only the first page is read"), std::string::npos);
        }
    }
}

TEST_F(PxAtlasFramesTest, SpriteSheetPacker)
{
    // Values are split at single spaces, so the double space in "1  2 3 4" yields an empty second
    // piece: x 1, y 0, width 2, height 3, and the 4 is left over. A sheet name is passed over
    // before the first frame, but after one it marks a new page, where reading stops with a trace.
    const TextCase cases[] = {
        {"line ends of both kinds, two spaces in a row",
         "base = 66 46 44 44\r\nthumb = 6 31 52 52\r\nodd = 1  2 3 4\n",
         {{"base", 66, 46, 44, 44, 44, 44, 0, 0, 0},
          {"thumb", 6, 31, 52, 52, 52, 52, 0, 0, 0},
          {"odd", 1, 0, 2, 3, 2, 3, 0, 0, 0}}},
        {"a header line makes no frame", "sheet.png\r\na = 1 2 3 4\r\n", {{"a", 1, 2, 3, 4, 3, 4, 0, 0, 0}}},
        {"a second page after a blank line",
         "a = 1 2 3 4\n\nsheet2.png\nsize: 64, 64\nb = 5 6 7 8\n",
         {{"a", 1, 2, 3, 4, 3, 4, 0, 0, 0}},
         true},
        {"a second page right after the first",
         "a = 1 2 3 4\r\nsheet2.png\r\nb = 5 6 7 8\r\n",
         {{"a", 1, 2, 3, 4, 3, 4, 0, 0, 0}},
         true},
    };
    checkTextCases([](auto image, const std::string& text)
                   { return PxAtlasFrames::fromSpriteSheetPacker(image, text); },
                   cases);
}

TEST_F(PxAtlasFramesTest, LibGdx)
{
    const std::string header = "\npage\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    const std::string records =
        "a\n  rotate: false\n  xy: 2, 2\nsize: 30, 40\norig: 30, 40\n  offset: 0, 0\n"
        "  index: -1\n"
        "b\n  rotate: true\n  xy: 40, 0\nsize: 30, 40\norig: 64, 64\n  offset: 5, 10\n"
        "  index: -1\n";
    // A turned entry swaps its size, 30x40 giving 40x30, at angle 90 instead of the -90 of the
    // Sparrow and TexturePacker readers. The y offset is counted from the bottom in the text and
    // from the top in the frame: 64 - 40 - 10 = 14.
    const std::vector<Expected> ab = {{"a", 2, 2, 30, 40, 30, 40, 0, 0, 0},
                                      {"b", 40, 0, 40, 30, 64, 64, 5, 14, 90}};
    std::string crlf;
    for (char c : header + records)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // A record's keys may be reordered, and split and pad are passed over. In the newer layout
    // bounds holds x, y, width and height, offsets holds the offset and then the source size, and
    // rotate:90 equals rotate: true. An index becomes a suffix when the name repeats, so walk with
    // index 1 is walk_1 while the single idle stays plain; frames keep the order of the text, not
    // that of the index. A header alone gives an empty collection, not null.
    const TextCase cases[] = {
        {"four header lines, as the run-time atlas writes", header + records + "left over\n", ab},
        {"five header lines",
         "page\nsize: 128, 128\nformat: RGBA8888\nfilter: Linear\nrepeat: none\n" + records, ab},
        {"Windows line ends", crlf, ab},
        {"keys in another order, nine-patch splits and pads",
         header +
             "a\n  xy: 2, 2\n  rotate: false\n  size: 30, 40\n  split: 1, 2, 3, 4\n  pad: 0, 0, 0, 0\n"
             "  orig: 30, 40\n  offset: 0, 0\n  index: -1\n"
             "b\n  index: -1\n  orig: 64, 64\n  offset: 5, 10\n  size: 30, 40\n  xy: 40, 0\n  rotate: true\n",
         ab},
        {"the newer layout: bounds and offsets, optional keys left out",
         "page.png\nsize:128,128\nfilter:Nearest,Nearest\nrepeat:none\npma:true\n"
         "a\nbounds:2,2,30,40\n"
         "b\nbounds:40,0,30,40\noffsets:5,10,64,64\nrotate:90\nsplit:1,1,1,1\n",
         ab},
        {"frames of an animation strip keep their index",
         header +
             "walk\n  rotate: false\n  xy: 0, 0\n  size: 8, 8\n  orig: 8, 8\n  offset: 0, 0\n  index: 1\n"
             "walk\n  rotate: false\n  xy: 8, 0\n  size: 8, 8\n  orig: 8, 8\n  offset: 0, 0\n  index: 0\n"
             "idle\n  rotate: false\n  xy: 16, 0\n  size: 8, 8\n  orig: 8, 8\n  offset: 0, 0\n  index: 0\n"
             "walk\n  rotate: false\n  xy: 24, 0\n  size: 8, 8\n  orig: 8, 8\n  offset: 0, 0\n  index: 2\n",
         {{"walk_1", 0, 0, 8, 8, 8, 8, 0, 0, 0},
          {"walk_0", 8, 0, 8, 8, 8, 8, 0, 0, 0},
          {"idle", 16, 0, 8, 8, 8, 8, 0, 0, 0},
          {"walk_2", 24, 0, 8, 8, 8, 8, 0, 0, 0}}},
        {"a second page",
         header + records +
             "\npage2\nsize: 64, 64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
             "c\n  rotate: false\n  xy: 1, 1\n  size: 4, 4\n  orig: 4, 4\n  offset: 0, 0\n"
             "  index: -1\n",
         ab, true},
        {"a header alone", "a\nb", {}},
    };
    checkTextCases([](auto image, const std::string& text) { return PxAtlasFrames::fromLibGdx(image, text); },
                   cases);

    std::vector<int32_t> dims;
    // Text up to the colon is skipped, and a text without one is read from its start. The same
    // vector goes into all three calls, so the 0, 0 for "size: 64" shows that a text lacking its
    // second number does not give back the earlier 12, 34.
    EXPECT_EQ(PxAtlasFrames::getDimensions("  xy: 12, 34", dims), (std::vector<int32_t>{12, 34}));
    EXPECT_EQ(PxAtlasFrames::getDimensions("size: 64", dims), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(PxAtlasFrames::getDimensions("7, 8", dims), (std::vector<int32_t>{7, 8}));
}

TEST_F(PxAtlasFramesTest, BorderedCopies)
{
    auto frames = PxAtlasFrames::fromSpriteSheetPacker(image, std::string("a = 0 0 16 16"));
    auto once = frames->addAtlasBorder(PxPoint::weak(1, 1));
    // Asking again for the same border returns the copy made before, not a second one.
    EXPECT_EQ(frames->addAtlasBorder(PxPoint::weak(1, 1)), once);
    EXPECT_TRUE(once->border->equals(PxPoint::weak(1, 1)));
    EXPECT_TRUE(once->getByName("a")->frame->equals(PxRect::weak(1, 1, 14, 14)));
    // Borders add up: a border of 1 on a copy that already has 1 is recorded as 2.
    auto twice = once->addAtlasBorder(PxPoint::weak(1, 1));
    EXPECT_TRUE(twice->border->equals(PxPoint::weak(2, 2)));
    auto g = PxGraphic::fromRectangle(4, 4, 0);
    EXPECT_EQ(PxAtlasFrames::findFrame(g), nullptr);
    // The look-up gives null, yet the map has an entry for the atlas type afterwards, so a present
    // key does not prove that an atlas exists.
    EXPECT_TRUE(g->frameCollections->count(PxFrameCollectionType::ATLAS));
}

// The game's sprite sheets and the engine's pad picture read from the embedded assets.
TEST_F(PxAtlasFramesTest, EmbeddedSheets)
{
    auto explosion = PxAtlasFrames::fromSparrow(std::string("assets/images/explosion.png"),
                                                std::string("assets/images/explosion.xml"));
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->get_numFrames(), 9);
    auto boom = explosion->getByName("regularExplosion01.png");
    ASSERT_NE(boom, nullptr);
    EXPECT_TRUE(boom->frame->equals(PxRect::weak(26, 31, 25, 26)));
    EXPECT_TRUE(boom->offset->equals(PxPoint::weak(3, 3)));
    EXPECT_TRUE(boom->sourceSize->equals(PxPoint::weak(32, 32)));

    auto demo = PxAtlasFrames::fromSparrow(std::string("assets/images/demo.png"),
                                           std::string("assets/images/demo.xml"));
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->get_numFrames(), 15);

    auto pad = PxAssets::getVirtualInputFrames();
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->get_numFrames(), 11);
    EXPECT_EQ(pad->parent->width, 399);
    EXPECT_TRUE(pad->getByName("base")->frame->equals(PxRect::weak(266, 46, 84, 84)));
}

} // namespace

// A sheet read once, its frames painted and bordered, then let go with the graphics cache reset:
// every pooled rectangle and point the reader, its frames and their copies took is back.
TEST_F(PxAtlasFramesTest, ASheetLoadedOnceAndReleasedGivesBackEveryPooledObject)
{
    using Read = std::function<std::shared_ptr<PxAtlasFrames>()>;
    // Each reader is wrapped in a call without arguments so that the read happens inside the loop,
    // after the starting count is taken. The JSON, XML and libgdx texts hold a turned entry, so
    // painting covers turned frames too.
    const std::pair<const char*, Read> sheets[] = {
        {"sparrow",
         []
         {
             return PxAtlasFrames::fromSparrow(std::string("assets/images/explosion.png"),
                                               std::string("assets/images/explosion.xml"));
         }},
        {"texture packer json",
         []
         {
             return PxAtlasFrames::fromTexturePackerJson(
                 BitmapData::create(64, 64),
                 std::string(
                     R"({"frames": {"a": {"frame": {"x": 10, "y": 20, "w": 30, "h": 40}, "rotated": true,
                     "sourceSize": {"w": 50, "h": 60}, "spriteSourceSize": {"x": 5, "y": 6}}}})"));
         }},
        {"texture packer xml",
         []
         {
             return PxAtlasFrames::fromTexturePackerXml(
                 BitmapData::create(64, 64),
                 std::string(
                     R"(<TextureAtlas><sprite n="a" x="1" y="2" w="3" h="4"/>)"
                     R"(<sprite n="b" x="40" y="0" w="16" h="30" oX="1" oY="2" oW="32" oH="18" r="y"/>)"
                     "</TextureAtlas>"));
         }},
        {"sprite sheet packer",
         [] {
             return PxAtlasFrames::fromSpriteSheetPacker(BitmapData::create(64, 64),
                                                         std::string("a = 1 2 3 4"));
         }},
        {"libgdx",
         []
         {
             return PxAtlasFrames::fromLibGdx(BitmapData::create(64, 64),
                                              std::string("\npage\nformat: RGBA8888\nfilter: Linear,Linear\n"
                                                          "repeat: none\nb\n  rotate: true\n  xy: 40, 0\n"
                                                          "size: 10, 20\norig: 32, 32\n  offset: 5, 10\n"
                                                          "  index: -1\n"));
         }},
    };
    for (const auto& [name, read] : sheets)
    {
        SCOPED_TRACE(name);
        const testsupport::PooledObjectsCheck before;
        auto frames = read();
        ASSERT_NE(frames, nullptr);
        ASSERT_GT(frames->get_numFrames(), 0);
        for (const auto& frame : frames->frames)
            frame->paint();
        // A local point, since one taken from the pool would itself count as out.
        PxPoint border(1, 1);
        ASSERT_NE(frames->addAtlasBorder(&border), nullptr);
        // Something must be out at this stage, or the comparison at the end would hold without
        // proving anything.
        EXPECT_NE(testsupport::PooledOut::now(), before.before());
        // The cached graphic also holds the atlas, so dropping this pointer is not enough; the
        // cache has to be reset too before the count is compared.
        frames.reset();
        cache().reset();
        before.expectBack("after the sheet was let go");
    }
}
