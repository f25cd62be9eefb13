#pragma once
#include "displaykit/display/DisplayObject.h"
#include "displaykit/display/Graphics.h"
#include "displaykit/geom/Matrix.h"
#include "displaykit/render/gl/FrameQueue.h"
#include "displaykit/render/gl/Texture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace displaykit::gl
{

// One step of a cached vector drawing: a rasterized segment, or a geometry command drawn live.
struct Piece
{
    Texture raster; // id 0 for geometry
    Clip rect{0, 0, 0, 0};
    std::optional<BlendMode> blend;
    size_t command = 0;
    FillStyle fill;
};

// Rasters are kept in pixels relative to the whole-pixel part of the matrix's translation, so a
// shape that moves by whole pixels draws from the same textures. A shape too large to rasterize
// whole is rasterized within its clip only, and then the clip and the translation are part of the key.
struct VectorCache
{
    std::weak_ptr<const DisplayObject> owner;
    uint64_t version = 0;
    Matrix linear; // the matrix with only the fraction of its translation
    bool antialias = false;
    bool clipped = false;
    Clip clip{0, 0, 0, 0};
    double originX = 0, originY = 0; // the whole-pixel translation (part of the key when clipped)
    uint64_t lastUsed = 0;
    std::vector<Piece> pieces;
};

// The largest raster made of a whole shape regardless of its clip.
constexpr double kWholeRasterPixels = 2048.0 * 2048.0;

// The rasters of vector drawings, made on the CPU (CairoGraphics) and kept as textures.
//
// Caching: one entry per display object, found by its address and remembering it weakly, holding the
// pieces of its drawing: rasterized segments, and the geometry commands between them, drawn live. The
// drawing is rasterized again only when it changes (its version), its scale, rotation, skew or
// sub-pixel position changes, the antialiasing changes, or (for a drawing too large to keep whole, see
// VectorCache) its clip or whole-pixel position changes. An entry is freed at the end of a frame (evict)
// once its object is gone or it has not been drawn for kKeepFrames frames. Rasterizing submits the
// queue first: queued draws may still sample the old rasters.
// Ownership: this owns the raster textures; queued draws point at them until the queue is sent.
// Threading: the GL context's thread, as for the whole renderer.
class VectorRasters
{
public:
    explicit VectorRasters(FrameQueue& queue) : queue_(queue) {}

    // The cached pieces of o's drawing g under m, rasterized again unless they still fit, and marked
    // used in `frame`; `linear` is m less its whole-pixel translation (originX, originY).
    VectorCache& rastersFor(const DisplayObject& o, const Graphics& g, const Matrix& m, const Matrix& linear,
                            double originX, double originY, Clip clip, bool antialias, uint64_t frame)
    {
        VectorCache& cache = caches_[&o];
        auto self = o.weak_from_this();
        bool same =
            !cache.owner.expired() && cache.owner.lock().get() == &o && cache.version == g.version() &&
            cache.linear.equals(linear) && cache.antialias == antialias &&
            (!cache.clipped || (cache.clip == clip && cache.originX == originX && cache.originY == originY));
        if (!same)
            rasterize(cache, g, m, linear, originX, originY, clip, antialias);
        cache.owner = self;
        cache.lastUsed = frame;
        return cache;
    }

    // Drawings rasterized since the renderer was made.
    int64_t rasterizations() const { return rasterizations_; }

    // Frees the entries whose object is gone or that have not been drawn lately, at the end of `frame`.
    void evict(uint64_t frame);
    // Frees every raster (the context must be current).
    void release();
    // Raster textures held.
    size_t count() const;

private:
    // Rasters the drawing, whole when it is small enough (see VectorCache), else within the clip.
    void rasterize(VectorCache& cache, const Graphics& g, const Matrix& m, const Matrix& linear,
                   double originX, double originY, Clip clip, bool antialias);

    FrameQueue& queue_;
    std::unordered_map<const DisplayObject*, VectorCache> caches_;
    int64_t rasterizations_ = 0;
};

} // namespace displaykit::gl
