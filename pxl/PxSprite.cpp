#include "pxl/PxSprite.h"
#include "pxl/PxSpriteLayout.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/animation/PxAnimation.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxFramesCollection.h"
#include "pxl/graphics/frames/PxImageFrame.h"
#include "pxl/graphics/frames/PxTileFrames.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/util/LabelValuePair.h"
#include "pxl/util/PxBitmapDataUtil.h"
#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/PxStringUtil.h"

#include "displaykit/display/BitmapData.h"
#include "runtime/Error.h"
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <algorithm>
#include <cmath>

namespace pxl
{

namespace
{
// The graphic cut into tiles of the size. A new collection keeps the size point as its own; one
// found in the cache does not, and the point goes back to the pool.
std::shared_ptr<PxTileFrames> tilesOf(const std::shared_ptr<PxGraphic>& graphic, int32_t width,
                                      int32_t height)
{
    PxPoint* size = PxPoint::get(width, height);
    auto tiles = PxTileFrames::fromGraphic(graphic, size);
    if (!tiles || tiles->tileSize != size)
        size->put();
    return tiles;
}
} // namespace

PxSprite::PxSprite(double X, double Y, const GraphicSource& graphicSource) : PxObject(X, Y)
{
    PxSprite::initVars();
    if (PxG::renderBlit)
        useFramePixels_ = true;
    else
        set_useFramePixels(false);
    if (!graphicSource.isNull())
        loadGraphic(graphicSource);
}

PxSprite::~PxSprite()
{
    if (animation)
        animation->detachSprite(this);
    putPooled();
}

void PxSprite::putPooled()
{
    offset = PxDestroyUtil::put(offset);
    origin = PxDestroyUtil::put(origin);
    scale = PxDestroyUtil::put(scale);
    _halfSize = PxDestroyUtil::put(_halfSize);
}

PxSprite::PxSprite(double X, double Y, NoSpriteVars) : PxObject(X, Y)
{
    if (PxG::renderBlit)
        useFramePixels_ = true;
    else
        set_useFramePixels(false);
}

void PxSprite::initVars()
{
    // PxObject's part already ran from its own constructor.
    animation = std::make_shared<PxAnimationController>(this);
    _nativePoint = displaykit::Point();
    _nativeRect = displaykit::Rectangle();
    _nativeRect2 = displaykit::Rectangle();
    _nativePointZero = displaykit::Point();
    offset = offsetHeld_.set(0, 0);
    origin = originHeld_.set(0, 0);
    scale = scaleHeld_.set(1, 1);
    _halfSize = halfSizeHeld_.set(0, 0);
    _matrix.identity();
    colorTransform = displaykit::ColorTransform();
}

void PxSprite::destroy()
{
    PxObject::destroy();
    if (animation)
        animation->destroy();
    animation = nullptr;
    putPooled();
    if (framePixels)
        framePixels->dispose();
    framePixels = nullptr;
    plainCopy_ = {};
    blend_.reset();
    set_frames(nullptr);
    set_graphic(nullptr);
    _frame = PxDestroyUtil::destroy(_frame);
    _frameGraphic = PxDestroyUtil::destroy(_frameGraphic);
    shader = nullptr;
}

void PxSprite::update(double elapsed)
{
    PxObject::update(elapsed);
    updateAnimation(elapsed);
}

void PxSprite::prefetchForTileDraw() const
{
    prefetchLine(&animation);
    prefetchLine(&colorTransform.alphaOffset);
    prefetchLine(&antialiasing_);
    prefetchLine(&flipX_);
    prefetchSpan(&originHeld_, &originHeld_ + 1);
    // The frame is the sprite's own copy: its rectangle and matrix are read for every quad. Reading
    // the pointer waits for the sprite's line, which the hints before have asked for.
    if (const PxFrame* frame = _frame.get())
    {
        prefetchLine(&frame->frame);
        prefetchLine(&frame->tileMatrix);
    }
}

void PxSprite::updateAnimation(double elapsed)
{
    if (animation && animation.get() != idleAnimation_)
        animation->update(elapsed);
}

double PxSprite::set_angle(double value)
{
    const bool changed = angle_ != value;
    PxObject::set_angle(value);
    if (changed)
    {
        _angleChanged = true;
        // A prerotated sprite shows its angle's frame at once.
        if (animation)
            animation->update(0);
    }
    return angle_;
}

// ---- graphics and frames ----

std::shared_ptr<PxSprite> PxSprite::clone()
{
    auto copy = rt::make<PxSprite>();
    copy->loadGraphicFromSprite(*this);
    return copy;
}

PxSprite* PxSprite::loadGraphicFromSprite(PxSprite& source)
{
    set_frames(source.frames_);
    bakedRotationAngle = source.bakedRotationAngle;
    if (bakedRotationAngle > 0)
    {
        set_width(source.get_width());
        set_height(source.get_height());
        centerOffsets(false);
    }
    set_antialiasing(source.antialiasing_);
    if (animation && source.animation)
        animation->copyFrom(*source.animation);
    graphicLoaded();
    set_clipRect(source.clipRect_);
    return this;
}

PxSprite* PxSprite::loadGraphic(const GraphicSource& source, bool animated, int32_t tileWidth,
                                int32_t tileHeight, bool unique, std::optional<std::string> key)
{
    auto graph = PxG::bitmap->add(source, unique, std::move(key));
    if (!graph)
        return this;
    if (tileWidth == 0)
    {
        tileWidth = graph->width;
        if (animated)
            tileWidth = std::min(tileWidth, graph->height);
    }
    if (tileHeight == 0)
    {
        tileHeight = graph->height;
        if (animated)
            tileHeight = std::min(tileHeight, tileWidth);
    }
    if (animated)
    {
        set_frames(tilesOf(graph, tileWidth, tileHeight));
    }
    else
        set_frames(graph->get_imageFrame());
    return this;
}

PxSprite* PxSprite::loadRotatedGraphic(const GraphicSource& source, int32_t rotations, int32_t stripCell,
                                       bool smooth, bool padCells, std::optional<std::string> key)
{
    const auto graph = PxG::bitmap->add(source, false, std::move(key));
    if (!graph || !graph->bitmap)
        return this;
    auto brush = graph->bitmap;
    std::string sheetKey = graph->key.value_or("");
    if (stripCell >= 0)
    {
        const int32_t height = brush->get_height();
        const int32_t count = rt::toInt(static_cast<double>(brush->get_width()) / height);
        if (stripCell >= count)
            stripCell = rt::mod32(stripCell, count);
        sheetKey += ":" + std::to_string(stripCell);
        _nativeRect.setTo(height * stripCell, 0, height, height);
        auto cell = displaykit::BitmapData::create(height, height, true, 0);
        cell->copyPixels(*brush, _nativeRect, _nativePointZero);
        brush = cell;
    }
    sheetKey += ":" + std::to_string(rotations) + ":" + (padCells ? "true" : "false");

    auto sheet = PxG::bitmap->get(sheetKey);
    if (!sheet)
        sheet = PxGraphic::fromBitmapData(
            PxBitmapDataUtil::generateRotations(brush, rotations, smooth, padCells), false, sheetKey);

    int32_t cellSize = std::max(brush->get_width(), brush->get_height());
    if (padCells)
        cellSize = rt::toInt(cellSize * 1.5);
    set_frames(tilesOf(sheet, cellSize, cellSize));
    if (padCells)
    {
        set_width(brush->get_width());
        set_height(brush->get_height());
        centerOffsets(false);
    }
    bakedRotationAngle = 360.0 / rotations;
    if (animation)
        animation->createPrerotated();
    return this;
}

PxSprite* PxSprite::loadRotatedFrame(const std::shared_ptr<PxFrame>& sourceFrame, int32_t rotations,
                                     bool smooth, bool padCells)
{
    std::string frameKey = sourceFrame->parent ? sourceFrame->parent->key.value_or("") : "";
    frameKey += ":";
    if (sourceFrame->name)
        frameKey += *sourceFrame->name;
    else
    {
        const PxRect& rect = *sourceFrame->frame;
        frameKey += PxStringUtil::getDebugString(
            {LabelValuePair::weak("x", rect.x), LabelValuePair::weak("y", rect.y),
             LabelValuePair::weak("w", rect.width), LabelValuePair::weak("h", rect.height)});
    }
    auto graph = PxG::bitmap->get(frameKey);
    if (!graph)
        graph = PxGraphic::fromBitmapData(sourceFrame->paint(), false, frameKey);
    return loadRotatedGraphic(graph, rotations, -1, smooth, padCells);
}

PxSprite* PxSprite::makeGraphic(int32_t width, int32_t height, uint32_t color, bool unique,
                                std::optional<std::string> key)
{
    auto graph = PxG::bitmap->create(width, height, color, unique, std::move(key));
    if (graph)
        set_frames(graph->get_imageFrame());
    return this;
}

PxSprite* PxSprite::setFrames(const std::shared_ptr<PxFramesCollection>& newFrames, bool keepAnimations)
{
    if (!keepAnimations)
    {
        set_frames(newFrames);
        return this;
    }
    if (!animation)
    {
        set_frames(newFrames);
        return this;
    }
    // The named animations are detached so that set_frames does not destroy them; the current
    // one is played again where it was.
    const auto animations = animation->_animations;
    const int32_t index = animation->get_frameIndex();
    std::optional<std::string> currentName;
    int32_t currentFrame = 0;
    bool currentReversed = false;
    if (const auto& current = animation->get_curAnim())
    {
        currentName = current->name;
        currentFrame = current->get_curFrame();
        currentReversed = current->reversed;
    }
    animation->_animations = nullptr;
    set_frames(newFrames);
    const bool inRange = newFrames && index >= 0 && index < newFrames->get_numFrames();
    set_frame(inRange ? newFrames->frames[static_cast<size_t>(index)] : nullptr);
    animation->_animations = animations;
    if (currentName)
        animation->play(currentName, false, currentReversed, currentFrame);
    return this;
}

std::shared_ptr<PxFramesCollection> PxSprite::set_frames(std::shared_ptr<PxFramesCollection> value)
{
    if (animation)
        animation->destroyAnimations();
    if (value)
    {
        set_graphic(value->parent);
        frames_ = value;
        set_frame(value->frames.empty() ? nullptr : value->frames[0]);
        numFrames = value->get_numFrames();
        resetHelpers();
        bakedRotationAngle = 0;
        if (animation)
            animation->set_frameIndex(0);
        if (frame_ == nullptr && _frame)
            _frame = PxDestroyUtil::destroy(_frame); // nothing to show: the default image next draw
        graphicLoaded();
    }
    else
    {
        frames_ = nullptr;
        set_frame(nullptr);
        set_graphic(nullptr);
    }
    return value;
}

std::shared_ptr<PxFrame> PxSprite::set_frame(std::shared_ptr<PxFrame> value)
{
    frame_ = std::move(value);
    if (frame_)
    {
        resetFrameSize();
        dirty = true;
    }
    else if (frames_ && frames_->get_numFrames() > 0 && numFrames > 0)
    {
        frame_ = frames_->frames[0];
        dirty = true;
    }
    else
        return nullptr;

    if (PxG::renderTile)
        _frameGraphic = PxDestroyUtil::destroy(_frameGraphic);
    _frame = clipRect_ != nullptr ? frame_->clipTo(clipRect_, _frame) : frame_->copyTo(_frame);
    return frame_;
}

std::shared_ptr<PxGraphic> PxSprite::set_graphic(std::shared_ptr<PxGraphic> value)
{
    auto old = graphic_;
    if (graphic_ != value && value)
        value->set_useCount(value->get_useCount() + 1);
    if (old && old != value)
        old->set_useCount(old->get_useCount() - 1);
    graphic_ = std::move(value);
    return graphic_;
}

PxRect* PxSprite::set_clipRect(PxRect* rect)
{
    if (rect)
    {
        rect->x = std::floor(rect->x + 0.5);
        rect->y = std::floor(rect->y + 0.5);
        rect->width = std::floor(rect->width + 0.5);
        rect->height = std::floor(rect->height + 0.5);
    }
    clipRect_ = rect;
    if (frames_)
    {
        const int32_t index = shownFrameIndex();
        const bool inRange = index >= 0 && index < frames_->get_numFrames();
        set_frame(inRange ? frames_->frames[static_cast<size_t>(index)] : nullptr);
    }
    return rect;
}

// ---- size, hitbox, origin ----

void PxSprite::resetFrameSize()
{
    if (frame_)
    {
        frameWidth = rt::toInt(frame_->sourceSize->get_x());
        frameHeight = rt::toInt(frame_->sourceSize->get_y());
    }
    _halfSize->set(frameWidth * 0.5, frameHeight * 0.5);
    resetSize();
}

void PxSprite::resetSize()
{
    _nativeRect.setTo(0, 0, frameWidth, frameHeight);
}

void PxSprite::resetSizeFromFrame()
{
    set_width(frameWidth);
    set_height(frameHeight);
}

void PxSprite::resetFrame()
{
    set_frame(frame_);
}

void PxSprite::resetHelpers()
{
    resetFrameSize();
    resetSizeFromFrame();
    _nativeRect2.x = 0;
    _nativeRect2.y = 0;
    if (graphic_)
    {
        _nativeRect2.width = graphic_->width;
        _nativeRect2.height = graphic_->height;
    }
    centerOrigin();
    if (PxG::renderBlit)
    {
        dirty = true;
        updateFramePixels();
    }
}

void PxSprite::updateHitbox()
{
    set_width(std::abs(scale->get_x()) * frameWidth);
    set_height(std::abs(scale->get_y()) * frameHeight);
    offset->set(-0.5 * (get_width() - frameWidth), -0.5 * (get_height() - frameHeight));
    centerOrigin();
}

void PxSprite::setGraphicSize(int32_t targetWidth, int32_t targetHeight)
{
    if (targetWidth <= 0 && targetHeight <= 0)
        return;
    const double sx = static_cast<double>(targetWidth) / frameWidth;
    const double sy = static_cast<double>(targetHeight) / frameHeight;
    scale->set(sx, sy);
    if (targetWidth <= 0)
        scale->set_x(sy);
    else if (targetHeight <= 0)
        scale->set_y(sx);
}

void PxSprite::centerOffsets(bool movePosition)
{
    offset->set_x((frameWidth - get_width()) * 0.5);
    offset->set_y((frameHeight - get_height()) * 0.5);
    if (movePosition)
    {
        set_x(x_ + offset->get_x());
        set_y(y_ + offset->get_y());
    }
}

void PxSprite::centerOrigin()
{
    origin->set(frameWidth * 0.5, frameHeight * 0.5);
}

PxPoint* PxSprite::getGraphicMidpoint(PxPoint* point)
{
    if (point == nullptr)
        point = PxPoint::get();
    return point->set(x_ + frameWidth * 0.5, y_ + frameHeight * 0.5);
}

void PxSprite::setFacingFlip(int32_t direction, bool flipX, bool flipY)
{
    _facingFlip[direction] = FacingFlip{flipX, flipY};
}

int32_t PxSprite::set_facing(int32_t direction)
{
    auto it = _facingFlip.find(direction);
    if (it != _facingFlip.end())
    {
        set_flipX(it->second.x);
        set_flipY(it->second.y);
    }
    facing_ = direction;
    return facing_;
}

bool PxSprite::set_flipX(bool value)
{
    if (PxG::renderTile)
        _facingHorizontalMult = value ? -1 : 1;
    if (value != flipX_)
        dirty = true;
    flipX_ = value;
    return flipX_;
}

bool PxSprite::set_flipY(bool value)
{
    if (PxG::renderTile)
        _facingVerticalMult = value ? -1 : 1;
    if (value != flipY_)
        dirty = true;
    flipY_ = value;
    return flipY_;
}

// ---- drawing ----

inline bool PxSprite::pixelPerfectOn(const PxCamera& camera) const
{
    return pixelPerfectRender_ ? *pixelPerfectRender_ : camera.pixelPerfectRender;
}

template <typename DrawOn> inline void PxSprite::eachCameraToDraw(DrawOn drawOn)
{
    // The holder of the list and the list's length are read anew at every step, so a draw that
    // changes the list between cameras cannot leave the loop on freed storage. No reference is
    // counted per sprite: the list holds each camera while the sprite draws on it.
    const std::shared_ptr<PxCameraList>& cameras = _cameras ? _cameras : PxCamera::defaultCameras;
    for (size_t i = 0; cameras && i < cameras->size(); ++i)
    {
        const std::shared_ptr<PxCamera>& camera = (*cameras)[i];
        if (camera && camera->visible && camera->exists)
            drawOn(camera);
    }
}

void PxSprite::draw()
{
    if (!_frame) [[unlikely]]
        checkEmptyFrame();
    // A clean sprite with a plain copy painted from a regular frame, which no setter has changed since
    // (each marks the sprite dirty), needs no look at the frame: with many sprites that look is a
    // cache miss of its own.
    if (alpha_ == 0 || !_frame || ((dirty || !plainCopy_.source) && _frame->type == PxFrameType::EMPTY))
        return;
    if (dirty)
        calcFrame(useFramePixels_);

    // The render method is chosen once for all the cameras.
    if (PxG::renderBlit) [[likely]]
        eachCameraToDraw([this](const std::shared_ptr<PxCamera>& camera) { drawBlitOn(camera); });
    else
        eachCameraToDraw([this](const std::shared_ptr<PxCamera>& camera) { drawTilesOn(camera); });
}

inline PxPoint* PxSprite::placeOn(const std::shared_ptr<PxCamera>& camera, double& px, double& py)
{
    PxPoint* position = getScreenPosition(_point, camera);
    if (position == &pointHeld_) [[likely]]
    {
        px = pointHeld_.get_x() - offset->get_x();
        PxPoint::Write<true>::x(pointHeld_, px);
        py = pointHeld_.get_y() - offset->get_y();
        PxPoint::Write<true>::y(pointHeld_, py);
        offset->putWeak();
    }
    else
        position->subtractPoint(offset);
    return position;
}

inline void PxSprite::drawBlitOn(const std::shared_ptr<PxCamera>& camera)
{
    if (placesPlainlyOn(*camera)) [[likely]]
    {
        drawPlainBlit(*camera);
        return;
    }
    if (!isOnScreen(camera))
        return;
    double px, py;
    // drawSimple's work for the common case, with the position kept in registers: the sprite's point
    // is the one just written (isSimpleRenderBlit on a camera implies pixel-perfect rendering there).
    if (placeOn(camera, px, py) == &pointHeld_ && blitsSimplyOn(*camera)) [[likely]]
    {
        drawSimpleBlit(*camera, px, py);
        return;
    }
    if (isSimpleRenderBlit(camera))
        drawSimple(camera);
    else
        drawComplex(camera);
}

inline void PxSprite::drawTilesOn(const std::shared_ptr<PxCamera>& camera)
{
    if (!isOnScreen(camera))
        return;
    double px, py;
    placeOn(camera, px, py);
    drawComplex(camera);
}

bool PxSprite::isSimpleRender(const std::shared_ptr<PxCamera>& camera)
{
    return PxG::renderTile ? false : isSimpleRenderBlit(camera);
}

inline bool PxSprite::unturnedUnscaled() const
{
    return (angle_ == 0 || bakedRotationAngle > 0) && scale->get_x() == 1 && scale->get_y() == 1;
}

inline bool PxSprite::unturnedUnscaledUnblended() const
{
    return unturnedUnscaled() && !blend_.has_value();
}

inline bool PxSprite::blitsSimplyOn(const PxCamera& camera) const
{
    return _point == &pointHeld_ && unturnedUnscaledUnblended() && pixelPerfectOn(camera);
}

bool PxSprite::isSimpleRenderBlit(const std::shared_ptr<PxCamera>& camera)
{
    return unturnedUnscaledUnblended() &&
           (camera ? pixelPerfectOn(*camera) : pixelPerfectRender_.value_or(false));
}

void PxSprite::drawSimple(const std::shared_ptr<PxCamera>& cameraArg)
{
    PxCamera& camera = *cameraArg;
    if (pixelPerfectOn(camera))
    {
        if (_point == &pointHeld_) [[likely]]
            PxPoint::Write<true>::xy(pointHeld_, rt::floorInt(pointHeld_.get_x()),
                                     rt::floorInt(pointHeld_.get_y()));
        else
            _point->floor();
    }
    _nativePoint.setTo(_point->get_x(), _point->get_y());
    // Zoomed out the camera draws the whole bitmap it is given, so only framePixels will do.
    // Unzoomed, the copy is a whole-pixel merge, which has nothing to smooth: antialiasing (on a
    // line of its own with many sprites) is not read.
    if (PxG::renderBlit && !camera.get_useBlitMatrix())
    {
        displaykit::Rectangle rect;
        if (const displaykit::BitmapData* source = plainCopySource(rect)) [[likely]]
        {
            camera.copyPixelsBlit(*source, &rect, _nativePoint, false);
            return;
        }
    }
    camera.copyPixels(_frame, framePixels, &_nativeRect, _nativePoint, &colorTransform, blend_,
                      antialiasing_);
}

// The sprite's class keeps the engine's own screen test and screen position, read from its
// dispatch table; where the compiler cannot read it, the calls are made.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
inline bool PxSprite::placesItselfAsTheEngineDoes() const
{
    using Raw = void (*)();
    PxSprite& self = const_cast<PxSprite&>(*this);
    return reinterpret_cast<Raw>(self.*(&PxSprite::isOnScreen)) ==
               reinterpret_cast<Raw>(&PxSprite::isOnScreen) &&
           reinterpret_cast<Raw>(self.*(&PxObject::getScreenPosition)) ==
               reinterpret_cast<Raw>(&PxObject::getScreenPosition);
}
#pragma GCC diagnostic pop
#else
inline bool PxSprite::placesItselfAsTheEngineDoes() const
{
    return false;
}
#endif

inline bool PxSprite::placesPlainlyOn(const PxCamera& camera) const
{
    // No point field is aimed at the sprite's own point, which the steps write: each reads what it
    // read before the write.
    return offset != &pointHeld_ && scrollFactor != &pointHeld_ && camera.scroll != &pointHeld_ &&
           blitsSimplyOn(camera) && placesItselfAsTheEngineDoes();
}

void PxSprite::drawPlainBlit(PxCamera& camera)
{
    // isOnScreen, getScreenPosition and the offset's subtraction of draw, in registers: the sprite's
    // point ends as those steps leave it, and every value is worked out in their order.
    const double ox = offset->get_x(), oy = offset->get_y();
    const double scrollX = camera.scroll->get_x() * scrollFactor->get_x();
    const double scrollY = camera.scroll->get_y() * scrollFactor->get_y();
    const double minX = x_ - ox - scrollX;
    const double minY = y_ - oy - scrollY;
    if (!camera.containsRect(minX, minY, frameWidth, frameHeight))
    {
        PxPoint::Write<true>::xy(pointHeld_, minX, minY);
        return;
    }
    double px, py;
    screenStart(px, py);
    px = px - scrollX - ox;
    py = py - scrollY - oy;
    offset->putWeak();
    drawSimpleBlit(camera, px, py);
}

inline void PxSprite::drawSimpleBlit(PxCamera& camera, double px, double py)
{
    int32_t ix, iy;
    floorBothInt(px, py, ix, iy);
    PxPoint::Write<true>::xy(pointHeld_, ix, iy);
    if (!camera.get_useBlitMatrix())
    {
        if (const displaykit::BitmapData* source = plainCopyUnchanged()) [[likely]]
        {
            // The drawn rectangle is all of the copy (as resetSize leaves it): whole pixels recorded
            // with the copy, which the camera merges without looking at them again. The scratch
            // point is not written: with many sprites, a line written is a line sent back to memory.
            const displaykit::Rectangle& r = _nativeRect;
            if (r.x == 0 && r.y == 0 && r.width == plainCopy_.copyWidth && r.height == plainCopy_.copyHeight)
                [[likely]]
            {
                camera.mergeBlitInts(*source, plainCopy_.x, plainCopy_.y, plainCopy_.copyWidth,
                                     plainCopy_.copyHeight, ix, iy);
                return;
            }
            displaykit::Rectangle rect;
            if (plainCopyRect(rect))
            {
                _nativePoint.setTo(ix, iy);
                camera.copyPixelsBlit(*source, &rect, _nativePoint, false);
                return;
            }
        }
    }
    _nativePoint.setTo(ix, iy);
    camera.copyPixels(_frame, framePixels, &_nativeRect, _nativePoint, &colorTransform, blend_,
                      antialiasing_);
}

void PxSprite::recordPlainCopy(bool plain)
{
    plainCopy_ = {};
    const displaykit::BitmapData* copy = framePixels.get();
    const PxFrame* frame = _frame.get();
    if (!plain || !copy || !frame || frame->angle != 0 || !frame->frame || !frame->parent ||
        !frame->parent->bitmap)
        return;
    const std::shared_ptr<displaykit::BitmapData>& source = frame->parent->bitmap;
    const PxRect& r = *frame->frame;
    // The whole copy came from inside the source, pixel for pixel, and holds the source's values
    // unchanged (a transparent copy does not force alpha).
    const bool whole = r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.x >= 0 && r.y >= 0 &&
                       r.width == copy->width() && r.height == copy->height() &&
                       r.x + r.width <= source->width() && r.y + r.height <= source->height();
    // The recorded rectangle is whole pixels far inside the Int range, which the draw hands to the
    // camera's merge as they are.
    constexpr int32_t far = 1 << 30;
    if (!whole || frame->offset->get_x() != 0 || frame->offset->get_y() != 0 || !copy->transparent() ||
        copy->disposed() || source->disposed() || copy == source.get() || source->width() >= far ||
        source->height() >= far)
        return;
    framePixels->watch();
    plainCopy_.source = source;
    plainCopy_.copy = framePixels;
    plainCopy_.x = int32_t(r.x);
    plainCopy_.y = int32_t(r.y);
    plainCopy_.copyWidth = copy->width();
    plainCopy_.copyHeight = copy->height();
    plainCopy_.sourceVersion = source->version();
    plainCopy_.copyVersion = copy->version();
    plainCopy_.epoch = displaykit::BitmapData::watchEpoch();
}

inline const displaykit::BitmapData* PxSprite::plainCopyUnchanged()
{
    const displaykit::BitmapData* source = plainCopy_.source.get();
    const displaykit::BitmapData* copy = framePixels.get();
    // Every change moves a bitmap's version (a locked one's at unlock), and a bitmap changed inside a
    // lock holds no version until then: its live pixels are not what the copy was painted from. The
    // source is the graphic's, read by every sprite on it; the copy is this sprite's own, looked at
    // only when some watched copy has changed (locked or not).
    if (!source || plainCopy_.copy.owner_before(framePixels) || framePixels.owner_before(plainCopy_.copy) ||
        !copy || !source->holdsVersion(plainCopy_.sourceVersion))
        return nullptr;
    if (plainCopy_.epoch != displaykit::BitmapData::watchEpoch()) [[unlikely]]
    {
        if (!copy->holdsVersion(plainCopy_.copyVersion) || copy->width() != plainCopy_.copyWidth ||
            copy->height() != plainCopy_.copyHeight)
            return nullptr;
        plainCopy_.epoch = displaykit::BitmapData::watchEpoch();
    }
    return source;
}

inline bool PxSprite::plainCopyRect(displaykit::Rectangle& rect) const
{
    // The drawn rectangle must lie inside the copy, where both bitmaps hold the same pixels.
    const displaykit::Rectangle& r = _nativeRect;
    if (!(r.x >= 0 && r.y >= 0 && r.x + r.width <= plainCopy_.copyWidth &&
          r.y + r.height <= plainCopy_.copyHeight))
        return false;
    rect.setTo(r.x + plainCopy_.x, r.y + plainCopy_.y, r.width, r.height);
    return true;
}

const displaykit::BitmapData* PxSprite::plainCopySource(displaykit::Rectangle& rect)
{
    const displaykit::BitmapData* source = plainCopyUnchanged();
    return source && plainCopyRect(rect) ? source : nullptr;
}

void PxSprite::drawComplex(const std::shared_ptr<PxCamera>& camera)
{
    // The placing matrix lives in registers, not in _matrix (scratch of the other draws): with many
    // sprites each line of a sprite's own memory the draw touches is a cache miss. The steps are the
    // matrix's own, left out where they change nothing: a scale by 1 is exact, and the turn's sine and
    // cosine are brought up to date only when there is a turn.
    PxMatrix m;
    _frame->prepareMatrix(&m, 0, checkFlipX(), checkFlipY());
    const double ox = origin->get_x(), oy = origin->get_y();
    m.tx -= ox;
    m.ty -= oy;
    const double sx = scale->get_x(), sy = scale->get_y();
    if (sx != 1 || sy != 1)
        m.scale(sx, sy);
    if (bakedRotationAngle <= 0 && angle_ != 0)
    {
        updateTrig();
        m.rotateWithTrig(_cosAngle, _sinAngle);
    }
    if (_point == &pointHeld_) [[likely]]
    {
        PxPoint::Write<true>::xy(pointHeld_, pointHeld_.get_x() + ox, pointHeld_.get_y() + oy);
        origin->putWeak();
    }
    else
        _point->addPoint(origin);
    m.tx += _point->get_x();
    m.ty += _point->get_y();
    if (camera ? pixelPerfectOn(*camera) : isPixelPerfectRender(camera))
    {
        m.tx = std::floor(m.tx);
        m.ty = std::floor(m.ty);
    }
    camera->drawPixels(_frame, framePixels, m, &colorTransform, blend_, antialiasing_, shader);
}

bool PxSprite::checkFlipX() const
{
    bool doFlip = flipX_;
    if (_frame)
        doFlip = doFlip != _frame->flipX;
    if (animation && animation->get_curAnim())
        doFlip = doFlip != animation->get_curAnim()->flipX;
    return doFlip;
}

bool PxSprite::checkFlipY() const
{
    bool doFlip = flipY_;
    if (_frame)
        doFlip = doFlip != _frame->flipY;
    if (animation && animation->get_curAnim())
        doFlip = doFlip != animation->get_curAnim()->flipY;
    return doFlip;
}

void PxSprite::updateTrig()
{
    if (_angleChanged)
    {
        const double radians = angle_ * M_PI / 180;
        _sinAngle = std::sin(radians);
        _cosAngle = std::cos(radians);
        _angleChanged = false;
    }
}

bool PxSprite::isOnScreen(const std::shared_ptr<PxCamera>& cameraArg)
{
    const PxCamera* camera = cameraArg ? cameraArg.get() : PxG::camera.get();
    if (!camera)
        return false;
    const double minX = x_ - offset->get_x() - camera->scroll->get_x() * scrollFactor->get_x();
    const double minY = y_ - offset->get_y() - camera->scroll->get_y() * scrollFactor->get_y();
    double w;
    double h;
    if (unturnedUnscaled())
    {
        w = frameWidth;
        h = frameHeight;
        if (_point == &pointHeld_) [[likely]]
        {
            // containsPoint on the values just written, without reading them back.
            PxPoint::Write<true>::xy(pointHeld_, minX, minY);
            return camera->containsRect(minX, minY, w, h);
        }
        _point->set(minX, minY);
    }
    else
    {
        const double ox = origin->get_x();
        const double oy = origin->get_y();
        const double rx = ox == _halfSize->get_x() ? ox : std::max(std::abs(ox), std::abs(frameWidth - ox));
        const double ry = oy == _halfSize->get_y() ? oy : std::max(std::abs(oy), std::abs(frameHeight - oy));
        const double radius =
            std::max(std::abs(scale->get_x()) * rx, std::abs(scale->get_y()) * ry) * 1.41421356237;
        _point->set(minX + ox - radius, minY + oy - radius);
        w = h = radius * 2;
    }
    return camera->containsPoint(_point, w, h);
}

void PxSprite::checkEmptyFrame()
{
    if (!_frame)
        loadGraphic(DEFAULT_GRAPHIC);
}

void PxSprite::drawFrame(bool force)
{
    if (PxG::renderBlit)
    {
        if (force || dirty)
        {
            dirty = true;
            calcFrame();
        }
    }
    else
    {
        dirty = true;
        calcFrame(true);
    }
}

void PxSprite::calcFrame(bool renderInTileMode)
{
    checkEmptyFrame();
    if (PxG::renderTile && !renderInTileMode)
        return;
    updateFramePixels();
}

std::shared_ptr<displaykit::BitmapData> PxSprite::updateFramePixels()
{
    if (!_frame || !dirty)
        return framePixels;
    if (PxG::renderBlit)
        updateFramePixelsBlit();
    else
        updateFramePixelsTiles();
    dirty = false;
    return framePixels;
}

void PxSprite::updateFramePixelsBlit()
{
    // A frame set again (a button's look each update, a graphic set anew) over copies nobody has
    // changed is not painted again: the record and the copy's version stay as they are.
    if (plainCopyCurrent())
        return;
    recordPlainCopy(paintFramePixels());
}

bool PxSprite::plainCopyCurrent() const
{
    const displaykit::BitmapData* source = plainCopy_.source.get();
    const displaykit::BitmapData* copy = framePixels.get();
    const PxFrame* frame = _frame.get();
    // A bitmap changed inside a lock is a changed bitmap, though its version moves only at unlock.
    if (!source || !copy || plainCopy_.copy.owner_before(framePixels) ||
        framePixels.owner_before(plainCopy_.copy) || !source->holdsVersion(plainCopy_.sourceVersion) ||
        !copy->holdsVersion(plainCopy_.copyVersion) || source->disposed() || copy->disposed())
        return false;
    // Painted as recorded: the frame as it is (no flip, turn or tint), from the same place of the same
    // bitmap, to a copy of the frame's size, so that the paint keeps the copy and writes all of it.
    if (!frame || frame->type != PxFrameType::REGULAR || frame->angle != 0 || !frame->frame ||
        !frame->parent || frame->parent->bitmap.get() != source || checkFlipX() || checkFlipY() ||
        useColorTransform)
        return false;
    const PxRect& r = *frame->frame;
    return r.x == plainCopy_.x && r.y == plainCopy_.y && r.width == plainCopy_.copyWidth &&
           r.height == plainCopy_.copyHeight && frame->offset->get_x() == 0 && frame->offset->get_y() == 0 &&
           rt::toInt(frame->sourceSize->get_x()) == plainCopy_.copyWidth &&
           rt::toInt(frame->sourceSize->get_y()) == plainCopy_.copyHeight &&
           copy->width() == plainCopy_.copyWidth && copy->height() == plainCopy_.copyHeight;
}

void PxSprite::updateFramePixelsTiles()
{
    if (_frameGraphic)
        return;
    paintFramePixels();
    if (useFramePixels_)
    {
        _frameGraphic = PxDestroyUtil::destroy(_frameGraphic);
        _frameGraphic = PxGraphic::fromBitmapData(framePixels, false, std::nullopt, false);
        _frame = _frameGraphic->get_imageFrame()->get_frame()->copyTo(_frame);
    }
}

bool PxSprite::paintFramePixels()
{
    const bool fx = checkFlipX();
    const bool fy = checkFlipY();
    const bool asPainted = !fx && !fy && _frame->type == PxFrameType::REGULAR;
    if (asPainted)
        framePixels = _frame->paint(framePixels, &_nativePointZero, false, true);
    else
        framePixels = _frame->paintRotatedAndFlipped(framePixels, &_nativePointZero, 0, fx, fy, false, true);
    if (useColorTransform)
        framePixels->colorTransform(_nativeRect, colorTransform);
    return asPainted && !useColorTransform;
}

bool PxSprite::set_useFramePixels(bool value)
{
    if (PxG::renderBlit)
    {
        useFramePixels_ = true;
        return true;
    }
    if (value != useFramePixels_)
    {
        useFramePixels_ = value;
        set_frame(frame_);
        if (value)
            updateFramePixels();
    }
    return value;
}

bool PxSprite::set_antialiasing(bool value)
{
    antialiasing_ = value;
    return value;
}

void PxSprite::stamp(PxSprite& source, int32_t destX, int32_t destY)
{
    source.drawFrame();
    if (!graphic_ || !source.graphic_)
        throw rt::Error("Cannot stamp to or from a PxSprite with no graphics.");
    const auto brush = source.framePixels;
    const auto& target = graphic_->bitmap;
    if (!brush || !target || !frame_)
        return;
    const double fx = frame_->frame->x;
    const double fy = frame_->frame->y;
    if (isSimpleRenderBlit())
    {
        _nativePoint.setTo(destX + fx, destY + fy);
        _nativeRect2.width = brush->get_width();
        _nativeRect2.height = brush->get_height();
        target->copyPixels(*brush, _nativeRect2, _nativePoint, nullptr, nullptr, true);
        _nativeRect2.width = target->get_width();
        _nativeRect2.height = target->get_height();
    }
    else
    {
        _matrix.identity();
        _matrix.translate(-source.origin->get_x(), -source.origin->get_y());
        _matrix.scale(source.scale->get_x(), source.scale->get_y());
        if (source.angle_ != 0)
            _matrix.rotate(source.angle_ * M_PI / 180);
        _matrix.translate(destX + fx + source.origin->get_x(), destY + fy + source.origin->get_y());
        target->draw(*brush, &_matrix, nullptr, source.blend_.value_or(displaykit::BlendMode::NORMAL),
                     nullptr, source.antialiasing_);
    }
    if (PxG::renderBlit)
    {
        dirty = true;
        calcFrame();
    }
}

// ---- colour ----

double PxSprite::set_alpha(double value)
{
    if (alpha_ == value)
        return alpha_;
    alpha_ = value < 0 ? 0 : std::min(1.0, value);
    updateColorTransform();
    return alpha_;
}

int32_t PxSprite::set_color(int32_t value)
{
    if (color_ == value)
        return color_;
    color_ = value;
    updateColorTransform();
    return color_;
}

std::optional<displaykit::BlendMode> PxSprite::set_blend(std::optional<displaykit::BlendMode> value)
{
    blend_ = value;
    return blend_;
}

void PxSprite::updateColorTransform()
{
    const auto c = static_cast<uint32_t>(color_);
    const double r = ((c >> 16) & 0xFF) / 255.0;
    const double g = ((c >> 8) & 0xFF) / 255.0;
    const double b = (c & 0xFF) / 255.0;
    if (alpha_ != 1)
    {
        useColorTransform = true;
        colorTransform.redMultiplier = r;
        colorTransform.greenMultiplier = g;
        colorTransform.blueMultiplier = b;
        colorTransform.alphaMultiplier = alpha_;
    }
    else
    {
        useColorTransform = color_ != 0xffffff;
        const bool white = color_ == 0xffffff;
        colorTransform.redMultiplier = white ? 1 : r;
        colorTransform.greenMultiplier = white ? 1 : g;
        colorTransform.blueMultiplier = white ? 1 : b;
        colorTransform.alphaMultiplier = 1;
    }
    dirty = true;
}

void PxSprite::setColorTransform(double redMultiplier, double greenMultiplier, double blueMultiplier,
                                 double alphaMultiplier, int32_t redOffset, int32_t greenOffset,
                                 int32_t blueOffset, int32_t alphaOffset)
{
    auto channel = [](double m)
    {
        const double v = std::floor(255 * m + 0.5);
        return static_cast<int32_t>(std::clamp(v, 0.0, 255.0));
    };
    set_color(((channel(redMultiplier) << 16) | (channel(greenMultiplier) << 8) | channel(blueMultiplier)) &
              0xffffff);
    set_alpha(alphaMultiplier);
    colorTransform.redMultiplier = redMultiplier;
    colorTransform.greenMultiplier = greenMultiplier;
    colorTransform.blueMultiplier = blueMultiplier;
    colorTransform.alphaMultiplier = alphaMultiplier;
    colorTransform.redOffset = redOffset;
    colorTransform.greenOffset = greenOffset;
    colorTransform.blueOffset = blueOffset;
    colorTransform.alphaOffset = alphaOffset;
    const bool rgbOffsets =
        colorTransform.redOffset != 0 || colorTransform.greenOffset != 0 || colorTransform.blueOffset != 0;
    useColorTransform = alpha_ != 1 || color_ != 0xffffff || rgbOffsets;
    dirty = true;
}

std::optional<std::vector<PxPoint*>> PxSprite::replaceColor(uint32_t color, uint32_t newColor,
                                                            bool fetchPositions)
{
    const auto bitmap = get_pixels();
    if (!bitmap)
        return std::nullopt;
    auto positions =
        PxBitmapDataUtil::replaceColor(bitmap, int32_t(color), int32_t(newColor), fetchPositions);
    if (positions)
        dirty = true;
    return positions;
}

// ---- pixels ----

std::shared_ptr<displaykit::BitmapData> PxSprite::get_pixels() const
{
    return graphic_ ? graphic_->bitmap : nullptr;
}

std::shared_ptr<displaykit::BitmapData> PxSprite::set_pixels(std::shared_ptr<displaykit::BitmapData> value)
{
    const auto key = PxG::bitmap->findKeyForBitmap(value.get());
    if (key)
        set_graphic(PxG::bitmap->get(key));
    else if (!value)
        set_graphic(PxG::bitmap->add(value, false, PxG::bitmap->getUniqueKey("pixels")));
    else
        // A bitmap the cache does not hold under any key, under a key nothing uses: what adding it
        // would make, without looking for it again.
        set_graphic(PxGraphic::createGraphic(value, PxG::bitmap->getUniqueKey("pixels"), false));
    set_frames(graphic_ ? graphic_->get_imageFrame() : nullptr);
    return value;
}

bool PxSprite::pixelsOverlapPoint(PxPoint* point, int32_t mask, const std::shared_ptr<PxCamera>& cameraArg)
{
    const std::shared_ptr<PxCamera> camera = cameraArg ? cameraArg : PxG::camera;
    getScreenPosition(_point, camera)->subtractPoint(offset);
    const double sx = camera ? camera->scroll->get_x() : 0;
    const double sy = camera ? camera->scroll->get_y() : 0;
    _nativePoint.setTo(point->get_x() - sx - _point->get_x(), point->get_y() - sy - _point->get_y());
    point->putWeak();
    if (_nativePoint.x < 0 || _nativePoint.x > frameWidth || _nativePoint.y < 0 ||
        _nativePoint.y > frameHeight)
        return false;
    const auto bitmap = updateFramePixels();
    if (!bitmap)
        return false;
    // A point on the right or bottom edge lies outside the bitmap: it reads as transparent.
    const int32_t px = static_cast<int32_t>(_nativePoint.x);
    const int32_t py = static_cast<int32_t>(_nativePoint.y);
    if (px >= bitmap->get_width() || py >= bitmap->get_height())
        return false;
    const uint32_t pixel = bitmap->getPixel32(px, py);
    return ((pixel >> 24) & 0xFF) * alpha_ >= mask;
}

// ---- properties ----

int32_t PxSprite::shownFrameIndex() const
{
    return animation ? animation->get_frameIndex() : 0;
}

void PxSprite::defineProperties(rt::PropertyTable<PxSprite>& table)
{
    table.number("alpha", &PxSprite::get_alpha, &PxSprite::set_alpha);
    table.number("color", &PxSprite::get_color, [](PxSprite& s, double v) { s.set_color(rt::toInt(v)); });
    table.number("facing", &PxSprite::get_facing, [](PxSprite& s, double v) { s.set_facing(rt::toInt(v)); });
    table.boolean("flipX", &PxSprite::get_flipX, &PxSprite::set_flipX);
    table.boolean("flipY", &PxSprite::get_flipY, &PxSprite::set_flipY);
    table.boolean("antialiasing", &PxSprite::get_antialiasing, &PxSprite::set_antialiasing);
    table.object("scale", [](PxSprite& s) { return s.scale; });
    table.object("origin", [](PxSprite& s) { return s.origin; });
    table.object("offset", [](PxSprite& s) { return s.offset; });
    table.number("frameWidth", &PxSprite::frameWidth, nullptr);
    table.number("frameHeight", &PxSprite::frameHeight, nullptr);
    table.method("updateHitbox", &PxSprite::updateHitbox);
    table.method("centerOrigin", &PxSprite::centerOrigin);
    table.method("makeGraphic", [](PxSprite& s, int32_t width, int32_t height, uint32_t color)
                 { return s.makeGraphic(width, height, color); });
}

} // namespace pxl
