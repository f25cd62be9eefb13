#include "displaykit/render/PixelOps.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>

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

// The same eight pixels at a time.
__attribute__((target("avx2"))) void overRowsAvx2(uint32_t* dstRow, size_t dstStride, const uint32_t* srcRow,
                                                  size_t srcStride, size_t n, size_t rows)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i half = _mm256_set1_epi16(128);
    for (size_t row = 0; row < rows; ++row, dstRow += dstStride, srcRow += srcStride)
    {
        uint32_t* dst = dstRow;
        const uint32_t* src = srcRow;
        size_t i = 0;
        for (; i + 8 <= n; i += 8)
        {
            // The opaque destination is tested first: it is the common, predictable case, and the
            // arithmetic needs no branch on the source alpha.
            __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
            __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
            if (uint32_t(_mm256_movemask_epi8(
                    _mm256_cmpeq_epi32(_mm256_and_si256(d, alphaMask), alphaMask))) != 0xFFFFFFFFu)
            {
                for (size_t k = i; k < i + 8; ++k)
                    dst[k] = over(dst[k], src[k]);
                continue;
            }
            // Unpacking and packing both work within 128-bit halves, so pixel order survives.
            __m256i out[2];
            for (int h = 0; h < 2; ++h)
            {
                __m256i sw = h ? _mm256_unpackhi_epi8(s, zero) : _mm256_unpacklo_epi8(s, zero);
                __m256i dw = h ? _mm256_unpackhi_epi8(d, zero) : _mm256_unpacklo_epi8(d, zero);
                __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sw, 0xFF), 0xFF);
                __m256i v =
                    _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(sw, a),
                                                      _mm256_mullo_epi16(dw, _mm256_sub_epi16(full, a))),
                                     half);
                out[h] = _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                                _mm256_or_si256(_mm256_packus_epi16(out[0], out[1]), alphaMask));
        }
        for (; i < n; ++i)
            dst[i] = over(dst[i], src[i]);
    }
}

using RowsFunction = void (*)(uint32_t*, size_t, const uint32_t*, size_t, size_t, size_t);
RowsFunction pickOverRows()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? overRowsAvx2 : overRowsSse2;
}
const RowsFunction overRowsImpl = pickOverRows();
} // namespace

void overRows(uint32_t* dst, size_t dstStride, const uint32_t* src, size_t srcStride, size_t width,
              size_t rows)
{
    overRowsImpl(dst, dstStride, src, srcStride, width, rows);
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
