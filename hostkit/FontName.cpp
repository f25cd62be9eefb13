/*
 * Extracts a font's family name by walking the table directory to the "name" table and scanning
 * its records. All reads go through a Reader over the caller's bytes, and each range is checked
 * before it is read. A platform 3 or 0 record is decoded from UTF-16 and returned at once, while
 * the first platform 1 record is only kept as a fallback.
 */
#include "hostkit/FontName.h"

#include <cstdint>

namespace hostkit
{
namespace
{

// u16 and u32 read big-endian and do not check bounds; call has() for the range first.
struct Reader
{
    std::string_view data;

    bool has(size_t offset, size_t size) const
    {
        // Subtracting instead of adding offset and size avoids wraparound.
        return offset <= data.size() && size <= data.size() - offset;
    }
    uint16_t u16(size_t o) const { return uint16_t(uint8_t(data[o]) << 8 | uint8_t(data[o + 1])); }
    uint32_t u32(size_t o) const { return uint32_t(u16(o)) << 16 | u16(o + 2); }
};

void appendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80)
        out += char(cp);
    else if (cp < 0x800)
    {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    else
    {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string fromUtf16BE(const Reader& r, size_t offset, size_t length)
{
    std::string out;
    // An odd trailing byte is ignored.
    for (size_t i = 0; i + 1 < length; i += 2)
    {
        uint32_t unit = r.u16(offset + i);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < length)
        {
            uint32_t low = r.u16(offset + i + 2);
            if (low >= 0xDC00 && low < 0xE000)
            {
                // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        appendUtf8(out, unit);
    }
    return out;
}

} // namespace

std::optional<std::string> fontFamilyName(std::string_view fontBytes)
{
    Reader r{fontBytes};
    if (!r.has(0, 12))
        return std::nullopt;
    const uint16_t numTables = r.u16(4);
    for (uint16_t t = 0; t < numTables; ++t)
    {
        // Entries of 16 bytes follow a 12-byte header, so entry 2 starts at 44.
        const size_t entry = 12 + size_t(t) * 16;
        if (!r.has(entry, 16))
            return std::nullopt;
        if (fontBytes.substr(entry, 4) != "name")
            continue;
        const size_t table = r.u32(entry + 8);
        if (!r.has(table, 6))
            return std::nullopt;
        const uint16_t count = r.u16(table + 2);
        const size_t strings = table + r.u16(table + 4);
        std::optional<std::string> fallback;
        for (uint16_t i = 0; i < count; ++i)
        {
            const size_t rec = table + 6 + size_t(i) * 12;
            // Leaving the loop, not the function, preserves a fallback found before the records
            // were cut off.
            if (!r.has(rec, 12))
                break;
            const uint16_t platform = r.u16(rec), nameId = r.u16(rec + 6);
            const size_t length = r.u16(rec + 8), offset = strings + r.u16(rec + 10);
            if (nameId != 1 || !r.has(offset, length))
                continue;
            if (platform == 3 || platform == 0)
                return fromUtf16BE(r, offset, length);
            if (platform == 1 && !fallback)
                fallback = std::string(fontBytes.substr(offset, length));
        }
        // Empty if no record qualified.
        return fallback;
    }
    return std::nullopt;
}

} // namespace hostkit
