/*
 * Keeps a number clamped to a range and shows it as a partly filled bar, with separate paths for
 * blitting and tile rendering. Value changes funnel through set_value, which clamps, runs the
 * callbacks and then redraws through updateBar: the empty image first, the fill over it.
 * updateFilledBar works out the filled region once for both render methods; blitting copies that
 * region into the sprite's bitmap at once, while tiles clip the front frame and leave the drawing
 * to draw. New images take one of two routes in the same way, chosen in showImage or setFrames.
 * The image, size, direction and range fields are shared by all these steps, so the order in which
 * they are set matters.
 */
#include "pxl/ui/PxBar.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxImageFrame.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/util/LabelValuePair.h"
#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/PxGradient.h"
#include "pxl/util/PxStringUtil.h"

#include "displaykit/display/BitmapData.h"
#include "runtime/Class.h"
#include "runtime/Error.h"
#include "runtime/Number.h"

#include <cmath>

namespace pxl
{

namespace
{

// Bounds that let a NaN through, as the value's clamping must.
double maxOf(double a, double b)
{
    return std::isnan(a) || std::isnan(b) ? std::nan("") : (a > b ? a : b);
}

double minOf(double a, double b)
{
    // Without the NaN test the comparison would be false and answer b: minOf(NaN, 100) would give
    // 100, and a NaN value would show as a full bar.
    return std::isnan(a) || std::isnan(b) ? std::nan("") : (a < b ? a : b);
}

std::string hex(int32_t color)
{
    return PxColor::toHexString(color, true, true);
}

double numberOf(rt::Object& object, const std::string& name)
{
    // A null property counts as 0, so a parent lacking the variable or a position does not stop
    // the bar.
    const rt::PropertyValue v = rt::getProperty(object, name);
    return v.isNull() ? 0 : v.asNumber();
}

} // namespace

PxBar::PxBar(double X, double Y, PxBarFillDirection direction, int32_t width, int32_t height,
             const std::shared_ptr<rt::Object>& parentRef, const std::string& variable, double minimum,
             double maximum, bool showBorder)
    : PxSprite(X, Y)
{
    barWidth = width;
    barHeight = height;
    _filledBarPoint = displaykit::Point(0, 0);
    _filledBarRect = displaykit::Rectangle(0, 0, 0, 0);
    // Blitting composes into a bitmap, so the bar needs a unique transparent graphic of its own;
    // tiles need only a pooled rectangle to clip with.
    if (PxG::renderBlit)
    {
        _zeroOffset = displaykit::Point(0, 0);
        _emptyBarRect = displaykit::Rectangle(0, 0, 0, 0);
        makeGraphic(width, height, PxColor::TRANSPARENT, true);
    }
    else
        _filledPxRect = PxRect::get(0, 0, 0, 0);
    if (parentRef)
    {
        parent = parentRef;
        parentVariable = variable;
    }
    fillDirection_ = direction;
    // Set before setRange, which picks width or height by it for pxPerPercent.
    _fillHorizontal = isHorizontal(direction);
    // The range is still 0 here, so the fill fraction is 0 / 0 and updateFilledBar shows nothing.
    // The setRange call that follows draws the first real fill. The parent's property is not read
    // until the first update.
    createFilledBar(static_cast<int32_t>(0xff005100), static_cast<int32_t>(0xff00f400), showBorder);
    setRange(minimum, maximum);
}

void PxBar::destroy()
{
    positionOffset = PxDestroyUtil::put(positionOffset);
    // Each render method releases what it holds. The bitmaps belong to this bar alone and are
    // disposed; the tile images are shared through the graphics cache, so only the references to
    // them go.
    if (PxG::renderTile)
    {
        _frontFrame = nullptr;
        _filledPxRect = PxDestroyUtil::put(_filledPxRect);
    }
    else
    {
        _emptyBar = PxDestroyUtil::dispose(_emptyBar);
        _filledBar = PxDestroyUtil::dispose(_filledBar);
    }
    parent.reset();
    emptyCallback = nullptr;
    filledCallback = nullptr;
    PxSprite::destroy();
}

// ---- value ----

void PxBar::setRange(double minimum, double maximum)
{
    if (maximum <= minimum)
        throw rt::Error("PxBar: max cannot be less than or equal to min");
    min = minimum;
    max = maximum;
    range = max - min;
    // A range from 50 to 250 gives 200 / 100 = 2 units of value per percent.
    pct = range / _maxPercent;
    pxPerPercent = static_cast<double>(_fillHorizontal ? barWidth : barHeight) / _maxPercent;
    // The value is applied again even if it did not change, so the bar is redrawn for the new
    // range, and the callbacks run if it lands on a bound: value 10 under a new range of 20 to 100
    // becomes 20 and counts as empty. A NaN value restarts at min.
    if (!std::isnan(value_))
        set_value(maxOf(min, minOf(value_, max)));
    else
        set_value(min);
}

double PxBar::set_value(double v)
{
    // A NaN passes through the clamping, equals neither bound, and so runs no callback and shows
    // no fill.
    value_ = maxOf(min, minOf(v, max));
    // Copies: a callback may replace itself or destroy the bar.
    if (value_ == min && emptyCallback)
    {
        const auto callback = emptyCallback;
        callback();
    }
    // Compares the field anew rather than a saved copy, because the empty callback may have set
    // another value.
    if (value_ == max && filledCallback)
    {
        const auto callback = filledCallback;
        callback();
    }
    if (value_ == min && killOnEmpty)
        kill();
    // Redraws after the callbacks, so the bar shows whatever value they left behind.
    updateBar();
    return v;
}

double PxBar::get_percent() const
{
    if (value_ > max)
        return _maxPercent;
    // Rounded down to a whole percent: 2 in a range of 0 to 3 reads as 66.
    return std::floor((value_ - min) / range * _maxPercent);
}

double PxBar::set_percent(double p)
{
    // A percentage outside 0 to 100, or NaN, is ignored rather than clamped. With a range of 50 to
    // 250, 25 sets 50 + 25 * 2 = 100.
    if (p >= 0 && p <= _maxPercent)
        set_value(min + p * pct);
    return p;
}

int32_t PxBar::set_numDivisions(int32_t n)
{
    // Zero or a negative count falls back to 100 divisions, though the caller still gets back the
    // number passed in.
    numDivisions_ = n > 0 ? n : 100;
    // The whole bar: a shorter fill must not leave the former one's pixels behind when blitting.
    updateBar();
    return n;
}

PxBarFillDirection PxBar::set_fillDirection(PxBarFillDirection d)
{
    // Offsets written by the former direction would otherwise stay in force for one that never
    // writes them (left to right, top to bottom, outside in).
    if (d != fillDirection_)
    {
        _filledBarRect.x = 0;
        _filledBarRect.y = 0;
        _filledBarPoint.x = 0;
        _filledBarPoint.y = 0;
    }
    // Nothing is redrawn here; the new direction shows at the next fill update.
    fillDirection_ = d;
    _fillHorizontal = isHorizontal(d);
    return d;
}

void PxBar::setCallbacks(std::function<void()> onEmpty, std::function<void()> onFilled, bool kill)
{
    if (onEmpty)
        emptyCallback = std::move(onEmpty);
    if (onFilled)
        filledCallback = std::move(onFilled);
    killOnEmpty = kill;
}

// ---- parent ----

void PxBar::setParent(const std::shared_ptr<rt::Object>& parentRef, const std::string& variable, bool track,
                      int32_t offsetX, int32_t offsetY)
{
    parent = parentRef;
    parentVariable = variable;
    if (track)
        trackParent(offsetX, offsetY);
    // Applies the parent's current value at once instead of waiting for the next update, so
    // callbacks may run inside this call.
    updateValueFromParent();
}

void PxBar::trackParent(int32_t offsetX, int32_t offsetY)
{
    fixedPosition = false;
    // The former offset goes back to the pool before a new one is taken, so repeated calls hold a
    // single point.
    PxDestroyUtil::put(positionOffset);
    positionOffset = PxPoint::get(offsetX, offsetY);
    const auto p = parent.lock();
    if (!p || !scrollFactor)
        return;
    const rt::PropertyValue sf = rt::getProperty(*p, "scrollFactor");
    if (auto* point = dynamic_cast<PxPoint*>(sf.asObject()))
    {
        // Copies the parent's scroll factors so that both move alike under the camera. This
        // happens once per call; only the position is followed at each update.
        scrollFactor->set_x(point->get_x());
        scrollFactor->set_y(point->get_y());
    }
}

void PxBar::stopTrackingParent(int32_t posX, int32_t posY)
{
    // The offset stays allocated but unused while the position is fixed; trackParent or destroy
    // gives it back.
    fixedPosition = true;
    set_x(posX);
    set_y(posY);
}

void PxBar::updateValueFromParent()
{
    const auto p = parent.lock();
    // A parent that is gone counts as 0, which set_value then clamps into the range.
    set_value(p ? numberOf(*p, parentVariable) : 0);
}

void PxBar::update(double elapsed)
{
    // Holds the parent for the whole block, so a callback run by the value change cannot free it
    // before its position is read.
    if (const auto p = parent.lock())
    {
        const rt::PropertyValue v = rt::getProperty(*p, parentVariable);
        // Skips the redraw while the parent's number matches. The comparison is with the clamped
        // value, so a number outside the range is applied again at each update.
        if (v.isNull() || v.asNumber() != value_)
            updateValueFromParent();
        if (!fixedPosition && positionOffset)
        {
            set_x(numberOf(*p, "x") + positionOffset->get_x());
            set_y(numberOf(*p, "y") + positionOffset->get_y());
        }
    }
    PxSprite::update(elapsed);
}

// ---- drawing the fill ----

void PxBar::updateBar()
{
    // The empty image covers the former fill when blitting, so it has to be copied before the new
    // fill.
    updateEmptyBar();
    updateFilledBar();
}

void PxBar::updateEmptyBar()
{
    if (!PxG::renderBlit)
        return;
    const auto target = get_pixels();
    if (!_emptyBar || !target)
        return;
    target->copyPixels(*_emptyBar, _emptyBarRect, _zeroOffset, nullptr, nullptr, false);
    dirty = true;
}

void PxBar::updateFilledBar()
{
    // Starts from the full bar, since the switch below narrows the region in one axis only; the
    // other must keep its full extent.
    _filledBarRect.width = barWidth;
    _filledBarRect.height = barHeight;
    _frontShiftX = 0;
    _frontShiftY = 0;

    const double fraction = (value_ - min) / range;
    const double percent = fraction * _maxPercent;
    const double span = _fillHorizontal ? barWidth : barHeight;
    const double step = span / numDivisions_;
    // Only whole divisions show: on a 100 pixel bar with 4 divisions each step is 25, so 60
    // percent gives trunc(60 / 25) = 2 divisions and a fill of 50 pixels.
    const double divisions = std::trunc((fraction * span) / step);
    // No range yet, or a span of 0 pixels: there is nothing to fill.
    if (!std::isfinite(divisions) || !std::isfinite(step))
    {
        if (_fillHorizontal)
            _filledBarRect.width = 0;
        else
            _filledBarRect.height = 0;
        showFill(false, percent);
        return;
    }
    const double length = std::floor(divisions * step + 0.5);
    if (_fillHorizontal)
        _filledBarRect.width = length;
    else
        _filledBarRect.height = length;

    if (percent > 0)
    {
        auto& r = _filledBarRect;
        auto& p = _filledBarPoint;
        switch (fillDirection_)
        {
        case PxBarFillDirection::LEFT_TO_RIGHT:
        case PxBarFillDirection::TOP_TO_BOTTOM:
            break;
        // The region is anchored to the far edge, in the image as well as on the bar: a fill of 25
        // out of 100 is read from 75 and placed at 75.
        case PxBarFillDirection::RIGHT_TO_LEFT:
            r.x = barWidth - r.width;
            p.x = r.x;
            break;
        case PxBarFillDirection::BOTTOM_TO_TOP:
            r.y = barHeight - r.height;
            p.y = r.y;
            break;
        // Centred in both image and bar: a fill of 25 out of 100 starts at trunc(50 - 12.5) = 37.
        case PxBarFillDirection::HORIZONTAL_INSIDE_OUT:
            r.x = std::trunc(barWidth * 0.5 - 0.5 * r.width);
            p.x = r.x;
            break;
        // The band shown is what is left over, so it shrinks as the value grows: a length of 25
        // out of 100 leaves 75 pixels, placed at trunc(25 * 0.5) = 12. The source stays at the
        // image's left edge, so tiles need the shift of 12 to land in the same place.
        case PxBarFillDirection::HORIZONTAL_OUTSIDE_IN:
            r.width = std::trunc(span - length);
            p.x = std::trunc((barWidth - r.width) * 0.5);
            _frontShiftX = p.x - r.x;
            break;
        case PxBarFillDirection::VERTICAL_INSIDE_OUT:
            r.y = std::trunc(barHeight * 0.5 - 0.5 * r.height);
            p.y = r.y;
            break;
        case PxBarFillDirection::VERTICAL_OUTSIDE_IN:
            r.height = std::trunc(span - length);
            p.y = std::trunc((barHeight - r.height) * 0.5);
            _frontShiftY = p.y - r.y;
            break;
        }
    }
    showFill(percent > 0, percent);
}

void PxBar::showFill(bool fill, double percent)
{
    if (PxG::renderBlit)
        showFillBlit(fill);
    else if (fill)
        showFillTiles(percent);
}

void PxBar::showFillBlit(bool fill)
{
    const auto target = get_pixels();
    // Merged over the empty image already in the bitmap, so transparent parts of the filled image
    // let it show through.
    if (fill && _filledBar && target)
        target->copyPixels(*_filledBar, _filledBarRect, _filledBarPoint, nullptr, nullptr, true);
    dirty = true;
}

void PxBar::showFillTiles(double percent)
{
    if (!frontFrames_ || !_filledPxRect)
        return;
    const auto& r = _filledBarRect;
    _filledPxRect->x = std::floor(r.x + 0.5);
    _filledPxRect->y = std::floor(r.y + 0.5);
    _filledPxRect->width = std::floor(r.width + 0.5);
    _filledPxRect->height = std::floor(r.height + 0.5);
    const auto frame = frontFrames_->get_frame();
    // Clips from the whole source frame, not from the last result, so a fill can grow again after
    // shrinking. Below 1 percent the former clip is left alone: 0.5 truncates to 0 here, and
    // get_percent rounds it down to 0, so draw skips the frame.
    if (frame && std::trunc(percent) > 0)
        _frontFrame = frame->clipTo(_filledPxRect, _frontFrame);
}

void PxBar::draw()
{
    PxSprite::draw();
    // Blitting already has the fill inside the sprite's own bitmap, so only tiles draw a second
    // frame. The negated comparison also turns away a NaN percentage.
    if (!PxG::renderTile || alpha_ == 0 || !(get_percent() > 0) || !_frontFrame ||
        _frontFrame->type == PxFrameType::EMPTY)
        return;
    const auto list = get_cameras();
    if (!list)
        return;
    // Iterates over a copy, so the loop stays valid if the camera list changes while drawing.
    const PxCameraList cams = *list;
    for (const auto& camera : cams)
    {
        if (!camera || !camera->visible || !camera->exists || !isOnScreen(camera))
            continue;
        getScreenPosition(_point, camera)->subtractPoint(offset);
        _frontFrame->prepareMatrix(&_matrix, 0, get_flipX(), get_flipY());
        // The outside-in band is drawn centred, where blitting copies it.
        _matrix.translate(_frontShiftX, _frontShiftY);
        _matrix.translate(-origin->get_x(), -origin->get_y());
        _matrix.scale(scale->get_x(), scale->get_y());
        if (angle_ != 0)
        {
            updateTrig();
            _matrix.rotateWithTrig(_cosAngle, _sinAngle);
        }
        _point->addPoint(origin);
        if (isPixelPerfectRender(camera))
            _point->floor();
        _matrix.translate(_point->get_x(), _point->get_y());
        camera->drawPixels(_frontFrame, nullptr, _matrix, &colorTransform, blend_, antialiasing_, shader);
    }
}

std::shared_ptr<displaykit::BitmapData> PxBar::set_pixels(std::shared_ptr<displaykit::BitmapData> value)
{
    // Under tiles the pictures come from frames, so a bitmap is handed back without being used.
    if (PxG::renderTile)
        return value;
    return PxSprite::set_pixels(std::move(value));
}

std::string PxBar::toString() const
{
    // The "%" entry is pct, the amount of value in one percent, not the current percentage.
    return PxStringUtil::getDebugString({LabelValuePair::weak("min", min), LabelValuePair::weak("max", max),
                                         LabelValuePair::weak("range", range), LabelValuePair::weak("%", pct),
                                         LabelValuePair::weak("px/%", pxPerPercent),
                                         LabelValuePair::weak("value", value_)});
}

// ---- front and back frames ----

std::shared_ptr<PxImageFrame> PxBar::get_frontFrames() const
{
    return frontFrames_; // only tiles keep them
}

std::shared_ptr<PxImageFrame> PxBar::set_frontFrames(std::shared_ptr<PxImageFrame> value)
{
    setFrames(Part::FILLED, value);
    return value;
}

std::shared_ptr<PxImageFrame> PxBar::get_backFrames() const
{
    // Null under blitting, and also when the sprite's frames are of another kind than
    // PxImageFrame.
    return PxG::renderTile ? std::dynamic_pointer_cast<PxImageFrame>(frames_) : nullptr;
}

std::shared_ptr<PxImageFrame> PxBar::set_backFrames(std::shared_ptr<PxImageFrame> value)
{
    setFrames(Part::EMPTY, value);
    return value;
}

// ---- images ----

std::string PxBar::coloredKey(const std::string& kind, int32_t color, bool showBorder, int32_t border) const
{
    // Holds everything that affects the pixels, since bars with equal keys share one cached image.
    // A new parameter of the image has to enter the key too.
    std::string key =
        kind + ": " + std::to_string(barWidth) + "x" + std::to_string(barHeight) + ":" + hex(color);
    if (showBorder)
        key += ",border: " + hex(border);
    return key;
}

std::string PxBar::gradientKey(const std::vector<int32_t>& colors, int32_t chunkSize, int32_t rotation,
                               bool showBorder, int32_t border) const
{
    // Carries no kind, unlike the coloured key, so an empty and a filled gradient with the same
    // parameters share one image.
    std::string key = "Gradient:" + std::to_string(barWidth) + "x" + std::to_string(barHeight) + ",colors:[";
    for (int32_t c : colors)
        key += hex(c) + ",";
    key += "],chunkSize: " + std::to_string(chunkSize) + ",rotation: " + std::to_string(rotation);
    if (showBorder)
        key += ",border: " + hex(border);
    return key;
}

std::shared_ptr<displaykit::BitmapData> PxBar::makeColoredBitmap(int32_t color, bool showBorder,
                                                                 int32_t border) const
{
    if (!showBorder)
        return displaykit::BitmapData::create(barWidth, barHeight, true, static_cast<uint32_t>(color));
    auto bitmap = displaykit::BitmapData::create(barWidth, barHeight, true, static_cast<uint32_t>(border));
    // The border is the bitmap's own colour left visible one pixel wide: a 100 x 10 bar gets an
    // inner area of 98 x 8 at (1, 1).
    bitmap->fillRect(displaykit::Rectangle(1, 1, barWidth - 2, barHeight - 2), static_cast<uint32_t>(color));
    return bitmap;
}

std::shared_ptr<displaykit::BitmapData> PxBar::makeGradientBitmap(const std::vector<int32_t>& colors,
                                                                  int32_t chunkSize, int32_t rotation,
                                                                  bool showBorder, int32_t border) const
{
    // A negative chunk size reads as the unsigned number it is.
    const auto chunk = static_cast<uint32_t>(chunkSize);
    if (!showBorder)
        return PxGradient::createGradientBitmapData(
            static_cast<uint32_t>(barWidth), static_cast<uint32_t>(barHeight), colors, chunk, rotation);
    auto bitmap = displaykit::BitmapData::create(barWidth, barHeight, true, static_cast<uint32_t>(border));
    PxGradient::overlayGradientOnBitmapData(*bitmap, barWidth - 2, barHeight - 2, colors, 1, 1, chunk,
                                            rotation);
    return bitmap;
}

std::shared_ptr<PxImageFrame>
PxBar::cachedImage(const std::string& key,
                   const std::function<std::shared_ptr<displaykit::BitmapData>()>& make)
{
    // The bitmap is built only on a miss; a later bar with the same key reuses the graphic.
    if (!PxG::bitmap->checkCache(key))
        PxG::bitmap->add(make(), false, key);
    const auto graphic = PxG::bitmap->get(key);
    return graphic ? graphic->get_imageFrame() : nullptr;
}

void PxBar::setEmptyBitmap(std::shared_ptr<displaykit::BitmapData> bitmap)
{
    // Frees the replaced bitmap, unless the same one is being set again, which would leave the bar
    // with a disposed image.
    if (_emptyBar && _emptyBar != bitmap)
        _emptyBar->dispose();
    _emptyBar = std::move(bitmap);
    _emptyBarRect = displaykit::Rectangle(0, 0, barWidth, barHeight);
}

void PxBar::setFilledBitmap(std::shared_ptr<displaykit::BitmapData> bitmap)
{
    if (_filledBar && _filledBar != bitmap)
        _filledBar->dispose();
    _filledBar = std::move(bitmap);
    // Only a starting region; updateFilledBar narrows it to the value afterwards.
    _filledBarRect = displaykit::Rectangle(0, 0, barWidth, barHeight);
}

void PxBar::fitGraphicToBar()
{
    if (!graphic_ || !frame_ || frameWidth != barWidth || frameHeight != barHeight)
        makeGraphic(barWidth, barHeight, PxColor::TRANSPARENT, true);
}

PxBar* PxBar::createFilledBar(int32_t empty, int32_t fill, bool showBorder, int32_t border)
{
    // Empty before filled: when blitting, a new empty image overwrites the whole graphic, and
    // setting the filled one then draws the fill back over it.
    createColoredEmptyBar(empty, showBorder, border);
    createColoredFilledBar(fill, showBorder, border);
    return this;
}

PxBar* PxBar::createColoredEmptyBar(int32_t empty, bool showBorder, int32_t border)
{
    showMadeImage(Part::EMPTY, coloredKey("empty", empty, showBorder, border),
                  [&] { return makeColoredBitmap(empty, showBorder, border); });
    return this;
}

PxBar* PxBar::createColoredFilledBar(int32_t fill, bool showBorder, int32_t border)
{
    showMadeImage(Part::FILLED, coloredKey("filled", fill, showBorder, border),
                  [&] { return makeColoredBitmap(fill, showBorder, border); });
    return this;
}

PxBar* PxBar::createGradientBar(const std::vector<int32_t>& empty, const std::vector<int32_t>& fill,
                                int32_t chunkSize, int32_t rotation, bool showBorder, int32_t border)
{
    createGradientEmptyBar(empty, chunkSize, rotation, showBorder, border);
    createGradientFilledBar(fill, chunkSize, rotation, showBorder, border);
    return this;
}

PxBar* PxBar::createGradientEmptyBar(const std::vector<int32_t>& empty, int32_t chunkSize, int32_t rotation,
                                     bool showBorder, int32_t border)
{
    showMadeImage(Part::EMPTY, gradientKey(empty, chunkSize, rotation, showBorder, border),
                  [&] { return makeGradientBitmap(empty, chunkSize, rotation, showBorder, border); });
    return this;
}

PxBar* PxBar::createGradientFilledBar(const std::vector<int32_t>& fill, int32_t chunkSize, int32_t rotation,
                                      bool showBorder, int32_t border)
{
    showMadeImage(Part::FILLED, gradientKey(fill, chunkSize, rotation, showBorder, border),
                  [&] { return makeGradientBitmap(fill, chunkSize, rotation, showBorder, border); });
    return this;
}

PxBar* PxBar::createImageBar(const GraphicSource& empty, const GraphicSource& fill, int32_t emptyBackground,
                             int32_t fillBackground)
{
    // The empty picture sets the bar's size when blitting, so it has to come before the filled
    // one, whose region and scale are computed from that size.
    createImageEmptyBar(empty, emptyBackground);
    createImageFilledBar(fill, fillBackground);
    return this;
}

PxBar* PxBar::createImageEmptyBar(const GraphicSource& empty, int32_t background)
{
    // Falls back to a plain image of the background colour when there is no picture or the cache
    // yields no graphic.
    const auto graphic = empty.isNull() ? nullptr : PxG::bitmap->add(empty);
    if (!graphic)
        return createColoredEmptyBar(background);
    showPicture(Part::EMPTY, *graphic);
    return this;
}

PxBar* PxBar::createImageFilledBar(const GraphicSource& fill, int32_t background)
{
    const auto graphic = fill.isNull() ? nullptr : PxG::bitmap->add(fill);
    if (!graphic)
        return createColoredFilledBar(background);
    showPicture(Part::FILLED, *graphic);
    return this;
}

// ---- the two render methods' images ----

void PxBar::showImage(Part part, const std::function<std::shared_ptr<PxImageFrame>()>& frames,
                      const std::function<std::shared_ptr<displaykit::BitmapData>()>& bitmap, bool picture)
{
    if (PxG::renderTile)
        tileImage(part, frames());
    else
        blitImage(part, bitmap(), picture);
}

void PxBar::showMadeImage(Part part, const std::string& key,
                          const std::function<std::shared_ptr<displaykit::BitmapData>()>& make)
{
    // The lambdas capture by reference, which holds because showImage calls them before it returns
    // and stores neither.
    showImage(
        part, [&] { return cachedImage(key, make); }, make, false);
}

void PxBar::showPicture(Part part, PxGraphic& graphic)
{
    // Blitting takes a clone because the bar disposes its bitmaps when they are replaced; the
    // cached graphic's own bitmap must outlive that.
    showImage(
        part, [&] { return graphic.get_imageFrame(); }, [&] { return graphic.bitmap->clone(); }, true);
}

void PxBar::setFrames(Part part, const std::shared_ptr<PxImageFrame>& frames)
{
    if (PxG::renderTile)
    {
        tileImage(part, frames);
        return;
    }
    // Blitting keeps no frames: it takes the picture the frame paints (or, without one, the
    // plain image of the default background).
    const auto frame = frames ? frames->get_frame() : nullptr;
    const GraphicSource painted = frame ? GraphicSource(frame->paint()) : GraphicSource();
    if (part == Part::EMPTY)
        createImageEmptyBar(painted);
    else
        createImageFilledBar(painted);
}

void PxBar::tileImage(Part part, const std::shared_ptr<PxImageFrame>& frames)
{
    if (part == Part::EMPTY)
    {
        set_frames(frames);
        return;
    }
    frontFrames_ = frames;
    const auto frame = frames ? frames->get_frame() : nullptr;
    // Works on a copy, since clipping rewrites _frontFrame and must not alter the frame in the
    // shared collection.
    _frontFrame = frame ? frame->copyTo(_frontFrame) : nullptr;
    updateFilledBar();
}

void PxBar::blitImage(Part part, std::shared_ptr<displaykit::BitmapData> bitmap, bool picture)
{
    if (part == Part::EMPTY)
    {
        // A picture sets the bar's size.
        if (picture)
        {
            // Size first, then the bitmap, then the graphic: setEmptyBitmap builds its rectangle
            // from the size, and updateEmptyBar copies into the graphic that fitGraphicToBar may
            // have replaced.
            barWidth = bitmap->width();
            barHeight = bitmap->height();
        }
        setEmptyBitmap(std::move(bitmap));
        if (picture)
            fitGraphicToBar();
        updateEmptyBar();
        return;
    }
    setFilledBitmap(std::move(bitmap));
    if (picture)
    {
        fitGraphicToBar();
        // An empty picture may have changed the bar's size since setRange last computed this.
        pxPerPercent = static_cast<double>(_fillHorizontal ? barWidth : barHeight) / _maxPercent;
    }
    updateFilledBar();
}

void PxBar::defineProperties(rt::PropertyTable<PxBar>& table)
{
    // Both names go through the ordinary setters, so writing a property by name clamps, runs
    // callbacks and redraws just as a direct call does.
    table.number("value", &PxBar::get_value, &PxBar::set_value);
    table.number("percent", &PxBar::get_percent, &PxBar::set_percent);
}

} // namespace pxl
