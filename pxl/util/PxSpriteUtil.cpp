/*
 * Masks, places, fades and draws on sprites. The shape functions share a canvas made on first use:
 * beginDraw empties it and sets stroke and fill, the shape function adds its geometry, and endDraw
 * closes the fill and has updateSpriteGraphic stamp the canvas onto the sprite's pixels. Since the
 * canvas holds one drawing at a time, a shape has to be ended before the next begins. Style
 * records passed by pointer are completed in place, so a caller finds defaults in fields it left
 * empty.
 */
#include "pxl/util/PxSpriteUtil.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Graphics.h"
#include "displaykit/display/Sprite.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/math/PxPoint.h"
#include "pxl/system/PxAssets.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/misc/NumTween.h"

#include <algorithm>

namespace pxl
{

namespace
{

// Drops the alpha byte: 0x80FF0000 gives 0xFF0000.
uint32_t rgbOf(int32_t color)
{
    return uint32_t(color) & 0xFFFFFF;
}

// The top byte as a fraction: 0x80FF0000 gives 128 / 255, about 0.5. A colour written without that
// byte, such as 0xFF0000, has alpha 0.
double alphaOf(int32_t color)
{
    return double((uint32_t(color) >> 24) & 0xFF) / 255;
}

// drawLine and drawCurve always stroke: the caller's record completed with the defaults, or a fresh
// default record held in `local`.
LineStyle* defaultLine(LineStyle* lineStyle, LineStyle& local)
{
    if (lineStyle)
    {
        // Completes the caller's own record, so the returned pointer is the one passed in.
        PxSpriteUtil::getDefaultLineStyle(lineStyle);
        return lineStyle;
    }
    // The record lives in the calling draw function, which keeps the returned pointer valid until
    // that function returns.
    local = PxSpriteUtil::getDefaultLineStyle();
    return &local;
}

} // namespace

void PxSpriteUtil::makeCanvas()
{
    // Sprite and graphics are set together, so a non-null sprite means nativeGfx is ready as well.
    // This makes repeated calls cheap, and each function that touches the canvas can call it
    // first.
    if (nativeGfxSprite)
        return;
    nativeGfxSprite = displaykit::Sprite::create();
    nativeGfx = nativeGfxSprite->graphics;
}

// --- alpha masks

std::shared_ptr<PxSprite> PxSpriteUtil::alphaMask(const std::shared_ptr<PxSprite>& output,
                                                  const GraphicSource& source, const GraphicSource& mask)
{
    auto data = PxAssets::resolveBitmapData(source);
    auto maskData = PxAssets::resolveBitmapData(mask);
    // A missing input gives null here, whereas alphaMaskPxSprite hands back its output untouched.
    if (!data || !maskData || !output)
        return nullptr;
    // The mask is applied to a clone, because the resolved bitmap may be in use elsewhere and must
    // keep its own alpha.
    auto copy = data->clone();
    // The mask's alpha replaces the copy's alpha and is not multiplied with it; red, green and
    // blue stay as they were.
    copy->copyChannel(*maskData, displaykit::Rectangle(0, 0, copy->width(), copy->height()),
                      displaykit::Point(0, 0), displaykit::BitmapDataChannel::ALPHA,
                      displaykit::BitmapDataChannel::ALPHA);
    output->set_pixels(copy);
    return output;
}

std::shared_ptr<PxSprite> PxSpriteUtil::alphaMaskPxSprite(const std::shared_ptr<PxSprite>& sprite,
                                                          const std::shared_ptr<PxSprite>& mask,
                                                          const std::shared_ptr<PxSprite>& output)
{
    if (!sprite || !mask || !output)
        return output;
    sprite->drawFrame();
    auto pixels = sprite->get_pixels();
    auto maskPixels = mask->get_pixels();
    if (!pixels || !maskPixels)
        return output;
    // Cloned so that the sprite being masked keeps its pixels; only output receives the result.
    auto copy = pixels->clone();
    copy->copyChannel(*maskPixels, displaykit::Rectangle(0, 0, sprite->get_width(), sprite->get_height()),
                      displaykit::Point(0, 0), displaykit::BitmapDataChannel::ALPHA,
                      displaykit::BitmapDataChannel::ALPHA);
    output->set_pixels(copy);
    return output;
}

// --- placement

std::shared_ptr<PxSprite> PxSpriteUtil::screenWrap(const std::shared_ptr<PxSprite>& sprite, bool left,
                                                   bool right, bool top, bool bottom)
{
    if (!sprite)
        return sprite;
    // The sprite wraps once half its frame is past the left edge: with a frame 32 wide, at x -16
    // or less. The else matters, because the wrapped x equals PxG::width and would pass the
    // right-hand test at once, sending the sprite to 0.
    if (left && sprite->get_x() + sprite->frameWidth / 2.0 <= 0)
        sprite->set_x(PxG::width);
    else if (right && sprite->get_x() >= PxG::width)
        sprite->set_x(0);

    // The same rule vertically. The axes are tested separately, so a sprite leaving through a
    // corner can wrap on both in one call.
    if (top && sprite->get_y() + sprite->frameHeight / 2.0 <= 0)
        sprite->set_y(PxG::height);
    else if (bottom && sprite->get_y() >= PxG::height)
        sprite->set_y(0);
    return sprite;
}

std::shared_ptr<PxSprite> PxSpriteUtil::bound(const std::shared_ptr<PxSprite>& sprite, double minX,
                                              double maxX, double minY, double maxY)
{
    if (!sprite)
        return sprite;
    // A maximum of zero or less stands for the game's width, or its height below, so an area
    // ending at or before 0 can't be asked for.
    if (maxX <= 0)
        maxX = PxG::width;
    if (maxY <= 0)
        maxY = PxG::height;
    // Turns the limits for the right and bottom edges into limits for the sprite's position: maxX
    // 640 with a frame 32 wide lets x reach 608.
    maxX -= sprite->frameWidth;
    maxY -= sprite->frameHeight;
    // The maximum is applied last and wins when the area is smaller than the frame: minX 0, maxX
    // 20 and a frame 32 wide give x -12.
    sprite->set_x(std::min(maxX, std::max(minX, sprite->get_x())));
    sprite->set_y(std::min(maxY, std::max(minY, sprite->get_y())));
    return sprite;
}

void PxSpriteUtil::space(const std::vector<std::shared_ptr<PxObject>>& objects, double startX, double startY,
                         std::optional<double> horizontalSpacing, std::optional<double> verticalSpacing,
                         bool spaceFromBounds, const SpaceCallback& callback)
{
    // The first object anchors the row, so nothing is placed when it is null; later null entries
    // are merely skipped.
    if (objects.empty() || !objects.front())
        return;
    const auto& first = objects.front();
    double runningX, prevWidth = 0, runningY, prevHeight = 0;
    // An axis without spacing is left alone: its start value is ignored and objects keep their own
    // coordinate there.
    if (horizontalSpacing)
    {
        runningX = startX;
        // A previous width of 0 makes the spacing run from corner to corner instead of from the
        // edge of the object before.
        prevWidth = spaceFromBounds ? first->get_width() : 0;
    }
    else
        runningX = first->get_x();
    if (verticalSpacing)
    {
        runningY = startY;
        prevHeight = spaceFromBounds ? first->get_height() : 0;
    }
    else
        runningY = first->get_y();

    auto place = [&](const std::shared_ptr<PxObject>& object, double x, double y)
    {
        // With a callback the objects are not moved here; it receives the computed position and
        // decides what to do with it.
        if (callback)
            callback(object, x, y);
        else
        {
            object->set_x(x);
            object->set_y(y);
        }
    };
    place(first, runningX, runningY);

    for (size_t i = 1; i < objects.size(); ++i)
    {
        // A null entry leaves no gap, as the running position and the previous size stay those of
        // the last object placed.
        const auto& object = objects[i];
        if (!object)
            continue;
        double x = object->get_x(), y = object->get_y();
        if (horizontalSpacing)
        {
            // Example with startX 10, spacing 5 and widths 20 and 30 for the first two objects:
            // from bounds, the first three land at 10, 35 and 70; otherwise at 10, 15 and 20.
            x = runningX + prevWidth + *horizontalSpacing;
            runningX = x;
        }
        if (verticalSpacing)
        {
            y = runningY + prevHeight + *verticalSpacing;
            runningY = y;
        }
        place(object, x, y);
        // Measured after placing, so a size changed by the callback counts for the next gap. The
        // first object's size was read before its placing.
        if (spaceFromBounds)
        {
            prevWidth = object->get_width();
            prevHeight = object->get_height();
        }
    }
}

// --- fades

std::shared_ptr<PxSprite> PxSpriteUtil::fadeIn(const std::shared_ptr<PxSprite>& sprite, double duration,
                                               std::optional<bool> resetAlpha, TweenCallback onComplete)
{
    if (!sprite)
        return sprite;
    // Has to come before the tween is made, which takes its starting value from the current alpha.
    // Without the reset, a half-visible sprite fades from 0.5 to 1.
    if (resetAlpha.value_or(false))
        sprite->set_alpha(0);
    TweenOptions options;
    options.onComplete = std::move(onComplete);
    // Held weakly so that the running tween doesn't keep the sprite alive; once it is gone, the
    // steps do nothing.
    std::weak_ptr<PxSprite> target = sprite;
    PxTween::num(sprite->get_alpha(), 1, duration, std::move(options),
                 [target](double value)
                 {
                     if (auto s = target.lock())
                         alphaTween(*s, value);
                 });
    return sprite;
}

std::shared_ptr<PxSprite> PxSpriteUtil::fadeOut(const std::shared_ptr<PxSprite>& sprite, double duration,
                                                TweenCallback onComplete)
{
    if (!sprite)
        return sprite;
    TweenOptions options;
    options.onComplete = std::move(onComplete);
    std::weak_ptr<PxSprite> target = sprite;
    // Starts at the current alpha, so an already faint sprite takes the whole duration for the
    // smaller change.
    PxTween::num(sprite->get_alpha(), 0, duration, std::move(options),
                 [target](double value)
                 {
                     if (auto s = target.lock())
                         alphaTween(*s, value);
                 });
    return sprite;
}

void PxSpriteUtil::alphaTween(PxSprite& sprite, double value)
{
    sprite.set_alpha(value);
}

// --- vector drawing

std::shared_ptr<PxSprite> PxSpriteUtil::drawLine(const std::shared_ptr<PxSprite>& sprite, double startX,
                                                 double startY, double endX, double endY,
                                                 LineStyle* lineStyle, DrawStyle* drawStyle)
{
    LineStyle local;
    // Fill colour 0 means no fill, leaving just the stroke, for which defaultLine supplies a
    // record when none is given.
    beginDraw(0, defaultLine(lineStyle, local));
    nativeGfx->moveTo(startX, startY);
    nativeGfx->lineTo(endX, endY);
    return endDraw(sprite, drawStyle);
}

std::shared_ptr<PxSprite> PxSpriteUtil::drawCurve(const std::shared_ptr<PxSprite>& sprite, double startX,
                                                  double startY, double controlX, double controlY,
                                                  double anchorX, double anchorY, int32_t fillColor,
                                                  LineStyle* lineStyle, DrawStyle* drawStyle)
{
    LineStyle local;
    beginDraw(fillColor, defaultLine(lineStyle, local));
    nativeGfx->moveTo(startX, startY);
    nativeGfx->curveTo(controlX, controlY, anchorX, anchorY);
    return endDraw(sprite, drawStyle);
}

std::shared_ptr<PxSprite> PxSpriteUtil::drawRect(const std::shared_ptr<PxSprite>& sprite, double x, double y,
                                                 double width, double height, int32_t fillColor,
                                                 LineStyle* lineStyle, DrawStyle* drawStyle)
{
    // The record is passed on as it is, without defaultLine: a null lineStyle sets no stroke, so
    // the shape can be fill alone.
    beginDraw(fillColor, lineStyle);
    nativeGfx->drawRect(x, y, width, height);
    return endDraw(sprite, drawStyle);
}

std::shared_ptr<PxSprite> PxSpriteUtil::drawRoundRect(const std::shared_ptr<PxSprite>& sprite, double x,
                                                      double y, double width, double height,
                                                      double ellipseWidth, double ellipseHeight,
                                                      int32_t fillColor, LineStyle* lineStyle,
                                                      DrawStyle* drawStyle)
{
    beginDraw(fillColor, lineStyle);
    nativeGfx->drawRoundRect(x, y, width, height, ellipseWidth, ellipseHeight);
    return endDraw(sprite, drawStyle);
}

std::shared_ptr<PxSprite> PxSpriteUtil::drawCircle(const std::shared_ptr<PxSprite>& sprite, double x,
                                                   double y, double radius, int32_t fillColor,
                                                   LineStyle* lineStyle, DrawStyle* drawStyle)
{
    // Checked here, before the drawing helpers do, because the default centre and radius are read
    // from the sprite.
    if (!sprite)
        return sprite;
    // The value -1 asks for the sprite's middle on that axis, so a circle can't be centred on
    // exactly -1. The midpoint is turned into a position within the sprite: midpoint 116 on a
    // sprite at x 100 gives 16.
    if (x == -1 || y == -1)
    {
        PxPoint* midpoint = sprite->getGraphicMidpoint();
        if (x == -1)
            x = midpoint->get_x() - sprite->get_x();
        if (y == -1)
            y = midpoint->get_y() - sprite->get_y();
        // The midpoint is a pooled point and goes back once both coordinates are read; it must not
        // be used after this.
        midpoint->put();
    }
    // Any radius below 1, fractions included, becomes half the shorter frame side: a 32 by 20
    // frame gives 10.
    if (radius < 1)
        radius = std::min(sprite->frameWidth, sprite->frameHeight) / 2.0;
    beginDraw(fillColor, lineStyle);
    nativeGfx->drawCircle(x, y, radius);
    return endDraw(sprite, drawStyle);
}

std::shared_ptr<PxSprite> PxSpriteUtil::drawEllipse(const std::shared_ptr<PxSprite>& sprite, double x,
                                                    double y, double width, double height, int32_t fillColor,
                                                    LineStyle* lineStyle, DrawStyle* drawStyle)
{
    beginDraw(fillColor, lineStyle);
    nativeGfx->drawEllipse(x, y, width, height);
    return endDraw(sprite, drawStyle);
}

std::shared_ptr<PxSprite> PxSpriteUtil::drawTriangle(const std::shared_ptr<PxSprite>& sprite, double x,
                                                     double y, double height, int32_t fillColor,
                                                     LineStyle* lineStyle, DrawStyle* drawStyle)
{
    beginDraw(fillColor, lineStyle);
    // Runs from the apex round the base and back. For x 0, y 0 and height 10 the corners are (5,
    // 0), (10, 10) and (0, 10), so the base is as wide as the triangle is high. The last line
    // draws the third side's stroke.
    nativeGfx->moveTo(x + height / 2, y);
    nativeGfx->lineTo(x + height, y + height);
    nativeGfx->lineTo(x, y + height);
    nativeGfx->lineTo(x + height / 2, y);
    return endDraw(sprite, drawStyle);
}

std::shared_ptr<PxSprite> PxSpriteUtil::drawPolygon(const std::shared_ptr<PxSprite>& sprite,
                                                    const std::vector<PxPoint*>& vertices, int32_t fillColor,
                                                    LineStyle* lineStyle, DrawStyle* drawStyle)
{
    if (vertices.empty() || !vertices.front())
        return sprite;
    beginDraw(fillColor, lineStyle);
    nativeGfx->moveTo(vertices.front()->get_x(), vertices.front()->get_y());
    // Null vertices are passed over, joining their neighbours directly. No line is added back to
    // the first vertex; a caller who wants that side drawn repeats the vertex at the end.
    for (size_t i = 1; i < vertices.size(); ++i)
        if (vertices[i])
            nativeGfx->lineTo(vertices[i]->get_x(), vertices[i]->get_y());
    return endDraw(sprite, drawStyle);
}

void PxSpriteUtil::beginDraw(int32_t fillColor, LineStyle* lineStyle)
{
    makeCanvas();
    // Without this the previous shape would still be on the canvas and be stamped again with the
    // new one.
    nativeGfx->clear();
    setLineStyle(lineStyle);
    // Opaque black is 0xFF000000, not 0, and so still fills.
    if (fillColor != 0)
        nativeGfx->beginFill(rgbOf(fillColor), alphaOf(fillColor));
}

std::shared_ptr<PxSprite> PxSpriteUtil::endDraw(const std::shared_ptr<PxSprite>& sprite, DrawStyle* drawStyle)
{
    makeCanvas();
    nativeGfx->endFill();
    return updateSpriteGraphic(sprite, drawStyle);
}

std::shared_ptr<PxSprite> PxSpriteUtil::updateSpriteGraphic(const std::shared_ptr<PxSprite>& sprite,
                                                            DrawStyle* drawStyle)
{
    // Needed for a call that doesn't come through beginDraw, as the canvas is dereferenced below.
    makeCanvas();
    DrawStyle local;
    DrawStyle& style = drawStyle ? *drawStyle : local;
    // Written into the caller's record when there is one, even if no sprite follows; the draw
    // below relies on the value being present.
    if (!style.smoothing)
        style.smoothing = false;
    if (!sprite)
        return sprite;
    auto pixels = sprite->get_pixels();
    if (!pixels)
        return sprite;
    // Draws over what the pixels already hold, so successive shapes add up on the sprite.
    // Transforms and clip left out of the style are passed as null.
    pixels->draw(*nativeGfxSprite, style.matrix ? &*style.matrix : nullptr,
                 style.colorTransform ? &*style.colorTransform : nullptr,
                 style.blendMode.value_or(displaykit::BlendMode::NORMAL),
                 style.clipRect ? &*style.clipRect : nullptr, *style.smoothing);
    // The bitmap was changed in place, without set_pixels, so the sprite has to be marked as
    // changed here.
    sprite->dirty = true;
    return sprite;
}

void PxSpriteUtil::setLineStyle(LineStyle* lineStyle)
{
    if (!lineStyle)
        return;
    makeCanvas();
    // The fallback is opaque black and is not written back to the record. drawLine and drawCurve
    // never reach it, since defaultLine has already filled in white.
    const int32_t color = lineStyle->color.value_or(static_cast<int32_t>(0xFF000000));
    // This and the next two defaults are stored in the record, which the dereferences in the
    // lineStyle call depend on.
    if (!lineStyle->thickness)
        lineStyle->thickness = 1;
    if (!lineStyle->pixelHinting)
        lineStyle->pixelHinting = false;
    if (!lineStyle->miterLimit)
        lineStyle->miterLimit = 3;
    nativeGfx->lineStyle(*lineStyle->thickness, rgbOf(color), alphaOf(color), *lineStyle->pixelHinting,
                         lineStyle->scaleMode, lineStyle->capsStyle, lineStyle->jointStyle,
                         *lineStyle->miterLimit);
}

LineStyle PxSpriteUtil::getDefaultLineStyle(LineStyle* lineStyle)
{
    // Only colour and thickness are set here; pixel hinting and miter limit stay empty until
    // setLineStyle fills them.
    if (!lineStyle)
    {
        LineStyle fresh;
        fresh.color = static_cast<int32_t>(0xFFFFFFFF);
        fresh.thickness = 1;
        return fresh;
    }
    if (!lineStyle->thickness)
        lineStyle->thickness = 1;
    if (!lineStyle->color)
        lineStyle->color = static_cast<int32_t>(0xFFFFFFFF);
    // A copy, though the caller's record has been completed too.
    return *lineStyle;
}

std::shared_ptr<PxSprite> PxSpriteUtil::fill(const std::shared_ptr<PxSprite>& sprite, int32_t fillColor)
{
    if (!sprite)
        return sprite;
    auto pixels = sprite->get_pixels();
    if (!pixels)
        return sprite;
    // Covers the whole bitmap and passes the colour with its alpha byte, unlike beginDraw, which
    // splits the two.
    pixels->fillRect(pixels->rect(), uint32_t(fillColor));
    // When the sprite's pixels are its frame pixels, the fill has already reached them and no mark
    // is needed.
    if (pixels != sprite->framePixels)
        sprite->dirty = true;
    return sprite;
}

} // namespace pxl
