/*
 * Places display objects in their tree, measures and hit-tests them, and delivers events along the
 * parent chain. Matrices are rebuilt from the public fields on each call and nothing is cached, so
 * a changed field shows in the next bounds, pointer or hit-test query. Frame listeners are state
 * shared by all objects: a list keeps their order and a set answers membership. Both change
 * together, when listeners are added or removed and on destruction, and the frame broadcast relies
 * on that.
 */
#include "displaykit/display/DisplayObject.h"

#include "displaykit/display/DisplayObjectContainer.h"
#include "displaykit/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace displaykit
{

namespace
{
// Objects that listen for "enterFrame", in the order they started listening. Main thread only.
std::vector<DisplayObject*>& frameListeners()
{
    static std::vector<DisplayObject*> list;
    return list;
}
std::unordered_set<DisplayObject*>& liveFrameListeners()
{
    static std::unordered_set<DisplayObject*> set;
    return set;
}
void unregisterFrameListener(DisplayObject* object)
{
    // The set says whether the object is listed at all, so destroying one that never listened
    // skips the linear search of the list.
    if (liveFrameListeners().erase(object))
    {
        auto& list = frameListeners();
        list.erase(std::remove(list.begin(), list.end(), object), list.end());
    }
}
} // namespace

Matrix Transform::get_matrix() const
{
    return owner_.getMatrix();
}
void Transform::set_matrix(const Matrix& m)
{
    owner_.setMatrix(m);
}
ColorTransform Transform::get_colorTransform() const
{
    return owner_.colorTransform;
}
void Transform::set_colorTransform(const ColorTransform& c)
{
    owner_.colorTransform = c;
}
Matrix Transform::get_concatenatedMatrix() const
{
    return owner_.concatenatedMatrix();
}
ColorTransform Transform::get_concatenatedColorTransform() const
{
    ColorTransform c = owner_.effectiveColorTransform();
    // Starts from the owner's own transform and appends each ancestor's outward, the same order in
    // which concatenatedMatrix joins matrices.
    for (auto* p = owner_.get_parent(); p; p = p->get_parent())
        c.concat(p->effectiveColorTransform());
    return c;
}

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject()
{
    // The listener list holds plain pointers, so an object must leave it before its memory goes.
    unregisterFrameListener(this);
}

Matrix DisplayObject::getMatrix() const
{
    Matrix m;
    // Without rotation the skew terms are exactly 0 and no trigonometry is needed.
    if (rotation == 0)
        m = Matrix(scaleX, 0, 0, scaleY, x, y);
    else
    {
        double r = rotation * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
        m = Matrix(cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y);
    }
    return m;
}

void DisplayObject::setMatrix(const Matrix& m)
{
    x = m.tx;
    y = m.ty;
    // Lengths are never negative, so a mirroring shows only in the determinant's sign and is put
    // on scaleY. A matrix with a = -1, d = 1 and no skew becomes scaleX 1, scaleY -1 and rotation
    // 180, which getMatrix turns back into the same flip.
    scaleX = std::sqrt(m.a * m.a + m.b * m.b);
    scaleY = std::sqrt(m.c * m.c + m.d * m.d);
    if (m.a * m.d - m.b * m.c < 0)
        scaleY = -scaleY;
    rotation = std::atan2(m.b, m.a) * 180 / M_PI;
}

ColorTransform DisplayObject::effectiveColorTransform() const
{
    ColorTransform c = colorTransform;
    // Works on a copy, so the stored colorTransform keeps its multiplier: 0.5 there with alpha 0.5
    // gives 0.25 here.
    c.alphaMultiplier *= alpha;
    return c;
}

Stage* DisplayObject::get_stage() const
{
    const DisplayObject* top = get_root();
    // The cast gives null when the top ancestor is not a Stage, which is how a detached tree is
    // recognised.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

const DisplayObject* DisplayObject::get_root() const
{
    const DisplayObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

Matrix DisplayObject::concatenatedMatrix() const
{
    Matrix m = getMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_)
    {
        // A parent's scroll shifts its children before the parent's own matrix applies: with
        // scrollRect x = 10, a child at x = 30 lands at 20 in the parent. The object's own
        // scrollRect is left out, so hitTestLocal has to add it.
        if (p->scrollRect)
            m.translate(-p->scrollRect->x, -p->scrollRect->y);
        m.concat(p->getMatrix());
    }
    return m;
}

Point DisplayObject::localToGlobal(const Point& p) const
{
    return concatenatedMatrix().transformPoint(p);
}

Point DisplayObject::globalToLocal(const Point& p) const
{
    Matrix m = concatenatedMatrix();
    m.invert();
    return m.transformPoint(p);
}

double DisplayObject::get_mouseX() const
{
    return globalToLocal(Stage::lastMousePosition()).x;
}
double DisplayObject::get_mouseY() const
{
    return globalToLocal(Stage::lastMousePosition()).y;
}

Rectangle DisplayObject::getBounds(const DisplayObject* target) const
{
    // Own content and children, in local space.
    Rectangle local = contentBounds();
    if (isContainer())
        for (auto& child : static_cast<const DisplayObjectContainer*>(this)->children())
        {
            // Asking the child for bounds in its own space ends its recursion at the early return
            // below, so each level applies just one matrix.
            Rectangle cb = child->getBounds(child.get());
            if (!cb.isEmpty())
                local = local.union_(child->getMatrix().transformRect(cb));
        }
    // The scroll rectangle replaces the measured area, even where the content is smaller, and sits
    // at the origin because the content is moved there.
    if (scrollRect)
        local = Rectangle(0, 0, scrollRect->width, scrollRect->height);
    if (target == this)
        return local;
    Matrix toTarget = concatenatedMatrix();
    if (target)
    {
        Matrix inv = target->concatenatedMatrix();
        inv.invert();
        toTarget.concat(inv);
    }
    // An object without content still reports its position: an empty one at (50, 20) in an
    // unscaled parent gives (50, 20, 0, 0) in that parent's space.
    if (local.isEmpty() && local.x == 0 && local.y == 0)
    {
        Point o = toTarget.transformPoint({0, 0});
        return {o.x, o.y, 0, 0};
    }
    return toTarget.transformRect(local);
}

double DisplayObject::get_width() const
{
    return parent_ ? getBounds(parent_).width : getMatrix().transformRect(getBounds(this)).width;
}
double DisplayObject::get_height() const
{
    return parent_ ? getBounds(parent_).height : getMatrix().transformRect(getBounds(this)).height;
}

void DisplayObject::set_width(double value)
{
    // This width is taken before the object's own scale, so the new scale replaces the old one:
    // content 50 wide set to 100 gives scaleX 2 whatever it was before. Zero-width content and
    // non-finite values change nothing.
    double w = getBounds(this).width;
    if (w > 0 && std::isfinite(value))
        scaleX = value / w;
}

void DisplayObject::set_height(double value)
{
    double h = getBounds(this).height;
    if (h > 0 && std::isfinite(value))
        scaleY = value / h;
}

bool DisplayObject::hitTestContent(double localX, double localY, bool) const
{
    return contentBounds().contains(localX, localY);
}

bool DisplayObject::hitTestLocal(double localX, double localY, bool shapeFlag) const
{
    if (scrollRect)
    {
        if (!Rectangle(0, 0, scrollRect->width, scrollRect->height).contains(localX, localY))
            return false;
        // The point comes in relative to the visible window and is moved into content space: with
        // scrollRect x = 100 and width 50, local x 20 tests content at 120.
        localX += scrollRect->x;
        localY += scrollRect->y;
    }
    return hitTestContent(localX, localY, shapeFlag);
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const
{
    if (!std::isfinite(stageX) || !std::isfinite(stageY))
        return false;
    // This box is axis-aligned in the top ancestor's space, so a rotated object is also hit in the
    // box's empty corners. The shapeFlag way maps the point back into local space instead.
    if (!shapeFlag)
        return getBounds(get_root()).contains(stageX, stageY);
    Point p = globalToLocal({stageX, stageY});
    return hitTestLocal(p.x, p.y, true);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const
{
    return getBounds(get_root()).intersects(other.getBounds(other.get_root()));
}

bool DisplayObject::dispatchEvent(Event& event)
{
    event.resetForDispatch();
    event.target = this;
    // The path is fixed before any listener runs; the objects on it are kept alive for the dispatch.
    std::vector<DisplayObject*> path;
    // An object not owned by a shared_ptr yields no lock and is not kept alive here.
    std::vector<std::shared_ptr<DisplayObject>> keepAlive;
    for (DisplayObject* p = parent_; p; p = p->parent_)
    {
        path.push_back(p);
        if (auto s = p->weak_from_this().lock())
            keepAlive.push_back(std::move(s));
    }
    if (auto self = weak_from_this().lock())
        keepAlive.push_back(std::move(self));

    // The path runs from the parent upwards, so capturing walks it backwards and bubbling
    // forwards.
    event.eventPhase = EventPhase::CAPTURING_PHASE;
    for (auto it = path.rbegin(); it != path.rend() && !event.propagationStopped(); ++it)
        (*it)->invokeListeners(event, true);
    if (!event.propagationStopped())
    {
        event.eventPhase = EventPhase::AT_TARGET;
        invokeListeners(event, false);
    }
    if (event.bubbles)
    {
        event.eventPhase = EventPhase::BUBBLING_PHASE;
        for (auto* p : path)
        {
            if (event.propagationStopped())
                break;
            p->invokeListeners(event, false);
        }
    }
    event.currentTarget = nullptr;
    return !event.isDefaultPrevented();
}

void DisplayObject::listenersChanged(const std::string& type)
{
    if (type != Event::ENTER_FRAME)
        return;
    if (hasEventListener(Event::ENTER_FRAME))
    {
        // A second enterFrame listener on the same object fails the insert, so the object keeps
        // its place and gets one event per frame.
        if (liveFrameListeners().insert(this).second)
            frameListeners().push_back(this);
    }
    else
        unregisterFrameListener(this);
}

void DisplayObject::broadcastEnterFrame()
{
    // A snapshot, with each object kept alive while it runs and skipped once it stops listening.
    std::vector<DisplayObject*> snapshot = frameListeners();
    for (DisplayObject* object : snapshot)
    {
        // The set is asked before the pointer is used, because an earlier listener may have
        // destroyed this object. Objects that start listening during the broadcast are not in the
        // snapshot and wait for the next one.
        if (!liveFrameListeners().count(object))
            continue;
        std::shared_ptr<DisplayObject> keep = object->weak_from_this().lock();
        // Each object gets a fresh event, so stopping it in one does not affect the others.
        Event event(Event::ENTER_FRAME);
        object->dispatchEvent(event);
    }
}

} // namespace displaykit
