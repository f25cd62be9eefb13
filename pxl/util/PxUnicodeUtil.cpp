#include "pxl/util/PxUnicodeUtil.h"

#include "runtime/Utf8.h"

namespace pxl
{

int32_t PxUnicodeUtil::decodeAt(std::string_view text, size_t& pos)
{
    const size_t length = rt::utf8SequenceLength(text, pos);
    if (length == 0)
        return static_cast<unsigned char>(text[pos++]);
    const int32_t code = rt::utf8Decode(text, pos, length);
    pos += length;
    return code;
}

void PxUnicodeUtil::appendCodePoint(std::string& text, int32_t code)
{
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    auto put = [&](int32_t v) { text.push_back(static_cast<char>(v)); };
    if (code < 0x80)
        put(code);
    else if (code < 0x800)
    {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
    else
    {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

int32_t PxUnicodeUtil::uLength(std::string_view text)
{
    int32_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count)
        decodeAt(text, pos);
    return count;
}

bool PxUnicodeUtil::uEquals(const std::string* a, const std::string* b)
{
    if (!a || !b)
        return a == b;
    return *a == *b;
}

std::string PxUnicodeUtil::uSub(std::string_view text, int32_t start, int32_t length)
{
    const int32_t count = uLength(text);
    if (start < 0)
    {
        start += count;
        if (start < 0)
            start = 0;
    }
    if (length < 0)
        length += count;
    if (length <= 0 || text.empty() || start >= count)
        return "";

    size_t pos = 0;
    for (int32_t i = 0; i < start; ++i)
        decodeAt(text, pos);
    const size_t from = pos;
    for (int32_t i = 0; i < length && pos < text.size(); ++i)
        decodeAt(text, pos);
    return std::string(text.substr(from, pos - from));
}

std::optional<int32_t> PxUnicodeUtil::uCharCodeAt(std::string_view text, int32_t index)
{
    if (index < 0)
        return std::nullopt;
    size_t pos = 0;
    for (int32_t i = 0; pos < text.size(); ++i)
    {
        const int32_t code = decodeAt(text, pos);
        if (i == index)
            return code;
    }
    return std::nullopt;
}

} // namespace pxl
