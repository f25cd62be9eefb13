#pragma once
#include <string>
#include <string_view>

namespace displaykit
{

// A font asset: its family name and its TrueType bytes (which live as long as their library).
// Adapter point: the display layer's Font registration takes these.
struct FontAsset
{
    std::string fontName;
    std::string_view bytes;
};

} // namespace displaykit
