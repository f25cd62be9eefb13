/*
 * Turns blend modes into their text and back by scanning one shared table from the top, so both
 * directions agree.
 */
#include "displaykit/display/BlendMode.h"

#include <array>
#include <utility>

namespace displaykit
{

namespace
{
// A mode without a row here would print as "normal", and its own text would not parse.
constexpr std::array<std::pair<BlendMode, std::string_view>, 15> kNames{{
    {BlendMode::NORMAL, "normal"},
    {BlendMode::LAYER, "layer"},
    {BlendMode::MULTIPLY, "multiply"},
    {BlendMode::SCREEN, "screen"},
    {BlendMode::LIGHTEN, "lighten"},
    {BlendMode::DARKEN, "darken"},
    {BlendMode::DIFFERENCE, "difference"},
    {BlendMode::ADD, "add"},
    {BlendMode::SUBTRACT, "subtract"},
    {BlendMode::INVERT, "invert"},
    {BlendMode::ALPHA, "alpha"},
    {BlendMode::ERASE, "erase"},
    {BlendMode::OVERLAY, "overlay"},
    {BlendMode::HARDLIGHT, "hardlight"},
    {BlendMode::SHADER, "shader"},
}};
} // namespace

std::string toString(BlendMode mode)
{
    for (auto& [m, name] : kNames)
        if (m == mode)
            return std::string(name);
    return "normal";
}

std::optional<BlendMode> blendModeFromString(std::string_view text)
{
    // The match is exact and case-sensitive: "add" gives ADD, while "Add" and an empty text give
    // nullopt.
    for (auto& [m, name] : kNames)
        if (name == text)
            return m;
    return std::nullopt;
}

} // namespace displaykit
