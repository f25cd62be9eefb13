#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace displaykit
{

struct AssetEntry
{
    std::string id;
    std::string type; // "IMAGE", "SOUND", "MUSIC", "TEXT", "FONT", "BINARY"
};

// Where asset bytes come from: the embedded manifest in the program, an in-memory set in tests.
class AssetLibrary
{
public:
    virtual ~AssetLibrary() = default;
    // Every asset, in the library's order.
    virtual std::vector<AssetEntry> entries() const = 0;
    virtual const AssetEntry* find(const std::string& id) const = 0;
    // The asset's bytes; they stay valid as long as the library lives.
    virtual std::optional<std::string_view> bytes(const std::string& id) const = 0;
};

} // namespace displaykit
