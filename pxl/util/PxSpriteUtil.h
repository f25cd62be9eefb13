#pragma once
#include "pxl/effects/PxFlicker.h"
#include "pxl/graphics/GraphicSource.h"
#include "pxl/util/DrawStyle.h"
#include "pxl/util/LineStyle.h"
#include "runtime/Delegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace displaykit
{
class Graphics;
class Sprite;
} // namespace displaykit

namespace pxl
{

class PxObject;
class PxPoint;
class PxSprite;
class PxTween;

// Static sprite helpers: vector shapes drawn into a sprite's graphic, alpha masks, keeping a sprite
// in the game area, laying objects out, and fades.
//
// Every shape is described on one shared off-screen canvas (nativeGfx) and then rasterised once into
// the bitmap of the sprite's cached graphic, which every sprite showing that graphic shares; the
// sprite is marked dirty. Shape coordinates are pixels of that bitmap. A sequence from beginDraw
// to endDraw must not be interleaved with any other use of the canvas. Functions that take a sprite
// return it, so calls chain; a sprite without a graphic is returned unchanged.
class PxSpriteUtil
{
public:
    // The shared canvas, made at boot (makeCanvas) and never replaced.
    static inline std::shared_ptr<displaykit::Sprite> nativeGfxSprite;
    static inline std::shared_ptr<displaykit::Graphics> nativeGfx;
    static void makeCanvas();

    using TweenCallback = rt::Delegate<void(PxTween*)>;
    using SpaceCallback = std::function<void(const std::shared_ptr<PxObject>&, double, double)>;

    // --- alpha masks
    // The output shows a copy of the source's colours with the mask's alpha; null, changing nothing,
    // when either cannot be resolved to a bitmap.
    static std::shared_ptr<PxSprite> alphaMask(const std::shared_ptr<PxSprite>& output,
                                               const GraphicSource& source, const GraphicSource& mask);
    // The output shows a copy of the sprite's pixels whose alpha, over the sprite's hitbox size from
    // the top left, is the mask sprite's.
    static std::shared_ptr<PxSprite> alphaMaskPxSprite(const std::shared_ptr<PxSprite>& sprite,
                                                       const std::shared_ptr<PxSprite>& mask,
                                                       const std::shared_ptr<PxSprite>& output);

    // --- placement in the game area (PxG::width by PxG::height)
    // Leaving on the left or top counts once the frame's centre is across the edge, on the right or
    // bottom once the top-left corner is; the corner then goes to the opposite edge.
    static std::shared_ptr<PxSprite> screenWrap(const std::shared_ptr<PxSprite>& sprite, bool left = true,
                                                bool right = true, bool top = true, bool bottom = true);
    // Clamps the frame inside [min, max]; a maximum of 0 or less is the game's size. When the maximum
    // lies below the minimum, the maximum wins.
    static std::shared_ptr<PxSprite> bound(const std::shared_ptr<PxSprite>& sprite, double minX = 0,
                                           double maxX = 0, double minY = 0, double maxY = 0);
    // Steps the objects from the start by the spacing on each axis that has one (an axis without keeps
    // the objects' own coordinate); with spaceFromBounds the spacing is the gap between neighbours.
    // The callback, when given, places each object instead. An empty list does nothing.
    static void space(const std::vector<std::shared_ptr<PxObject>>& objects, double startX, double startY,
                      std::optional<double> horizontalSpacing = std::nullopt,
                      std::optional<double> verticalSpacing = std::nullopt, bool spaceFromBounds = false,
                      const SpaceCallback& callback = nullptr);

    // --- flicker shortcuts: forward to PxFlicker with the same defaults
    static PxFlicker* flicker(const std::shared_ptr<PxObject>& object, double duration = 1,
                              double interval = 0.04, bool endVisibility = true, bool forceRestart = true,
                              PxFlicker::Callback completionCallback = nullptr,
                              PxFlicker::Callback progressCallback = nullptr)
    {
        return PxFlicker::flicker(object, duration, interval, endVisibility, forceRestart,
                                  std::move(completionCallback), std::move(progressCallback));
    }
    static bool isFlickering(const std::shared_ptr<PxObject>& object)
    {
        return PxFlicker::isFlickering(object);
    }
    static void stopFlickering(const std::shared_ptr<PxObject>& object) { PxFlicker::stopFlickering(object); }

    // --- fades through a number tween of the global tween manager
    static std::shared_ptr<PxSprite> fadeIn(const std::shared_ptr<PxSprite>& sprite, double duration = 1,
                                            std::optional<bool> resetAlpha = std::nullopt,
                                            TweenCallback onComplete = {});
    static std::shared_ptr<PxSprite> fadeOut(const std::shared_ptr<PxSprite>& sprite, double duration = 1,
                                             TweenCallback onComplete = {});
    static void alphaTween(PxSprite& sprite, double value);

    // --- vector drawing
    static std::shared_ptr<PxSprite> drawLine(const std::shared_ptr<PxSprite>& sprite, double startX,
                                              double startY, double endX, double endY,
                                              LineStyle* lineStyle = nullptr, DrawStyle* drawStyle = nullptr);
    static std::shared_ptr<PxSprite> drawCurve(const std::shared_ptr<PxSprite>& sprite, double startX,
                                               double startY, double controlX, double controlY,
                                               double anchorX, double anchorY, int32_t fillColor = 0,
                                               LineStyle* lineStyle = nullptr,
                                               DrawStyle* drawStyle = nullptr);
    static std::shared_ptr<PxSprite> drawRect(const std::shared_ptr<PxSprite>& sprite, double x, double y,
                                              double width, double height, int32_t fillColor = -1,
                                              LineStyle* lineStyle = nullptr, DrawStyle* drawStyle = nullptr);
    static std::shared_ptr<PxSprite> drawRoundRect(const std::shared_ptr<PxSprite>& sprite, double x,
                                                   double y, double width, double height, double ellipseWidth,
                                                   double ellipseHeight, int32_t fillColor = -1,
                                                   LineStyle* lineStyle = nullptr,
                                                   DrawStyle* drawStyle = nullptr);
    // A centre of exactly -1 on an axis is the frame's middle; a radius below 1 is half the frame's
    // smaller side.
    static std::shared_ptr<PxSprite> drawCircle(const std::shared_ptr<PxSprite>& sprite, double x = -1,
                                                double y = -1, double radius = -1, int32_t fillColor = -1,
                                                LineStyle* lineStyle = nullptr,
                                                DrawStyle* drawStyle = nullptr);
    static std::shared_ptr<PxSprite> drawEllipse(const std::shared_ptr<PxSprite>& sprite, double x, double y,
                                                 double width, double height, int32_t fillColor = -1,
                                                 LineStyle* lineStyle = nullptr,
                                                 DrawStyle* drawStyle = nullptr);
    // An isosceles triangle in the square of side height at (x, y), apex at the top.
    static std::shared_ptr<PxSprite> drawTriangle(const std::shared_ptr<PxSprite>& sprite, double x, double y,
                                                  double height, int32_t fillColor = -1,
                                                  LineStyle* lineStyle = nullptr,
                                                  DrawStyle* drawStyle = nullptr);
    // An open outline through the vertices in order (no closing side); the fill closes the area. An
    // empty list draws nothing.
    static std::shared_ptr<PxSprite> drawPolygon(const std::shared_ptr<PxSprite>& sprite,
                                                 const std::vector<PxPoint*>& vertices,
                                                 int32_t fillColor = -1, LineStyle* lineStyle = nullptr,
                                                 DrawStyle* drawStyle = nullptr);

    // Clears the canvas, sets the line style (none for null) and begins a fill unless the colour is 0.
    static void beginDraw(int32_t fillColor, LineStyle* lineStyle = nullptr);
    // Ends the fill and rasterises the canvas into the sprite's bitmap (updateSpriteGraphic).
    static std::shared_ptr<PxSprite> endDraw(const std::shared_ptr<PxSprite>& sprite,
                                             DrawStyle* drawStyle = nullptr);
    // Draws the canvas as it is into the sprite's bitmap and marks the sprite dirty; the canvas is
    // kept, so a second call stamps the same shape again.
    static std::shared_ptr<PxSprite> updateSpriteGraphic(const std::shared_ptr<PxSprite>& sprite,
                                                         DrawStyle* drawStyle = nullptr);
    // Null does nothing. An absent colour draws opaque black for this call only; absent thickness,
    // pixel hinting and miter limit are written into the record as 1, false and 3.
    static void setLineStyle(LineStyle* lineStyle);
    // The record completed with thickness 1 and opaque white where absent (written into a given
    // record too); a fresh such record for null.
    static LineStyle getDefaultLineStyle(LineStyle* lineStyle = nullptr);
    // Replaces every pixel of the sprite's graphic bitmap with the colour, alpha included.
    static std::shared_ptr<PxSprite> fill(const std::shared_ptr<PxSprite>& sprite, int32_t fillColor);
};

} // namespace pxl
