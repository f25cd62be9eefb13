#pragma once
#include "hostkit/Image.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Two pictures of one moment drawn by the two render methods. Blitting puts an object at whole
// game pixels (its position truncated), tiles put it where it is, so an object may stand up to
// one game pixel (scale window pixels, less one) apart between the two, on each axis; and a
// sprite drawn scaled or turned shows the window's detail with tiles. What must not differ is the
// shape of a text: a glyph that lost or doubled a column or a row is shifted against its own other
// half by a whole game pixel, which no single offset of the text explains.
//
// Inside the areas of texts, the pictures are compared in overlapping tiles of two game pixels,
// a game pixel apart. A tile passes when a single offset v (within the allowed range) explains its
// pixels, all but a few: a pixel that shows in b what a shows there, or what a shows v back (the
// moved text), or that a showed under the text that moved on by v (what the text uncovered in b).
// Everywhere else a pixel only needs its colour somewhere within the allowed offset in the other
// picture, and only a small share of the picture may fail that.
namespace testsupport
{

struct ScreenArea
{
    int32_t x = 0, y = 0, width = 0, height = 0;
};

struct ScreenComparison
{
    int32_t tilesChecked = 0;
    int32_t worstTile = 0; // pixels of the worst text tile left unexplained by its best offset
    int32_t worstX = -1, worstY = -1;
    int32_t allowedInTile = 0;
    int32_t tile = 0;
    std::vector<std::pair<int32_t, int32_t>> failing; // failing text tiles' top-left corners
    // Per text area with failing tiles: its index, its tiles and how many of them fail.
    struct AreaResult
    {
        size_t area;
        int32_t tiles = 0, failing = 0;
        int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN; // failing tiles' corners
        // The failing tiles lie along one line a game pixel wide: the edge of a clip or of an object
        // that covers the text and stands at its own offset, not a glyph that came apart inside.
        bool alongOneEdge(int32_t stride) const { return x1 - x0 <= stride || y1 - y0 <= stride; }
    };
    std::vector<AreaResult> areas;
    int64_t strayPixels = 0; // outside texts: no match within the offset
    int64_t allowedStray = 0;
    bool sizesDiffer = false;

    int32_t stride = 0;
    bool same() const
    {
        return !sizesDiffer && strayPixels <= allowedStray &&
               std::all_of(areas.begin(), areas.end(),
                           [this](const AreaResult& r) { return r.alongOneEdge(stride); });
    }
    std::string describe() const
    {
        if (sizesDiffer)
            return "the pictures differ in size";
        std::string list;
        for (const AreaResult& r : areas)
            list += " [text " + std::to_string(r.area) + ": " + std::to_string(r.failing) + "/" +
                    std::to_string(r.tiles) + "]";
        return list + " " + std::to_string(failing.size()) + " of " + std::to_string(tilesChecked) +
               " text tiles differ beyond an offset of less than a game pixel (worst " +
               std::to_string(worstTile) + " pixels at " + std::to_string(worstX) + ", " +
               std::to_string(worstY) + "; " + std::to_string(allowedInTile) + " allowed); " +
               std::to_string(strayPixels) + " pixels elsewhere have no match nearby (" +
               std::to_string(allowedStray) + " allowed)";
    }
};

inline bool similarColour(uint32_t a, uint32_t b, int32_t tolerance)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// scale: window pixels per game pixel; texts: the areas of texts drawn unscaled and unturned.
inline ScreenComparison compareScreens(const hostkit::Image& a, const hostkit::Image& b, int32_t scale,
                                       const std::vector<ScreenArea>& texts, int32_t tolerance = 8)
{
    ScreenComparison c;
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
    {
        c.sizesDiffer = true;
        return c;
    }
    const int32_t w = a.width, h = a.height, reach = scale - 1, size = 2 * scale, stride = scale;
    c.tile = size;
    c.stride = stride;
    c.allowedInTile = size * size / 12;
    c.allowedStray = int64_t(w) * h / 100;
    auto at = [&](const hostkit::Image& image, int32_t x, int32_t y)
    { return image.pixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)); };
    auto same = [&](const hostkit::Image& p, int32_t px, int32_t py, const hostkit::Image& q, int32_t qx,
                    int32_t qy) { return similarColour(at(p, px, py), at(q, qx, qy), tolerance); };

    std::vector<uint8_t> inText(static_cast<size_t>(w) * h, 0);
    for (size_t i = 0; i < texts.size(); ++i)
    {
        const ScreenArea& t = texts[i];
        ScreenComparison::AreaResult result;
        result.area = i;
        const int32_t x0 = std::max(0, t.x), y0 = std::max(0, t.y);
        const int32_t x1 = std::min(w, t.x + t.width), y1 = std::min(h, t.y + t.height);
        for (int32_t y = y0; y < y1; ++y)
            std::fill(inText.begin() + y * w + x0, inText.begin() + y * w + std::max(x0, x1), 1);
        // Tiles over the text and a game pixel around it, on the game's grid.
        for (int32_t ty = std::max(0, (t.y - scale) / stride * stride);
             ty + size <= std::min(h, t.y + t.height + scale); ty += stride)
            for (int32_t tx = std::max(0, (t.x - scale) / stride * stride);
                 tx + size <= std::min(w, t.x + t.width + scale); tx += stride)
            {
                ++c.tilesChecked;
                ++result.tiles;
                std::vector<std::pair<int32_t, int32_t>> differ;
                for (int32_t y = ty; y < ty + size; ++y)
                    for (int32_t x = tx; x < tx + size; ++x)
                        if (!same(b, x, y, a, x, y))
                            differ.emplace_back(x, y);
                int32_t best = static_cast<int32_t>(differ.size());
                for (int32_t dy = -reach; dy <= reach && best > c.allowedInTile; ++dy)
                    for (int32_t dx = -reach; dx <= reach && best > c.allowedInTile; ++dx)
                    {
                        int32_t left = 0;
                        for (const auto& [x, y] : differ)
                            if (!same(b, x, y, a, x - dx, y - dy) && !same(a, x, y, b, x + dx, y + dy) &&
                                ++left >= best)
                                break;
                        best = std::min(best, left);
                    }
                if (best > c.worstTile)
                {
                    c.worstTile = best;
                    c.worstX = tx;
                    c.worstY = ty;
                }
                if (best > c.allowedInTile)
                {
                    c.failing.emplace_back(tx, ty);
                    ++result.failing;
                    result.x0 = std::min(result.x0, tx);
                    result.y0 = std::min(result.y0, ty);
                    result.x1 = std::max(result.x1, tx);
                    result.y1 = std::max(result.y1, ty);
                }
            }
        if (result.failing > 0)
            c.areas.push_back(result);
    }
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
        {
            if (inText[static_cast<size_t>(y) * w + x] || same(b, x, y, a, x, y))
                continue;
            bool found = false;
            for (int32_t dy = -reach; dy <= reach && !found; ++dy)
                for (int32_t dx = -reach; dx <= reach && !found; ++dx)
                    found = same(b, x, y, a, x + dx, y + dy);
            c.strayPixels += !found;
        }
    return c;
}

// The two pictures side by side (a left, b right), with the text tiles that differ framed in red on b.
inline hostkit::Image sideBySide(const hostkit::Image& a, const hostkit::Image& b, const ScreenComparison& c)
{
    hostkit::Image out;
    out.width = a.width + 8 + b.width;
    out.height = std::max(a.height, b.height);
    out.transparent = false;
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0xFF808080u);
    auto put = [&](const hostkit::Image& from, int32_t left)
    {
        for (int32_t y = 0; y < from.height; ++y)
            for (int32_t x = 0; x < from.width; ++x)
                out.pixels[static_cast<size_t>(y) * out.width + left + x] = from.pixel(x, y);
    };
    put(a, 0);
    put(b, a.width + 8);
    for (const auto& [x0, y0] : c.failing)
        for (int32_t i = 0; i < c.tile; ++i)
            for (const auto& [x, y] : {std::pair{x0 + i, y0}, std::pair{x0 + i, y0 + c.tile - 1},
                                       std::pair{x0, y0 + i}, std::pair{x0 + c.tile - 1, y0 + i}})
                if (x < b.width && y < b.height)
                    out.pixels[static_cast<size_t>(y) * out.width + a.width + 8 + x] = 0xFFFF0000u;
    return out;
}

} // namespace testsupport
