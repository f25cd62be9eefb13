#pragma once
#include "pxl/PxSprite.h"

#include "displaykit/Vector.h"

namespace pxl
{

// A sprite drawn as free textured triangles of its graphic: the owner fills the vertices (x, y pairs
// relative to the strip's screen position), three vertex indices per triangle and the texture
// coordinates per vertex. Only the screen position moves the triangles: angle, scale, origin, colour
// and flips play no part, and alpha only hides the strip at 0.
class PxStrip : public PxSprite
{
    RT_CLASS(PxStrip, PxSprite, "pxl.PxStrip")

public:
    displaykit::Vector<double> vertices;
    displaykit::Vector<int32_t> indices;
    displaykit::Vector<double> uvtData;
    // One ARGB colour per vertex; empty is uncoloured.
    displaykit::Vector<int32_t> colors;
    // The bitmap repeats beyond its edges (blitting only; tile batches always repeat).
    bool repeat = false;

    PxStrip(double X = 0, double Y = 0, const GraphicSource& simpleGraphic = nullptr);

    void destroy() override;
    // One drawTriangles per visible, existing camera.
    void draw() override;
};

} // namespace pxl
