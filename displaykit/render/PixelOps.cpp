#include "displaykit/render/PixelOps.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace displaykit::pixel
{

namespace
{
// The separable blend function of a mode, on channel values in 0..1 (b: backdrop, s: source).
double mix(BlendMode mode, double b, double s)
{
    switch (mode)
    {
    case BlendMode::MULTIPLY:
        return b * s;
    case BlendMode::SCREEN:
        return b + s - b * s;
    case BlendMode::LIGHTEN:
        return std::max(b, s);
    case BlendMode::DARKEN:
        return std::min(b, s);
    case BlendMode::DIFFERENCE:
        return std::abs(b - s);
    case BlendMode::ADD:
        return std::min(1.0, b + s);
    case BlendMode::SUBTRACT:
        return std::max(0.0, b - s);
    case BlendMode::INVERT:
        return 1.0 - b;
    case BlendMode::OVERLAY:
        return b <= 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s);
    case BlendMode::HARDLIGHT:
        return s <= 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s);
    default:
        return s;
    }
}

uint32_t toByte(double v)
{
    return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5);
}
} // namespace

uint32_t blend(uint32_t dst, uint32_t src, BlendMode mode, bool dstTransparent)
{
    if (!dstTransparent)
        dst |= 0xFF000000u;
    uint32_t result;
    switch (mode)
    {
    case BlendMode::NORMAL:
    case BlendMode::LAYER:
    case BlendMode::SHADER:
        result = over(dst, src);
        break;
    case BlendMode::ERASE:
        result = (dst & 0xFFFFFF) | ((alpha(dst) * (255 - alpha(src)) + 127) / 255 << 24);
        break;
    case BlendMode::ALPHA:
        result = (dst & 0xFFFFFF) | ((alpha(dst) * alpha(src) + 127) / 255 << 24);
        break;
    default:
    {
        double as = alpha(src) / 255.0, ab = alpha(dst) / 255.0;
        double ao = as + ab * (1 - as);
        if (ao <= 0)
            return dstTransparent ? 0 : dst;
        uint32_t out = toByte(ao) << 24;
        for (int shift = 16; shift >= 0; shift -= 8)
        {
            double cs = ((src >> shift) & 0xFF) / 255.0, cb = ((dst >> shift) & 0xFF) / 255.0;
            double mixed = (1 - ab) * cs + ab * mix(mode, cb, cs);
            double co = (mixed * as + cb * ab * (1 - as)) / ao;
            out |= toByte(co) << shift;
        }
        result = out;
    }
    }
    if (!dstTransparent)
        result |= 0xFF000000u;
    return result;
}

namespace
{
// Over an opaque pixel each channel is (s·a + d·(255 − a) + 128) / 255, rounded by the shift trick;
// that is exact for a = 0 and a = 255 too, so whole blocks go through it in 16-bit lanes. Blocks with
// a translucent destination take the scalar over().
void overRowsSse2(uint32_t* dstRow, size_t dstStride, const uint32_t* srcRow, size_t srcStride, size_t n,
                  size_t rows)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    auto mix = [&](__m128i s, __m128i d)
    {
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        __m128i v = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))), half);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    for (size_t row = 0; row < rows; ++row, dstRow += dstStride, srcRow += srcStride)
    {
        uint32_t* dst = dstRow;
        const uint32_t* src = srcRow;
        size_t i = 0;
        for (; i + 4 <= n; i += 4)
        {
            __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, alphaMask), alphaMask)) != 0xFFFF)
            {
                for (size_t k = i; k < i + 4; ++k)
                    dst[k] = over(dst[k], src[k]);
                continue;
            }
            __m128i lo = mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            __m128i hi = mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                             _mm_or_si128(_mm_packus_epi16(lo, hi), alphaMask));
        }
        for (; i < n; ++i)
            dst[i] = over(dst[i], src[i]);
    }
}

// Pixels whose destination is not opaque, one at a time; kept out of line so the vector loops keep
// their registers.
__attribute__((noinline, cold)) void overScalar(uint32_t* dst, const uint32_t* src, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        dst[i] = over(dst[i], src[i]);
}

// The constants of the AVX2 kernel.
struct alignas(32) Avx2Table
{
    uint8_t weightsLow[32];  // for the pixels unpacked into the low half: each colour channel's pair
    uint8_t weightsHigh[32]; // gets that pixel's alpha twice, the alpha channel's pair gets none
    uint8_t weightsFlip[32]; // turns a pair (w, w) into (w, 255 − w)
    uint8_t bias[32];        // 0x80 in every byte
    uint16_t flipTop[16];    // 0x8000 in every 16-bit lane
    uint16_t by257[16];
    uint32_t alpha[8]; // 0xFF000000 in every pixel
};
constexpr uint8_t Z = 0x80; // a shuffle index giving 0
constexpr Avx2Table kAvx2 = {
    {3, 3, 3, 3, 3, 3, Z, Z, 7, 7, 7, 7, 7, 7, Z, Z, 3, 3, 3, 3, 3, 3, Z, Z, 7, 7, 7, 7, 7, 7, Z, Z},
    {11, 11, 11, 11, 11, 11, Z, Z, 15, 15, 15, 15, 15, 15, Z, Z,
     11, 11, 11, 11, 11, 11, Z, Z, 15, 15, 15, 15, 15, 15, Z, Z},
    {0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF,
     0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF},
    {Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z},
    {0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000,
     0x8000, 0x8000, 0x8000},
    {257, 257, 257, 257, 257, 257, 257, 257, 257, 257, 257, 257, 257, 257, 257, 257},
    {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000},
};

// The table in registers, loaded once a call. The empty asm hides the table's address, so the compiler
// loads the values instead of rebuilding each from immediates.
struct Avx2Constants
{
    __m256i weightsLow, weightsHigh, weightsFlip, bias, flipTop, by257, alpha;
};

template <class T> __attribute__((target("avx2"), always_inline)) inline __m256i load(const T& field)
{
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(&field));
}

__attribute__((target("avx2"), always_inline)) inline Avx2Constants avx2Constants()
{
    const Avx2Table* t = &kAvx2;
    asm("" : "+r"(t));
    return {load(t->weightsLow), load(t->weightsHigh), load(t->weightsFlip), load(t->bias),
            load(t->flipTop),    load(t->by257),       load(t->alpha)};
}

// Eight pixels over an opaque destination. Each channel's source and destination bytes, less 128 so
// they fit signed bytes, are paired and weighted by (a, 255 − a) in one multiply-add:
// m = a·(s − 128) + (255 − a)·(d − 128) lies in [−32640, 32385], so it cannot saturate, and
// v = s·a + d·(255 − a) + 128 = m + 32768. The rounded division (v + (v >> 8)) >> 8 equals the high
// half of v · 257 for any 16-bit v. The alpha channel is weighted (0, 255), which gives the
// destination's 255.
__attribute__((target("avx2"), always_inline)) inline __m256i overOpaque8(const Avx2Constants& k, __m256i s,
                                                                          __m256i d)
{
    __m256i bs = _mm256_xor_si256(s, k.bias), bd = _mm256_xor_si256(d, k.bias);
    // Unpacking and packing both work within 128-bit halves, so pixel order survives.
    __m256i lo = _mm256_unpacklo_epi8(bs, bd), hi = _mm256_unpackhi_epi8(bs, bd);
    __m256i wlo = _mm256_xor_si256(_mm256_shuffle_epi8(s, k.weightsLow), k.weightsFlip);
    __m256i whi = _mm256_xor_si256(_mm256_shuffle_epi8(s, k.weightsHigh), k.weightsFlip);
    lo = _mm256_mulhi_epu16(_mm256_xor_si256(_mm256_maddubs_epi16(wlo, lo), k.flipTop), k.by257);
    hi = _mm256_mulhi_epu16(_mm256_xor_si256(_mm256_maddubs_epi16(whi, hi), k.flipTop), k.by257);
    return _mm256_packus_epi16(lo, hi);
}

__attribute__((target("avx2"), always_inline)) inline bool allOpaque(const Avx2Constants& k, __m256i d)
{
    return _mm256_testc_si256(d, k.alpha);
}

// overOpaque8 with shortcuts for eight opaque or eight clear source pixels, which sprites are mostly
// made of: over() gives the source or the destination for those, and so does overOpaque8.
__attribute__((target("avx2"), always_inline)) inline __m256i overOpaqueDst8(const Avx2Constants& k,
                                                                             __m256i s, __m256i d)
{
    if (_mm256_testc_si256(s, k.alpha))
        return s;
    if (_mm256_testz_si256(s, k.alpha))
        return d;
    return overOpaque8(k, s, d);
}

__attribute__((target("avx2"), always_inline)) inline __m256i load8(const uint32_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target("avx2"), always_inline)) inline void store8(uint32_t* p, __m256i v)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Four pixels at a and four at b (which may overlap) as one vector.
__attribute__((target("avx2"), always_inline)) inline __m256i load4x2(const uint32_t* a, const uint32_t* b)
{
    return _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)), 1);
}

__attribute__((target("avx2"), always_inline)) inline void store4x2(uint32_t* a, uint32_t* b, __m256i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(a), _mm256_castsi256_si128(v));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(b), _mm256_extracti128_si256(v, 1));
}

// The same eight pixels at a time, for any destination: blocks whose destination is not all opaque
// take the scalar over(). Rows of five to seven pixels are done as their head and overlapping tail
// four pixels, longer rows finish with an overlapping vector ending at the last pixel. Overlapping
// parts are computed from the original pixels before anything is stored, so the pixels done twice get
// the same value both times; the source never overlaps the destination (a copy within one bitmap reads
// from a snapshot).
__attribute__((target("avx2"), noinline)) void overRowsMixedAvx2(uint32_t* dst, size_t dstStride,
                                                                 const uint32_t* src, size_t srcStride,
                                                                 size_t n, size_t rows)
{
    const Avx2Constants k = avx2Constants();
    for (; rows > 0; --rows, dst += dstStride, src += srcStride)
    {
        if (n < 4)
        {
            overScalar(dst, src, n);
            continue;
        }
        if (n < 8)
        {
            const size_t last = n - 4;
            __m256i d = load4x2(dst, dst + last);
            if (allOpaque(k, d))
                store4x2(dst, dst + last, overOpaque8(k, load4x2(src, src + last), d));
            else
                overScalar(dst, src, n);
            continue;
        }
        const size_t last = n - 8;
        __m256i dTail = load8(dst + last);
        const bool tailOpaque = allOpaque(k, dTail);
        __m256i tail = overOpaque8(k, load8(src + last), dTail);
        size_t i = 0;
        for (; i + 8 <= n; i += 8)
        {
            __m256i d = load8(dst + i);
            if (allOpaque(k, d))
                store8(dst + i, overOpaque8(k, load8(src + i), d));
            else
                overScalar(dst + i, src + i, 8);
        }
        if (i < n)
        {
            if (tailOpaque)
                store8(dst + last, tail);
            else
                overScalar(dst + i, src + i, n - i);
        }
    }
}

// The loops below assume an opaque destination, as tiles drawn over a backdrop have, and hand the
// rows left to overRowsMixedAvx2 at the first block where it is not; they make no call otherwise, so
// their constants and counters stay in registers. Short rows are common enough to get their own:
// eight pixels as one vector, four pixels of two rows per vector.
__attribute__((target("avx2"), noinline)) void
overRows8Avx2(uint32_t* dst, size_t dstStride, const uint32_t* src, size_t srcStride, size_t rows)
{
    const Avx2Constants k = avx2Constants();
    // Two rows at a time: one test covers both destinations.
    for (; rows >= 2; rows -= 2, dst += 2 * dstStride, src += 2 * srcStride)
    {
        __m256i d0 = load8(dst), d1 = load8(dst + dstStride);
        if (!allOpaque(k, _mm256_and_si256(d0, d1))) [[unlikely]]
            break;
        __m256i r0 = overOpaqueDst8(k, load8(src), d0);
        __m256i r1 = overOpaqueDst8(k, load8(src + srcStride), d1);
        store8(dst, r0);
        store8(dst + dstStride, r1);
    }
    if (rows)
        overRowsMixedAvx2(dst, dstStride, src, srcStride, 8, rows);
}

__attribute__((target("avx2"), noinline)) void
overRows4Avx2(uint32_t* dst, size_t dstStride, const uint32_t* src, size_t srcStride, size_t rows)
{
    const Avx2Constants k = avx2Constants();
    for (; rows >= 2; rows -= 2, dst += 2 * dstStride, src += 2 * srcStride)
    {
        __m256i d = load4x2(dst, dst + dstStride);
        if (!allOpaque(k, d)) [[unlikely]]
            break;
        store4x2(dst, dst + dstStride, overOpaqueDst8(k, load4x2(src, src + srcStride), d));
    }
    if (rows)
        overRowsMixedAvx2(dst, dstStride, src, srcStride, 4, rows);
}

__attribute__((target("avx2"), noinline)) void overRowsLongAvx2(uint32_t* dst, size_t dstStride,
                                                                const uint32_t* src, size_t srcStride,
                                                                size_t n, size_t rows)
{
    const Avx2Constants k = avx2Constants();
    const size_t last = n - 8;
    for (; rows > 0; --rows, dst += dstStride, src += srcStride)
    {
        // Tested before anything in the row is stored, so the row can still be handed over whole.
        __m256i dTail = load8(dst + last);
        if (!allOpaque(k, dTail)) [[unlikely]]
            return overRowsMixedAvx2(dst, dstStride, src, srcStride, n, rows);
        __m256i tail = overOpaqueDst8(k, load8(src + last), dTail);
        for (size_t i = 0; i < last; i += 8)
        {
            __m256i d = load8(dst + i);
            if (!allOpaque(k, d)) [[unlikely]]
            {
                // This row's blocks before i are done, and redoing them would blend twice.
                overRowsMixedAvx2(dst + i, dstStride, src + i, srcStride, n - i, 1);
                goto nextRow;
            }
            store8(dst + i, overOpaqueDst8(k, load8(src + i), d));
        }
        store8(dst + last, tail);
    nextRow:;
    }
}

// Where every source alpha is 0 or 255, over() gives the source or keeps the destination, whatever the
// destination holds: a select on the alpha's top bit. Selecting a pixel twice gives what selecting it
// once did, so a row's tail is an overlapping vector.
__attribute__((target("avx2"), always_inline)) inline __m256i select8(__m256i s, __m256i d)
{
    return _mm256_blendv_epi8(d, s, _mm256_srai_epi32(s, 31));
}

__attribute__((target("avx2"), always_inline)) inline void selectRowAvx2(uint32_t* dst, const uint32_t* src,
                                                                         size_t n)
{
    if (n >= 8)
    {
        size_t i = 0;
        for (; i + 8 <= n; i += 8)
            store8(dst + i, select8(load8(src + i), load8(dst + i)));
        if (i < n)
            store8(dst + n - 8, select8(load8(src + n - 8), load8(dst + n - 8)));
    }
    else if (n >= 4)
        store4x2(dst, dst + n - 4, select8(load4x2(src, src + n - 4), load4x2(dst, dst + n - 4)));
    else
        for (size_t i = 0; i < n; ++i)
            if (src[i] >> 31)
                dst[i] = src[i];
}

inline void selectRowScalar(uint32_t* dst, const uint32_t* src, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (src[i] >> 31)
            dst[i] = src[i];
}

// The row walk of overKnownRows, eight rows' kinds at a time; consecutive rows that need blending go
// to `blend` together.
template <class Select, class Blend>
__attribute__((always_inline)) inline void walkKnownRows(uint32_t* dst, size_t dstStride, const uint32_t* src,
                                                         size_t srcStride, size_t width, size_t rows,
                                                         const uint8_t* kinds, size_t blockStride,
                                                         size_t blocks, Select select, Blend blend)
{
    uint32_t* blendDst = nullptr;
    const uint32_t* blendSrc = nullptr;
    size_t blendRows = 0;
    auto flush = [&]
    {
        if (blendRows)
            blend(blendDst, dstStride, blendSrc, srcStride, width, blendRows);
        blendRows = 0;
    };
    for (size_t r0 = 0; r0 < rows; r0 += 8)
    {
        uint64_t word = kindsOf8Rows(kinds + r0, blockStride, blocks);
        const size_t n = std::min<size_t>(8, rows - r0);
        for (size_t i = 0; i < n; ++i, word >>= 8, dst += dstStride, src += srcStride)
        {
            const uint8_t k = uint8_t(word);
            if (!(k & (kRunClear | kRunOpaque | kRunBinary)))
            {
                if (!blendRows)
                {
                    blendDst = dst;
                    blendSrc = src;
                }
                ++blendRows;
                continue;
            }
            flush();
            if (k & kRunClear)
                continue;
            if (k & kRunOpaque)
                std::memcpy(dst, src, width * sizeof(uint32_t));
            else
                select(dst, src, width);
        }
    }
    flush();
}

// Up to eight rows of eight pixels, each done by its kind (byte i of word for row i).
__attribute__((target("avx2"), always_inline)) inline void
knownRows8Avx2(const Avx2Constants& k, uint32_t*& dst, size_t dstStride, const uint32_t*& src,
               size_t srcStride, size_t n, uint64_t word)
{
    for (size_t i = 0; i < n; ++i, word >>= 8, dst += dstStride, src += srcStride)
    {
        // Clear, opaque and opaque-or-clear rows are all one select, which takes the source where it is
        // opaque and keeps the destination elsewhere: one test a row, which tiles of any mix predict well.
        const __m256i s = load8(src), d = load8(dst);
        if (word & kRunBinary) [[likely]]
            store8(dst, select8(s, d));
        else if (allOpaque(k, d)) [[likely]]
            store8(dst, overOpaque8(k, s, d));
        else
            overScalar(dst, src, 8);
    }
}

// Rows of eight pixels (tiles) without leaving the function: the constants stay in registers from the
// first row to the last.
__attribute__((target("avx2"), noinline)) void overKnownRows8Avx2(uint32_t* dst, size_t dstStride,
                                                                  const uint32_t* src, size_t srcStride,
                                                                  size_t rows, const uint8_t* kinds,
                                                                  size_t blockStride, size_t blocks)
{
    const Avx2Constants k = avx2Constants();
    for (size_t r0 = 0; r0 < rows; r0 += 8)
        knownRows8Avx2(k, dst, dstStride, src, srcStride, std::min<size_t>(8, rows - r0),
                       kindsOf8Rows(kinds + r0, blockStride, blocks));
}

__attribute__((target("avx2"), noinline)) void
overKnownRowsAvx2(uint32_t* dst, size_t dstStride, const uint32_t* src, size_t srcStride, size_t width,
                  size_t rows, const uint8_t* kinds, size_t blockStride, size_t blocks)
{
    walkKnownRows(dst, dstStride, src, srcStride, width, rows, kinds, blockStride, blocks, selectRowAvx2,
                  overRows);
}

bool cpuHasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
} // namespace

namespace detail
{
const bool hasAvx2 = cpuHasAvx2();

__attribute__((target("avx2"))) void overKnownTile8Avx2(uint32_t* dst, size_t dstStride, const uint32_t* src,
                                                        size_t srcStride, uint64_t word)
{
    knownRows8Avx2(avx2Constants(), dst, dstStride, src, srcStride, 8, word);
}

void overKnownTile8Sse2(uint32_t* dst, size_t dstStride, const uint32_t* src, size_t srcStride, uint64_t word)
{
    uint8_t kinds[8];
    std::memcpy(kinds, &word, 8);
    walkKnownRows(dst, dstStride, src, srcStride, 8, 8, kinds, 8, 1, selectRowScalar, overRowsSse2);
}
} // namespace detail
using detail::hasAvx2;

void overRows(uint32_t* dst, size_t dstStride, const uint32_t* src, size_t srcStride, size_t width,
              size_t rows)
{
    if (!hasAvx2)
        overRowsSse2(dst, dstStride, src, srcStride, width, rows);
    else if (width == 8)
        overRows8Avx2(dst, dstStride, src, srcStride, rows);
    else if (width == 4)
        overRows4Avx2(dst, dstStride, src, srcStride, rows);
    else if (width > 8)
        overRowsLongAvx2(dst, dstStride, src, srcStride, width, rows);
    else
        overRowsMixedAvx2(dst, dstStride, src, srcStride, width, rows);
}

void overKnownRows(uint32_t* dst, size_t dstStride, const uint32_t* src, size_t srcStride, size_t width,
                   size_t rows, const uint8_t* kinds, size_t blockStride, size_t blocks)
{
    if (!hasAvx2)
        walkKnownRows(dst, dstStride, src, srcStride, width, rows, kinds, blockStride, blocks,
                      selectRowScalar, overRowsSse2);
    else if (width == 8)
        overKnownRows8Avx2(dst, dstStride, src, srcStride, rows, kinds, blockStride, blocks);
    else
        overKnownRowsAvx2(dst, dstStride, src, srcStride, width, rows, kinds, blockStride, blocks);
}

uint32_t premultiply(uint32_t p)
{
    uint32_t a = p >> 24;
    if (a == 255)
        return p;
    if (a == 0)
        return 0;
    uint32_t r = (((p >> 16) & 0xFF) * a + 127) / 255;
    uint32_t g = (((p >> 8) & 0xFF) * a + 127) / 255;
    uint32_t b = ((p & 0xFF) * a + 127) / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

uint32_t unpremultiply(uint32_t p)
{
    uint32_t a = p >> 24;
    if (a == 255)
        return p;
    if (a == 0)
        return 0;
    uint32_t r = std::min<uint32_t>(255, (((p >> 16) & 0xFF) * 255 + a / 2) / a);
    uint32_t g = std::min<uint32_t>(255, (((p >> 8) & 0xFF) * 255 + a / 2) / a);
    uint32_t b = std::min<uint32_t>(255, ((p & 0xFF) * 255 + a / 2) / a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

} // namespace displaykit::pixel
