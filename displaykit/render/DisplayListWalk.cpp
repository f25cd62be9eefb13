/*
 * Walks the display list depth first: walkNode narrows the clip and picks how an object is drawn,
 * walkContentAndChildren draws its content before its children, and walkChildren calls walkNode
 * for each child it does not skip. Matrix, colour transform and clip build up in locals on the way
 * down, so siblings do not affect each other. A visitor's drawLayer or drawTarget takes over the
 * subtree and can re-enter through walkContentAndChildren.
 */
#include "displaykit/render/DisplayListWalk.h"

#include "displaykit/display/DisplayObjectContainer.h"

#include <algorithm>

namespace displaykit::render
{

void DisplayListVisitor::drawTarget(const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                                    BlendMode mode, PixelClip clip)
{
    walkContentAndChildren(*this, o, m, ct, mode, clip);
}

void applyScrollRect(const DisplayObject& o, Matrix& m, PixelClip& clip)
{
    if (!o.scrollRect)
        return;
    const Rectangle& sr = *o.scrollRect;
    // The clip must be taken before m is shifted. With a rectangle (10, 20, 100, 50) and m a
    // translation by (5, 5), the clip narrows to (5, 5)-(105, 55) and m ends as a translation by
    // (-5, -15), so local point (10, 20) lands on the clip's corner.
    clip = intersect(clip, m.transformRect(Rectangle(0, 0, sr.width, sr.height)));
    Matrix shifted(1, 0, 0, 1, -sr.x, -sr.y);
    shifted.concat(m);
    m = shifted;
}

void walkNode(DisplayListVisitor& v, const DisplayObject& o, const Matrix& m0, const ColorTransform& ct,
              BlendMode mode, PixelClip clip, bool isRoot)
{
    if ((!isRoot && !o.visible) || !finiteMatrix(m0))
        return;
    Matrix m = m0;
    applyScrollRect(o, m, clip);
    if (clip.empty())
        return;
    // The layer is tested first, so a masked object with a render target goes to drawLayer.
    const bool needsLayer =
        o.mask != nullptr || (o.isContainer() && mode != BlendMode::NORMAL && mode != BlendMode::LAYER);
    if (needsLayer)
        v.drawLayer(o, m0, m, ct, mode, clip);
    else if (o.renderTarget)
        v.drawTarget(o, m, ct, mode, clip);
    else
        walkContentAndChildren(v, o, m, ct, mode, clip);
}

void walkContentAndChildren(DisplayListVisitor& v, const DisplayObject& o, const Matrix& m,
                            const ColorTransform& ct, BlendMode mode, PixelClip clip)
{
    v.drawContent(o, m, ct, mode, clip);
    // The blend mode stops here: each child is walked with its own.
    walkChildren(v, o, m, ct, clip);
}

void walkChildren(DisplayListVisitor& v, const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                  PixelClip clip)
{
    if (!o.isContainer())
        return;
    // A copy: drawing must not see the list change under it.
    auto children = static_cast<const DisplayObjectContainer&>(o).children();
    for (auto& child : children)
    {
        if (!child || !child->visible)
            continue;
        const bool isMask = std::any_of(children.begin(), children.end(),
                                        [&](auto& other) { return other && other->mask == child; });
        if (isMask)
            continue;
        Matrix cm = child->getMatrix();
        cm.concat(m);
        ColorTransform cct = child->effectiveColorTransform();
        cct.concat(ct);
        walkNode(v, *child, cm, cct, child->blendMode, clip, false);
    }
}

} // namespace displaykit::render
