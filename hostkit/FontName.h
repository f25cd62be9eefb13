#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace hostkit
{

// The family name (name id 1) stored in TrueType/OpenType font bytes, as UTF-8; nothing for data
// that is not a readable font.
std::optional<std::string> fontFamilyName(std::string_view fontBytes);

} // namespace hostkit
