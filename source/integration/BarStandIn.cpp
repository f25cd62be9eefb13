/*
 * Polls a value through a callback at every update and redraws the bar on its own canvas only when
 * the clamped result changes. createImageBar() supplies both images and paints the current value
 * at once; before that the canvas stays transparent.
 */
#include "source/integration/BarStandIn.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/geom/Point.h"
#include "displaykit/geom/Rectangle.h"
#include "displaykit/utils/Assets.h"

#include <algorithm>
#include <cmath>

BarStandIn::BarStandIn(double X, double Y, int32_t width, int32_t height, std::function<double()> value,
                       double min, double max)
    : pxl::PxSprite(X, Y), read_(std::move(value)), min_(min), max_(max), value_(min), barWidth_(width),
      barHeight_(height)
{
    makeGraphic(width, height, 0x00000000, true);
}

void BarStandIn::createImageBar(const std::string& emptyAsset, const std::string& filledAsset)
{
    empty_ = displaykit::Assets::getBitmapData(emptyAsset);
    filled_ = displaykit::Assets::getBitmapData(filledAsset);
    repaint();
}

void BarStandIn::update(double elapsed)
{
    if (read_)
    {
        // std::clamp requires min_ to be no greater than max_.
        const double v = std::clamp(read_(), min_, max_);
        if (v != value_)
        {
            value_ = v;
            repaint();
        }
    }
    pxl::PxSprite::update(elapsed);
}

void BarStandIn::repaint()
{
    auto pixels = get_pixels();
    if (!pixels)
        return;
    pixels->fillRect(displaykit::Rectangle(0, 0, barWidth_, barHeight_), 0x00000000);
    if (empty_)
        pixels->copyPixels(*empty_, displaykit::Rectangle(0, 0, barWidth_, barHeight_),
                           displaykit::Point(0, 0));
    // A range without extent counts as 0, which avoids dividing by zero. For 0 to 4, value 1 and
    // width 30, w is floor(7.5) = 7.
    const double fraction = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
    const double w = std::floor(barWidth_ * fraction);
    // The last argument blends by alpha, so transparent parts of the filled image leave the empty
    // one showing.
    if (filled_ && w > 0)
        pixels->copyPixels(*filled_, displaykit::Rectangle(0, 0, w, barHeight_), displaykit::Point(0, 0),
                           nullptr, nullptr, true);
    dirty = true;
}
