/*
 * Copies the embedded resource into bytes, which stays empty when the lookup finds nothing.
 */
#include "pxl/system/VirtualInputData.h"

#include "hostkit/EmbeddedAssets.h"

namespace pxl
{

VirtualInputData::VirtualInputData(int)
{
    if (const hostkit::EmbeddedAsset* asset = hostkit::findEmbeddedResource(resourceName))
        bytes = std::string(asset->bytes());
}

} // namespace pxl
