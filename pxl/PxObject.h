#pragma once
#include "pxl/PxBasic.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/util/PxAxes.h"
#include "runtime/Class.h"
#include "runtime/Number.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pxl
{

class IPxPath;

// An object with a place in the world: an axis-aligned hitbox, an angle, per-axis motion with
// drag and a speed limit, angular motion, health, and the collision state that separation reads
// and writes. It draws nothing itself.
//
// Every write of x, y, width, height and angle inside the engine goes through the virtual setters
// and every read of the size through get_width/get_height, so a subclass (a sprite group moving
// its members, a text regenerating before it reports its size) sees each change.
//
// The point fields start on points held inside the object (see PxPoint::Held), so the motion and
// drawing steps read them without a trip to separately allocated memory. A field may be aimed at
// another point (a pooled one, a shared one); destroy gives back to the pool only points that came
// from it, never the held ones. After destroy the fields are null and the object must not be moved
// or tested any more. The scratch rectangle comes from the pool.
class PxObject : public PxBasic
{
    RT_CLASS(PxObject, PxBasic, "pxl.PxObject")

public:
    // Side flags, for allowCollisions, touching and wasTouching.
    static constexpr int32_t LEFT = 0x0001;
    static constexpr int32_t RIGHT = 0x0010;
    static constexpr int32_t UP = 0x0100;
    static constexpr int32_t DOWN = 0x1000;
    static constexpr int32_t NONE = 0;
    static constexpr int32_t CEILING = UP;
    static constexpr int32_t FLOOR = DOWN;
    static constexpr int32_t WALL = LEFT | RIGHT;
    static constexpr int32_t ANY = LEFT | RIGHT | UP | DOWN;

    // Slack added to the deepest overlap that separation still resolves.
    static constexpr double SEPARATE_BIAS = 4.0;

    // Copied into pixelPerfectPosition by new objects; true exactly with blit rendering.
    static inline bool defaultPixelPerfectPosition = false;

    // The swept hulls of the pair separation looked at last.
    static inline PxRect _firstSeparatePxRect{0, 0, 0, 0};
    static inline PxRect _secondSeparatePxRect{0, 0, 0, 0};

    // (object1, object2) -> whether the pair counts; the form of the separation functions and of
    // the process callbacks of the overlap search.
    using PairFunction =
        std::function<bool(const std::shared_ptr<PxObject>&, const std::shared_ptr<PxObject>&)>;

    // The fields are declared in the order of the steps that read them, the ones no step of every
    // frame reads first: with many objects, each cache line an object's update or draw touches is a
    // trip to memory. The update's fields (and the points they lead to) come next, then the fields
    // both steps read, then the draw's, which a sprite's own continue: each step reads one run of
    // lines.
    double mass = 1;
    double elasticity = 0;
    double health = 1;
    // Lets a rider be carried sideways by the immovable object it stands on.
    bool collisonXDrag = true;

protected:
    double width_ = 0;
    double height_ = 0;
    bool immovable_ = false;
    int32_t allowCollisions_ = ANY;
    PxRect* _rect = nullptr;

    // The storage the point fields start on. A field still aimed at its held point is a plain
    // PxPoint, so the hot steps call its setters without virtual dispatch (by qualified name).
    PxPoint lastHeld_{PxPoint::Held{}, 0, 0};
    PxPoint velocityHeld_{PxPoint::Held{}, 0, 0};
    PxPoint accelerationHeld_{PxPoint::Held{}, 0, 0};
    PxPoint dragHeld_{PxPoint::Held{}, 0, 0};
    PxPoint maxVelocityHeld_{PxPoint::Held{}, 0, 0};

public:
    // The position at the start of the latest update.
    PxPoint* last = nullptr;
    PxPoint* velocity = nullptr;
    PxPoint* acceleration = nullptr;
    PxPoint* drag = nullptr;
    // 0 on an axis: no limit.
    PxPoint* maxVelocity = nullptr;
    double angularVelocity = 0;
    double angularAcceleration = 0;
    double angularDrag = 0;
    double maxAngular = 10000;
    int32_t touching = NONE;
    int32_t wasTouching = NONE;

protected:
    // Not owned.
    std::shared_ptr<IPxPath> path_;
    double x_ = 0;
    double y_ = 0;
    double angle_ = 0;
    bool moves_ = true;
    std::optional<bool> pixelPerfectRender_;

public:
    // When true the screen position is floored to whole pixels.
    bool pixelPerfectPosition = true;

protected:
    // The draw writes the screen position into it: its coordinates share the line of x and y,
    // which the update writes anyway, so the draw sends no line of its own back to memory.
    PxPoint pointHeld_{PxPoint::Held{}, 0, 0};

public:
    PxPoint* scrollFactor = nullptr;

protected:
    // Scratch for screen positions and the bounding box.
    PxPoint* _point = nullptr;
    PxPoint scrollFactorHeld_{PxPoint::Held{}, 0, 0};

public:
    explicit PxObject(double X = 0, double Y = 0, double Width = 0, double Height = 0);
    // An object dropped without destroy gives its pooled points and rectangle back here.
    ~PxObject() override;

    // Kind OBJECT, last, scrollFactor, pixelPerfectPosition and the motion points. Runs from
    // PxObject's constructor, where C++ dispatches to this version: a subclass adds its own part
    // in its own constructor.
    virtual void initVars();
    // velocity, acceleration and drag on the object's own points at (0, 0), maxVelocity at
    // (10000, 10000).
    void initMotionVars();

    void destroy() override;
    // Records last, updates an active path, moves (when moves is set), rolls touching over. Inline,
    // so a subclass's update that calls it by name runs it without a call of its own.
    void update(double elapsed) override
    {
        if (last == &lastHeld_) [[likely]]
            PxPoint::Write<true>::xy(lastHeld_, x_, y_);
        else
            last->set(x_, y_);
        if (path_) [[unlikely]]
            updatePath(elapsed);
        if (moves_)
            updateMotion(elapsed);
        // Flags that are already clear are not written again: a line no write touches need not go
        // back to memory.
        if (touching != NONE || wasTouching != NONE)
        {
            wasTouching = touching;
            touching = NONE;
        }
    }
    void draw() override;
    std::string toString() const override;

    // Midpoint integration of the angle, then x, then y.
    void updateMotion(double elapsed);

    // PxBasic's hints with the lines of the object's motion and screen-position fields and points.
    void prefetchForUpdate() const
    {
        prefetchLine(this);
        prefetchSpan(&lastHeld_, &pixelPerfectRender_ + 1);
    }
    void prefetchForDraw() const
    {
        prefetchLine(this);
        prefetchSpan(&x_, &scrollFactorHeld_ + 1);
    }

    // --- overlap (the callers' objectOrGroup is a group, a sprite group, a tilemap or an object)
    virtual bool overlaps(const std::shared_ptr<PxBasic>& objectOrGroup, bool inScreenSpace = false,
                          const std::shared_ptr<PxCamera>& camera = nullptr);
    virtual bool overlapsAt(double X, double Y, const std::shared_ptr<PxBasic>& objectOrGroup,
                            bool inScreenSpace = false, const std::shared_ptr<PxCamera>& camera = nullptr);
    // Left and top edges inside, right and bottom edges outside. In screen space a weak point is
    // given back; in world space it is not.
    virtual bool overlapsPoint(PxPoint* point, bool inScreenSpace = false,
                               const std::shared_ptr<PxCamera>& camera = nullptr);
    // The per-member functions of group overlap tests; x and y are ignored by the first.
    bool overlapsCallback(const std::shared_ptr<PxBasic>& objectOrGroup, double X, double Y,
                          bool inScreenSpace, const std::shared_ptr<PxCamera>& camera);
    bool overlapsAtCallback(const std::shared_ptr<PxBasic>& objectOrGroup, double X, double Y,
                            bool inScreenSpace, const std::shared_ptr<PxCamera>& camera);
    // The hitbox overlaps PxG::worldBounds (strictly).
    bool inWorldBounds() const;
    bool isTouching(int32_t direction) const { return (touching & direction) > 0; }
    bool justTouched(int32_t direction) const
    {
        return (touching & direction) > 0 && (wasTouching & direction) <= 0;
    }

    // Answered by the tilemap base (kind TILEMAP), which runs the callback against its tiles;
    // flipCallbackParams marks that the tilemap stood second in the pair.
    virtual bool overlapsWithCallback(const std::shared_ptr<PxObject>& object, const PairFunction& callback,
                                      bool flipCallbackParams = false, PxPoint* position = nullptr);

    // --- separation of two overlapping objects
    static bool separate(const std::shared_ptr<PxObject>& object1, const std::shared_ptr<PxObject>& object2);
    static bool separateX(const std::shared_ptr<PxObject>& object1, const std::shared_ptr<PxObject>& object2);
    static bool separateY(const std::shared_ptr<PxObject>& object1, const std::shared_ptr<PxObject>& object2);
    // The signed overlap on one axis (0 when none); sets the touching flags of a counted overlap.
    static double computeOverlapX(PxObject& object1, PxObject& object2, bool checkMaxOverlap = true);
    static double computeOverlapY(PxObject& object1, PxObject& object2, bool checkMaxOverlap = true);
    // Touching flags only, without the maximum-overlap limit; nothing moves.
    static bool updateTouchingFlags(const std::shared_ptr<PxObject>& object1,
                                    const std::shared_ptr<PxObject>& object2);
    static bool updateTouchingFlagsX(const std::shared_ptr<PxObject>& object1,
                                     const std::shared_ptr<PxObject>& object2);
    static bool updateTouchingFlagsY(const std::shared_ptr<PxObject>& object1,
                                     const std::shared_ptr<PxObject>& object2);

    // --- position
    // The point (a new pooled one when null) at the position on the camera (PxG::camera when
    // null): floored first when pixelPerfectPosition, then minus the camera's scroll times
    // scrollFactor. Without any camera no scroll is subtracted.
    virtual PxPoint* getScreenPosition(PxPoint* point = nullptr,
                                       const std::shared_ptr<PxCamera>& camera = nullptr);
    // touching cleared, placed at (X, Y) with last there too, velocity 0, revived.
    virtual void reset(double X, double Y);
    // Strictly inside the camera's visible part (PxG::camera when null; false without any).
    virtual bool isOnScreen(const std::shared_ptr<PxCamera>& camera = nullptr);
    // health minus damage; kills at 0 or below (a NaN health does not kill).
    virtual void hurt(double damage);
    virtual void setPosition(double X = 0, double Y = 0);
    void setSize(double Width, double Height);
    // The given point (a new pooled one when null) set to (x, y).
    PxPoint* getPosition(PxPoint* point = nullptr) const;
    PxPoint* getMidpoint(PxPoint* point = nullptr);
    PxRect* getHitbox(PxRect* rect = nullptr);
    // The scratch rectangle: the screen box through the camera's transform, floored when the
    // object renders pixel-perfect on that camera.
    PxRect* getBoundingBox(const std::shared_ptr<PxCamera>& camera);
    bool isPixelPerfectRender(const std::shared_ptr<PxCamera>& camera = nullptr) const;
    // Centres on the game area along the axes.
    PxObject* screenCenter(PxAxes axes = PxAxes::XY);

    // --- properties
    double get_x() const { return x_; }
    double get_y() const { return y_; }
    double get_angle() const { return angle_; }
    bool get_moves() const { return moves_; }
    bool get_immovable() const { return immovable_; }
    int32_t get_allowCollisions() const { return allowCollisions_; }
    // Unset: the camera decides.
    std::optional<bool> get_pixelPerfectRender() const { return pixelPerfectRender_; }
    const std::shared_ptr<IPxPath>& get_path() const { return path_; }

    virtual double set_x(double value);
    virtual double set_y(double value);
    virtual double set_width(double value);
    virtual double set_height(double value);
    virtual double get_width() const;
    virtual double get_height() const;
    // allowCollisions & ANY is not 0.
    bool get_solid() const { return (allowCollisions_ & ANY) != 0; }
    // ANY or NONE.
    virtual bool set_solid(bool value);
    virtual double set_angle(double value);
    virtual bool set_moves(bool value);
    virtual bool set_immovable(bool value);
    virtual bool set_pixelPerfectRender(bool value);
    int32_t set_allowCollisions(int32_t value);
    // Moves the path's object from the old path to the new one; the same path changes nothing.
    std::shared_ptr<IPxPath> set_path(std::shared_ptr<IPxPath> value);

    // "x", "y", "width", "height", "angle" and the motion numbers; the method "setPosition".
    static void defineProperties(rt::PropertyTable<PxObject>& table);

protected:
    // rt::floorInt of both coordinates at once when both lie inside the Int range, as floorInt's own
    // fast case asks; false, leaving the results alone, otherwise (NaN included).
    static bool floorBoth(double x, double y, int32_t& ix, int32_t& iy)
    {
#if defined(__SSE2__)
        const __m128d v = _mm_set_pd(y, x);
        const __m128d inside = _mm_and_pd(_mm_cmpgt_pd(v, _mm_set1_pd(-2147483648.0)),
                                          _mm_cmplt_pd(v, _mm_set1_pd(2147483647.0)));
        if (_mm_movemask_pd(inside) != 3)
            return false;
        // Truncated, then one less where the truncation lies above the value (a negative fraction).
        const __m128i truncated = _mm_cvttpd_epi32(v);
        const __m128d above = _mm_cmpgt_pd(_mm_cvtepi32_pd(truncated), v);
        const __m128i down = _mm_shuffle_epi32(_mm_castpd_si128(above), _MM_SHUFFLE(3, 3, 2, 0));
        const __m128i floored = _mm_add_epi32(truncated, down);
        ix = _mm_cvtsi128_si32(floored);
        iy = _mm_cvtsi128_si32(_mm_shuffle_epi32(floored, _MM_SHUFFLE(1, 1, 1, 1)));
        return true;
#else
        if (!(x > -2147483648.0 && x < 2147483647.0 && y > -2147483648.0 && y < 2147483647.0))
            return false;
        ix = rt::floorInt(x);
        iy = rt::floorInt(y);
        return true;
#endif
    }
    // rt::floorInt of both coordinates, at once where floorBoth can.
    static void floorBothInt(double x, double y, int32_t& ix, int32_t& iy)
    {
        if (!floorBoth(x, y, ix, iy)) [[unlikely]]
        {
            ix = rt::floorInt(x);
            iy = rt::floorInt(y);
        }
    }
    // Where the screen position starts: the position, floored when pixelPerfectPosition.
    void screenStart(double& px, double& py) const
    {
        px = x_;
        py = y_;
        if (pixelPerfectPosition)
        {
            int32_t ix, iy;
            floorBothInt(px, py, ix, iy);
            px = ix;
            py = iy;
        }
    }

private:
    // The path's step of update, when the path is active.
    void updatePath(double elapsed);
    // x, then y, of updateMotion. Held: velocity is velocityHeld_.
    template <bool Held> void moveAxes(PxPoint& v, double elapsed);
    // getScreenPosition's steps through the point's setters.
    void screenPosition(PxPoint& point, const PxCamera* cam);

    // Gives the pooled points and rectangle back (a held point stays); safe to repeat.
    void putPooled();

    // computeOverlapX (horizontal) and computeOverlapY: one routine over the axis.
    static double computeOverlap(PxObject& object1, PxObject& object2, bool checkMaxOverlap, bool horizontal);
    bool overlapsObjectAt(PxObject& other, double px, double py, bool inScreenSpace, bool atGivenPosition,
                          const std::shared_ptr<PxCamera>& camera);
};

} // namespace pxl
