#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace displaykit
{

// Paragraph alignment. The engine compares and converts these as numbers, so they are integers, not
// names. START and END follow the text direction: left and right for the left-to-right text we draw.
struct TextFormatAlign
{
    static constexpr int32_t CENTER = 0;
    static constexpr int32_t END = 1;
    static constexpr int32_t JUSTIFY = 2;
    static constexpr int32_t LEFT = 3;
    static constexpr int32_t RIGHT = 4;
    static constexpr int32_t START = 5;
};

struct TextFieldAutoSize
{
    static constexpr const char* NONE = "none";
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
};

// Character and paragraph attributes; an unset attribute takes the value from the format under it.
struct TextFormat
{
    TextFormat() = default;
    TextFormat(std::optional<std::string> font, std::optional<double> size = {},
               std::optional<uint32_t> color = {}, std::optional<bool> bold = {},
               std::optional<bool> italic = {})
        : font(std::move(font)), size(size), color(color), bold(bold), italic(italic)
    {
    }

    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::string> url;
    std::optional<std::string> target;
    std::optional<int32_t> align; // a TextFormatAlign value
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> indent;
    std::optional<double> leading;
    std::optional<double> letterSpacing;

    // Sets every attribute that `over` sets.
    void apply(const TextFormat& over);
};

} // namespace displaykit
