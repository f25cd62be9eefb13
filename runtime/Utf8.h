#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt
{

// The one rule for well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF):
// the byte length of the well-formed sequence that starts at text[pos], or 0 when the bytes there
// do not make one (a stray continuation byte, a bad lead byte, a cut or broken sequence).
// pos must be inside the text.
inline size_t utf8SequenceLength(std::string_view text, size_t pos)
{
    auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(pos);
    const size_t length = lead < 0x80                    ? 1
                          : lead >= 0xC2 && lead <= 0xDF ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    if (length == 0 || pos + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k)
        if ((at(pos + k) & 0xC0) != 0x80)
            return 0;
    if (length >= 3)
    {
        // The second byte's range is narrower after these leads: overlong forms, surrogates and
        // codes above U+10FFFF.
        const unsigned char second = at(pos + 1);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
            (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
            return 0;
    }
    return length;
}

// The code point of a well-formed sequence of the given length (from utf8SequenceLength).
inline int32_t utf8Decode(std::string_view text, size_t pos, size_t length)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    int32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[pos + k]) & 0x3F);
    return code;
}

// U+FFFD, the replacement for a byte that is not part of a well-formed sequence.
inline constexpr std::string_view UTF8_REPLACEMENT = "\xEF\xBF\xBD";

} // namespace rt
