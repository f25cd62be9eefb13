#pragma once
#include "pxl/PxG.h"
#include "pxl/PxObject.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/graphics/GraphicSource.h"
#include "pxl/math/PxMatrix.h"

#include "displaykit/display/BlendMode.h"
#include "displaykit/geom/ColorTransform.h"
#include "displaykit/geom/Point.h"
#include "displaykit/geom/Rectangle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace displaykit
{
class BitmapData;
}

namespace pxl
{

class PxAnimationController;
class PxFrame;
class PxFramesCollection;
class PxGraphic;
class PxGraphicsShader;

// The visible game object: shows one frame of a cached graphic with a scale, origin, offset,
// angle, flips, alpha, tint and blend mode.
//
// Under blitting the current frame is rendered (flipped and tinted) into the sprite's own bitmap
// `framePixels`, which the cameras copy or draw into their buffers; under tile rendering the
// drawn frame `_frame` and a matrix go to the cameras' quad batches.
//
// The graphic is counted in its useCount while the sprite holds it. `_frame` is the sprite's own
// copy of `frame`, cut to `clipRect`.
class alignas(64) PxSprite : public PxObject
{
    RT_CLASS(PxSprite, PxObject, "pxl.PxSprite")

public:
    // Loaded by a sprite drawn without any frame.
    static constexpr const char* DEFAULT_GRAPHIC = "pxl/images/logo/default.png";

    // As in PxObject, the fields that a step of every frame reads come first, continuing the
    // object's own: the animation, which the update step reads (the controller's pointer and
    // idleAnimation_ fill the rest of the line the object's draw fields end in), then the storage
    // offset and scale start on and the drawing step's fields. Every sprite starts on a cache line
    // (the class's alignment), so the runs fall on the same lines in each.

private:
    friend class PxAnimationController;
    // The table of the lines the passes read, checked against these fields' offsets.
    friend struct PxSpriteLayout;
    // The controller that last said its update would do nothing, while it says so (it keeps this
    // up to date itself): the update step does not look at it while it is `animation`.
    const PxAnimationController* idleAnimation_ = nullptr;

public:
    // Picks the shown frame by index; null once destroyed (and on a sprite group, which has none).
    std::shared_ptr<PxAnimationController> animation;

private:
    PxPoint offsetHeld_{PxPoint::Held{}, 0, 0};
    PxPoint scaleHeld_{PxPoint::Held{}, 1, 1};

public:
    std::shared_ptr<displaykit::BitmapData> framePixels;
    bool dirty = true;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    PxPoint* offset = nullptr;
    PxPoint* scale = nullptr;

protected:
    double alpha_ = 1;
    std::optional<displaykit::BlendMode> blend_;
    std::shared_ptr<PxFrame> _frame;
    displaykit::Rectangle _nativeRect;

private:
    // Blit: framePixels as a plain copy of a whole-pixel rectangle of the graphic's bitmap, as painted
    // (no flip, turn, trim or colour change). While neither bitmap has changed since, a simple draw
    // merges from the graphic's bitmap in place of framePixels: every sprite on that graphic reads the
    // same pixels, which stay in the cache, and the sprite's own copy is not read at all.
    struct PlainCopy
    {
        std::shared_ptr<displaykit::BitmapData> source;
        // framePixels when it was recorded (known by its ownership, which no later bitmap shares), its
        // size and version then, and the watch epoch (BitmapData::watchEpoch) at the latest check:
        // while the epoch stays, no watched bitmap has changed, and the copy need not be looked at.
        std::weak_ptr<displaykit::BitmapData> copy;
        int32_t x = 0;
        int32_t y = 0;
        int32_t copyWidth = 0;
        int32_t copyHeight = 0;
        uint64_t sourceVersion = 0;
        uint64_t epoch = 0;
        // Read only when the epoch has moved: last, past the draw's run.
        uint64_t copyVersion = 0;
    };
    PlainCopy plainCopy_;

protected:
    // Scratch for the point a draw hands to the camera, set before each use.
    displaykit::Point _nativePoint;

public:
    int32_t numFrames = 0;
    PxPoint* origin = nullptr;
    displaykit::ColorTransform colorTransform;
    bool useColorTransform = false;
    std::shared_ptr<PxGraphicsShader> shader;
    // Degrees between two prerotated frames; above 0 drawing does not rotate by angle. Read only
    // when the sprite is turned, so it stays out of the lines every draw reads.
    double bakedRotationAngle = 0;

    PxSprite(double X = 0, double Y = 0, const GraphicSource& graphicSource = nullptr);
    // Detaches the animation controller, which others may still hold, and gives the pooled
    // points back when the sprite was dropped without destroy.
    ~PxSprite() override;

    // The sprite's own part of the variables (run from its constructor).
    void initVars() override;
    void destroy() override;
    void update(double elapsed) override;
    void draw() override;

    // PxObject's hints with the sprite's own fields; the update's animation controller lives apart,
    // and the Owned hint asks for it.
    void prefetchForUpdate() const
    {
        PxObject::prefetchForUpdate();
        // The update reads the controller's pointer, which shares idleAnimation_'s line; the rest
        // of the shared pointer lies in the draw's first line, which this pass need not fetch.
        prefetchLine(&idleAnimation_);
    }
    void prefetchOwnedForUpdate() const
    {
        if (const PxAnimationController* controller = animation.get();
            controller && controller != idleAnimation_)
            controller->prefetchForUpdate();
    }
    void prefetchForDraw() const
    {
        prefetchLine(this);
        prefetchSpan(&x_, &plainCopy_.epoch + 1);
        if (PxG::renderTile)
            prefetchForTileDraw();
    }
    // The lines only the tile draw reads: the flips (the sprite's, its animation's), the colour
    // transform, shader and smoothing handed to the batch, the origin, and the sprite's own frame.
    void prefetchForTileDraw() const;
    bool isOnScreen(const std::shared_ptr<PxCamera>& camera = nullptr) override;
    double set_angle(double value) override;

    // --- graphics and frames
    virtual std::shared_ptr<PxSprite> clone();
    virtual PxSprite* loadGraphicFromSprite(PxSprite& source);
    // Tiles are cut when animated; a zero tile side takes the image's (the smaller side when
    // animated). A source the cache cannot resolve leaves the sprite unchanged.
    virtual PxSprite* loadGraphic(const GraphicSource& source, bool animated = false, int32_t tileWidth = 0,
                                  int32_t tileHeight = 0, bool unique = false,
                                  std::optional<std::string> key = std::nullopt);
    // A sheet of copies of the image turned in equal steps (cached under the image's key with the
    // options), so a turned sprite is drawn by choosing a frame. With stripCell >= 0 the image is a
    // strip of square cells and only that cell is used; an image narrower than tall has no cell
    // and throws "Mod by 0 Error.".
    virtual PxSprite* loadRotatedGraphic(const GraphicSource& source, int32_t rotations = 16,
                                         int32_t stripCell = -1, bool smooth = false, bool padCells = false,
                                         std::optional<std::string> key = std::nullopt);
    PxSprite* loadRotatedFrame(const std::shared_ptr<PxFrame>& sourceFrame, int32_t rotations = 16,
                               bool smooth = false, bool padCells = false);
    virtual PxSprite* makeGraphic(int32_t width, int32_t height, uint32_t color = 0xFFFFFFFF,
                                  bool unique = false, std::optional<std::string> key = std::nullopt);
    virtual void graphicLoaded() {}
    PxSprite* setFrames(const std::shared_ptr<PxFramesCollection>& newFrames, bool keepAnimations = true);

    // --- size, hitbox, origin
    void resetSize();
    void resetFrameSize();
    void resetSizeFromFrame();
    void resetFrame();
    virtual void resetHelpers();
    // Hitbox = the scaled frame, centred on the unscaled one.
    virtual void updateHitbox();
    void setGraphicSize(int32_t targetWidth = 0, int32_t targetHeight = 0);
    void centerOffsets(bool movePosition = false);
    void centerOrigin();
    PxPoint* getGraphicMidpoint(PxPoint* point = nullptr);
    void setFacingFlip(int32_t direction, bool flipX, bool flipY);
    void updateAnimation(double elapsed);

    // --- drawing
    bool isSimpleRender(const std::shared_ptr<PxCamera>& camera);
    bool isSimpleRenderBlit(const std::shared_ptr<PxCamera>& camera = nullptr);
    void drawSimple(const std::shared_ptr<PxCamera>& camera);
    void drawComplex(const std::shared_ptr<PxCamera>& camera);
    void checkEmptyFrame();
    virtual void drawFrame(bool force = false);
    virtual void calcFrame(bool renderInTileMode = false);
    std::shared_ptr<displaykit::BitmapData> updateFramePixels();
    bool checkFlipX() const;
    bool checkFlipY() const;
    void updateTrig();
    // Draws the source's current frame into this sprite's graphic bitmap (shared by every sprite
    // on that graphic).
    virtual void stamp(PxSprite& source, int32_t destX = 0, int32_t destY = 0);
    void setColorTransform(double redMultiplier = 1, double greenMultiplier = 1, double blueMultiplier = 1,
                           double alphaMultiplier = 1, int32_t redOffset = 0, int32_t greenOffset = 0,
                           int32_t blueOffset = 0, int32_t alphaOffset = 0);
    virtual void updateColorTransform();
    // Every pixel of exactly that colour in the graphic (shared with every sprite on it) becomes
    // newColor: the changed positions (pooled points, the caller's) with fetchPositions, else an
    // empty list when anything changed, else none.
    virtual std::optional<std::vector<PxPoint*>> replaceColor(uint32_t color, uint32_t newColor,
                                                              bool fetchPositions = false);
    // Pixel-exact test of a world point against the drawn frame (alpha byte times alpha >= mask).
    virtual bool pixelsOverlapPoint(PxPoint* point, int32_t mask = 0xFF,
                                    const std::shared_ptr<PxCamera>& camera = nullptr);

    // --- properties
    bool get_useFramePixels() const { return useFramePixels_; }
    bool set_useFramePixels(bool value);
    bool get_antialiasing() const { return antialiasing_; }
    bool set_antialiasing(bool value);
    const std::shared_ptr<PxFrame>& get_frame() const { return frame_; }
    virtual std::shared_ptr<PxFrame> set_frame(std::shared_ptr<PxFrame> value);
    const std::shared_ptr<PxFramesCollection>& get_frames() const { return frames_; }
    virtual std::shared_ptr<PxFramesCollection> set_frames(std::shared_ptr<PxFramesCollection> value);
    const std::shared_ptr<PxGraphic>& get_graphic() const { return graphic_; }
    virtual std::shared_ptr<PxGraphic> set_graphic(std::shared_ptr<PxGraphic> value);
    double get_alpha() const { return alpha_; }
    virtual double set_alpha(double value);
    int32_t get_facing() const { return facing_; }
    virtual int32_t set_facing(int32_t direction);
    bool get_flipX() const { return flipX_; }
    virtual bool set_flipX(bool value);
    bool get_flipY() const { return flipY_; }
    virtual bool set_flipY(bool value);
    std::optional<displaykit::BlendMode> get_blend() const { return blend_; }
    virtual std::optional<displaykit::BlendMode> set_blend(std::optional<displaykit::BlendMode> value);
    int32_t get_color() const { return color_; }
    virtual int32_t set_color(int32_t value);
    PxRect* get_clipRect() const { return clipRect_; }
    // The rectangle is the caller's and is rounded in place.
    virtual PxRect* set_clipRect(PxRect* rect);
    virtual std::shared_ptr<displaykit::BitmapData> get_pixels() const;
    virtual std::shared_ptr<displaykit::BitmapData> set_pixels(std::shared_ptr<displaykit::BitmapData> value);

    // The drawn frame (the sprite's own copy of frame, cut to clipRect).
    const std::shared_ptr<PxFrame>& get_drawnFrame() const { return _frame; }

    // "alpha", "color", "facing", "flipX", "flipY", the points "scale", "origin", "offset" and the
    // read-only "frameWidth", "frameHeight"; the methods "updateHitbox", "centerOrigin" and "makeGraphic"
    // (width, height, colour).
    static void defineProperties(rt::PropertyTable<PxSprite>& table);

protected:
    // For subclasses that set up their own variables in place of the sprite's (the sprite group):
    // the object's part is built, the sprite's initVars does not run and no graphic is loaded.
    struct NoSpriteVars
    {
    };
    PxSprite(double X, double Y, NoSpriteVars);

    bool useFramePixels_ = true;
    bool antialiasing_ = false;
    std::shared_ptr<PxFrame> frame_;
    std::shared_ptr<PxFramesCollection> frames_;
    std::shared_ptr<PxGraphic> graphic_;
    int32_t facing_ = RIGHT;
    bool flipX_ = false;
    bool flipY_ = false;
    int32_t color_ = 0xffffff;
    PxRect* clipRect_ = nullptr;

    std::shared_ptr<PxGraphic> _frameGraphic;
    int32_t _facingHorizontalMult = 1;
    int32_t _facingVerticalMult = 1;
    displaykit::Rectangle _nativeRect2;
    displaykit::Point _nativePointZero;
    PxMatrix _matrix;
    PxPoint* _halfSize = nullptr;
    double _sinAngle = 0;
    double _cosAngle = 1;
    bool _angleChanged = true;
    struct FacingFlip
    {
        bool x = false;
        bool y = false;
    };
    std::map<int32_t, FacingFlip> _facingFlip;

private:
    // Gives the pooled points back (a held point stays); safe to repeat.
    void putPooled();

    // The storage origin and _halfSize start on (see PxObject; offset's and scale's are above).
    PxPoint originHeld_{PxPoint::Held{}, 0, 0};
    PxPoint halfSizeHeld_{PxPoint::Held{}, 0, 0};

    // The controller's frameIndex, 0 without a controller.
    int32_t shownFrameIndex() const;

    // After framePixels was painted: records the copy when it is a plain one, forgets it otherwise.
    void recordPlainCopy(bool plain);
    // Whether framePixels still holds the plain copy recorded, of the frame now shown and painted the
    // same way: a paint would write the pixels it holds.
    bool plainCopyCurrent() const;
    // updateFramePixels' work, chosen once by render method. Blitting paints framePixels, the
    // picture the cameras copy, and notes whether it is a plain copy; tiles paint it only when the
    // sprite has no graphic of its own yet, and make one of it when the sprite draws from it
    // (useFramePixels).
    void updateFramePixelsBlit();
    void updateFramePixelsTiles();
    // Paints framePixels from the drawn frame, flipped and tinted; true when it is the frame as
    // painted (not flipped, turned or tinted).
    bool paintFramePixels();
    // The graphic's bitmap to merge from with the rectangle (set here), or null: draw framePixels.
    const displaykit::BitmapData* plainCopySource(displaykit::Rectangle& rect);
    // plainCopySource in two: the graphic's bitmap while neither bitmap has changed since the copy
    // was recorded (else null), and the drawn rectangle in it when the rectangle lies inside the copy.
    const displaykit::BitmapData* plainCopyUnchanged();
    bool plainCopyRect(displaykit::Rectangle& rect) const;
    // drawSimple from draw on a camera the sprite renders pixel-perfect on, under blitting, with the
    // screen position (offset subtracted) that draw has just written into the sprite's own point.
    void drawSimpleBlit(PxCamera& camera, double px, double py);
    // draw's steps on a camera it blits to pixel-perfect, unturned and unscaled, when the class
    // keeps the engine's own isOnScreen and getScreenPosition and no point field is aimed at the
    // sprite's own point: they are worked out at once by drawPlainBlit.
    bool placesPlainlyOn(const PxCamera& camera) const;
    bool placesItselfAsTheEngineDoes() const;
    void drawPlainBlit(PxCamera& camera);
    // Not turned (or turned by frames) and at scale 1: isOnScreen's frame-sized test applies.
    bool unturnedUnscaled() const;
    // isSimpleRenderBlit's test of the sprite itself: unturnedUnscaled, without a blend mode.
    bool unturnedUnscaledUnblended() const;
    // drawSimpleBlit serves the blit draw on the camera: pixel-perfect there, with the screen
    // position in the sprite's own point.
    bool blitsSimplyOn(const PxCamera& camera) const;
    // draw's work on each camera that is there, visible and exists, the render method chosen once
    // before: drawBlitOn (the plain and simple blits, else drawSimple or drawComplex) or drawTilesOn
    // (drawComplex, which queues the tiles). Both place the sprite first with placeOn: the screen
    // position less the offset, in the point given back, and in px and py when that is the
    // sprite's own point.
    template <typename DrawOn> void eachCameraToDraw(DrawOn drawOn);
    PxPoint* placeOn(const std::shared_ptr<PxCamera>& camera, double& px, double& py);
    void drawBlitOn(const std::shared_ptr<PxCamera>& camera);
    void drawTilesOn(const std::shared_ptr<PxCamera>& camera);
    // isPixelPerfectRender on a camera that is there, without the call.
    bool pixelPerfectOn(const PxCamera& camera) const;
};

} // namespace pxl
