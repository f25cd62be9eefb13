/*
 * Draws into an array of pixels with colours named by palette characters. paletteColor turns a
 * character into ARGB, and dot drops positions outside the canvas and writes that colour. The
 * shapes are built on dot, directly or through fill and ellipse, so they may run over the edges.
 * Pixels are replaced, not blended: a later call covers an earlier one, and '.' given to dot or
 * fill erases. paste copies finished pixels and does its own clipping.
 */
#include "tools/gameart/Canvas.h"

#include <cstdlib>
#include <stdexcept>

namespace gameart
{

const std::vector<std::pair<char, uint32_t>>& paletteEntries()
{
    // Mirrors assets/palette.txt line for line (a test checks the two agree).
    static const std::vector<std::pair<char, uint32_t>> entries{
        {'.', 0x00000000}, {'k', 0xFF000000}, {'K', 0xFF111111}, {'n', 0xFF1B2632}, {'N', 0xFF2F484E},
        {'d', 0xFF333333}, {'g', 0xFF5A5A5A}, {'G', 0xFF9D9D9D}, {'W', 0xFFCDD6D8}, {'w', 0xFFFFFFFF},
        {'r', 0xFFBE2633}, {'R', 0xFF6A1A22}, {'p', 0xFFE06F8B}, {'o', 0xFFEB8931}, {'y', 0xFFF7E26B},
        {'Y', 0xFFC48823}, {'b', 0xFF7D4C23}, {'B', 0xFF493C2B}, {'l', 0xFFA3CE27}, {'e', 0xFF44891A},
        {'E', 0xFF1E4A1E}, {'h', 0xFF3EE835}, {'v', 0xFF706ECB}, {'V', 0xFF463169}, {'m', 0xFF843581},
        {'M', 0xFFAE469C}, {'P', 0xFFFFA3FE}, {'u', 0xFF005784}, {'c', 0xFF31A2F2}, {'C', 0xFFB2DCEF},
        {'t', 0xFF01D4C2}, {'s', 0xFFE8B796},
    };
    return entries;
}

uint32_t paletteColor(char c)
{
    for (const auto& [ch, argb] : paletteEntries())
        if (ch == c)
            return argb;
    throw std::runtime_error(std::string("no palette colour for '") + c + "'");
}

// The cast comes before the multiplication, so the pixel count is not computed in int.
Canvas::Canvas(int w, int h, char fillChar)
    : width(w), height(h), pixels(static_cast<size_t>(w) * h, paletteColor(fillChar))
{
}

// The character is looked up only for a position inside, so an unknown one throws only when it
// would be drawn.
void Canvas::dot(int x, int y, char c)
{
    if (inside(x, y))
        pixels[static_cast<size_t>(y) * width + x] = paletteColor(c);
}

// A width or height of zero or less draws nothing.
void Canvas::fill(int x, int y, int w, int h, char c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            dot(i, j, c);
}

void Canvas::frame(int x, int y, int w, int h, char c)
{
    fill(x, y, w, 1, c);
    fill(x, y + h - 1, w, 1, c);
    fill(x, y, 1, h, c);
    fill(x + w - 1, y, 1, h, c);
}

void Canvas::bevel(int x, int y, int w, int h, char light, char dark)
{
    // The dark edges run the full length and the light ones stop one pixel short, so the top-right
    // and bottom-left corners are dark.
    fill(x, y + h - 1, w, 1, dark);
    fill(x + w - 1, y, 1, h, dark);
    fill(x, y, w - 1, 1, light);
    fill(x, y, 1, h - 1, light);
}

// Bresenham's algorithm. Both end points are drawn, and equal end points give a single dot.
void Canvas::line(int x0, int y0, int x1, int y1, char c)
{
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;)
    {
        dot(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            return;
        // Both tests below use the error from before this step, so x and y can move together on a
        // diagonal.
        int e2 = 2 * err;
        if (e2 >= dy)
        {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx)
        {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::disc(int cx, int cy, int r, char c)
{
    ellipse(cx, cy, r, r, c);
}

void Canvas::ellipse(int cx, int cy, int rx, int ry, char c)
{
    for (int j = -ry; j <= ry; ++j)
        for (int i = -rx; i <= rx; ++i)
        {
            // Integer test with a half-pixel allowance keeps small discs round.
            long lhs = static_cast<long>(i) * i * ry * ry + static_cast<long>(j) * j * rx * rx;
            // With both radii 2 the limit is 16 + 4 = 20, so offset (2, 1) with 16 + 4 = 20 is in
            // and (2, 2) with 32 is out.
            long rhs = static_cast<long>(rx) * rx * ry * ry + (rx * ry);
            if (lhs <= rhs)
                dot(cx + i, cy + j, c);
        }
}

void Canvas::ring(int cx, int cy, int r, char c)
{
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i)
        {
            int d2 = i * i + j * j;
            // Radius 3 keeps squared distances 7 to 12. The upper limit of one radius is the lower
            // limit of the next, so rings of neighbouring radii neither overlap nor leave gaps.
            if (d2 <= r * r + r && d2 > (r - 1) * (r - 1) + (r - 1))
                dot(cx + i, cy + j, c);
        }
}

void Canvas::stamp(int x, int y, const std::vector<std::string>& rows, bool flip)
{
    for (size_t j = 0; j < rows.size(); ++j)
    {
        const std::string& row = rows[j];
        for (size_t i = 0; i < row.size(); ++i)
        {
            // Each row is mirrored within its own length, so rows meant to be flipped together
            // need equal lengths.
            char c = row[flip ? row.size() - 1 - i : i];
            if (c != '.' && c != ' ')
                dot(x + static_cast<int>(i), y + static_cast<int>(j), c);
        }
    }
}

void Canvas::paste(int x, int y, const Canvas& other)
{
    for (int j = 0; j < other.height; ++j)
        for (int i = 0; i < other.width; ++i)
        {
            uint32_t p = other.at(i, j);
            if ((p >> 24) != 0 && inside(x + i, y + j))
                pixels[static_cast<size_t>(y + j) * width + x + i] = p;
        }
}

void Canvas::outline(int x, int y, int w, int h, char c)
{
    // Pixels outside the box count as empty here, so a figure in the next cell causes no outline
    // in this one.
    auto solid = [&](int i, int j) { return i >= x && j >= y && i < x + w && j < y + h && opaque(i, j); };
    std::vector<std::pair<int, int>> edge;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (inside(i, j) && !opaque(i, j) &&
                (solid(i - 1, j) || solid(i + 1, j) || solid(i, j - 1) || solid(i, j + 1)))
                edge.emplace_back(i, j);
    // Painting waits until the scan is done; otherwise fresh outline pixels would count as solid
    // and the outline would spread.
    for (auto [i, j] : edge)
        dot(i, j, c);
}

void Canvas::recolor(int x, int y, int w, int h, char from, char to)
{
    uint32_t a = paletteColor(from);
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (inside(i, j) && at(i, j) == a)
                dot(i, j, to);
}

} // namespace gameart
