#pragma once
#include "pxl/graphics/tile/PxDrawBaseItem.h"
#include "pxl/math/PxRect.h"

#include "displaykit/Vector.h"

namespace displaykit
{
class Graphics;
}

namespace pxl
{

class PxPoint;

// A batch of textured triangles of one graphic, drawn with one bitmap fill and one drawTriangles
// call. Each addition is culled against the camera's view as a whole.
class PxDrawTrianglesItem : public PxDrawBaseItem
{
public:
    PxDrawTrianglesItem();

    // x, y pairs in the camera's view coordinates.
    displaykit::Vector<double> vertices;
    // Three per triangle, each an index into this item's vertex pairs.
    displaykit::Vector<int32_t> indices;
    // Texture coordinates per vertex, handed to the platform as they are.
    displaykit::Vector<double> uvtData;
    // One ARGB colour per vertex, collected while the item is coloured.
    displaykit::Vector<int32_t> colors;
    int32_t verticesPosition = 0;
    int32_t indicesPosition = 0;
    int32_t colorsPosition = 0;
    // Bounding box of the vertex set added last.
    PxRect bounds;

    // Grows the rectangle to take in the point; returns it.
    static PxRect* inflateBounds(PxRect* bounds, double x, double y);

    int32_t get_numVertices() const override { return int32_t(vertices.length() * 0.5); }
    int32_t get_numTriangles() const override { return int32_t(indices.length() / 3); }

    // Appends the triangles, shifted by position, unless their bounds miss cameraBounds (strictly).
    // Null position is (0, 0); null bounds are the game's size. Weak arguments go back to their pool.
    void addTriangles(const displaykit::Vector<double>& vertices, const displaykit::Vector<int32_t>& indices,
                      const displaykit::Vector<double>& uvtData,
                      const displaykit::Vector<int32_t>* colors = nullptr, PxPoint* position = nullptr,
                      PxRect* cameraBounds = nullptr);
    // The frame as four vertices and two triangles, written at the counters.
    void addQuad(const PxFrame& frame, const PxMatrix& matrix,
                 const displaykit::ColorTransform* transform = nullptr) override;
    // One fill (always repeating) and one drawTriangles on the camera's canvas, tile rendering only;
    // nothing for an empty batch or a destroyed graphic. A coloured batch is tinted and faded by its
    // vertex colours through the graphic's shader; an uncoloured one is a plain bitmap fill.
    void render(PxCamera& camera) override;
    void reset() override;
    void dispose() override;

private:
    void fillColored(displaykit::Graphics& g, bool smoothing);
};

} // namespace pxl
