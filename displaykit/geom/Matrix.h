#pragma once
#include "displaykit/geom/Point.h"
#include "displaykit/geom/Rectangle.h"

namespace displaykit
{

// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Matrix
{
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double a_, double b_, double c_, double d_, double tx_, double ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_)
    {
    }

    void identity() { *this = Matrix(); }
    void setTo(double na, double nb, double nc, double nd, double ntx, double nty)
    {
        *this = Matrix(na, nb, nc, nd, ntx, nty);
    }
    Matrix clone() const { return *this; }
    void copyFrom(const Matrix& m) { *this = m; }
    // Each of these applies its transform after the current one.
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void rotate(double radians);
    void concat(const Matrix& m);
    // A matrix with no inverse collapses to zero scale and the negated offset.
    void invert();
    void createBox(double scaleX, double scaleY, double rotation = 0, double tx = 0, double ty = 0);
    // The box a gradient spans: from (tx, ty) over width by height, turned by rotation.
    void createGradientBox(double width, double height, double rotation = 0, double tx = 0, double ty = 0);
    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // The bounding box of the rectangle's four transformed corners.
    Rectangle transformRect(const Rectangle& r) const;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool equals(const Matrix& m) const
    {
        return a == m.a && b == m.b && c == m.c && d == m.d && tx == m.tx && ty == m.ty;
    }
};

} // namespace displaykit
