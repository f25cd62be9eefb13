// The game's own pictures, sprite sheets and data tables as the build embeds them.
#include "hostkit/EmbeddedAssets.h"
#include "support/Png.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using hostkit::EmbeddedAsset;

using testsupport::Picture;

// Throws instead of returning null, so callers can use the reference directly. gtest reports the
// exception as a failure of the running test.
const EmbeddedAsset& gameAsset(const std::string& id)
{
    const EmbeddedAsset* found = hostkit::findEmbeddedAsset(id);
    if (!found)
        throw std::runtime_error("missing game asset " + id);
    return *found;
}

// Unlike an empty picture, an exception ends the test at once, so the pixel loops below never run
// on a picture with no data.
Picture decode(const std::string& id)
{
    auto picture = testsupport::decodePicture(gameAsset(id));
    if (!picture)
        throw std::runtime_error("cannot decode " + id);
    return *picture;
}

// One row of the picture table. The tests use frameWidth as the switch: when it is 0 they treat
// the picture as uncut and don't divide by either frame size.
struct Sheet
{
    const char* id;
    int width, height;
    int frameWidth, frameHeight; // the whole picture when 0
};

// Every picture the game loads by id, with the size and frame cut the screens rely on.
const std::vector<Sheet>& sheets()
{
    // Built on the first call and shared by the tests that walk it. Adding a row puts a picture
    // under the size and palette checks, under the blank-frame check if it has frames, and under
    // the three-looks check if its name ends in "_button.png".
    static const std::vector<Sheet> all{
        {"assets/images/monsters.png", 80, 40, 8, 8},
        {"assets/images/heroes.png", 80, 16, 8, 8},
        {"assets/images/lich_lord.png", 8, 8, 0, 0},
        {"assets/images/skull.png", 8, 8, 0, 0},
        {"assets/images/cauldron.png", 48, 8, 8, 8},
        {"assets/images/selecting.png", 10, 10, 0, 0},
        {"assets/images/selected.png", 10, 10, 0, 0},
        {"assets/images/tube.png", 8, 16, 0, 0},
        {"assets/images/spawn.png", 88, 8, 8, 8},
        {"assets/images/juice.png", 16, 8, 8, 8},
        {"assets/images/pop.png", 40, 8, 8, 8},
        {"assets/images/combat_effects.png", 24, 32, 8, 8},
        {"assets/images/transform.png", 24, 8, 8, 8},
        {"assets/images/barrier.png", 18, 16, 6, 16},
        {"assets/images/environments.png", 240, 112, 240, 16},
        {"assets/images/progress_back.png", 1, 6, 0, 0},
        {"assets/images/progress_cap.png", 1, 6, 0, 0},
        {"assets/images/door_indicator.png", 32, 8, 8, 8},
        {"assets/images/party_indicator.png", 10, 10, 0, 0},
        {"assets/images/GameFieldBottom.png", 6, 6, 0, 0},
        {"assets/images/spell_back.png", 55, 31, 0, 0},
        {"assets/images/background.png", 100, 120, 10, 10},
        {"assets/images/grid_back.png", 10, 10, 0, 0},
        {"assets/images/score_back.png", 60, 12, 0, 0},
        {"assets/images/refill_empty.png", 80, 10, 0, 0},
        {"assets/images/refill_fill.png", 80, 10, 0, 0},
        {"assets/images/map.png", 58, 48, 0, 0},
        {"assets/images/map_path_0.png", 58, 48, 0, 0},
        {"assets/images/map_path_1.png", 58, 48, 0, 0},
        {"assets/images/map_path_2.png", 58, 48, 0, 0},
        {"assets/images/map_path_3.png", 58, 48, 0, 0},
        {"assets/images/map_path_4.png", 58, 48, 0, 0},
        {"assets/images/map_path_5.png", 58, 48, 0, 0},
        {"assets/images/map_node.png", 4, 4, 0, 0},
        {"assets/images/pause_button.png", 10, 36, 10, 12},
        {"assets/images/quit_button.png", 10, 36, 10, 12},
        {"assets/images/tut_button.png", 10, 36, 10, 12},
        {"assets/images/play_button.png", 24, 36, 24, 12},
        {"assets/images/credits_button.png", 37, 36, 37, 12},
        {"assets/images/replay_button.png", 36, 36, 36, 12},
        {"assets/images/exit_button.png", 36, 36, 36, 12},
        {"assets/images/resume_button.png", 36, 36, 36, 12},
        {"assets/images/up_button.png", 8, 24, 8, 8},
        {"assets/images/down_button.png", 8, 24, 8, 8},
        {"assets/images/close_button.png", 8, 24, 8, 8},
        {"assets/images/meteor.png", 10, 30, 0, 0},
        {"assets/images/explosion.png", 75, 75, 0, 0},
        {"assets/images/sparkles.png", 24, 8, 8, 8},
        {"assets/images/cursor.png", 20, 17, 0, 0},
        {"assets/images/juggler.png", 36, 36, 0, 0},
        {"assets/images/injustice.png", 36, 36, 0, 0},
        {"assets/images/striking-balls.png", 36, 36, 0, 0},
        {"assets/images/info_back.png", 68, 30, 0, 0},
        {"assets/images/prompt_back.png", 96, 48, 0, 0},
        {"assets/images/screen_frame.png", 152, 112, 0, 0},
        {"assets/images/quor_logo.png", 38, 27, 0, 0},
        {"assets/images/title.png", 214, 160, 0, 0},
        {"assets/images/title_logo.png", 146, 32, 0, 0},
        {"assets/images/victory_scene.png", 110, 280, 110, 40},
        {"assets/images/game_over_scene.png", 110, 280, 110, 40},
        {"assets/images/demo.png", 150, 90, 30, 30},
        {"assets/images/story.png", 160, 1270, 0, 0},
        {"assets/icons/icon.png", 32, 32, 0, 0},
    };
    return all;
}

// The colours of assets/palette.txt.
std::set<uint32_t> paletteColors()
{
    // Reads the palette from the source tree, not from the embedded assets, so the test needs that
    // directory when it runs.
    std::ifstream in(std::string(ZANTHROP_TEST_DATA) + "/../../assets/palette.txt");
    if (!in)
        throw std::runtime_error("cannot read assets/palette.txt");
    std::set<uint32_t> colors;
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream words(line);
        std::string key, hex;
        // Skips empty lines, lines starting with '#' and lines with fewer than two words. Only the
        // second word matters: "ink FF000000" would add 0xFF000000.
        if (line.empty() || line[0] == '#' || !(words >> key >> hex))
            continue;
        colors.insert(static_cast<uint32_t>(std::stoul(hex, nullptr, 16)));
    }
    return colors;
}

TEST(GameAssets, EveryPictureHasItsSizeFramesAndOnlyPaletteColours)
{
    const std::set<uint32_t> palette = paletteColors();
    // The set merges repeated values, so the limit applies to distinct colours. Clear pixels are
    // looked up like any other, so the palette must list their value as well.
    ASSERT_LE(palette.size(), 33u); // 32 colours at most, plus transparent
    for (const Sheet& s : sheets())
    {
        SCOPED_TRACE(s.id);
        const EmbeddedAsset& a = gameAsset(s.id);
        EXPECT_EQ(a.type, "IMAGE");
        Picture p = decode(s.id);
        EXPECT_EQ(p.width, s.width);
        EXPECT_EQ(p.height, s.height);
        // Uncut pictures have a frame width of 0, and the remainder by 0 must not be taken. For
        // the others, the picture must divide into whole frames.
        if (s.frameWidth > 0)
        {
            EXPECT_EQ(p.width % s.frameWidth, 0);
            EXPECT_EQ(p.height % s.frameHeight, 0);
        }
        // Collects the stray colours first, so a bad picture gives one failure with a count and an
        // example instead of one per pixel.
        std::set<uint32_t> stray;
        for (uint32_t c : p.argb)
            if (!palette.count(c))
                stray.insert(c);
        EXPECT_TRUE(stray.empty()) << stray.size() << " colours outside the palette, e.g. " << std::hex
                                   << (stray.empty() ? 0u : *stray.begin());
    }
}

// A frame with no opaque pixel would be a blank piece, hero or button on screen.
TEST(GameAssets, FramesThatTheGameShowsAreNotBlank)
{
    // Counts the pixels of one frame that aren't fully transparent. Frames run left to right, then
    // down: in the 80-pixel-wide monster sheet there are 10 per row, so frame 38 starts at x = 8 *
    // 8 = 64 and y = 3 * 8 = 24.
    auto opaquePixels = [](const Picture& p, int fw, int fh, int frame)
    {
        int perRow = p.width / fw, fx = frame % perRow * fw, fy = frame / perRow * fh, count = 0;
        for (int y = fy; y < fy + fh; ++y)
            for (int x = fx; x < fx + fw; ++x)
                count += (p.argb[static_cast<size_t>(y) * p.width + x] >> 24) != 0;
        return count;
    };
    Picture monsters = decode("assets/images/monsters.png");
    for (int frame = 0; frame < 48; ++frame)
    {
        // The monster table ends at id 37, and the rest of its row, frames 38 and 39, must be
        // blank. Frames 40 to 47 hold pictures again.
        bool empty = frame == 38 || frame == 39;
        EXPECT_EQ(opaquePixels(monsters, 8, 8, frame) == 0, empty) << "monster frame " << frame;
    }
    // The sheet has 10 * 5 = 50 frames; the last two must be blank as well.
    EXPECT_EQ(opaquePixels(monsters, 8, 8, 48), 0);
    EXPECT_EQ(opaquePixels(monsters, 8, 8, 49), 0);
    Picture heroes = decode("assets/images/heroes.png");
    // One frame for each of the 20 heroes in the hero table. More than 10 pixels are required, so
    // a few stray dots don't pass for a figure.
    for (int frame = 0; frame < 20; ++frame)
        EXPECT_GT(opaquePixels(heroes, 8, 8, frame), 10) << "hero " << frame;
    for (const Sheet& s : sheets())
    {
        // Uncut pictures have no frames to number. The monster sheet has blank frames on purpose
        // and was checked frame by frame above.
        if (s.frameWidth == 0 || std::string(s.id).find("monsters") != std::string::npos)
            continue;
        Picture p = decode(s.id);
        int frames = (p.width / s.frameWidth) * (p.height / s.frameHeight);
        for (int f = 0; f < frames; ++f)
            EXPECT_GT(opaquePixels(p, s.frameWidth, s.frameHeight, f), 0) << s.id << " frame " << f;
    }
}

// Each look of a button must differ from the others, or pressing shows no feedback.
TEST(GameAssets, ButtonLooksDiffer)
{
    for (const Sheet& s : sheets())
    {
        std::string id = s.id;
        // Selects the buttons by file name, so a new button picture must keep this ending to be
        // covered.
        if (id.find("_button.png") == std::string::npos)
            continue;
        SCOPED_TRACE(id);
        Picture p = decode(id);
        int fh = s.frameHeight;
        std::vector<std::vector<uint32_t>> looks(3);
        // Button sheets are one frame wide with three looks stacked, so each look is an unbroken
        // run of pixels. For the 24 by 12 frames of play_button.png, look 1 is pixels 288 to 575.
        for (int f = 0; f < 3; ++f)
            looks[f].assign(p.argb.begin() + f * fh * p.width, p.argb.begin() + (f + 1) * fh * p.width);
        // All three pairs are needed, since the first and last look could match even when both
        // differ from the middle one.
        EXPECT_NE(looks[0], looks[1]);
        EXPECT_NE(looks[1], looks[2]);
        EXPECT_NE(looks[0], looks[2]);
    }
}

// Relative luminance contrast of two opaque colours (1 = none, 21 = black on white).
double contrast(uint32_t a, uint32_t b)
{
    auto luminance = [](uint32_t c)
    {
        // Turns an 8-bit sRGB channel into linear light. The mask keeps the lowest byte, so the
        // caller only shifts the wanted channel down. The darkest values use the straight part of
        // the curve.
        auto channel = [](uint32_t v)
        {
            double s = static_cast<double>(v & 0xFF) / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        // Green weighs most and blue least, as the eye sees them. Alpha plays no part, so callers
        // check it themselves.
        return 0.2126 * channel(c >> 16) + 0.7152 * channel(c >> 8) + 0.0722 * channel(c);
    };
    double la = luminance(a), lb = luminance(b);
    // Putting the brighter colour on top makes the order of the arguments irrelevant. The 0.05
    // keeps the divisor above zero for black: black and white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every piece must read on the board's cell colour: a good part of its pixels stand out from it
// by brightness or by hue (a piece drawn in the cell's own dark tones vanishes).
TEST(GameAssets, PiecesStandOutOnTheBoardCell)
{
    Picture cell = decode("assets/images/grid_back.png");
    Picture pieces = decode("assets/images/monsters.png");
    // One pixel near the middle of the 10 by 10 cell stands for its whole background.
    const uint32_t back = cell.at(5, 5);
    // Straight-line distance between two colours in RGB, from 0 to about 442 for black and white.
    // It catches colours of similar brightness but different hue, which contrast() rates as nearly
    // equal.
    auto distance = [](uint32_t a, uint32_t b)
    {
        double d = 0;
        for (int shift : {0, 8, 16})
        {
            // Converted to double before subtracting, because an unsigned difference would wrap
            // when b is the larger.
            double v = static_cast<double>((a >> shift) & 0xFF) - static_cast<double>((b >> shift) & 0xFF);
            d += v * v;
        }
        return std::sqrt(d);
    };
    for (int frame = 0; frame < 48; ++frame)
    {
        // The two blank frames have no pixels that could stand out.
        if (frame == 38 || frame == 39)
            continue;
        int fx = frame % 10 * 8, fy = frame / 10 * 8, clear = 0;
        for (int y = fy; y < fy + 8; ++y)
            for (int x = fx; x < fx + 8; ++x)
            {
                uint32_t c = pieces.at(x, y);
                // A pixel counts when it isn't fully transparent and passes either test: contrast
                // of 2 or more, or a colour distance of 120 or more.
                clear += (c >> 24) != 0 && (contrast(c, back) >= 2.0 || distance(c, back) >= 120);
            }
        // At least 8 of the 64 pixels in a frame must stand out.
        EXPECT_GE(clear, 8) << "piece " << frame;
    }
}

// The spell pictures are drawn as black shapes on the card, with nothing else in them.
TEST(GameAssets, SpellPicturesAreBlackSilhouettes)
{
    for (const char* id :
         {"assets/images/juggler.png", "assets/images/injustice.png", "assets/images/striking-balls.png"})
    {
        SCOPED_TRACE(id);
        Picture p = decode(id);
        int ink = 0;
        for (uint32_t c : p.argb)
        {
            // Only fully clear and fully opaque black are allowed, so smoothed edges with partial
            // alpha fail.
            EXPECT_TRUE(c == 0 || c == 0xFF000000u) << std::hex << c;
            ink += c == 0xFF000000u;
        }
        EXPECT_GT(ink, 100);
        // More than half the picture must stay clear. With 36 * 36 = 1296 pixels that means at
        // least 649 clear ones, so the ink lies between 101 and 647 pixels.
        EXPECT_GT(p.count(0, 0, p.width, p.height, 0), p.width * p.height / 2);
    }
}

// The pointer sits at the cursor's top-left corner: the fingertip must be there.
TEST(GameAssets, CursorFingertipIsOnThePointer)
{
    Picture cursor = decode("assets/images/cursor.png");
    // Only alpha is looked at, so the outline colour is free. The far ends of the top row and left
    // column must be clear, which keeps the picture from being a filled box.
    EXPECT_NE(cursor.at(0, 0) >> 24, 0u);
    EXPECT_NE(cursor.at(1, 1) >> 24, 0u);
    EXPECT_EQ(cursor.at(19, 0) >> 24, 0u);
    EXPECT_EQ(cursor.at(0, 16) >> 24, 0u);
}

// A bitmap font as embedded: its picture and the box of each glyph its description gives.
struct FontGlyphs
{
    Picture atlas;
    // Owns the XML that the nodes in chars point into. It must live as long as they do, and that
    // is why it is a member and not a local of the constructor.
    pugi::xml_document doc;
    std::map<int, pugi::xml_node> chars;

    // Both the picture and the description must load, or the constructor throws; a finished object
    // has both.
    explicit FontGlyphs(const std::string& name) : atlas(decode("assets/images/" + name + ".png"))
    {
        const EmbeddedAsset& xml = gameAsset("assets/images/" + name + ".xml");
        if (!doc.load_buffer(xml.data, xml.size))
            throw std::runtime_error("cannot read " + name + ".xml");
        for (pugi::xml_node c : doc.first_child().child("chars").children("char"))
            chars[c.attribute("id").as_int()] = c;
    }
    // Throws for a character the font lacks, and gives 0 for an attribute the description leaves
    // out.
    int box(int code, const char* field) const { return chars.at(code).attribute(field).as_int(); }
    // Ink at (x, y) of the glyph's box.
    bool ink(int code, int x, int y) const
    {
        // Coordinates are relative to the glyph's box, so the box's place in the picture is added
        // first.
        return (atlas.at(box(code, "x") + x, box(code, "y") + y) >> 24) != 0;
    }
    // The inked pixels, placed as drawn from the pen on the line.
    std::set<std::pair<int, int>> inkOnLine(int code) const
    {
        // Adding the offsets makes glyphs comparable even when their boxes are trimmed
        // differently. A pixel at (0, 0) in a box with offsets 3 and 3 lands at (3, 3).
        std::set<std::pair<int, int>> pixels;
        for (int y = 0; y < box(code, "height"); ++y)
            for (int x = 0; x < box(code, "width"); ++x)
                if (ink(code, x, y))
                    pixels.insert({x + box(code, "xoffset"), y + box(code, "yoffset")});
        return pixels;
    }
};

// The title face is bold, yet letters with side-by-side strokes keep a gap between them: a row
// where an empty pixel has ink on both sides. Without it "V" or "m" is a solid block.
TEST(GameAssets, TitleFaceKeepsTheGapsInsideItsLetters)
{
    const FontGlyphs font("fancy_font");
    for (char letter : std::string("ABDHKMNOPQRUVWXYabdghmnopquvwy"))
    {
        SCOPED_TRACE(std::string(1, letter));
        // Names the missing letter as a failed check before box() would throw for it.
        ASSERT_TRUE(font.chars.count(letter));
        int w = font.box(letter, "width"), h = font.box(letter, "height");
        auto ink = [&](int x, int y) { return font.ink(letter, x, y); };
        // Tries each inner column of each row and stops at the first gap. The outermost columns
        // are left out, as they can't have ink on both sides.
        bool gap = false;
        for (int y = 0; y < h && !gap; ++y)
            for (int x = 1; x + 1 < w && !gap; ++x)
            {
                // The ink may be anywhere to the left and right in the same row, not just next to
                // the pixel. A row like "#..#" has a gap, while "##.." has none.
                bool left = false, right = false;
                for (int i = 0; i < x; ++i)
                    left = left || ink(i, y);
                for (int i = x + 1; i < w; ++i)
                    right = right || ink(i, y);
                gap = !ink(x, y) && left && right;
            }
        EXPECT_TRUE(gap);
    }
}

// Letters that readers mistake for one another differ by more than a stray pixel in both fonts
// with letters: a zero that is also the O, or a d that is an a with one pixel on top, is a fault.
TEST(GameAssets, LookAlikeGlyphsDiffer)
{
    for (const char* name : {"simple_font", "fancy_font"})
    {
        const FontGlyphs font(name);
        for (std::string pair :
             {"0O", "1I", "1l", "lI", "2Z", "5S", "8B", "9Q", "uv", "ce", "cd", "ed", "ad", "hn"})
        {
            SCOPED_TRACE(std::string(name) + " " + pair);
            // Both sets are sorted by x, then y, which set_symmetric_difference requires.
            const auto a = font.inkOnLine(pair[0]), b = font.inkOnLine(pair[1]);
            std::set<std::pair<int, int>> apart;
            std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(),
                                          std::inserter(apart, apart.end()));
            // Counts positions inked in just one of the two glyphs. One extra pixel gives 1 and
            // fails; one pixel moved gives 2, its old and its new place, and passes.
            EXPECT_GE(apart.size(), 2u);
        }
    }
}

TEST(GameAssets, TheTubeLeavesRoomForItsLiquid)
{
    // The liquid is a 4 by 11 strip drawn under the glass at (2, 4).
    Picture tube = decode("assets/images/tube.png");
    // Rows 4 to 14 and columns 2 to 5 are the 11 by 4 pixels behind which the liquid shows, so
    // they must be fully transparent. The 8 in the index is the width of the tube picture.
    for (int y = 4; y < 15; ++y)
        for (int x = 2; x < 6; ++x)
            EXPECT_EQ(tube.argb[static_cast<size_t>(y) * 8 + x] >> 24, 0u) << x << "," << y;
}

TEST(GameAssets, EnvironmentStripsAreOpaque)
{
    Picture env = decode("assets/images/environments.png");
    // Fatal, so a see-through picture stops at its first bad pixel. The picture holds 112 / 16 = 7
    // strips, the same number as the areas in the area table.
    for (uint32_t c : env.argb)
        ASSERT_EQ(c >> 24, 0xFFu);
}

// x, y, w and h give the trimmed piece in the picture; the frame fields place it in its full
// frame, with offsets stored as negative numbers. A 25 by 26 piece at -3, -3 in a 32 by 32 frame
// has 3 empty pixels on the left and above, 4 on the right and 3 below.
struct AtlasFrame
{
    std::string name;
    int x, y, w, h, frameX, frameY, frameWidth, frameHeight;
};

// Keeps the frames in file order, which the explosion test relies on. Names are copied into
// strings, so the list outlives the document. Absent attributes read as 0, as for frames stored
// without trimming.
std::vector<AtlasFrame> readAtlas(const std::string& id)
{
    const EmbeddedAsset& a = gameAsset(id);
    EXPECT_EQ(a.type, "TEXT");
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_buffer(a.data, a.size);
    EXPECT_TRUE(ok) << id << ": " << ok.description();
    std::vector<AtlasFrame> frames;
    for (pugi::xml_node t : doc.child("TextureAtlas").children("SubTexture"))
        frames.push_back({t.attribute("name").as_string(), t.attribute("x").as_int(),
                          t.attribute("y").as_int(), t.attribute("width").as_int(),
                          t.attribute("height").as_int(), t.attribute("frameX").as_int(),
                          t.attribute("frameY").as_int(), t.attribute("frameWidth").as_int(),
                          t.attribute("frameHeight").as_int()});
    return frames;
}

void expectInside(const std::vector<AtlasFrame>& frames, const Picture& p)
{
    for (const AtlasFrame& f : frames)
    {
        EXPECT_GE(f.x, 0) << f.name;
        EXPECT_GE(f.y, 0) << f.name;
        // The right and lower edges are exclusive, so touching the border is allowed:
        // regularExplosion07 ends at 51 + 24 = 75, exactly the picture's width.
        EXPECT_LE(f.x + f.w, p.width) << f.name;
        EXPECT_LE(f.y + f.h, p.height) << f.name;
    }
}

TEST(GameAssets, ExplosionAtlasHasItsNineTrimmedFrames)
{
    // The order matters as well as the values, because frames are compared by position.
    const std::vector<AtlasFrame> expected{
        {"regularExplosion00.png", 0, 0, 31, 31, 0, 0, 32, 32},
        {"regularExplosion01.png", 26, 31, 25, 26, -3, -3, 32, 32},
        {"regularExplosion02.png", 16, 57, 14, 16, -9, -8, 32, 32},
        {"regularExplosion03.png", 0, 57, 16, 18, -8, -7, 32, 32},
        {"regularExplosion04.png", 55, 0, 20, 22, -6, -5, 32, 32},
        {"regularExplosion05.png", 51, 48, 23, 24, -4, -4, 32, 32},
        {"regularExplosion06.png", 31, 0, 24, 24, -4, -4, 32, 32},
        {"regularExplosion07.png", 51, 24, 24, 24, -4, -4, 32, 32},
        {"regularExplosion08.png", 0, 31, 26, 26, -3, -3, 32, 32},
    };
    std::vector<AtlasFrame> frames = readAtlas("assets/images/explosion.xml");
    // Fatal, because the loop uses the same index in both lists.
    ASSERT_EQ(frames.size(), expected.size());
    for (size_t i = 0; i < frames.size(); ++i)
    {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(frames[i].name, expected[i].name);
        // Compares the four numbers as one group, so a failure covers the whole box; the next
        // check does the same for the trimming.
        EXPECT_EQ(std::tie(frames[i].x, frames[i].y, frames[i].w, frames[i].h),
                  std::tie(expected[i].x, expected[i].y, expected[i].w, expected[i].h));
        EXPECT_EQ(std::tie(frames[i].frameX, frames[i].frameY, frames[i].frameWidth, frames[i].frameHeight),
                  std::tie(expected[i].frameX, expected[i].frameY, expected[i].frameWidth,
                           expected[i].frameHeight));
    }
    expectInside(frames, decode("assets/images/explosion.png"));
}

TEST(GameAssets, DemoAtlasHasFifteenNumberedFrames)
{
    std::vector<AtlasFrame> frames = readAtlas("assets/images/demo.xml");
    ASSERT_EQ(frames.size(), 15u);
    // The frames may come in any order, so names are gathered in a set. With exactly 15 frames and
    // all 15 numbered names present, no name is repeated and none is extra.
    std::set<std::string> names;
    for (const AtlasFrame& f : frames)
    {
        names.insert(f.name);
        // The picture is 150 by 90, which leaves room for 5 * 3 frames of this size.
        EXPECT_EQ(f.w, 30);
        EXPECT_EQ(f.h, 30);
    }
    for (int n = 1; n <= 15; ++n)
        EXPECT_TRUE(names.count("demo_frame_" + std::to_string(n) + ".png")) << n;
    expectInside(frames, decode("assets/images/demo.png"));
}

// Reads a data file that holds its list under a single top-level key. Broken JSON or a missing key
// throws and fails the test.
nlohmann::ordered_json table(const std::string& id, const char* key)
{
    const EmbeddedAsset& a = gameAsset(id);
    EXPECT_EQ(a.type, "TEXT");
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(a.bytes());
    EXPECT_EQ(doc.size(), 1u);
    return doc.at(key);
}

// Rows as space-separated fields; "_" stands for a blank inside a name.
std::vector<std::vector<std::string>> rows(const std::string& text)
{
    std::vector<std::vector<std::string>> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;)
        {
            // Done after the line is split, so "bone_warrior" stays one field and becomes "bone
            // warrior".
            for (char& c : w)
                if (c == '_')
                    c = ' ';
            row.push_back(w);
        }
        // Drops blank lines, such as the one left after the opening of a raw string.
        if (!row.empty())
            out.push_back(row);
    }
    return out;
}

TEST(GameAssets, MonsterTableAsShipped)
{
    const auto expected = rows(R"(
        0 spider 1 1 0 0 0 23282a            1 snake 1 0 0 1 0 a3ce27
        2 scorpion 1 0 1 1 0 f7e26b          3 bear 2 2 1 0 0 7d4c23
        4 slime 3 0 1 3 2 706ecb             5 kobold 2 2 2 0 1 d55b5b
        6 goblin 4 2 2 0 0 3ee835            7 skeleton 4 2 1 0 1 ffffff
        8 orc 4 2 0 0 4 a3ce27               9 ghost 4 0 3 4 1 ffffff
        10 skulker 6 4 4 0 0 000000          11 mummy 6 4 2 0 2 9d9d9d
        12 screamer 6 0 3 4 3 eb8931         13 bone_warrior 8 6 6 0 0 ffffff
        14 golem 12 4 8 0 4 c48823           15 warlock 8 0 6 6 6 be2633
        16 ent 12 6 6 0 2 582811             17 demon 10 0 8 10 4 be2633
        18 dragon 14 0 10 10 5 c9b91c        19 vampire 14 0 5 10 10 cdf7f8
        20 serpent 4 0 10 3 1 ae469c         21 hopper 8 8 8 0 0 28cd28
        22 pharoah 10 8 10 0 2 fff700        23 ember 10 0 10 10 6 be2633
        24 beholder 18 0 10 10 10 be2633     25 assassin 8 8 0 0 8 463169
        26 imp 8 8 4 0 4 be2633              27 bone_mage 16 0 4 10 10 843581
        28 magma_golem 20 0 10 12 8 be2633   29 mind_flayer 18 0 8 12 8 e06f8b
        30 crystal_archer 22 12 12 0 6 ff4e4e
        31 crystal_fighter 22 12 16 0 2 ffa3fe
        32 crystal_mage 22 0 2 12 16 b16eff
        33 crystal_thief 22 12 9 0 9 ffa3fe
        34 crystal_paladin 22 0 9 12 9 cd9101
        35 crystal_warrior 22 12 12 0 12 01d4c2
        36 crystal_dragon 25 0 10 15 10 81ff76
        37 crystal_golem 25 15 10 0 10 ffa3fe
    )");
    // Two monsters share most lines above; split them back into rows of eight fields.
    std::vector<std::vector<std::string>> monsters;
    // Cuts each line into groups of eight: the first line has 16 fields and gives rows at 0 and 8.
    // Leftover fields at the end of a line are ignored, so a field missing from the table shows up
    // as a wrong row count below.
    for (const auto& line : expected)
        for (size_t i = 0; i + 8 <= line.size(); i += 8)
            monsters.emplace_back(line.begin() + static_cast<long>(i),
                                  line.begin() + static_cast<long>(i) + 8);
    ASSERT_EQ(monsters.size(), 38u);

    nlohmann::ordered_json list = table("assets/data/monsters.json", "monsters");
    ASSERT_EQ(list.size(), 38u);
    // In the order of the columns above, since the column number picks the key.
    const char* keys[8] = {"id", "name", "hp", "att", "def", "satt", "sdef", "color"};
    for (size_t r = 0; r < 38; ++r)
    {
        SCOPED_TRACE(monsters[r][1]);
        // Exactly eight entries, together with the eight lookups below, means that a row has these
        // keys and no others.
        ASSERT_EQ(list[r].size(), 8u);
        for (int k = 0; k < 8; ++k)
        {
            // Numbers are stored as strings in this table. Comparing text keeps leading zeros, so
            // the colour "000000" isn't the same as "0".
            ASSERT_TRUE(list[r].at(keys[k]).is_string()) << keys[k];
            EXPECT_EQ(list[r].at(keys[k]).get<std::string>(), monsters[r][static_cast<size_t>(k)]) << keys[k];
        }
    }
}

TEST(GameAssets, HeroTableAsShipped)
{
    const auto expected = rows(R"(
        0 4 2 0 0 0      1 6 2 0 0 1      2 8 3 1 0 1      3 10 0 1 4 1
        4 12 0 0 5 4     5 16 6 3 0 2     6 20 7 7 0 0     7 24 0 2 8 6
        8 28 9 5 0 4     9 32 0 4 9 6     10 40 10 10 0 0  11 48 0 5 11 6
        12 56 0 2 12 10  13 64 13 10 0 3  14 72 14 7 0 7   15 88 0 4 15 11
        16 104 16 8 0 8  17 120 17 17 0 0 18 136 0 0 18 18 19 152 19 10 0 9
    )");
    // A line holds four heroes, so the fields are joined into one list of 20 * 6 = 120 and
    // addressed by position.
    std::vector<std::string> flat;
    for (const auto& line : expected)
        flat.insert(flat.end(), line.begin(), line.end());
    ASSERT_EQ(flat.size(), 120u);

    nlohmann::ordered_json list = table("assets/data/heroes.json", "heroes");
    ASSERT_EQ(list.size(), 20u);
    const char* keys[6] = {"id", "hp", "att", "def", "satt", "sdef"};
    for (size_t r = 0; r < 20; ++r)
    {
        ASSERT_EQ(list[r].size(), 6u);
        for (size_t k = 0; k < 6; ++k)
        {
            ASSERT_TRUE(list[r].at(keys[k]).is_string());
            // Hero r starts at r * 6. For hero 3 and "satt" (k = 4) that is field 22, which holds
            // 4.
            EXPECT_EQ(list[r].at(keys[k]).get<std::string>(), flat[r * 6 + k])
                << "hero " << r << " " << keys[k];
        }
    }
}

TEST(GameAssets, AreaTableAsShipped)
{
    // The position in this list is also the area's id, so the order is part of the check. Names
    // are spelled with a blank, as in the monster table.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected{
        {"gardens", {"spider", "snake", "scorpion", "bear"}},
        {"dungeons", {"slime", "ghost", "kobold", "goblin"}},
        {"catacomb", {"skeleton", "orc", "serpent", "skulker", "screamer"}},
        {"viaduct", {"mummy", "assassin", "bone warrior", "imp", "hopper"}},
        {"ruins", {"golem", "warlock", "ent", "pharoah", "demon", "ember"}},
        {"ramparts", {"dragon", "vampire", "beholder", "bone mage", "magma golem", "mind flayer"}},
        {"sanctum",
         {"crystal archer", "crystal mage", "crystal paladin", "crystal warrior", "crystal dragon",
          "crystal golem"}},
    };
    nlohmann::ordered_json list = table("assets/data/environments.json", "environments");
    ASSERT_EQ(list.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r)
    {
        ASSERT_EQ(list[r].size(), 3u);
        EXPECT_EQ(list[r].at("name"), expected[r].first);
        // The id is stored as text and must equal the row number: "0" for gardens, "6" for
        // sanctum.
        EXPECT_EQ(list[r].at("id"), std::to_string(r));
        // Compares whole lists, so the order of the monsters within an area matters too.
        EXPECT_EQ(list[r].at("monsters").get<std::vector<std::string>>(), expected[r].second);
    }
}

} // namespace
