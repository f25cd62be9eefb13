// The pictures of the play screen: pieces, fighters, board frames, effects, bars and the map.
#include "tools/gameart/Pictures.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace gameart
{

namespace
{

// Each row holds the two colours handed to Sprites::potion. monsters() puts row i into cell 40 +
// i, so the order here fixes their order in the picture.
constexpr char kPotionColors[7][2] = {{'h', 'l'}, {'y', 'w'}, {'r', 'p'}, {'c', 'C'},
                                      {'M', 'P'}, {'o', 'y'}, {'w', 'C'}};

// A sheet of 8 by 8 cells, ten to a row: cell n lies at (n % 10 * 8, n / 10 * 8), so figure 27
// lands at (56, 16). Figures 0 to 37 come first, cells 38 and 39 stay transparent, the potions
// take 40 to 46 and the skull 47.
Canvas monsters()
{
    Canvas c(80, 40);
    for (int id = 0; id < 38; ++id)
        drawFigure(c, id % 10 * 8, id / 10 * 8, Sprites::monster(id));
    for (int i = 0; i < 7; ++i)
        drawFigure(c, (40 + i) % 10 * 8, (40 + i) / 10 * 8,
                   Sprites::potion(kPotionColors[i][0], kPotionColors[i][1]));
    drawFigure(c, 7 * 8, 4 * 8, Sprites::skull());
    return c;
}

// Two rows of ten in the same cell layout as monsters(); hero 13 lands at (24, 8).
Canvas heroes()
{
    Canvas c(80, 16);
    for (int id = 0; id < 20; ++id)
        drawFigure(c, id % 10 * 8, id / 10 * 8, Sprites::hero(id));
    return c;
}

// The canvas is exactly one cell, so a figure pixel on its border gets no outline on that side.
Canvas single(const PixelRows& rows)
{
    Canvas c(8, 8);
    drawFigure(c, 0, 0, rows);
    return c;
}

// Frame 0 simmers; frames 1 to 5 boil over with rising bubbles.
Canvas cauldron()
{
    Canvas c(48, 8);
    for (int f = 0; f < 6; ++f)
    {
        int x = f * 8;
        c.fill(x + 1, 4, 6, 3, 'd');
        c.fill(x + 2, 7, 4, 1, 'd');
        c.fill(x + 1, 3, 6, 1, 'g');
        // The green brew covers the middle four columns of the grey rim, leaving one rim pixel at
        // each side.
        c.fill(x + 2, 3, 4, 1, 'h');
        c.dot(x + 2, 5, 'g');
        c.dot(x + 1, 7, 'd');
        c.dot(x + 6, 7, 'd');
        // Bubbles climb one row per frame and spill over the rim in the middle frames.
        static const int rise[6][3] = {{2, 9, 9}, {2, 1, 9}, {1, 0, 2}, {0, 1, 1}, {9, 0, 0}, {9, 9, 1}};
        static const int cols[3] = {3, 5, 2};
        // rise gives each bubble's row per frame and cols its column; a row of 3 or more, written
        // as 9, hides the bubble. Frame 2 has rows 1, 0 and 2, so its bubbles sit at (3, 1), (5,
        // 0) and (2, 2) within the frame. In frame 3 the third bubble moves one column left, to
        // the rim.
        for (int b = 0; b < 3; ++b)
            if (rise[f][b] < 3)
                c.dot(x + cols[b] + (f == 3 && b == 2 ? -1 : 0), rise[f][b], b == 1 ? 'l' : 'h');
        if (f >= 2 && f <= 4)
        {
            c.dot(x + 1, 2, 'h');
            c.dot(x + 6, 2, 'h');
        }
        // The outline comes after the bubbles so that they get a dark edge too, and takes one
        // frame at a time so that pixels of the next frame do not count.
        c.outline(x, 0, 8, 8, 'K');
    }
    return c;
}

Canvas selecting()
{
    Canvas c(10, 10);
    static const int corners[4][4] = {{0, 0, 1, 1}, {9, 0, -1, 1}, {0, 9, 1, -1}, {9, 9, -1, -1}};
    // Each entry is a corner and the direction inward from it. The last one, (9, 9) with steps of
    // -1, lights (9, 9), (8, 9), (7, 9), (9, 8) and (9, 7).
    for (const auto& [x, y, dx, dy] : corners)
    {
        c.dot(x, y, 'W');
        c.dot(x + dx, y, 'W');
        c.dot(x + 2 * dx, y, 'W');
        c.dot(x, y + dy, 'W');
        c.dot(x, y + 2 * dy, 'W');
    }
    return c;
}

Canvas selected()
{
    Canvas c(10, 10);
    c.frame(0, 0, 10, 10, 'y');
    for (auto [x, y] : {std::pair{0, 0}, std::pair{9, 0}, std::pair{0, 9}, std::pair{9, 9}})
        c.dot(x, y, 'o');
    return c;
}

// The glass: its inside stays clear where the liquid (columns 2 to 5, rows 4 to 14) shows.
Canvas tube()
{
    Canvas c(8, 16);
    // The canvas starts transparent, and no call here touches columns 2 to 5 between row 2 and the
    // base in row 15; a fill there would hide the liquid.
    c.fill(0, 1, 8, 1, 'W');
    c.fill(1, 2, 6, 1, 'G');
    c.fill(1, 3, 1, 12, 'C');
    c.fill(6, 3, 1, 12, 'G');
    c.fill(2, 15, 4, 1, 'G');
    c.dot(1, 15, 'K');
    c.dot(6, 15, 'K');
    c.fill(0, 0, 8, 1, 'K');
    c.fill(0, 2, 1, 13, 'K');
    c.fill(7, 2, 1, 13, 'K');
    return c;
}

// Opening glow (0, 1), a turning ring (2 to 5) and the sparks fading away (6 to 10).
Canvas spawn()
{
    Canvas c(88, 8);
    c.dot(3, 4, 'w');
    c.dot(4, 3, 'P');
    c.disc(8 + 4, 4, 1, 'P');
    c.dot(8 + 4, 4, 'w');
    for (int f = 2; f <= 5; ++f)
    {
        int x = f * 8;
        c.ring(x + 4, 4, 3, 'M');
        // The two white dots sit at opposite corners, k and k + 2 modulo 4, and move on by one
        // corner per frame: (1, 1) with (6, 6), then (6, 1) with (1, 6), then the first pair
        // again.
        int k = f - 2;
        const int sx[4] = {1, 6, 6, 1}, sy[4] = {1, 1, 6, 6};
        c.dot(x + sx[k], sy[k], 'w');
        c.dot(x + sx[(k + 2) % 4], sy[(k + 2) % 4], 'w');
        c.disc(x + 4, 4, 1, 'P');
    }
    for (int f = 6; f <= 10; ++f)
    {
        // Frames 6 to 10 have 5, 4, 3, 2 and 1 dots at radius 1, 2, 3, 3 and 3. The radius limit
        // of 3 used below keeps the dots between columns 1 and 7 of their own frame.
        int x = f * 8, spread = f - 5, dots = 11 - f;
        for (int i = 0; i < dots; ++i)
        {
            // The dots are spread evenly round the circle; adding f turns the whole set by one
            // radian per frame.
            double a = i * 6.2831853 / dots + f;
            int px = x + 4 + static_cast<int>(std::lround(std::cos(a) * std::min(spread, 3)));
            int py = 4 + static_cast<int>(std::lround(std::sin(a) * std::min(spread, 3)));
            c.dot(px, py, i % 2 ? 'P' : 'w');
        }
    }
    return c;
}

// A pale drop, tinted by the game in the monster's colour.
Canvas juice()
{
    Canvas c(16, 8);
    c.stamp(0, 0,
            {"........", "...w....", "..ww....", "..wWw...", ".wwwWw..", ".wwwWw..", "..wWW...", "........"});
    c.stamp(8, 0,
            {"........", "........", "...w....", "..wwW...", ".wwwWw..", ".wwwwW..", "..wWW...", "........"});
    return c;
}

// Played from frame 4 (a small burst) to frame 0 (scattered specks).
Canvas pop()
{
    Canvas c(40, 8);
    c.disc(32 + 4, 4, 1, 'w');
    c.disc(24 + 4, 4, 2, 'w');
    c.dot(24 + 4, 4, 'W');
    c.ring(16 + 4, 4, 3, 'w');
    c.ring(8 + 4, 4, 3, 'G');
    // Even table entries are the white specks of frame 1, odd ones the grey specks of frame 0. For
    // i = 2 that is (8 + 7, 1) in white and (7, 4) in grey. The step of 2 keeps i + 1 within the
    // eight entries.
    for (int i = 0; i < 8; i += 2)
    {
        const int sx[8] = {1, 4, 7, 7, 6, 4, 1, 0}, sy[8] = {1, 0, 1, 4, 6, 7, 6, 4};
        c.dot(8 + sx[i], sy[i], 'w');
        c.dot(sx[i + 1], sy[i + 1], 'G');
    }
    return c;
}

// A cross with arms of length r and, from radius 2 on, diagonals one pixel shorter. At radius 1
// the diagonals would shrink to the centre point, so they are left out.
void star(Canvas& c, int cx, int cy, int r, char body, char core)
{
    c.line(cx - r, cy, cx + r, cy, body);
    c.line(cx, cy - r, cx, cy + r, body);
    if (r >= 2)
    {
        c.line(cx - r + 1, cy - r + 1, cx + r - 1, cy + r - 1, body);
        c.line(cx - r + 1, cy + r - 1, cx + r - 1, cy - r + 1, body);
    }
    // The lines all cross the centre, so the core has to be drawn after them.
    c.dot(cx, cy, core);
}

void shield(Canvas& c, int x, char body, char rim)
{
    // 'R' and 'B' only mark the rim and the body until the recolor calls below replace them. They
    // must be real palette characters, because stamp looks up their colours. The rim is replaced
    // first, so a rim colour of 'B' would be changed again by the second call.
    c.stamp(x, 24 - 24 + 16,
            {"........", ".RRRRRR.", ".RBBBBR.", ".RBBBBR.", ".RBBBBR.", "..RBBR..", "...RR...", "........"});
    c.recolor(x, 16, 8, 8, 'R', rim);
    c.recolor(x, 16, 8, 8, 'B', body);
}

Canvas combatEffects()
{
    // Three columns by four rows of 8 by 8 cells: two rows of stars growing from radius 1 to 3, a
    // row with two shields and a small star, and a row of growing rings. Radius 3 is the largest
    // that fits round the centre at 4.
    Canvas c(24, 32);
    for (int i = 0; i < 3; ++i)
    {
        star(c, i * 8 + 4, 4, i + 1, 'r', 'y');
        star(c, i * 8 + 4, 12, i + 1, 'M', 'w');
    }
    shield(c, 0, 'G', 'W');
    shield(c, 8, 'Y', 'y');
    star(c, 16 + 4, 20, 1, 'M', 'P');
    for (int i = 0; i < 3; ++i)
        c.ring(i * 8 + 4, 28, i + 1, 'M');
    return c;
}

Canvas transform()
{
    Canvas c(24, 8);
    c.fill(0, 0, 8, 8, 'w');
    c.fill(8 + 1, 1, 6, 6, 'w');
    c.fill(8 + 2, 2, 4, 4, 'W');
    // Two crossing diagonals, drawn in every second row only: i = 2 gives (18, 2) and (21, 2).
    for (int i = 0; i < 8; i += 2)
    {
        c.dot(16 + i, i, 'w');
        c.dot(16 + 7 - i, i, 'w');
    }
    c.disc(16 + 3, 3, 1, 'w');
    return c;
}

Canvas barrier()
{
    Canvas c(18, 16);
    for (int f = 0; f < 3; ++f)
    {
        int x = f * 6;
        c.fill(x, 0, 6, 16, 't');
        c.fill(x + 1, 1, 1, 14, 'C');
        c.fill(x + 4, 1, 1, 14, 'u');
        // Joints fall in rows 3, 7, 11 and 15; the black frame drawn next covers the one in row
        // 15.
        for (int y = 3; y < 16; y += 4)
            c.fill(x + 1, y, 4, 1, 'u');
        c.frame(x, 0, 6, 16, 'K');
    }
    // The crack grows from the first hit frame to the second.
    c.stamp(6, 0, {"", "", "", "...w", "..w.", "..w.", "...w", "..w", "", ""});
    // The cracks go over the finished frames, and the first frame stays whole. An empty string
    // draws nothing but still counts as a row, so this crack begins in row 2.
    c.stamp(12, 0, {"", "", "...w", "..w.", ".ww.", "..w.", "...w", "..ww", ".w..", ".w..", "..w."});
    return c;
}

// Seven 240 by 16 strips of scenery, one per area, fully opaque.
Canvas environments()
{
    Canvas c(240, 112, 'k');
    // One sequence runs through all seven strips, so adding or removing a draw in one case also
    // changes the strips after it.
    Dice dice(7);
    for (int k = 0; k < 7; ++k)
    {
        int y = k * 16;
        switch (k)
        {
        case 0: // gardens: grass with flowers under a dusky sky
            c.fill(0, y, 240, 9, 'n');
            c.fill(0, y + 9, 240, 7, 'e');
            c.fill(0, y + 13, 240, 3, 'E');
            // Grass tips fall in row 8 or 9 of the strip. Row 9 is already this green, so only
            // those in row 8 stand out against the sky.
            for (int x = 0; x < 240; x += 3)
                c.dot(x + dice.below(2), y + 8 + dice.below(2), 'e');
            // The string is indexed by the draw, which picks one of three flower colours.
            for (int x = 2; x < 240; x += 7)
                c.dot(x + dice.below(4), y + 10 + dice.below(5), "ypw"[dice.below(3)]);
            for (int x = 10; x < 240; x += 40)
            {
                c.fill(x + 2, y + 3, 1, 6, 'B');
                c.disc(x + 2, y + 3, 2, 'E');
            }
            break;
        case 1: // dungeons: grey stone blocks
            c.fill(0, y, 240, 16, 'g');
            for (int row = 0; row < 4; ++row)
            {
                c.fill(0, y + row * 4 + 3, 240, 1, 'd');
                // Odd rows start 4 pixels in, half of the 8 pixel block width, so the upright
                // joints of neighbouring rows do not meet.
                for (int x = (row % 2) * 4; x < 240; x += 8)
                    c.fill(x, y + row * 4, 1, 3, 'd');
            }
            for (int x = 0; x < 240; x += 5)
                c.dot(x + dice.below(5), y + dice.below(16), 'G');
            for (int x = 20; x < 240; x += 48)
            {
                c.fill(x, y + 5, 1, 4, 'b');
                c.dot(x, y + 4, 'o');
                c.dot(x, y + 3, 'y');
            }
            break;
        case 2: // catacomb: brown earth with old bones
            c.fill(0, y, 240, 16, 'b');
            for (int i = 0; i < 140; ++i)
                c.dot(dice.below(240), y + dice.below(16), 'B');
            for (int x = 6; x < 240; x += 17)
            {
                // Bones lie in rows 3 to 12 of the strip, so the stamp that starts one row higher
                // also stays inside. Nothing clips drawing to a strip; only the canvas edge does.
                int by = y + 3 + dice.below(10);
                c.fill(x, by, 3, 1, 'W');
                if (dice.below(3) == 0)
                    c.stamp(x + 5, by - 1, {"WW", "kW"});
            }
            break;
        case 3: // viaduct: yellow stone arches
            c.fill(0, y, 240, 16, 'Y');
            c.fill(0, y, 240, 1, 'y');
            for (int x = 0; x < 240; x += 12)
            {
                // The centre lies on the first row of the next strip, so just the upper part, from
                // row 10 down, forms the arch. The lower part spills over and is painted out when
                // the next case fills its background, which relies on the strips being drawn from
                // top to bottom.
                c.ellipse(x + 6, y + 16, 3, 6, 'B');
                c.fill(x, y + 2, 1, 14, 'b');
            }
            c.fill(0, y + 5, 240, 1, 'b');
            break;
        case 4: // ruins: pale stone with green vines
            c.fill(0, y, 240, 16, 'G');
            for (int row = 0; row < 3; ++row)
            {
                c.fill(0, y + row * 5 + 4, 240, 1, 'g');
                for (int x = (row % 2) * 5; x < 240; x += 10)
                    c.fill(x, y + row * 5, 1, 4, 'g');
            }
            for (int x = 3; x < 240; x += 9)
            {
                // A vine is 3 to 12 pixels long. It swings one column to the right and back every
                // three rows, and every fourth pixel is a lighter leaf.
                int len = 3 + dice.below(10);
                for (int j = 0; j < len; ++j)
                    c.dot(x + (j / 3) % 2, y + j, j % 4 == 3 ? 'l' : 'e');
            }
            break;
        case 5: // ramparts: pale stone under a band of fire
            c.fill(0, y, 240, 16, 'W');
            c.fill(0, y, 240, 6, 'r');
            for (int x = 0; x < 240; ++x)
            {
                // Flames hang 2 to 5 rows down into the red band of 6, so some red stays visible
                // below each. Only flames of 4 or 5 rows get a yellow dot.
                int h = 2 + dice.below(4);
                c.fill(x, y, 1, h, 'o');
                if (h > 3)
                    c.dot(x, y + 1, 'y');
            }
            for (int x = 0; x < 240; x += 6)
                c.fill(x, y + 6, 3, 2, 'G');
            c.fill(0, y + 8, 240, 1, 'G');
            for (int x = 0; x < 240; x += 8)
                c.fill(x, y + 9, 1, 7, 'G');
            break;
        default: // sanctum: pink crystals under a starry sky
            c.fill(0, y, 240, 16, 'n');
            for (int i = 0; i < 50; ++i)
                c.dot(dice.below(240), y + dice.below(10), dice.below(3) ? 'W' : 'w');
            // The gap is drawn anew on each round, so crystals start 5 to 8 columns apart. They
            // are 3 to 10 rows high and cover stars drawn before them.
            for (int x = 0; x < 240; x += 5 + dice.below(4))
            {
                int h = 3 + dice.below(8);
                c.fill(x, y + 16 - h, 2, h, 'P');
                // The darker side starts one row lower than the front, which gives the crystal its
                // slanted top.
                c.fill(x + 2, y + 16 - h + 1, 1, h - 1, 'M');
                c.dot(x, y + 16 - h, 'w');
            }
            break;
        }
    }
    return c;
}

Canvas progressBack()
{
    Canvas c(1, 6);
    c.stamp(0, 0, {"K", "d", "g", "g", "d", "K"});
    return c;
}

Canvas progressCap()
{
    Canvas c(1, 6);
    c.stamp(0, 0, {"K", "G", "W", "W", "G", "K"});
    return c;
}

Canvas doorIndicator()
{
    Canvas c(32, 8);
    c.stamp(0, 0,
            {"..gggg..", ".gbbbbg.", "gbBbbBbg", "gbBbbBbg", "gbBbbyBg", "gbBbbBbg", "gbBbbBbg", "gggggggg"});
    c.stamp(8, 0,
            {"..gggg..", ".gkkkkg.", "gbkkkkkg", "gbkkkkkg", "gbkkkkkg", "gbkkkkkg", "gbkkkkkg", "gggggggg"});
    c.stamp(16, 0,
            {"........", "........", ".bbbbbb.", "bYbbbbYb", "YYYyyYYY", "bYbbbbYb", "bYbbbbYb", "bbbbbbbb"});
    c.stamp(24, 0,
            {".bbbbbb.", "bBBBBBBb", ".b....b.", "byyyywyb", "YYYyyYYY", "bYbbbbYb", "bYbbbbYb", "bbbbbbbb"});
    // One call per cell: a single box over all four would let the edge of one picture draw an
    // outline into the transparent corner of the next.
    for (int f = 0; f < 4; ++f)
        c.outline(f * 8, 0, 8, 8, 'K');
    return c;
}

Canvas partyIndicator()
{
    Canvas c(10, 10);
    c.disc(5, 5, 4, 'n');
    c.ring(5, 5, 4, 'K');
    c.stamp(3, 2, {".WW.", ".WW.", "WWWW", ".WW.", ".WW.", "W..W"});
    return c;
}

Canvas gameFieldBottom()
{
    Canvas c(6, 6, 'g');
    c.bevel(0, 0, 6, 6, 'W', 'K');
    // The second bevel sits inside the first and leaves a 2 by 2 centre in the ground colour.
    c.bevel(1, 1, 4, 4, 'G', 'd');
    return c;
}

Canvas spellBack()
{
    Canvas c(55, 31, 'Y');
    c.frame(0, 0, 55, 31, 'K');
    c.frame(1, 1, 53, 29, 'y');
    c.frame(2, 2, 51, 27, 'Y');
    // The darker colour is passed as the light edge and the brighter one as the dark edge, so the
    // field looks sunken.
    c.bevel(5, 5, 45, 21, 'b', 'y');
    c.frame(6, 6, 43, 19, 'B');
    for (auto [x, y] : {std::pair{3, 3}, std::pair{51, 3}, std::pair{3, 27}, std::pair{51, 27}})
        c.dot(x, y, 'w');
    return c;
}

// 120 brick tiles of 10 by 10; every tile keeps the same mortar lines so any two fit side by side.
Canvas background()
{
    Canvas c(100, 120);
    Dice dice(11);
    for (int t = 0; t < 120; ++t)
    {
        // Ten tiles to a row: tile 37 lies at (70, 30).
        int x = t % 10 * 10, y = t / 10 * 10;
        c.fill(x, y, 10, 10, 'd');
        for (int i = 0; i < 6; ++i)
            c.dot(x + dice.below(10), y + dice.below(10), dice.below(4) ? 'g' : 'n');
        // The mortar goes over the random specks, so the joints stay unbroken. Rows 4 and 9 run
        // the full width, and the upright joints are at column 9 above and column 4 below.
        c.fill(x, y + 4, 10, 1, 'K');
        c.fill(x, y + 9, 10, 1, 'K');
        c.fill(x + 9, y, 1, 4, 'K');
        c.fill(x + 4, y + 5, 1, 4, 'K');
        // Four of the eight values add a crack, moss, a dark brick or a lighter top edge, and the
        // others leave the tile plain. Each addition keeps clear of the mortar pixels; a new one
        // must do the same for tiles to fit together.
        switch (dice.below(8))
        {
        case 0:
            c.line(x + 2, y + 1, x + 4, y + 3, 'K');
            break;
        case 1:
            c.fill(x, y + 8, 3, 1, 'E');
            c.dot(x + 1, y + 7, 'e');
            break;
        case 2:
            c.fill(x + 5, y + 5, 4, 4, 'n');
            break;
        case 3:
            c.fill(x, y, 9, 1, 'g');
            break;
        default:
            break;
        }
    }
    return c;
}

Canvas gridBack()
{
    Canvas c(10, 10, 'N');
    // Only the top and left edges get a line, so copies laid side by side show single lines
    // between them, not double ones.
    c.fill(0, 0, 10, 1, 'K');
    c.fill(0, 0, 1, 10, 'K');
    return c;
}

Canvas scoreBack()
{
    Canvas c(60, 12, 'g');
    c.bevel(0, 0, 60, 12, 'G', 'd');
    for (int i = 0; i < 7; ++i)
    {
        // Seven slots, 7 wide and 8 apart, start at columns 2, 10 and so on up to 50; the last one
        // ends at column 56.
        c.fill(2 + i * 8, 2, 7, 8, 'K');
        c.fill(2 + i * 8, 9, 7, 1, 'd');
    }
    return c;
}

Canvas refillBar(bool full)
{
    Canvas c(80, 10, full ? 'e' : 'n');
    if (full)
    {
        c.fill(1, 1, 78, 2, 'l');
        c.fill(1, 7, 78, 2, 'E');
        for (int x = 3; x < 78; x += 6)
            c.dot(x, 4 + x % 3, 'h');
    }
    else
    {
        c.fill(1, 1, 78, 1, 'K');
    }
    c.frame(0, 0, 80, 10, 'K');
    return c;
}

// The nodes of the seven areas (top-left corners of the 4 by 4 markers) on the 58 by 48 map.
constexpr int kNodes[7][2] = {{13, 38}, {40, 37}, {41, 27}, {21, 25}, {6, 27}, {11, 8}, {2, 3}};

Canvas map()
{
    Canvas c(58, 48, 'u');
    Dice dice(3);
    // The realm's land mass, dark forest and hills, with the sea around it.
    c.ellipse(24, 28, 24, 18, 'E');
    // The ellipses are laid from the outside in: dark forest first, then the lighter green and the
    // brown hill on top.
    c.ellipse(44, 34, 12, 11, 'E');
    c.ellipse(12, 12, 11, 10, 'E');
    c.ellipse(28, 30, 17, 11, 'e');
    c.ellipse(13, 12, 6, 5, 'B');
    for (int i = 0; i < 60; ++i)
    {
        int x = dice.below(58), y = dice.below(48);
        // Waves go only on pixels that still have the sea colour, so the land must be drawn first.
        // at() does not check its position; the draws below 58 and 48 keep it within the canvas.
        if (c.at(x, y) == paletteColor('u'))
            c.dot(x, y, 'c');
    }
    for (auto [x, y] : {std::pair{30, 12}, std::pair{36, 16}, std::pair{25, 17}, std::pair{46, 24}})
        c.stamp(x, y, {"..G..", ".GgG.", "GgggG"});
    for (int i = 0; i < 25; ++i)
    {
        int x = 4 + dice.below(50), y = 20 + dice.below(24);
        if (c.at(x, y) != paletteColor('u'))
            c.stamp(x, y, {".E.", "EEE"});
    }
    // The sanctum's tower in the top-left corner.
    c.stamp(2, 0, {".P.", "PPP", "PwP", "PPP"});
    // The border comes last, so it covers whatever reaches the edge of the map.
    c.frame(0, 0, 58, 48, 'K');
    return c;
}

// Draws the route from node i to node i + 1, so i must be 0 to 5 with seven nodes. The ends lie 1
// and 2 pixels in from the marker corners, which puts them inside the 4 by 4 markers.
Canvas mapPath(int i)
{
    Canvas c(58, 48);
    int x0 = kNodes[i][0] + 1, y0 = kNodes[i][1] + 1, x1 = kNodes[i + 1][0] + 2, y1 = kNodes[i + 1][1] + 2;
    // The longer axis sets the number of steps, so it advances one pixel per step. Route 0 runs
    // from (14, 39) to (42, 39) in 28 steps, and step 10 falls at (24, 39).
    int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int s = 0; s <= steps; ++s)
    {
        // Dashes of three pixels with one-pixel gaps, like a route drawn on a chart.
        if (s % 4 == 3)
            continue;
        // The lower limit of 1 avoids a division by zero if both ends coincide.
        int x = x0 + (x1 - x0) * s / std::max(steps, 1), y = y0 + (y1 - y0) * s / std::max(steps, 1);
        c.dot(x, y, 'y');
        c.dot(x, y + 1, 'K');
    }
    return c;
}

Canvas mapNode()
{
    Canvas c(4, 4);
    c.stamp(0, 0, {".ww.", "wyyw", "wyyw", ".ww."});
    return c;
}

} // namespace

// 'x' is not a palette character, so rows that use it must pass through here before stamp, which
// would otherwise throw. The rows are taken by value, so the caller's symbol stays as it was and
// can be tinted again.
PixelRows tinted(PixelRows rows, char color)
{
    for (auto& row : rows)
        for (char& ch : row)
            if (ch == 'x')
                ch = color;
    return rows;
}

namespace
{

// Three 10 by 12 looks stacked: normal, highlight, pressed (the symbol one pixel lower).
Canvas iconButton(const PixelRows& symbol, char normal, char highlight, char pressed)
{
    Canvas c(10, 36);
    const char tint[3] = {normal, highlight, pressed};
    for (int f = 0; f < 3; ++f)
    {
        int y = f * 12;
        c.fill(0, y, 10, 12, 'd');
        // The pressed look swaps the light and dark edges, so the button seems pushed in.
        c.bevel(0, y, 10, 12, f == 2 ? 'K' : 'g', f == 2 ? 'g' : 'K');
        c.stamp(2, y + 3 + (f == 2 ? 1 : 0), tinted(symbol, tint[f]));
    }
    return c;
}

Canvas meteor()
{
    Canvas c(10, 30);
    for (int y = 0; y < 24; ++y)
    {
        // The tail is 1, 2 and then 3 pixels wide, changing every 8 rows. Every third row shifts
        // one pixel left for a ragged edge: row 18 covers columns 3 to 5, row 19 columns 4 to 6.
        int w = y / 8 + 1;
        c.fill(5 - w / 2 - (y % 3 == 0 ? 1 : 0), y, w, 1, y < 8 ? 'V' : y < 16 ? 'm' : 'M');
    }
    // The head covers the last rows of the tail, and its smaller discs and dots have to follow
    // from the outside in.
    c.disc(5, 25, 4, 'M');
    c.disc(5, 26, 2, 'P');
    c.dot(5, 27, 'w');
    c.dot(4, 26, 'w');
    return c;
}

Canvas sparkles()
{
    Canvas c(24, 8);
    c.fill(3, 3, 2, 2, 'w');
    // The empty strings hold the place of rows 0 and 1, so the cross starts in row 3.
    c.stamp(8, 0, {"", "", ".....", "..w.w", "...w.", "..w.w"});
    c.stamp(16, 0, {"", "...w", "...w", ".wwwww", "...w", "...w"});
    c.dot(16 + 3, 3, 'w');
    return c;
}

// An armoured gauntlet, index finger pointing up and to the left with its tip on the top-left
// pixel (the pointer's spot): jointed finger plates, a ridge of knuckle plates over the curled
// fingers, the thumb tucked under on the left and a gold-rimmed cuff at the lower right.
Canvas cursor()
{
    Canvas c(20, 17);
    c.stamp(0, 0,
            {
                "KK..................",
                "KWK.................",
                "KWGK................",
                ".KWGK...............",
                ".KWGgK..............",
                ".KdddK..............",
                "..KWGgK.............",
                "..KWGgKKKK..........",
                "..KWGgKWGgKKK.......",
                "..KdddKdddKWGgKK....",
                ".KKWGgWGGgKdddWGK...",
                "KWWKGgWWWWWGGgddgK..",
                "KGWWKgGGGGGGGGggYK..",
                ".KGGWKgdGGGdGGgYyYK.",
                "..KKGWgggGGGgYyYGGGK",
                "....KKggggggYyYGWGGg",
                "......KKKKKYyYGGWGgg",
            });
    return c;
}

} // namespace

// Stores the functions without running them, so a picture is drawn only when its entry is called.
// A name used twice would keep just the later function. Functions that need arguments are wrapped
// in lambdas to fit the table's type.
void addPlayPictures(PictureTable& t)
{
    t["monsters"] = monsters;
    t["heroes"] = heroes;
    t["lich_lord"] = [] { return single(Sprites::lich()); };
    t["skull"] = [] { return single(Sprites::skull()); };
    t["cauldron"] = cauldron;
    t["selecting"] = selecting;
    t["selected"] = selected;
    t["tube"] = tube;
    t["spawn"] = spawn;
    t["juice"] = juice;
    t["pop"] = pop;
    t["combat_effects"] = combatEffects;
    t["transform"] = transform;
    t["barrier"] = barrier;
    t["environments"] = environments;
    t["progress_back"] = progressBack;
    t["progress_cap"] = progressCap;
    t["door_indicator"] = doorIndicator;
    t["party_indicator"] = partyIndicator;
    t["GameFieldBottom"] = gameFieldBottom;
    t["spell_back"] = spellBack;
    t["background"] = background;
    t["grid_back"] = gridBack;
    t["score_back"] = scoreBack;
    t["refill_empty"] = [] { return refillBar(false); };
    t["refill_fill"] = [] { return refillBar(true); };
    t["map"] = map;
    t["map_node"] = mapNode;
    // Six routes join the seven nodes. i is captured by value because the function runs long after
    // the loop has ended.
    for (int i = 0; i < 6; ++i)
        t["map_path_" + std::to_string(i)] = [i] { return mapPath(i); };
    t["pause_button"] = [] {
        return iconButton({"x..x", "x..x", "x..x", "x..x", "x..x", "x..x"}, 'G', 'h', 'e');
    };
    t["quit_button"] = [] {
        return iconButton({"x....x", ".x..x.", "..xx..", "..xx..", ".x..x.", "x....x"}, 'G', 'r', 'R');
    };
    t["tut_button"] = [] {
        return iconButton({".xxxx.", "x....x", "....x.", "...x..", "......", "...x.."}, 'G', 'y', 'Y');
    };
    t["meteor"] = meteor;
    t["sparkles"] = sparkles;
    t["cursor"] = cursor;
}

} // namespace gameart
