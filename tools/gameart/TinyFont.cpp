/*
 * Turns strings into pixels using a built-in table of letter shapes of differing widths. Each
 * character is looked up on its own, and the pen then moves on by the width of its shape plus one
 * blank column. Measuring and drawing use the same lookup and the same step, so centred text lands
 * where its measured width says; a change to the spacing must be made in both. The table is
 * constant once built, and no other state is kept between calls.
 */
#include "tools/gameart/TinyFont.h"

#include <cctype>
#include <map>
#include <vector>

namespace gameart::TinyFont
{

namespace
{

// Rows from the top of the line; a sixth row hangs below it (the tail of the Q, which without it
// reads as a 9). C and G are rounded, so they stay apart from E and 6, the zero is cut at two
// corners and the 5 rounded, so neither copies O or S.
using Glyph = std::vector<std::string>;

const std::map<char, Glyph>& glyphs()
{
    // Built on the first call and then shared by reference. The first row of a glyph sets its
    // width, so its other rows must be as long. Just 'x' paints. Letters need capital keys, since
    // the lookup converts to capitals first.
    static const std::map<char, Glyph> table{
        {'A', {"xxx", "x.x", "xxx", "x.x", "x.x"}},
        {'B', {"xx.", "x.x", "xx.", "x.x", "xx."}},
        {'C', {".xx", "x..", "x..", "x..", ".xx"}},
        {'D', {"xx.", "x.x", "x.x", "x.x", "xx."}},
        {'E', {"xxx", "x..", "xx.", "x..", "xxx"}},
        {'F', {"xxx", "x..", "xx.", "x..", "x.."}},
        {'G', {".xx", "x..", "x.x", "x.x", ".xx"}},
        {'H', {"x.x", "x.x", "xxx", "x.x", "x.x"}},
        {'I', {"x", "x", "x", "x", "x"}},
        {'J', {"..x", "..x", "..x", "x.x", "xxx"}},
        {'K', {"x.x", "x.x", "xx.", "x.x", "x.x"}},
        {'L', {"x..", "x..", "x..", "x..", "xxx"}},
        {'M', {"x...x", "xx.xx", "x.x.x", "x...x", "x...x"}},
        {'N', {"x..x", "xx.x", "x.xx", "x..x", "x..x"}},
        {'O', {"xxx", "x.x", "x.x", "x.x", "xxx"}},
        {'P', {"xxx", "x.x", "xxx", "x..", "x.."}},
        {'Q', {"xxx", "x.x", "x.x", "x.x", "xx.", "..x"}},
        {'R', {"xxx", "x.x", "xx.", "x.x", "x.x"}},
        {'S', {"xxx", "x..", "xxx", "..x", "xxx"}},
        {'T', {"xxx", ".x.", ".x.", ".x.", ".x."}},
        {'U', {"x.x", "x.x", "x.x", "x.x", "xxx"}},
        {'V', {"x.x", "x.x", "x.x", "x.x", ".x."}},
        {'W', {"x...x", "x...x", "x.x.x", "xx.xx", "x...x"}},
        {'X', {"x.x", "x.x", ".x.", "x.x", "x.x"}},
        {'Y', {"x.x", "x.x", ".x.", ".x.", ".x."}},
        {'Z', {"xxx", "..x", ".x.", "x..", "xxx"}},
        {'0', {".xx", "x.x", "x.x", "x.x", "xx."}},
        {'1', {"xx", ".x", ".x", ".x", ".x"}},
        {'2', {"xxx", "..x", "xxx", "x..", "xxx"}},
        {'3', {"xxx", "..x", ".xx", "..x", "xxx"}},
        {'4', {"x.x", "x.x", "xxx", "..x", "..x"}},
        {'5', {"xxx", "x..", "xx.", "..x", "xx."}},
        {'6', {"xxx", "x..", "xxx", "x.x", "xxx"}},
        {'7', {"xxx", "..x", "..x", ".x.", ".x."}},
        {'8', {"xxx", "x.x", "xxx", "x.x", "xxx"}},
        {'9', {"xxx", "x.x", "xxx", "..x", "xxx"}},
        {' ', {"..", "..", "..", "..", ".."}},
        {'.', {".", ".", ".", ".", "x"}},
        {',', {"..", "..", "..", ".x", "x."}},
        {':', {".", "x", ".", "x", "."}},
        {';', {"..", ".x", "..", ".x", "x."}},
        {'!', {"x", "x", "x", ".", "x"}},
        {'?', {"xxx", "..x", ".x.", "...", ".x."}},
        {'\'', {"x", "x", ".", ".", "."}},
        {'-', {"...", "...", "xxx", "...", "..."}},
        {'>', {"x..", ".x.", "..x", ".x.", "x.."}},
        {'<', {"..x", ".x.", "x..", ".x.", "..x"}},
        {'[', {"xx", "x.", "x.", "x.", "xx"}},
        {']', {"xx", ".x", ".x", ".x", "xx"}},
        {'(', {".x", "x.", "x.", "x.", ".x"}},
        {')', {"x.", ".x", ".x", ".x", "x."}},
        {'&', {".x..", "x.x.", ".x.x", "x.x.", ".x.x"}},
        {'~', {"....", ".x.x", "x.x.", "....", "...."}},
        {'/', {"..x", "..x", ".x.", "x..", "x.."}},
        {'%', {"x.x", "..x", ".x.", "x..", "x.x"}},
        {'*', {"...", "x.x", ".x.", "x.x", "..."}},
        {'+', {"...", ".x.", "xxx", ".x.", "..."}},
    };
    return table;
}

const Glyph& glyphFor(char c)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 can be where char is signed. The fallback relies on the table holding a
    // blank: without it, at() would throw.
    auto found = glyphs().find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return found == glyphs().end() ? glyphs().at(' ') : found->second;
}

} // namespace

int width(const std::string& text)
{
    int w = 0;
    // Each glyph counts one gap column, and the last gap is taken off again: "LICH" is 4 + 2 + 4 +
    // 4 - 1 = 13. Empty text gives 0 instead of -1. The shadow's extra column on the right is not
    // counted.
    for (char c : text)
        w += static_cast<int>(glyphFor(c)[0].size()) + 1;
    return w > 0 ? w - 1 : 0;
}

void draw(Canvas& canvas, int x, int y, const std::string& text, char color, char shadow)
{
    int pen = x;
    for (char c : text)
    {
        // The whole shadow of a glyph goes down before its coloured pixels, or it would darken
        // strokes to the right and below. It reaches no further right than the gap column, so it
        // cannot touch the next glyph.
        const Glyph& g = glyphFor(c);
        for (size_t j = 0; j < g.size(); ++j)
            for (size_t i = 0; i < g[j].size(); ++i)
                if (g[j][i] == 'x')
                {
                    if (shadow != '.')
                        canvas.dot(pen + static_cast<int>(i) + 1, y + static_cast<int>(j) + 1, shadow);
                }
        for (size_t j = 0; j < g.size(); ++j)
            for (size_t i = 0; i < g[j].size(); ++i)
                if (g[j][i] == 'x')
                    canvas.dot(pen + static_cast<int>(i), y + static_cast<int>(j), color);
        pen += static_cast<int>(g[0].size()) + 1;
    }
}

void drawCentered(Canvas& canvas, int cx, int y, const std::string& text, char color, char shadow)
{
    // An odd width is centred exactly: 13 columns around 80 cover 74 to 86. An even width sits
    // half a pixel to the left: 6 columns cover 77 to 82.
    draw(canvas, cx - width(text) / 2, y, text, color, shadow);
}

} // namespace gameart::TinyFont
