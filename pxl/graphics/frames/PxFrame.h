#pragma once
#include "displaykit/geom/Point.h"
#include "displaykit/geom/Rectangle.h"
#include "pxl/graphics/frames/PxFrameType.h"
#include "pxl/math/PxMatrix.h"
#include "pxl/util/IPxDestroyable.h"

#include <cstdint>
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

class PxGraphic;
class PxPoint;
class PxRect;

// One drawable picture cut from a graphic: where its stored pixels lie in the graphic's bitmap
// (`frame`), how they are turned (`angle`) and mirrored, and where they sit in the full, untrimmed
// picture (`sourceSize`, `offset`). Three spaces are used: graphic space (the bitmap's pixels),
// frame space (graphic space with the frame rectangle's corner at the origin) and source space
// (the untrimmed picture). `blitMatrix` maps graphic space and `tileMatrix` frame space into
// source space; both must be recomputed with cacheFrameMatrix after the rectangle, angle or offset
// change. The scratch members make a frame's painting and derivations non-reentrant.
class PxFrame : public IPxDestroyable, public std::enable_shared_from_this<PxFrame>
{
public:
    explicit PxFrame(std::shared_ptr<PxGraphic> parent, int32_t angle = 0, bool flipX = false,
                     bool flipY = false);
    // Gives back the pooled objects that destroy would: a frame nobody holds any more returns them.
    ~PxFrame() override;
    PxFrame(const PxFrame&) = delete;
    PxFrame& operator=(const PxFrame&) = delete;

    // Keeps the rectangle object itself and recomputes `uv`; null keeps `uv` as it was.
    PxRect* set_frame(PxRect* value);

    void cacheFrameMatrix();
    PxMatrix* prepareBlitMatrix(PxMatrix* matrix, bool fromGraphicSpace = true);
    // On entry the matrix maps into source space; adds a quarter turn and mirroring of the picture.
    PxMatrix* rotateAndFlip(PxMatrix* matrix, int32_t rotation = 0, bool flipX = false, bool flipY = false);
    PxMatrix* prepareTransformedBlitMatrix(PxMatrix* matrix, int32_t rotation = 0, bool flipX = false,
                                           bool flipY = false);
    // The matrix to draw with: identity when blitting; otherwise `tileMatrix`, mirrored where the
    // request differs from the frame's own flips, and turned.
    PxMatrix* prepareMatrix(PxMatrix* matrix, int32_t rotation = 0, bool flipX = false, bool flipY = false);
    PxMatrix* fillBlitMatrix(PxMatrix* matrix);
    // Bounds of the frame rectangle under a matrix that keeps the axes parallel; the scratch `rect`.
    displaykit::Rectangle& getDrawFrameRect(const displaykit::Matrix& matrix);

    // Painting into a bitmap of the source size (made when none is given).
    std::shared_ptr<displaykit::BitmapData> paint(std::shared_ptr<displaykit::BitmapData> bitmap = nullptr,
                                                  displaykit::Point* point = nullptr, bool mergeAlpha = false,
                                                  bool disposeIfOtherSize = false);
    std::shared_ptr<displaykit::BitmapData>
    paintRotatedAndFlipped(std::shared_ptr<displaykit::BitmapData> bitmap = nullptr,
                           displaykit::Point* point = nullptr, int32_t rotation = 0, bool flipX = false,
                           bool flipY = false, bool mergeAlpha = false, bool disposeIfOtherSize = false);
    std::shared_ptr<displaykit::BitmapData> checkInputBitmap(std::shared_ptr<displaykit::BitmapData> bitmap,
                                                             displaykit::Point* point, int32_t rotation = 0,
                                                             bool mergeAlpha = false,
                                                             bool disposeIfOtherSize = false);

    // Derived frames: written into the given frame (which must be another one), or a new one.
    // The rectangles are in this frame's source space and are the caller's again afterwards.
    std::shared_ptr<PxFrame> subFrameTo(PxRect* rect, std::shared_ptr<PxFrame> frame = nullptr);
    std::shared_ptr<PxFrame> setBorderTo(PxPoint* border, std::shared_ptr<PxFrame> frame = nullptr);
    std::shared_ptr<PxFrame> clipTo(PxRect* rect, std::shared_ptr<PxFrame> frame = nullptr);
    std::shared_ptr<PxFrame> copyTo(std::shared_ptr<PxFrame> frame = nullptr);

    void destroy() override;
    std::string toString() const;

    // Orders frames by the integer between a name's first prefixLength and last postfixLength
    // characters; stable.
    static void sort(std::vector<std::shared_ptr<PxFrame>>& frames, int32_t prefixLength,
                     int32_t postfixLength);
    static int32_t sortByName(const PxFrame* frame1, const PxFrame* frame2, int32_t prefixLength,
                              int32_t postfixLength);

    displaykit::Point point1;
    displaykit::Point point2;
    displaykit::Rectangle rect;
    PxMatrix matrix;
    std::optional<std::string> name;
    PxRect* frame = nullptr;
    // Left and top edges, then right and bottom edges (not the size), in texture coordinates.
    PxRect* uv = nullptr;
    std::shared_ptr<PxGraphic> parent;
    int32_t angle = 0;
    bool flipX = false;
    bool flipY = false;
    PxPoint* sourceSize = nullptr;
    PxPoint* offset = nullptr;
    PxFrameType type = PxFrameType::REGULAR;
    // a, b, c, d, tx, ty. Empty stands for none: `tileMatrix` exists only with tile rendering.
    std::vector<double> tileMatrix;
    std::vector<double> blitMatrix;

private:
    // Storage for the matrices the render method reads: the blit matrix always, the tile matrix
    // only with tiles. Matrices already there are kept.
    void keepMatrices();
    // A new frame of this frame's graphic and angle, or the given one reset to them.
    std::shared_ptr<PxFrame> prepareTarget(std::shared_ptr<PxFrame> frame);
    void makeEmpty(PxFrame& target) const;
    // Turns a rectangle in shown orientation back into stored orientation and graphic space.
    void setStoredRect(PxFrame& target, PxRect* shown);
    void drawTransformed(displaykit::BitmapData& bitmap);
    void putPooled();
};

} // namespace pxl
