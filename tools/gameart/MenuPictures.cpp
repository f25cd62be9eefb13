// The pictures of the menus and overlay screens: buttons, panels, spell cards and logos.
#include "tools/gameart/Pictures.h"
#include "tools/gameart/TinyFont.h"

#include <string>

namespace gameart
{

namespace
{

struct Plate
{
    char light, body, dark, text;
};

// A label button: three looks of w by 12 stacked (normal, highlight, pressed). The pressed
// look sinks: its bevel turns round and the word moves one pixel down.
Canvas wordButton(int w, const std::string& word, Plate normal, Plate highlight, Plate pressed)
{
    Canvas c(w, 36);
    const Plate looks[3] = {normal, highlight, pressed};
    for (int f = 0; f < 3; ++f)
    {
        const Plate& p = looks[f];
        int y = f * 12;
        c.fill(1, y + 1, w - 2, 10, p.body);
        if (f == 2)
            c.bevel(1, y + 1, w - 2, 10, p.dark, p.light);
        else
            c.bevel(1, y + 1, w - 2, 10, p.light, p.dark);
        c.frame(0, y, w, 12, 'K');
        c.dot(0, y, '.');
        c.dot(w - 1, y, '.');
        c.dot(0, y + 11, '.');
        c.dot(w - 1, y + 11, '.');
        TinyFont::drawCentered(c, w / 2, y + 4 + (f == 2 ? 1 : 0), word, p.text, 'K');
    }
    return c;
}

constexpr Plate kGreen{'l', 'e', 'E', 'w'}, kGreenHi{'h', 'l', 'e', 'w'}, kGreenDown{'E', 'e', 'l', 'W'};
constexpr Plate kRed{'p', 'r', 'R', 'w'}, kRedHi{'w', 'p', 'r', 'w'}, kRedDown{'k', 'R', 'r', 'W'};
constexpr Plate kStone{'G', 'g', 'd', 'W'}, kStoneHi{'W', 'G', 'g', 'w'}, kStoneDown{'d', 'd', 'g', 'G'};
constexpr Plate kGold{'y', 'Y', 'b', 'w'}, kGoldHi{'w', 'y', 'Y', 'w'}, kGoldDown{'B', 'b', 'Y', 'y'};

// Three 8 by 8 looks stacked: a grey plate, a bright plate and a sunken one.
Canvas smallButton(const PixelRows& symbol)
{
    Canvas c(8, 24);
    const char plate[3] = {'g', 'G', 'd'}, ink[3] = {'W', 'w', 'G'};
    for (int f = 0; f < 3; ++f)
    {
        int y = f * 8;
        c.fill(0, y, 8, 8, plate[f]);
        c.frame(0, y, 8, 8, 'K');
        c.stamp(1, y + 1 + (f == 2 ? 1 : 0), tinted(symbol, ink[f]));
    }
    return c;
}

// The spell cards' pictures: 36 by 36 black silhouettes on a transparent ground, shown on the
// golden card plate.
Canvas juggler()
{
    Canvas c(36, 36);
    // A jester in a two-pointed cap, arms raised, five balls in an arc over his hands.
    c.stamp(7, 12,
            {
                "........k.....k........", "........kk...kk........", ".........kkkkk.........",
                ".........kkkkk.........", "........kkkkkkk........", ".kk.....kkkkkkk.....kk.",
                ".kk......kkkkk......kk.", "..k.......kkk.......k..", "..kk...kkkkkkkkk...kk..",
                "...kkkkkkkkkkkkkkkkk...", "....kkk.kkkkkkk.kkk....", "........kkkkkkk........",
                "........kkkkkkk........", ".......kkkkkkkkk.......", "......kkkkkkkkkkk......",
                "......kk.kk.kk.kk......", ".........kk.kk.........", ".........kk.kk.........",
                "........kk...kk........", ".......kkk...kkk.......", "......kkk.....kkk......",
            });
    const int balls[5][2] = {{8, 12}, {10, 6}, {18, 3}, {26, 6}, {28, 12}};
    for (const auto& b : balls)
        c.disc(b[0], b[1], 2, 'k');
    return c;
}

Canvas injustice()
{
    Canvas c(36, 36);
    // A pair of scales on a post, its beam tilted high left to low right.
    c.disc(18, 5, 2, 'k');
    c.fill(17, 6, 3, 23, 'k');
    c.fill(14, 29, 9, 2, 'k');
    c.fill(11, 31, 15, 3, 'k');
    for (int i = 0; i < 3; ++i)
        c.line(5, 8 + i, 31, 15 + i, 'k');
    // The chains and the two pans: the left one high, the right one low.
    c.line(5, 10, 2, 19, 'k');
    c.line(5, 10, 9, 19, 'k');
    c.line(31, 17, 27, 26, 'k');
    c.line(31, 17, 34, 26, 'k');
    c.fill(1, 19, 10, 1, 'k');
    c.fill(2, 20, 8, 1, 'k');
    c.fill(3, 21, 6, 1, 'k');
    c.fill(26, 26, 10, 1, 'k');
    c.fill(27, 27, 8, 1, 'k');
    c.fill(28, 28, 6, 1, 'k');
    // The heavy weight in the low pan.
    c.fill(29, 23, 4, 3, 'k');
    return c;
}

Canvas strikingBalls()
{
    Canvas c(36, 36);
    // Three balls diving down to the right, each with a trail thinning out behind it.
    const int heads[3][2] = {{9, 27}, {20, 22}, {29, 30}};
    for (const auto& h : heads)
    {
        for (int t = 1; t < 18; ++t)
        {
            int x = h[0] - t / 2, y = h[1] - t;
            int half = t < 6 ? 2 : t < 12 ? 1 : 0;
            if (t >= 12 && t % 2 == 1)
                continue; // the tail breaks into sparks
            c.fill(x - half, y, 2 * half + 1, 1, 'k');
        }
        c.disc(h[0], h[1], 3, 'k');
    }
    return c;
}

// A grey plate with a lighter field; the monster card tints it with the monster's colour.
Canvas infoBack()
{
    Canvas c(68, 30, 'G');
    c.frame(0, 0, 68, 30, 'g');
    c.bevel(1, 1, 66, 28, 'W', 'g');
    c.fill(11, 2, 55, 26, 'W');
    c.frame(1, 1, 10, 10, 'g');
    return c;
}

// A dark panel with a thin light border and ornamented corners.
Canvas panel(int w, int h)
{
    Canvas c(w, h, 'n');
    c.frame(0, 0, w, h, 'K');
    c.frame(1, 1, w - 2, h - 2, 'G');
    c.frame(2, 2, w - 4, h - 4, 'K');
    for (auto [x, y] : {std::pair{1, 1}, std::pair{w - 4, 1}, std::pair{1, h - 4}, std::pair{w - 4, h - 4}})
    {
        c.fill(x, y, 3, 3, 'W');
        c.dot(x + 1, y + 1, 'm');
    }
    return c;
}

// The maker's mark: a horned letter Q in a shield over the maker's name.
Canvas quorLogo()
{
    Canvas c(38, 27);
    c.stamp(11, 0,
            {
                "M..............M",
                "MM............MM",
                ".MMVVVVVVVVVVMM.",
                "..VVVVVVVVVVVV..",
                "..VVVwwwwwwVVV..",
                "..VVwwVVVVwwVV..",
                "..VVwVVVVVVwVV..",
                "..VVwVVVVVVwVV..",
                "..VVwVVVVwVwVV..",
                "..VVwwVVVVwwVV..",
                "...VVwwwwwwwV...",
                "....VVVVVVVVww..",
                ".....VVVVVV.....",
                ".......VV.......",
            });
    c.outline(0, 0, 38, 16, 'K');
    TinyFont::drawCentered(c, 19, 18, "QUOR", 'P', 'V');
    c.fill(6, 25, 26, 1, 'M');
    return c;
}

// Big letters for the game's name: each glyph cell is scaled 4 times into a bevelled brick. The
// Z's diagonal is laid in half-brick steps instead: three whole bricks stepping down read as the
// curve of a 2.
Canvas titleLogo()
{
    Canvas c(146, 32);
    const std::string name = "ZANTHROP";
    Canvas small(TinyFont::width(name), TinyFont::HEIGHT);
    TinyFont::draw(small, 0, 0, name, 'w');
    int scale = 4, ox = (146 - small.width * scale) / 2, oy = 2;
    auto brick = [&](int x, int y)
    {
        c.fill(x, y, scale, scale, 'h');
        c.fill(x, y + scale - 2, scale, 2, 'e');
        c.fill(x, y, scale, 1, 'l');
    };
    const int zWidth = TinyFont::width("Z");
    for (int j = 0; j < small.height; ++j)
        for (int i = 0; i < small.width; ++i)
            if (small.opaque(i, j) && !(i < zWidth && j > 0 && j + 1 < small.height))
                brick(ox + i * scale, oy + j * scale);
    // The diagonal: five bricks, each half a brick lower and further left, from under the right
    // end of the top bar to over the left end of the bottom bar.
    for (int k = 0; k < 5; ++k)
        brick(ox + (zWidth - 1) * scale - k * scale / 2, oy + scale + k * scale / 2);
    // Drips of ooze under the letters.
    Dice dice(5);
    for (int i = 0; i < small.width; ++i)
        if (small.opaque(i, small.height - 1) && dice.below(3) == 0)
        {
            int x = ox + i * scale + 1 + dice.below(3);
            int len = 2 + dice.below(3);
            c.fill(x, oy + small.height * scale, 1, len, 'e');
            c.dot(x, oy + small.height * scale + len, 'h');
        }
    c.outline(0, 0, 146, 32, 'K');
    c.outline(0, 0, 146, 32, 'E');
    return c;
}

Canvas icon()
{
    Canvas c(32, 32);
    c.disc(16, 16, 15, 'n');
    c.ellipse(16, 22, 10, 7, 'd');
    c.fill(6, 14, 21, 2, 'g');
    c.fill(8, 14, 17, 1, 'h');
    for (auto [x, y] : {std::pair{12, 10}, std::pair{18, 6}, std::pair{21, 11}, std::pair{15, 3}})
        c.disc(x, y, 1, 'h');
    c.dot(16, 21, 'g');
    c.outline(0, 0, 32, 32, 'K');
    return c;
}

} // namespace

void addMenuPictures(PictureTable& t)
{
    t["play_button"] = [] { return wordButton(24, "PLAY", kGreen, kGreenHi, kGreenDown); };
    t["credits_button"] = [] { return wordButton(37, "CREDITS", kStone, kStoneHi, kStoneDown); };
    t["replay_button"] = [] { return wordButton(36, "REPLAY", kGold, kGoldHi, kGoldDown); };
    t["exit_button"] = [] { return wordButton(36, "EXIT", kRed, kRedHi, kRedDown); };
    t["resume_button"] = [] { return wordButton(36, "RESUME", kGreen, kGreenHi, kGreenDown); };
    t["up_button"] = [] { return smallButton({"......", "..xx..", ".xxxx.", "xxxxxx", "......"}); };
    t["down_button"] = [] { return smallButton({"......", "xxxxxx", ".xxxx.", "..xx..", "......"}); };
    t["close_button"] = [] {
        return smallButton({"x....x", ".x..x.", "..xx..", "..xx..", ".x..x.", "x....x"});
    };
    t["juggler"] = juggler;
    t["injustice"] = injustice;
    t["striking-balls"] = strikingBalls;
    t["info_back"] = infoBack;
    t["prompt_back"] = [] { return panel(96, 48); };
    t["screen_frame"] = [] { return panel(152, 112); };
    t["quor_logo"] = quorLogo;
    t["title_logo"] = titleLogo;
    t["icon"] = icon;
}

} // namespace gameart
