#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace displaykit
{

// How drawn pixels combine with what is under them.
enum class BlendMode
{
    NORMAL,
    LAYER,
    MULTIPLY,
    SCREEN,
    LIGHTEN,
    DARKEN,
    DIFFERENCE,
    ADD,
    SUBTRACT,
    INVERT,
    ALPHA,
    ERASE,
    OVERLAY,
    HARDLIGHT,
    SHADER,
};

// The mode's text form ("normal", "add", ...) and back; unknown text gives nullopt.
std::string toString(BlendMode mode);
std::optional<BlendMode> blendModeFromString(std::string_view text);

} // namespace displaykit
