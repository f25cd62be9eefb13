#pragma once
#include "pxl/PxStrip.h"
#include "pxl/graphics/GraphicSource.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pxl
{

// A panel of any size drawn from one image cut into nine slices by a slice rectangle: corners at
// their own size, edges and centre stretched or repeated as tiles (the last tile cropped) to fill
// the panel. The panel is one triangle mesh (two triangles per piece, no shared vertices) whose
// texture coordinates point into the source graphic; it is rebuilt only when something that
// shapes it changed, just before the next draw or read of the snapped size.
//
// Blitting paints the mesh into renderSprite's own bitmap, which is drawn like a sprite; tiles
// send the strip's triangles with one colour per vertex to the cameras. The method is chosen in
// two places only: `refresh` (a change of alpha, colour or mesh) and `draw`.
class PxSliceSprite : public PxStrip
{
    RT_CLASS(PxSliceSprite, PxStrip, "pxl.addons.display.PxSliceSprite")

public:
    static constexpr int32_t TOP_LEFT = 0;
    static constexpr int32_t TOP = 1;
    static constexpr int32_t TOP_RIGHT = 2;
    static constexpr int32_t LEFT = 3;
    static constexpr int32_t CENTER = 4;
    static constexpr int32_t RIGHT = 5;
    static constexpr int32_t BOTTOM_LEFT = 6;
    static constexpr int32_t BOTTOM = 7;
    static constexpr int32_t BOTTOM_RIGHT = 8;

    // Scratch of the piece being emitted, shared by every nine-slice sprite (main thread only).
    static inline PxRect helperRect{0, 0, 0, 0};
    static inline PxPoint helperSize{0, 0};
    static inline PxPoint helperDst{0, 0};
    static inline PxPoint helperBdSize{0, 0};

    // The nine slices in graphic pixels, indexed by TOP_LEFT .. BOTTOM_RIGHT.
    std::vector<PxRect> sliceRects;
    // Blitting: the sprite the mesh is painted into.
    std::shared_ptr<PxSprite> renderSprite;
    bool regen = true;
    bool regenSlices = true;
    int32_t numVertices = 0;

    // The slice and source rectangles are the caller's and kept by reference: after changing
    // one in place, assign it again to have it taken into account. A null source is the whole
    // graphic.
    PxSliceSprite(const GraphicSource& graphic, PxRect* sliceRect, double width, double height,
                  PxRect* sourceRect = nullptr);

    void destroy() override;
    void draw() override;

    // Only the source is used; no frames are set.
    PxSprite* loadGraphic(const GraphicSource& source, bool animated = false, int32_t tileWidth = 0,
                          int32_t tileHeight = 0, bool unique = false,
                          std::optional<std::string> key = std::nullopt) override;
    PxSliceSprite* loadFrame(const std::shared_ptr<PxFrame>& frame);

    void regenSliceRects();
    // Rebuilds the mesh when marked and a graphic is present.
    void regenGraphic();
    // Writes one piece at vertex v (four vertices, two triangles); answers v + 4.
    int32_t stretchSlice(int32_t v, const PxRect& source, const PxPoint& position, const PxPoint& bitmapSize,
                         const PxPoint& size);
    // Writes the colour unchanged into every vertex colour.
    void updateColors(int32_t color);

    // --- properties
    std::shared_ptr<PxGraphic> set_graphic(std::shared_ptr<PxGraphic> value) override;
    double set_width(double value) override;
    double set_height(double value) override;
    double set_alpha(double value) override;
    int32_t set_color(int32_t value) override;
    double get_snappedWidth();
    double get_snappedHeight();
    PxRect* get_sliceRect() const { return sliceRect_; }
    PxRect* set_sliceRect(PxRect* value);
    PxRect* get_sourceRect() const { return sourceRect_; }
    PxRect* set_sourceRect(PxRect* value);

    bool get_snapWidth() const { return snapWidth_; }
    bool set_snapWidth(bool value) { return setFlag(snapWidth_, value); }
    bool get_snapHeight() const { return snapHeight_; }
    bool set_snapHeight(bool value) { return setFlag(snapHeight_, value); }
    bool get_stretchLeft() const { return stretchLeft_; }
    bool set_stretchLeft(bool value) { return setFlag(stretchLeft_, value); }
    bool get_stretchTop() const { return stretchTop_; }
    bool set_stretchTop(bool value) { return setFlag(stretchTop_, value); }
    bool get_stretchRight() const { return stretchRight_; }
    bool set_stretchRight(bool value) { return setFlag(stretchRight_, value); }
    bool get_stretchBottom() const { return stretchBottom_; }
    bool set_stretchBottom(bool value) { return setFlag(stretchBottom_, value); }
    bool get_stretchCenter() const { return stretchCenter_; }
    bool set_stretchCenter(bool value) { return setFlag(stretchCenter_, value); }
    bool get_fillCenter() const { return fillCenter_; }
    bool set_fillCenter(bool value) { return setFlag(fillCenter_, value); }

protected:
    bool snapWidth_ = false;
    bool snapHeight_ = false;
    bool stretchLeft_ = false;
    bool stretchTop_ = false;
    bool stretchRight_ = false;
    bool stretchBottom_ = false;
    bool stretchCenter_ = false;
    bool fillCenter_ = true;
    PxRect* sliceRect_ = nullptr;
    PxRect* sourceRect_ = nullptr;
    double _snappedWidth = -1;
    double _snappedHeight = -1;

private:
    bool setFlag(bool& flag, bool value)
    {
        if (flag != value)
            regen = true;
        flag = value;
        return value;
    }
    // Alpha byte from alpha, red, green and blue from color.
    int32_t vertexColor() const;
    // Emits one piece from helperRect (or the given source) at helperDst with helperSize.
    void emit(const PxRect& source, double x, double y, double w, double h);

    enum class Change
    {
        ALPHA,
        COLOR,
        MESH
    };
    // Brings the drawn panel up to a change. Blitting: the render sprite takes the new alpha or
    // colour, or has the new mesh painted into it. Tiles: every vertex takes colour and alpha.
    void refresh(Change change);
    void refreshBlit(Change change);
    void paintRenderSprite();
    // Blitting: the render sprite drawn where the panel stands.
    void drawBlit();
};

} // namespace pxl
