// One sprite-sheet reader on arbitrary text (chosen at build time by SHEET_READER): it must never
// crash or hang, every frame it accepts lies inside the image, a description it refuses leaves no
// collection behind, and once the frames are gone every pooled object the reader took is back.
#include "EngineFuzz.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/PxG.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxAtlasFrames.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#ifndef SHEET_READER
#define SHEET_READER 0
#endif

namespace
{
std::shared_ptr<pxl::PxAtlasFrames> read(const std::shared_ptr<displaykit::BitmapData>& image,
                                         const std::string& text)
{
    switch (SHEET_READER)
    {
    case 0:
        return pxl::PxAtlasFrames::fromSparrow(image, text);
    case 1:
        return pxl::PxAtlasFrames::fromTexturePackerJson(image, text);
    case 2:
        return pxl::PxAtlasFrames::fromTexturePackerXml(image, text);
    case 3:
        return pxl::PxAtlasFrames::fromSpriteSheetPacker(image, text);
    default:
        return pxl::PxAtlasFrames::fromLibGdx(image, text);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::bootQuietly();
    const fuzzsupport::PooledObjectsBack pooled;
    pxl::PxG::bitmap = std::make_shared<pxl::BitmapFrontEnd>();
    auto image = displaykit::BitmapData::create(64, 48);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<pxl::PxAtlasFrames> frames;
    try
    {
        frames = read(image, text);
    }
    catch (const rt::Error&)
    {
        if (pxl::PxGraphic::fromBitmapData(image)->get_atlasFrames() != nullptr)
            std::abort();
        pxl::PxG::bitmap->reset();
        pooled.check();
        return 0;
    }
    if (!frames)
        std::abort();
    for (const auto& frame : frames->frames)
    {
        const pxl::PxRect* r = frame->frame;
        // NaN positions are allowed through (the description said so); anything else is clipped.
        if (r->x < 0 || r->y < 0 || r->x + r->width > 64 || r->y + r->height > 48)
            std::abort();
        try
        {
            frame->paint();
        }
        catch (const rt::Error&)
        {
            // A picture of no pixels or beyond the bitmap limits cannot be made.
        }
    }
    // The cache's reset ends the graphic but not the collection, which its holder may still draw
    // from; the collection gives its objects back when the last holder lets go.
    frames.reset();
    pxl::PxG::bitmap->reset();
    pooled.check();
    return 0;
}
