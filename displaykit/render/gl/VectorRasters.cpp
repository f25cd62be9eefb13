/*
 * Rebuilds the cached pieces of a vector drawing and frees them. rasterize, called by rastersFor
 * when the cache no longer fits, stores the new key, picks the area to raster and hands
 * CairoGraphics two callbacks that append pieces: one turns the pixels in the layer into a
 * texture, the other records a command to be drawn live. evict and release delete the textures
 * along with their entries.
 */
#include "displaykit/render/gl/VectorRasters.h"

#include "displaykit/render/CairoGraphics.h"
#include "displaykit/render/PixelClip.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace displaykit::gl
{

using render::intersect;

void VectorRasters::rasterize(VectorCache& cache, const Graphics& g, const Matrix& m, const Matrix& linear,
                              double originX, double originY, Clip clip, bool antialias)
{
    queue_.submit(); // queued draws may still sample the old rasters
    // Texture has no destructor, so clearing the pieces alone would leave their GL textures
    // allocated.
    for (auto& p : cache.pieces)
        if (p.raster.id)
            glDeleteTextures(1, &p.raster.id);
    cache.pieces.clear();
    cache.version = g.version();
    cache.linear = linear;
    cache.antialias = antialias;
    cache.clip = clip;
    cache.originX = originX;
    cache.originY = originY;
    ++rasterizations_;

    // In pixels relative to the origin. Lines and antialiasing reach a little beyond the recorded
    // bounds.
    Rectangle b = linear.transformRect(g.bounds());
    // Small enough that a width still fits an int after the margins: 2 * (1000000000 + 2) =
    // 2000000004, under 2147483647.
    const Clip unbounded{-1000000000, -1000000000, 1000000000, 1000000000};
    Clip c = intersect(unbounded, b);
    c = {c.x0 - 2, c.y0 - 2, c.x1 + 2, c.y1 + 2};
    // The whole-raster limit is 4194304 pixels, margins included: 3000 × 1000 is within it, 3000 ×
    // 2000 is not.
    cache.clipped = !std::isfinite(b.width) || !std::isfinite(b.height) ||
                    double(c.x1 - c.x0) * double(c.y1 - c.y0) > kWholeRasterPixels ||
                    c.x1 - c.x0 > maxSide() || c.y1 - c.y0 > maxSide();
    if (cache.clipped)
    {
        // The clip is in target pixels, so the bounds go through the full m here; subtracting the
        // origin then brings the result back to the space of linear.
        Clip w = intersect(clip, m.transformRect(g.bounds()));
        w = {std::max(clip.x0, w.x0 - 2), std::max(clip.y0, w.y0 - 2), std::min(clip.x1, w.x1 + 2),
             std::min(clip.y1, w.y1 + 2)};
        c = {int(w.x0 - originX), int(w.y0 - originY), int(w.x1 - originX), int(w.y1 - originY)};
    }
    // The key is already stored, so an empty drawing is cached with no pieces.
    if (c.empty())
        return;
    const int w = c.x1 - c.x0, h = c.y1 - c.y0;
    std::vector<uint32_t> layer(size_t(w) * h, 0);
    Matrix lm = linear;
    lm.translate(-c.x0, -c.y0);
    auto segment = [&](std::optional<BlendMode> over)
    {
        if (std::all_of(layer.begin(), layer.end(), [](uint32_t p) { return p == 0; }))
            return;
        Piece p;
        p.rect = c;
        p.blend = over;
        // Cairo's premultiplied ARGB is already the texture's layout.
        uploadPixels(p.raster, layer.data(), w, h);
        cache.pieces.push_back(std::move(p));
        // The next segment must start from a blank layer, or these pixels would be drawn twice.
        std::fill(layer.begin(), layer.end(), 0u);
    };
    auto geometry = [&](const GraphicsCommand& cmd, const FillStyle& fill, std::optional<BlendMode> over)
    {
        Piece p;
        p.command = size_t(&cmd - g.commands().data());
        p.fill = fill;
        p.blend = over;
        cache.pieces.push_back(std::move(p));
        return true;
    };
    CairoGraphics::rasterize(g, layer.data(), w, h, w * 4, lm, antialias, segment, geometry);
}

void VectorRasters::evict(uint64_t frame)
{
    for (auto it = caches_.begin(); it != caches_.end();)
    {
        if (it->second.owner.expired() || it->second.lastUsed + kKeepFrames < frame)
        {
            for (auto& p : it->second.pieces)
                if (p.raster.id)
                    glDeleteTextures(1, &p.raster.id);
            it = caches_.erase(it);
        }
        else
            ++it;
    }
}

void VectorRasters::release()
{
    for (auto& [key, v] : caches_)
        for (auto& p : v.pieces)
            if (p.raster.id)
                glDeleteTextures(1, &p.raster.id);
    caches_.clear();
}

size_t VectorRasters::count() const
{
    size_t n = 0;
    for (auto& [key, v] : caches_)
        for (auto& p : v.pieces)
            n += p.raster.id ? 1 : 0;
    return n;
}

} // namespace displaykit::gl
