#include "pxl/PxCamera.h"

#include "pxl/PxG.h"
#include "pxl/math/PxPoint.h"
#include "pxl/system/frontEnds/CameraFrontEnd.h"
#include "pxl/system/scaleModes/BaseScaleMode.h"
#include "pxl/util/PxDestroyUtil.h"

#include "displaykit/display/Graphics.h"

#include <algorithm>
#include <cmath>

namespace pxl
{

namespace
{
void announceResized(PxCamera& camera)
{
    if (PxG::cameras)
        PxG::cameras->cameraResized.dispatch(
            std::static_pointer_cast<PxCamera>(camera.weak_from_this().lock()));
}
} // namespace

PxCamera::PxCamera(int32_t x, int32_t y, int32_t width, int32_t height, double zoom)
{
    scroll = PxPoint::get();
    _nativeOffset = PxPoint::get();
    nativeSprite = displaykit::Sprite::create();
    _scrollRect = displaykit::Sprite::create();

    set_x(x);
    set_y(y);
    set_width(width <= 0 ? PxG::width : width);
    set_height(height <= 0 ? PxG::height : height);
    _nativeRect = displaykit::Rectangle(0, 0, _width, _height);

    nativeSprite->addChild(_scrollRect);
    _scrollRect->scrollRect = displaykit::Rectangle();

    pixelPerfectRender = PxG::renderBlit;

    if (PxG::renderBlit)
    {
        // Integration: the camera's `screen` sprite (a PxSprite whose pixels are buffer, origin
        // (0, 0)) is made here once sprites exist.
        buffer = displaykit::BitmapData::create(std::max(_width, 1), std::max(_height, 1), true, 0);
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
    initialZoom = z;
    _zoom = z;
    setScale(z, z);

    updateScrollRect();
    updateNativeOffset();
    updateNativeSpritePosition();
    updateInternalSpritePositions();

    bgColor = PxG::cameras ? PxG::cameras->get_bgColor() : 0xFF000000u;
}

PxCamera::~PxCamera()
{
    PxDestroyUtil::put(scroll);
    PxDestroyUtil::put(_nativeOffset);
}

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

void PxCamera::onResize()
{
    updateNativeOffset();
    setScale(scaleX, scaleY);
}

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

void PxCamera::updateNativeOffset()
{
    if (_nativeOffset)
        _nativeOffset->set(_width * 0.5 * gameScaleX() * initialZoom,
                           _height * 0.5 * gameScaleY() * initialZoom);
}

void PxCamera::updateNativeSpritePosition()
{
    if (!nativeSprite || !_nativeOffset)
        return;
    nativeSprite->x = _x * gameScaleX() + _nativeOffset->get_x();
    nativeSprite->y = _y * gameScaleY() + _nativeOffset->get_y();
}

void PxCamera::updateScrollRect()
{
    if (!_scrollRect || !_scrollRect->scrollRect)
        return;
    displaykit::Rectangle rect(0, 0, _width * initialZoom * gameScaleX(),
                               _height * initialZoom * gameScaleY());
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
        canvas->x = -0.5 * _width * (scaleX - initialZoom) * gameScaleX();
        canvas->y = -0.5 * _height * (scaleY - initialZoom) * gameScaleY();
        canvas->scaleX = totalScaleX;
        canvas->scaleY = totalScaleY;
    }
}

void PxCamera::update(double)
{
    // Integration: following comes first (updateFollow only while a target is set; it must return
    // at once without one), then updateScroll, then updateFlash and updateFade.
    if (nativeSprite)
    {
        if (filtersEnabled && _hasFilters)
            nativeSprite->filters = _filters;
        else
            nativeSprite->filters.clear();
    }
    updateNativeSpritePosition();
    // Integration: updateShake(elapsed) comes last, displacing nativeSprite for this frame only.
}

void PxCamera::destroy()
{
    if (nativeSprite && _scrollRect)
        PxDestroyUtil::removeChild(nativeSprite, _scrollRect);
    if (PxG::renderBlit)
    {
        if (_scrollRect && _nativeBitmap)
            PxDestroyUtil::removeChild(_scrollRect, _nativeBitmap);
        // Integration: screen = PxDestroyUtil::destroy(screen) once the camera has it.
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
        clearDrawStack();
    }
    scroll = PxDestroyUtil::put(scroll);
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

void PxCamera::fill(uint32_t color, bool blendAlpha, double fxAlpha, displaykit::Graphics* graphics)
{
    if (PxG::renderBlit)
    {
        if (!buffer || buffer->disposed())
            return;
        if (blendAlpha && _fill && !_fill->disposed())
        {
            _fill->fillRect(_nativeRect, color);
            buffer->copyPixels(*_fill, _nativeRect, _nativePoint, nullptr, nullptr, true);
        }
        else
            buffer->fillRect(_nativeRect, color);
        return;
    }
    if (fxAlpha == 0)
        return;
    displaykit::Graphics* target = graphics ? graphics : (canvas ? canvas->graphics.get() : nullptr);
    if (!target)
        return;
    target->beginFill(color, fxAlpha);
    target->drawRect(viewOffsetX - 1, viewOffsetY - 1, viewWidth + 2, viewHeight + 2);
    target->endFill();
}

void PxCamera::checkResize()
{
    if (!PxG::renderBlit)
        return;
    if (buffer && (_width != buffer->get_width() || _height != buffer->get_height()))
    {
        buffer = displaykit::BitmapData::create(_width, _height, true, 0);
        // Integration: screen's pixels become the new buffer (origin (0, 0)); the graphic it had
        // is released through PxG::bitmap->removeIfNoUse.
        if (_nativeBitmap)
            _nativeBitmap->bitmapData = buffer;
        _nativeRect.width = _width;
        _nativeRect.height = _height;
        PxDestroyUtil::dispose(_fill);
        _fill = displaykit::BitmapData::create(_width, _height, true, 0);
    }
    updateBlitMatrix();
}

void PxCamera::updateBlitMatrix()
{
    _blitMatrix.identity();
    _blitMatrix.translate(-viewOffsetX, -viewOffsetY);
    _blitMatrix.scale(scaleX, scaleY);
    _useBlitMatrix = initialZoom > scaleX || initialZoom > scaleY;
}

void PxCamera::drawFX()
{
    // Integration: the flash, then the fade, drawn as fills over the picture (the camera effects).
}

void PxCamera::clearDrawStack()
{
    // Integration: every draw item of the frame goes back to its free list (the draw stack).
}

void PxCamera::render()
{
    // Integration: each draw item of the stack renders onto canvas (the draw stack).
}

} // namespace pxl
