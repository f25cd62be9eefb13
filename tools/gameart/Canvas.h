#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gameart
{

// The colour of a palette character of assets/palette.txt ('.' is transparent).
// Throws std::runtime_error for a character that is not in the palette.
uint32_t paletteColor(char c);
// Every palette entry as (character, ARGB), transparent first.
const std::vector<std::pair<char, uint32_t>>& paletteEntries();

// A straight-alpha ARGB picture drawn only with palette colours, addressed by palette
// character so the drawing code reads like the pixel maps.
struct Canvas
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Canvas() = default;
    Canvas(int w, int h, char fill = '.');

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool opaque(int x, int y) const { return inside(x, y) && (at(x, y) >> 24) != 0; }

    void dot(int x, int y, char c);
    void fill(int x, int y, int w, int h, char c);
    void frame(int x, int y, int w, int h, char c);
    // Light top and left edges, dark bottom and right edges.
    void bevel(int x, int y, int w, int h, char light, char dark);
    void line(int x0, int y0, int x1, int y1, char c);
    void disc(int cx, int cy, int r, char c);
    void ring(int cx, int cy, int r, char c);
    void ellipse(int cx, int cy, int rx, int ry, char c);

    // Draws rows of palette characters with their top-left corner at (x, y); '.' and ' ' leave
    // the canvas as it is. With flip the rows are mirrored left to right.
    void stamp(int x, int y, const std::vector<std::string>& rows, bool flip = false);
    // Copies another canvas; its transparent pixels leave this one as it is.
    void paste(int x, int y, const Canvas& other);
    // Turns every transparent pixel inside the box that touches an opaque pixel of the box
    // (left, right, up or down) into the outline colour.
    void outline(int x, int y, int w, int h, char c);
    // Replaces every pixel of colour 'from' by 'to' inside the box.
    void recolor(int x, int y, int w, int h, char from, char to);
};

} // namespace gameart
