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
constexpr Plate kGold{'y', 'Y', 'b', 'w'}, kGoldHi{'w', 'y', 'Y', 'k'}, kGoldDown{'B', 'b', 'Y', 'y'};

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

// The spell cards: 36 by 36 drawings on a dark ground.
Canvas cardGround()
{
    Canvas c(36, 36, 'n');
    c.frame(0, 0, 36, 36, 'K');
    for (int y = 26; y < 35; ++y)
        c.fill(1, y, 34, 1, y % 2 ? 'N' : 'n');
    return c;
}

Canvas juggler()
{
    Canvas c = cardGround();
    // A jester in red and gold, arms up, five balls in an arc above him.
    c.stamp(12, 14,
            {
                "..r....Y..",
                "..rrYYYY..",
                "...rYYY...",
                "....sss...",
                "s...sks..s",
                ".s.rrYY.s.",
                "..srrYYs..",
                "...rrYY...",
                "...rrYY...",
                "...r..Y...",
                "...r..Y...",
                "..rr..YY..",
            });
    const int balls[5][2] = {{9, 12}, {11, 7}, {17, 4}, {23, 7}, {26, 12}};
    const char colors[5] = {'c', 'h', 'y', 'p', 'M'};
    for (int i = 0; i < 5; ++i)
        c.disc(balls[i][0], balls[i][1], 1, colors[i]);
    c.outline(1, 1, 34, 34, 'K');
    return c;
}

Canvas injustice()
{
    Canvas c = cardGround();
    // Tilted scales: the beam runs from high left to low right on a golden post.
    c.fill(17, 8, 2, 20, 'Y');
    c.fill(13, 28, 10, 2, 'Y');
    c.dot(18, 6, 'y');
    c.dot(17, 6, 'y');
    c.line(6, 8, 30, 14, 'y');
    c.line(6, 9, 30, 15, 'Y');
    c.line(6, 9, 3, 18, 'G');
    c.line(6, 9, 9, 18, 'G');
    c.fill(2, 18, 9, 2, 'y');
    c.line(30, 15, 27, 24, 'G');
    c.line(30, 15, 33, 24, 'G');
    c.fill(26, 24, 9, 2, 'y');
    c.disc(30, 22, 1, 'r');
    c.outline(1, 1, 34, 34, 'K');
    return c;
}

Canvas strikingBalls()
{
    Canvas c = cardGround();
    // Three glowing balls diving down to the right with long trails.
    const int heads[3][2] = {{10, 26}, {20, 22}, {29, 28}};
    for (const auto& h : heads)
    {
        for (int t = 1; t < 14; ++t)
            c.dot(h[0] - t / 2, h[1] - t, t < 5 ? 'M' : t < 9 ? 'm' : 'V');
        for (int t = 2; t < 10; ++t)
            c.dot(h[0] - t / 2 + 1, h[1] - t, t < 6 ? 'm' : 'V');
        c.disc(h[0], h[1], 2, 'M');
        c.dot(h[0], h[1], 'w');
        c.dot(h[0] + 1, h[1], 'P');
    }
    c.outline(1, 1, 34, 34, 'K');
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

// Big letters for the game's name: each glyph cell is scaled 3 times with a bevelled look.
Canvas titleLogo()
{
    Canvas c(146, 32);
    const std::string name = "ZANTHROP";
    Canvas small(TinyFont::width(name), TinyFont::HEIGHT);
    TinyFont::draw(small, 0, 0, name, 'w');
    int scale = 4, ox = (146 - small.width * scale) / 2, oy = 2;
    for (int j = 0; j < small.height; ++j)
        for (int i = 0; i < small.width; ++i)
            if (small.opaque(i, j))
            {
                int x = ox + i * scale, y = oy + j * scale;
                c.fill(x, y, scale, scale, 'h');
                c.fill(x, y + scale - 2, scale, 2, 'e');
                c.fill(x, y, scale, 1, 'l');
            }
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
