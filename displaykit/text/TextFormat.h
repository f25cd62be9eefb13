#pragma once
#include <optional>
#include <string>

namespace displaykit
{

struct TextFormatAlign
{
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* JUSTIFY = "justify";
    static constexpr const char* START = "start";
    static constexpr const char* END = "end";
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
    TextFormat(std::optional<std::string> font, std::optional<double> size = {}, std::optional<uint32_t> color = {},
               std::optional<bool> bold = {}, std::optional<bool> italic = {})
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
    std::optional<std::string> align;
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> indent;
    std::optional<double> leading;
    std::optional<double> letterSpacing;

    // Sets every attribute that `over` sets.
    void apply(const TextFormat& over);
};

} // namespace displaykit
