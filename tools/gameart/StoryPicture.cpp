// The help screen's tall picture: the story and the rules in words and drawings. The live
// sprites of the help screen sit over some drawings, so those spots are left as plain ground.
#include "tools/gameart/GameArt.h"
#include "tools/gameart/Pictures.h"
#include "tools/gameart/TinyFont.h"

#include <string>
#include <vector>

namespace gameart
{

namespace
{

constexpr int kWidth = 160;
// A glyph fills five rows and its shadow a sixth, so a step of 7 leaves one clear row between
// lines. The shadow of the Q's tail falls in that row.
constexpr int kLine = 7;

// The first line has its top at y and each next one starts 7 lower: four lines from 157 start at
// 157, 164, 171 and 178. Nothing wraps or shrinks, so each string must already fit the 160
// columns.
void lines(Canvas& c, int y, const std::vector<std::string>& text, char color = 'W')
{
    for (const auto& line : text)
    {
        TinyFont::drawCentered(c, kWidth / 2, y, line, color, 'K');
        y += kLine;
    }
}

void linesLeft(Canvas& c, int x, int y, const std::vector<std::string>& text)
{
    for (const auto& line : text)
    {
        TinyFont::draw(c, x, y, line, 'W', 'K');
        y += kLine;
    }
}

void figure(Canvas& c, int x, int y, const PixelRows& rows, bool flip = false)
{
    // The figure goes on a cell of its own first, so nothing drawn around the 8 by 8 pixels
    // reaches the picture.
    Canvas cell(8, 8);
    drawFigure(cell, 0, 0, rows, flip);
    c.paste(x, y, cell);
}

void tubeDrawing(Canvas& c, int x, int y, char liquid)
{
    // The liquid starts at y + 4 but the glass walls at y + 3, so one row of background shows
    // above it. The strips do not overlap, and together they fill 8 by 16 pixels.
    c.fill(x + 2, y + 4, 4, 11, liquid);
    c.fill(x, y + 1, 8, 1, 'W');
    c.fill(x + 1, y + 2, 6, 1, 'G');
    c.fill(x + 1, y + 3, 1, 12, 'C');
    c.fill(x + 6, y + 3, 1, 12, 'G');
    c.fill(x + 2, y + 15, 4, 1, 'G');
    c.fill(x, y, 8, 1, 'K');
    c.fill(x, y + 2, 1, 13, 'K');
    c.fill(x + 7, y + 2, 1, 13, 'K');
}

void boardPatch(Canvas& c, int x, int y, const int ids[3][3])
{
    c.fill(x, y, 31, 31, 'N');
    for (int i = 0; i < 4; ++i)
    {
        c.fill(x, y + i * 10, 31, 1, 'K');
        c.fill(x + i * 10, y, 1, 31, 'K');
    }
    // Cells are 10 apart with 9 pixels between the grid lines, so an 8-pixel monster leaves one
    // free column and row. With x = 40, column 2 draws at 61 to 68, short of the line at 70. A
    // negative id leaves its cell empty.
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            if (ids[r][col] >= 0)
                figure(c, x + 1 + col * 10, y + 1 + r * 10, Sprites::monster(ids[r][col]));
}

void lichWithRays(Canvas& c, int x, int y)
{
    // The rays run from 6 to 9 steps off the middle (x + 4, y + 4), outside the sprite's square:
    // the right one covers x + 10 to x + 13. Diagonal rays step on both axes at once, so they come
    // out longer.
    for (int a = 0; a < 8; ++a)
    {
        const int dx[8] = {1, 1, 0, -1, -1, -1, 0, 1}, dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
        c.line(x + 4 + dx[a] * 6, y + 4 + dy[a] * 6, x + 4 + dx[a] * 9, y + 4 + dy[a] * 9, 'y');
    }
    figure(c, x, y, Sprites::lich());
}

// The tower in its landscape, drawn on its own canvas so the hills stop at the frame.
void home(Canvas& c, int y)
{
    int x = 30, w = 100, h = 40;
    Canvas view(w, h, 'n');
    // Plain arithmetic scatters the dots, the same on each run, over columns 2 to 97 and rows 2 to
    // 15. For i = 3, 111 % 96 = 15 and 39 % 14 = 11 give (17, 13).
    for (int i = 0; i < 20; ++i)
        view.dot(2 + (i * 37) % (w - 4), 2 + (i * 13) % 14, 'G');
    // Both ellipses are centred on the bottom edge, so just their upper halves show. They must
    // come after the dots and before the tower, which stands in front of them.
    view.ellipse(30, h, 40, 12, 'E');
    view.ellipse(80, h, 30, 9, 'e');
    view.fill(44, 8, 12, 28, 'V');
    view.fill(42, 6, 16, 3, 'V');
    for (int k = 0; k < 16; k += 3)
        view.dot(42 + k, 5, 'V');
    view.fill(49, 14, 2, 3, 'h');
    view.fill(49, 24, 2, 3, 'h');
    view.fill(48, 31, 4, 5, 'K');
    c.paste(x, y, view);
    c.frame(x - 1, y - 1, w + 2, h + 2, 'G');
    c.frame(x - 2, y - 2, w + 4, h + 4, 'K');
}

void realmMap(Canvas& c, int y)
{
    Canvas map = drawPicture("map");
    int x = (kWidth - map.width) / 2;
    c.paste(x, y, map);
    const int nodes[7][2] = {{13, 38}, {40, 37}, {41, 27}, {21, 25}, {6, 27}, {11, 8}, {2, 3}};
    // The path pictures are pasted at the map's own corner, while the nodes are offsets from it.
    // The nodes come last so that they lie on top of the paths.
    for (int i = 0; i < 6; ++i)
        c.paste(x, y, drawPicture("map_path_" + std::to_string(i)));
    for (const auto& n : nodes)
        c.paste(x + n[0], y + n[1], drawPicture("map_node"));
    c.frame(x - 1, y - 1, map.width + 2, map.height + 2, 'G');
}

void barrierScene(Canvas& c, int y)
{
    Canvas barrier = drawPicture("barrier");
    // Takes the top left 6 by 16 pixels of the barrier picture. Pixels are stored row by row, so
    // (i, j) lands at j * 6 + i, and that 6 must stay equal to the wall's width.
    Canvas wall(6, 16);
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 6; ++i)
            if (barrier.opaque(i, j))
                wall.pixels[static_cast<size_t>(j) * 6 + i] = barrier.at(i, j);
    c.fill(50, y + 16, 60, 2, 'e');
    c.paste(77, y, wall);
    // Figures 8 high at y + 8 and the wall 16 high at y all end just above the ground strip at y +
    // 16. The hero is flipped to face the lich across the wall.
    figure(c, 90, y + 8, Sprites::hero(2), true);
    figure(c, 60, y + 8, Sprites::lich());
}

Canvas story()
{
    // Everything below sits at fixed rows of this canvas. A paragraph that gains a line needs 7
    // more rows, so what follows must move, along with the live sprites placed by the same
    // coordinates.
    Canvas c(kWidth, 1270, 'n');
    // A faint stone texture so the long scroll does not look empty.
    Dice dice(9);
    // Drawn first, so that the words and drawings cover it. The 1400 dots touch less than one in a
    // hundred of the 203,200 pixels.
    for (int i = 0; i < 1400; ++i)
        c.dot(dice.below(kWidth), dice.below(1270), dice.below(3) ? 'k' : 'N');
    c.frame(0, 0, kWidth, 1270, 'K');

    TinyFont::draw(c, 36, 25, "THIS IS YOU ->", 'y', 'K');
    lichWithRays(c, 100, 22);
    lines(c, 40, {"YOU ARE A LICH"});

    c.frame(14, 52, 132, 35, 'G');
    c.frame(15, 53, 130, 33, 'K');
    lines(c, 58, {"LICH [ LICH ], NOUN:", "A POWERFUL, EVIL, UNDEAD", "SPELLCASTER."});

    lines(c, 93, {"THIS IS YOUR HOME"}, 'y');
    home(c, 103);

    lines(c, 157,
          {"YOU HAVE UN-LIVED HERE FOR", "A LONG TIME; DOING MAGIC,", "ACCUMULATING TREASURE,",
           "LICHING AROUND..."});

    for (int i = 0; i < 4; ++i)
        figure(c, 56 + i * 12, 202, Sprites::hero(i * 3));
    lines(c, 218,
          {"AFTER HEARING A RUMOR ABOUT", "YOUR VAST TREASURE, A BAND", "OF 'HEROES' HAS TURNED UP,",
           "READY TO PILLAGE YOUR HOME", "& DEFEAT YOU."});

    lines(c, 274, {"...THEY DON'T KNOW WHO THEY", "ARE MESSING WITH."}, 'p');

    // The cauldron itself is a live sprite at (61, 300).
    figure(c, 50, 300, Sprites::lich());
    // Columns 58 to 91 stay free for the cauldron. The hero is flipped, so he and the monster face
    // each other.
    figure(c, 92, 300, Sprites::monster(6));
    figure(c, 104, 300, Sprites::hero(0), true);
    lines(c, 318, {"USING YOUR POTENT MAGIC,", "YOU CAN SUMMON MONSTERS", "TO FIGHT YOUR FOES."});

    // The demo patch (17, 351) and the tube (78, 349) are live sprites.
    TinyFont::draw(c, 56, 362, "->", 'y', 'K');
    TinyFont::draw(c, 96, 362, "->", 'y', 'K');
    figure(c, 112, 360, Sprites::monster(0));
    lines(c, 392, {"MATCH 3 OR MORE OF THE SAME", "MONSTER ESSENCE IN A ROW OR", "COLUMN TO COLLECT IT."});

    const char liquids[6] = {'l', 'v', 'r', 'y', 'c', 'M'};
    for (int i = 0; i < 6; ++i)
        tubeDrawing(c, 42 + i * 13, 423, liquids[i]);
    lines(c, 452, {"COLLECT ENOUGH OF THE SAME", "ESSENCE TO SUMMON A MONSTER", "OF THAT TYPE."});

    lines(c, 482,
          {"MONSTERS & HEROES HAVE", "THE SAME STATS:", "HEALTH, ATTACK,", "PHYS DEF, & SPECIAL DEF",
           "EACH HERO & MONSTER ONLY", "DEALS ONE TYPE OF ATTACK:", "PHYSICAL OR SPECIAL"});

    linesLeft(c, 8, 555,
              {"ATTACKS HAPPEN", "SIMULTANEOUSLY:", "FIGHTERS WILL DEAL", "DAMAGE OR BLOCK",
               "BASED ON THEIR STATS"});
    // Bare ground beside the text, whose longest line ends at column 82, well before this strip
    // begins at 98.
    c.fill(98, 578, 28, 2, 'e');

    lines(c, 611, {"VIEW YOUR MONSTERS' STATS", "IN THE PAUSE SCREEN"});
    lines(c, 632, {"WHEN A FIGHTER'S HEALTH", "IS BROUGHT TO 0, THEY ARE", "DEFEATED"});

    // Indexed by row, then column. Monster 3 fills the middle row and the middle column, which
    // makes the match in both directions that the text describes.
    const int cross[3][3] = {{1, 3, 2}, {3, 3, 3}, {0, 3, 1}};
    boardPatch(c, 40, 663, cross);
    TinyFont::draw(c, 80, 676, "->", 'y', 'K');
    lines(c, 700, {"MATCH THE SAME MONSTER IN", "BOTH DIRECTIONS AT ONCE", "TO CREATE A POTION"});

    lines(c, 748, {"MATCH 3 POTIONS & YOU CAN", "CHOOSE 1 OF 3 SPELLS:"});

    c.paste(8, 774, drawPicture("juggler"));
    linesLeft(c, 52, 781, {"RANDOMLY SHUFFLE", "ALL MONSTERS IN THE", "GRID"});

    c.paste(8, 814, drawPicture("injustice"));
    linesLeft(
        c, 52, 819,
        {"RANDOMLY CHOOSES A", "MONSTER TYPE, REMOVING", "ALL OF THEM FROM THE", "GRID & GAINING ESSENCE"});

    c.paste(8, 864, drawPicture("striking-balls"));
    linesLeft(
        c, 52, 867,
        {"CALL DOWN 3 METEORS", "TO STRIKE THE GRID AT", "RANDOM TO REMOVE", "MONSTERS & GAIN", "ESSENCE"});

    lines(c, 922, {"YOUR REALM CONTAINS 7 LOCATIONS"}, 'y');
    realmMap(c, 936);

    lines(c, 1000,
          {"EACH LOCATION HAS", "UNIQUE MONSTER ESSENCES", "HEROES WILL BE ABLE TO",
           "PROGRESS THROUGH YOUR REALM", "IF THERE ARE NO MONSTERS TO", "OPPOSE THEM"});

    lines(c, 1078,
          {"IF A HERO MAKES IT TO A", "NEW LOCATION, YOUR LEFTOVER", "ESSENCE WILL BE USED TO",
           "CONSTRUCT A MAGICAL BARRIER"});
    barrierScene(c, 1112);

    lines(c, 1146,
          {"THIS BARRIER IS NOT AS TOUGH", "AS YOUR MONSTERS, &", "WILL NOT FIGHT BACK",
           "IT WILL HELP YOU STALL", "YOUR ENEMIES FOR A SHORT TIME"});

    lines(c, 1210, {"STAY VIGILANT!"}, 'h');
    lines(c, 1220, {"HOLD THEM OFF FOR", "AS LONG AS YOU CAN", "AND YOU WILL EMERGE"});
    lines(c, 1243, {"VICTORIOUS!"}, 'y');
    return c;
}

} // namespace

void addStoryPictures(PictureTable& t)
{
    // Stores the function without calling it, so registering the picture draws nothing yet.
    t["story"] = story;
}

} // namespace gameart
