/*
 * Copies the ids and types of the built-in assets into a list once, at construction, and indexes
 * it by id. Bytes are looked up in the host's table on each request.
 */
#include "displaykit/utils/EmbeddedAssetLibrary.h"

#include "hostkit/EmbeddedAssets.h"

namespace displaykit
{

EmbeddedAssetLibrary::EmbeddedAssetLibrary()
{
    for (const hostkit::EmbeddedAsset& asset : hostkit::embeddedAssets())
    {
        // Taken before the append, the size is the position the new entry will get.
        index_[std::string(asset.id)] = entries_.size();
        entries_.push_back({std::string(asset.id), std::string(asset.type)});
    }
}

const AssetEntry* EmbeddedAssetLibrary::find(const std::string& id) const
{
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

std::optional<std::string_view> EmbeddedAssetLibrary::bytes(const std::string& id) const
{
    const hostkit::EmbeddedAsset* asset = hostkit::findEmbeddedAsset(id);
    if (!asset)
        return std::nullopt;
    return asset->bytes();
}

} // namespace displaykit
