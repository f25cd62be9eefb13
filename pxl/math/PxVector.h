#pragma once
#include "pxl/math/PxPoint.h"

#include <cstdint>

namespace pxl
{

// Vector arithmetic on pooled points: a vector is the very same PxPoint, and every operation takes
// it first. Weak arguments go back to the pool after use (the *Weak variants release nothing);
// the vector an operation acts on and a target receiving a result are never released. Every write
// goes through the point's setters, x before y unless noted.
class PxVector
{
public:
    static constexpr double EPSILON = 1e-7;
    static constexpr double EPSILON_SQUARED = EPSILON * EPSILON;

    static PxPoint* get(double x = 0, double y = 0) { return PxPoint::get(x, y); }
    static PxPoint* weak(double x = 0, double y = 0) { return PxPoint::weak(x, y); }
    // A vector from the allocator, not the pool; the caller owns it until it is put.
    static PxPoint* _new(double x = 0, double y = 0) { return new PxPoint(x, y); }
    static PxPool<PxPoint>& get_pool() { return PxPoint::get_pool(); }

    static double get_x(const PxPoint* t) { return t->get_x(); }
    static double get_y(const PxPoint* t) { return t->get_y(); }
    static double set_x(PxPoint* t, double x) { return t->set_x(x); }
    static double set_y(PxPoint* t, double y) { return t->set_y(y); }
    static PxPoint* set(PxPoint* t, double x = 0, double y = 0) { return t->set(x, y); }

    // Scratch vectors for intermediates of the products, intersections and bounces.
    static PxPoint* _vector1();
    static PxPoint* _vector2();
    static PxPoint* _vector3();

    static PxPoint* add(PxPoint* t, double dx = 0, double dy = 0) { return t->add(dx, dy); }
    static PxPoint* addPoint(PxPoint* t, PxPoint* p) { return t->addPoint(p); }
    static PxPoint* subtract(PxPoint* t, double dx = 0, double dy = 0) { return t->subtract(dx, dy); }
    static PxPoint* subtractPoint(PxPoint* t, PxPoint* p) { return t->subtractPoint(p); }
    static PxPoint* scale(PxPoint* t, double k) { return t->scale(k); }
    static PxPoint* negate(PxPoint* t);
    // Writes y first, then x.
    static PxPoint* zero(PxPoint* t);
    static PxPoint* copyFrom(PxPoint* t, PxPoint* p) { return t->copyFrom(p); }
    template <typename NativePoint> static PxPoint* copyFromNative(PxPoint* t, const NativePoint& q)
    {
        return t->copyFromNative(q);
    }
    template <typename Matrix> static PxPoint* transform(PxPoint* t, const Matrix& m)
    {
        return t->transform(m);
    }
    static PxPoint* floor(PxPoint* t) { return t->floor(); }
    static PxPoint* ceil(PxPoint* t) { return t->ceil(); }
    static PxPoint* round(PxPoint* t) { return t->round(); }
    static PxPoint* normalize(PxPoint* t);
    static PxPoint* rotate(PxPoint* t, PxPoint* pivot, double degrees) { return t->rotate(pivot, degrees); }
    static PxPoint* rotateByRadians(PxPoint* t, double radians);
    static PxPoint* rotateByDegrees(PxPoint* t, double degrees);
    static PxPoint* rotateWithTrig(PxPoint* t, double sin, double cos);
    static PxPoint* truncate(PxPoint* t, double max);

    static PxPoint* clone(const PxPoint* t, PxPoint* target = nullptr) { return t->copyTo(target); }
    static PxPoint* scaleNew(const PxPoint* t, double k);
    static PxPoint* addNew(const PxPoint* t, PxPoint* p);
    static PxPoint* subtractNew(const PxPoint* t, PxPoint* p);
    static PxPoint* negateNew(const PxPoint* t);

    static double get_length(const PxPoint* t);
    static double set_length(PxPoint* t, double length);
    static double get_lengthSquared(const PxPoint* t);
    static double get_radians(const PxPoint* t);
    static double set_radians(PxPoint* t, double radians);
    static double get_degrees(const PxPoint* t);
    static double set_degrees(PxPoint* t, double degrees);
    static double get_dx(const PxPoint* t);
    static double get_dy(const PxPoint* t);

    static bool isZero(const PxPoint* t);
    static bool isNormalized(const PxPoint* t);
    static bool isValid(const PxPoint* t);

    // Products, normals, projections, lines and bounces.
    static double dotProduct(const PxPoint* t, PxPoint* v);
    static double dotProductWeak(const PxPoint* t, const PxPoint* v);
    static double dotProdWithNormalizing(const PxPoint* t, PxPoint* v);
    static bool isPerpendicular(const PxPoint* t, PxPoint* v);
    static double crossProductLength(const PxPoint* t, PxPoint* v);
    static double crossProductLengthWeak(const PxPoint* t, const PxPoint* v);
    static bool isParallel(const PxPoint* t, PxPoint* v);
    static bool isParallelWeak(const PxPoint* t, const PxPoint* v);
    static double perpProduct(const PxPoint* t, PxPoint* v);
    static double perpProductWeak(const PxPoint* t, const PxPoint* v);
    static double radiansBetween(const PxPoint* t, PxPoint* v);
    static double degreesBetween(const PxPoint* t, PxPoint* v);
    static double dist(const PxPoint* t, PxPoint* p);
    static double distSquared(const PxPoint* t, PxPoint* p);
    // 1 or -1 for the side of the line from a to b on which t lies, 0 on the line.
    static int32_t sign(const PxPoint* t, PxPoint* a, PxPoint* b);

    static double get_rx(const PxPoint* t) { return -t->get_y(); }
    static double get_ry(const PxPoint* t) { return t->get_x(); }
    static double get_lx(const PxPoint* t) { return t->get_y(); }
    static double get_ly(const PxPoint* t) { return -t->get_x(); }
    static PxPoint* rightNormal(const PxPoint* t, PxPoint* target = nullptr);
    static PxPoint* leftNormal(const PxPoint* t, PxPoint* target = nullptr);

    static PxPoint* projectTo(const PxPoint* t, PxPoint* v, PxPoint* target = nullptr);
    static PxPoint* projectToNormalized(const PxPoint* t, PxPoint* v, PxPoint* target = nullptr);
    static PxPoint* projectToNormalizedWeak(const PxPoint* t, const PxPoint* v, PxPoint* target = nullptr);

    // Lines: the first through a with direction t, the second through b with direction v.
    static double ratio(const PxPoint* t, PxPoint* a, PxPoint* b, PxPoint* v);
    static double ratioWeak(const PxPoint* t, const PxPoint* a, const PxPoint* b, const PxPoint* v);
    static PxPoint* findIntersection(const PxPoint* t, PxPoint* a, PxPoint* b, PxPoint* v,
                                     PxPoint* target = nullptr);
    static PxPoint* findIntersectionInBounds(const PxPoint* t, PxPoint* a, PxPoint* b, PxPoint* v,
                                             PxPoint* target = nullptr);

    static PxPoint* bounce(PxPoint* t, PxPoint* normal, double bounceCoeff = 1);
    static PxPoint* bounceWithFriction(PxPoint* t, PxPoint* normal, double bounceCoeff = 1,
                                       double friction = 0);
};

} // namespace pxl
