/*
 * Shows a view of the world in one of two modes, chosen by PxG::renderBlit: drawing straight into
 * a bitmap buffer, or queuing quads and triangles as linked items that render() plays back. Size
 * and zoom feed derived offsets that place the display objects and shift what is drawn. update()
 * follows the target, limits the scroll, advances the effects and places the native sprite, in
 * that order. In queued mode the draw calls append items, render() reads them, and
 * clearDrawStack() recycles them for later batches. Points and rects are taken from pools and must
 * be given back.
 */
#include "pxl/PxCamera.h"

#include "pxl/PxG.h"
#include "pxl/PxObject.h"
#include "pxl/PxSprite.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/tile/PxDrawQuadsItem.h"
#include "pxl/graphics/tile/PxDrawTrianglesItem.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/system/frontEnds/CameraFrontEnd.h"
#include "pxl/system/scaleModes/BaseScaleMode.h"
#include "pxl/util/PxDestroyUtil.h"

#include "displaykit/display/Graphics.h"
#include "displaykit/geom/ColorTransform.h"
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <algorithm>
#include <cmath>

namespace pxl
{

namespace
{
// Sends the resize signal, which changes of scale use as well as changes of size. While the
// constructor runs, no shared_ptr owns the camera yet, so lock() gives null and listeners are
// passed a null camera.
void announceResized(PxCamera& camera)
{
    if (PxG::cameras)
        PxG::cameras->cameraResized.dispatch(
            std::static_pointer_cast<PxCamera>(camera.weak_from_this().lock()));
}

// A colour change other than 1 in a red, green or blue multiplier.
bool hasRGBMultipliers(const displaykit::ColorTransform* t)
{
    return t && (t->redMultiplier != 1 || t->greenMultiplier != 1 || t->blueMultiplier != 1);
}

// Any offset other than 0, alpha included.
bool hasRGBAOffsets(const displaykit::ColorTransform* t)
{
    return t && (t->redOffset != 0 || t->greenOffset != 0 || t->blueOffset != 0 || t->alphaOffset != 0);
}

// Strict overlap: touching edges do not count.
bool overlapsStrictly(const PxRect& view, const PxRect& r)
{
    // With a view from 0 to 640, a rect from 640 to 700 fails because 640 > 640 is false. A rect
    // of zero size strictly inside the view passes.
    return r.x + r.width > view.x && view.x + view.width > r.x && r.y + r.height > view.y &&
           view.y + view.height > r.y;
}
} // namespace

// The steps build on each other: points and sprites first, then the size, then the bitmaps or
// canvas made from that size, then the zoom. A width or height of 0 or less takes the game's size,
// and a zoom of 0 takes defaultZoom.
PxCamera::PxCamera(int32_t x, int32_t y, int32_t width, int32_t height, double zoom)
{
    scroll = PxPoint::get();
    _nativeOffset = PxPoint::get();
    targetOffset = PxPoint::get();
    followLead = PxPoint::get();
    _scrollTarget = PxPoint::get();
    _point = PxPoint::get();
    _followLerp = 60.0 / PxG::get_updateFramerate();
    nativeSprite = displaykit::Sprite::create();
    _scrollRect = displaykit::Sprite::create();

    set_x(x);
    set_y(y);
    set_width(width <= 0 ? PxG::width : width);
    set_height(height <= 0 ? PxG::height : height);
    _nativeRect = displaykit::Rectangle(0, 0, _width, _height);

    nativeSprite->addChild(_scrollRect);
    // updateScrollRect() does nothing while this rectangle is unset, so it is set before the zoom
    // is applied below.
    _scrollRect->scrollRect = displaykit::Rectangle();

    pixelPerfectRender = PxG::renderBlit;

    if (PxG::renderBlit)
    {
        // At least one pixel each way, so a bitmap can be made even when the camera has no size
        // yet.
        buffer = displaykit::BitmapData::create(std::max(_width, 1), std::max(_height, 1), true, 0);
        if (PxG::bitmap)
        {
            // The screen sprite wraps the same buffer the camera draws into, so it shows the
            // camera's picture without a copy. Its origin is moved to the top left corner.
            screen = rt::make<PxSprite>();
            screen->set_pixels(buffer);
            screen->origin->set(0, 0);
        }
        _nativeBitmap = std::make_shared<displaykit::Bitmap>(buffer);
        _scrollRect->addChild(_nativeBitmap);
        _fill = displaykit::BitmapData::create(std::max(_width, 1), std::max(_height, 1), true, 0);
    }
    else
    {
        canvas = displaykit::Sprite::create();
        _scrollRect->addChild(canvas);
    }

    set_color(0xFFFFFFFF);

    const double z = zoom == 0 ? defaultZoom : zoom;
    // Set before setScale(), because the view offsets measure the current scale against
    // initialZoom.
    initialZoom = z;
    _zoom = z;
    setScale(z, z);

    updateScrollRect();
    updateNativeOffset();
    updateNativeSpritePosition();
    updateInternalSpritePositions();

    bgColor = PxG::cameras ? PxG::cameras->get_bgColor() : 0xFF000000u;
}

// Gives back whatever pooled points and rects are still held. destroy() has already cleared the
// fields it returned, so an object is not put back twice when both run.
PxCamera::~PxCamera()
{
    PxDestroyUtil::put(scroll);
    PxDestroyUtil::put(_nativeOffset);
    PxDestroyUtil::put(targetOffset);
    PxDestroyUtil::put(deadzone);
    PxDestroyUtil::put(followLead);
    PxDestroyUtil::put(_scrollTarget);
    PxDestroyUtil::put(_point);
    PxDestroyUtil::put(_lastTargetPosition);
}

// The factor the scale mode stretches the game by, or 1 when there is no scale mode. Positions and
// sizes are kept in game pixels and multiplied by it only when display objects are placed.
double PxCamera::gameScaleX() const
{
    const auto& mode = PxG::get_scaleMode();
    return mode ? mode->scale->get_x() : 1.0;
}

double PxCamera::gameScaleY() const
{
    const auto& mode = PxG::get_scaleMode();
    return mode ? mode->scale->get_y() : 1.0;
}

double PxCamera::set_x(double value)
{
    _x = value;
    updateNativeSpritePosition();
    return value;
}

double PxCamera::set_y(double value)
{
    _y = value;
    updateNativeSpritePosition();
    return value;
}

// Ignores zero, negative and unchanged values but still returns the argument, so the result is not
// proof of the current width. The derived values must be refreshed after _width changes, and
// listeners are told last so that they see them complete. The native sprite itself moves at the
// next updateNativeSpritePosition(), which update() calls.
int32_t PxCamera::set_width(int32_t value)
{
    if (value > 0 && value != _width)
    {
        _width = value;
        calcOffsetX();
        updateNativeOffset();
        updateScrollRect();
        updateInternalSpritePositions();
        announceResized(*this);
    }
    return value;
}

int32_t PxCamera::set_height(int32_t value)
{
    if (value > 0 && value != _height)
    {
        _height = value;
        calcOffsetY();
        updateNativeOffset();
        updateScrollRect();
        updateInternalSpritePositions();
        announceResized(*this);
    }
    return value;
}

// Unlike setScale(), this also records _zoom, which the scroll limits, the shake and the transform
// methods read. Zero means defaultZoom, and the result is the zoom really stored.
double PxCamera::set_zoom(double value)
{
    _zoom = value == 0 ? defaultZoom : value;
    setScale(_zoom, _zoom);
    return _zoom;
}

double PxCamera::set_alpha(double value)
{
    _alpha = std::clamp(value, 0.0, 1.0);
    if (_nativeBitmap)
        _nativeBitmap->alpha = value;
    else if (canvas)
        canvas->alpha = value;
    return value;
}

double PxCamera::set_angle(double value)
{
    _angle = value;
    if (nativeSprite)
        nativeSprite->rotation = value;
    return value;
}

// Tints the whole view by turning each colour byte into a multiplier from 0 to 1. For 0xFF8000,
// red is 255 / 255 = 1, green is 128 / 255 or about 0.5, and blue is 0. The alpha byte of the
// value is not used here.
uint32_t PxCamera::set_color(uint32_t value)
{
    _color = value;
    displaykit::DisplayObject* target = PxG::renderBlit
                                            ? static_cast<displaykit::DisplayObject*>(_nativeBitmap.get())
                                            : static_cast<displaykit::DisplayObject*>(canvas.get());
    if (!target)
        return value;
    target->colorTransform.redMultiplier = double((value >> 16) & 0xFF) / 255.0;
    target->colorTransform.greenMultiplier = double((value >> 8) & 0xFF) / 255.0;
    target->colorTransform.blueMultiplier = double(value & 0xFF) / 255.0;
    return value;
}

bool PxCamera::set_antialiasing(bool value)
{
    _antialiasing = value;
    if (PxG::renderBlit && _nativeBitmap)
        _nativeBitmap->smoothing = value;
    return value;
}

// The native sprite is hidden along with the flag, since its picture would otherwise stay on
// display.
bool PxCamera::set_visible(bool value)
{
    if (nativeSprite)
        nativeSprite->visible = value;
    return PxBasic::set_visible(value);
}

void PxCamera::setPosition(double x, double y)
{
    set_x(x);
    set_y(y);
}

void PxCamera::setSize(int32_t width, int32_t height)
{
    set_width(width);
    set_height(height);
}

// Applies a zoom per axis and refreshes everything derived from it. A factor that is zero,
// infinite or NaN is replaced by the current one for that axis. The total scale adds the scale
// mode's stretch: a factor of 2 under a game scale of 1.5 gives 3.
void PxCamera::setScale(double x, double y)
{
    // A zero or undefined factor would make every view offset infinite or NaN.
    if (x == 0 || !std::isfinite(x))
        x = scaleX;
    if (y == 0 || !std::isfinite(y))
        y = scaleY;
    if (x == 0 || y == 0)
        return; // nothing to keep yet: a camera made before any zoom is known
    scaleX = x;
    scaleY = y;
    totalScaleX = scaleX * gameScaleX();
    totalScaleY = scaleY * gameScaleY();

    if (PxG::renderBlit)
    {
        updateBlitMatrix();
        if (_nativeBitmap)
        {
            // When zoomed out, the scaling is done while drawing into the buffer, so the bitmap
            // stays at the initial zoom. Otherwise the buffer holds unscaled pixels and the bitmap
            // is enlarged as a whole.
            if (_useBlitMatrix)
            {
                _nativeBitmap->scaleX = initialZoom * gameScaleX();
                _nativeBitmap->scaleY = initialZoom * gameScaleY();
            }
            else
            {
                _nativeBitmap->scaleX = totalScaleX;
                _nativeBitmap->scaleY = totalScaleY;
            }
        }
    }

    calcOffsetX();
    calcOffsetY();
    updateScrollRect();
    updateInternalSpritePositions();
    announceResized(*this);
}

// For a change of the game's scale. Passing the present factors back to setScale() recomputes the
// totals with the new stretch; the native offset needs its own call because setScale() leaves it
// alone.
void PxCamera::onResize()
{
    updateNativeOffset();
    setScale(scaleX, scaleY);
}

// Works out how much of the width the zoom hides on each side. With a width of 640, an initial
// zoom of 1 and a scale of 2, the offset is 0.5 * 640 * 1 / 2 = 160, so 160 to 480 is visible and
// viewWidth is 320. At a scale of 0.5 the offset is -320 and viewWidth is 1280.
void PxCamera::calcOffsetX()
{
    viewOffsetX = scaleX == 0 ? 0 : 0.5 * _width * (scaleX - initialZoom) / scaleX;
    viewOffsetWidth = _width - viewOffsetX;
    viewWidth = _width - 2 * viewOffsetX;
}

void PxCamera::calcOffsetY()
{
    viewOffsetY = scaleY == 0 ? 0 : 0.5 * _height * (scaleY - initialZoom) / scaleY;
    viewOffsetHeight = _height - viewOffsetY;
    viewHeight = _height - 2 * viewOffsetY;
}

// Half the displayed size. It places the native sprite at the centre of the view, so a rotation
// turns the view about its middle.
void PxCamera::updateNativeOffset()
{
    if (_nativeOffset)
        _nativeOffset->set(_width * 0.5 * gameScaleX() * initialZoom,
                           _height * 0.5 * gameScaleY() * initialZoom);
}

// Writes the rest position, overwriting any shake. A camera at x 10 with a width of 640 and scales
// of 1 puts the sprite at 330; updateScrollRect() shifts the content back by 320, so the left edge
// shows at 10.
void PxCamera::updateNativeSpritePosition()
{
    if (!nativeSprite || !_nativeOffset)
        return;
    nativeSprite->x = _x * gameScaleX() + _nativeOffset->get_x();
    nativeSprite->y = _y * gameScaleY() + _nativeOffset->get_y();
}

// Clips the view to its displayed size, which depends on the initial zoom and not on the current
// one: zooming changes what is seen, not the area it takes up.
void PxCamera::updateScrollRect()
{
    if (!_scrollRect || !_scrollRect->scrollRect)
        return;
    displaykit::Rectangle rect(0, 0, _width * initialZoom * gameScaleX(),
                               _height * initialZoom * gameScaleY());
    // The rectangle is a value, so the changed copy has to be assigned back as a whole.
    _scrollRect->scrollRect = rect;
    _scrollRect->x = -0.5 * rect.width;
    _scrollRect->y = -0.5 * rect.height;
}

void PxCamera::updateInternalSpritePositions()
{
    if (PxG::renderBlit)
    {
        if (_nativeBitmap)
        {
            _nativeBitmap->x = 0;
            _nativeBitmap->y = 0;
        }
    }
    else if (canvas)
    {
        // Shifts the enlarged canvas so that zooming keeps the middle in place. For a width of 640
        // at scale 2 from an initial zoom of 1, x is -320, which brings view offset 160 times 2 to
        // the left edge of the clip area.
        canvas->x = -0.5 * _width * (scaleX - initialZoom) * gameScaleX();
        canvas->y = -0.5 * _height * (scaleY - initialZoom) * gameScaleY();
        canvas->scaleX = totalScaleX;
        canvas->scaleY = totalScaleY;
    }
}

// Following runs before updateScroll(), so the scroll bounds win over the target's position. The
// sprite position is rewritten every step, which removes the previous step's shake before a new
// one is added.
void PxCamera::update(double elapsed)
{
    if (target)
        updateFollow();
    updateScroll();
    updateFlash(elapsed);
    updateFade(elapsed);
    if (nativeSprite)
    {
        // The filter list is copied to the sprite on each step, so edits to the stored filters or
        // to filtersEnabled take effect at the next update().
        if (filtersEnabled && _hasFilters)
            nativeSprite->filters = _filters;
        else
            nativeSprite->filters.clear();
    }
    updateNativeSpritePosition();
    // Last: the displacement holds for this frame only, the next step starts from the rest position.
    updateShake(elapsed);
}

// Children are detached while both ends of the link still exist, and only then are the pointers
// dropped. scroll and targetOffset are null afterwards, so update() and the follow methods must
// not be called on a destroyed camera.
void PxCamera::destroy()
{
    if (nativeSprite && _scrollRect)
        PxDestroyUtil::removeChild(nativeSprite, _scrollRect);
    if (PxG::renderBlit)
    {
        if (_scrollRect && _nativeBitmap)
            PxDestroyUtil::removeChild(_scrollRect, _nativeBitmap);
        screen = PxDestroyUtil::destroy(screen);
        buffer = nullptr;
        _nativeBitmap = nullptr;
        _fill = PxDestroyUtil::dispose(_fill);
    }
    else
    {
        if (_scrollRect && canvas)
            PxDestroyUtil::removeChild(_scrollRect, canvas);
        if (canvas)
            canvas->removeChildren();
        canvas = nullptr;
        // Resets the queued items, so that they stop being part of a pending frame.
        clearDrawStack();
    }
    scroll = PxDestroyUtil::put(scroll);
    targetOffset = PxDestroyUtil::put(targetOffset);
    deadzone = PxDestroyUtil::put(deadzone);
    target = nullptr;
    _fxFlashComplete = nullptr;
    _fxFadeComplete = nullptr;
    _fxShakeComplete = nullptr;
    nativeSprite = nullptr;
    _scrollRect = nullptr;
    _filters.clear();
    PxBasic::destroy();
}

void PxCamera::setFilters(std::vector<std::shared_ptr<displaykit::BitmapFilter>> filters)
{
    _filters = std::move(filters);
    _hasFilters = true;
}

// Paints the visible area in one colour. Buffer mode takes the opacity from the colour's alpha
// byte and ignores fxAlpha and graphics; canvas mode takes it from fxAlpha and ignores blendAlpha.
void PxCamera::fill(uint32_t color, bool blendAlpha, double fxAlpha, displaykit::Graphics* graphics)
{
    if (PxG::renderBlit)
    {
        if (!buffer || buffer->disposed())
            return;
        // fillRect() replaces pixels, so a see-through colour would erase the picture instead of
        // covering it. Filling a spare bitmap and copying it with alpha merging blends it over
        // what is already drawn.
        if (blendAlpha && _fill && !_fill->disposed())
        {
            _fill->fillRect(_nativeRect, color);
            buffer->copyPixels(*_fill, _nativeRect, _nativePoint, nullptr, nullptr, true);
        }
        else
            buffer->fillRect(_nativeRect, color);
        return;
    }
    // A fully transparent fill would add drawing work with nothing to see.
    if (fxAlpha == 0)
        return;
    displaykit::Graphics* target = graphics ? graphics : (canvas ? canvas->graphics.get() : nullptr);
    if (!target)
        return;
    target->beginFill(color, fxAlpha);
    // One pixel wider on every side, so that rounding leaves no uncovered edge. With offsets of
    // 160 and 120 and a view of 320 by 240, the rectangle starts at 159, 119 and measures 322 by
    // 242.
    target->drawRect(viewOffsetX - 1, viewOffsetY - 1, viewWidth + 2, viewHeight + 2);
    target->endFill();
}

// Remakes the bitmaps when their size no longer matches the camera's, which set_width() and
// set_height() do not do themselves. The matrix is rebuilt even if the size is unchanged, so it
// takes in the current view offsets.
void PxCamera::checkResize()
{
    if (!PxG::renderBlit)
        return;
    if (buffer && (_width != buffer->get_width() || _height != buffer->get_height()))
    {
        // Held before set_pixels() replaces the screen's graphic, so that the old one can be
        // released from the bitmap cache once nothing uses it.
        std::shared_ptr<PxGraphic> old = screen ? screen->get_graphic() : nullptr;
        buffer = displaykit::BitmapData::create(_width, _height, true, 0);
        if (screen)
        {
            screen->set_pixels(buffer);
            screen->origin->set(0, 0);
        }
        // The bitmap on display must point at the new buffer, or it would go on showing the old
        // one.
        if (_nativeBitmap)
            _nativeBitmap->bitmapData = buffer;
        _nativeRect.width = _width;
        _nativeRect.height = _height;
        PxDestroyUtil::dispose(_fill);
        _fill = displaykit::BitmapData::create(_width, _height, true, 0);
        if (old && PxG::bitmap)
            PxG::bitmap->removeIfNoUse(old);
    }
    updateBlitMatrix();
}

// Maps view coordinates to buffer pixels: shift first, then scale. It is needed only when zoomed
// out, where more of the world is seen than the buffer has pixels. At a scale of 0.5 and an offset
// of -320, x 0 goes to 160 and x 960 goes to 640, the right edge.
void PxCamera::updateBlitMatrix()
{
    _blitMatrix.identity();
    _blitMatrix.translate(-viewOffsetX, -viewOffsetY);
    _blitMatrix.scale(scaleX, scaleY);
    _useBlitMatrix = initialZoom > scaleX || initialZoom > scaleY;
}

// The running quad item when it takes quads of these settings; inline, as every sprite drawn asks.
inline bool PxCamera::continuesQuadBatch(const std::shared_ptr<PxGraphic>& graphic, bool colored,
                                         bool hasColorOffsets, std::optional<displaykit::BlendMode> blend,
                                         bool smooth, const std::shared_ptr<PxGraphicsShader>& shader) const
{
    // _headTiles is the newest quad item, so when the current item is of the quad kind the two are
    // the same. A triangle item in between ends the batch, which keeps the drawing order.
    const PxDrawQuadsItem* head = _headTiles.get();
    return _currentDrawItem && _currentDrawItem->type == PxDrawItemType::TILES && head &&
           head->graphics == graphic && head->colored == colored &&
           head->hasColorOffsets == hasColorOffsets && head->blending == PxDrawBaseItem::blendToInt(blend) &&
           head->blend == blend && head->antialiasing == smooth && head->shader == shader;
}

// Buffer mode draws the pixels at once and needs no frame; queued mode uses the frame and its
// parent graphic and ignores pixels. A missing input for the mode in use means nothing is drawn.
void PxCamera::drawPixels(const std::shared_ptr<PxFrame>& frame,
                          const std::shared_ptr<displaykit::BitmapData>& pixels, const PxMatrix& matrix,
                          const displaykit::ColorTransform* transform,
                          std::optional<displaykit::BlendMode> blend, bool smoothing,
                          const std::shared_ptr<PxGraphicsShader>& shader)
{
    if (PxG::renderBlit)
    {
        if (!pixels || !buffer)
            return;
        // The caller's matrix is const, so the camera's shift or scale is added to a scratch copy.
        _helperMatrix.setTo(matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty);
        if (_useBlitMatrix)
        {
            _helperMatrix.concat(_blitMatrix);
            buffer->draw(*pixels, &_helperMatrix, nullptr, displaykit::BlendMode::NORMAL, nullptr,
                         smoothing || _antialiasing);
        }
        else
        {
            // No scaling here: the bitmap on display carries the zoom, and only the hidden margin
            // is taken off.
            _helperMatrix.translate(-viewOffsetX, -viewOffsetY);
            buffer->draw(*pixels, &_helperMatrix, nullptr, blend.value_or(displaykit::BlendMode::NORMAL),
                         nullptr, smoothing || _antialiasing);
        }
        return;
    }
    if (!frame)
        return;
    const bool isColored = hasRGBMultipliers(transform);
    const bool hasColorOffsets = hasRGBAOffsets(transform);
    // Picks the running item or a new one without copying a shared_ptr, since this runs for each
    // sprite drawn.
    PxDrawQuadsItem& batch =
        continuesQuadBatch(frame->parent, isColored, hasColorOffsets, blend, smoothing, shader)
            ? *_headTiles
            : *newQuadBatch(frame->parent, isColored, hasColorOffsets, blend, smoothing, shader);
    batch.addQuad(*frame, matrix, transform);
}

// Requires a live buffer, which it does not test for. The zoomed-out case has to scale, so it uses
// a matrix draw; otherwise a plain pixel copy with alpha merging is enough. With no source
// rectangle, the copy takes the whole bitmap.
void PxCamera::copyPixelsBlitAnyWay(const displaykit::BitmapData& pixels,
                                    const displaykit::Rectangle* sourceRect,
                                    const displaykit::Point& destPoint, bool smoothing)
{
    if (_useBlitMatrix)
    {
        _helperMatrix.identity();
        _helperMatrix.translate(destPoint.x, destPoint.y);
        _helperMatrix.concat(_blitMatrix);
        buffer->draw(pixels, &_helperMatrix, nullptr, displaykit::BlendMode::NORMAL, nullptr,
                     smoothing || _antialiasing);
        return;
    }
    // Truncated toward zero, as the platform's copy takes whole pixels.
    _helperPoint.setTo(std::trunc(destPoint.x - viewOffsetX), std::trunc(destPoint.y - viewOffsetY));
    const displaykit::Rectangle whole(0, 0, pixels.get_width(), pixels.get_height());
    buffer->copyPixels(pixels, sourceRect ? *sourceRect : whole, _helperPoint, nullptr, nullptr, true);
}

void PxCamera::copyPixels(const std::shared_ptr<PxFrame>& frame,
                          const std::shared_ptr<displaykit::BitmapData>& pixels,
                          const displaykit::Rectangle* sourceRect, const displaykit::Point& destPoint,
                          const displaykit::ColorTransform* transform,
                          std::optional<displaykit::BlendMode> blend, bool smoothing,
                          const std::shared_ptr<PxGraphicsShader>& shader)
{
    if (PxG::renderBlit)
    {
        if (pixels)
            copyPixelsBlit(*pixels, sourceRect, destPoint, smoothing);
        else if (frame && buffer)
        {
            // Without a pixel bitmap the frame paints itself into the buffer at the point as
            // given.
            _helperPoint.setTo(destPoint.x, destPoint.y);
            frame->paint(buffer, &_helperPoint, true);
        }
        return;
    }
    if (!frame)
        return;
    // addQuad() takes a matrix, so the destination point becomes a plain translation, with the
    // frame's own offset added.
    _helperMatrix.identity();
    _helperMatrix.translate(destPoint.x + frame->offset->get_x(), destPoint.y + frame->offset->get_y());
    const bool isColored = hasRGBMultipliers(transform);
    const bool hasColorOffsets = hasRGBAOffsets(transform);
    startQuadBatch(frame->parent, isColored, hasColorOffsets, blend, smoothing, shader)
        ->addQuad(*frame, _helperMatrix, transform);
}

// ---- the draw stack ----

void PxCamera::resetDrawStorage()
{
    _storageTilesHead = nullptr;
    _storageTrianglesHead = nullptr;
    drawVertices = {};
    trianglesSprite = nullptr;
    tileGamePixels = true;
    PxDrawBaseItem::drawCalls = 0;
}

// Appends to the list render() walks. The first item becomes its head; later ones are linked
// behind the current item, so playback follows the order of the draw calls.
void PxCamera::pushDrawItem(const std::shared_ptr<PxDrawBaseItem>& item)
{
    if (!_headOfDrawStack)
        _headOfDrawStack = item;
    if (_currentDrawItem)
        _currentDrawItem->next = item;
    _currentDrawItem = item;
}

// The result refers to the _headTiles field itself, so it stands for another item once a further
// batch starts. Copy the pointer if it must outlast that.
const std::shared_ptr<PxDrawQuadsItem>&
PxCamera::startQuadBatch(const std::shared_ptr<PxGraphic>& graphic, bool colored, bool hasColorOffsets,
                         std::optional<displaykit::BlendMode> blend, bool smooth,
                         const std::shared_ptr<PxGraphicsShader>& shader)
{
    if (continuesQuadBatch(graphic, colored, hasColorOffsets, blend, smooth, shader))
        return _headTiles;
    return newQuadBatch(graphic, colored, hasColorOffsets, blend, smooth, shader);
}

const std::shared_ptr<PxDrawQuadsItem>&
PxCamera::newQuadBatch(const std::shared_ptr<PxGraphic>& graphic, bool colored, bool hasColorOffsets,
                       std::optional<displaykit::BlendMode> blend, bool smooth,
                       const std::shared_ptr<PxGraphicsShader>& shader)
{
    const int32_t blending = PxDrawBaseItem::blendToInt(blend);
    std::shared_ptr<PxDrawQuadsItem> item;
    if (_storageTilesHead)
    {
        // The next stored item is fetched before reset(), so the rest of the storage list is kept
        // whatever reset() does to the link.
        item = _storageTilesHead;
        auto newHead = std::dynamic_pointer_cast<PxDrawQuadsItem>(item->nextTyped);
        item->reset();
        _storageTilesHead = newHead;
    }
    else
        item = std::make_shared<PxDrawQuadsItem>();

    item->graphics = graphic;
    item->antialiasing = smooth;
    item->colored = colored;
    item->hasColorOffsets = hasColorOffsets;
    item->blending = blending;
    item->blend = blend;
    item->shader = shader;

    // Each item sits in two lists: nextTyped joins items of one kind, newest first, for recycling,
    // and next gives the drawing order across kinds.
    item->nextTyped = _headTiles;
    _headTiles = item;
    pushDrawItem(item);
    return _headTiles;
}

// Joins the running triangle item only if it is the latest item of any kind and its graphic,
// smoothing, colouring and blend match. A quad drawn in between starts a new item, or the
// triangles would appear beneath it.
std::shared_ptr<PxDrawTrianglesItem> PxCamera::startTrianglesBatch(const std::shared_ptr<PxGraphic>& graphic,
                                                                   bool smoothing, bool isColored,
                                                                   std::optional<displaykit::BlendMode> blend)
{
    const int32_t blending = PxDrawBaseItem::blendToInt(blend);
    if (_currentDrawItem && _currentDrawItem->type == PxDrawItemType::TRIANGLES && _headTriangles &&
        _headTriangles->graphics == graphic && _headTriangles->antialiasing == smoothing &&
        _headTriangles->colored == isColored && _headTriangles->blending == blending)
        return _headTriangles;
    return getNewDrawTrianglesItem(graphic, smoothing, isColored, blend);
}

// Makes a new item without trying to join the running one, taking it from storage where possible.
// As with quads, the settings are written after reset(), and the item is then linked into both
// lists.
std::shared_ptr<PxDrawTrianglesItem>
PxCamera::getNewDrawTrianglesItem(const std::shared_ptr<PxGraphic>& graphic, bool smoothing, bool isColored,
                                  std::optional<displaykit::BlendMode> blend)
{
    std::shared_ptr<PxDrawTrianglesItem> item;
    if (_storageTrianglesHead)
    {
        item = _storageTrianglesHead;
        auto newHead = std::dynamic_pointer_cast<PxDrawTrianglesItem>(item->nextTyped);
        item->reset();
        _storageTrianglesHead = newHead;
    }
    else
        item = std::make_shared<PxDrawTrianglesItem>();

    item->antialiasing = smoothing;
    item->blending = PxDrawBaseItem::blendToInt(blend);
    item->graphics = graphic;
    item->colored = isColored;

    item->nextTyped = _headTriangles;
    _headTriangles = item;
    pushDrawItem(item);
    return item;
}

// Moves the frame's items into storage, one kind after the other, so later frames reuse them
// instead of allocating. It has to run between frames, or the next render() would play the old
// items again.
void PxCamera::clearDrawStack()
{
    std::shared_ptr<PxDrawQuadsItem> currTiles = _headTiles;
    while (currTiles)
    {
        // Read before nextTyped is pointed at the storage list, which would otherwise cut off the
        // rest of the walk.
        auto newTilesHead = std::dynamic_pointer_cast<PxDrawQuadsItem>(currTiles->nextTyped);
        currTiles->reset();
        currTiles->nextTyped = _storageTilesHead;
        _storageTilesHead = currTiles;
        currTiles = newTilesHead;
    }

    std::shared_ptr<PxDrawTrianglesItem> currTriangles = _headTriangles;
    while (currTriangles)
    {
        auto newTrianglesHead = std::dynamic_pointer_cast<PxDrawTrianglesItem>(currTriangles->nextTyped);
        currTriangles->reset();
        currTriangles->nextTyped = _storageTrianglesHead;
        _storageTrianglesHead = currTriangles;
        currTriangles = newTrianglesHead;
    }

    // Storage now owns the items, so dropping the active heads destroys none of them.
    _currentDrawItem = nullptr;
    _headOfDrawStack = nullptr;
    _headTiles = nullptr;
    _headTriangles = nullptr;
}

// Plays the items in order and meanwhile decides whether the canvas may be drawn through a picture
// at game resolution. One triangle item, shader, smoothed item, special blend or quad item without
// whole pixels rules that out, and the rest are then only rendered.
void PxCamera::render()
{
    // The items stay linked until the next clearDrawStack; render only reads them.
    bool gamePixels = tileGamePixels && !_antialiasing;
    double area = 0;
    for (PxDrawBaseItem* item = _headOfDrawStack.get(); item; item = item->next.get())
    {
        item->render(*this);
        if (!gamePixels)
            continue;
        // Other blend modes would blend with the picture's see-through pixels, not with the window.
        const auto* quads =
            item->type == PxDrawItemType::TILES ? static_cast<PxDrawQuadsItem*>(item) : nullptr;
        gamePixels = quads && quads->wholePixels && !quads->antialiasing && !quads->shader &&
                     (!quads->blend || *quads->blend == displaykit::BlendMode::NORMAL);
        // Overlapping quads count each time. For a view of 320 by 240 the sum has to exceed 76800.
        // The view's area is compared without its sign, because a negative scale on one axis makes
        // it negative.
        area += quads ? quads->area : 0;
    }
    // A picture costs a shading of the whole view at the window's size: worth it once the quads cover
    // more than the view.
    drawAtGameSize(gamePixels && area > std::abs(viewWidth * viewHeight));
}

// Must run on every render(), as it also clears a target left from an earlier frame that no longer
// qualifies.
void PxCamera::drawAtGameSize(bool atGameSize)
{
    if (!canvas)
        return;
    if (!atGameSize)
    {
        canvas->renderTarget.reset();
        return;
    }
    // The visible part of the canvas, widened to whole pixels; a flipped camera (negative zoom) has its
    // edges the other way round. The platform shows the picture only where its pixels cover whole
    // window pixels, and draws the canvas directly otherwise (a shake between pixels, a rotation).
    const double left = viewOffsetX, top = viewOffsetY;
    // For a width of 640 at scale 3 from an initial zoom of 1, the offset is about 213.3, so the
    // visible part runs from 213.3 to 426.7. Rounding outward gives a start of 213 and a width of
    // 427 - 213 = 214.
    const double x0 = std::floor(std::min(left, _width - left));
    const double y0 = std::floor(std::min(top, _height - top));
    canvas->renderTarget = displaykit::Rectangle(x0, y0, std::ceil(std::max(left, _width - left)) - x0,
                                                 std::ceil(std::max(top, _height - top)) - y0);
    canvas->renderTargetSmoothing = false;
    canvas->renderTargetExact = true;
}

// Vertices are x, y pairs relative to position, and a null position counts as 0, 0. Tile mode
// queues them; buffer mode draws them at once through a scratch sprite and uses neither colors nor
// blend. A weak position is given back here, so callers must not use it afterwards.
void PxCamera::drawTriangles(const std::shared_ptr<PxGraphic>& graphic,
                             const displaykit::Vector<double>& vertices,
                             const displaykit::Vector<int32_t>& indices,
                             const displaykit::Vector<double>& uvtData,
                             const displaykit::Vector<int32_t>* colors, PxPoint* position,
                             std::optional<displaykit::BlendMode> blend, bool repeat, bool smoothing)
{
    if (!graphic)
    {
        if (position)
            position->putWeak();
        return;
    }
    _bounds.set(0, 0, _width, _height);
    if (PxG::renderTile)
    {
        const bool isColored = colors != nullptr && colors->length() > 0;
        auto item = startTrianglesBatch(graphic, smoothing, isColored, blend);
        item->addTriangles(vertices, indices, uvtData, colors, position, &_bounds);
        return;
    }

    // Read before putWeak(), after which the point may already be back in its pool.
    const double px = position ? position->get_x() : 0;
    const double py = position ? position->get_y() : 0;
    PxRect renderRect(0, 0, 0, 0);
    drawVertices.set_length(0);
    // An odd last value has no partner and is skipped.
    for (int32_t i = 0; i + 1 < vertices.length(); i += 2)
    {
        const double x = px + vertices.get(i);
        const double y = py + vertices.get(i + 1);
        drawVertices.push(x, y);
        // Starting from the first vertex keeps the point 0, 0 out of the bounds. Vertices at x 100
        // and 150 give 100 to 150, not 0 to 150.
        if (i == 0)
            renderRect.set(x, y, 0, 0);
        else
            PxDrawTrianglesItem::inflateBounds(&renderRect, x, y);
    }
    if (position)
        position->putWeak();

    // Shapes wholly outside the camera skip the costly draw, as do graphics whose bitmap is gone.
    if (overlapsStrictly(_bounds, renderRect) && buffer && graphic->bitmap && !graphic->bitmap->disposed())
    {
        if (!trianglesSprite)
            trianglesSprite = displaykit::Sprite::create();
        displaykit::Graphics& g = *trianglesSprite->graphics;
        g.clear();
        g.beginBitmapFill(graphic->bitmap, nullptr, repeat, smoothing);
        g.drawTriangles(drawVertices.data(), indices.data(), uvtData.data());
        g.endFill();
        // The same choice as for sprites: the full matrix when zoomed out, otherwise only the
        // shift by the view offsets.
        if (_useBlitMatrix)
            _helperMatrix.setTo(_blitMatrix.a, _blitMatrix.b, _blitMatrix.c, _blitMatrix.d, _blitMatrix.tx,
                                _blitMatrix.ty);
        else
        {
            _helperMatrix.identity();
            _helperMatrix.translate(-viewOffsetX, -viewOffsetY);
        }
        buffer->draw(*trianglesSprite, &_helperMatrix, nullptr, displaykit::BlendMode::NORMAL, nullptr,
                     false);
    }
    else
        drawVertices.set_length(0);
}

// ---- following and scroll bounds ----

double PxCamera::set_followLerp(double value)
{
    const double upper = 60.0 / PxG::get_updateFramerate();
    _followLerp = value < 0 ? 0 : (value > upper ? upper : value);
    return _followLerp;
}

// An empty limit leaves that side open. The scroll is corrected at once, without waiting for the
// next update().
void PxCamera::setScrollBounds(std::optional<double> MinX, std::optional<double> MaxX,
                               std::optional<double> MinY, std::optional<double> MaxY)
{
    minScrollX = MinX;
    maxScrollX = MaxX;
    minScrollY = MinY;
    maxScrollY = MaxY;
    updateScroll();
}

// Takes a position and size rather than edges: X 100 with Width 800 limits the view to 100 through
// 900. With UpdateWorld the collision world gets the same rectangle.
void PxCamera::setScrollBoundsRect(double X, double Y, double Width, double Height, bool UpdateWorld)
{
    if (UpdateWorld && PxG::worldBounds != nullptr)
        PxG::worldBounds->set(X, Y, Width, Height);
    setScrollBounds(X, X + Width, Y, Y + Height);
}

// Keeps the visible part inside the bounds, allowing for zoom. With a width of 640 and a ratio of
// 2, widen() gives 640 * 1 / 4 = 160, so a minimum of 0 lets the scroll reach -160, where the
// visible part, which starts 160 in, begins exactly at 0.
void PxCamera::updateScroll()
{
    const double ratio = _zoom / PxG::initialZoom;
    auto widen = [ratio](double size) { return size * (ratio - 1) / (2 * ratio); };
    std::optional<double> minX, maxX, minY, maxY;
    if (minScrollX)
        minX = *minScrollX - widen(_width);
    if (maxScrollX)
        maxX = *maxScrollX + widen(_width);
    if (minScrollY)
        minY = *minScrollY - widen(_height);
    if (maxScrollY)
        maxY = *maxScrollY + widen(_height);
    double sx = scroll->get_x();
    if (minX && sx < *minX)
        sx = *minX;
    // The upper limit applies to the right edge, so the width is taken off. It is tested after the
    // lower one and therefore wins when the bounds are narrower than the view.
    if (maxX && sx > *maxX - _width)
        sx = *maxX - _width;
    scroll->set_x(sx);
    double sy = scroll->get_y();
    if (minY && sy < *minY)
        sy = *minY;
    if (maxY && sy > *maxY - _height)
        sy = *maxY - _height;
    scroll->set_y(sy);
}

namespace
{
// Lead applies to sprites only: the target's class or one of its bases is the sprite class.
bool isSprite(const PxObject& object)
{
    // Compares names along the base chain, so classes derived from the sprite class count too.
    for (rt::Class c = object.getClass(); c != nullptr; c = c->base)
        if (c->fullName == "pxl.PxSprite")
            return true;
    return false;
}
} // namespace

// Starts following, or stops when Target is null. Without Lerp the camera moves to its goal at
// once. The dead zone is measured from the camera and target sizes at this moment, so call it
// again after either changes.
void PxCamera::follow(std::shared_ptr<PxObject> Target, PxCameraFollowStyle Style, std::optional<double> Lerp)
{
    style = Style;
    target = std::move(Target);
    set_followLerp(Lerp ? *Lerp : 60.0 / PxG::get_updateFramerate());
    // Forgetting the old position stops the first step from taking the distance between two
    // targets as movement and multiplying it by the lead.
    _lastTargetPosition = PxDestroyUtil::put(_lastTargetPosition);
    // The previous dead zone goes back to its pool rather than being dropped.
    deadzone = PxDestroyUtil::put(deadzone);
    const double w = _width, h = _height;
    switch (Style)
    {
    case PxCameraFollowStyle::LOCKON:
    {
        const double tw = target ? target->get_width() : 0;
        const double th = target ? target->get_height() : 0;
        // A zone exactly as large as the target, so any movement moves the goal. It sits a quarter
        // of the target's height above the middle.
        deadzone = PxRect::get((w - tw) / 2, (h - th) / 2 - th / 4, tw, th);
        break;
    }
    case PxCameraFollowStyle::PLATFORMER:
    {
        // For a 640 by 480 camera this gives a zone of 80 by 160 at 280, 120: centred across, and
        // 40 above the middle.
        const double zw = w / 8, zh = h / 3;
        deadzone = PxRect::get((w - zw) / 2, (h - zh) / 2 - zh / 4, zw, zh);
        break;
    }
    case PxCameraFollowStyle::TOPDOWN:
    case PxCameraFollowStyle::TOPDOWN_TIGHT:
    {
        // A square taken from the longer side. For 640 by 480, TOPDOWN gives 160 and TOPDOWN_TIGHT
        // gives 80.
        const double s = std::max(w, h) / (Style == PxCameraFollowStyle::TOPDOWN ? 4 : 8);
        deadzone = PxRect::get((w - s) / 2, (h - s) / 2, s, s);
        break;
    }
    case PxCameraFollowStyle::SCREEN_BY_SCREEN:
        deadzone = PxRect::get(0, 0, w, h);
        break;
    case PxCameraFollowStyle::NO_DEAD_ZONE:
        break;
    }
}

// Moves _scrollTarget just far enough for the target to fit the dead zone, then brings scroll to
// it. Keeping the goal apart from scroll lets the easing lag behind without losing it.
void PxCamera::updateFollow()
{
    // Without a target there is nothing to follow.
    if (!target)
        return;
    // With no dead zone the target's midpoint plus targetOffset is centred directly, so neither
    // the lerp nor the lead applies.
    if (deadzone == nullptr)
    {
        target->getMidpoint(_point);
        _point->addPoint(targetOffset);
        focusOn(_point);
        return;
    }
    const double tx = target->get_x() + targetOffset->get_x();
    const double ty = target->get_y() + targetOffset->get_y();
    if (style == PxCameraFollowStyle::SCREEN_BY_SCREEN)
    {
        // Moves by a whole screen once the target's corner leaves the view. At scroll 0 with a
        // width of 640, x 640 already belongs to the next screen, while x 0 still belongs to this
        // one.
        if (tx >= scroll->get_x() + _width)
            _scrollTarget->set_x(_scrollTarget->get_x() + _width);
        else if (tx < scroll->get_x())
            _scrollTarget->set_x(_scrollTarget->get_x() - _width);
        if (ty >= scroll->get_y() + _height)
            _scrollTarget->set_y(_scrollTarget->get_y() + _height);
        else if (ty < scroll->get_y())
            _scrollTarget->set_y(_scrollTarget->get_y() - _height);
    }
    else
    {
        // Each edge is the scroll at which one side of the target touches the matching side of the
        // zone. With a zone from 280 to 360 and a target 16 wide at x 500, the goal is held
        // between 500 + 16 - 360 = 156 and 500 - 280 = 220.
        double edge = tx - deadzone->x;
        if (_scrollTarget->get_x() > edge)
            _scrollTarget->set_x(edge);
        edge = tx + target->get_width() - deadzone->x - deadzone->width;
        if (_scrollTarget->get_x() < edge)
            _scrollTarget->set_x(edge);
        edge = ty - deadzone->y;
        if (_scrollTarget->get_y() > edge)
            _scrollTarget->set_y(edge);
        edge = ty + target->get_height() - deadzone->y - deadzone->height;
        if (_scrollTarget->get_y() < edge)
            _scrollTarget->set_y(edge);
    }
    if (isSprite(*target))
    {
        // The first step after follow() records the present position, so it adds no lead.
        if (_lastTargetPosition == nullptr)
            _lastTargetPosition = PxPoint::get(target->get_x(), target->get_y());
        // The lead pushes the goal ahead by the last movement times the factor: 3 pixels to the
        // right with a lead of 2 adds 6.
        _scrollTarget->set_x(_scrollTarget->get_x() +
                             (target->get_x() - _lastTargetPosition->get_x()) * followLead->get_x());
        _scrollTarget->set_y(_scrollTarget->get_y() +
                             (target->get_y() - _lastTargetPosition->get_y()) * followLead->get_y());
        _lastTargetPosition->set(target->get_x(), target->get_y());
    }
    if (_followLerp >= 60.0 / PxG::get_updateFramerate())
    {
        scroll->set_x(_scrollTarget->get_x());
        scroll->set_y(_scrollTarget->get_y());
    }
    else
    {
        // Covers a fraction of the remaining distance. At 60 updates a second, a lerp of 0.25
        // moves scroll from 0 to 25 when the goal is 100, then to 43.75.
        scroll->set_x(scroll->get_x() + (_scrollTarget->get_x() - scroll->get_x()) * _followLerp *
                                            PxG::get_updateFramerate() / 60);
        scroll->set_y(scroll->get_y() + (_scrollTarget->get_y() - scroll->get_y()) * _followLerp *
                                            PxG::get_updateFramerate() / 60);
    }
}

void PxCamera::snapToTarget()
{
    updateFollow();
    scroll->set_x(_scrollTarget->get_x());
    scroll->set_y(_scrollTarget->get_y());
}

// Puts the point in the middle: for a 640 by 480 camera, 500, 300 gives a scroll of 180, 60.
// Bounds are not applied here but at the next updateScroll(). A weak point is used up by the call.
void PxCamera::focusOn(PxPoint* point)
{
    scroll->set(point->get_x() - _width * 0.5, point->get_y() - _height * 0.5);
    point->putWeak();
}

// Copies the scroll bounds and the target, and the dead zone only if there is a target. Style,
// lerp, lead and scroll stay as they are.
PxCamera* PxCamera::copyFrom(const PxCamera& camera)
{
    setScrollBounds(camera.minScrollX, camera.maxScrollX, camera.minScrollY, camera.maxScrollY);
    target = camera.target;
    if (target)
    {
        if (camera.deadzone == nullptr)
            deadzone = PxDestroyUtil::put(deadzone);
        else
        {
            if (deadzone == nullptr)
                deadzone = PxRect::get(0, 0, 0, 0);
            // The values are copied because each camera gives its dead zone back to the pool
            // itself; a shared rect would be returned twice.
            deadzone->copyFrom(camera.deadzone);
        }
    }
    return this;
}

// Turns view coordinates into buffer pixels, changing the rect passed in and returning it. In
// canvas mode the canvas carries the zoom, so the rect stays as it is. The shift comes before the
// scaling, as in the blit matrix: x 10 with an offset of -320 and a zoom of 0.5 becomes 165.
PxRect* PxCamera::transformRect(PxRect* rect) const
{
    if (!PxG::renderBlit)
        return rect;
    rect->offset(-viewOffsetX, -viewOffsetY);
    if (_useBlitMatrix)
    {
        rect->x *= _zoom;
        rect->y *= _zoom;
        rect->width *= _zoom;
        rect->height *= _zoom;
    }
    return rect;
}

PxPoint* PxCamera::transformPoint(PxPoint* point) const
{
    if (!PxG::renderBlit)
        return point;
    point->set_x(point->get_x() - viewOffsetX);
    point->set_y(point->get_y() - viewOffsetY);
    if (_useBlitMatrix)
        point->scale(_zoom);
    return point;
}

// A vector is a difference between two points, so the view offset cancels out and only the scale
// matters.
PxPoint* PxCamera::transformVector(PxPoint* vector) const
{
    if (PxG::renderBlit && _useBlitMatrix)
        vector->scale(_zoom);
    return vector;
}

// Places an outside display object as if it were drawn on the canvas. The changes are relative to
// its present values, so calling it twice applies the camera twice. With a scroll of 100, a scale
// of 2 and a width of 640, x falls by 200 and then by 320.
displaykit::DisplayObject* PxCamera::transformObject(displaykit::DisplayObject* object) const
{
    object->scaleX *= totalScaleX;
    object->scaleY *= totalScaleY;
    object->x -= scroll->get_x() * totalScaleX;
    object->y -= scroll->get_y() * totalScaleY;
    object->x -= 0.5 * _width * (scaleX - initialZoom) * gameScaleX();
    object->y -= 0.5 * _height * (scaleY - initialZoom) * gameScaleY();
    return object;
}

// ---- effects ----

void PxCamera::flash(uint32_t Color, double Duration, std::function<void()> OnComplete, bool Force)
{
    // A running flash is kept, and the new callback dropped, unless Force is set.
    if (!Force && _fxFlashAlpha > 0)
        return;
    _fxFlashColor = Color;
    // updateFlash() divides by the duration, so zero becomes a tiny positive time and the flash
    // ends at the next step that has time in it.
    if (Duration <= 0)
        Duration = 0.000001;
    _fxFlashDuration = Duration;
    _fxFlashComplete = std::move(OnComplete);
    _fxFlashAlpha = 1;
}

// FadeIn uncovers the view, from solid colour to clear; otherwise the colour covers it and stays
// at full strength after the end. A fade still in progress blocks a new one unless Force is set.
void PxCamera::fade(uint32_t Color, double Duration, bool FadeIn, std::function<void()> OnComplete,
                    bool Force)
{
    if (!Force && !_fxFadeCompleted)
        return;
    _fxFadeColor = Color;
    if (Duration <= 0)
        Duration = 0.000001;
    _fxFadeDuration = Duration;
    _fxFadeIn = FadeIn;
    _fxFadeComplete = std::move(OnComplete);
    _fxFadeCompleted = false;
    // Just short of the end values, so the effect counts as visible from the first frame and still
    // has a step to run.
    _fxFadeAlpha = FadeIn ? 0.999999 : 0.000001;
}

void PxCamera::shake(double Intensity, double Duration, std::function<void()> OnComplete, bool Force,
                     PxAxes Axes)
{
    if (!Force && _fxShakeDuration > 0)
        return;
    _fxShakeAxes = Axes;
    _fxShakeIntensity = Intensity;
    _fxShakeComplete = std::move(OnComplete);
    _fxShakeDuration = Duration;
}

void PxCamera::stopFX()
{
    _fxFlashAlpha = 0;
    _fxFadeAlpha = 0;
    _fxShakeDuration = 0;
    // Takes away a displacement left by the last shake step. No callback is run by this method.
    updateNativeSpritePosition();
}

void PxCamera::updateFlash(double elapsed)
{
    if (_fxFlashAlpha <= 0)
        return;
    // Falls in a straight line: with a duration of 0.5 a step of 0.1 takes off 0.2. It may end
    // below zero, which drawFX() treats as no flash.
    _fxFlashAlpha -= elapsed / _fxFlashDuration;
    if (_fxFlashAlpha <= 0 && _fxFlashComplete)
    {
        // The callback may start a new flash, which replaces the callback being run.
        std::function<void()> callback = _fxFlashComplete;
        callback();
    }
}

void PxCamera::updateFade(double elapsed)
{
    if (_fxFadeCompleted)
        return;
    if (_fxFadeIn)
    {
        _fxFadeAlpha -= elapsed / _fxFadeDuration;
        if (_fxFadeAlpha <= 0)
        {
            // Overshoot from a long step is cut off, so the final strength is exactly 0 here and
            // exactly 1 for the other direction.
            _fxFadeAlpha = 0;
            completeFade();
        }
    }
    else
    {
        _fxFadeAlpha += elapsed / _fxFadeDuration;
        if (_fxFadeAlpha >= 1)
        {
            _fxFadeAlpha = 1;
            completeFade();
        }
    }
}

void PxCamera::completeFade()
{
    // Set before the callback runs, so that the callback can start another fade without Force.
    _fxFadeCompleted = true;
    if (_fxFadeComplete)
    {
        // The callback may start a new fade, which replaces the callback being run.
        std::function<void()> callback = _fxFadeComplete;
        callback();
    }
}

// Adds a fresh random displacement to the rest position that update() has just written. On the
// step that uses up the time nothing is added, so the view ends at rest.
void PxCamera::updateShake(double elapsed)
{
    if (_fxShakeDuration <= 0)
        return;
    _fxShakeDuration -= elapsed;
    if (_fxShakeDuration <= 0)
    {
        if (_fxShakeComplete)
            _fxShakeComplete();
        return;
    }
    if (!nativeSprite)
        return;
    if (_fxShakeAxes != PxAxes::Y)
    {
        // Intensity is a share of the camera's size: 0.05 of a width of 640 gives up to 32 game
        // pixels either way, before zoom and game scale. Both blocks run unless a single axis was
        // chosen.
        const double r = PxG::random->float_(-_fxShakeIntensity * _width, _fxShakeIntensity * _width);
        nativeSprite->x += r * _zoom * gameScaleX();
    }
    if (_fxShakeAxes != PxAxes::X)
    {
        const double r = PxG::random->float_(-_fxShakeIntensity * _height, _fxShakeIntensity * _height);
        nativeSprite->y += r * _zoom * gameScaleY();
    }
}

// Draws the flash and then the fade, so the fade lies on top. It has to come after the scene's own
// drawing in order to cover it.
void PxCamera::drawFX()
{
    auto drawEffect = [this](uint32_t color, double alpha)
    {
        // A colour written without alpha, such as 0xFF0000, counts as opaque. At a strength of 0.5
        // it gives 127.5, which is put into the alpha byte as a whole number in buffer mode, or
        // passed as 127.5 / 255 = 0.5 in canvas mode.
        uint32_t A = color >> 24;
        if (A == 0)
            A = 255;
        const double a = A * alpha;
        if (PxG::renderBlit)
            fill((static_cast<uint32_t>(rt::toInt(a)) << 24) | (color & 0xFFFFFF));
        else
            fill(color & 0xFFFFFF, true, a / 255, canvas ? canvas->graphics.get() : nullptr);
    };
    if (_fxFlashAlpha > 0)
        drawEffect(_fxFlashColor, _fxFlashAlpha);
    if (_fxFadeAlpha > 0)
        drawEffect(_fxFadeColor, _fxFadeAlpha);
}

} // namespace pxl
