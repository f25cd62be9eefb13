#include "displaykit/render/PixelOps.h"
#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace displaykit;

// The block path must give exactly what over() gives, pixel by pixel, whatever mix of opaque, clear
// and translucent pixels meets in a block, and for row lengths that leave a scalar tail.
TEST(PixelOps, OverRowsMatchesOverPixelByPixel)
{
    std::mt19937 rng(7);
    const uint32_t alphas[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    auto pick = [&](bool opaqueBias)
    {
        uint32_t a = opaqueBias && rng() % 4 ? 0xFF : alphas[rng() % 6];
        return (a << 24) | (rng() & 0xFFFFFF);
    };
    for (size_t width : {1u, 3u, 4u, 7u, 8u, 9u, 17u, 33u})
    {
        const size_t rows = 5, stride = width + 3;
        std::vector<uint32_t> src(stride * rows), dst(stride * rows), expected;
        for (size_t i = 0; i < src.size(); ++i)
        {
            src[i] = pick(false);
            dst[i] = pick(true); // mostly opaque destinations, so both paths are taken
        }
        expected = dst;
        for (size_t y = 0; y < rows; ++y)
            for (size_t x = 0; x < width; ++x)
                expected[y * stride + x] = pixel::over(expected[y * stride + x], src[y * stride + x]);
        pixel::overRows(dst.data(), stride, src.data(), stride, width, rows);
        for (size_t i = 0; i < dst.size(); ++i)
            ASSERT_EQ(dst[i], expected[i]) << "width " << width << " index " << i;
    }
}

TEST(PixelOps, MergedCopyIntoOpaqueTargetStaysOpaque)
{
    BitmapData src(9, 2, true, 0x80FF0000);
    src.setPixel32(0, 0, 0);
    src.setPixel32(1, 0, 0xFF00FF00);
    BitmapData dst(9, 2, false, 0xFF0000FF);
    dst.copyPixels(src, src.rect(), Point(0, 0), nullptr, nullptr, true);
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFF0000FFu);
    EXPECT_EQ(dst.getPixel32(1, 0), 0xFF00FF00u);
    EXPECT_EQ(dst.getPixel32(8, 1), 0xFF80007Fu);
}
