#pragma once
#include "displaykit/display/BitmapData.h"
#include "displaykit/render/PixelOps.h"
#include "displaykit/render/gl/FrameQueue.h"
#include "displaykit/render/gl/Texture.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace displaykit::gl
{

// The textures of bitmaps, and the 1 × 1 textures of the colours of solid rectangles.
//
// Caching: a bitmap's texture is found by the bitmap's address and remembers the bitmap weakly. It is
// uploaded again when the bitmap's version moves or another bitmap now lives at that address, and freed
// at the end of a frame (evict) once the bitmap is gone or disposed or has not been drawn for
// kKeepFrames frames; a bitmap that cannot be remembered weakly (not held by a shared pointer) keeps its
// texture only while it is drawn every frame. A colour's texture is made once and freed after
// kKeepFrames frames without a draw. Bitmaps too large for the GL, and disposed ones, get none.
// Uploading over a texture that queued draws may still sample submits the queue first.
// Ownership: this owns the textures; queued draws point at them, and nothing is freed before the
// frame's last submit. Threading: the GL context's thread, as for the whole renderer.
class TextureCache
{
public:
    explicit TextureCache(FrameQueue& queue) : queue_(queue) {}

    // The bitmap's texture with its current pixels, marked used in `frame`; null when the bitmap is
    // disposed or larger than the GL takes.
    Texture* textureFor(const BitmapData& b, uint64_t frame)
    {
        if (b.disposed() || b.width() > maxSide() || b.height() > maxSide())
            return nullptr;
        Texture& t = textures_[&b];
        auto self = b.weak_from_this();
        if (t.id && (t.anchored ? t.owner.lock().get() != &b : true))
        {
            // A different bitmap now lives at this address, or it cannot be told apart: upload again.
            t.version = 0;
        }
        t.owner = self;
        t.anchored = !self.expired();
        t.lastUsed = frame;
        if (t.id && t.version == b.version())
            return &t;
        if (t.id)
            queue_.submit(); // queued draws may still sample the old pixels
        size_t n = size_t(b.width()) * b.height();
        upload_.resize(n);
        const uint32_t* src = b.data();
        const uint32_t force = b.transparent() ? 0 : 0xFF000000u;
        for (size_t i = 0; i < n; ++i)
            upload_[i] = pixel::premultiply(src[i] | force);
        uploadPixels(t, upload_.data(), b.width(), b.height());
        t.version = b.version();
        return &t;
    }

    // A 1 × 1 texture of one premultiplied colour, for solid rectangles.
    Texture* colorTexture(uint32_t premultiplied, uint64_t frame)
    {
        Texture& t = colors_[premultiplied];
        t.lastUsed = frame;
        if (!t.id)
            uploadPixels(t, &premultiplied, 1, 1);
        return &t;
    }

    // Frees the textures whose bitmap is gone and those not drawn lately (see above), at the end of
    // `frame`.
    void evict(uint64_t frame);
    // Frees every texture (the context must be current).
    void release();
    // Textures held.
    size_t count() const { return textures_.size() + colors_.size(); }

private:
    FrameQueue& queue_;
    std::unordered_map<const BitmapData*, Texture> textures_;
    std::unordered_map<uint32_t, Texture> colors_; // solid rectangle colours
    std::vector<uint32_t> upload_;                 // scratch: a bitmap's pixels premultiplied
};

} // namespace displaykit::gl
