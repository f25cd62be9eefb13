/*
 * Rotates a matrix in place and returns it for chaining; the fixed turns only swap and negate
 * entries.
 */
#include "pxl/math/PxMatrix.h"

namespace pxl
{

PxMatrix* PxMatrix::rotateWithTrig(double cos, double sin)
{
    // The old a is still needed for b, so the new one waits in a1; c and tx do likewise.
    double a1 = a * cos - b * sin;
    b = a * sin + b * cos;
    a = a1;
    double c1 = c * cos - d * sin;
    d = c * sin + d * cos;
    c = c1;
    double tx1 = tx * cos - ty * sin;
    ty = tx * sin + ty * cos;
    tx = tx1;
    return this;
}

PxMatrix* PxMatrix::rotateBy180()
{
    setTo(-a, -b, -c, -d, -tx, -ty);
    return this;
}

PxMatrix* PxMatrix::rotateByPositive90()
{
    setTo(-b, a, -d, c, -ty, tx);
    return this;
}

PxMatrix* PxMatrix::rotateByNegative90()
{
    setTo(b, -a, d, -c, ty, -tx);
    return this;
}

} // namespace pxl
