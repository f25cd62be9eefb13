#pragma once
#include "pxl/util/IPxPooled.h"
#include "pxl/util/PxPool.h"

#include <string>

namespace pxl
{

class PxPoint;

// An axis-aligned rectangle from a shared pool, with the same weak rule as points: a weak
// rectangle goes back to the pool after the first operation that receives it as an argument.
// Width and height may be zero or negative and are never normalised.
class PxRect : public IPxPooled
{
public:
    explicit PxRect(double x = 0, double y = 0, double width = 0, double height = 0);

    static PxPool<PxRect>& get_pool();
    static PxRect* get(double x = 0, double y = 0, double width = 0, double height = 0);
    static PxRect* weak(double x = 0, double y = 0, double width = 0, double height = 0);

    double get_left() const { return x; }
    double get_right() const { return x + width; }
    double get_top() const { return y; }
    double get_bottom() const { return y + height; }
    bool get_isEmpty() const { return width == 0 || height == 0; }
    // Moving an edge keeps the opposite edge where it was.
    double set_left(double value);
    double set_right(double value);
    double set_top(double value);
    double set_bottom(double value);

    void put() override;
    void putWeak();
    PxRect* set(double x = 0, double y = 0, double width = 0, double height = 0);
    PxRect* setSize(double width, double height);
    PxRect* setPosition(double x, double y);
    PxRect* offset(double dx, double dy);
    PxRect* copyFrom(PxRect* rect);
    PxRect* copyTo(PxRect* rect) const;

    // The display layer's plain rectangle value (fields x, y, width, height).
    template <typename NativeRect> PxRect* copyFromNative(const NativeRect& r)
    {
        return set(r.x, r.y, r.width, r.height);
    }
    template <typename NativeRect> NativeRect& copyToNative(NativeRect& r) const
    {
        r.x = x;
        r.y = y;
        r.width = width;
        r.height = height;
        return r;
    }
    template <typename NativeRect> NativeRect copyToNative() const
    {
        NativeRect r{};
        return copyToNative(r);
    }

    // Strict: rectangles that only share an edge do not overlap.
    bool overlaps(PxRect* rect) const;
    // Inclusive of the edges.
    bool containsPoint(PxPoint* point) const;
    PxRect* union_(PxRect* rect);
    PxRect* unionWithPoint(PxPoint* point);
    PxRect* fromTwoPoints(PxPoint* point1, PxPoint* point2);
    // Writes the overlap into result (a new pooled rectangle when null); leaves result as it was
    // when there is no overlap with positive width and height.
    PxRect* intersection(PxRect* rect, PxRect* result = nullptr) const;
    PxRect* floor();
    PxRect* ceil();
    PxRect* round();
    bool equals(PxRect* rect) const;
    void destroy() override;
    std::string toString() const;

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool _weak = false;
};

} // namespace pxl
