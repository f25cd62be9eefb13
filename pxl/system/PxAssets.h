#pragma once
#include "pxl/graphics/GraphicSource.h"

#include <memory>
#include <optional>
#include <string>

namespace displaykit
{
class BitmapData;
class Graphics;
class Sound;
} // namespace displaykit

namespace pxl
{

class PxAtlasFrames;

// The engine's asset-level helpers: its two font names, the logo as vector shapes, and the turning
// of a graphic source of any kind into a bitmap or a cache key.
class PxAssets
{
public:
    PxAssets() = delete;

    static constexpr const char* FONT_DEFAULT = "Pxl Small";
    static constexpr const char* FONT_DEBUGGER = "Pxl Mono";

    // Five filled polygons in a 100 by 100 square: the centre diamond, then the four corners.
    static void drawLogo(displaykit::Graphics& graphics);
    // The asset's pixels loaded past the platform cache; null for a missing asset.
    static std::shared_ptr<displaykit::BitmapData> getBitmapData(const std::string& id);
    static std::shared_ptr<displaykit::BitmapData> getBitmapFromClass(const BitmapClass& cls);
    static std::shared_ptr<displaykit::BitmapData> resolveBitmapData(const GraphicSource& source);
    // The key itself when given; else the class name or the asset id; none for a bitmap.
    static std::optional<std::string> resolveKey(const GraphicSource& source,
                                                 const std::optional<std::string>& key = std::nullopt);
    // The sound asset of that id with the engine's sound file extension.
    static std::shared_ptr<displaykit::Sound> getSound(const std::string& id);
    // The frames of the on-screen pad picture.
    static std::shared_ptr<PxAtlasFrames> getVirtualInputFrames();
};

} // namespace pxl
