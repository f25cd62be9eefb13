/*
 * Hands out shared images and sprite sheets from two static maps. The load functions follow one
 * path: initialise if needed, return a known key's entry, otherwise load, make the graphic
 * permanent and store it. A failed load leaves no entry, so a later call with the same key tries
 * again. loadGraphicFromAtlas goes through loadAtlasFrames and so fills both maps under one key.
 */
#include "quorlib/GraphicsCache.h"

#include "pxl/PxSprite.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxAtlasFrames.h"

#include "displaykit/utils/Assets.h"
#include "runtime/Make.h"
#include "runtime/Regex.h"

namespace quorlib
{

namespace
{
void makePermanent(pxl::PxGraphic& graphic)
{
    // Two separate settings: the first keeps the graphic when its last user lets go, the second
    // keeps it through a state switch.
    graphic.set_destroyOnNoUse(false);
    graphic.persist = true;
}

void ensureInitialized()
{
    // init empties both maps, so it may run only while the flag is unset; otherwise each call
    // would throw the cache away.
    if (!GraphicsCache::initialized)
        GraphicsCache::init();
}
} // namespace

void GraphicsCache::init()
{
    graphics.clear();
    frames.clear();
    initialized = true;
}

void GraphicsCache::reset()
{
    graphics.clear();
    frames.clear();
    // Clearing the flag is the difference from init: the next operation initialises again.
    initialized = false;
}

std::shared_ptr<pxl::PxGraphic> GraphicsCache::loadGraphic(const std::string& key, const std::string& path)
{
    ensureInitialized();
    if (auto found = graphics.find(key); found != graphics.end())
        return found->second;
    auto graphic = pxl::PxGraphic::fromAssetKey(path, true, key);
    if (!graphic)
        return nullptr;
    makePermanent(*graphic);
    graphics[key] = graphic;
    return graphic;
}

std::shared_ptr<pxl::PxAtlasFrames> GraphicsCache::loadAtlasFrames(const std::string& key,
                                                                   const pxl::GraphicSource& atlasImage,
                                                                   const std::string& atlasDescription)
{
    ensureInitialized();
    if (auto found = frames.find(key); found != frames.end())
        return found->second;
    auto collection = pxl::PxAtlasFrames::fromSparrow(atlasImage, atlasDescription);
    // A collection without a parent graphic counts as a failed load, since the parent is
    // dereferenced just below.
    if (!collection || !collection->parent)
        return nullptr;
    makePermanent(*collection->parent);
    frames[key] = collection;
    return collection;
}

std::shared_ptr<pxl::PxGraphic> GraphicsCache::loadGraphicFromAtlas(const std::string& key,
                                                                    const pxl::GraphicSource& atlasImage,
                                                                    const std::string& atlasDescription)
{
    ensureInitialized();
    if (auto found = graphics.find(key); found != graphics.end())
        return found->second;
    // Reuses the frames if the key already has them, in which case the image and description
    // passed here are not read.
    auto collection = loadAtlasFrames(key, atlasImage, atlasDescription);
    if (!collection)
        return nullptr;
    auto graphic = pxl::PxGraphic::fromGraphic(collection->parent, false);
    if (!graphic)
        return nullptr;
    graphic->persist = true;
    graphic->set_destroyOnNoUse(false);
    graphics[key] = graphic;
    return graphic;
}

std::shared_ptr<pxl::PxSprite> GraphicsCache::loadPxSpriteFromAtlas(const std::string& name)
{
    ensureInitialized();
    auto sprite = rt::make<pxl::PxSprite>(0, 0);
    // The name is both key and file stem: "hero" loads "assets/images/hero.png" with
    // "assets/images/hero.xml". If that fails, the caller still gets a sprite, just without these
    // frames.
    auto collection =
        loadAtlasFrames(name, "assets/images/" + name + ".png", "assets/images/" + name + ".xml");
    if (collection)
        sprite->set_frames(collection);
    return sprite;
}

std::shared_ptr<pxl::PxGraphic> GraphicsCache::getGraphic(const std::string& key)
{
    // Only looks up and never loads, so an unknown key gives null.
    ensureInitialized();
    auto found = graphics.find(key);
    return found != graphics.end() ? found->second : nullptr;
}

std::shared_ptr<pxl::PxGraphic> GraphicsCache::setGraphic(const std::string& key,
                                                          std::shared_ptr<pxl::PxGraphic> graphic)
{
    // Has to come before the store: on an uninitialised cache the next operation would run init
    // and wipe the new entry.
    ensureInitialized();
    graphics[key] = graphic;
    return graphic;
}

void GraphicsCache::preloadGraphics()
{
    ensureInitialized();
    static const rt::Regex name("([\\w-]+)(?:\\.)", rt::Regex::CASELESS);
    for (const std::string& id : displaykit::Assets::list())
    {
        if (id.rfind("assets/images/", 0) != 0 || id.size() < 4 || id.compare(id.size() - 4, 4, ".png") != 0)
            continue;
        // Folders are not part of the key, so "ui/button.png" and "menu/button.png" both become
        // "button"; the one listed first is kept, because loadGraphic returns the existing entry
        // for the second.
        if (auto match = name.search(id); match && match->group(1))
            loadGraphic(*match->group(1), id);
    }
}

} // namespace quorlib
