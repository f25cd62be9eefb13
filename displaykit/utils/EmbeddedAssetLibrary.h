#pragma once
#include "displaykit/utils/AssetLibrary.h"

#include <unordered_map>

namespace displaykit
{

// The assets the build embedded into the program, as listed by its manifest.
class EmbeddedAssetLibrary : public AssetLibrary
{
public:
    EmbeddedAssetLibrary();

    std::vector<AssetEntry> entries() const override { return entries_; }
    const AssetEntry* find(const std::string& id) const override;
    std::optional<std::string_view> bytes(const std::string& id) const override;

private:
    std::vector<AssetEntry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

} // namespace displaykit
