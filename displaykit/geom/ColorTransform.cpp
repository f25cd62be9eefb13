/*
 * Combines colour transforms and applies them to packed pixels. Values stay unclamped doubles
 * while transforms are combined, and are cut to 0..255 only when a colour or pixel is packed.
 */
#include "displaykit/geom/ColorTransform.h"

#include <cmath>

namespace displaykit
{

void ColorTransform::concat(const ColorTransform& s)
{
    // Offsets go before multipliers so that s may be this very object. Example: ×0.5 +10 followed
    // by ×2 +5 gives offset 10 × 2 + 5 = 25 and multiplier 1, so 100 becomes 125 either way.
    redOffset = redOffset * s.redMultiplier + s.redOffset;
    greenOffset = greenOffset * s.greenMultiplier + s.greenOffset;
    blueOffset = blueOffset * s.blueMultiplier + s.blueOffset;
    alphaOffset = alphaOffset * s.alphaMultiplier + s.alphaOffset;
    redMultiplier *= s.redMultiplier;
    greenMultiplier *= s.greenMultiplier;
    blueMultiplier *= s.blueMultiplier;
    alphaMultiplier *= s.alphaMultiplier;
}

bool ColorTransform::isIdentity() const
{
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
           redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
}

static int clampChannel(double v)
{
    if (!(v > 0))
        return 0; // NaN included
    if (v >= 255)
        return 255;
    // The fraction is cut off, not rounded: 127.9 gives 127.
    return static_cast<int>(v);
}

uint32_t ColorTransform::get_color() const
{
    return (static_cast<uint32_t>(clampChannel(redOffset)) << 16) |
           (static_cast<uint32_t>(clampChannel(greenOffset)) << 8) |
           static_cast<uint32_t>(clampChannel(blueOffset));
}

void ColorTransform::set_color(uint32_t rgb)
{
    // With zero multipliers every pixel takes the offset colour; the alpha terms are left alone,
    // so transparency survives.
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
}

uint32_t ColorTransform::apply(uint32_t p) const
{
    uint32_t a = clampChannel(((p >> 24) & 0xFF) * alphaMultiplier + alphaOffset);
    uint32_t r = clampChannel(((p >> 16) & 0xFF) * redMultiplier + redOffset);
    uint32_t g = clampChannel(((p >> 8) & 0xFF) * greenMultiplier + greenOffset);
    uint32_t b = clampChannel((p & 0xFF) * blueMultiplier + blueOffset);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

} // namespace displaykit
