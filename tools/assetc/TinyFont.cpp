/*
 * Measures text and draws it into an image, using glyphs of fifteen cells kept as strings. Text is
 * handled byte by byte: draw asks glyphFor for the cells of a byte, then paints a block of scale
 * by scale pixels for each '#'. The glyph table is built once, on the first lookup, and only read
 * after that. measure and draw both step by kAdvance, so the measured width matches the columns
 * drawn.
 */
#include "tools/assetc/TinyFont.h"

#include <cctype>
#include <map>

namespace assetc
{

namespace
{

// Each glyph: its character, then five rows of three cells, '#' set.
struct GlyphTable
{
    // The five rows are joined top to bottom, so the cell in column gx of row gy has index gy * 3
    // + gx.
    std::map<char, std::string> rows;

    GlyphTable()
    {
        static const char* const source[][6] = {
            {"A", ".#.", "#.#", "###", "#.#", "#.#"}, {"B", "##.", "#.#", "##.", "#.#", "##."},
            {"C", ".##", "#..", "#..", "#..", ".##"}, {"D", "##.", "#.#", "#.#", "#.#", "##."},
            {"E", "###", "#..", "##.", "#..", "###"}, {"F", "###", "#..", "##.", "#..", "#.."},
            {"G", ".##", "#..", "#.#", "#.#", ".##"}, {"H", "#.#", "#.#", "###", "#.#", "#.#"},
            {"I", "###", ".#.", ".#.", ".#.", "###"}, {"J", "..#", "..#", "..#", "#.#", ".#."},
            {"K", "#.#", "#.#", "##.", "#.#", "#.#"}, {"L", "#..", "#..", "#..", "#..", "###"},
            {"M", "#.#", "###", "###", "#.#", "#.#"}, {"N", "##.", "#.#", "#.#", "#.#", "#.#"},
            {"O", ".#.", "#.#", "#.#", "#.#", ".#."}, {"P", "##.", "#.#", "##.", "#..", "#.."},
            {"Q", ".#.", "#.#", "#.#", "##.", ".##"}, {"R", "##.", "#.#", "##.", "#.#", "#.#"},
            {"S", ".##", "#..", ".#.", "..#", "##."}, {"T", "###", ".#.", ".#.", ".#.", ".#."},
            {"U", "#.#", "#.#", "#.#", "#.#", "###"}, {"V", "#.#", "#.#", "#.#", "#.#", ".#."},
            {"W", "#.#", "#.#", "###", "###", "#.#"}, {"X", "#.#", "#.#", ".#.", "#.#", "#.#"},
            {"Y", "#.#", "#.#", ".#.", ".#.", ".#."}, {"Z", "###", "..#", ".#.", "#..", "###"},
            {"0", "###", "#.#", "#.#", "#.#", "###"}, {"1", ".#.", "##.", ".#.", ".#.", "###"},
            {"2", "##.", "..#", ".#.", "#..", "###"}, {"3", "##.", "..#", ".#.", "..#", "##."},
            {"4", "#.#", "#.#", "###", "..#", "..#"}, {"5", "###", "#..", "##.", "..#", "##."},
            {"6", ".##", "#..", "###", "#.#", "###"}, {"7", "###", "..#", ".#.", ".#.", ".#."},
            {"8", "###", "#.#", "###", "#.#", "###"}, {"9", "###", "#.#", "###", "..#", "##."},
            {" ", "...", "...", "...", "...", "..."}, {".", "...", "...", "...", "...", ".#."},
            {",", "...", "...", "...", ".#.", "#.."}, {"-", "...", "...", "###", "...", "..."},
            {"_", "...", "...", "...", "...", "###"}, {"/", "..#", "..#", ".#.", "#..", "#.."},
            {":", "...", ".#.", "...", ".#.", "..."}, {"(", ".#.", "#..", "#..", "#..", ".#."},
            {")", ".#.", "..#", "..#", "..#", ".#."}, {"'", ".#.", ".#.", "...", "...", "..."},
            {"!", ".#.", ".#.", ".#.", "...", ".#."}, {"?", "##.", "..#", ".#.", "...", ".#."},
            {"+", "...", ".#.", "###", ".#.", "..."}, {"=", "...", "###", "...", "###", "..."},
            {"#", "#.#", "###", "#.#", "###", "#.#"}, {"@", "###", "#.#", "#.#", "#..", "###"},
        };
        for (const auto& g : source)
        {
            std::string cells;
            // Entry 0 is the character itself, so the rows start at 1. Each row must hold exactly
            // three cells, or the rows after it shift.
            for (int r = 1; r <= 5; ++r)
                cells += g[r];
            rows[g[0][0]] = cells;
        }
    }
};

// The returned string lives until the program ends, so draw can keep a reference to it.
const std::string& glyphFor(char c)
{
    static const GlyphTable table;
    static const std::string box = "####.##.##.####";
    // toupper is undefined for negative values other than EOF, and a plain char above 127 may be
    // negative, hence the cast to unsigned char.
    auto found = table.rows.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return found == table.rows.end() ? box : found->second;
}

} // namespace

int TinyFont::measure(const std::string& text, int scale)
{
    // The gap after the last glyph is not counted: two characters at scale 2 give (2 * 4 - 1) * 2
    // = 14. Empty text needs its own case because the formula would give -scale.
    return text.empty() ? 0 : (static_cast<int>(text.size()) * kAdvance - 1) * scale;
}

void TinyFont::draw(Image& image, const std::string& text, int x, int y, int scale, uint32_t argb)
{
    for (size_t i = 0; i < text.size(); ++i)
    {
        const std::string& cells = glyphFor(text[i]);
        // With x = 10 and scale 2 the third character starts at 10 + 2 * 4 * 2 = 26.
        const int left = x + static_cast<int>(i) * kAdvance * scale;
        for (int gy = 0; gy < kGlyphHeight; ++gy)
            for (int gx = 0; gx < kGlyphWidth; ++gx)
            {
                if (cells[static_cast<size_t>(gy * kGlyphWidth + gx)] != '#')
                    continue;
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx)
                    {
                        int px = left + gx * scale + sx, py = y + gy * scale + sy;
                        // Clipping is done per pixel, so a glyph cut by an edge still shows the
                        // part that fits.
                        if (px >= 0 && py >= 0 && px < image.width && py < image.height)
                            image.set(px, py, argb);
                    }
            }
    }
}

} // namespace assetc
