#pragma once
#include "displaykit/display/BitmapData.h"
#include "displaykit/display/BlendMode.h"
#include "displaykit/geom/ColorTransform.h"
#include "displaykit/geom/Matrix.h"
#include "displaykit/geom/Rectangle.h"

namespace displaykit
{

class DisplayObject;
class Stage;

// Draws bitmaps and display objects into bitmaps on the CPU: the "blitting" stage renderer and the
// engine of BitmapData.draw.
class SoftwareRenderer
{
public:
    static void drawBitmap(BitmapData& target, const BitmapData& source, const Matrix& matrix,
                           const ColorTransform* colorTransform, BlendMode blendMode,
                           const Rectangle* clipRect, bool smoothing);
    // The object's own position, scale, rotation, alpha, colour transform and blend mode are replaced
    // by the arguments; those of its descendants apply.
    static void drawObject(BitmapData& target, const DisplayObject& source, const Matrix& matrix,
                           const ColorTransform* colorTransform, BlendMode blendMode,
                           const Rectangle* clipRect, bool smoothing);
    // Draws the whole stage, background colour first, into a target of the window's size. The
    // background is left out when the first thing drawn is an opaque bitmap covering the whole target
    // (plainly: axis-aligned, no colour transform or alpha, normal blend, no mask or layer on its way);
    // returns whether it was filled.
    static bool renderStage(const Stage& stage, BitmapData& target);
};

} // namespace displaykit
