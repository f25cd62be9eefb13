#pragma once
#include "displaykit/geom/Matrix.h"

namespace pxl
{

// The engine's 2D affine matrix: the platform matrix plus rotations by a caller's cosine and sine
// and exact quarter and half turns. Every rotation is applied after the existing transform, so
// the translation turns with the rest.
class PxMatrix : public displaykit::Matrix
{
public:
    explicit PxMatrix(double a = 1, double b = 0, double c = 0, double d = 1, double tx = 0, double ty = 0)
        : displaykit::Matrix(a, b, c, d, tx, ty)
    {
    }

    PxMatrix* rotateWithTrig(double cos, double sin);
    PxMatrix* rotateBy180();
    PxMatrix* rotateByPositive90();
    PxMatrix* rotateByNegative90();
    double transformX(double px, double py) const { return px * a + py * c + tx; }
    double transformY(double px, double py) const { return px * b + py * d + ty; }
};

} // namespace pxl
