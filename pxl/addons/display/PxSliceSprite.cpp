/*
 * Turns a slice rectangle, a graphic and a panel size into a triangle mesh, working lazily.
 * Setters only raise marks: regenSlices when the cut itself may differ, regen when the mesh must
 * be laid out again. The next draw or read of a snapped size runs regenGraphic, which recuts the
 * slices if needed, empties the strip's arrays, emits the pieces one after another and ends with a
 * MESH refresh. That refresh either paints the mesh into the render sprite or colours the
 * vertices, and draw then takes the matching route.
 */
#include "pxl/addons/display/PxSliceSprite.h"

#include "pxl/PxG.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/PxSpriteUtil.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Graphics.h"
#include "displaykit/display/Sprite.h"
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <algorithm>
#include <cmath>

namespace pxl
{

namespace
{

// With lo above hi the answer is hi, and a NaN comes out as lo because the comparison in std::max
// fails.
double clampTo(double v, double lo, double hi)
{
    return std::min(hi, std::max(lo, v));
}

// An indexed write: at the current length it appends.
template <typename V, typename T> void put(displaykit::Vector<V>& list, size_t index, T value)
{
    list[static_cast<int32_t>(index)] = static_cast<V>(value);
}

} // namespace

PxSliceSprite::PxSliceSprite(const GraphicSource& graphic, PxRect* sliceRect, double width, double height,
                             PxRect* sourceRect)
    : PxStrip()
{
    if (!renderSprite)
        renderSprite = rt::make<PxSprite>();
    // The count of nine is a precondition: regenSliceRects and regenGraphic both give up on any
    // other size, which also keeps a destroyed panel, whose list is cleared, from being rebuilt.
    sliceRects.assign(9, PxRect(0, 0, 0, 0));
    set_sliceRect(sliceRect);
    set_sourceRect(sourceRect);
    repeat = true;
    loadGraphic(graphic);
    set_width(width);
    set_height(height);
}

void PxSliceSprite::destroy()
{
    set_sliceRect(nullptr);
    sliceRects.clear();
    renderSprite = PxDestroyUtil::destroy(renderSprite);
    PxStrip::destroy();
}

PxSprite* PxSliceSprite::loadGraphic(const GraphicSource& source, bool, int32_t, int32_t, bool,
                                     std::optional<std::string>)
{
    set_graphic(PxG::bitmap->add(source));
    return this;
}

PxSliceSprite* PxSliceSprite::loadFrame(const std::shared_ptr<PxFrame>& frame)
{
    set_graphic(PxGraphic::fromFrame(frame));
    return this;
}

// ---- properties ----

std::shared_ptr<PxGraphic> PxSliceSprite::set_graphic(std::shared_ptr<PxGraphic> value)
{
    // Slices are clamped to the graphic's size, so another graphic needs a new cut as well as a
    // new mesh. The comparison comes first because value is moved into the base call.
    if (value != graphic_)
    {
        regen = true;
        regenSlices = true;
    }
    return PxSprite::set_graphic(std::move(value));
}

PxRect* PxSliceSprite::set_sliceRect(PxRect* value)
{
    // Marked even when the pointer is the same, since the caller may have changed the rectangle's
    // numbers in place.
    regen = true;
    regenSlices = true;
    sliceRect_ = value;
    return value;
}

PxRect* PxSliceSprite::set_sourceRect(PxRect* value)
{
    regen = true;
    regenSlices = true;
    sourceRect_ = value;
    return value;
}

double PxSliceSprite::set_width(double value)
{
    // A size of zero or less is answered back but not applied, so the panel keeps its former width
    // and mesh.
    if (value <= 0)
        return value;
    // Only the mesh depends on the panel's size; the cut in the graphic stays valid.
    if (value != get_width())
        regen = true;
    return PxSprite::set_width(value);
}

double PxSliceSprite::set_height(double value)
{
    if (value <= 0)
        return value;
    if (value != get_height())
        regen = true;
    return PxSprite::set_height(value);
}

double PxSliceSprite::get_snappedWidth()
{
    // Rebuilds first so the answer fits the latest settings. It is -1 as long as no mesh has ever
    // been built, for instance without a graphic.
    if (regen)
        regenGraphic();
    return _snappedWidth;
}

double PxSliceSprite::get_snappedHeight()
{
    if (regen)
        regenGraphic();
    return _snappedHeight;
}

int32_t PxSliceSprite::vertexColor() const
{
    // Rounds to the nearest byte: alpha 0.5 gives 128, so colour 0xFF8000 becomes 0x80FF8000. The
    // shift is done unsigned because an alpha byte of 128 or more reaches the sign bit.
    const double a = clampTo(std::floor(alpha_ * 255 + 0.5), 0, 255);
    return static_cast<int32_t>((static_cast<uint32_t>(a) << 24) |
                                (static_cast<uint32_t>(color_) & 0xFFFFFF));
}

double PxSliceSprite::set_alpha(double value)
{
    if (value == alpha_)
        return value;
    PxSprite::set_alpha(value);
    refresh(Change::ALPHA);
    regen = true;
    return alpha_;
}

int32_t PxSliceSprite::set_color(int32_t value)
{
    // Colour does not shape the mesh, so the refresh is enough and no rebuild is marked.
    const int32_t result = PxSprite::set_color(value);
    refresh(Change::COLOR);
    return result;
}

void PxSliceSprite::refresh(Change change)
{
    if (PxG::renderBlit)
        refreshBlit(change);
    else
        updateColors(vertexColor());
}

void PxSliceSprite::refreshBlit(Change change)
{
    if (!renderSprite)
        return;
    switch (change)
    {
    case Change::ALPHA:
        renderSprite->set_alpha(alpha_);
        break;
    case Change::COLOR:
        renderSprite->set_color(color_);
        break;
    case Change::MESH:
        paintRenderSprite();
        break;
    }
}

void PxSliceSprite::updateColors(int32_t color)
{
    // After a rebuild colors is empty and this loop appends one entry per vertex; on later changes
    // it overwrites them in place.
    for (int32_t i = 0; i < numVertices; ++i)
        put(colors, static_cast<size_t>(i), color);
}

// ---- slices ----

void PxSliceSprite::regenSliceRects()
{
    // An early return leaves regenSlices set, so a later call can still make the cut.
    if (!regenSlices || !graphic_ || !sliceRect_ || sliceRects.size() != 9)
        return;
    const double gw = graphic_->width;
    const double gh = graphic_->height;
    const PxRect& s = *sliceRect_;
    const double x1 = rt::toInt(clampTo(s.x, 0, gw));
    const double y1 = rt::toInt(clampTo(s.y, 0, gh));
    // The far edge is clamped to no less than the near one, so the middle slice can shrink to zero
    // but never turn negative.
    const double x2 = rt::toInt(clampTo(s.x + s.width, x1, gw));
    const double y2 = rt::toInt(clampTo(s.y + s.height, y1, gh));
    double sx = 0, sy = 0, sx2 = gw, sy2 = gh;
    if (sourceRect_)
    {
        const PxRect& r = *sourceRect_;
        sx = rt::toInt(clampTo(r.x, 0, gw));
        sy = rt::toInt(clampTo(r.y, 0, gh));
        sx2 = rt::toInt(clampTo(sx + r.width, 0, gw));
        sy2 = rt::toInt(clampTo(sy + r.height, 0, gh));
    }
    // The slice rectangle counts from the source rectangle's corner. With a graphic 64 wide, a
    // source at x 16 and 32 wide, and a slice at x 8 and 16 wide, the columns start at 16, 24 and
    // 40 with widths 8, 16 and 8.
    const double A = sx, B = sx + x1, C = sx + x2, D = sx2;
    const double E = sy, F = sy + y1, G = sy + y2, H = sy2;
    const double columns[3][2] = {{A, B - A}, {B, C - B}, {C, D - C}};
    const double rows[3][2] = {{E, F - E}, {F, G - F}, {G, H - G}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            // Row by row, matching the slice constants: row 1, column 1 is index 4, CENTER.
            PxRect& r = sliceRects[row * 3 + column];
            r.x = columns[column][0];
            r.y = rows[row][0];
            r.width = columns[column][1];
            r.height = rows[row][1];
        }
    regenSlices = false;
}

// ---- mesh ----

int32_t PxSliceSprite::stretchSlice(int32_t v, const PxRect& source, const PxPoint& position,
                                    const PxPoint& bitmapSize, const PxPoint& size)
{
    const double px = position.get_x(), py = position.get_y();
    const double w = size.get_x(), h = size.get_y();
    const double gw = bitmapSize.get_x(), gh = bitmapSize.get_y();
    // Texture coordinates are fractions of the whole graphic: pixel 8 of 32 is 0.25.
    const double u0 = source.x / gw, v0 = source.y / gh;
    const double u1 = (source.x + source.width) / gw, v1 = (source.y + source.height) / gh;
    const auto i = static_cast<size_t>(2 * v);
    const double xy[8] = {px, py, px + w, py, px + w, py + h, px, py + h};
    const double uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
    for (size_t k = 0; k < 8; ++k)
    {
        put(vertices, i + k, xy[k]);
        put(uvtData, i + k, uv[k]);
    }
    // Four vertices go with six indices, so the first index slot is 1.5 times v: vertex 4 starts
    // at slot 6, vertex 8 at slot 12. This holds because v advances in fours.
    const auto k = static_cast<size_t>(std::floor(1.5 * v + 0.5));
    const int32_t tri[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
    for (size_t n = 0; n < 6; ++n)
        put(indices, k + n, tri[n]);
    return v + 4;
}

void PxSliceSprite::emit(const PxRect& source, double x, double y, double w, double h)
{
    helperDst.set(x, y);
    helperSize.set(w, h);
    // numVertices doubles as the next free vertex, so pieces must be emitted in sequence, each
    // appending directly behind the last.
    numVertices = stretchSlice(numVertices, source, helperDst, helperBdSize, helperSize);
}

void PxSliceSprite::regenGraphic()
{
    if (!regen || !graphic_)
        return;
    if (regenSlices)
        regenSliceRects();
    if (sliceRects.size() != 9)
        return;
    const PxRect &TL = sliceRects[TOP_LEFT], &T = sliceRects[TOP], &TR = sliceRects[TOP_RIGHT];
    const PxRect &L = sliceRects[LEFT], &C = sliceRects[CENTER], &R = sliceRects[RIGHT];
    const PxRect &BL = sliceRects[BOTTOM_LEFT], &B = sliceRects[BOTTOM], &BR = sliceRects[BOTTOM_RIGHT];
    const double width = get_width();
    const double height = get_height();

    double cw = width - L.width - R.width;
    double ch = height - T.height - B.height;
    // Snapping rounds the middle down to whole centre tiles, but to at least one. With side slices
    // of 8 and a centre of 16, width 100 gives 5 tiles and a snapped width of 96, while width 20
    // grows to 32.
    if (snapWidth_)
        cw = std::max(C.width, rt::toInt(std::floor((width - L.width - R.width) / C.width)) * C.width);
    if (snapHeight_)
        ch = std::max(C.height, rt::toInt(std::floor((height - T.height - B.height) / C.height)) * C.height);
    _snappedWidth = cw + L.width + R.width;
    _snappedHeight = ch + T.height + B.height;
    const double SW = _snappedWidth;
    const double SH = _snappedHeight;

    helperBdSize.set(graphic_->width, graphic_->height);
    // Rounded up so that a cropped tile fills the remainder: 84 pixels of 16-pixel tiles need 6
    // columns, the last 4 wide. One count serves top, centre and bottom because slices in the same
    // column share their width.
    const int32_t columns = rt::toInt(std::ceil((SW - TL.width - TR.width) / T.width));
    const int32_t rows = rt::toInt(std::ceil((SH - TL.height - BL.height) / L.height));

    // The arrays start empty because pieces are appended from vertex 0; otherwise a smaller mesh
    // would keep old triangles at its tail.
    vertices = {};
    uvtData = {};
    indices = {};
    colors = {};
    numVertices = 0;

    if (fillCenter_)
    {
        if (stretchCenter_)
            emit(C, TL.width, TL.height, SW - L.width - R.width, SH - T.height - B.height);
        else if (columns > 0)
            for (int32_t i = 0; i < columns; ++i)
                for (int32_t j = 0; j < rows; ++j)
                {
                    const double tw =
                        i == columns - 1 ? SW - L.width - R.width - (columns - 1) * C.width : C.width;
                    const double th =
                        j == rows - 1 ? SH - T.height - B.height - (rows - 1) * C.height : C.height;
                    // Source and destination are cropped by the same amount, so the last tile is
                    // cut off rather than squeezed.
                    helperRect = PxRect(C.x, C.y, tw, th);
                    emit(helperRect, TL.width + i * C.width, TL.height + j * C.height, tw, th);
                }
    }

    if (stretchTop_)
        emit(T, TL.width, 0, SW - TL.width - TR.width, T.height);
    else
        for (int32_t i = 0; i < columns; ++i)
        {
            const double tw = i == columns - 1 ? SW - TL.width - TR.width - (columns - 1) * T.width : T.width;
            helperRect = PxRect(T.x, T.y, tw, T.height);
            emit(helperRect, TL.width + i * T.width, 0, tw, T.height);
        }

    if (stretchBottom_)
        emit(B, BL.width, SH - B.height, SW - BL.width - BR.width, B.height);
    else
        for (int32_t i = 0; i < columns; ++i)
        {
            const double tw = i == columns - 1 ? SW - BL.width - BR.width - (columns - 1) * B.width : B.width;
            helperRect = PxRect(B.x, B.y, tw, B.height);
            emit(helperRect, BL.width + i * B.width, SH - B.height, tw, B.height);
        }

    if (stretchLeft_)
        emit(L, 0, TL.height, L.width, SH - TL.height - BL.height);
    else
        for (int32_t j = 0; j < rows; ++j)
        {
            const double th = j == rows - 1 ? SH - TL.height - BL.height - (rows - 1) * L.height : L.height;
            helperRect = PxRect(L.x, L.y, L.width, th);
            emit(helperRect, 0, TL.height + j * L.height, L.width, th);
        }

    if (stretchRight_)
        emit(R, SW - R.width, TR.height, R.width, SH - TR.height - BR.height);
    else
        for (int32_t j = 0; j < rows; ++j)
        {
            const double th = j == rows - 1 ? SH - TR.height - BR.height - (rows - 1) * R.height : R.height;
            helperRect = PxRect(R.x, R.y, R.width, th);
            emit(helperRect, SW - R.width, TR.height + j * R.height, R.width, th);
        }

    emit(TL, 0, 0, TL.width, TL.height);
    emit(BL, 0, SH - BL.height, BL.width, BL.height);
    emit(TR, SW - TR.width, 0, TR.width, TR.height);
    emit(BR, SW - BR.width, SH - BR.height, BR.width, BR.height);

    // Has to follow the last emit, since it reads the finished arrays and numVertices.
    refresh(Change::MESH);
    regen = false;
}

void PxSliceSprite::paintRenderSprite()
{
    // Reached only from the end of regenGraphic, which has ruled out a missing graphic and set the
    // snapped size; the code below relies on both.
    const double SW = _snappedWidth;
    const double SH = _snappedHeight;
    const auto pixels = renderSprite->get_pixels();
    if (pixels && renderSprite->get_width() == SW && renderSprite->get_height() == SH)
        pixels->fillRect(displaykit::Rectangle(0, 0, SW, SH), 0);
    else if (rt::toInt(SW) >= 1 && rt::toInt(SH) >= 1)
        renderSprite->makeGraphic(rt::toInt(SW), rt::toInt(SH), 0, true);
    else
    {
        // A panel without a whole pixel: nothing to paint, and nothing of an earlier size shows.
        if (pixels)
            pixels->fillRect(pixels->rect(), 0);
        renderSprite->dirty = true;
        return;
    }
    // The engine's shared canvas, left clear for its next user.
    PxSpriteUtil::makeCanvas();
    displaykit::Graphics& gfx = *PxSpriteUtil::nativeGfx;
    gfx.clear();
    gfx.beginBitmapFill(graphic_->bitmap);
    gfx.drawTriangles(vertices.data(), indices.data(), uvtData.data(), displaykit::TriangleCulling::NONE);
    gfx.endFill();
    // Colour and alpha reach the picture once, through the render sprite's own transform.
    renderSprite->get_pixels()->draw(*PxSpriteUtil::nativeGfxSprite, nullptr, nullptr,
                                     displaykit::BlendMode::NORMAL, nullptr, false);
    gfx.clear();
    renderSprite->dirty = true;
}

void PxSliceSprite::draw()
{
    if (regen)
        regenGraphic();
    // Without a graphic there is no panel (and the render sprite must not fall back to a picture).
    if (!graphic_)
        return;
    if (PxG::renderBlit)
        drawBlit();
    else
        PxStrip::draw();
}

void PxSliceSprite::drawBlit()
{
    if (!renderSprite)
        return;
    // Copied at each draw, so the render sprite follows changes to position, scale or scroll
    // factor that mark nothing. Alpha and colour are not copied here, as refreshBlit has already
    // passed them on.
    renderSprite->set_x(x_);
    renderSprite->set_y(y_);
    renderSprite->scale->set(scale->get_x(), scale->get_y());
    renderSprite->scrollFactor->set(scrollFactor->get_x(), scrollFactor->get_y());
    renderSprite->set_cameras(get_cameras());
    renderSprite->draw();
}

} // namespace pxl
