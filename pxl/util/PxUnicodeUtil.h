#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pxl
{

// Texts measured, compared, cut and indexed by code point. Texts are UTF-8; a byte that does
// not start a well-formed sequence counts as one code point of its own byte value, so no cut ever
// splits a well-formed character. Every call walks the text from its start.
class PxUnicodeUtil
{
public:
    static int32_t uLength(std::string_view text);

    static bool uEquals(std::string_view a, std::string_view b) { return a == b; }
    // Two nulls are equal; null and a text are not.
    static bool uEquals(const std::string* a, const std::string* b);

    // start and length count code points; negative values count from the end.
    static std::string uSub(std::string_view text, int32_t start, int32_t length);

    // The code point at a code-point index, or nothing outside the text.
    static std::optional<int32_t> uCharCodeAt(std::string_view text, int32_t index);

    // Reads the code point starting at byte pos and advances pos past it.
    static int32_t decodeAt(std::string_view text, size_t& pos);
    // Appends the UTF-8 form of a code point; surrogates, negative codes and codes above
    // U+10FFFF become U+FFFD.
    static void appendCodePoint(std::string& text, int32_t code);
};

} // namespace pxl
