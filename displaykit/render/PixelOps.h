#pragma once
#include "displaykit/display/BlendMode.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Pixel arithmetic on straight-alpha ARGB values, shared by every software drawing path.
namespace displaykit::pixel
{

constexpr uint32_t alpha(uint32_t p)
{
    return p >> 24;
}

// Source over destination. Fast for the common fully opaque and fully clear sources.
inline uint32_t over(uint32_t dst, uint32_t src)
{
    uint32_t sa = src >> 24;
    if (sa == 255)
        return src;
    if (sa == 0)
        return dst;
    uint32_t da = dst >> 24;
    if (da == 0)
        return src;
    if (da == 255)
    {
        // Over an opaque pixel: a rounded division by 255 without a divide.
        uint32_t ia = 255 - sa;
        auto mixChannel = [&](int shift)
        {
            uint32_t v = ((src >> shift) & 0xFF) * sa + ((dst >> shift) & 0xFF) * ia + 128;
            return ((v + (v >> 8)) >> 8) << shift;
        };
        return 0xFF000000u | mixChannel(16) | mixChannel(8) | mixChannel(0);
    }
    uint32_t w = da * (255 - sa);  // destination weight, scaled by 255
    uint32_t oa255 = sa * 255 + w; // result alpha, scaled by 255
    uint32_t sw = sa * 255;
    uint32_t half = oa255 / 2;
    uint32_t r = (((src >> 16) & 0xFF) * sw + ((dst >> 16) & 0xFF) * w + half) / oa255;
    uint32_t g = (((src >> 8) & 0xFF) * sw + ((dst >> 8) & 0xFF) * w + half) / oa255;
    uint32_t b = ((src & 0xFF) * sw + (dst & 0xFF) * w + half) / oa255;
    uint32_t oa = (oa255 + 127) / 255;
    return (oa << 24) | (r << 16) | (g << 8) | b;
}

// over() for a block of rows (strides in pixels): dst = over(dst, src) pixel by pixel, with the same
// results, several pixels at a time where the destination is opaque.
void overRows(uint32_t* dst, size_t dstStride, const uint32_t* src, size_t srcStride, size_t width,
              size_t rows);

// What holds for every pixel of a run of source pixels, as bits: a run that is all opaque is also
// binary, and so is one that is all clear. A run that is none of these has translucent pixels.
constexpr uint8_t kRunOpaque = 1, kRunClear = 2, kRunBinary = 4; // binary: every alpha is 0 or 255
constexpr uint8_t kindOfRun(const uint32_t* p, size_t n)
{
    uint32_t all = 0xFFFFFFFFu, any = 0;
    bool binary = true;
    for (size_t i = 0; i < n; ++i)
    {
        all &= p[i];
        any |= p[i];
        binary = binary && ((p[i] >> 24) == 0 || (p[i] >> 24) == 0xFF);
    }
    return uint8_t(((all >> 24) == 0xFF ? kRunOpaque : 0) | ((any >> 24) == 0 ? kRunClear : 0) |
                   (binary ? kRunBinary : 0));
}

// The kinds of eight rows as one word, byte i holding row i's: the AND of the bytes at `kinds` over
// `blocks` columns `blockStride` bytes apart. Each column is read eight bytes at a time, so it must be
// readable seven bytes beyond the last row asked for.
inline uint64_t kindsOf8Rows(const uint8_t* kinds, size_t blockStride, size_t blocks)
{
    uint64_t word;
    std::memcpy(&word, kinds, 8);
    for (size_t b = 1; b < blocks; ++b)
    {
        uint64_t next;
        std::memcpy(&next, kinds + b * blockStride, 8);
        word &= next;
    }
    return word;
}

// Whether every row of a word of kinds has the kind bit.
constexpr bool everyRow(uint64_t word, uint8_t kind)
{
    constexpr uint64_t eachRow = 0x0101010101010101u;
    return (word & eachRow * kind) == eachRow * kind;
}

// overRows for rows whose kinds are known: row r's kind is the AND of kinds[b * blockStride + r] over
// the `blocks` columns (read as kindsOf8Rows does). Clear rows are left alone, opaque rows copied, rows
// of opaque and clear pixels only copied where the source is opaque, and the rest blended; the result
// is exactly overRows'.
void overKnownRows(uint32_t* dst, size_t dstStride, const uint32_t* src, size_t srcStride, size_t width,
                   size_t rows, const uint8_t* kinds, size_t blockStride, size_t blocks);

namespace detail
{
// Whether the processor has AVX2. Read before its initialisation (from another file's static
// constructor) it is false, which only means the SSE2 path.
extern const bool hasAvx2;
void overKnownTile8Avx2(uint32_t* dst, size_t dstStride, const uint32_t* src, size_t srcStride,
                        uint64_t word);
void overKnownTile8Sse2(uint32_t* dst, size_t dstStride, const uint32_t* src, size_t srcStride,
                        uint64_t word);
} // namespace detail

// overKnownRows for one tile of 8 × 8 pixels whose rows' kinds are the bytes of `word` (byte i for
// row i, as kindsOf8Rows gives them). Inline, so a tile costs one call.
inline void overKnownTile8(uint32_t* dst, size_t dstStride, const uint32_t* src, size_t srcStride,
                           uint64_t word)
{
    if (detail::hasAvx2) [[likely]]
        detail::overKnownTile8Avx2(dst, dstStride, src, srcStride, word);
    else
        detail::overKnownTile8Sse2(dst, dstStride, src, srcStride, word);
}

// Whether a whole 8 × 8 tile at pos fits in a side of `size` pixels (false for any negative pos).
constexpr bool tileFits(int32_t pos, int32_t size)
{
    return uint64_t(uint32_t(pos)) + 8 <= uint64_t(uint32_t(size));
}

// The merge of a whole 8 × 8 tile at (sx, sy) of a transparent source, inside both bitmaps, by its rows'
// kinds (from its one or two columns of `kinds`, kindStride bytes apart): an all clear or all opaque
// tile is done here, without a call.
inline void overClassifiedTile8(uint32_t* dst, size_t dstStride, const uint32_t* src, size_t srcStride,
                                const uint8_t* kinds, size_t kindStride, int32_t sx, int32_t sy)
{
    // sx is never negative (the tile fits): as unsigned, the column is a shift, not a division.
    const uint32_t column0 = uint32_t(sx);
    const uint8_t* column = kinds + size_t(column0 / 8) * kindStride + size_t(sy);
    const uint64_t word = kindsOf8Rows(column, kindStride, column0 % 8 ? 2 : 1);
    if (everyRow(word, kRunClear))
        return;
    if (everyRow(word, kRunOpaque))
    {
        for (int row = 0; row < 8; ++row)
            std::memcpy(dst + size_t(row) * dstStride, src + size_t(row) * srcStride, 8 * sizeof(uint32_t));
        return;
    }
    overKnownTile8(dst, dstStride, src, srcStride, word);
}

// Combines src onto dst with the blend mode; an opaque destination stays opaque.
uint32_t blend(uint32_t dst, uint32_t src, BlendMode mode, bool dstTransparent);

// Straight ARGB to premultiplied ARGB and back (Cairo's and GL's form).
uint32_t premultiply(uint32_t p);
uint32_t unpremultiply(uint32_t p);

} // namespace displaykit::pixel
