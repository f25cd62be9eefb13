#pragma once
#include "pxl/graphics/GraphicSource.h"

#include <map>
#include <memory>
#include <string>

namespace pxl
{
class PxAtlasFrames;
class PxGraphic;
class PxSprite;
} // namespace pxl

namespace quorlib
{

// A keyed cache of permanent images and sprite sheets over the engine's graphics cache: one
// shared graphic or frame collection per key, made persistent and kept when no sprite uses it, so
// a state switch never loses it. A sprite sheet's key names its frames in `frames` and its parent
// graphic in `graphics`. Entries stay for the rest of the run; every operation first initialises
// the cache when needed.
class GraphicsCache
{
public:
    GraphicsCache() = delete;

    static inline std::map<std::string, std::shared_ptr<pxl::PxAtlasFrames>> frames;
    static inline std::map<std::string, std::shared_ptr<pxl::PxGraphic>> graphics;
    static inline bool initialized = false;

    // Starts both maps afresh (what was made stays permanent in the engine's cache).
    static void init();
    // The sheet's parent graphic (its frames in atlasFrames); the `graphics` entry wins when the
    // key holds one. Null, storing nothing, when the sheet cannot be read.
    static std::shared_ptr<pxl::PxGraphic> loadGraphicFromAtlas(const std::string& key,
                                                                const pxl::GraphicSource& atlasImage,
                                                                const std::string& atlasDescription);
    // A unique copy of the image under a key derived from `key`; a known key returns its graphic
    // whatever the path. Null, storing nothing, for a missing image.
    static std::shared_ptr<pxl::PxGraphic> loadGraphic(const std::string& key, const std::string& path);
    // The description is Sparrow XML text or the id of such a file.
    static std::shared_ptr<pxl::PxAtlasFrames> loadAtlasFrames(const std::string& key,
                                                               const pxl::GraphicSource& atlasImage,
                                                               const std::string& atlasDescription);
    // A sprite at (0, 0) with the frames of "assets/images/<name>.png" and ".xml".
    static std::shared_ptr<pxl::PxSprite> loadPxSpriteFromAtlas(const std::string& name);
    static std::shared_ptr<pxl::PxGraphic> getGraphic(const std::string& key);
    // Stores as given, replacing any entry; the graphic's persistence is left alone.
    static std::shared_ptr<pxl::PxGraphic> setGraphic(const std::string& key,
                                                      std::shared_ptr<pxl::PxGraphic> graphic);
    // Every embedded "assets/images/...png" under the first run of word characters and hyphens
    // that a dot follows ("close-button" for "assets/images/ui/close-button.png").
    static void preloadGraphics();

    // Forgets every entry and the initialisation, as at start; run when the engine shuts down.
    static void reset();
};

} // namespace quorlib
