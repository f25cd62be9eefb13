#pragma once
#include "pxl/PxBasic.h"
#include "pxl/PxCameraFollowStyle.h"
#include "pxl/math/PxMatrix.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/util/PxAxes.h"

#include "displaykit/Vector.h"

#include "displaykit/display/Bitmap.h"
#include "displaykit/display/BitmapData.h"
#include "displaykit/display/BlendMode.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/geom/Point.h"
#include "displaykit/geom/Rectangle.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace displaykit
{
struct ColorTransform;
class Graphics;
} // namespace displaykit

namespace pxl
{

class PxDrawBaseItem;
class PxDrawQuadsItem;
class PxDrawTrianglesItem;
class PxFrame;
class PxGraphic;
class PxGraphicsShader;
class PxObject;
class PxSprite;
class PxPoint;
class PxRect;

// A view of the game world placed in the window. It owns the display objects through which its
// picture reaches the screen: under blitting a bitmap (`buffer`) that objects draw into, shown by a
// Bitmap; under tile rendering a sprite (`canvas`) on whose graphics the frame's draw batches are
// rendered. Both hang below a clipping sprite whose origin is the camera's centre, so zoom and
// rotation act about the centre.
//
// The game object takes every listed camera through one frame protocol: before the state draws,
// the camera is filled with bgColor (blit: checkResize, fill, screen dirty; tiles: clearDrawStack,
// canvas cleared, fill); after it, render (tiles) and drawFX.
class PxCamera : public PxBasic
{
    RT_CLASS(PxCamera, PxBasic, "pxl.PxCamera")

public:
    // Zoom of cameras made with zoom 0 and of a zoom set to 0; PxG::init sets it to the game's zoom.
    static inline double defaultZoom = 0;
    // The cameras of every object without its own list. The camera front end points it at its
    // own list; a group points it at the group's list while the group draws. Null until then.
    static inline std::shared_ptr<PxCameraList> defaultCameras;

    // Zoom factor per axis; written only by setScale.
    double scaleX = 0;
    double scaleY = 0;
    // scaleX (scaleY) times the game scale of the scale mode: window pixels per picture pixel.
    double totalScaleX = 0;
    double totalScaleY = 0;

    // World position shown at the top-left of the picture (pooled; returned by destroy).
    PxPoint* scroll = nullptr;

    // Blit only: the picture objects draw into; `_nativeBitmap` shows it.
    std::shared_ptr<displaykit::BitmapData> buffer;
    // Blit only: a sprite whose pixels are buffer (origin (0, 0)), for drawing the picture elsewhere.
    std::shared_ptr<PxSprite> screen;
    // Filled behind every frame (ARGB).
    uint32_t bgColor = 0xFF000000;
    // Blit: whether the background fill blends with what the buffer holds.
    bool useBgAlphaBlending = false;
    // The camera's root display object; the camera front end puts it in the game's display list.
    std::shared_ptr<displaykit::Sprite> nativeSprite;
    // Objects without a setting of their own snap to whole pixels on this camera.
    bool pixelPerfectRender = false;

    // The visible part of the picture: the first visible column and row, their ends and counts.
    double viewOffsetX = 0;
    double viewOffsetY = 0;
    double viewOffsetWidth = 0;
    double viewOffsetHeight = 0;
    double viewWidth = 0;
    double viewHeight = 0;

    bool filtersEnabled = true;
    // Zoom at which the picture fills its clip one to one; fixed at construction.
    double initialZoom = 1;

    // Tiles only: the draw batches and fills of a frame are drawn on its graphics.
    std::shared_ptr<displaykit::Sprite> canvas;
    // Tiles: a frame whose quads all lie on whole game pixels, sampled nearest, is drawn into a picture
    // of the camera's size and scaled up once, which shows the same pixels as drawing it at the
    // window's resolution for far less shading. False draws every frame at the window's resolution.
    // Back to true at engine shutdown.
    static inline bool tileGamePixels = true;

    // Style given to the last follow.
    PxCameraFollowStyle style = PxCameraFollowStyle::LOCKON;
    // The followed object; null: the camera does not follow.
    std::shared_ptr<PxObject> target;
    // Added to the target's position before following (pooled).
    PxPoint* targetOffset = nullptr;
    // In picture coordinates: the target moves inside it without scrolling. Null: centre on the
    // target. Pooled.
    PxRect* deadzone = nullptr;
    // Bounds of the visible area; absent is unbounded on that side.
    std::optional<double> minScrollX;
    std::optional<double> maxScrollX;
    std::optional<double> minScrollY;
    std::optional<double> maxScrollY;
    // Share of a sprite target's movement per axis that the scroll runs ahead of it (pooled).
    PxPoint* followLead = nullptr;

    // Zoom 0 takes defaultZoom; a width or height of 0 or less takes the game's.
    PxCamera(int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0, double zoom = 0);
    ~PxCamera() override;

    double get_x() const { return _x; }
    double set_x(double value);
    double get_y() const { return _y; }
    double set_y(double value);
    int32_t get_width() const { return _width; }
    // Values of 0 or less, or equal to the current one, are ignored (no signal).
    int32_t set_width(int32_t value);
    int32_t get_height() const { return _height; }
    int32_t set_height(int32_t value);
    double get_zoom() const { return _zoom; }
    // 0 takes defaultZoom.
    double set_zoom(double value);
    double get_alpha() const { return _alpha; }
    // Stores the value clamped to 0..1; the display object gets it as passed.
    double set_alpha(double value);
    double get_angle() const { return _angle; }
    double set_angle(double value);
    uint32_t get_color() const { return _color; }
    // Tints the picture with the colour's red, green and blue; its alpha byte is not used.
    uint32_t set_color(uint32_t value);
    bool get_antialiasing() const { return _antialiasing; }
    bool set_antialiasing(bool value);
    bool set_visible(bool value) override;

    void setPosition(double x = 0, double y = 0);
    void setSize(int32_t width, int32_t height);
    // Sets the zoom of each axis and everything that depends on it. A factor of 0 (or one that is
    // not a number) would divide the view offsets by zero: that axis keeps its current factor.
    void setScale(double x, double y);
    // After the game was resized: the window-space placement follows the new game scale.
    void onResize();

    void calcOffsetX();
    void calcOffsetY();
    void updateNativeOffset();
    void updateNativeSpritePosition();
    void updateScrollRect();
    void updateInternalSpritePositions();

    // Following, scroll bounds and the effects advance here (see the comments inside).
    void update(double elapsed) override;
    // Releases the display objects, bitmaps and pooled points; the camera is inert afterwards.
    void destroy() override;

    // Filters for nativeSprite, applied from the next update step while filtersEnabled.
    void setFilters(std::vector<std::shared_ptr<displaykit::BitmapFilter>> filters);

    // Fills the picture with a colour. Blit: blendAlpha blends a translucent colour over the
    // buffer, otherwise the buffer's pixels are replaced. Tiles: a rectangle one picture pixel
    // larger than the view on every side, at fxAlpha, on the given graphics or the canvas'.
    void fill(uint32_t color, bool blendAlpha = true, double fxAlpha = 1.0,
              displaykit::Graphics* graphics = nullptr);
    // Blit: fits the bitmaps to the camera's size and recomputes the blit matrix.
    void checkResize();
    void updateBlitMatrix();
    // Draws the running flash and fade over the picture.
    void drawFX();

    // --- the draw stack (tiles)
    // Free lists of reset items, shared by all cameras (linked through nextTyped).
    static inline std::shared_ptr<PxDrawQuadsItem> _storageTilesHead;
    static inline std::shared_ptr<PxDrawTrianglesItem> _storageTrianglesHead;
    // Scratch of blit drawTriangles: the shifted vertices and the display object drawn into buffer.
    static inline displaykit::Vector<double> drawVertices;
    static inline std::shared_ptr<displaykit::Sprite> trianglesSprite;
    // Drops the free lists and scratch objects and sets tileGamePixels again (engine shutdown).
    static void resetDrawStorage();

    // The quad item to add quads to: the current one when it is a quad item of the same graphic and
    // settings (shader by identity), else a new one pushed on the stack. The result is the camera's
    // own head of quad items: copy it to keep the item past the next batch started.
    const std::shared_ptr<PxDrawQuadsItem>&
    startQuadBatch(const std::shared_ptr<PxGraphic>& graphic, bool colored, bool hasColorOffsets = false,
                   std::optional<displaykit::BlendMode> blend = std::nullopt, bool smooth = false,
                   const std::shared_ptr<PxGraphicsShader>& shader = nullptr);
    // The same for triangles; the blend mode is not compared.
    std::shared_ptr<PxDrawTrianglesItem>
    startTrianglesBatch(const std::shared_ptr<PxGraphic>& graphic, bool smoothing = false,
                        bool isColored = false, std::optional<displaykit::BlendMode> blend = std::nullopt);
    std::shared_ptr<PxDrawTrianglesItem>
    getNewDrawTrianglesItem(const std::shared_ptr<PxGraphic>& graphic, bool smoothing = false,
                            bool isColored = false,
                            std::optional<displaykit::BlendMode> blend = std::nullopt);
    // Tiles: empties the frame's draw stack (at the start of each drawn frame), its items back to
    // the free lists.
    void clearDrawStack();
    // Tiles: draws the frame's batches onto the canvas, in order, and decides whether the canvas is
    // drawn at the camera's size this frame (see tileGamePixels).
    void render();
    // Textured triangles of the graphic, shifted by position. Tiles: batched, culled against the
    // camera's size. Blit: drawn into buffer at once (the bitmap repeating when repeat is set).
    void drawTriangles(const std::shared_ptr<PxGraphic>& graphic, const displaykit::Vector<double>& vertices,
                       const displaykit::Vector<int32_t>& indices, const displaykit::Vector<double>& uvtData,
                       const displaykit::Vector<int32_t>* colors = nullptr, PxPoint* position = nullptr,
                       std::optional<displaykit::BlendMode> blend = std::nullopt, bool repeat = false,
                       bool smoothing = false);
    const std::shared_ptr<PxDrawBaseItem>& get_headOfDrawStack() const { return _headOfDrawStack; }
    const std::shared_ptr<PxDrawBaseItem>& get_currentDrawItem() const { return _currentDrawItem; }

    // The entry points of drawing objects. Blit: into buffer at once (the view offsets or the blit
    // matrix applied); the frame, transform and shader serve tile rendering only.
    void drawPixels(const std::shared_ptr<PxFrame>& frame,
                    const std::shared_ptr<displaykit::BitmapData>& pixels, const PxMatrix& matrix,
                    const displaykit::ColorTransform* transform = nullptr,
                    std::optional<displaykit::BlendMode> blend = std::nullopt, bool smoothing = false,
                    const std::shared_ptr<PxGraphicsShader>& shader = nullptr);
    // copyPixels' blit work for a bitmap (never null): inline for the plain case, a merge at whole
    // pixels, which every simple sprite's draw takes.
    void copyPixelsBlit(const displaykit::BitmapData& pixels, const displaykit::Rectangle* sourceRect,
                        const displaykit::Point& destPoint, bool smoothing)
    {
        if (!buffer)
            return;
        if (!_useBlitMatrix && blitCopyInts(pixels, sourceRect, destPoint)) [[likely]]
            return;
        copyPixelsBlitAnyWay(pixels, sourceRect, destPoint, smoothing);
    }
    // copyPixelsBlit of a rectangle of whole pixels far inside the Int range (below 2^30 in size and
    // place) to a whole-pixel point, without smoothing.
    void mergeBlitInts(const displaykit::BitmapData& pixels, int32_t sx, int32_t sy, int32_t w, int32_t h,
                       int32_t destX, int32_t destY)
    {
        if (!buffer)
            return;
        int32_t dx, dy;
        if (!_useBlitMatrix && wholePixels(destX - viewOffsetX, dx) && wholePixels(destY - viewOffsetY, dy))
            [[likely]]
        {
            buffer->mergePixels(pixels, sx, sy, w, h, dx, dy);
            return;
        }
        const displaykit::Rectangle rect(sx, sy, w, h);
        copyPixelsBlitAnyWay(pixels, &rect, displaykit::Point(destX, destY), false);
    }
    // Blit: the source rectangle of pixels to destPoint (whole pixels, alpha merged); without
    // pixels the frame paints itself at destPoint.
    void copyPixels(const std::shared_ptr<PxFrame>& frame,
                    const std::shared_ptr<displaykit::BitmapData>& pixels,
                    const displaykit::Rectangle* sourceRect, const displaykit::Point& destPoint,
                    const displaykit::ColorTransform* transform = nullptr,
                    std::optional<displaykit::BlendMode> blend = std::nullopt, bool smoothing = false,
                    const std::shared_ptr<PxGraphicsShader>& shader = nullptr);

    // Read by the drawing operations under blitting when zoomed out below initialZoom.
    const PxMatrix& get_blitMatrix() const { return _blitMatrix; }
    bool get_useBlitMatrix() const { return _useBlitMatrix; }

    // --- scroll bounds and following
    double get_followLerp() const { return _followLerp; }
    // Clamped to 0 .. 60 / update rate; the upper end snaps the scroll to the follow position.
    double set_followLerp(double value);
    // Stores the bounds, then clamps the scroll to them.
    void setScrollBounds(std::optional<double> minX, std::optional<double> maxX, std::optional<double> minY,
                         std::optional<double> maxY);
    // updateWorld also makes the rectangle the world bounds.
    void setScrollBoundsRect(double x = 0, double y = 0, double width = 0, double height = 0,
                             bool updateWorld = false);
    // Keeps the visible area inside the bounds, widened for the zoom; the upper bound wins when
    // the range is narrower than the view.
    void updateScroll();
    // Starts following with a dead zone made for the style from the sizes at this moment. Lerp
    // absent: 60 / update rate.
    void follow(std::shared_ptr<PxObject> target, PxCameraFollowStyle style = PxCameraFollowStyle::LOCKON,
                std::optional<double> lerp = std::nullopt);
    // One follow step; without a target it does nothing.
    void updateFollow();
    // One follow step, then the scroll jumps to the follow position.
    void snapToTarget();
    // Centres the view on the point; a weak point is given back.
    void focusOn(PxPoint* point);
    // Scroll bounds, target and dead zone of the other camera.
    PxCamera* copyFrom(const PxCamera& camera);
    // The rectangle of picture coordinates at the point reaches into the visible part (strict).
    bool containsPoint(PxPoint* point, double width = 0, double height = 0) const
    {
        return containsRect(point->get_x(), point->get_y(), width, height);
    }
    bool containsRect(double x, double y, double width, double height) const
    {
        return x + width > viewOffsetX && x < viewOffsetWidth && y + height > viewOffsetY &&
               y < viewOffsetHeight;
    }
    // Blit only: picture coordinates into buffer coordinates (shifted by the view offsets, scaled
    // by the zoom when zoomed out); under tile rendering unchanged.
    PxRect* transformRect(PxRect* rect) const;
    PxPoint* transformPoint(PxPoint* point) const;
    PxPoint* transformVector(PxPoint* vector) const;
    // A display object scaled and moved as the camera shows the world.
    displaykit::DisplayObject* transformObject(displaykit::DisplayObject* object) const;

    // --- effects
    // A colour over the picture whose opacity falls from 1 to 0 over the duration (seconds). An
    // unforced flash while one runs is dropped.
    void flash(uint32_t color = 0xFFFFFFFF, double duration = 1, std::function<void()> onComplete = nullptr,
               bool force = false);
    // A colour over the picture whose opacity rises to 1 (or falls to 0 with fadeIn); it stays drawn
    // at the end until stopFX or another fade.
    void fade(uint32_t color = 0xFF000000, double duration = 1, bool fadeIn = false,
              std::function<void()> onComplete = nullptr, bool force = false);
    // Random displacement of up to intensity times the size on the axes, each update step.
    void shake(double intensity = 0.05, double duration = 0.5, std::function<void()> onComplete = nullptr,
               bool force = true, PxAxes axes = PxAxes::XY);
    // Ends what the three effects show at once, without callbacks; a running fade stays running.
    void stopFX();
    void updateFlash(double elapsed);
    void updateFade(double elapsed);
    void completeFade();
    void updateShake(double elapsed);

protected:
    double _x = 0;
    double _y = 0;
    int32_t _width = 0;
    int32_t _height = 0;
    double _zoom = 0;
    double _alpha = 1;
    double _angle = 0;
    uint32_t _color = 0xFFFFFFFF;
    bool _antialiasing = false;

    std::shared_ptr<PxDrawBaseItem> _currentDrawItem;
    std::shared_ptr<PxDrawBaseItem> _headOfDrawStack;
    std::shared_ptr<PxDrawQuadsItem> _headTiles;
    std::shared_ptr<PxDrawTrianglesItem> _headTriangles;
    // (0, 0, width, height): what triangles are culled against.
    PxRect _bounds;

    PxMatrix _blitMatrix;
    PxMatrix _helperMatrix;
    displaykit::Point _helperPoint;
    // The copy into buffer through its whole-pixel merge when the positions are plain whole pixels;
    // false, copying nothing, otherwise.
    bool blitCopyInts(const displaykit::BitmapData& pixels, const displaykit::Rectangle* sourceRect,
                      const displaykit::Point& destPoint)
    {
        int32_t sx = 0, sy = 0, w = pixels.width(), h = pixels.height(), dx, dy;
        if (sourceRect && !(wholePixels(sourceRect->x, sx) && wholePixels(sourceRect->y, sy) &&
                            wholePixels(sourceRect->width, w) && wholePixels(sourceRect->height, h)))
            return false;
        // A truncated coordinate is inside the range exactly when the coordinate is.
        if (!wholePixels(destPoint.x - viewOffsetX, dx) || !wholePixels(destPoint.y - viewOffsetY, dy))
            return false;
        buffer->mergePixels(pixels, sx, sy, w, h, dx, dy);
        return true;
    }
    // Whole pixels of a coordinate truncated toward zero when the value is finite and far inside the
    // Int range (false otherwise, NaN included): beyond that the bitmap's own saturating rules apply,
    // which its general copy keeps.
    static bool wholePixels(double v, int32_t& out)
    {
        if (!(std::fabs(v) < 1073741824.0)) [[unlikely]]
            return false;
        out = int32_t(v);
        return true;
    }
    // copyPixelsBlit past the plain merge: through the blit matrix, or the platform's general copy.
    void copyPixelsBlitAnyWay(const displaykit::BitmapData& pixels, const displaykit::Rectangle* sourceRect,
                              const displaykit::Point& destPoint, bool smoothing);
    bool _useBlitMatrix = false;
    displaykit::Rectangle _nativeRect;
    displaykit::Point _nativePoint;
    // Window offset from the camera's top-left corner to its centre (pooled).
    PxPoint* _nativeOffset = nullptr;
    std::vector<std::shared_ptr<displaykit::BitmapFilter>> _filters;
    bool _hasFilters = false;
    // Blit: scratch for blended fills.
    std::shared_ptr<displaykit::BitmapData> _fill;
    // Blit: shows buffer.
    std::shared_ptr<displaykit::Bitmap> _nativeBitmap;
    // Clipping child of nativeSprite.
    std::shared_ptr<displaykit::Sprite> _scrollRect;

    double _followLerp = 0;
    // A sprite target's position at the previous follow step (pooled).
    PxPoint* _lastTargetPosition = nullptr;
    // Where following moves the scroll toward (pooled).
    PxPoint* _scrollTarget = nullptr;
    // Scratch of following without a dead zone (pooled).
    PxPoint* _point = nullptr;

    uint32_t _fxFlashColor = 0;
    double _fxFlashDuration = 0;
    std::function<void()> _fxFlashComplete;
    double _fxFlashAlpha = 0;
    uint32_t _fxFadeColor = 0;
    double _fxFadeDuration = 0;
    bool _fxFadeIn = false;
    std::function<void()> _fxFadeComplete;
    bool _fxFadeCompleted = true;
    double _fxFadeAlpha = 0;
    double _fxShakeIntensity = 0;
    double _fxShakeDuration = 0;
    std::function<void()> _fxShakeComplete;
    PxAxes _fxShakeAxes = PxAxes::XY;

private:
    void pushDrawItem(const std::shared_ptr<PxDrawBaseItem>& item);
    // startQuadBatch in two: whether the running item takes the quad, and a new item pushed.
    bool continuesQuadBatch(const std::shared_ptr<PxGraphic>& graphic, bool colored, bool hasColorOffsets,
                            std::optional<displaykit::BlendMode> blend, bool smooth,
                            const std::shared_ptr<PxGraphicsShader>& shader) const;
    const std::shared_ptr<PxDrawQuadsItem>& newQuadBatch(const std::shared_ptr<PxGraphic>& graphic,
                                                         bool colored, bool hasColorOffsets,
                                                         std::optional<displaykit::BlendMode> blend,
                                                         bool smooth,
                                                         const std::shared_ptr<PxGraphicsShader>& shader);
    // Tiles: the canvas drawn into a picture of the visible area at one pixel per game pixel, or
    // straight into the window.
    void drawAtGameSize(bool atGameSize);
    double gameScaleX() const;
    double gameScaleY() const;
};

} // namespace pxl
