/*
 * Reads a Sparrow atlas and returns the graphic behind its frames, marked to outlive its last
 * user.
 */
#include "source/integration/GraphicsCacheStandIn.h"

#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxAtlasFrames.h"

std::shared_ptr<pxl::PxGraphic> GraphicsCacheStandIn::loadGraphicFromAtlas(const std::string&,
                                                                           const std::string& imageAsset,
                                                                           const std::string& xmlAsset)
{
    auto frames = pxl::PxAtlasFrames::fromSparrow(pxl::GraphicSource(imageAsset), xmlAsset);
    if (!frames || !frames->parent)
        return nullptr;
    auto graphic = frames->parent;
    // The graphic is shared by image, so these settings hold for its other users too.
    graphic->persist = true;
    graphic->set_destroyOnNoUse(false);
    return graphic;
}
