#pragma once
#include "pxl/util/GradientFillData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace displaykit
{
class BitmapData;
}

namespace pxl
{

class PxSprite;

// Linear colour gradients rendered into bitmaps and sprites. Colours are ARGB; each colour's alpha
// byte becomes its stop's alpha. The rotation is in degrees: 90 (the default) runs the colours
// from top to bottom, 0 from left to right.
//
// With a chunk size above 1 the gradient is computed on one row per band of chunkSize rows and
// stretched over the band, which gives a stepped look; rows below the last whole band stay
// transparent. A chunk size of 0 counts as 1.
class PxGradient
{
public:
    PxGradient() = delete;

    static GradientFillData createGradientMatrix(int32_t width, int32_t height,
                                                 const std::vector<int32_t>& colors, uint32_t chunkSize = 1,
                                                 int32_t rotation = 90);
    // A new transparent width × height bitmap (a side of 0 becomes 1) holding the gradient.
    static std::shared_ptr<displaykit::BitmapData>
    createGradientBitmapData(uint32_t width, uint32_t height, const std::vector<int32_t>& colors,
                             uint32_t chunkSize = 1, int32_t rotation = 90, bool interpolate = true);
    // The colour at x 0 of every row, from the top.
    static std::vector<int32_t> createGradientArray(uint32_t width, uint32_t height,
                                                    const std::vector<int32_t>& colors,
                                                    uint32_t chunkSize = 1, int32_t rotation = 90,
                                                    bool interpolate = true);
    static std::shared_ptr<PxSprite> createGradientPxSprite(uint32_t width, uint32_t height,
                                                            const std::vector<int32_t>& colors,
                                                            uint32_t chunkSize = 1, int32_t rotation = 90,
                                                            bool interpolate = true);
    // Stamps a gradient no larger than the target's hitbox onto the target's graphic at (destX,
    // destY); throws the stamp's error when the target has no graphic.
    static PxSprite& overlayGradientOnPxSprite(PxSprite& target, int32_t width, int32_t height,
                                               const std::vector<int32_t>& colors, int32_t destX = 0,
                                               int32_t destY = 0, uint32_t chunkSize = 1,
                                               int32_t rotation = 90, bool interpolate = true);
    // Lays a gradient no larger than the target over it at (destX, destY), blending by its alpha.
    static displaykit::BitmapData&
    overlayGradientOnBitmapData(displaykit::BitmapData& target, int32_t width, int32_t height,
                                const std::vector<int32_t>& colors, int32_t destX = 0, int32_t destY = 0,
                                uint32_t chunkSize = 1, int32_t rotation = 90, bool interpolate = true);
};

} // namespace pxl
