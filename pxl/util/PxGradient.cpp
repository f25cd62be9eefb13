/*
 * Renders a linear gradient into a bitmap and hands it on in the form the caller needs.
 * createGradientBitmapData does the work: it takes the box matrix, alphas and ratios from
 * createGradientMatrix, fills a vector shape with them and draws that shape. The array, sprite and
 * overlay operations go through this bitmap, so they share its size, chunk and rotation rules. The
 * overlays first limit the size to the target, then use the gradient as a temporary and release it
 * after painting.
 */
#include "pxl/util/PxGradient.h"

#include "pxl/PxSprite.h"

#include "displaykit/display/Bitmap.h"
#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Graphics.h"
#include "displaykit/display/Shape.h"
#include "runtime/Make.h"

#include <algorithm>
#include <cmath>

namespace pxl
{

namespace
{

// The band height every operation uses: a chunk of 0 rows has no band, so it counts as 1.
uint32_t bandRows(uint32_t chunkSize)
{
    return chunkSize == 0 ? 1 : chunkSize;
}

} // namespace

GradientFillData PxGradient::createGradientMatrix(int32_t width, int32_t height,
                                                  const std::vector<int32_t>& colors, uint32_t chunkSize,
                                                  int32_t rotation)
{
    GradientFillData data;
    // The box is as tall as the compressed gradient, not the final bitmap: height 100 with chunk
    // 10 gives 10. Going through uint32_t restores a height that createGradientBitmapData had to
    // narrow to int32_t.
    const double boxHeight = static_cast<double>(static_cast<uint32_t>(height)) / bandRows(chunkSize);
    data.matrix.createGradientBox(width, boxHeight, rotation * M_PI / 180, 0, 0);
    for (int32_t c : colors)
        data.alpha.push_back(((static_cast<uint32_t>(c) >> 24) & 0xFF) / 255.0);
    if (colors.size() <= 2)
        data.ratio = {0, 255};
    else
    {
        // Inner stops use whole-number spacing and the last is pinned to 255, so the final gap
        // absorbs the remainder: five colours give a spread of 63 and ratios 0, 63, 126, 189, 255.
        const int32_t last = static_cast<int32_t>(colors.size()) - 1;
        const int32_t spread = 255 / last;
        data.ratio.push_back(0);
        for (int32_t i = 1; i < last; ++i)
            data.ratio.push_back(i * spread);
        data.ratio.push_back(255);
    }
    return data;
}

std::shared_ptr<displaykit::BitmapData>
PxGradient::createGradientBitmapData(uint32_t width, uint32_t height, const std::vector<int32_t>& colors,
                                     uint32_t chunkSize, int32_t rotation, bool interpolate)
{
    if (width == 0)
        width = 1;
    if (height == 0)
        height = 1;
    const uint32_t chunk = bandRows(chunkSize);
    const auto g = createGradientMatrix(static_cast<int32_t>(width), static_cast<int32_t>(height), colors,
                                        chunk, rotation);

    auto shape = displaykit::Shape::create();
    std::vector<uint32_t> rgb(colors.begin(), colors.end());
    std::vector<double> ratios(g.ratio.begin(), g.ratio.end());
    // The fill has one stop per colour; missing alphas or ratios (fewer than two colours) are padded.
    auto alphas = g.alpha;
    alphas.resize(rgb.size(), 1.0);
    // Resizing also trims: a single colour cuts the ratios 0, 255 down to 0, keeping the three
    // lists equally long.
    ratios.resize(rgb.size(), 255.0);
    shape->graphics->beginGradientFill(
        displaykit::GradientType::LINEAR, rgb, alphas, ratios, &g.matrix, displaykit::SpreadMethod::PAD,
        interpolate ? displaykit::InterpolationMethod::RGB : displaykit::InterpolationMethod::LINEAR_RGB, 0);
    shape->graphics->drawRect(0, 0, width, static_cast<double>(height) / chunk);

    auto result =
        displaykit::BitmapData::create(static_cast<int32_t>(width), static_cast<int32_t>(height), true, 0);
    // Bands of one row need no stretching, so the shape goes straight into the result.
    if (chunk == 1)
    {
        result->draw(*shape);
        return result;
    }
    // Integer division drops a partial band: height 25 with chunk 10 gives 2 bands, stretched over
    // rows 0 to 19, while rows 20 to 24 stay transparent. The shape itself is 2.5 rows tall, so
    // its last half row is not drawn.
    const auto bands = static_cast<int32_t>(height / chunk);
    // Shorter than one band: no row is computed, the bitmap stays transparent.
    if (bands == 0)
        return result;
    auto band = displaykit::BitmapData::create(static_cast<int32_t>(width), bands, true, 0);
    band->draw(*shape);
    auto shown = displaykit::Bitmap::create(band);
    shown->scaleY = chunk;
    displaykit::Matrix stretch;
    stretch.scale(shown->scaleX, shown->scaleY);
    result->draw(*shown, &stretch, nullptr, displaykit::BlendMode::NORMAL, nullptr, false);
    return result;
}

std::vector<int32_t> PxGradient::createGradientArray(uint32_t width, uint32_t height,
                                                     const std::vector<int32_t>& colors, uint32_t chunkSize,
                                                     int32_t rotation, bool interpolate)
{
    // Only column 0 is sampled, so a rotation of 0 yields the same colour for every painted row.
    // The length follows the bitmap, so height 0 still returns one entry.
    const auto bitmap = createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate);
    std::vector<int32_t> result;
    result.reserve(bitmap->height());
    for (int32_t y = 0; y < bitmap->height(); ++y)
        result.push_back(static_cast<int32_t>(bitmap->getPixel32(0, y)));
    return result;
}

std::shared_ptr<PxSprite> PxGradient::createGradientPxSprite(uint32_t width, uint32_t height,
                                                             const std::vector<int32_t>& colors,
                                                             uint32_t chunkSize, int32_t rotation,
                                                             bool interpolate)
{
    auto sprite = rt::make<PxSprite>();
    sprite->set_pixels(createGradientBitmapData(width, height, colors, chunkSize, rotation, interpolate));
    return sprite;
}

PxSprite& PxGradient::overlayGradientOnPxSprite(PxSprite& target, int32_t width, int32_t height,
                                                const std::vector<int32_t>& colors, int32_t destX,
                                                int32_t destY, uint32_t chunkSize, int32_t rotation,
                                                bool interpolate)
{
    // A size beyond the hitbox is cut to whole pixels: width 40 on a hitbox 32.5 wide becomes 32.
    if (width > target.get_width())
        width = static_cast<int32_t>(target.get_width());
    if (height > target.get_height())
        height = static_cast<int32_t>(target.get_height());
    // Raising negatives to 0 must come before the unsigned cast, which would turn -1 into
    // 4294967295.
    auto brush = createGradientPxSprite(static_cast<uint32_t>(std::max(width, 0)),
                                        static_cast<uint32_t>(std::max(height, 0)), colors, chunkSize,
                                        rotation, interpolate);
    try
    {
        target.stamp(*brush, destX, destY);
    }
    catch (...)
    {
        // The temporary brush is destroyed on the error path too, before the stamp's exception
        // travels on.
        brush->destroy();
        throw;
    }
    brush->destroy();
    return target;
}

displaykit::BitmapData&
PxGradient::overlayGradientOnBitmapData(displaykit::BitmapData& target, int32_t width, int32_t height,
                                        const std::vector<int32_t>& colors, int32_t destX, int32_t destY,
                                        uint32_t chunkSize, int32_t rotation, bool interpolate)
{
    width = std::min(width, target.width());
    height = std::min(height, target.height());
    // A negative size has no pixels; like 0 it makes the smallest gradient.
    auto gradient = createGradientBitmapData(static_cast<uint32_t>(std::max(width, 0)),
                                             static_cast<uint32_t>(std::max(height, 0)), colors, chunkSize,
                                             rotation, interpolate);
    target.copyPixels(*gradient, gradient->rect(), displaykit::Point(destX, destY), nullptr, nullptr, true);
    gradient->dispose();
    return target;
}

} // namespace pxl
