#pragma once
#include <cstdint>

namespace displaykit
{

// Per-channel colour change: channel' = channel × multiplier + offset (offsets in 0..255 units).
struct ColorTransform
{
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0, double bo = 0,
                   double ao = 0)
        : redMultiplier(rm), greenMultiplier(gm), blueMultiplier(bm), alphaMultiplier(am), redOffset(ro),
          greenOffset(go), blueOffset(bo), alphaOffset(ao)
    {
    }

    // Applies `second` after this one.
    void concat(const ColorTransform& second);
    bool isIdentity() const;
    // The RGB offsets as one colour; setting it clears the RGB multipliers.
    uint32_t get_color() const;
    void set_color(uint32_t rgb);
    // Transforms one straight-alpha ARGB pixel, clamping every channel to 0..255.
    uint32_t apply(uint32_t argb) const;
};

} // namespace displaykit
