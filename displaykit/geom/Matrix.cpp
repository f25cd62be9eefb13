/*
 * Builds, combines and inverts affine transforms and carries rectangles through them. Combining is
 * ordered: the matrix passed in acts on the result of the current one, so swapping the two
 * generally gives another transform.
 */
#include "displaykit/geom/Matrix.h"

#include <algorithm>
#include <cmath>

namespace displaykit
{

void Matrix::translate(double dx, double dy)
{
    tx += dx;
    ty += dy;
}

void Matrix::scale(double sx, double sy)
{
    // b and d feed y', so they take sy, while a and c take sx; the offset is scaled too, as the
    // scaling comes last.
    a *= sx;
    b *= sy;
    c *= sx;
    d *= sy;
    tx *= sx;
    ty *= sy;
}

void Matrix::rotate(double radians)
{
    double cs = std::cos(radians), sn = std::sin(radians);
    concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

void Matrix::concat(const Matrix& m)
{
    // Built aside because every term needs the old values, and m may be this same matrix.
    Matrix r;
    r.a = a * m.a + b * m.c;
    r.b = a * m.b + b * m.d;
    r.c = c * m.a + d * m.c;
    r.d = c * m.b + d * m.d;
    r.tx = tx * m.a + ty * m.c + m.tx;
    r.ty = tx * m.b + ty * m.d + m.ty;
    *this = r;
}

void Matrix::invert()
{
    double det = a * d - b * c;
    if (det == 0 || !std::isfinite(det))
    {
        // A collapsed transform has no inverse: keep only the negated offset so points stay finite.
        a = b = c = d = 0;
        tx = -tx;
        ty = -ty;
        return;
    }
    Matrix r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The new offset uses the inverted coefficients with the old offset. For scale 2 and tx 10, a
    // becomes 0.5 and tx becomes -5, so 16 maps back to 3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    *this = r;
}

void Matrix::createBox(double scaleX, double scaleY, double rotation, double ntx, double nty)
{
    double cs = std::cos(rotation), sn = std::sin(rotation);
    // This equals rotating first, then scaling, then moving: scaleX multiplies both terms of x',
    // whatever the rotation.
    a = cs * scaleX;
    b = sn * scaleY;
    c = -sn * scaleX;
    d = cs * scaleY;
    tx = ntx;
    ty = nty;
}

void Matrix::createGradientBox(double width, double height, double rotation, double ntx, double nty)
{
    // Gradients are defined over -819.2 .. 819.2 in their own space.
    double cs = std::cos(rotation), sn = std::sin(rotation);
    // Here the size is applied before the rotation, so width goes with a and b.
    a = cs * width / 1638.4;
    b = sn * width / 1638.4;
    c = -sn * height / 1638.4;
    d = cs * height / 1638.4;
    // The gradient's origin is its middle. With width 200, tx 10 and no rotation, it spans 110 ±
    // 100, that is 10 to 210.
    tx = ntx + width / 2;
    ty = nty + height / 2;
}

Rectangle Matrix::transformRect(const Rectangle& r) const
{
    Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                  transformPoint({r.right(), r.bottom()}), transformPoint({r.x, r.bottom()})};
    // Starting from a real corner, not from 0, keeps the origin out of the box when the rectangle
    // lies away from it.
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p)
    {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

} // namespace displaykit
