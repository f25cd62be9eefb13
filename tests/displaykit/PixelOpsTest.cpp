#include "displaykit/render/PixelOps.h"
#include "displaykit/display/BitmapData.h"
#include "runtime/Error.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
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

// A merged copy of small tiles, the vector path's main use, against over() pixel by pixel: every width
// up to 17 (each short-row loop and the overlapping tails), rows of all-opaque, all-clear, mixed and
// only opaque or clear source pixels (from the second copy on, by their known kinds), destinations that
// are opaque, sprinkled with translucent pixels, or not transparent at all, and blocks hanging off
// every edge of both bitmaps.
TEST(PixelOps, MergedTileCopyMatchesOverWhereverItLands)
{
    std::mt19937 rng(11);
    const uint32_t alphas[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
    auto rgb = [&] { return uint32_t(rng()) & 0xFFFFFF; };
    BitmapData sheet(40, 24, true, 0);
    for (int y = 0; y < 24; ++y)
    {
        const int kind = y % 4; // all opaque, all clear, mixed, opaque and clear only
        for (int x = 0; x < 40; ++x)
        {
            // The last kind has opaque, clear and mixed blocks of 8 side by side.
            const int block = (x / 8) % 3;
            const uint32_t binary = block == 0 ? 0xFF : block == 1 ? 0 : rng() % 2 ? 0xFF : 0;
            uint32_t a = kind == 0 ? 0xFF : kind == 1 ? 0 : kind == 2 ? alphas[rng() % 6] : binary;
            sheet.setPixel32(x, y, (a << 24) | rgb());
        }
    }
    for (int dstKind = 0; dstKind < 3; ++dstKind)
        for (int trial = 0; trial < 200; ++trial)
        {
            const int w = 1 + trial % 17, h = 1 + int(rng() % 9);
            BitmapData dst(32, 20, dstKind != 2, 0);
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 32; ++x)
                {
                    uint32_t a = dstKind == 1 && rng() % 16 == 0 ? alphas[rng() % 5] : 0xFF;
                    dst.setPixel32(x, y, (a << 24) | rgb());
                }
            const int sx = int(rng() % 46) - 3, sy = int(rng() % 30) - 3;
            const int dx = int(rng() % (32 + w)) - w + 1 - 2, dy = int(rng() % (20 + h)) - h + 1;
            std::vector<uint32_t> expected(dst.data(), dst.data() + 32 * 20);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    const int px = sx + x, py = sy + y, qx = dx + x, qy = dy + y;
                    if (px < 0 || py < 0 || px >= 40 || py >= 24 || qx < 0 || qy < 0 || qx >= 32 || qy >= 20)
                        continue;
                    uint32_t& e = expected[size_t(qy * 32 + qx)];
                    e = pixel::over(e, sheet.getPixel32(px, py));
                }
            dst.copyPixels(sheet, Rectangle(sx, sy, w, h), Point(dx, dy), nullptr, nullptr, true);
            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(dst.data()[i], expected[i])
                    << "destination kind " << dstKind << ", " << w << "×" << h << " from (" << sx << "," << sy
                    << ") to (" << dx << "," << dy << "), pixel " << i;
        }
}

// Merging within one bitmap reads the block as it was before the copy, whichever way the parts overlap.
TEST(PixelOps, MergedCopyWithinOneBitmapReadsTheOriginalBlock)
{
    std::mt19937 rng(5);
    for (const auto& [sx, sy, dx, dy] :
         {std::array{0, 0, 3, 1}, std::array{4, 3, 1, 0}, std::array{2, 0, 2, 2}})
    {
        BitmapData bmp(16, 8, true, 0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                bmp.setPixel32(x, y, ((y % 2 ? 0x80u : 0xFFu) << 24) | (uint32_t(rng()) & 0xFFFFFF));
        std::vector<uint32_t> before(bmp.data(), bmp.data() + 16 * 8), expected = before;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 9; ++x)
            {
                uint32_t& e = expected[size_t((dy + y) * 16 + dx + x)];
                e = pixel::over(e, before[size_t((sy + y) * 16 + sx + x)]);
            }
        bmp.copyPixels(bmp, Rectangle(sx, sy, 9, 5), Point(dx, dy), nullptr, nullptr, true);
        EXPECT_EQ(std::vector<uint32_t>(bmp.data(), bmp.data() + 16 * 8), expected) << sx << "," << sy;
    }
}

// Coordinates that are not small whole numbers take the saturating conversion: fractions truncate
// toward zero, NaN drops the copy, and a huge rectangle is clipped to the bitmaps.
TEST(PixelOps, MergedCopyConvertsOddCoordinatesLikeEveryOperation)
{
    BitmapData src(4, 4, true, 0x80FF0000);
    struct Case
    {
        Rectangle rect;
        Point at;
        int changed; // pixels of the 6 × 6 destination that change
    };
    const double nan = std::nan("");
    for (const Case& c :
         {Case{Rectangle(0.9, 0.9, 2.9, 2.9), Point(-0.5, 1.7), 4},
          Case{Rectangle(nan, 0, 4, 4), Point(0, 0), 0}, Case{Rectangle(0, 0, nan, 4), Point(0, 0), 0},
          Case{Rectangle(0, 0, 4, 4), Point(nan, 0), 0}, Case{Rectangle(0, 0, 1e12, 1e300), Point(1, 1), 16},
          Case{Rectangle(0, 0, 4, 4), Point(1e300, 0), 0},
          Case{Rectangle(0, 0, 4, 4), Point(-2147483648.0, 0), 0},
          Case{Rectangle(0, 0, 4, 4), Point(4, -2), 4}})
    {
        BitmapData dst(6, 6, true, 0xFF0000FF);
        dst.copyPixels(src, c.rect, c.at, nullptr, nullptr, true);
        int changed = 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                changed += dst.getPixel32(x, y) != 0xFF0000FFu;
        EXPECT_EQ(changed, c.changed) << c.rect.x << " " << c.rect.width << " " << c.at.x;
    }
    BitmapData dst(6, 6, true, 0xFF0000FF);
    dst.copyPixels(src, Rectangle(0.9, 0.9, 2.9, 2.9), Point(-0.5, 1.7), nullptr, nullptr, true);
    EXPECT_NE(dst.getPixel32(0, 1), 0xFF0000FFu);
    EXPECT_NE(dst.getPixel32(1, 2), 0xFF0000FFu);
    EXPECT_EQ(dst.getPixel32(2, 1), 0xFF0000FFu);
    src.dispose();
    EXPECT_THROW(dst.copyPixels(src, Rectangle(0, 0, 1, 1), Point(), nullptr, nullptr, true), rt::Error);
}

// Whole tiles are decided eight rows at a time from their columns of kinds: a sheet of 8-row bands
// (opaque, clear, opaque-or-clear, mixed, and one band half opaque half clear), copied at and off the
// 8-pixel grid, 8 × 8 and taller or wider than one word of rows, per call and through the whole-pixel merge.
// Each copy is repeated so the second uses the kinds.
TEST(PixelOps, MergedWholeTilesMatchOverByTheirKinds)
{
    std::mt19937 rng(3);
    BitmapData sheet(32, 40, true, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const int band = y / 8;
            const uint32_t a = band == 0   ? 0xFF
                               : band == 1 ? 0
                               : band == 2 ? (rng() % 2 ? 0xFF : 0)
                               : band == 3 ? uint32_t(rng() % 256)
                                           : (x < 16 ? 0xFF : 0);
            sheet.setPixel32(x, y, (a << 24) | (uint32_t(rng()) & 0xFFFFFF));
        }
    struct Copy
    {
        int sx, sy, w, h;
    };
    std::vector<Copy> copies;
    for (int sy = 0; sy <= 32; sy += 8)
        for (int sx : {0, 8, 16, 24, 3, 12})
            copies.push_back({sx, sy, 8, 8});
    for (const Copy& c : {Copy{0, 0, 8, 20}, Copy{5, 3, 8, 17}, Copy{0, 4, 16, 16}, Copy{2, 30, 24, 10},
                          Copy{0, 0, 32, 40}, Copy{4, 8, 8, 7}})
        copies.push_back(c);
    for (bool whole : {false, true})
        for (const Copy& c : copies)
        {
            BitmapData dst(24, 24, true, 0);
            for (int i = 0; i < 24 * 24; ++i)
                dst.setPixel32(i % 24, i / 24,
                               (i % 29 == 0 ? 0x40000000u : 0xFF000000u) | uint32_t(rng() >> 8));
            std::vector<uint32_t> expected(dst.data(), dst.data() + 24 * 24);
            const int dx = 3, dy = 2;
            for (int y = 0; y < c.h && dy + y < 24; ++y)
                for (int x = 0; x < c.w && dx + x < 24; ++x)
                {
                    uint32_t& e = expected[size_t((dy + y) * 24 + dx + x)];
                    e = pixel::over(e, sheet.getPixel32(c.sx + x, c.sy + y));
                }
            auto merge = [&](BitmapData& target)
            {
                if (whole)
                    target.mergePixels(sheet, c.sx, c.sy, c.w, c.h, dx, dy);
                else
                    target.copyPixels(sheet, Rectangle(c.sx, c.sy, c.w, c.h), Point(dx, dy), nullptr, nullptr,
                                      true);
            };
            auto again = dst.clone();
            merge(dst);
            merge(*again);
            for (const BitmapData* d : {&dst, again.get()})
                for (size_t i = 0; i < expected.size(); ++i)
                    ASSERT_EQ(d->data()[i], expected[i])
                        << (whole ? "merge " : "call ") << c.w << "×" << c.h << " from (" << c.sx << ","
                        << c.sy << "), pixel " << i;
        }
}
