/*
 * Works on bitmaps pixel by pixel or strip by strip: blending, comparing, recolouring, padding
 * sprite sheets and drawing rotated copies of a brush. merge, replaceColor and copyBorderPixels
 * change a bitmap they are given, while compare, addSpacesAndBorders and generateRotations draw
 * into a new one. Padding runs in two stages: the frames are first spread out over a transparent
 * bitmap, then copyBorderPixels repeats their edges into the gaps left for borders. Computed sheet
 * sizes pass through bitmapSide before a bitmap is created.
 */
#include "pxl/util/PxBitmapDataUtil.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "runtime/Error.h"
#include "runtime/Number.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pxl
{

// Scratch transform that generateRotations resets for each cell, so nothing stored here outlasts
// the next cell drawn.
PxMatrix PxBitmapDataUtil::matrix;

namespace
{

int32_t channel(uint32_t argb, int shift)
{
    // Shifts of 24, 16, 8 and 0 select alpha, red, green and blue: 0x80FF2010 with shift 16 gives
    // 255.
    return int32_t((argb >> shift) & 0xFF);
}

// A bitmap side computed in floating point: beyond the platform's limit it is refused with the
// platform's own message before any integer conversion could wrap it; below 1 it becomes 1.
int32_t bitmapSide(double side)
{
    // Written as a negated comparison so that NaN, for which every ordered comparison is false, is
    // refused as well.
    if (!(side <= displaykit::BitmapData::MAX_SIDE))
        throw rt::Error("Invalid BitmapData.");
    return std::max(1, rt::toInt(side));
}

// Locks a bitmap for the lifetime of the guard, so an exception thrown mid-loop still unlocks it.
struct LockGuard
{
    explicit LockGuard(displaykit::BitmapData& b) : bitmap(b) { bitmap.lock(); }
    ~LockGuard() { bitmap.unlock(); }
    displaykit::BitmapData& bitmap;
};

} // namespace

// Clips the source area against both bitmaps, then blends it into the destination channel by
// channel. The clipping is written into the caller's sourceRect and destPoint, so pass copies if
// the original values are still needed.
void PxBitmapDataUtil::merge(const std::shared_ptr<displaykit::BitmapData>& sourceBitmapData,
                             displaykit::Rectangle& sourceRect,
                             const std::shared_ptr<displaykit::BitmapData>& destBitmapData,
                             displaykit::Point& destPoint, int32_t redMultiplier, int32_t greenMultiplier,
                             int32_t blueMultiplier, int32_t alphaMultiplier)
{
    if (!sourceBitmapData || !destBitmapData)
        return;
    const double sw = sourceBitmapData->width(), sh = sourceBitmapData->height();
    const double dw = destBitmapData->width(), dh = destBitmapData->height();
    auto& r = sourceRect;
    auto& p = destPoint;
    // NaN would slip through the range tests below, since its comparisons are all false, and reach
    // the integer conversions.
    if (std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.width) || std::isnan(r.height) ||
        std::isnan(p.x) || std::isnan(p.y))
        return;
    // Returns while both arguments are still untouched when the areas cannot overlap.
    if (p.x >= dw || p.y >= dh || r.x >= sw || r.y >= sh || r.x + r.width <= 0 || r.y + r.height <= 0)
        return;

    while (r.x + r.width > sw || r.y + r.height > sh || r.x < 0 || r.y < 0 || p.x < 0 || p.y < 0)
    {
        if (r.x + r.width > sw)
            r.width = sw - r.x;
        if (r.y + r.height > sh)
            r.height = sh - r.y;
        // Source columns left of the bitmap are skipped and the target moves right by as many: x
        // -3, width 10 and target 0 become x 0, width 7 and target 3.
        if (r.x < 0)
        {
            p.x = p.x - r.x;
            r.width = r.width + r.x;
            r.x = 0;
        }
        if (r.y < 0)
        {
            p.y = p.y - r.y;
            r.height = r.height + r.y;
            r.y = 0;
        }
        // Tested again because the shifts above may have pushed the target past the right or
        // bottom edge.
        if (p.x >= dw || p.y >= dh)
            return;
        // The mirror case: columns that would land left of the destination are dropped from the
        // source, so target -4 with x 0 and width 10 becomes target 0, x 4 and width 6.
        if (p.x < 0)
        {
            r.x = r.x - p.x;
            r.width = r.width + p.x;
            p.x = 0;
        }
        if (p.y < 0)
        {
            r.y = r.y - p.y;
            r.height = r.height + p.y;
            p.y = 0;
        }
    }
    // Clipping can use up the whole area: a width of 10 at target -20 ends as -10.
    if (r.width <= 0 || r.height <= 0)
        return;

    const int32_t x = rt::roundInt(r.x), y = rt::roundInt(r.y);
    const int32_t width = rt::roundInt(r.width), height = rt::roundInt(r.height);
    const int32_t px = rt::roundInt(p.x), py = rt::roundInt(p.y);
    const int32_t destW = destBitmapData->width(), destH = destBitmapData->height();
    // Multipliers outside 0..256 extrapolate beyond a byte, and an unclamped result would spill
    // into the neighbouring channels when packed. Source 200 over 100 with multiplier 512 gives
    // 300, stored as 255.
    auto mix = [](int32_t s, int32_t d, int32_t m)
    { return std::clamp(mergeColorComponent(s, d, m), 0, 255); };

    LockGuard lock(*destBitmapData);
    for (int32_t i = 0; i < width; ++i)
    {
        // The width was clipped to the source only, so the destination's right edge ends the loop
        // here, and its bottom edge ends the inner one. The sum is 64-bit so that it cannot wrap.
        if (int64_t(px) + i >= destW)
            break;
        for (int32_t j = 0; j < height; ++j)
        {
            if (int64_t(py) + j >= destH)
                break;
            const uint32_t s = sourceBitmapData->getPixel32(x + i, y + j);
            const uint32_t d = destBitmapData->getPixel32(px + i, py + j);
            const uint32_t a = uint32_t(mix(channel(s, 24), channel(d, 24), alphaMultiplier));
            const uint32_t red = uint32_t(mix(channel(s, 16), channel(d, 16), redMultiplier));
            const uint32_t green = uint32_t(mix(channel(s, 8), channel(d, 8), greenMultiplier));
            const uint32_t blue = uint32_t(mix(channel(s, 0), channel(d, 0), blueMultiplier));
            destBitmapData->setPixel32(px + i, py + j, (a << 24) | (red << 16) | (green << 8) | blue);
        }
    }
}

int32_t PxBitmapDataUtil::mergeColorComponent(int32_t source, int32_t dest, int32_t multiplier)
{
    // A weighted average in 256ths: 256 yields the source, 0 the destination, and 64 with source
    // 200 and destination 100 yields (12800 + 19200) / 256 = 125. Floating point keeps large
    // multipliers from overflowing.
    return rt::toInt((double(source) * multiplier + double(dest) * (256.0 - multiplier)) / 256);
}

PxBitmapDataUtil::CompareResult
PxBitmapDataUtil::compare(const std::shared_ptr<displaykit::BitmapData>& bitmap1,
                          const std::shared_ptr<displaykit::BitmapData>& bitmap2)
{
    // Covers two null pointers too, so the error below is raised only when exactly one bitmap is
    // null.
    if (bitmap1 == bitmap2)
        return 0;
    if (!bitmap1 || !bitmap2)
        throw rt::Error("Invalid BitmapData.");
    const int32_t width = bitmap1->width(), height = bitmap1->height();
    // Width is tested first: bitmaps that differ in both sides report -3, not -4.
    if (width != bitmap2->width())
        return -3;
    if (height != bitmap2->height())
        return -4;
    if (width <= 0 || height <= 0)
        return 0;

    std::shared_ptr<displaykit::BitmapData> diff;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const uint32_t a = bitmap1->getPixel32(x, y), b = bitmap2->getPixel32(x, y);
            if (a == b)
                continue;
            // Created at the first mismatch, so equal bitmaps cost no allocation. It starts fully
            // transparent, which is what matching pixels keep.
            if (!diff)
            {
                diff = displaykit::BitmapData::create(width, height, true, 0);
                diff->lock();
            }
            uint32_t value;
            // A colour difference takes precedence and is stored opaque, ignoring alpha. Only when
            // the colours match does the alpha difference appear, in the top byte over white.
            if ((a & 0xFFFFFF) != (b & 0xFFFFFF))
                value = 0xFF000000u | uint32_t(getDiff(channel(a, 16), channel(b, 16))) << 16 |
                        uint32_t(getDiff(channel(a, 8), channel(b, 8))) << 8 |
                        uint32_t(getDiff(channel(a, 0), channel(b, 0)));
            else
                value = uint32_t(getDiff(channel(a, 24), channel(b, 24))) << 24 | 0xFFFFFFu;
            diff->setPixel32(x, y, value);
        }
    if (!diff)
        return 0;
    diff->unlock();
    return diff;
}

int32_t PxBitmapDataUtil::getDiff(int32_t value1, int32_t value2)
{
    const int32_t diff = value1 - value2;
    // Negative differences wrap by 256 to stay within a byte: 10 against 20 gives 246, while 20
    // against 10 gives 10. Swapping the bitmaps therefore changes the result.
    return diff < 0 ? diff + 256 : diff;
}

double PxBitmapDataUtil::getMemorySize(const std::shared_ptr<displaykit::BitmapData>& bitmapData)
{
    // Counts four bytes per pixel, so 100x50 gives 20000. The product is formed as a double
    // because it could exceed 32 bits.
    return bitmapData ? double(bitmapData->width()) * bitmapData->height() * 4 : 0;
}

std::optional<std::vector<PxPoint*>>
PxBitmapDataUtil::replaceColor(const std::shared_ptr<displaykit::BitmapData>& bitmapData, int32_t color,
                               int32_t newColor, bool fetchPositions, const PxRect* rect)
{
    // The result has three states: absent when nothing matched and no positions were wanted, an
    // empty list when pixels changed without positions being wanted, and otherwise the list of
    // positions, empty if nothing matched.
    std::optional<std::vector<PxPoint*>> positions;
    if (fetchPositions)
        positions.emplace();
    if (!bitmapData)
        return positions;

    const int32_t bw = bitmapData->width(), bh = bitmapData->height();
    int64_t startX = 0, startY = 0, columns = bw, rows = bh;
    if (rect)
    {
        startX = rt::toInt(rect->x);
        startY = rt::toInt(rect->y);
        // The size is limited before the start is added, and the visible part is cut out
        // afterwards: x -2 with width 5 visits columns 0 to 2.
        columns = std::min(rt::toInt(rect->width), bw);
        rows = std::min(rt::toInt(rect->height), bh);
    }
    // Only the part of the scanned area that lies inside the bitmap is visited.
    const int64_t x0 = std::max<int64_t>(startX, 0), y0 = std::max<int64_t>(startY, 0);
    const int64_t x1 = std::min<int64_t>(startX + columns, bw), y1 = std::min<int64_t>(startY + rows, bh);

    bool changed = false;
    {
        LockGuard lock(*bitmapData);
        for (int64_t y = y0; y < y1; ++y)
            for (int64_t x = x0; x < x1; ++x)
            {
                // The whole ARGB value must match, so the same colour with another alpha is left
                // alone.
                if (bitmapData->getPixel32(int32_t(x), int32_t(y)) != uint32_t(color))
                    continue;
                bitmapData->setPixel32(int32_t(x), int32_t(y), uint32_t(newColor));
                changed = true;
                if (fetchPositions)
                    positions->push_back(PxPoint::get(double(x), double(y)));
            }
    }
    if (changed && !positions)
        positions.emplace();
    return positions;
}

std::shared_ptr<displaykit::BitmapData>
PxBitmapDataUtil::addSpacesAndBorders(const std::shared_ptr<displaykit::BitmapData>& bitmap,
                                      const PxPoint* frameSize, const PxPoint* spacing, const PxPoint* border,
                                      const PxRect* region)
{
    if (!bitmap)
        return nullptr;
    const double rx = region ? region->x : 0, ry = region ? region->y : 0;
    const double rw = region ? region->width : bitmap->width(),
                 rh = region ? region->height : bitmap->height();
    // Without a frame size the whole region counts as a single frame.
    const double frameW = frameSize ? frameSize->get_x() : rw, frameH = frameSize ? frameSize->get_y() : rh;

    // A frame side below 1 has no whole frames to copy: checked on the floating value, so neither
    // the division nor the conversion ever sees it.
    const bool hasFrames = frameW >= 1 && frameH >= 1;
    const int32_t fw = hasFrames ? rt::toInt(std::min(frameW, 2147483647.0)) : 0;
    const int32_t fh = hasFrames ? rt::toInt(std::min(frameH, 2147483647.0)) : 0;
    // Limits the quotient to what an integer can hold. A negative region gives a negative count,
    // for which the copy loop does not run.
    const int32_t across = hasFrames ? rt::toInt(std::clamp(rw / fw, -1.0, 2147483647.0)) : 0;
    const int32_t down = hasFrames ? rt::toInt(std::clamp(rh / fh, -1.0, 2147483647.0)) : 0;

    const int32_t sx = spacing ? rt::toInt(spacing->get_x()) : 0,
                  sy = spacing ? rt::toInt(spacing->get_y()) : 0;
    const int32_t bx = border ? rt::toInt(border->get_x()) : 0, by = border ? rt::toInt(border->get_y()) : 0;

    // Spacing lies only between frames, but each frame has a border on both sides. Two 16-pixel
    // frames from a region 32 wide, with spacing 2 and border 1, need 32 + 2 + 4 = 38 pixels.
    const int32_t width = bitmapSide(rw + (across - 1.0) * sx + across * 2.0 * bx);
    const int32_t height = bitmapSide(rh + (down - 1.0) * sy + down * 2.0 * by);
    auto result = displaykit::BitmapData::create(width, height, true, 0);

    {
        LockGuard lock(*result);
        displaykit::Rectangle source;
        displaykit::Point dest;
        for (int64_t i = 0; i < across; ++i)
            for (int64_t j = 0; j < down; ++j)
            {
                source.setTo(double(i * fw) + rx, double(j * fh) + ry, fw, fh);
                // Each step spans a frame, its two borders and one spacing. In the same example
                // the frames start at 1 and 21, and the second ends with its border at 38.
                dest.setTo(double(i * (int64_t(fw) + sx + 2 * int64_t(bx)) + bx),
                           double(j * (int64_t(fh) + sy + 2 * int64_t(by)) + by));
                result->copyPixels(*bitmap, source, dest);
            }
    }
    // The border gaps are still transparent here; this call needs the same frame, spacing and
    // border values to find them.
    return copyBorderPixels(result, fw, fh, sx, sy, bx, by, across, down);
}

std::shared_ptr<displaykit::BitmapData>
PxBitmapDataUtil::copyBorderPixels(const std::shared_ptr<displaykit::BitmapData>& bitmap, int32_t frameWidth,
                                   int32_t frameHeight, int32_t spaceX, int32_t spaceY, int32_t borderX,
                                   int32_t borderY, int32_t horizontalFrames, int32_t verticalFrames)
{
    if (!bitmap)
        return bitmap;
    // 64-bit positions: huge frame counts or sizes just land outside the bitmap and are dropped.
    const int64_t stepX = int64_t(frameWidth) + spaceX + 2 * int64_t(borderX);
    const int64_t stepY = int64_t(frameHeight) + spaceY + 2 * int64_t(borderY);
    const int64_t w = bitmap->width(), h = bitmap->height();
    displaykit::Rectangle strip;
    displaykit::Point dest;
    LockGuard lock(*bitmap);
    if (borderX > 0)
        for (int64_t i = 0; i < horizontalFrames && i * stepX < w; ++i)
        {
            // The first and last pixel columns of the frame: with border 1 and width 16 they are 1
            // and 16, and their copies go to columns 0 and 17.
            const int64_t first = i * stepX + borderX;
            const int64_t last = first + frameWidth - 1;
            for (int64_t j = 0; j < borderX && j < w; ++j)
            {
                // Strips span the full bitmap height, so one copy serves every frame in this
                // column of the sheet.
                strip.setTo(double(first), 0, 1, double(h));
                dest.setTo(double(first - j - 1), 0);
                bitmap->copyPixels(*bitmap, strip, dest);
                strip.setTo(double(last), 0, 1, double(h));
                dest.setTo(double(last + j + 1), 0);
                bitmap->copyPixels(*bitmap, strip, dest);
            }
        }
    // Must follow the column pass: the full-width rows copied here include the side borders
    // already filled, and that is how the corners get their pixels.
    if (borderY > 0)
        for (int64_t i = 0; i < verticalFrames && i * stepY < h; ++i)
        {
            const int64_t first = i * stepY + borderY;
            const int64_t last = first + frameHeight - 1;
            for (int64_t j = 0; j < borderY && j < h; ++j)
            {
                strip.setTo(0, double(first), double(w), 1);
                dest.setTo(0, double(first - j - 1));
                bitmap->copyPixels(*bitmap, strip, dest);
                strip.setTo(0, double(last), double(w), 1);
                dest.setTo(0, double(last + j + 1));
                bitmap->copyPixels(*bitmap, strip, dest);
            }
        }
    return bitmap;
}

std::shared_ptr<displaykit::BitmapData>
PxBitmapDataUtil::generateRotations(const std::shared_ptr<displaykit::BitmapData>& brush, int32_t rotations,
                                    bool antiAliasing, bool enlarge)
{
    if (!brush)
        return nullptr;
    // Checked before the square root and the divisions below, which have no whole result for it.
    if (rotations < 1)
        rotations = 1;
    const int32_t brushW = brush->width(), brushH = brush->height();
    int32_t cell = std::max(brushW, brushH);
    // A square's diagonal is about 1.41 times its side, so a factor of 1.5 leaves room for the
    // corners at every angle: a 16-pixel brush gets a 24-pixel cell.
    if (enlarge)
        cell = rt::toInt(cell * 1.5);
    cell = std::max(cell, 1);
    const int32_t rows = rt::toInt(std::sqrt(double(rotations)));
    // Rounded up so that the grid holds every rotation: 10 rotations give 3 rows and 4 columns.
    // The two spare cells continue at 360 and 396 degrees, repeating the first two.
    const int32_t columns = rt::toInt(std::ceil(double(rotations) / rows));
    const double step = 360.0 / rotations;

    const int32_t width = bitmapSide(double(columns) * cell);
    const int32_t height = bitmapSide(double(rows) * cell);
    auto result = displaykit::BitmapData::create(width, height, true, 0);

    const int32_t halfW = rt::toInt(brushW * 0.5), halfH = rt::toInt(brushH * 0.5);
    const int32_t centre = rt::toInt(cell * 0.5);
    double angle = 0;
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c)
        {
            matrix.identity();
            // The order matters: the brush's middle moves to the origin, so that the rotation
            // turns it in place, and only then does it move to the centre of its cell. With
            // 24-pixel cells, the second cell of the first row is centred at 36, 12.
            matrix.translate(-halfW, -halfH);
            matrix.rotate(angle * std::numbers::pi / 180);
            matrix.translate(double(c) * cell + centre, double(r) * cell + centre);
            result->draw(*brush, &matrix, nullptr, displaykit::BlendMode::NORMAL, nullptr, antiAliasing);
            angle += step;
        }
    return result;
}

} // namespace pxl
