/*
 * Keeps the bytes in a map by id and the ids with their types in a list that preserves the order
 * of adding.
 */
#include "displaykit/utils/MemoryAssetLibrary.h"

namespace displaykit
{

void MemoryAssetLibrary::add(const std::string& id, const std::string& type, std::string bytes)
{
    data_[id] = std::move(bytes);
    for (AssetEntry& entry : entries_)
        if (entry.id == id)
        {
            // Replacing an asset keeps its place in the list.
            entry.type = type;
            return;
        }
    // Appending may move the entries, so use a pointer from find before the next add.
    entries_.push_back({id, type});
}

const AssetEntry* MemoryAssetLibrary::find(const std::string& id) const
{
    for (const AssetEntry& entry : entries_)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

std::optional<std::string_view> MemoryAssetLibrary::bytes(const std::string& id) const
{
    auto it = data_.find(id);
    if (it == data_.end())
        return std::nullopt;
    return std::string_view(it->second);
}

} // namespace displaykit
