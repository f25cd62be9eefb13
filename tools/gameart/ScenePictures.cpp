// The painted scenes: the title picture, the end-of-game scenes and the two sprite-sheet
// animations (explosion, board demonstration).
#include "tools/gameart/Pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gameart
{

namespace
{

// Horizontal bands that blend from one colour to the next with a two-row checker dither.
void sky(Canvas& c, int x, int y, int w, int h, const std::string& bands)
{
    int n = static_cast<int>(bands.size());
    for (int j = 0; j < h; ++j)
    {
        int band = j * n / h, inBand = j * n % h;
        for (int i = 0; i < w; ++i)
        {
            bool next = band + 1 < n && inBand > h * 2 / 3 && (i + j) % 2 == 0;
            c.dot(x + i, y + j, bands[static_cast<size_t>(band + (next ? 1 : 0))]);
        }
    }
}

void bolt(Canvas& c, int x, int y, int length, Dice& dice)
{
    for (int s = 0; s < length; ++s)
    {
        int nx = x + dice.below(5) - 2;
        c.line(x - 1, y, nx - 1, y + 3, 'C');
        c.line(x + 1, y, nx + 1, y + 3, 'C');
        c.line(x, y, nx, y + 3, 'w');
        x = nx;
        y += 3;
    }
}

// A forked stroke of lightning from (x, y) downwards, kept between the columns lo and hi.
void forkedBolt(Canvas& c, int x, int y, int length, int lo, int hi, Dice& dice)
{
    for (int s = 0; s < length; ++s)
    {
        int nx = std::clamp(x + dice.below(7) - 3, lo, hi);
        c.line(x - 1, y, nx - 1, y + 3, 'C');
        c.line(x + 1, y, nx + 1, y + 3, 'C');
        c.line(x, y, nx, y + 3, 'w');
        if (s == length / 3 || s == length * 2 / 3)
        {
            // A short branch forks off to the outer side.
            int dir = x < 107 ? -1 : 1, bx = x, by = y;
            for (int k = 0; k < 4; ++k)
            {
                int nbx = bx + dir * (1 + dice.below(3));
                c.line(bx, by, nbx, by + 2, 'C');
                bx = nbx;
                by += 2;
            }
        }
        x = nx;
        y += 3;
    }
}

// A solid sleeve from the shoulder to the wrist, widening towards its open end.
void sleeve(Canvas& c, int sx, int sy, int wx, int wy)
{
    for (int t = -4; t <= 5; ++t)
    {
        char ink = t == -4 ? 'm' : t >= 4 ? 'K' : 'V';
        c.line(sx, sy + t / 2, wx, wy + t, ink);
    }
    c.line(wx, wy - 4, wx, wy + 5, 'm'); // the hem of the sleeve
}

// A skeletal hand held up with its palm out: four spread finger bones with their joints, the
// thumb bent outwards, a palm of separate bones and the wrist.
void boneHand(Canvas& c, int x, int y, bool thumbLeft)
{
    for (int f = 0; f < 4; ++f)
    {
        int top = y + (f == 1 || f == 2 ? 0 : 1);
        c.fill(x + 2 * f, top, 1, y + 6 - top, 'W');
        c.dot(x + 2 * f, top + 2, 'G');
    }
    c.fill(x, y + 6, 7, 3, 'W');
    for (int b = 1; b < 7; b += 2)
        c.dot(x + b, y + 7, 'G');
    c.fill(x + 2, y + 9, 3, 2, 'G');
    int side = thumbLeft ? -1 : 1, base = thumbLeft ? x : x + 6;
    c.dot(base + side, y + 6, 'W');
    c.dot(base + 2 * side, y + 5, 'W');
    c.dot(base + 2 * side, y + 4, 'W');
}

Canvas title()
{
    Canvas c(214, 160);
    sky(c, 0, 0, 214, 120, "kknnVN");
    Dice dice(1);
    for (int i = 0; i < 70; ++i)
        c.dot(dice.below(214), dice.below(70), dice.below(4) ? 'G' : 'w');
    // The view shows columns 27 to 186 and, once the pan has ended, rows 3 to 122: both strikes
    // fall there, one on each side of the sorcerer.
    forkedBolt(c, 44, 3, 20, 34, 62, dice);
    forkedBolt(c, 168, 3, 17, 152, 180, dice);
    // Towers on the horizon at both sides.
    for (auto [x, h] : {std::pair{8, 34}, std::pair{30, 22}, std::pair{166, 28}, std::pair{192, 40}})
    {
        c.fill(x, 120 - h, 10, h, 'K');
        c.fill(x - 1, 120 - h, 12, 2, 'K');
        for (int k = 0; k < 12; k += 3)
            c.dot(x - 1 + k, 120 - h - 1, 'K');
        c.dot(x + 4, 120 - h + 6, 'y');
    }
    // Bare brown earth in front.
    c.fill(0, 118, 214, 42, 'B');
    for (int i = 0; i < 160; ++i)
        c.dot(dice.below(214), 119 + dice.below(41), dice.below(3) ? 'K' : 'b');
    c.fill(0, 118, 214, 1, 'b');

    // The sorcerer's robe, with two folds.
    for (int y = 62; y < 120; ++y)
    {
        int half = 12 + (y - 62) * 2 / 5;
        c.fill(107 - half, y, half * 2 + 1, 1, 'V');
        c.dot(107 - half, y, 'K');
        c.dot(107 + half, y, 'K');
        c.dot(107 - half / 2, y, 'm');
        c.dot(107 + half / 3, y, 'm');
    }
    // Raised arms: solid sleeves and bony hands, held below the name that fades in above.
    sleeve(c, 96, 68, 72, 54);
    sleeve(c, 118, 68, 142, 54);
    boneHand(c, 66, 41, true);
    boneHand(c, 142, 41, false);
    for (auto [x, y] : {std::pair{66, 39}, std::pair{74, 40}, std::pair{140, 40}, std::pair{148, 39}})
        c.dot(x, y, 'h');

    // The hood and the skull inside it: eye sockets, a nose hole and a row of teeth.
    c.ellipse(107, 58, 13, 14, 'V');
    c.ring(107, 58, 13, 'm');
    c.ellipse(107, 60, 9, 10, 'K');
    c.ellipse(107, 59, 7, 7, 'W');
    c.fill(102, 62, 11, 4, 'W');
    c.fill(103, 66, 9, 2, 'W');
    c.dot(100, 60, 'G');
    c.dot(114, 60, 'G');
    c.fill(102, 56, 4, 4, 'k');
    c.fill(109, 56, 4, 4, 'k');
    c.dot(102, 56, 'W');
    c.dot(112, 56, 'W');
    c.dot(103, 57, 'h');
    c.dot(111, 57, 'h');
    c.dot(107, 61, 'k');
    c.fill(106, 62, 3, 1, 'k');
    c.fill(102, 64, 11, 1, 'k');
    for (int x = 103; x < 112; x += 2)
        c.dot(x, 65, 'k');
    c.fill(103, 66, 9, 1, 'k');

    // Steam between the hands and the brew.
    for (int i = 0; i < 60; ++i)
    {
        int y = 76 + dice.below(24), spread = (100 - y) / 2 + 6;
        c.dot(107 - spread + dice.below(spread * 2), y, dice.below(3) ? 'e' : 'h');
    }
    // The fire between the cauldron's legs and the cauldron's shadow on the ground.
    c.ellipse(107, 140, 34, 3, 'K');
    for (int i = 0; i < 40; ++i)
    {
        int x = 88 + dice.below(39), h = 2 + dice.below(9);
        c.fill(x, 140 - h, 1, h, h > 7 ? 'y' : h > 4 ? 'o' : 'r');
    }
    // The black iron cauldron on three legs, lit from the left, standing on the earth.
    c.fill(87, 126, 4, 14, 'K');
    c.fill(124, 126, 4, 14, 'K');
    c.fill(106, 128, 3, 9, 'K');
    c.ellipse(107, 115, 28, 17, 'g');
    c.ellipse(107, 115, 27, 16, 'K');
    c.ellipse(99, 112, 14, 9, 'd');
    c.ellipse(97, 110, 6, 4, 'g');
    c.ellipse(107, 115, 27, 16, 'K');
    c.ellipse(99, 113, 13, 8, 'd');
    c.ellipse(96, 110, 5, 3, 'g');
    c.ellipse(107, 102, 29, 5, 'K');
    c.ellipse(107, 102, 28, 4, 'G');
    c.ellipse(107, 102, 25, 3, 'h');
    c.ellipse(103, 102, 10, 1, 'l');
    for (auto [x, y] : {std::pair{96, 98}, std::pair{112, 96}, std::pair{120, 99}, std::pair{104, 92}})
        c.ring(x, y, 1, 'h');
    return c;
}

// Seven 110 by 40 frames: a red mountain whose peak bursts into light over frames 1 to 6.
Canvas victoryScene()
{
    Canvas c(110, 280);
    for (int f = 0; f < 7; ++f)
    {
        int y0 = f * 40;
        sky(c, 0, y0, 110, 40, f < 3 ? "kRr" : "Rro");
        Dice dice(20);
        for (int i = 0; i < 15; ++i)
            c.dot(dice.below(110), y0 + dice.below(14), 'p');
        if (f > 0)
        {
            int len = f * 7;
            for (int a = 0; a < 12; ++a)
            {
                double ang = a * 3.14159265 / 11.0;
                int ex = 55 + static_cast<int>(std::lround(std::cos(ang) * len * 1.6));
                int ey = y0 + 12 - static_cast<int>(std::lround(std::sin(ang) * len));
                c.line(55, y0 + 12, ex, std::max(ey, y0), a % 2 ? 'y' : 'w');
            }
            c.disc(55, y0 + 12, f + 1, 'w');
        }
        for (int j = 0; j < 28; ++j)
        {
            int half = j * 2 + 2;
            c.fill(55 - half, y0 + 12 + j, half * 2, 1, j % 5 == 0 ? 'R' : 'r');
            c.fill(55 - half, y0 + 12 + j, half / 2, 1, 'R');
        }
        c.fill(52, y0 + 12, 6, 1, f > 0 ? 'w' : 'p');
        c.frame(0, y0, 110, 40, 'K');
    }
    return c;
}

// Seven 110 by 40 frames: a castle and a bare tree at night; the lightning grows from frame 1.
Canvas gameOverScene()
{
    Canvas c(110, 280);
    for (int f = 0; f < 7; ++f)
    {
        int y0 = f * 40;
        sky(c, 0, y0, 110, 40, f == 4 || f == 6 ? "NNG" : "kkn");
        Dice stars(30);
        for (int i = 0; i < 14; ++i)
            c.dot(stars.below(110), y0 + stars.below(20), 'G');
        c.fill(0, y0 + 33, 110, 7, 'K');
        // The castle on the right.
        c.fill(64, y0 + 18, 30, 16, 'd');
        c.fill(70, y0 + 10, 6, 24, 'd');
        c.fill(84, y0 + 12, 6, 22, 'd');
        for (int x = 64; x < 94; x += 3)
            c.dot(x, y0 + 17, 'd');
        c.dot(72, y0 + 14, f >= 5 ? 'y' : 'o');
        c.dot(86, y0 + 16, 'o');
        c.fill(77, y0 + 27, 4, 6, 'K');
        // The bare tree on the left.
        c.line(20, y0 + 33, 22, y0 + 14, 'B');
        c.line(21, y0 + 33, 23, y0 + 14, 'B');
        c.line(22, y0 + 20, 12, y0 + 12, 'B');
        c.line(22, y0 + 18, 31, y0 + 9, 'B');
        c.line(16, y0 + 16, 13, y0 + 19, 'B');
        c.line(27, y0 + 13, 30, y0 + 15, 'B');
        if (f > 0)
        {
            Dice dice(40 + f / 2);
            bolt(c, 56, y0, std::min(f + 1, 7), dice);
        }
        c.frame(0, y0, 110, 40, 'K');
    }
    return c;
}

struct AtlasFrame
{
    int x, y, w, h, frameX, frameY;
};

// The explosion frames, each drawn inside its trimmed rectangle around the centre of its
// 32 by 32 square (the description's frameX and frameY are minus the trim offsets).
constexpr AtlasFrame kExplosion[9] = {
    {0, 0, 31, 31, 0, 0},    {26, 31, 25, 26, -3, -3}, {16, 57, 14, 16, -9, -8},
    {0, 57, 16, 18, -8, -7}, {55, 0, 20, 22, -6, -5},  {51, 48, 23, 24, -4, -4},
    {31, 0, 24, 24, -4, -4}, {51, 24, 24, 24, -4, -4}, {0, 31, 26, 26, -3, -3},
};

Canvas explosion()
{
    Canvas c(75, 75);
    for (int i = 0; i < 9; ++i)
    {
        const AtlasFrame& f = kExplosion[i];
        Canvas cell(f.w, f.h);
        // Centre of the 32 by 32 square in the trimmed cell's coordinates.
        int cx = 16 + f.frameX, cy = 16 + f.frameY;
        int r = std::min(f.w, f.h) / 2 - 1;
        Dice dice(100 + i);
        switch (i)
        {
        case 0:
            cell.disc(cx, cy, 14, 'Y');
            cell.disc(cx, cy, 11, 'w');
            break;
        case 1:
        case 2:
        case 3:
            cell.disc(cx, cy, r, 'r');
            cell.disc(cx, cy, r * 3 / 4, 'o');
            cell.disc(cx, cy, r / 2, 'y');
            for (int k = 0; k < 10; ++k)
                cell.dot(cx + dice.below(2 * r) - r, cy + dice.below(2 * r) - r, 'w');
            break;
        case 4:
        case 5:
        case 6:
            cell.ring(cx, cy, r, 'o');
            cell.ring(cx, cy, r - 1, 'r');
            cell.ring(cx, cy, r - 2, i == 4 ? 'y' : 'R');
            break;
        default:
            cell.ring(cx, cy, r, 'B');
            cell.ring(cx, cy, r - 1, i == 7 ? 'b' : 'B');
            for (int k = 0; k < 8; ++k)
                cell.dot(cx + dice.below(2 * r) - r, cy + dice.below(2 * r) - r, 'g');
            break;
        }
        c.paste(f.x, f.y, cell);
    }
    return c;
}

// The 3 by 3 board patch of the help screen: rows top to bottom, monster ids.
constexpr int kDemoBoard[3][3] = {{3, 2, 0}, {1, 3, 0}, {2, 0, 1}};

Canvas demoFrame(int n)
{
    Canvas c(30, 30, 'N');
    for (int i = 0; i < 3; ++i)
    {
        c.fill(0, i * 10, 30, 1, 'K');
        c.fill(i * 10, 0, 1, 30, 'K');
    }
    int swap = n <= 3 ? 0 : n == 4 ? 3 : n == 5 ? 7 : 10;
    bool columnGone = n >= 7;
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
        {
            int x = 1 + col * 10, y = 1 + r * 10;
            if (r == 2 && col == 1)
                x += swap;
            else if (r == 2 && col == 2)
                x -= swap;
            bool inColumn = (col == 2 && r < 2) || (r == 2 && col == 1);
            if (columnGone && inColumn)
                continue;
            Canvas piece(8, 8);
            drawFigure(piece, 0, 0, Sprites::monster(kDemoBoard[r][col]));
            c.paste(x, y, piece);
        }
    if (n == 2 || n == 3)
        c.frame(20, 20, 10, 10, 'y');
    if (n == 3)
        c.frame(10, 20, 10, 10, 'W');
    // The matched column at x 21: flames, a burst, sparkles, then nothing.
    for (int r = 0; r < 3 && n >= 7 && n <= 11; ++r)
    {
        int cx = 25, cy = 5 + r * 10;
        if (n == 7)
        {
            c.disc(cx, cy, 3, 'r');
            c.disc(cx, cy + 1, 2, 'o');
            c.dot(cx, cy, 'y');
        }
        else if (n == 8)
        {
            c.disc(cx, cy, 3, 'o');
            c.disc(cx, cy, 1, 'w');
        }
        else if (n == 9)
            c.ring(cx, cy, 3, 'w');
        else
        {
            int s = n == 10 ? 3 : 2;
            c.dot(cx - s, cy - s, 'w');
            c.dot(cx + s, cy + s, 'w');
            c.dot(cx + s, cy - s, n == 10 ? 'P' : 'w');
            c.dot(cx, cy, 'w');
        }
    }
    return c;
}

Canvas demo()
{
    Canvas c(150, 90);
    for (int n = 1; n <= 15; ++n)
        c.paste((n - 1) % 5 * 30, (n - 1) / 5 * 30, demoFrame(n));
    return c;
}

} // namespace

void addScenePictures(PictureTable& t)
{
    t["title"] = title;
    t["victory_scene"] = victoryScene;
    t["game_over_scene"] = gameOverScene;
    t["explosion"] = explosion;
    t["demo"] = demo;
}

} // namespace gameart
