#pragma once
#include "pxl/PxSprite.h"
#include "pxl/graphics/GraphicSource.h"
#include "pxl/ui/PxBarFillDirection.h"
#include "pxl/util/PxColor.h"

#include "displaykit/geom/Point.h"
#include "displaykit/geom/Rectangle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace displaykit
{
class BitmapData;
}

namespace rt
{
class Object;
}

namespace pxl
{

class PxFrame;
class PxGraphic;
class PxImageFrame;
class PxRect;

// A sprite that shows a number between min and max as a bar filling in one of eight directions:
// an empty image over the whole bar and, over it, the part of a filled image that matches the
// value. The value is set directly, as a percentage, or read every update from a named numeric
// property of a parent object, whose position the bar can also follow.
//
// Blitting: the bar owns both images as bitmaps and composes them into its own unique bitmap.
// Tiles: the empty image is the bar's frames, the filled one frontFrames, clipped to the filled
// region at each change and drawn over the sprite. Generated images are shared through the
// graphics cache under keys built from their parameters. A new image reaches the method in use
// through showImage or setFrames (blitImage / tileImage), a new fill through showFill
// (showFillBlit / showFillTiles).
class PxBar : public PxSprite
{
    RT_CLASS(PxBar, PxSprite, "pxl.ui.PxBar")

public:
    // False while the bar follows its parent's position.
    bool fixedPosition = true;
    // Fill length per percent; shown by toString.
    double pxPerPercent = 0;
    // Offset from the parent's position while following it (pooled).
    PxPoint* positionOffset = nullptr;
    // Kill the bar whenever its value lands on min.
    bool killOnEmpty = false;
    double min = 0;
    double max = 0;
    double range = 0;
    // Value per percent.
    double pct = 0;
    std::function<void()> emptyCallback;
    std::function<void()> filledCallback;
    // Whose property named parentVariable supplies the value (held weakly: the parent usually
    // owns the bar).
    std::weak_ptr<rt::Object> parent;
    std::string parentVariable;
    int32_t barWidth = 0;
    int32_t barHeight = 0;

    // Throws "PxBar: max cannot be less than or equal to min" when max <= min.
    explicit PxBar(double X = 0, double Y = 0,
                   PxBarFillDirection direction = PxBarFillDirection::LEFT_TO_RIGHT, int32_t width = 100,
                   int32_t height = 10, const std::shared_ptr<rt::Object>& parentRef = nullptr,
                   const std::string& variable = "", double minimum = 0, double maximum = 100,
                   bool showBorder = false);

    void destroy() override;
    void update(double elapsed) override;
    void draw() override;
    std::string toString() const override;

    // Throws "PxBar: max cannot be less than or equal to min" and changes nothing when max <= min;
    // otherwise re-applies the value clamped into the new range.
    void setRange(double minimum, double maximum);
    // A null callback keeps the one set; the kill flag is always taken.
    void setCallbacks(std::function<void()> onEmpty, std::function<void()> onFilled, bool kill = false);
    void setParent(const std::shared_ptr<rt::Object>& parentRef, const std::string& variable,
                   bool track = false, int32_t offsetX = 0, int32_t offsetY = 0);
    void trackParent(int32_t offsetX, int32_t offsetY);
    void stopTrackingParent(int32_t posX, int32_t posY);
    // value = the parent's property (a missing or null one counts as 0).
    void updateValueFromParent();

    void updateBar();
    void updateEmptyBar();
    void updateFilledBar();

    // --- images; each returns the bar
    PxBar* createFilledBar(int32_t empty, int32_t fill, bool showBorder = false,
                           int32_t border = PxColor::WHITE);
    PxBar* createColoredEmptyBar(int32_t empty, bool showBorder = false, int32_t border = PxColor::WHITE);
    PxBar* createColoredFilledBar(int32_t fill, bool showBorder = false, int32_t border = PxColor::WHITE);
    PxBar* createGradientBar(const std::vector<int32_t>& empty, const std::vector<int32_t>& fill,
                             int32_t chunkSize = 1, int32_t rotation = 180, bool showBorder = false,
                             int32_t border = PxColor::WHITE);
    PxBar* createGradientEmptyBar(const std::vector<int32_t>& empty, int32_t chunkSize = 1,
                                  int32_t rotation = 180, bool showBorder = false,
                                  int32_t border = PxColor::WHITE);
    PxBar* createGradientFilledBar(const std::vector<int32_t>& fill, int32_t chunkSize = 1,
                                   int32_t rotation = 180, bool showBorder = false,
                                   int32_t border = PxColor::WHITE);
    // A picture is a graphic, a bitmap or an asset id; null (or one the cache cannot resolve)
    // falls back to a plain image of the background colour.
    PxBar* createImageBar(const GraphicSource& empty, const GraphicSource& fill,
                          int32_t emptyBackground = PxColor::BLACK, int32_t fillBackground = PxColor::LIME);
    PxBar* createImageEmptyBar(const GraphicSource& empty, int32_t background = PxColor::BLACK);
    PxBar* createImageFilledBar(const GraphicSource& fill, int32_t background = PxColor::LIME);

    // --- properties; setters answer the value given
    double get_value() const { return value_; }
    double set_value(double v);
    double get_percent() const;
    double set_percent(double p);
    int32_t get_numDivisions() const { return numDivisions_; }
    int32_t set_numDivisions(int32_t n);
    PxBarFillDirection get_fillDirection() const { return fillDirection_; }
    PxBarFillDirection set_fillDirection(PxBarFillDirection d);
    std::shared_ptr<PxImageFrame> get_frontFrames() const;
    std::shared_ptr<PxImageFrame> set_frontFrames(std::shared_ptr<PxImageFrame> value);
    std::shared_ptr<PxImageFrame> get_backFrames() const;
    std::shared_ptr<PxImageFrame> set_backFrames(std::shared_ptr<PxImageFrame> value);
    // Tiles: ignored; blitting: the sprite's own.
    std::shared_ptr<displaykit::BitmapData>
    set_pixels(std::shared_ptr<displaykit::BitmapData> value) override;

    // The cache keys of generated images.
    std::string coloredKey(const std::string& kind, int32_t color, bool showBorder, int32_t border) const;
    std::string gradientKey(const std::vector<int32_t>& colors, int32_t chunkSize, int32_t rotation,
                            bool showBorder, int32_t border) const;

    // "value" and "percent".
    static void defineProperties(rt::PropertyTable<PxBar>& table);

    // Read by tests and the drawing: the filled region in image coordinates and its destination.
    const displaykit::Rectangle& get_filledBarRect() const { return _filledBarRect; }
    const displaykit::Point& get_filledBarPoint() const { return _filledBarPoint; }
    bool get_fillHorizontal() const { return _fillHorizontal; }
    const std::shared_ptr<PxFrame>& get_frontFrame() const { return _frontFrame; }
    // Tiles: how far the front frame is drawn from its own place (the outside-in band's centring).
    displaykit::Point get_frontShift() const { return displaykit::Point(_frontShiftX, _frontShiftY); }
    const std::shared_ptr<displaykit::BitmapData>& get_emptyBar() const { return _emptyBar; }
    const std::shared_ptr<displaykit::BitmapData>& get_filledBar() const { return _filledBar; }

protected:
    double value_ = 0;
    int32_t numDivisions_ = 100;
    PxBarFillDirection fillDirection_ = PxBarFillDirection::LEFT_TO_RIGHT;
    std::shared_ptr<PxImageFrame> frontFrames_;
    bool _fillHorizontal = true;
    std::shared_ptr<PxFrame> _frontFrame;
    PxRect* _filledPxRect = nullptr;
    std::shared_ptr<displaykit::BitmapData> _emptyBar;
    displaykit::Rectangle _emptyBarRect;
    std::shared_ptr<displaykit::BitmapData> _filledBar;
    displaykit::Point _zeroOffset;
    displaykit::Rectangle _filledBarRect;
    displaykit::Point _filledBarPoint;
    int32_t _maxPercent = 100;
    // Tiles: where the clipped front frame is drawn relative to its own place, so the outside-in
    // directions show their band centred as blitting does.
    double _frontShiftX = 0;
    double _frontShiftY = 0;

private:
    std::shared_ptr<displaykit::BitmapData> makeColoredBitmap(int32_t color, bool showBorder,
                                                              int32_t border) const;
    std::shared_ptr<displaykit::BitmapData> makeGradientBitmap(const std::vector<int32_t>& colors,
                                                               int32_t chunkSize, int32_t rotation,
                                                               bool showBorder, int32_t border) const;
    // Tiles: the graphic cached under the key, made by `make` on a miss.
    std::shared_ptr<PxImageFrame>
    cachedImage(const std::string& key, const std::function<std::shared_ptr<displaykit::BitmapData>()>& make);
    void setEmptyBitmap(std::shared_ptr<displaykit::BitmapData> bitmap);
    void setFilledBitmap(std::shared_ptr<displaykit::BitmapData> bitmap);
    // Blitting: a new unique transparent graphic when the shown frame is not the bar's size.
    void fitGraphicToBar();

    enum class Part
    {
        EMPTY,
        FILLED
    };
    // The one choice of render method for a new image: tiles take the frames, blitting a bitmap
    // of its own. Each is made only for the method that uses it. A picture (rather than an image
    // made to the bar's size) also sets the bar's size (empty) or fill scale (filled) when blitting.
    void showImage(Part part, const std::function<std::shared_ptr<PxImageFrame>()>& frames,
                   const std::function<std::shared_ptr<displaykit::BitmapData>()>& bitmap, bool picture);
    // An image made from the bar's size, cached under the key for tiles.
    void showMadeImage(Part part, const std::string& key,
                       const std::function<std::shared_ptr<displaykit::BitmapData>()>& make);
    // A picture from the graphics cache.
    void showPicture(Part part, PxGraphic& graphic);
    // Frames handed in through frontFrames / backFrames.
    void setFrames(Part part, const std::shared_ptr<PxImageFrame>& frames);
    void tileImage(Part part, const std::shared_ptr<PxImageFrame>& frames);
    void blitImage(Part part, std::shared_ptr<displaykit::BitmapData> bitmap, bool picture);
    // The filled region (_filledBarRect at _filledBarPoint) shown by the method in use; fill is
    // false when there is nothing to fill.
    void showFill(bool fill, double percent);
    // Blitting: the region copied from the filled image into the bar's bitmap.
    void showFillBlit(bool fill);
    // Tiles: the front frame clipped to the region.
    void showFillTiles(double percent);
};

} // namespace pxl
