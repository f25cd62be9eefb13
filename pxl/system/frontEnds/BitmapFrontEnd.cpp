/*
 * Keeps graphics in a map by text key and decides when they leave it. New graphics are made by the
 * PxGraphic factories that add() and create() forward to, while addGraphic() is what writes the
 * map. Removal has two halves: removeKey() forgets the key here and in the asset cache, and
 * destroy() then ends the graphic. The clearing passes combine both and differ in what they spare.
 * The map pointer may be null, and the lookups then report nothing found.
 */
#include "pxl/system/frontEnds/BitmapFrontEnd.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/utils/Assets.h"
#include "hostkit/GL.h"
#include "pxl/PxG.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxImageFrame.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "runtime/Number.h"

#include <charconv>

namespace pxl
{

BitmapFrontEnd::BitmapFrontEnd()
    : _cache(std::make_unique<std::map<std::string, std::shared_ptr<PxGraphic>>>())
{
}

BitmapFrontEnd& BitmapFrontEnd::instance()
{
    if (!PxG::bitmap)
        PxG::bitmap = std::make_shared<BitmapFrontEnd>();
    return *PxG::bitmap;
}

// A copy, so callers can erase entries while they walk it. They look each key up again, which also
// copes with an entry that went away earlier in the same walk.
std::vector<std::string> BitmapFrontEnd::keys() const
{
    std::vector<std::string> list;
    if (_cache)
        for (const auto& entry : *_cache)
            list.push_back(entry.first);
    return list;
}

std::shared_ptr<PxGraphic> BitmapFrontEnd::get(const std::optional<std::string>& key) const
{
    if (!key || !_cache)
        return nullptr;
    auto it = _cache->find(*key);
    return it == _cache->end() ? nullptr : it->second;
}

bool BitmapFrontEnd::checkCache(const std::optional<std::string>& key) const
{
    return key && holds(*key);
}

bool BitmapFrontEnd::holds(const std::string& key) const
{
    if (!_cache)
        return false;
    const auto it = _cache->find(key);
    return it != _cache->end() && it->second;
}

std::shared_ptr<PxGraphic> BitmapFrontEnd::addGraphic(std::shared_ptr<PxGraphic> graphic)
{
    // A graphic without a key is handed back but not stored.
    if (graphic && graphic->key && _cache)
        (*_cache)[*graphic->key] = graphic;
    return graphic;
}

std::shared_ptr<PxGraphic> BitmapFrontEnd::add(const GraphicSource& source, bool unique,
                                               std::optional<std::string> key)
{
    if (source.isNull())
        return nullptr;
    if (auto graphic = source.graphic())
        return PxGraphic::fromGraphic(*graphic, unique, key);
    if (auto bitmap = source.bitmap())
        return PxGraphic::fromBitmapData(*bitmap, unique, key);
    if (auto cls = source.bitmapClass())
        return PxGraphic::fromClass(*cls, unique, key);
    // Reached when the source is none of the kinds above, so the asset id is read without a check.
    return PxGraphic::fromAssetKey(*source.assetId(), unique, key);
}

std::shared_ptr<PxGraphic> BitmapFrontEnd::create(int32_t width, int32_t height, uint32_t color, bool unique,
                                                  std::optional<std::string> key)
{
    return PxGraphic::fromRectangle(width, height, color, unique, key);
}

std::optional<std::string> BitmapFrontEnd::findKeyForBitmap(const displaykit::BitmapData* bitmap) const
{
    if (!_cache)
        return std::nullopt;
    for (const auto& [key, graphic] : *_cache)
        if (graphic && graphic->bitmap.get() == bitmap)
            return key;
    return std::nullopt;
}

// The user's key beats the system key. Unless unique is set, a given key comes back even if it is
// already taken; with no key at all a unique one is made.
std::optional<std::string> BitmapFrontEnd::generateKey(std::optional<std::string> systemKey,
                                                       std::optional<std::string> userKey, bool unique)
{
    std::optional<std::string> key = userKey ? userKey : systemKey;
    if (unique || !key)
        key = getUniqueKey(key);
    return key;
}

// A free base is returned as it is and leaves the counter alone. If "hero" is taken and the
// counter stands at 4, "hero5" is tried, then "hero6"; if that is free, the counter stays at 6 for
// the next base.
std::string BitmapFrontEnd::getUniqueKey(std::optional<std::string> baseKey)
{
    std::string candidate = baseKey ? std::move(*baseKey) : std::string("pixels");
    if (!holds(candidate))
        return candidate;
    // The running number goes after the base, written in place: no string is made per try.
    const size_t baseLength = candidate.size();
    int32_t n = _lastUniqueKeyIndex;
    do
    {
        n = rt::add32(n, 1);
        // Enough for the longest 32-bit value, which takes 11 characters with its sign.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        // Cuts off the digits of the previous try.
        candidate.resize(baseLength);
        candidate.append(digits, end);
    } while (holds(candidate));
    _lastUniqueKeyIndex = n;
    return candidate;
}

// The region is the last parameter but the first part of the text. A key "tiles" with frame size
// 16 by 16 and spacing 1 by 1 gives "tiles_FrameSize:16_16_Spaces:1_1". Changing the order would
// give the same layout a different key.
std::string BitmapFrontEnd::getKeyWithSpacesAndBorders(const std::string& key, const PxPoint* frameSize,
                                                       const PxPoint* frameSpacing,
                                                       const PxPoint* frameBorder, const PxRect* region) const
{
    std::string result = key;
    auto pair = [](const PxPoint* p) { return rt::toString(p->get_x()) + "_" + rt::toString(p->get_y()); };
    if (region)
        result += "_Region:" + rt::toString(region->x) + "_" + rt::toString(region->y) + "_" +
                  rt::toString(region->width) + "_" + rt::toString(region->height);
    if (frameSize)
        result += "_FrameSize:" + pair(frameSize);
    if (frameSpacing)
        result += "_Spaces:" + pair(frameSpacing);
    if (frameBorder)
        result += "_Border:" + pair(frameBorder);
    return result;
}

// Does not destroy the graphic; callers that want that must hold it first, since the erase may
// drop the last reference.
void BitmapFrontEnd::removeKey(const std::optional<std::string>& key)
{
    if (!key)
        return;
    displaykit::Assets::cache.removeBitmapData(*key);
    if (_cache)
        _cache->erase(*key);
}

void BitmapFrontEnd::remove(const std::shared_ptr<PxGraphic>& graphic)
{
    if (!graphic)
        return;
    if (graphic->key)
        removeKey(graphic->key);
    graphic->destroy();
}

void BitmapFrontEnd::removeByKey(const std::optional<std::string>& key)
{
    if (!key)
        return;
    // Fetched before the key goes, both to find it and to keep it alive for destroy().
    auto graphic = get(key);
    removeKey(key);
    if (graphic)
        graphic->destroy();
}

void BitmapFrontEnd::removeIfNoUse(const std::shared_ptr<PxGraphic>& graphic)
{
    if (graphic && graphic->get_useCount() == 0 && !graphic->persist)
        remove(graphic);
}

// Spares graphics that are persistent or in use. Unlike clearUnused() it does not ask for
// destroyOnNoUse, so it removes more.
void BitmapFrontEnd::clearCache()
{
    if (!_cache)
    {
        _cache = std::make_unique<std::map<std::string, std::shared_ptr<PxGraphic>>>();
        return;
    }
    for (const auto& key : keys())
    {
        auto graphic = get(key);
        if (graphic && !graphic->persist && graphic->get_useCount() <= 0)
        {
            removeKey(key);
            graphic->destroy();
        }
    }
}

void BitmapFrontEnd::clearUnused()
{
    if (!_cache)
        return;
    for (const auto& key : keys())
    {
        auto graphic = get(key);
        if (graphic && graphic->get_useCount() <= 0 && !graphic->persist && graphic->get_destroyOnNoUse())
            removeByKey(key);
    }
}

// Takes persistent graphics and those in use as well. The running number for unique keys is not
// set back.
void BitmapFrontEnd::reset()
{
    if (!_cache)
    {
        _cache = std::make_unique<std::map<std::string, std::shared_ptr<PxGraphic>>>();
        return;
    }
    for (const auto& key : keys())
    {
        auto graphic = get(key);
        removeKey(key);
        if (graphic)
            graphic->destroy();
    }
    // The white pixel's graphic went with the rest; the next read makes a new one.
    _whitePixel.reset();
}

void BitmapFrontEnd::onContext()
{
    // Limited to dumped graphics, whereas a reload goes to those that can be dumped.
    for (const auto& key : keys())
        if (auto graphic = get(key); graphic && graphic->isDumped)
            graphic->onContext();
}

void BitmapFrontEnd::onAssetsReload()
{
    for (const auto& key : keys())
        if (auto graphic = get(key); graphic && graphic->get_canBeDumped())
            graphic->onAssetsReload();
}

void BitmapFrontEnd::onAssetsChange(displaykit::Event&)
{
    if (PxG::bitmap)
        PxG::bitmap->onAssetsReload();
}

void BitmapFrontEnd::dumpCache()
{
    for (const auto& key : keys())
        if (auto graphic = get(key); graphic && graphic->get_canBeDumped())
            graphic->dump();
}

void BitmapFrontEnd::undumpCache()
{
    for (const auto& key : keys())
        if (auto graphic = get(key); graphic && graphic->isDumped)
            graphic->undump();
}

std::shared_ptr<PxFrame> BitmapFrontEnd::get_whitePixel()
{
    if (!_whitePixel)
    {
        auto bitmap = displaykit::BitmapData::create(10, 10, true, 0xFFFFFFFF);
        // Asks for a unique key, so a graphic already stored as "whitePixels" is not reused or
        // replaced.
        auto graphic = add(bitmap, true, std::string("whitePixels"));
        // Lets the graphic outlast clearCache() and clearUnused() even at a use count of 0, as the
        // frame kept below depends on it.
        graphic->persist = true;
        _whitePixel = graphic->get_imageFrame()->get_frame();
    }
    return _whitePixel;
}

int32_t BitmapFrontEnd::get_maxTextureSize() const
{
    return hostkit::GL::context.getParameter(hostkit::GL::MAX_TEXTURE_SIZE).value_or(0);
}

} // namespace pxl
