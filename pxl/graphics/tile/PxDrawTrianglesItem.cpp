/*
 * Collects textured triangles of one graphic into flat arrays and draws them with a single
 * drawTriangles call. Triangle sets and quads append to the same arrays, with their indices
 * shifted past the vertices already there. Running positions advance with the arrays and tell
 * addQuad where to write, so both must be cleared together before a new batch. At render the
 * colours, if there are any, are turned into shader input; otherwise the bitmap is filled plainly.
 */
#include "pxl/graphics/tile/PxDrawTrianglesItem.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/tile/PxGraphicsShader.h"
#include "pxl/math/PxPoint.h"
#include "pxl/util/PxColor.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Graphics.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/geom/ColorTransform.h"

#include <algorithm>

namespace pxl
{

namespace
{
// Strict overlap: touching edges do not count.
bool overlapsStrictly(const PxRect& a, const PxRect& b)
{
    // With a view 640 wide at x 0, bounds starting at x 640 fail because 640 > 640 is false.
    // Bounds of zero size strictly inside the view still pass.
    return b.x + b.width > a.x && a.x + a.width > b.x && b.y + b.height > a.y && a.y + a.height > b.y;
}
} // namespace

PxDrawTrianglesItem::PxDrawTrianglesItem()
{
    type = PxDrawItemType::TRIANGLES;
}

// Grows the rectangle in place just enough to hold the point and returns the same pointer. From x
// 10 and width 0, the point 4 gives x 4 and width 6; the point 12 then gives width 8.
PxRect* PxDrawTrianglesItem::inflateBounds(PxRect* bounds, double x, double y)
{
    if (x < bounds->x)
    {
        // The size grows before the edge moves, because the difference needs the old edge.
        bounds->width += bounds->x - x;
        bounds->x = x;
    }
    if (y < bounds->y)
    {
        bounds->height += bounds->y - y;
        bounds->y = y;
    }
    if (x > bounds->x + bounds->width)
        bounds->width = x - bounds->x;
    if (y > bounds->y + bounds->height)
        bounds->height = y - bounds->y;
    return bounds;
}

// Appends one set of triangles, moved by `position`, if its bounding box overlaps the view. A null
// `position` means no shift, and null `cameraBounds` means the game's size from the origin.
void PxDrawTrianglesItem::addTriangles(const displaykit::Vector<double>& Vertices,
                                       const displaykit::Vector<int32_t>& Indices,
                                       const displaykit::Vector<double>& UvtData,
                                       const displaykit::Vector<int32_t>* Colors, PxPoint* position,
                                       PxRect* cameraBounds)
{
    const double px = position ? position->get_x() : 0;
    const double py = position ? position->get_y() : 0;
    PxRect defaultBounds(0, 0, PxG::width, PxG::height);
    const PxRect& view = cameraBounds ? *cameraBounds : defaultBounds;

    const int32_t prevVerticesLength = vertices.length();
    // Read before the array grows, as this count is the shift for the new indices.
    const int32_t prevNumberOfVertices = get_numVertices();
    const int32_t numberOfVertices = int32_t(Vertices.length() * 0.5);

    // Placed and bounded in one pass; taken back out when the set misses the view.
    const std::vector<double>& in = Vertices.data();
    double* out = vertices.grow(numberOfVertices * 2);
    for (int32_t i = 0; i < numberOfVertices; ++i)
    {
        const double x = px + in[size_t(i) * 2];
        const double y = py + in[size_t(i) * 2 + 1];
        out[i * 2] = x;
        out[i * 2 + 1] = y;
        // The first vertex restarts the bounds at zero size, so they describe this set and not the
        // whole batch.
        if (i == 0)
            bounds.set(x, y, 0, 0);
        else
            inflateBounds(&bounds, x, y);
    }

    // Up to here just the vertices have been appended, so shortening that array is enough to undo
    // a set outside the view.
    if (!overlapsStrictly(view, bounds))
        vertices.set_length(prevVerticesLength);
    else
    {
        const std::vector<double>& uv = UvtData.data();
        std::copy(uv.begin(), uv.end(), uvtData.grow(UvtData.length()));
        const std::vector<int32_t>& from = Indices.data();
        // Incoming indices count from the set's own first vertex. With 4 vertices already in the
        // batch, index 2 becomes 6.
        std::transform(from.begin(), from.end(), indices.grow(Indices.length()),
                       [prevNumberOfVertices](int32_t index) { return index + prevNumberOfVertices; });
        if (colored && Colors)
        {
            int32_t* c = colors.grow(numberOfVertices);
            for (int32_t i = 0; i < numberOfVertices; ++i)
                c[i] = Colors->get(i);
            colorsPosition += numberOfVertices;
        }
        verticesPosition += Vertices.length();
        indicesPosition += Indices.length();
    }

    // Released whether or not the set was kept, and not before the overlap test, since `view` may
    // refer to `cameraBounds`.
    if (position)
        position->putWeak();
    if (cameraBounds)
        cameraBounds->putWeak();
}

// Appends a frame as two triangles, without the view test that addTriangles makes. The matrix is
// applied here: a 16 by 8 frame with a and d of 2, b and c of 0, tx 10 and ty 5 has its far corner
// at (42, 21).
void PxDrawTrianglesItem::addQuad(const PxFrame& frame, const PxMatrix& matrix,
                                  const displaykit::ColorTransform* transform)
{
    const int32_t n = get_numVertices();
    const int32_t v = verticesPosition;
    const int32_t k = indicesPosition;
    const int32_t p = colorsPosition;
    const double w = frame.frame->width;
    const double h = frame.frame->height;
    const double corners[8] = {0, 0, w, 0, w, h, 0, h};
    for (int32_t i = 0; i < 4; ++i)
    {
        const double x = corners[i * 2], y = corners[i * 2 + 1];
        vertices[v + i * 2] = matrix.a * x + matrix.c * y + matrix.tx;
        vertices[v + i * 2 + 1] = matrix.b * x + matrix.d * y + matrix.ty;
    }
    const PxRect& uv = *frame.uv;
    // The uv rectangle's width and height serve as the right and bottom coordinates, not as
    // extents.
    const double uvs[8] = {uv.x, uv.y, uv.width, uv.y, uv.width, uv.height, uv.x, uv.height};
    // Texture coordinates come two per vertex like the positions, so the vertex offset fits both
    // arrays.
    for (int32_t i = 0; i < 8; ++i)
        uvtData[v + i] = uvs[i];
    // The two triangles share the diagonal from corner 0 to corner 2. With 4 vertices before the
    // quad, the indices are 4, 5, 6, 6, 7, 4.
    const int32_t order[6] = {0, 1, 2, 2, 3, 0};
    for (int32_t i = 0; i < 6; ++i)
        indices[k + i] = n + order[i];
    if (colored)
    {
        // One colour is repeated for the four corners; without a transform, full multipliers are
        // used so that the quad still has its entries in a coloured batch.
        const int32_t color =
            transform ? PxColor::fromRGBFloat(transform->redMultiplier, transform->greenMultiplier,
                                              transform->blueMultiplier, transform->alphaMultiplier)
                      : PxColor::fromRGBFloat(1, 1, 1, 1);
        for (int32_t i = 0; i < 4; ++i)
            colors[p + i] = color;
        colorsPosition += 4;
    }
    verticesPosition += 8;
    indicesPosition += 6;
}

void PxDrawTrianglesItem::render(PxCamera& camera)
{
    // Returning here also leaves the draw call count alone, as the base render is reached just
    // after drawing.
    if (!PxG::renderTile || get_numTriangles() <= 0)
        return;
    if (!graphics || !graphics->bitmap || graphics->bitmap->disposed() || !camera.canvas)
        return;
    const bool smoothing = camera.get_antialiasing() || antialiasing;
    displaykit::Graphics& g = *camera.canvas->graphics;
    // Triangles draw with the normal blend; the canvas keeps an override until the next one, so a
    // strip after an added quad batch would otherwise draw added too.
    g.overrideBlendMode(std::nullopt);
    // The coloured fill needs both stored colours and a shader; lacking either, the triangles are
    // drawn with the bitmap's own colours.
    if (colored && colorsPosition > 0 && graphics->get_shader())
        fillColored(g, smoothing);
    else
        g.beginBitmapFill(graphics->bitmap, nullptr, true, smoothing);
    // No culling, so triangles of either winding show, including quads mirrored by a negative
    // scale.
    g.drawTriangles(vertices.data(), indices.data(), uvtData.data(), displaykit::TriangleCulling::NONE);
    g.endFill();
    PxDrawBaseItem::render(camera);
}

void PxDrawTrianglesItem::fillColored(displaykit::Graphics& g, bool smoothing)
{
    // The colour multiplies the picture and its alpha byte fades it, as a colour transform of
    // (red, green, blue, alpha) / 255 does to a sprite; the bitmap repeats as the plain fill's does.
    const int32_t n = colorsPosition;
    std::vector<double> alphas(static_cast<size_t>(n)), multipliers(static_cast<size_t>(n) * 4);
    for (int32_t i = 0; i < n; ++i)
    {
        // Unsigned, so that the shift brings in zeros: 0x80FF0000 gives 128 for alpha, hence about
        // 0.502, and multipliers 1, 0, 0.
        const auto argb = uint32_t(colors.get(i));
        alphas[static_cast<size_t>(i)] = double(argb >> 24) / 255.0;
        // The fourth multiplier stays 1 because the alpha travels separately in `alphas`; putting
        // it here too would hand it over twice.
        const double m[4] = {double((argb >> 16) & 0xFF) / 255.0, double((argb >> 8) & 0xFF) / 255.0,
                             double(argb & 0xFF) / 255.0, 1.0};
        std::copy(m, m + 4, multipliers.begin() + ptrdiff_t(i) * 4);
    }
    static const std::vector<double> noOffset{0, 0, 0, 0};
    graphics->get_shader()->prepareBatch(graphics->bitmap, smoothing, alphas, true, &multipliers, &noOffset);
    g.beginShaderFill(graphics->get_shader());
}

void PxDrawTrianglesItem::reset()
{
    PxDrawBaseItem::reset();
    vertices.set_length(0);
    indices.set_length(0);
    uvtData.set_length(0);
    colors.set_length(0);
    // addQuad writes at these positions rather than at the array ends, so they must return to zero
    // along with the lengths.
    verticesPosition = 0;
    indicesPosition = 0;
    colorsPosition = 0;
}

void PxDrawTrianglesItem::dispose()
{
    PxDrawBaseItem::dispose();
    // Fresh empty arrays replace the old ones here, whereas reset shortens the same arrays for the
    // next batch.
    vertices = {};
    indices = {};
    uvtData = {};
    colors = {};
}

} // namespace pxl
