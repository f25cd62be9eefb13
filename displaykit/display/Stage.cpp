/*
 * Turns host window events into display events. A pointer event is mapped into stage coordinates,
 * hit-tested from front to back for its target, and sent after any MOUSE_OUT and MOUSE_OVER it
 * causes; key events go to the focused object or the stage. Listeners may remove or release
 * objects at any point, so focus and the object under the pointer are held weakly, and targets are
 * kept alive during dispatch.
 */
#include "displaykit/display/Stage.h"

#include "displaykit/events/FocusEvent.h"
#include "displaykit/events/KeyboardEvent.h"
#include "displaykit/events/MouseEvent.h"

#include "runtime/Trace.h"

#include <algorithm>
#include <cmath>

namespace displaykit
{

void Stage::handleError(const std::exception& error)
{
    rt::trace(std::string("Uncaught exception: ") + error.what());
}

namespace
{
// Last pointer position in stage coordinates, shared by all stages. It must be updated before hit
// testing or dispatching, as both read it; on MouseLeave it still holds the last known position.
Point gMouse;

// A hit without a target still counts: it stops the search behind it, and an ancestor or the stage
// takes the event.
struct Hit
{
    bool hit = false;
    InteractiveObject* target = nullptr;
};

// Finds what the pointer is over, from the front; a hit on content that cannot be a target (a shape,
// a bitmap, a disabled object) goes to the nearest enabled interactive ancestor.
Hit findTarget(DisplayObject& object, double px, double py)
{
    if (!object.visible)
        return {};
    // The point comes in the parent's coordinates; the inverse matrix brings it into the object's
    // own.
    Matrix inv = object.getMatrix();
    inv.invert();
    Point p = inv.transformPoint({px, py});
    if (object.scrollRect)
    {
        // The visible window starts at the local origin while the content is shifted under it.
        // With a scrollRect at x 100 and width 50, local x 10 is inside and hits content at x 110;
        // local x 60 is cut off.
        if (!Rectangle(0, 0, object.scrollRect->width, object.scrollRect->height).contains(p.x, p.y))
            return {};
        p.x += object.scrollRect->x;
        p.y += object.scrollRect->y;
    }
    // Points outside the mask miss the object together with its children. The mask is asked in
    // global coordinates, by its exact shape.
    if (object.mask)
    {
        Point g = object.localToGlobal(p);
        if (!object.mask->hitTestPoint(g.x, g.y, true))
            return {};
    }
    auto* self = object.isInteractive() ? static_cast<InteractiveObject*>(&object) : nullptr;
    InteractiveObject* selfTarget = self && self->mouseEnabled ? self : nullptr;
    if (object.isContainer())
    {
        auto& container = static_cast<DisplayObjectContainer&>(object);
        auto children = container.children();
        // Later children lie in front, so they are asked first.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
        {
            Hit h = findTarget(**it, p.x, p.y);
            if (!h.hit)
                continue;
            // With mouseChildren off, or no target found below, this container answers for the
            // hit. If its own mouseEnabled is off, selfTarget is null and the question passes on
            // to its parent.
            if (!container.mouseChildren || !h.target)
                return {true, selfTarget};
            return h;
        }
    }
    // The object's own content lies behind its children, so it is tested last.
    if (object.hitTestContent(p.x, p.y, true))
        return {true, selfTarget};
    return {};
}
} // namespace

Stage::Stage(int32_t width, int32_t height, uint32_t color_)
    : color(color_), contentWidth_(width), contentHeight_(height), windowWidth_(width), windowHeight_(height)
{
}

int32_t Stage::get_stageWidth() const
{
    return scaleMode == StageScaleMode::NO_SCALE ? windowWidth_ : contentWidth_;
}
int32_t Stage::get_stageHeight() const
{
    return scaleMode == StageScaleMode::NO_SCALE ? windowHeight_ : contentHeight_;
}

// For content of 800x600 in a window of 1000x600 the factors are 1.25 and 1. SHOW_ALL takes 1 and
// centers with 100 pixels left and right; NO_BORDER takes 1.25 and cuts 75 off top and bottom.
// Other modes keep both factors and stretch. TOP still centers horizontally. The content size must
// not be zero.
Matrix Stage::stageToWindow() const
{
    if (scaleMode == StageScaleMode::NO_SCALE)
        return Matrix();
    double sx = double(windowWidth_) / contentWidth_, sy = double(windowHeight_) / contentHeight_;
    if (scaleMode == StageScaleMode::SHOW_ALL)
        sx = sy = std::min(sx, sy);
    else if (scaleMode == StageScaleMode::NO_BORDER)
        sx = sy = std::max(sx, sy);
    double ox = 0, oy = 0;
    if (align != StageAlign::TOP_LEFT)
    {
        ox = (windowWidth_ - contentWidth_ * sx) / 2;
        oy = align == StageAlign::TOP ? 0 : (windowHeight_ - contentHeight_ * sy) / 2;
    }
    return Matrix(sx, 0, 0, sy, ox, oy);
}

void Stage::set_focus(const std::shared_ptr<InteractiveObject>& object)
{
    auto old = focus_.lock();
    if (old == object)
        return;
    // Stored before the events go out, so listeners already see the new focus. The old object is
    // held by the local pointer until both events are sent.
    focus_ = object;
    if (old)
    {
        FocusEvent out(FocusEvent::FOCUS_OUT);
        out.relatedObject = object.get();
        old->dispatchEvent(out);
    }
    if (object)
    {
        FocusEvent in(FocusEvent::FOCUS_IN);
        in.relatedObject = old.get();
        object->dispatchEvent(in);
    }
}

Point Stage::lastMousePosition()
{
    return gMouse;
}

// Never returns null: the stage itself takes what no enabled object claims, as well as coordinates
// that are not finite.
InteractiveObject* Stage::hitTarget(double stageX, double stageY)
{
    if (!std::isfinite(stageX) || !std::isfinite(stageY))
        return this;
    auto kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    {
        Hit h = findTarget(**it, stageX, stageY);
        if (h.hit)
            return (mouseChildren && h.target) ? h.target : this;
    }
    return this;
}

// Holds an object through a dispatch. Gives null for a null object or one that no shared_ptr owns.
std::shared_ptr<DisplayObject> Stage::keep(InteractiveObject* object)
{
    return object ? object->weak_from_this().lock() : nullptr;
}

// The target must not be null. Position comes from gMouse, while modifier keys and wheel delta
// come from the host event.
void Stage::dispatchMouse(const char* type, InteractiveObject* target, const hostkit::Event& host,
                          bool buttonDown)
{
    auto alive = keep(target);
    MouseEvent e(type);
    e.stageX = gMouse.x;
    e.stageY = gMouse.y;
    Point local = target->globalToLocal(gMouse);
    e.localX = local.x;
    e.localY = local.y;
    e.buttonDown = buttonDown;
    e.ctrlKey = host.ctrlKey;
    e.altKey = host.altKey;
    e.shiftKey = host.shiftKey;
    e.delta = host.delta;
    target->dispatchEvent(e);
}

void Stage::updateOver(InteractiveObject* target, const hostkit::Event& host)
{
    auto old = over_.lock();
    // A stage that no shared_ptr owns leaves over_ empty, so it is recognised by its raw pointer.
    // For anything else an expired over_ means the object is gone, and no MOUSE_OUT is sent to it;
    // overRaw_ is only compared, never followed.
    DisplayObject* oldRaw = old ? old.get() : (overRaw_ == this ? this : nullptr);
    if (oldRaw == target)
        return;
    // Recorded before dispatching, so an event handled inside a listener compares against the new
    // target.
    over_ = target ? target->weak_from_this() : std::weak_ptr<DisplayObject>();
    overRaw_ = target;
    if (oldRaw && oldRaw->isInteractive())
    {
        auto* o = static_cast<InteractiveObject*>(oldRaw);
        MouseEvent out(MouseEvent::MOUSE_OUT);
        out.relatedObject = target;
        out.stageX = gMouse.x;
        out.stageY = gMouse.y;
        out.buttonDown = buttonDown_;
        o->dispatchEvent(out);
    }
    if (target)
        dispatchMouse(MouseEvent::MOUSE_OVER, target, host, buttonDown_);
}

void Stage::handleHostEvent(const hostkit::Event& host)
{
    using T = hostkit::EventType;
    // Undoes stageToWindow(): with a scale of 2 and an offset of 100, window x 300 becomes stage x
    // 100.
    auto toStage = [&]
    {
        Matrix inv = stageToWindow();
        inv.invert();
        gMouse = inv.transformPoint({host.x, host.y});
    };
    switch (host.type)
    {
    case T::Quit:
        return;
    case T::Activate:
    case T::Deactivate:
    {
        Event e(host.type == T::Activate ? Event::ACTIVATE : Event::DEACTIVATE);
        dispatchEvent(e);
        return;
    }
    case T::Resize:
    {
        // An empty size keeps the previous one, so stageToWindow() does not get a zero scale.
        // RESIZE is sent either way.
        if (host.width > 0 && host.height > 0)
        {
            windowWidth_ = host.width;
            windowHeight_ = host.height;
        }
        Event e(Event::RESIZE);
        dispatchEvent(e);
        return;
    }
    case T::MouseLeave:
    {
        updateOver(nullptr, host);
        Event e(Event::MOUSE_LEAVE);
        dispatchEvent(e);
        return;
    }
    case T::KeyDown:
    case T::KeyUp:
    {
        KeyboardEvent e(host.type == T::KeyDown ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP);
        e.keyCode = uint32_t(host.keyCode);
        e.charCode = uint32_t(host.charCode);
        e.keyLocation = uint32_t(host.keyLocation);
        e.ctrlKey = host.ctrlKey;
        e.altKey = host.altKey;
        e.shiftKey = host.shiftKey;
        auto focus = focus_.lock();
        // Focus on an object that has left the stage falls back to the stage.
        if (focus && focus->get_stage() == this)
            focus->dispatchEvent(e);
        else
            dispatchEvent(e);
        return;
    }
    case T::MouseMove:
    case T::MouseDown:
    case T::MouseUp:
    case T::MouseWheel:
    {
        toStage();
        InteractiveObject* target = hitTarget(gMouse.x, gMouse.y);
        // Listeners run by updateOver() may drop the last reference to the target, which is still
        // needed for the dispatch below.
        auto alive = keep(target);
        updateOver(target, host);
        const char* type = MouseEvent::MOUSE_MOVE;
        if (host.type == T::MouseWheel)
            type = MouseEvent::MOUSE_WHEEL;
        else if (host.type == T::MouseDown || host.type == T::MouseUp)
        {
            bool down = host.type == T::MouseDown;
            switch (host.button)
            {
            case hostkit::MouseButton::Left:
                type = down ? MouseEvent::MOUSE_DOWN : MouseEvent::MOUSE_UP;
                // Only the left button drives this flag. It changes after updateOver(), so an over
                // or out event caused by this press reports the earlier state, while MOUSE_DOWN
                // itself reports true and MOUSE_UP false.
                buttonDown_ = down;
                break;
            case hostkit::MouseButton::Middle:
                type = down ? MouseEvent::MIDDLE_MOUSE_DOWN : MouseEvent::MIDDLE_MOUSE_UP;
                break;
            case hostkit::MouseButton::Right:
                type = down ? MouseEvent::RIGHT_MOUSE_DOWN : MouseEvent::RIGHT_MOUSE_UP;
                break;
            }
        }
        dispatchMouse(type, target, host, buttonDown_);
        return;
    }
    }
}

void Stage::enterFrame()
{
    DisplayObject::broadcastEnterFrame();
}

} // namespace displaykit
