/*
 * Cuts, turns and paints rectangular regions of a shared graphic's bitmap. A frame ties a stored
 * rectangle to a source size and an offset, which together say where the cut pixels sit inside the
 * untrimmed picture. The subFrameTo, clipTo, setBorderTo and copyTo methods derive one frame from
 * another through prepareTarget, then cache its matrices; paint and prepareMatrix later start from
 * those caches or from the rectangle itself. The matrix, rect, point1 and point2 members are
 * scratch space that many methods overwrite, so their values don't survive a call to another
 * method. Points and rectangles come from pools, and the frame gives back those it holds.
 */
#include "pxl/graphics/frames/PxFrame.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/PxG.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/util/LabelValuePair.h"
#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/PxStringUtil.h"
#include "runtime/Make.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pxl
{

namespace
{

// The order a, b, c, d, tx, ty must match the indexes that fillBlitMatrix and prepareMatrix read
// back.
void copyMatrixInto(const PxMatrix& m, std::vector<double>& out)
{
    out.assign({m.a, m.b, m.c, m.d, m.tx, m.ty});
}

// The turn of a frame's pixels from stored to shown orientation; other angles turn nothing.
void applyAngle(PxMatrix& m, int32_t angle, const PxRect& frame)
{
    if (angle == 90)
    {
        // The quarter turn leaves the pixels left of the origin, and the shift by the stored
        // height brings them back. A stored 30x40 rectangle lands on x from -40 to 0 and then on 0
        // to 40, so it is shown 40 wide and 30 high.
        m.rotateByPositive90();
        m.translate(frame.height, 0);
    }
    else if (angle == -90)
    {
        m.rotateByNegative90();
        m.translate(0, frame.width);
    }
}

// Reads the number between a fixed-length prefix and postfix. For "walk12.png" with lengths 4 and
// 4 the end is 10 - 4 = 6, and characters 4 to 6 give 12. A null frame, a frame without a name and
// a text that doesn't parse count as 0.
int32_t numberInName(const PxFrame* frame, int32_t prefixLength, int32_t postfixLength)
{
    if (frame == nullptr || !frame->name)
        return 0;
    const std::string& name = *frame->name;
    const int64_t end = static_cast<int64_t>(name.size()) - postfixLength;
    return rt::parseInt(rt::substring(name, prefixLength, end)).value_or(0);
}

using FrameList = std::vector<std::shared_ptr<PxFrame>>;

// Sorts the half-open range from..to. The scratch list must be at least as long as the list, since
// both are indexed by the same positions.
void mergeSort(FrameList& list, FrameList& scratch, size_t from, size_t to, int32_t prefix, int32_t postfix)
{
    if (to - from < 2)
        return;
    const size_t mid = from + (to - from) / 2;
    mergeSort(list, scratch, from, mid, prefix, postfix);
    mergeSort(list, scratch, mid, to, prefix, postfix);
    size_t i = from, j = mid, k = from;
    while (i < mid && j < to)
    {
        // Only a strictly smaller right element goes first, which keeps equal elements in order.
        if (PxFrame::sortByName(list[j].get(), list[i].get(), prefix, postfix) < 0)
            scratch[k++] = list[j++];
        else
            scratch[k++] = list[i++];
    }
    while (i < mid)
        scratch[k++] = list[i++];
    while (j < to)
        scratch[k++] = list[j++];
    for (size_t n = from; n < to; ++n)
        list[n] = std::move(scratch[n]);
}

// Whether paint's copy of the frame to point writes every pixel of the source-size area at point, so
// that the area needs no clearing first: an unturned regular frame with no trim offset whose stored
// rectangle is the whole source size, in whole pixels inside the graphic's bitmap, put at a whole
// pixel. The copy and the clear are then cut by the target's edges alike.
bool copiesWholeArea(const PxFrame& f, const displaykit::Point& point)
{
    if (f.type == PxFrameType::EMPTY || f.angle != 0 || !f.frame || !f.parent || !f.parent->bitmap ||
        !f.offset || !f.sourceSize)
        return false;
    const PxRect& r = *f.frame;
    // NaN and infinity fail the first test. The sum of two accepted values stays below 2^31 in
    // magnitude.
    auto whole = [](double v) { return std::fabs(v) < 1073741824.0 && v == std::trunc(v); };
    if (f.offset->get_x() != 0 || f.offset->get_y() != 0 || !whole(point.x) || !whole(point.y) ||
        !whole(r.x) || !whole(r.y) || !whole(r.width) || !whole(r.height))
        return false;
    const displaykit::BitmapData& source = *f.parent->bitmap;
    // The stored size is compared with the source size converted to integers because
    // checkInputBitmap clears an area of exactly that integer size.
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= source.width() && r.y + r.height <= source.height() &&
           r.width == rt::toInt(f.sourceSize->get_x()) && r.height == rt::toInt(f.sourceSize->get_y());
}

} // namespace

// The new frame has a zero source size and offset; whoever makes it fills these in and calls
// set_frame and cacheFrameMatrix.
PxFrame::PxFrame(std::shared_ptr<PxGraphic> parent, int32_t angle, bool flipX, bool flipY)
    : parent(std::move(parent)), angle(angle), flipX(flipX), flipY(flipY)
{
    sourceSize = PxPoint::get(0, 0);
    offset = PxPoint::get(0, 0);
    keepMatrices();
}

// Brings the caches to six numbers without touching caches that already have them. The tile cache
// is made only under tile rendering, so prepareMatrix has to cope with its absence.
void PxFrame::keepMatrices()
{
    if (blitMatrix.size() != 6)
        blitMatrix.assign(6, 0.0);
    if (PxG::renderTile && tileMatrix.size() != 6)
        tileMatrix.assign(6, 0.0);
}

// The frame keeps the given rectangle and gives it back to the pool in putPooled. The previous
// rectangle is not released here, which is why prepareTarget puts it back first. A null value
// leaves uv as it was.
PxRect* PxFrame::set_frame(PxRect* value)
{
    if (value != nullptr)
    {
        if (uv == nullptr)
            uv = PxRect::get(0, 0, 0, 0);
        const double w = parent ? parent->width : 0;
        const double h = parent ? parent->height : 0;
        uv->x = value->x / w;
        uv->y = value->y / h;
        // The width and height of uv hold the right and bottom edges, not a size. On a 200x100
        // graphic, the rectangle (50, 20, 30, 10) gives 0.25, 0.2, 0.4 and 0.3.
        uv->width = (value->x + value->width) / w;
        uv->height = (value->y + value->height) / h;
    }
    frame = value;
    return value;
}

// Must run again after a change to the rectangle, angle or offset, because the painting of turned
// frames reads the cached numbers.
void PxFrame::cacheFrameMatrix()
{
    if (frame == nullptr || offset == nullptr)
        return;
    matrix.identity();
    // Moves the rectangle's corner to the origin first, so that the turn pivots on it. The offset
    // comes last because it is measured in the shown orientation.
    matrix.translate(-frame->x, -frame->y);
    applyAngle(matrix, angle, *frame);
    matrix.translate(offset->get_x(), offset->get_y());
    copyMatrixInto(matrix, blitMatrix);
    if (PxG::renderTile)
    {
        // The tile matrix leaves out the shift by the rectangle's position: it starts from the
        // frame's own corner instead of the graphic's.
        matrix.identity();
        applyAngle(matrix, angle, *frame);
        matrix.translate(offset->get_x(), offset->get_y());
        copyMatrixInto(matrix, tileMatrix);
    }
}

PxMatrix* PxFrame::prepareBlitMatrix(PxMatrix* m, bool fromGraphicSpace)
{
    m->identity();
    if (frame == nullptr)
        return m;
    if (fromGraphicSpace)
        m->translate(-frame->x, -frame->y);
    applyAngle(*m, angle, *frame);
    m->translate(offset->get_x(), offset->get_y());
    return m;
}

PxMatrix* PxFrame::rotateAndFlip(PxMatrix* m, int32_t rotation, bool doFlipX, bool doFlipY)
{
    int32_t w = rt::toInt(sourceSize->get_x());
    int32_t h = rt::toInt(sourceSize->get_y());
    if (rotation == 90)
    {
        m->rotateByPositive90();
        m->translate(sourceSize->get_y(), 0);
    }
    else if (rotation == -90)
    {
        m->rotateByNegative90();
        m->translate(0, sourceSize->get_x());
    }
    // After a quarter turn the picture is as wide as it was high, and the mirrors below need the
    // turned size.
    if (rotation != 0)
        std::swap(w, h);
    if (doFlipX)
    {
        // Scaling by -1 sends x to -x, and the shift brings it back into the box: with a width of
        // 20, x = 5 ends at 15.
        m->scale(-1, 1);
        m->translate(w, 0);
    }
    if (doFlipY)
    {
        m->scale(1, -1);
        m->translate(0, h);
    }
    return m;
}

PxMatrix* PxFrame::prepareTransformedBlitMatrix(PxMatrix* m, int32_t rotation, bool doFlipX, bool doFlipY)
{
    fillBlitMatrix(m);
    return rotateAndFlip(m, rotation, doFlipX, doFlipY);
}

PxMatrix* PxFrame::prepareMatrix(PxMatrix* m, int32_t rotation, bool doFlipX, bool doFlipY)
{
    if (PxG::renderBlit)
    {
        m->identity();
        return m;
    }
    if (tileMatrix.size() == 6)
        m->setTo(tileMatrix[0], tileMatrix[1], tileMatrix[2], tileMatrix[3], tileMatrix[4], tileMatrix[5]);
    else
        prepareBlitMatrix(m, false); // made while blitting: the same numbers, computed now
    // A requested flip and the frame's own flip cancel each other, so a mirror is applied only
    // when the two differ.
    const bool mirrorX = doFlipX != flipX;
    const bool mirrorY = doFlipY != flipY;
    if (rotation == 0 && !mirrorX && !mirrorY)
        return m;
    return rotateAndFlip(m, rotation, mirrorX, mirrorY);
}

PxMatrix* PxFrame::fillBlitMatrix(PxMatrix* m)
{
    if (blitMatrix.size() == 6)
        m->setTo(blitMatrix[0], blitMatrix[1], blitMatrix[2], blitMatrix[3], blitMatrix[4], blitMatrix[5]);
    return m;
}

// Finds the box that the stored rectangle covers after the matrix. Two opposite corners are enough
// because quarter turns and mirrors keep the sides parallel to the axes; a skew or a free angle
// would need all four. The result is the shared rect member, valid until the next method that
// writes it.
displaykit::Rectangle& PxFrame::getDrawFrameRect(const displaykit::Matrix& m)
{
    const double x1 = frame ? frame->x : 0, y1 = frame ? frame->y : 0;
    const double x2 = frame ? frame->x + frame->width : 0, y2 = frame ? frame->y + frame->height : 0;
    const double ax = m.a * x1 + m.c * y1 + m.tx, ay = m.b * x1 + m.d * y1 + m.ty;
    const double bx = m.a * x2 + m.c * y2 + m.tx, by = m.b * x2 + m.d * y2 + m.ty;
    const double left = std::min(ax, bx), top = std::min(ay, by);
    rect.setTo(left, top, std::max(ax, bx) - left, std::max(ay, by) - top);
    return rect;
}

// Supplies the bitmap to paint on. A missing one is created transparent at the source size, with
// the sides swapped for a rotation, and needs no clearing. A given one has only the source-size
// area at the point cleared, and only when mergeAlpha is false.
std::shared_ptr<displaykit::BitmapData>
PxFrame::checkInputBitmap(std::shared_ptr<displaykit::BitmapData> bitmap, displaykit::Point* point,
                          int32_t rotation, bool mergeAlpha, bool disposeIfOtherSize)
{
    int32_t w = rt::toInt(sourceSize->get_x());
    int32_t h = rt::toInt(sourceSize->get_y());
    if (rotation != 0)
        std::swap(w, h);
    if (bitmap && disposeIfOtherSize)
        bitmap = PxDestroyUtil::disposeIfNotEqual(bitmap, w, h);
    if (!bitmap)
        return displaykit::BitmapData::create(w, h, true, 0);
    if (!mergeAlpha)
    {
        const double px = point ? point->x : 0, py = point ? point->y : 0;
        bitmap->fillRect(displaykit::Rectangle(px, py, w, h), 0);
    }
    return bitmap;
}

// Expects the matrix member to hold the full graphic-to-target transform. The whole graphic is
// drawn through it, and the clip rectangle keeps neighbouring regions of the graphic out of the
// target.
void PxFrame::drawTransformed(displaykit::BitmapData& bitmap)
{
    if (!parent || !parent->bitmap)
        return;
    getDrawFrameRect(matrix);
    bitmap.draw(*parent->bitmap, &matrix, nullptr, displaykit::BlendMode::NORMAL, &rect, false);
}

std::shared_ptr<displaykit::BitmapData> PxFrame::paint(std::shared_ptr<displaykit::BitmapData> bitmap,
                                                       displaykit::Point* point, bool mergeAlpha,
                                                       bool disposeIfOtherSize)
{
    if (point == nullptr)
    {
        // The default point lives in point1 because point2 receives the copy position below.
        point1.setTo(0, 0);
        point = &point1;
    }
    // A copy that writes every pixel the clear would leaves nothing of it: the clear is skipped (not
    // for a copy within one bitmap, which would read the cleared pixels).
    const bool selfCopy = bitmap && parent && bitmap == parent->bitmap;
    const bool clearNeeded = !mergeAlpha && (selfCopy || !copiesWholeArea(*this, *point));
    bitmap = checkInputBitmap(std::move(bitmap), point, 0, !clearNeeded, disposeIfOtherSize);
    if (type == PxFrameType::EMPTY || frame == nullptr || !parent || !parent->bitmap)
        return bitmap;
    if (angle == 0)
    {
        point2.setTo(offset->get_x() + point->x, offset->get_y() + point->y);
        rect.setTo(frame->x, frame->y, frame->width, frame->height);
        bitmap->copyPixels(*parent->bitmap, rect, point2, nullptr, nullptr, mergeAlpha);
    }
    else
    {
        // The member matrix may hold leftovers of another call, so it is reloaded from the cache
        // before the target point is added.
        fillBlitMatrix(&matrix);
        matrix.translate(point->x, point->y);
        drawTransformed(*bitmap);
    }
    return bitmap;
}

std::shared_ptr<displaykit::BitmapData>
PxFrame::paintRotatedAndFlipped(std::shared_ptr<displaykit::BitmapData> bitmap, displaykit::Point* point,
                                int32_t rotation, bool doFlipX, bool doFlipY, bool mergeAlpha,
                                bool disposeIfOtherSize)
{
    // With a rotation the new bitmap needs swapped sides, which paint doesn't do, so only the
    // unrotated empty frame goes there.
    if (type == PxFrameType::EMPTY && rotation == 0)
        return paint(std::move(bitmap), point, mergeAlpha, disposeIfOtherSize);
    if (point == nullptr)
    {
        point2.setTo(0, 0);
        point = &point2;
    }
    bitmap = checkInputBitmap(std::move(bitmap), point, rotation, mergeAlpha, disposeIfOtherSize);
    if (type == PxFrameType::EMPTY || frame == nullptr)
        return bitmap;
    prepareTransformedBlitMatrix(&matrix, rotation, doFlipX != flipX, doFlipY != flipY);
    // The point is added after the turn and the mirrors, so it counts in target pixels.
    matrix.translate(point->x, point->y);
    drawTransformed(*bitmap);
    return bitmap;
}

// Readies a new or reused frame to receive a region of the same graphic. The target must not be
// this frame, because its rectangle goes back to the pool here before the callers read theirs.
// What destroy released is made again, so a destroyed frame can serve as a target.
std::shared_ptr<PxFrame> PxFrame::prepareTarget(std::shared_ptr<PxFrame> target)
{
    if (!target)
        return rt::make<PxFrame>(parent, angle);
    target->parent = parent;
    target->angle = angle;
    target->set_frame(PxDestroyUtil::put(target->frame));
    if (target->sourceSize == nullptr)
        target->sourceSize = PxPoint::get(0, 0);
    if (target->offset == nullptr)
        target->offset = PxPoint::get(0, 0);
    target->keepMatrices();
    return target;
}

void PxFrame::makeEmpty(PxFrame& target) const
{
    target.type = PxFrameType::EMPTY;
    target.set_frame(PxRect::get(0, 0, 0, 0));
    target.offset->set(0, 0);
}

// Turns a rectangle given in shown orientation, relative to the frame's corner, into graphic
// coordinates, and hands it over to the target. With angle 90 and a stored rectangle (100, 50, 30,
// 40), the shown area (0, 0, 10, 5) becomes (0, 30, 5, 10) and then (100, 80, 5, 10). The target's
// offset must be set before the call, since its matrices are cached at the end.
void PxFrame::setStoredRect(PxFrame& target, PxRect* shown)
{
    matrix.identity();
    if (angle == -90)
    {
        matrix.rotateByPositive90();
        matrix.translate(frame->width, 0);
    }
    else if (angle == 90)
    {
        matrix.rotateByNegative90();
        matrix.translate(0, frame->height);
    }
    if (angle != 0)
    {
        const double x1 = shown->x, y1 = shown->y;
        const double x2 = shown->x + shown->width, y2 = shown->y + shown->height;
        const double ax = matrix.transformX(x1, y1), ay = matrix.transformY(x1, y1);
        const double bx = matrix.transformX(x2, y2), by = matrix.transformY(x2, y2);
        const double left = std::min(ax, bx), top = std::min(ay, by);
        shown->set(left, top, std::max(ax, bx) - left, std::max(ay, by) - top);
    }
    shown->offset(frame->x, frame->y);
    target.set_frame(shown);
    target.cacheFrameMatrix();
}

// Cuts the area r, given in source-size coordinates, into a frame whose source size is r's own
// size. For a 10x10 frame at offset (5, 3) and r = (8, 0, 4, 4), the shifted r is (3, -3, 4, 4)
// and the overlap (3, 0, 4, 1), so the new offset is (0, 3).
std::shared_ptr<PxFrame> PxFrame::subFrameTo(PxRect* r, std::shared_ptr<PxFrame> target)
{
    target = prepareTarget(std::move(target));
    target->sourceSize->set(r->width, r->height);
    if (type == PxFrameType::EMPTY || frame == nullptr)
    {
        makeEmpty(*target);
        return target;
    }
    double w = frame->width, h = frame->height;
    if (angle != 0)
        std::swap(w, h);
    PxRect* area = PxRect::get(0, 0, w, h);
    const double ox = std::max(offset->get_x(), 0.0);
    const double oy = std::max(offset->get_y(), 0.0);
    r->offset(-ox, -oy);
    PxRect* i = area->intersection(r, PxRect::get(0, 0, 0, 0));
    // Gives the caller's rectangle its position back; the offset computed below also relies on the
    // original r.
    r->offset(ox, oy);
    area->put();
    if (i->width == 0 || i->height == 0)
    {
        target->type = PxFrameType::EMPTY;
        // The overlap rectangle is reused as the target's zero frame, so it passes to the target
        // on this path too.
        target->set_frame(i->set(0, 0, 0, 0));
        target->offset->set(0, 0);
        return target;
    }
    target->type = PxFrameType::REGULAR;
    target->offset->set(i->x - r->x + offset->get_x(), i->y - r->y + offset->get_y());
    setStoredRect(*target, i);
    return target;
}

std::shared_ptr<PxFrame> PxFrame::setBorderTo(PxPoint* border, std::shared_ptr<PxFrame> target)
{
    // The border is taken off both sides: a 20x10 source with border (2, 1) leaves (2, 1, 16, 8).
    PxRect* r = PxRect::get(border->get_x(), border->get_y(), sourceSize->get_x() - 2 * border->get_x(),
                            sourceSize->get_y() - 2 * border->get_y());
    target = subFrameTo(r, std::move(target));
    target->name = name;
    r->put();
    return target;
}

// Hides what lies outside r but keeps the full source size, unlike subFrameTo. For a 10x10 frame
// at offset (5, 5) in a 20x20 source, r = (0, 0, 8, 20) leaves a 3x10 piece still at offset (5,
// 5).
std::shared_ptr<PxFrame> PxFrame::clipTo(PxRect* r, std::shared_ptr<PxFrame> target)
{
    target = prepareTarget(std::move(target));
    target->sourceSize->copyFrom(sourceSize);
    target->name = name;
    if (type == PxFrameType::EMPTY || frame == nullptr)
    {
        makeEmpty(*target);
        return target;
    }
    double w = frame->width, h = frame->height;
    if (angle != 0)
        std::swap(w, h);
    PxRect* area = PxRect::get(0, 0, w, h);
    const double ox = offset->get_x(), oy = offset->get_y();
    r->offset(-ox, -oy);
    PxRect* i = area->intersection(r, PxRect::get(0, 0, 0, 0));
    area->put();
    if (i->width == 0 || i->height == 0)
    {
        target->type = PxFrameType::EMPTY;
        target->set_frame(i->set(0, 0, 0, 0));
        target->offset->set(0, 0);
    }
    else
    {
        target->type = PxFrameType::REGULAR;
        target->offset->set(i->x + ox, i->y + oy);
        setStoredRect(*target, i);
    }
    r->offset(ox, oy);
    return target;
}

std::shared_ptr<PxFrame> PxFrame::copyTo(std::shared_ptr<PxFrame> target)
{
    target = prepareTarget(std::move(target));
    target->offset->copyFrom(offset);
    target->flipX = flipX;
    target->flipY = flipY;
    target->sourceSize->copyFrom(sourceSize);
    // The copy gets a rectangle of its own, since both frames give theirs back to the pool; a
    // source without one yields a zero rectangle.
    PxRect* r = PxRect::get(0, 0, 0, 0);
    if (frame != nullptr)
        r->copyFrom(frame);
    target->set_frame(r);
    target->type = type;
    target->name = name;
    target->cacheFrameMatrix();
    return target;
}

PxFrame::~PxFrame()
{
    putPooled();
}

// Runs from destroy and again from the destructor, so each field takes the result of put instead
// of keeping the released pointer.
void PxFrame::putPooled()
{
    sourceSize = PxDestroyUtil::put(sourceSize);
    offset = PxDestroyUtil::put(offset);
    frame = PxDestroyUtil::put(frame);
    uv = PxDestroyUtil::put(uv);
}

void PxFrame::destroy()
{
    name.reset();
    parent.reset();
    putPooled();
    blitMatrix.clear();
    tileMatrix.clear();
}

std::string PxFrame::toString() const
{
    return PxStringUtil::getDebugString({LabelValuePair::weak("name", name)});
}

// Negative when the first frame's number is smaller and zero when both are equal; unnamed frames
// compare as number 0.
int32_t PxFrame::sortByName(const PxFrame* frame1, const PxFrame* frame2, int32_t prefixLength,
                            int32_t postfixLength)
{
    return rt::sub32(numberInName(frame1, prefixLength, postfixLength),
                     numberInName(frame2, prefixLength, postfixLength));
}

// Orders by the number in the name, so "walk2" comes before "walk10"; frames with equal numbers
// keep their order.
void PxFrame::sort(std::vector<std::shared_ptr<PxFrame>>& frames, int32_t prefixLength, int32_t postfixLength)
{
    FrameList scratch(frames.size());
    mergeSort(frames, scratch, 0, frames.size(), prefixLength, postfixLength);
}

} // namespace pxl
