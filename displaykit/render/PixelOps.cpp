#include "displaykit/render/PixelOps.h"

#include <algorithm>
#include <cmath>

namespace displaykit::pixel
{

namespace
{
// The separable blend function of a mode, on channel values in 0..1 (b: backdrop, s: source).
double mix(BlendMode mode, double b, double s)
{
    switch (mode)
    {
    case BlendMode::MULTIPLY: return b * s;
    case BlendMode::SCREEN: return b + s - b * s;
    case BlendMode::LIGHTEN: return std::max(b, s);
    case BlendMode::DARKEN: return std::min(b, s);
    case BlendMode::DIFFERENCE: return std::abs(b - s);
    case BlendMode::ADD: return std::min(1.0, b + s);
    case BlendMode::SUBTRACT: return std::max(0.0, b - s);
    case BlendMode::INVERT: return 1.0 - b;
    case BlendMode::OVERLAY: return b <= 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s);
    case BlendMode::HARDLIGHT: return s <= 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s);
    default: return s;
    }
}

uint32_t toByte(double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }
} // namespace

uint32_t blend(uint32_t dst, uint32_t src, BlendMode mode, bool dstTransparent)
{
    if (!dstTransparent)
        dst |= 0xFF000000u;
    uint32_t result;
    switch (mode)
    {
    case BlendMode::NORMAL:
    case BlendMode::LAYER:
    case BlendMode::SHADER: result = over(dst, src); break;
    case BlendMode::ERASE:
        result = (dst & 0xFFFFFF) | ((alpha(dst) * (255 - alpha(src)) + 127) / 255 << 24);
        break;
    case BlendMode::ALPHA: result = (dst & 0xFFFFFF) | ((alpha(dst) * alpha(src) + 127) / 255 << 24); break;
    default:
    {
        double as = alpha(src) / 255.0, ab = alpha(dst) / 255.0;
        double ao = as + ab * (1 - as);
        if (ao <= 0)
            return dstTransparent ? 0 : dst;
        uint32_t out = toByte(ao) << 24;
        for (int shift = 16; shift >= 0; shift -= 8)
        {
            double cs = ((src >> shift) & 0xFF) / 255.0, cb = ((dst >> shift) & 0xFF) / 255.0;
            double mixed = (1 - ab) * cs + ab * mix(mode, cb, cs);
            double co = (mixed * as + cb * ab * (1 - as)) / ao;
            out |= toByte(co) << shift;
        }
        result = out;
    }
    }
    if (!dstTransparent)
        result |= 0xFF000000u;
    return result;
}

uint32_t premultiply(uint32_t p)
{
    uint32_t a = p >> 24;
    if (a == 255)
        return p;
    if (a == 0)
        return 0;
    uint32_t r = (((p >> 16) & 0xFF) * a + 127) / 255;
    uint32_t g = (((p >> 8) & 0xFF) * a + 127) / 255;
    uint32_t b = ((p & 0xFF) * a + 127) / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

uint32_t unpremultiply(uint32_t p)
{
    uint32_t a = p >> 24;
    if (a == 255)
        return p;
    if (a == 0)
        return 0;
    uint32_t r = std::min<uint32_t>(255, (((p >> 16) & 0xFF) * 255 + a / 2) / a);
    uint32_t g = std::min<uint32_t>(255, (((p >> 8) & 0xFF) * 255 + a / 2) / a);
    uint32_t b = std::min<uint32_t>(255, ((p & 0xFF) * 255 + a / 2) / a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

} // namespace displaykit::pixel
