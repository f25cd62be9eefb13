#pragma once
#include <memory>
#include <string>

namespace pxl
{
class PxGraphic;
}

// Integration: stand-in for the maker's graphics cache (GraphicsCache.loadGraphicFromAtlas): the
// Sparrow atlas of the image is read once and its graphic kept for good (persistent, never
// destroyed for lack of use). The engine's graphics cache keys the graphic by the image, so the
// key given here only names the request; the same image always gives the same graphic.
class GraphicsCacheStandIn
{
public:
    // Null when the image cannot be loaded; a malformed description throws rt::Error.
    static std::shared_ptr<pxl::PxGraphic>
    loadGraphicFromAtlas(const std::string& key, const std::string& imageAsset, const std::string& xmlAsset);
};
