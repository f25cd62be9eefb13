#pragma once
#include "displaykit/geom/Point.h"

namespace displaykit
{

// An axis-aligned rectangle; a width or height of 0 or less is empty.
struct Rectangle
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double x_, double y_, double w_, double h_) : x(x_), y(y_), width(w_), height(h_) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }

    void setTo(double nx, double ny, double w, double h)
    {
        x = nx;
        y = ny;
        width = w;
        height = h;
    }
    Rectangle clone() const { return *this; }
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    void setEmpty() { x = y = width = height = 0; }
    bool contains(double px, double py) const
    {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool containsRect(const Rectangle& r) const;
    bool intersects(const Rectangle& r) const;
    // The overlap; empty (all zero) when there is none.
    Rectangle intersection(const Rectangle& r) const;
    // The smallest rectangle holding both; an empty operand is ignored.
    Rectangle union_(const Rectangle& r) const;
    void offset(double dx, double dy)
    {
        x += dx;
        y += dy;
    }
    void inflate(double dx, double dy);
    bool equals(const Rectangle& r) const
    {
        return x == r.x && y == r.y && width == r.width && height == r.height;
    }
};

} // namespace displaykit
