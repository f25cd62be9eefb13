#pragma once
#include <string>
#include <vector>

namespace assetc
{

// One drawn glyph. Pixels are row-major, row 0 at the top of the drawing.
struct Glyph
{
    char32_t code = 0;
    int width = 0;
    int height = 0;
    std::vector<bool> bits;
    int xOffset = 0;     // from the pen to the drawing's left edge
    int yOffset = 0;     // from the line top to the drawing's top edge
    bool placed = false; // `atX`/`atY` fix its place in a bitmap atlas
    int atX = 0;
    int atY = 0;

    bool pixel(int x, int y) const { return bits[static_cast<size_t>(y) * width + x]; }
};

struct GlyphSet
{
    std::string name;
    int height = 0;            // the line of the drawings, in rows
    int baseline = 0;          // rows of the line above the baseline
    std::vector<Glyph> glyphs; // in the order the table draws them

    const Glyph* find(char32_t code) const;
};

// The pixel glyph table: named sets of glyph drawings (format described at the top of
// assets/fonts/zanthrop.glyphs). Faults are CompileErrors on `fileName`.
struct GlyphTable
{
    std::vector<GlyphSet> sets;

    static GlyphTable parse(const std::string& text, const std::string& fileName);
    const GlyphSet& set(const std::string& name, const std::string& fileName) const;
};

std::vector<char32_t> decodeUtf8(const std::string& text);
std::string encodeUtf8(char32_t code);
// The file named `relative` beside `fromFile`; CompileError on `fromFile` when unreadable.
std::string readBesideSource(const std::string& fromFile, const std::string& relative,
                             std::string* resolved = nullptr);

} // namespace assetc
