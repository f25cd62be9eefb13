/*
 * Fills in or checks the multiplier and offset fields of a transform the caller owns; the setters
 * overwrite four fields at a time and hand back the same reference, while each RGBA check builds
 * on its RGB counterpart and adds alpha.
 */
#include "pxl/util/PxColorTransformUtil.h"

#include "displaykit/geom/ColorTransform.h"

namespace pxl
{

displaykit::ColorTransform& PxColorTransformUtil::setMultipliers(displaykit::ColorTransform& transform,
                                                                 double red, double green, double blue,
                                                                 double alpha)
{
    // Values are stored as given, without clamping, so a negative multiplier or one above 1 is
    // passed on to the transform.
    transform.redMultiplier = red;
    transform.greenMultiplier = green;
    transform.blueMultiplier = blue;
    transform.alphaMultiplier = alpha;
    return transform;
}

displaykit::ColorTransform& PxColorTransformUtil::setOffsets(displaykit::ColorTransform& transform,
                                                             int32_t red, int32_t green, int32_t blue,
                                                             int32_t alpha)
{
    transform.redOffset = red;
    transform.greenOffset = green;
    transform.blueOffset = blue;
    transform.alphaOffset = alpha;
    return transform;
}

// Written as "not equal" so that NaN counts as differing.
bool PxColorTransformUtil::hasRGBMultipliers(const displaykit::ColorTransform& t)
{
    return t.redMultiplier != 1 || t.greenMultiplier != 1 || t.blueMultiplier != 1;
}

bool PxColorTransformUtil::hasRGBAMultipliers(const displaykit::ColorTransform& t)
{
    // Alpha alone is enough here: multipliers 1, 1, 1, 0.5 fail the RGB check but pass this one.
    return hasRGBMultipliers(t) || t.alphaMultiplier != 1;
}

bool PxColorTransformUtil::hasRGBOffsets(const displaykit::ColorTransform& t)
{
    return t.redOffset != 0 || t.greenOffset != 0 || t.blueOffset != 0;
}

bool PxColorTransformUtil::hasRGBAOffsets(const displaykit::ColorTransform& t)
{
    return hasRGBOffsets(t) || t.alphaOffset != 0;
}

} // namespace pxl
