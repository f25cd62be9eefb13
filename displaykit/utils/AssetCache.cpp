/*
 * Stores and finds shared assets by id, with one map for each kind. The getters go through one
 * lookup that never adds an entry, and a setter replaces what its id held before.
 */
#include "displaykit/utils/AssetCache.h"

namespace displaykit
{

namespace
{
template <typename Map> typename Map::mapped_type lookup(const Map& map, const std::string& id)
{
    auto it = map.find(id);
    // A stored null reads the same as a missing id here, although the has... methods would report
    // it as present.
    return it == map.end() ? nullptr : it->second;
}
} // namespace

std::shared_ptr<BitmapData> AssetCache::getBitmapData(const std::string& id) const
{
    return lookup(bitmaps_, id);
}
void AssetCache::setBitmapData(const std::string& id, std::shared_ptr<BitmapData> bitmap)
{
    bitmaps_[id] = std::move(bitmap);
}
std::shared_ptr<Sound> AssetCache::getSound(const std::string& id) const
{
    return lookup(sounds_, id);
}
void AssetCache::setSound(const std::string& id, std::shared_ptr<Sound> sound)
{
    sounds_[id] = std::move(sound);
}
std::shared_ptr<Font> AssetCache::getFont(const std::string& id) const
{
    return lookup(fonts_, id);
}
void AssetCache::setFont(const std::string& id, std::shared_ptr<Font> font)
{
    fonts_[id] = std::move(font);
}

void AssetCache::clear()
{
    // This drops only the cache's own references; an asset still held elsewhere lives on.
    bitmaps_.clear();
    sounds_.clear();
    fonts_.clear();
}

} // namespace displaykit
