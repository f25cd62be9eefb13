/*
 * Keeps an ordered list of shared children whose parent_ links point back at this container. New
 * children enter through addChildAt and leave through removeChildAt, which keep the list and the
 * links in step and send the added, removed and stage events; reordering sends none. Events run
 * listeners in the middle of these steps, and listeners may change the tree, so state is checked
 * again after them. Ancestry tests climb the parent links, while stage notices and hit tests go
 * down through the children.
 */
#include "displaykit/display/DisplayObjectContainer.h"

#include "displaykit/display/Stage.h"
#include "runtime/Error.h"

#include <algorithm>

namespace displaykit
{

void notifyStageChange(DisplayObject& object, const char* type)
{
    Event event(type);
    object.dispatchEvent(event);
    if (object.isContainer())
    {
        // This is a copy of the list, not a reference: a listener may add or remove children
        // during the walk, and the copy keeps the iteration valid and each child alive.
        auto children = static_cast<DisplayObjectContainer&>(object).children();
        for (auto& child : children)
            notifyStageChange(*child, type);
    }
}

DisplayObjectContainer::~DisplayObjectContainer()
{
    // Children are shared, so one may outlive the container; its link must not be left pointing at
    // freed memory.
    for (auto& child : children_)
        child->parent_ = nullptr;
}

void DisplayObjectContainer::checkChild(const std::shared_ptr<DisplayObject>& child) const
{
    if (!child)
        throw rt::Error("Parameter child must be non-null.");
    // Climbing from this container to the root catches both cases: if A holds B, B.addChild(A)
    // visits B, then A, and throws.
    for (const DisplayObject* p = this; p; p = p->get_parent())
        if (p == child.get())
            throw rt::Error("An object cannot be added as a child of itself or one of its children (or "
                            "children's children, etc.).");
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(const std::shared_ptr<DisplayObject>& child)
{
    checkChild(child);
    int32_t index = get_numChildren();
    // A child already here is moved to the front, and its own slot does not count: with 3 children
    // the last valid index is 2, while a new child gets 3.
    if (child->parent_ == this)
        --index;
    return addChildAt(child, index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(const std::shared_ptr<DisplayObject>& child,
                                                                  int32_t index)
{
    checkChild(child);
    // For a child already in the list this is a plain reorder, so the highest index is one less
    // than for a new child and no events are sent.
    if (child->parent_ == this)
    {
        setChildIndex(child, index);
        return child;
    }
    // Checked before the child leaves its old parent, so a bad index changes nothing.
    if (index < 0 || index > get_numChildren())
        throw rt::Error("The supplied index is out of bounds.");
    if (child->parent_)
        child->parent_->removeChild(child);
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // A listener of the added event may have moved the child elsewhere; it then gets no stage
    // notice from here.
    if (get_stage() && child->parent_ == this)
        notifyStageChange(*child, Event::ADDED_TO_STAGE);
    return child;
}

std::shared_ptr<DisplayObject>
DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child)
{
    if (!child)
        throw rt::Error("Parameter child must be non-null.");
    if (child->parent_ != this)
        throw rt::Error("The supplied DisplayObject must be a child of the caller.");
    return removeChildAt(getChildIndex(child));
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int32_t index)
{
    if (index < 0 || index >= get_numChildren())
        throw rt::Error("The supplied index is out of bounds.");
    // This shared copy keeps the child alive after the list lets go of it.
    std::shared_ptr<DisplayObject> child = children_[size_t(index)];
    Event removed(Event::REMOVED, true);
    // Sent while the child is still in the list with its parent_ set, so listeners can still see
    // where it was.
    child->dispatchEvent(removed);
    if (get_stage())
        notifyStageChange(*child, Event::REMOVED_FROM_STAGE);
    // Listeners may have moved the child meanwhile.
    auto it = std::find(children_.begin(), children_.end(), child);
    // Searched by pointer, as the index may be stale by now. If a listener already took the child
    // out, parent_ is left alone because it may name a new parent.
    if (it != children_.end())
    {
        children_.erase(it);
        child->parent_ = nullptr;
    }
    return child;
}

void DisplayObjectContainer::removeChildren()
{
    // Taking the last child shifts no others, and the size is read afresh each round because
    // listeners may change the list.
    while (!children_.empty())
        removeChildAt(get_numChildren() - 1);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int32_t index) const
{
    if (index < 0 || index >= get_numChildren())
        throw rt::Error("The supplied index is out of bounds.");
    return children_[size_t(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& childName) const
{
    // With duplicate names the lowest index wins; no match gives null, not an error.
    for (auto& c : children_)
        if (c->name == childName)
            return c;
    return nullptr;
}

int32_t DisplayObjectContainer::getChildIndex(const DisplayObject& child) const
{
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &child)
            return int32_t(i);
    throw rt::Error("The supplied DisplayObject must be a child of the caller.");
}

int32_t DisplayObjectContainer::getChildIndex(const std::shared_ptr<DisplayObject>& child) const
{
    if (!child)
        throw rt::Error("Parameter child must be non-null.");
    return getChildIndex(*child);
}

void DisplayObjectContainer::setChildIndex(const std::shared_ptr<DisplayObject>& child, int32_t index)
{
    int32_t from = getChildIndex(child);
    if (index < 0 || index >= get_numChildren())
        throw rt::Error("The supplied index is out of bounds.");
    // The index is the final position: moving a to 2 in [a, b, c] leaves [b, c], then [b, c, a].
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, child);
}

void DisplayObjectContainer::swapChildren(const std::shared_ptr<DisplayObject>& a,
                                          const std::shared_ptr<DisplayObject>& b)
{
    std::swap(children_[size_t(getChildIndex(a))], children_[size_t(getChildIndex(b))]);
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const
{
    for (const DisplayObject* p = object; p; p = p->get_parent())
        if (p == this)
            return true;
    return false;
}

bool DisplayObjectContainer::hitTestLocal(double localX, double localY, bool shapeFlag) const
{
    if (scrollRect)
    {
        // The point is tested against the visible window at the origin, then shifted into content
        // space: with a scrollRect at (10, 20), local (5, 5) becomes (15, 25).
        if (!Rectangle(0, 0, scrollRect->width, scrollRect->height).contains(localX, localY))
            return false;
        localX += scrollRect->x;
        localY += scrollRect->y;
    }
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
    {
        const DisplayObject& c = **it;
        if (!c.visible)
            continue;
        // The child's matrix maps its space to this one, so the inverse takes the point into the
        // child's own coordinates.
        Matrix inv = c.getMatrix();
        inv.invert();
        Point p = inv.transformPoint({localX, localY});
        if (c.hitTestLocal(p.x, p.y, shapeFlag))
            return true;
    }
    // The container's own content is tried last, after its children.
    return hitTestContent(localX, localY, shapeFlag);
}

} // namespace displaykit
