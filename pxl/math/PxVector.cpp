/*
 * Does two-dimensional vector arithmetic on plain points: length and angle, products, projections,
 * line intersections and bounces. The vector worked on is t, which is changed in place or only
 * read and is not given back to the pool; other weak arguments are given back once their last
 * coordinate has been read, except in the functions ending in Weak, which leave them alone.
 * Intermediate results live in three shared scratch points, so a caller must not pass one of these
 * into a function that uses it or expect it to keep its value. Functions with a target write
 * there, or into a pooled point that the caller then owns.
 */
#include "pxl/math/PxVector.h"

#include "pxl/math/PxAngle.h"

#include <cmath>

namespace pxl
{

namespace
{
double dot(const PxPoint* t, const PxPoint* v)
{
    return t->get_x() * v->get_x() + t->get_y() * v->get_y();
}
double cross(const PxPoint* t, const PxPoint* v)
{
    return t->get_x() * v->get_y() - t->get_y() * v->get_x();
}
double perp(const PxPoint* t, const PxPoint* v)
{
    // The negative of cross().
    return t->get_y() * v->get_x() - t->get_x() * v->get_y();
}
double squared(const PxPoint* t)
{
    return t->get_x() * t->get_x() + t->get_y() * t->get_y();
}

// The parameter along the line through `from` with direction `dir` at which it meets the line
// through `to` with direction `other`; NaN for parallel or degenerate directions.
double lineParameter(const PxPoint* dir, const PxPoint* from, const PxPoint* to, const PxPoint* other)
{
    const double eps2 = PxVector::EPSILON_SQUARED;
    if (std::fabs(cross(dir, other)) < eps2 || squared(dir) < eps2 || squared(other) < eps2)
        return NAN;
    // Overwrites _vector1, so none of the arguments may be that point.
    PxPoint* delta = PxVector::_vector1();
    to->copyTo(delta);
    delta->subtract(from->get_x(), from->get_y());
    return perp(delta, other) / perp(dir, other);
}

PxPoint* targetOrNew(PxPoint* target)
{
    return target != nullptr ? target : PxPoint::get();
}

// The product of t and v; v is given back afterwards when it is weak.
double productThenPut(const PxPoint* t, PxPoint* v, double (*product)(const PxPoint*, const PxPoint*))
{
    // The product comes first, because a weak v belongs to the pool after putWeak().
    const double result = product(t, v);
    v->putWeak();
    return result;
}
} // namespace

// One point for the whole program, overwritten by each function that uses it. The three are
// separate objects so that bounceWithFriction can hold three results at once.
PxPoint* PxVector::_vector1()
{
    static PxPoint scratch;
    return &scratch;
}

PxPoint* PxVector::_vector2()
{
    static PxPoint scratch;
    return &scratch;
}

PxPoint* PxVector::_vector3()
{
    static PxPoint scratch;
    return &scratch;
}

PxPoint* PxVector::negate(PxPoint* t)
{
    t->set_x(-t->get_x());
    t->set_y(-t->get_y());
    return t;
}

PxPoint* PxVector::zero(PxPoint* t)
{
    // Sets y first and passes the value returned by that setter on to x.
    t->set_x(t->set_y(0));
    return t;
}

PxPoint* PxVector::normalize(PxPoint* t)
{
    // A vector that counts as zero has no direction and stays as it is, which also avoids dividing
    // by zero. Otherwise (3, 4) is scaled by 1 / 5 to (0.6, 0.8).
    if (isZero(t))
        return t;
    return t->scale(1 / get_length(t));
}

PxPoint* PxVector::rotateByRadians(PxPoint* t, double radians)
{
    return rotateWithTrig(t, std::sin(radians), std::cos(radians));
}

PxPoint* PxVector::rotateByDegrees(PxPoint* t, double degrees)
{
    return rotateByRadians(t, PxAngle::get_TO_RAD() * degrees);
}

// The sine and cosine must belong to the same angle, or the length changes too. With sine 1 and
// cosine 0, (1, 0) turns to (0, 1).
PxPoint* PxVector::rotateWithTrig(PxPoint* t, double sin, double cos)
{
    // Saved because the new y needs the old x, which the next line overwrites.
    double x0 = t->get_x();
    t->set_x(cos * x0 - sin * t->get_y());
    t->set_y(sin * x0 + cos * t->get_y());
    return t;
}

PxPoint* PxVector::truncate(PxPoint* t, double max)
{
    double length = get_length(t);
    // A NaN limit is passed on instead of being ignored. For (3, 4), a limit of 2 gives (1.2,
    // 1.6), while a limit of 10 keeps length 5.
    double m = (max < length || std::isnan(max)) ? max : length;
    if (isZero(t))
        return t;
    double a = std::atan2(t->get_y(), t->get_x());
    t->set_x(m * std::cos(a));
    t->set_y(m * std::sin(a));
    return t;
}

// This and the next three functions change a clone, so t keeps its coordinates.
PxPoint* PxVector::scaleNew(const PxPoint* t, double k)
{
    return clone(t)->scale(k);
}
PxPoint* PxVector::addNew(const PxPoint* t, PxPoint* p)
{
    return clone(t)->addPoint(p);
}
PxPoint* PxVector::subtractNew(const PxPoint* t, PxPoint* p)
{
    return clone(t)->subtractPoint(p);
}
PxPoint* PxVector::negateNew(const PxPoint* t)
{
    return negate(clone(t));
}

double PxVector::get_length(const PxPoint* t)
{
    return std::sqrt(squared(t));
}

// Keeps the angle and replaces the length: (3, 4) with length 10 becomes (6, 8). A zero vector has
// no angle to keep, so it stays zero although the requested length is returned.
double PxVector::set_length(PxPoint* t, double length)
{
    if (isZero(t))
        return length;
    double a = std::atan2(t->get_y(), t->get_x());
    t->set_x(length * std::cos(a));
    t->set_y(length * std::sin(a));
    return length;
}

double PxVector::get_lengthSquared(const PxPoint* t)
{
    return squared(t);
}

double PxVector::get_radians(const PxPoint* t)
{
    return isZero(t) ? 0 : std::atan2(t->get_y(), t->get_x());
}

double PxVector::set_radians(PxPoint* t, double radians)
{
    // Must be read before set_x changes the vector. A length of 0 stays 0, so an angle set on a
    // zero vector is lost.
    double length = get_length(t);
    t->set_x(length * std::cos(radians));
    t->set_y(length * std::sin(radians));
    return radians;
}

double PxVector::get_degrees(const PxPoint* t)
{
    return get_radians(t) * PxAngle::get_TO_DEG();
}

double PxVector::set_degrees(PxPoint* t, double degrees)
{
    set_radians(t, PxAngle::get_TO_RAD() * degrees);
    return degrees;
}

// The cosine of the vector's angle, and get_dy the sine; a zero vector gives 0 rather than NaN.
double PxVector::get_dx(const PxPoint* t)
{
    return isZero(t) ? 0 : t->get_x() / get_length(t);
}
double PxVector::get_dy(const PxPoint* t)
{
    return isZero(t) ? 0 : t->get_y() / get_length(t);
}

// Tests each coordinate by itself, not the length. NaN coordinates do not count as zero.
bool PxVector::isZero(const PxPoint* t)
{
    return std::fabs(t->get_x()) < EPSILON && std::fabs(t->get_y()) < EPSILON;
}
bool PxVector::isNormalized(const PxPoint* t)
{
    // Compares the squared length, which saves the square root; the tolerance therefore applies to
    // the square.
    return std::fabs(squared(t) - 1) < EPSILON_SQUARED;
}

bool PxVector::isValid(const PxPoint* t)
{
    return std::isfinite(t->get_x()) && std::isfinite(t->get_y());
}

double PxVector::dotProduct(const PxPoint* t, PxPoint* v)
{
    return productThenPut(t, v, dot);
}

double PxVector::dotProductWeak(const PxPoint* t, const PxPoint* v)
{
    return dot(t, v);
}

double PxVector::dotProdWithNormalizing(const PxPoint* t, PxPoint* v)
{
    // Normalises a copy, so v keeps its length and the copy stays readable after v is given back.
    // The result is how far t reaches along v: (2, 3) against (0, 5) gives 3. t must not be
    // _vector1.
    PxPoint* unit = normalize(clone(v, _vector1()));
    v->putWeak();
    return dot(t, unit);
}

// The tolerance applies to the product, not to the angle, so a zero vector counts as perpendicular
// to any finite vector, and as parallel to it in isParallel.
bool PxVector::isPerpendicular(const PxPoint* t, PxPoint* v)
{
    return std::fabs(dotProduct(t, v)) < EPSILON_SQUARED;
}

// The sign tells the turning direction: (1, 0) with (0, 1) gives 1, and the reverse order gives
// -1.
double PxVector::crossProductLength(const PxPoint* t, PxPoint* v)
{
    return productThenPut(t, v, cross);
}

double PxVector::crossProductLengthWeak(const PxPoint* t, const PxPoint* v)
{
    return cross(t, v);
}

bool PxVector::isParallel(const PxPoint* t, PxPoint* v)
{
    return std::fabs(crossProductLength(t, v)) < EPSILON_SQUARED;
}

bool PxVector::isParallelWeak(const PxPoint* t, const PxPoint* v)
{
    return std::fabs(cross(t, v)) < EPSILON_SQUARED;
}

double PxVector::perpProduct(const PxPoint* t, PxPoint* v)
{
    return productThenPut(t, v, perp);
}

double PxVector::perpProductWeak(const PxPoint* t, const PxPoint* v)
{
    return perp(t, v);
}

// The angle has no sign and lies between 0 and pi. A vector of length 0 makes the quotient 0 / 0,
// so the result is NaN.
double PxVector::radiansBetween(const PxPoint* t, PxPoint* v)
{
    // The cosine is deliberately not clamped: nearly parallel vectors can give NaN.
    double result = std::acos(dot(t, v) / (std::sqrt(squared(t)) * std::sqrt(squared(v))));
    v->putWeak();
    return result;
}

double PxVector::degreesBetween(const PxPoint* t, PxPoint* v)
{
    return radiansBetween(t, v) * PxAngle::get_TO_DEG();
}

double PxVector::dist(const PxPoint* t, PxPoint* p)
{
    return std::sqrt(distSquared(t, p));
}

double PxVector::distSquared(const PxPoint* t, PxPoint* p)
{
    double dx = p->get_x() - t->get_x();
    double dy = p->get_y() - t->get_y();
    p->putWeak();
    return dx * dx + dy * dy;
}

int32_t PxVector::sign(const PxPoint* t, PxPoint* a, PxPoint* b)
{
    // The cross product of the directions from t to a and from t to b. With t at (0, 0), a (1, 0)
    // and b (0, 1) it is 1; swapping a and b gives -1.
    double s = (a->get_x() - t->get_x()) * (b->get_y() - t->get_y()) -
               (a->get_y() - t->get_y()) * (b->get_x() - t->get_x());
    a->putWeak();
    b->putWeak();
    if (s == 0)
        return 0;
    // NaN or infinite sides have no sign; they count as on the line.
    if (!std::isfinite(s))
        return 0;
    return s > 0 ? 1 : -1;
}

// Turns (1, 0) into (0, 1). Both coordinates are read before set() runs, so target may be t
// itself.
PxPoint* PxVector::rightNormal(const PxPoint* t, PxPoint* target)
{
    return targetOrNew(target)->set(-t->get_y(), t->get_x());
}

PxPoint* PxVector::leftNormal(const PxPoint* t, PxPoint* target)
{
    return targetOrNew(target)->set(t->get_y(), -t->get_x());
}

PxPoint* PxVector::projectTo(const PxPoint* t, PxPoint* v, PxPoint* target)
{
    double d = dot(t, v);
    double q = squared(v);
    // Copied before v is given back, because targetOrNew may take that same point from the pool
    // and overwrite it. Projecting (2, 3) onto (4, 0) gives d = 8, q = 16 and the point (2, 0); a
    // zero v gives NaN.
    double vx = v->get_x(), vy = v->get_y();
    v->putWeak();
    return targetOrNew(target)->set(d * vx / q, vy * d / q);
}

PxPoint* PxVector::projectToNormalized(const PxPoint* t, PxPoint* v, PxPoint* target)
{
    PxPoint* result = projectToNormalizedWeak(t, v, target);
    v->putWeak();
    return result;
}

// Skips the division by the squared length that projectTo makes, so v must have length 1; a v of
// length 2 would give a result four times too long.
PxPoint* PxVector::projectToNormalizedWeak(const PxPoint* t, const PxPoint* v, PxPoint* target)
{
    double d = dot(t, v);
    return targetOrNew(target)->set(d * v->get_x(), d * v->get_y());
}

double PxVector::ratio(const PxPoint* t, PxPoint* a, PxPoint* b, PxPoint* v)
{
    double s = ratioWeak(t, a, b, v);
    a->putWeak();
    b->putWeak();
    v->putWeak();
    return s;
}

double PxVector::ratioWeak(const PxPoint* t, const PxPoint* a, const PxPoint* b, const PxPoint* v)
{
    return lineParameter(t, a, b, v);
}

// Treats both lines as endless: the hit may lie outside the stretches that t and v cover. Parallel
// lines give a point of two NaNs, which isValid() detects.
PxPoint* PxVector::findIntersection(const PxPoint* t, PxPoint* a, PxPoint* b, PxPoint* v, PxPoint* target)
{
    double s = ratioWeak(t, a, b, v);
    // Taken while a, b and v are still in use, so a new target cannot be one of them.
    target = targetOrNew(target);
    if (std::isnan(s))
        target->set(NAN, NAN);
    else
        target->set(a->get_x() + s * t->get_x(), a->get_y() + s * t->get_y());
    a->putWeak();
    b->putWeak();
    v->putWeak();
    return target;
}

PxPoint* PxVector::findIntersectionInBounds(const PxPoint* t, PxPoint* a, PxPoint* b, PxPoint* v,
                                            PxPoint* target)
{
    target = targetOrNew(target);
    double s = ratioWeak(t, a, b, v);
    // The same crossing measured along v from b. Both parameters must be above 0 and at most 1, so
    // a hit at a start point is left out and one at an end point counts. With t (4, 0) from (0, 0)
    // and v (0, 0.5) from (2, -1), s is 0.5 but u is 2, so the result is NaN.
    double u = lineParameter(v, b, a, t);
    if (std::isnan(s) || std::isnan(u) || !(0 < s && s <= 1 && 0 < u && u <= 1))
        target->set(NAN, NAN);
    else
        target->set(a->get_x() + s * t->get_x(), a->get_y() + s * t->get_y());
    a->putWeak();
    b->putWeak();
    v->putWeak();
    return target;
}

PxPoint* PxVector::bounce(PxPoint* t, PxPoint* normal, double bounceCoeff)
{
    // Computed before t changes; normal must have length 1. For t (3, 4), normal (0, -1) and
    // coefficient 1, k is -8 and t becomes (3, -4). A coefficient of 0 leaves (3, 0), a slide
    // along the surface.
    double k = (1 + bounceCoeff) * dot(t, normal);
    t->set_x(t->get_x() - k * normal->get_x());
    t->set_y(t->get_y() - k * normal->get_y());
    normal->putWeak();
    return t;
}

// Splits t into a part along the surface and a part along the normal, then scales them separately.
// The friction value is the share of the surface part that is kept, so 1 keeps it whole. With t
// (3, 4), normal (0, -1), coefficient 1 and friction 0.5, the parts are (3, 0) and (0, 4), and t
// becomes (1.5, -4).
PxPoint* PxVector::bounceWithFriction(PxPoint* t, PxPoint* normal, double bounceCoeff, double friction)
{
    // All three scratch points are in use from here on, so neither t nor normal may be one of
    // them.
    PxPoint* along = rightNormal(normal, _vector3());
    PxPoint* p = projectToNormalizedWeak(t, along, _vector1());
    PxPoint* q = projectToNormalizedWeak(t, normal, _vector2());
    t->set_x(friction * p->get_x() - bounceCoeff * q->get_x());
    t->set_y(friction * p->get_y() - bounceCoeff * q->get_y());
    normal->putWeak();
    return t;
}

} // namespace pxl
