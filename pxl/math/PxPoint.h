#pragma once
#include "displaykit/geom/Matrix.h"
#include "pxl/util/IPxPooled.h"
#include "pxl/util/PxPool.h"
#include "runtime/Class.h"

#include <string>

namespace pxl
{

class PxRect;

// A mutable pair of coordinates, taken from and given back to one shared pool. A weak point is
// given back by the first operation that receives it as an argument (see putWeak), so callers can
// write a temporary point inline. Every coordinate change goes through the virtual setters, so a
// subclass sees each write, x before y.
//
// Points given to the pool are owned by it from then on: only put points that came from the pool
// or were made with `new` and are owned by nobody else. A held point (made with Held) is part of
// the object that holds it, the storage behind one of its point fields: the pool never takes it,
// so put() on it does nothing.
class PxPoint : public rt::Object
{
    RT_CLASS(PxPoint, rt::Object, "pxl.math.PxPoint")

public:
    struct Held
    {
    };
    // Writes to a point through its setters. Held: the caller knows the point is a plain PxPoint (a
    // held one), so the setters are called by qualified name, without dispatch.
    template <bool Held> struct Write
    {
        static void x(PxPoint& p, double v)
        {
            if constexpr (Held)
                p.PxPoint::set_x(v);
            else
                p.set_x(v);
        }
        static void y(PxPoint& p, double v)
        {
            if constexpr (Held)
                p.PxPoint::set_y(v);
            else
                p.set_y(v);
        }
        static void xy(PxPoint& p, double x, double y)
        {
            if constexpr (Held)
            {
                p.PxPoint::set_x(x);
                p.PxPoint::set_y(y);
            }
            else
                p.set(x, y);
        }
    };

    explicit PxPoint(double x = 0, double y = 0);
    PxPoint(Held, double x, double y) : PxPoint(x, y) { held_ = true; }

    static PxPool<PxPoint>& get_pool();
    static PxPoint* get(double x = 0, double y = 0);
    static PxPoint* weak(double x = 0, double y = 0);

    double get_x() const { return x_; }
    double get_y() const { return y_; }
    // Inline, so a caller that knows it holds a plain point can call them by qualified name.
    virtual double set_x(double value) { return x_ = value; }
    virtual double set_y(double value) { return y_ = value; }
    bool isHeld() const { return held_; }

    // The pooled protocol (see Pooled in IPxPooled.h), as members of the point's own.
    virtual void put();
    void putWeak()
    {
        if (_weak)
            put();
    }
    virtual PxPoint* set(double x = 0, double y = 0)
    {
        set_x(x);
        set_y(y);
        return this;
    }
    virtual void destroy();

    PxPoint* add(double x = 0, double y = 0);
    PxPoint* addPoint(PxPoint* point);
    PxPoint* addPointWeak(PxPoint* point);
    PxPoint* subtract(double x = 0, double y = 0);
    PxPoint* subtractPoint(PxPoint* point);
    PxPoint* subtractPointWeak(PxPoint* point);
    PxPoint* scale(double k);
    PxPoint* copyFrom(PxPoint* point);
    // Writes into the given point, or into a new one from the pool when it is null.
    PxPoint* copyTo(PxPoint* point = nullptr) const;

    // The display layer's plain point value (fields x and y).
    template <typename NativePoint> PxPoint* copyFromNative(const NativePoint& q)
    {
        set_x(q.x);
        set_y(q.y);
        return this;
    }
    template <typename NativePoint> NativePoint& copyToNative(NativePoint& q) const
    {
        q.x = x_;
        q.y = y_;
        return q;
    }
    template <typename NativePoint> NativePoint copyToNative() const
    {
        NativePoint q{};
        return copyToNative(q);
    }
    template <typename NativePoint> NativePoint& addToNative(NativePoint& q) const
    {
        q.x = q.x + x_;
        q.y = q.y + y_;
        return q;
    }
    template <typename NativePoint> NativePoint& subtractFromNative(NativePoint& q) const
    {
        q.x = q.x - x_;
        q.y = q.y - y_;
        return q;
    }

    bool inCoords(double left, double top, double width, double height) const;
    // A weak rectangle is never given back here.
    bool inRect(const PxRect* rect) const;
    double distanceTo(PxPoint* point) const;
    PxPoint* floor();
    PxPoint* ceil();
    PxPoint* round();
    // Turns this point about the pivot by degrees (clockwise on screen), with the fast sine.
    PxPoint* rotate(PxPoint* pivot, double degrees);
    // Bearing in degrees towards the point: 0 up, 90 right, 180 down, -90 left.
    double angleBetween(PxPoint* point) const;
    // A new pooled point at the same place, to be used as a vector.
    PxPoint* toVector() const;
    bool equals(PxPoint* point) const;

    PxPoint* transform(const displaykit::Matrix& m)
    {
        double px = x_, py = y_;
        set(m.a * px + m.c * py + m.tx, m.b * px + m.d * py + m.ty);
        return this;
    }

    std::string toString() const;

    // "x", "y"; the method "set".
    static void defineProperties(rt::PropertyTable<PxPoint>& table);

    // The three flags share the word behind the class pointer: objects hold many points, and the
    // fewer cache lines an object's points take, the fewer trips to memory its update and draw make.
    bool _inPool = false;
    bool _weak = false;

private:
    bool held_ = false;

protected:
    double x_ = 0;
    double y_ = 0;
};

} // namespace pxl
