#pragma once
#include "displaykit/display/BlendMode.h"
#include "displaykit/geom/ColorTransform.h"
#include "displaykit/geom/Matrix.h"
#include "displaykit/render/PixelClip.h"

namespace displaykit
{
class DisplayObject;
}

namespace displaykit::render
{

// What a renderer draws while the display list is walked. The walk decides which objects are drawn,
// under which matrix, colour transform, blend mode and clip; the renderer only draws. Both render
// methods walk through here, so they agree on visibility, scroll rectangles and layers.
class DisplayListVisitor
{
public:
    virtual ~DisplayListVisitor() = default;
    // The object's own bitmap or vector content; its children follow through the walk.
    virtual void drawContent(const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                             BlendMode mode, PixelClip clip) = 0;
    // An object that must be composited as one picture: it has a mask, or it is a container with a
    // blend mode other than normal or layer. `m0` is its matrix before its scroll rectangle shifts it,
    // `m` after; `clip` already holds the scroll rectangle. The visitor draws the whole subtree.
    virtual void drawLayer(const DisplayObject& o, const Matrix& m0, const Matrix& m,
                           const ColorTransform& ct, BlendMode mode, PixelClip clip) = 0;
    // An object with a render target (and no layer need): by default drawn as any other object.
    virtual void drawTarget(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, BlendMode mode,
                            PixelClip clip);
};

// An object's scroll rectangle, when it has one, applied to its matrix and clip: the clip narrows to
// the rectangle's size at the object's place, and the content shifts by the rectangle's corner.
void applyScrollRect(const DisplayObject& o, Matrix& m, PixelClip& clip);

// Walks one object and its subtree. The root is drawn even when invisible (drawing an object into a
// bitmap ignores its own visibility); a non-finite matrix draws nothing.
void walkNode(DisplayListVisitor& v, const DisplayObject& o, const Matrix& m0, const ColorTransform& ct,
              BlendMode mode, PixelClip clip, bool isRoot);

// Walks the visible children of a container in order under the parent's matrix and colour transform,
// skipping children that serve as a sibling's mask (a mask is drawn only as a mask).
void walkChildren(DisplayListVisitor& v, const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                  PixelClip clip);

// The content and children of an object as if it needed no layer: what a visitor's drawLayer draws
// into its layer.
void walkContentAndChildren(DisplayListVisitor& v, const DisplayObject& o, const Matrix& m,
                            const ColorTransform& ct, BlendMode mode, PixelClip clip);

} // namespace displaykit::render
