/*
 * Moves axis-aligned boxes and finds and resolves their collisions. updateMotion turns
 * acceleration and drag into velocity, and velocity into position. Collision code then compares
 * the position with last, which must hold the place before the step: computeOverlap sweeps both
 * boxes over their movement, gives a signed depth and sets the touching flags, and separateX and
 * separateY use that depth to push the pair apart and change the velocities. Groups are tested
 * member by member, and tilemaps are handed the work through their own methods. Several
 * screen-space methods share the scratch member _point, so its content lasts only until the next
 * such call.
 */
#include "pxl/PxObject.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/group/PxTypedGroupBase.h"
#include "pxl/math/PxVelocity.h"
#include "pxl/util/IPxPath.h"
#include "pxl/util/LabelValuePair.h"
#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/PxStringUtil.h"
#include "runtime/Error.h"
#include "runtime/Number.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace pxl
{

namespace
{
// Floored through a 32-bit integer, as screen positions are.
double floorToInt(double value)
{
    return static_cast<double>(rt::floorInt(value));
}

std::shared_ptr<PxObject> asObject(const std::shared_ptr<PxBasic>& basic)
{
    return std::static_pointer_cast<PxObject>(basic);
}

// A reference to the argument or to PxG::camera: no reference count is taken on the drawing path.
const std::shared_ptr<PxCamera>& cameraOrMain(const std::shared_ptr<PxCamera>& camera)
{
    return camera ? camera : PxG::camera;
}
} // namespace

PxObject::PxObject(double X, double Y, double Width, double Height)
{
    _rect = PxRect::get(0, 0, 0, 0);
    _point = &pointHeld_;
    // Called by qualified name: a subclass's setters are not reachable while this part is built.
    PxObject::set_x(X);
    PxObject::set_y(Y);
    PxObject::set_width(Width);
    PxObject::set_height(Height);
    PxObject::initVars();
}

void PxObject::initVars()
{
    pxlType = PxType::OBJECT;
    // x_ and y_ must already be set: last starts at the same spot, so a new object shows no
    // movement to the collision code.
    last = lastHeld_.set(x_, y_);
    scrollFactor = scrollFactorHeld_.set(1, 1);
    pixelPerfectPosition = defaultPixelPerfectPosition;
    initMotionVars();
}

void PxObject::initMotionVars()
{
    // The pointers begin at points stored inside the object. They can be aimed at other points
    // later, so code must go through the pointer unless it has compared it first, as updateMotion
    // does.
    velocity = velocityHeld_.set(0, 0);
    acceleration = accelerationHeld_.set(0, 0);
    drag = dragHeld_.set(0, 0);
    maxVelocity = maxVelocityHeld_.set(10000, 10000);
}

PxObject::~PxObject()
{
    putPooled();
}

void PxObject::destroy()
{
    PxBasic::destroy();
    putPooled();
}

void PxObject::putPooled()
{
    velocity = PxDestroyUtil::put(velocity);
    acceleration = PxDestroyUtil::put(acceleration);
    drag = PxDestroyUtil::put(drag);
    maxVelocity = PxDestroyUtil::put(maxVelocity);
    scrollFactor = PxDestroyUtil::put(scrollFactor);
    last = PxDestroyUtil::put(last);
    _point = PxDestroyUtil::put(_point);
    _rect = PxDestroyUtil::put(_rect);
}

void PxObject::updatePath(double elapsed)
{
    if (path_->get_active())
        path_->update(elapsed);
}

void PxObject::updateMotion(double elapsed)
{
    // Each channel moves with the mean of its old and new velocity and ends at the new one.
    // Without velocity, acceleration and drag (each 0 of either sign) the new velocity is the old
    // one, so the half change is +0 and the velocity ends at +0 (from -0 too); the full step gives
    // the same bits, and the field is written only when they change.
    const bool turns = ((std::bit_cast<uint64_t>(angularVelocity) |
                         std::bit_cast<uint64_t>(angularAcceleration) | std::bit_cast<uint64_t>(angularDrag))
                        << 1) != 0;
    // The shift in turns drops the sign bit of the three values combined, so -0 counts as 0, while
    // any other value, NaN included, makes it true.
    double velocityDelta = 0;
    if (turns) [[unlikely]]
    {
        velocityDelta = 0.5 * (PxVelocity::computeVelocity(angularVelocity, angularAcceleration, angularDrag,
                                                           maxAngular, elapsed) -
                               angularVelocity);
        angularVelocity += velocityDelta;
    }
    else if (std::bit_cast<uint64_t>(angularVelocity) != 0)
        angularVelocity = 0;
    // An angle that stays the same, bit for bit, is no change for the setter to see (most objects
    // never turn).
    const double angle = angle_ + angularVelocity * elapsed;
    if (std::bit_cast<uint64_t>(angle) != std::bit_cast<uint64_t>(angle_))
    {
        set_angle(angle);
        angularVelocity += velocityDelta; // the setter may have changed the turn
    }
    else if (turns)
        angularVelocity += velocityDelta;
    if (velocity == &velocityHeld_) [[likely]]
        moveAxes<true>(velocityHeld_, elapsed);
    else
        moveAxes<false>(*velocity, elapsed);
}

template <bool Held> void PxObject::moveAxes(PxPoint& v, double elapsed)
{
    using Write = PxPoint::Write<Held>;
    // If computeVelocity takes a velocity of 0 to 10 over 0.1 seconds, velocityDelta is 5. The
    // object moves 5 * 0.1 = 0.5, and the second half then brings the velocity to 10. Adding the
    // whole change first would move it 1.
    double velocityDelta = 0.5 * (PxVelocity::computeVelocity(v.get_x(), acceleration->get_x(), drag->get_x(),
                                                              maxVelocity->get_x(), elapsed) -
                                  v.get_x());
    Write::x(v, v.get_x() + velocityDelta);
    double delta = v.get_x() * elapsed;
    Write::x(v, v.get_x() + velocityDelta);
    set_x(x_ + delta);

    velocityDelta = 0.5 * (PxVelocity::computeVelocity(v.get_y(), acceleration->get_y(), drag->get_y(),
                                                       maxVelocity->get_y(), elapsed) -
                           v.get_y());
    Write::y(v, v.get_y() + velocityDelta);
    delta = v.get_y() * elapsed;
    Write::y(v, v.get_y() + velocityDelta);
    set_y(y_ + delta);
}

void PxObject::draw() {}

std::string PxObject::toString() const
{
    return PxStringUtil::getDebugString({
        LabelValuePair::weak("x", x_),
        LabelValuePair::weak("y", y_),
        LabelValuePair::weak("w", get_width()),
        LabelValuePair::weak("h", get_height()),
        LabelValuePair::weak("visible", visible),
        LabelValuePair::weak("velocity", static_cast<const PxPoint*>(velocity)),
    });
}

// --- overlap -------------------------------------------------------------------------------------

bool PxObject::overlaps(const std::shared_ptr<PxBasic>& objectOrGroup, bool inScreenSpace,
                        const std::shared_ptr<PxCamera>& camera)
{
    if (std::shared_ptr<PxTypedGroupBase> group = PxTypedGroupBase::resolveGroup(objectOrGroup))
    {
        return PxTypedGroupBase::overlaps([this](const std::shared_ptr<PxBasic>& member, double X, double Y,
                                                 bool screen, const std::shared_ptr<PxCamera>& cam)
                                          { return overlapsCallback(member, X, Y, screen, cam); },
                                          group, 0, 0, inScreenSpace, camera);
    }
    if (!objectOrGroup)
        return false;
    if (objectOrGroup->pxlType == PxType::TILEMAP)
    {
        auto self = std::static_pointer_cast<PxObject>(shared_from_this());
        return asObject(objectOrGroup)->overlaps(self, inScreenSpace, camera);
    }
    // Anything that is neither a group nor a tilemap is taken for a PxObject without a check, so
    // other kinds of PxBasic must not be passed.
    return overlapsObjectAt(static_cast<PxObject&>(*objectOrGroup), x_, y_, inScreenSpace, false, camera);
}

bool PxObject::overlapsAt(double X, double Y, const std::shared_ptr<PxBasic>& objectOrGroup,
                          bool inScreenSpace, const std::shared_ptr<PxCamera>& camera)
{
    if (std::shared_ptr<PxTypedGroupBase> group = PxTypedGroupBase::resolveGroup(objectOrGroup))
    {
        return PxTypedGroupBase::overlaps([this](const std::shared_ptr<PxBasic>& member, double gx, double gy,
                                                 bool screen, const std::shared_ptr<PxCamera>& cam)
                                          { return overlapsAtCallback(member, gx, gy, screen, cam); },
                                          group, X, Y, inScreenSpace, camera);
    }
    if (!objectOrGroup)
        return false;
    if (objectOrGroup->pxlType == PxType::TILEMAP)
    {
        std::shared_ptr<PxObject> tilemap = asObject(objectOrGroup);
        auto self = std::static_pointer_cast<PxObject>(shared_from_this());
        // The tilemap is shifted the opposite way instead of moving this object. An object at x
        // 100 asked about X 130 against a map at 0 tests the map at 0 - 30 = -30, which leaves the
        // same distance between them.
        return tilemap->overlapsAt(tilemap->get_x() - (X - x_), tilemap->get_y() - (Y - y_), self,
                                   inScreenSpace, camera);
    }
    return overlapsObjectAt(static_cast<PxObject&>(*objectOrGroup), X, Y, inScreenSpace, true, camera);
}

bool PxObject::overlapsObjectAt(PxObject& other, double px, double py, bool inScreenSpace,
                                bool atGivenPosition, const std::shared_ptr<PxCamera>& camera)
{
    if (!inScreenSpace)
    {
        // Strict comparisons: boxes that only share an edge do not overlap. With other at x 0 and
        // 10 wide and px 10, 0 + 10 > 10 is false.
        return other.x_ + other.get_width() > px && other.x_ < px + get_width() &&
               other.y_ + other.get_height() > py && other.y_ < py + get_height();
    }
    std::shared_ptr<PxCamera> cam = cameraOrMain(camera);
    PxPoint* otherPos = other.getScreenPosition(PxPoint::get(), cam);
    if (atGivenPosition)
    {
        double ox = pixelPerfectPosition ? floorToInt(px) : px;
        double oy = pixelPerfectPosition ? floorToInt(py) : py;
        if (cam)
        {
            ox = ox - cam->scroll->get_x() * scrollFactor->get_x();
            oy = oy - cam->scroll->get_y() * scrollFactor->get_y();
        }
        _point->set(ox, oy);
    }
    else
        getScreenPosition(_point, cam);
    const bool result = otherPos->get_x() + other.get_width() > _point->get_x() &&
                        otherPos->get_x() < _point->get_x() + get_width() &&
                        otherPos->get_y() + other.get_height() > _point->get_y() &&
                        otherPos->get_y() < _point->get_y() + get_height();
    otherPos->put();
    return result;
}

bool PxObject::overlapsPoint(PxPoint* point, bool inScreenSpace, const std::shared_ptr<PxCamera>& camera)
{
    if (!inScreenSpace)
    {
        // The left and top edges belong to the box, the right and bottom ones do not, so a point
        // on the border of two adjoining boxes hits just one. A box at x 0, 10 wide, holds 0 but
        // not 10.
        return point->get_x() >= x_ && point->get_x() < x_ + get_width() && point->get_y() >= y_ &&
               point->get_y() < y_ + get_height();
    }
    std::shared_ptr<PxCamera> cam = cameraOrMain(camera);
    double xPos = point->get_x();
    double yPos = point->get_y();
    if (cam)
    {
        // The point scrolls with factor 1, the object with its own scrollFactor. With a scroll of
        // 100, a point at 250 becomes 150 and meets the left edge of an object with factor 0 that
        // stands at x 150.
        xPos = xPos - cam->scroll->get_x();
        yPos = yPos - cam->scroll->get_y();
    }
    getScreenPosition(_point, cam);
    point->putWeak();
    return xPos >= _point->get_x() && xPos < _point->get_x() + get_width() && yPos >= _point->get_y() &&
           yPos < _point->get_y() + get_height();
}

bool PxObject::overlapsCallback(const std::shared_ptr<PxBasic>& objectOrGroup, double, double,
                                bool inScreenSpace, const std::shared_ptr<PxCamera>& camera)
{
    return overlaps(objectOrGroup, inScreenSpace, camera);
}

bool PxObject::overlapsAtCallback(const std::shared_ptr<PxBasic>& objectOrGroup, double X, double Y,
                                  bool inScreenSpace, const std::shared_ptr<PxCamera>& camera)
{
    return overlapsAt(X, Y, objectOrGroup, inScreenSpace, camera);
}

bool PxObject::inWorldBounds() const
{
    // Being partly inside is enough. Without world bounds the answer is false.
    const PxRect* b = PxG::worldBounds;
    if (b == nullptr)
        return false;
    return x_ + get_width() > b->x && x_ < b->x + b->width && y_ + get_height() > b->y &&
           y_ < b->y + b->height;
}

bool PxObject::overlapsWithCallback(const std::shared_ptr<PxObject>&, const PairFunction&, bool, PxPoint*)
{
    throw rt::Error("overlapsWithCallback must be implemented");
}

// --- separation ----------------------------------------------------------------------------------

namespace
{
// Strict on all four sides: hulls that only share an edge do not overlap.
bool hullsOverlap(const PxRect& a, const PxRect& b)
{
    return b.x + b.width > a.x && b.x < a.x + a.width && b.y + b.height > a.y && b.y < a.y + a.height;
}

// The exchanged velocities of two movable objects, bounced by each one's elasticity.
void exchangeMomentum(PxObject& object1, PxObject& object2, double vel1, double vel2, double& out1,
                      double& out2)
{
    // Each object takes over the other's kinetic energy, and the sign lost by squaring is put
    // back. Both masses must be above 0. With equal masses, vel1 100 and vel2 0, new1 is 0, new2
    // is 100 and the average 50: elasticity 0 leaves both at 50, elasticity 1 gives 0 and 100.
    const double new1 = std::sqrt(vel2 * vel2 * object2.mass / object1.mass) * (vel2 > 0 ? 1 : -1);
    const double new2 = std::sqrt(vel1 * vel1 * object1.mass / object2.mass) * (vel1 > 0 ? 1 : -1);
    const double average = (new1 + new2) * 0.5;
    out1 = average + (new1 - average) * object1.elasticity;
    out2 = average + (new2 - average) * object2.elasticity;
}
} // namespace

double PxObject::computeOverlapX(PxObject& object1, PxObject& object2, bool checkMaxOverlap)
{
    return computeOverlap(object1, object2, checkMaxOverlap, true);
}

double PxObject::computeOverlapY(PxObject& object1, PxObject& object2, bool checkMaxOverlap)
{
    return computeOverlap(object1, object2, checkMaxOverlap, false);
}

// The sign gives the direction: the separate methods subtract the result from object1 and add it
// to object2. If object1, 10 wide, moves from x 0 to 8 and object2 stands still at 15, the result
// is 8 + 10 - 15 = 3, which puts object1 back at 5 when object2 is immovable. A result other than
// 0 also means that the touching flags of both have been set.
double PxObject::computeOverlap(PxObject& object1, PxObject& object2, bool checkMaxOverlap, bool horizontal)
{
    auto position = [horizontal](const PxObject& o) { return horizontal ? o.x_ : o.y_; };
    auto lastPosition = [horizontal](const PxObject& o)
    { return horizontal ? o.last->get_x() : o.last->get_y(); };
    auto size = [horizontal](PxObject& o) { return horizontal ? o.get_width() : o.get_height(); };
    // The side each object meets the other with when it moves forward (right, down) or back.
    const int32_t forward = horizontal ? RIGHT : DOWN;
    const int32_t backward = horizontal ? LEFT : UP;

    const double d1 = position(object1) - lastPosition(object1);
    const double d2 = position(object2) - lastPosition(object2);
    // Without relative movement there is no side to push towards. Two still objects that already
    // overlap therefore get 0, and so do two moving in step.
    if (d1 == d2)
        return 0;
    const double a1 = d1 > 0 ? d1 : -d1;
    const double a2 = d2 > 0 ? d2 : -d2;
    // The box swept over the step along the axis. Across it, the horizontal hull stands where the
    // object was (last y), the vertical one where it is now (x).
    auto sweep = [horizontal](PxRect& hull, PxObject& o, double d, double a)
    {
        // Going forward, the box starts at the old position; going back, the new position is
        // already its near edge, so growing the size by the distance is enough. Using last y here
        // keeps a fall in the same step from looking like a hit from the side. The vertical pass
        // uses the current x, which separate has corrected by then.
        if (horizontal)
            hull.set(o.x_ - (d > 0 ? d : 0), o.last->get_y(), o.get_width() + a, o.get_height());
        else
            hull.set(o.x_, o.y_ - (d > 0 ? d : 0), o.get_width(), o.get_height() + a);
    };
    sweep(_firstSeparatePxRect, object1, d1, a1);
    sweep(_secondSeparatePxRect, object2, d2, a2);
    if (!hullsOverlap(_firstSeparatePxRect, _secondSeparatePxRect))
        return 0;
    // An overlap deeper than both movements together plus SEPARATE_BIAS is not put down to this
    // step and is dropped. The touching-flag methods pass false, so they accept any depth.
    const double maxOverlap = checkMaxOverlap ? a1 + a2 + SEPARATE_BIAS : 0;
    double overlap = 0;
    if (d1 > d2)
    {
        overlap = position(object1) + size(object1) - position(object2);
        // Both facing sides must allow the collision. A platform that allows only UP stops a
        // falling object, whose DOWN side meets it, but lets one through from below, because its
        // own DOWN side is shut.
        if ((checkMaxOverlap && overlap > maxOverlap) || (object1.allowCollisions_ & forward) == 0 ||
            (object2.allowCollisions_ & backward) == 0)
            overlap = 0;
        else
        {
            object1.touching |= forward;
            object2.touching |= backward;
        }
    }
    else if (d1 < d2)
    {
        // Negative, as object1 came from the other side. Moving from x 20 to 12 against an object
        // at 5, 10 wide, gives 12 - 10 - 5 = -3, and subtracting that moves object1 to 15, the
        // other's right edge.
        overlap = position(object1) - size(object2) - position(object2);
        if ((checkMaxOverlap && -overlap > maxOverlap) || (object1.allowCollisions_ & backward) == 0 ||
            (object2.allowCollisions_ & forward) == 0)
            overlap = 0;
        else
        {
            object1.touching |= backward;
            object2.touching |= forward;
        }
    }
    return overlap;
}

bool PxObject::separate(const std::shared_ptr<PxObject>& object1, const std::shared_ptr<PxObject>& object2)
{
    // Both axes run whatever the first one finds, and x goes first because the vertical pass reads
    // the x it leaves behind.
    const bool separatedX = separateX(object1, object2);
    const bool separatedY = separateY(object1, object2);
    return separatedX || separatedY;
}

bool PxObject::separateX(const std::shared_ptr<PxObject>& object1, const std::shared_ptr<PxObject>& object2)
{
    PxObject& o1 = *object1;
    PxObject& o2 = *object2;
    const bool immovable1 = o1.immovable_;
    const bool immovable2 = o2.immovable_;
    if (immovable1 && immovable2)
        return false;
    // A tilemap is handed this same method as the pair function. The true in the second case is
    // passed when the tilemap was object2, so that the call has the two in swapped order.
    if (o1.pxlType == PxType::TILEMAP)
        return o1.overlapsWithCallback(object2, &PxObject::separateX);
    if (o2.pxlType == PxType::TILEMAP)
        return o2.overlapsWithCallback(object1, &PxObject::separateX, true);

    const double overlap = computeOverlapX(o1, o2);
    if (overlap == 0)
        return false;
    const double vel1 = o1.velocity->get_x();
    const double vel2 = o2.velocity->get_x();
    if (immovable1)
    {
        // The movable object takes the whole correction. Against a still wall, a velocity of -100
        // with elasticity 0.5 becomes 0 + 50 = 50; with elasticity 0 it takes on the wall's
        // velocity.
        o2.set_x(o2.x_ + overlap);
        o2.velocity->set_x(vel1 - vel2 * o2.elasticity);
    }
    else if (immovable2)
    {
        o1.set_x(o1.x_ - overlap);
        o1.velocity->set_x(vel2 - vel1 * o1.elasticity);
    }
    else
    {
        // Two movable objects share the correction equally, whatever their masses: an overlap of 3
        // moves each by 1.5. Mass counts only in the velocities.
        const double half = overlap * 0.5;
        o1.set_x(o1.x_ - half);
        o2.set_x(o2.x_ + half);
        double new1 = 0, new2 = 0;
        exchangeMomentum(o1, o2, vel1, vel2, new1, new2);
        o1.velocity->set_x(new1);
        o2.velocity->set_x(new2);
    }
    return true;
}

bool PxObject::separateY(const std::shared_ptr<PxObject>& object1, const std::shared_ptr<PxObject>& object2)
{
    PxObject& o1 = *object1;
    PxObject& o2 = *object2;
    const bool immovable1 = o1.immovable_;
    const bool immovable2 = o2.immovable_;
    if (immovable1 && immovable2)
        return false;
    if (o1.pxlType == PxType::TILEMAP)
        return o1.overlapsWithCallback(object2, &PxObject::separateY);
    if (o2.pxlType == PxType::TILEMAP)
        return o2.overlapsWithCallback(object1, &PxObject::separateY, true);

    const double overlap = computeOverlapY(o1, o2);
    if (overlap == 0)
        return false;
    // Taken before set_y moves either object, so that the platform test below compares the real
    // movement of the step and not the correction.
    const double delta1 = o1.y_ - o1.last->get_y();
    const double delta2 = o2.y_ - o2.last->get_y();
    const double vel1 = o1.velocity->get_y();
    const double vel2 = o2.velocity->get_y();
    if (immovable1)
    {
        o2.set_y(o2.y_ + overlap);
        o2.velocity->set_y(vel1 - vel2 * o2.elasticity);
        // A rider that came down onto a moving platform goes along with it.
        if (o2.collisonXDrag && o1.active && o1.moves_ && delta1 < delta2)
            o2.set_x(o2.x_ + (o1.x_ - o1.last->get_x()));
    }
    else if (immovable2)
    {
        o1.set_y(o1.y_ - overlap);
        o1.velocity->set_y(vel2 - vel1 * o1.elasticity);
        // y grows downwards, so delta1 above delta2 means that object1 moved further down and
        // landed from above. If the platform went from x 50 to 53, the rider is moved 3 as well.
        if (o1.collisonXDrag && o2.active && o2.moves_ && delta1 > delta2)
            o1.set_x(o1.x_ + (o2.x_ - o2.last->get_x()));
    }
    else
    {
        const double half = overlap * 0.5;
        o1.set_y(o1.y_ - half);
        o2.set_y(o2.y_ + half);
        double new1 = 0, new2 = 0;
        exchangeMomentum(o1, o2, vel1, vel2, new1, new2);
        o1.velocity->set_y(new1);
        o2.velocity->set_y(new2);
    }
    return true;
}

bool PxObject::updateTouchingFlags(const std::shared_ptr<PxObject>& object1,
                                   const std::shared_ptr<PxObject>& object2)
{
    const bool touchedX = updateTouchingFlagsX(object1, object2);
    const bool touchedY = updateTouchingFlagsY(object1, object2);
    return touchedX || touchedY;
}

bool PxObject::updateTouchingFlagsX(const std::shared_ptr<PxObject>& object1,
                                    const std::shared_ptr<PxObject>& object2)
{
    if (object1->pxlType == PxType::TILEMAP)
        return object1->overlapsWithCallback(object2, &PxObject::updateTouchingFlagsX);
    if (object2->pxlType == PxType::TILEMAP)
        return object2->overlapsWithCallback(object1, &PxObject::updateTouchingFlagsX, true);
    // A NaN overlap counts as a touch.
    return computeOverlapX(*object1, *object2, false) != 0;
}

bool PxObject::updateTouchingFlagsY(const std::shared_ptr<PxObject>& object1,
                                    const std::shared_ptr<PxObject>& object2)
{
    if (object1->pxlType == PxType::TILEMAP)
        return object1->overlapsWithCallback(object2, &PxObject::updateTouchingFlagsY);
    if (object2->pxlType == PxType::TILEMAP)
        return object2->overlapsWithCallback(object1, &PxObject::updateTouchingFlagsY, true);
    return computeOverlapY(*object1, *object2, false) != 0;
}

// --- position ------------------------------------------------------------------------------------

PxPoint* PxObject::getScreenPosition(PxPoint* point, const std::shared_ptr<PxCamera>& camera)
{
    // A caller that passes null gets a pooled point and has to give it back with put.
    if (point == nullptr)
        point = PxPoint::get(0, 0);
    const PxCamera* cam = cameraOrMain(camera).get();
    // Into the object's own point the steps are worked out in registers and written once; only a
    // scroll or scroll factor aimed at that point would read the steps' writes, and takes them.
    if (point == &pointHeld_ && scrollFactor != &pointHeld_ && (!cam || cam->scroll != &pointHeld_))
        [[likely]]
    {
        double px, py;
        screenStart(px, py);
        if (cam)
        {
            px = px - cam->scroll->get_x() * scrollFactor->get_x();
            py = py - cam->scroll->get_y() * scrollFactor->get_y();
        }
        PxPoint::Write<true>::xy(pointHeld_, px, py);
    }
    else
        screenPosition(*point, cam);
    return point;
}

[[gnu::noinline]] void PxObject::screenPosition(PxPoint& point, const PxCamera* cam)
{
    // The floor comes before the scroll: x 120.7 with a scroll of 100 and factor 0.5 gives 120 -
    // 50 = 70 when pixelPerfectPosition is set. A fractional scroll can therefore still give a
    // fractional result.
    point.set(x_, y_);
    if (pixelPerfectPosition)
        point.set(floorToInt(point.get_x()), floorToInt(point.get_y()));
    if (cam)
    {
        const double sx = point.get_x() - cam->scroll->get_x() * scrollFactor->get_x();
        const double sy = point.get_y() - cam->scroll->get_y() * scrollFactor->get_y();
        point.set_x(sx);
        point.set_y(sy);
    }
}

void PxObject::reset(double X, double Y)
{
    touching = NONE;
    wasTouching = NONE;
    setPosition(X, Y);
    // Set after setPosition, so the jump to the new place does not count as movement and is not
    // swept for collisions.
    last->set(x_, y_);
    velocity->set();
    revive();
}

bool PxObject::isOnScreen(const std::shared_ptr<PxCamera>& camera)
{
    const std::shared_ptr<PxCamera>& cam = cameraOrMain(camera);
    if (!cam)
        return false;
    getScreenPosition(_point, cam);
    const double w = get_width();
    const double h = get_height();
    // viewOffsetWidth and viewOffsetHeight are used as the right and bottom edges of the view, not
    // as sizes. The object's angle plays no part in the test.
    return _point->get_x() + w > cam->viewOffsetX && _point->get_x() < cam->viewOffsetWidth &&
           _point->get_y() + h > cam->viewOffsetY && _point->get_y() < cam->viewOffsetHeight;
}

void PxObject::hurt(double damage)
{
    // health is not held at 0: 1 minus a damage of 3 leaves -2. A negative damage heals, and each
    // further hit that leaves it at 0 or below calls kill again.
    health = health - damage;
    if (health <= 0)
        kill();
}

void PxObject::setPosition(double X, double Y)
{
    set_x(X);
    set_y(Y);
}

void PxObject::setSize(double Width, double Height)
{
    set_width(Width);
    set_height(Height);
}

PxPoint* PxObject::getPosition(PxPoint* point) const
{
    // With null the point comes from the pool and the caller has to put it back; a point passed in
    // is filled and returned. getMidpoint and getHitbox follow the same rule.
    if (point == nullptr)
        point = PxPoint::get();
    return point->set(x_, y_);
}

PxPoint* PxObject::getMidpoint(PxPoint* point)
{
    if (point == nullptr)
        point = PxPoint::get();
    return point->set(x_ + get_width() * 0.5, y_ + get_height() * 0.5);
}

PxRect* PxObject::getHitbox(PxRect* rect)
{
    if (rect == nullptr)
        rect = PxRect::get();
    return rect->set(x_, y_, get_width(), get_height());
}

PxRect* PxObject::getBoundingBox(const std::shared_ptr<PxCamera>& camera)
{
    std::shared_ptr<PxCamera> cam = cameraOrMain(camera);
    getScreenPosition(_point, cam);
    _rect->set(_point->get_x(), _point->get_y(), get_width(), get_height());
    if (!cam)
        return _rect;
    // _rect keeps whatever transformRect returns. The caller gets the object's own scratch rect,
    // so it must neither put it back nor rely on its values past the next call.
    _rect = cam->transformRect(_rect);
    if (isPixelPerfectRender(cam))
        _rect->floor();
    return _rect;
}

bool PxObject::isPixelPerfectRender(const std::shared_ptr<PxCamera>& camera) const
{
    if (pixelPerfectRender_)
        return *pixelPerfectRender_;
    const PxCamera* cam = cameraOrMain(camera).get();
    return cam && cam->pixelPerfectRender;
}

PxObject* PxObject::screenCenter(PxAxes axes)
{
    // Tested by exclusion, so a value that is neither X nor Y centers on both axes. In a width of
    // 640 an object 40 wide goes to 320 - 20 = 300.
    if (axes != PxAxes::Y)
        set_x(PxG::width * 0.5 - 0.5 * get_width());
    if (axes != PxAxes::X)
        set_y(PxG::height * 0.5 - 0.5 * get_height());
    return this;
}

// --- properties ----------------------------------------------------------------------------------

double PxObject::set_x(double value)
{
    return x_ = value;
}

double PxObject::set_y(double value)
{
    return y_ = value;
}

double PxObject::set_width(double value)
{
    return width_ = value;
}

double PxObject::set_height(double value)
{
    return height_ = value;
}

double PxObject::get_width() const
{
    return width_;
}

double PxObject::get_height() const
{
    return height_;
}

bool PxObject::set_solid(bool value)
{
    // Replaces a setting made per side: a platform that allowed only UP allows ANY after
    // set_solid(true), and setting it false and true again does not restore UP.
    set_allowCollisions(value ? ANY : NONE);
    return value;
}

double PxObject::set_angle(double value)
{
    return angle_ = value;
}

bool PxObject::set_moves(bool value)
{
    return moves_ = value;
}

bool PxObject::set_immovable(bool value)
{
    return immovable_ = value;
}

bool PxObject::set_pixelPerfectRender(bool value)
{
    // Any value, false included, ends the following of the camera's setting, and this setter
    // cannot bring it back.
    pixelPerfectRender_ = value;
    return value;
}

int32_t PxObject::set_allowCollisions(int32_t value)
{
    return allowCollisions_ = value;
}

std::shared_ptr<IPxPath> PxObject::set_path(std::shared_ptr<IPxPath> value)
{
    if (value == path_)
        return value;
    if (path_)
        path_->set_object(nullptr);
    // lock gives null where shared_from_this would throw, so a path may be set before a shared_ptr
    // owns the object; the path is then given null as its object.
    if (value)
        value->set_object(std::static_pointer_cast<PxObject>(weak_from_this().lock()));
    path_ = value;
    return value;
}

void PxObject::defineProperties(rt::PropertyTable<PxObject>& table)
{
    // The first five go through getters and setters, so a write by name has the same effects as
    // one in code; the numbers after them are read and written directly as members. The strings
    // are what access by name looks up, so renaming a member must leave them alone.
    table.number("x", &PxObject::get_x, &PxObject::set_x);
    table.number("y", &PxObject::get_y, &PxObject::set_y);
    table.number("width", &PxObject::get_width, &PxObject::set_width);
    table.number("height", &PxObject::get_height, &PxObject::set_height);
    table.number("angle", &PxObject::get_angle, &PxObject::set_angle);
    table.number("mass", &PxObject::mass, &PxObject::mass);
    table.number("elasticity", &PxObject::elasticity, &PxObject::elasticity);
    table.number("angularVelocity", &PxObject::angularVelocity, &PxObject::angularVelocity);
    table.number("angularAcceleration", &PxObject::angularAcceleration, &PxObject::angularAcceleration);
    table.number("angularDrag", &PxObject::angularDrag, &PxObject::angularDrag);
    table.number("maxAngular", &PxObject::maxAngular, &PxObject::maxAngular);
    table.number("health", &PxObject::health, &PxObject::health);
    table.object("velocity", &PxObject::velocity);
    table.object("acceleration", &PxObject::acceleration);
    table.object("drag", &PxObject::drag);
    table.object("maxVelocity", &PxObject::maxVelocity);
    table.object("scrollFactor", &PxObject::scrollFactor);
    table.object("last", &PxObject::last);
    table.method("setPosition", &PxObject::setPosition);
}

} // namespace pxl
