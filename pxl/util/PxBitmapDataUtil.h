#pragma once
#include "displaykit/geom/Matrix.h"
#include "pxl/math/PxMatrix.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace displaykit
{
class BitmapData;
struct Point;
struct Rectangle;
} // namespace displaykit

namespace pxl
{

class PxPoint;
class PxRect;

// Pixel operations on platform bitmaps: per-channel merging, comparison, colour replacement, the
// spacing and border extrusion of frame sheets, and sheets of rotated copies of one brush.
// Loops that write many single pixels lock the bitmap they write, so its change counter moves once.
class PxBitmapDataUtil
{
public:
    // The scratch matrix every generateRotations call reuses.
    static PxMatrix matrix;

    // What compare gives: 0 (no pixel differs), -3 (widths differ), -4 (heights differ) or the
    // bitmap of differences.
    using CompareResult = std::variant<int32_t, std::shared_ptr<displaykit::BitmapData>>;

    // Each channel of the source area becomes mergeColorComponent(source, destination, multiplier)
    // over the destination from destPoint on. The rectangle and the point are clipped in place to
    // the source and to the destination's top-left edges; destination pixels past its right and
    // bottom edges are skipped.
    static void merge(const std::shared_ptr<displaykit::BitmapData>& sourceBitmapData,
                      displaykit::Rectangle& sourceRect,
                      const std::shared_ptr<displaykit::BitmapData>& destBitmapData,
                      displaykit::Point& destPoint, int32_t redMultiplier, int32_t greenMultiplier,
                      int32_t blueMultiplier, int32_t alphaMultiplier);
    // int((source × multiplier + destination × (256 − multiplier)) / 256), not clamped.
    static int32_t mergeColorComponent(int32_t source, int32_t dest, int32_t multiplier);

    // The same object gives 0 (two absent bitmaps too); an absent bitmap against a present one
    // throws "Invalid BitmapData.".
    static CompareResult compare(const std::shared_ptr<displaykit::BitmapData>& bitmap1,
                                 const std::shared_ptr<displaykit::BitmapData>& bitmap2);
    // a − b, plus 256 when negative.
    static int32_t getDiff(int32_t value1, int32_t value2);
    static double getMemorySize(const std::shared_ptr<displaykit::BitmapData>& bitmapData);

    // Pixels equal to color in all 32 bits become newColor. Absent only when nothing changed and no
    // positions were asked for; with fetchPositions, one pooled point per changed pixel in row
    // order (the caller puts them back).
    static std::optional<std::vector<PxPoint*>>
    replaceColor(const std::shared_ptr<displaykit::BitmapData>& bitmapData, int32_t color, int32_t newColor,
                 bool fetchPositions = false, const PxRect* rect = nullptr);

    // A new transparent bitmap holding the grid of frames cut from the region (the whole bitmap
    // when null; one frame of the region's size when frameSize is null), each inset by the border
    // and set apart by the spacing, with its borders filled by copyBorderPixels. The points and the
    // rectangle are only read; the source is left as it was. A frame side below 1 copies no
    // frames; the result is at least 1 by 1.
    static std::shared_ptr<displaykit::BitmapData>
    addSpacesAndBorders(const std::shared_ptr<displaykit::BitmapData>& bitmap,
                        const PxPoint* frameSize = nullptr, const PxPoint* spacing = nullptr,
                        const PxPoint* border = nullptr, const PxRect* region = nullptr);

    // In place: each frame's first and last pixel columns are copied outwards borderX times over the
    // full height, then its first and last pixel rows borderY times over the full width.
    static std::shared_ptr<displaykit::BitmapData>
    copyBorderPixels(const std::shared_ptr<displaykit::BitmapData>& bitmap, int32_t frameWidth,
                     int32_t frameHeight, int32_t spaceX, int32_t spaceY, int32_t borderX, int32_t borderY,
                     int32_t horizontalFrames, int32_t verticalFrames);

    // A sheet of square cells (the brush's larger side, 1.5 times with enlarge), int(√rotations)
    // rows, each cell the brush turned about its centre by one more step of 360 / rotations
    // degrees in reading order; cells past the last rotation keep turning. Fewer than 1 rotation
    // counts as 1.
    static std::shared_ptr<displaykit::BitmapData>
    generateRotations(const std::shared_ptr<displaykit::BitmapData>& brush, int32_t rotations = 16,
                      bool antiAliasing = false, bool enlarge = false);
};

} // namespace pxl
