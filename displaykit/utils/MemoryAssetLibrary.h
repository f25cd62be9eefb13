#pragma once
#include "displaykit/utils/AssetLibrary.h"

#include <unordered_map>

namespace displaykit
{

// Assets held in memory, added one by one (tests, generated content).
class MemoryAssetLibrary : public AssetLibrary
{
public:
    // Adds or replaces the asset.
    void add(const std::string& id, const std::string& type, std::string bytes);

    std::vector<AssetEntry> entries() const override { return entries_; }
    const AssetEntry* find(const std::string& id) const override;
    std::optional<std::string_view> bytes(const std::string& id) const override;

private:
    std::vector<AssetEntry> entries_;
    std::unordered_map<std::string, std::string> data_;
};

} // namespace displaykit
