#pragma once
#include <cstdint>

namespace displaykit
{
struct ColorTransform;
}

namespace pxl
{

// Sets and tests the multipliers (neutral 1) and offsets (neutral 0) of a platform colour
// transform. A NaN field counts as differing from its neutral value.
class PxColorTransformUtil
{
public:
    static displaykit::ColorTransform& setMultipliers(displaykit::ColorTransform& transform, double red,
                                                      double green, double blue, double alpha);
    static displaykit::ColorTransform& setOffsets(displaykit::ColorTransform& transform, int32_t red,
                                                  int32_t green, int32_t blue, int32_t alpha);
    static bool hasRGBMultipliers(const displaykit::ColorTransform& transform);
    static bool hasRGBAMultipliers(const displaykit::ColorTransform& transform);
    static bool hasRGBOffsets(const displaykit::ColorTransform& transform);
    static bool hasRGBAOffsets(const displaykit::ColorTransform& transform);
};

} // namespace pxl
