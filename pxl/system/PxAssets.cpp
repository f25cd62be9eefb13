/*
 * Draws the logo and turns names, classes and bitmaps into usable assets. resolveBitmapData and
 * resolveKey look at the same kinds of source, so a change to one usually needs a matching change
 * to the other.
 */
#include "pxl/system/PxAssets.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Graphics.h"
#include "displaykit/utils/Assets.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxAtlasFrames.h"
#include "pxl/system/GraphicVirtualInput.h"
#include "pxl/system/VirtualInputData.h"

#include <initializer_list>
#include <utility>

namespace pxl
{

void PxAssets::drawLogo(displaykit::Graphics& graphics)
{
    using Points = std::initializer_list<std::pair<double, double>>;
    // The first point moves the pen and the rest draw lines. Each list below repeats its first
    // point at the end, which closes the outline.
    auto shape = [&](uint32_t color, Points points)
    {
        graphics.beginFill(color);
        bool first = true;
        for (const auto& [x, y] : points)
        {
            if (first)
                graphics.moveTo(x, y);
            else
                graphics.lineTo(x, y);
            first = false;
        }
        graphics.endFill();
    };
    // The diamond's tips are one unit wide (50 to 51). Each corner piece reuses two of its eight
    // vertices, so moving one here opens a gap unless the neighbour moves too.
    shape(0x00B922,
          {{50, 13}, {51, 13}, {87, 50}, {87, 51}, {51, 87}, {50, 87}, {13, 51}, {13, 50}, {50, 13}});
    shape(0xFFC132, {{0, 0}, {25, 0}, {50, 13}, {13, 50}, {0, 25}, {0, 0}});
    shape(0xF5274E, {{100, 0}, {75, 0}, {51, 13}, {87, 50}, {100, 25}, {100, 0}});
    shape(0x3641FF, {{0, 100}, {25, 100}, {50, 87}, {13, 51}, {0, 75}, {0, 100}});
    shape(0x04CDFB, {{100, 100}, {75, 100}, {51, 87}, {87, 51}, {100, 75}, {100, 100}});
}

std::shared_ptr<displaykit::BitmapData> PxAssets::getBitmapData(const std::string& id)
{
    if (!displaykit::Assets::exists(id))
        return nullptr;
    return displaykit::Assets::getBitmapData(id, false);
}

std::shared_ptr<displaykit::BitmapData> PxAssets::getBitmapFromClass(const BitmapClass& cls)
{
    return cls.create ? cls.create(0, 0) : nullptr;
}

std::shared_ptr<displaykit::BitmapData> PxAssets::resolveBitmapData(const GraphicSource& source)
{
    if (auto bitmap = source.bitmap())
        return *bitmap;
    if (auto cls = source.bitmapClass())
        return getBitmapFromClass(*cls);
    if (auto id = source.assetId())
        return getBitmapData(*id);
    return nullptr;
}

// Presence decides, not content: an empty string given as key still wins over the class name or
// asset id.
std::optional<std::string> PxAssets::resolveKey(const GraphicSource& source,
                                                const std::optional<std::string>& key)
{
    if (key)
        return key;
    if (auto cls = source.bitmapClass())
        return cls->name;
    if (auto id = source.assetId())
        return *id;
    return std::nullopt;
}

std::shared_ptr<displaykit::Sound> PxAssets::getSound(const std::string& id)
{
    // The extension is added here, so an id of "beep" asks for "beep.ogg" and callers pass it
    // without one.
    return displaykit::Assets::getSound(id + ".ogg");
}

std::shared_ptr<PxAtlasFrames> PxAssets::getVirtualInputFrames()
{
    auto graphic = PxGraphic::fromBitmapData(std::make_shared<GraphicVirtualInput>(0, 0));
    return PxAtlasFrames::fromSpriteSheetPacker(graphic, VirtualInputData().toString());
}

} // namespace pxl
