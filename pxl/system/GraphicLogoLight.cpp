/*
 * Builds the bitmap from the picture embedded under resourceName; when none is found, nothing is
 * decoded over the base construction.
 */
#include "pxl/system/GraphicLogoLight.h"

#include "hostkit/EmbeddedAssets.h"

namespace pxl
{

GraphicLogoLight::GraphicLogoLight(int32_t, int32_t, bool transparent, uint32_t fillColor)
    : displaykit::BitmapData(Empty{}, transparent, fillColor)
{
    if (const hostkit::EmbeddedAsset* asset = hostkit::findEmbeddedResource(resourceName))
        decodeImage(asset->bytes());
}

} // namespace pxl
