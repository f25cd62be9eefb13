#pragma once
#include "displaykit/display/InteractiveObject.h"

#include <memory>
#include <vector>

namespace displaykit
{

// Children are drawn in index order (0 at the back) and hit-tested from the front.
// Errors (rt::Error): an index outside the list gives "The supplied index is out of bounds.";
// an object that is not a child gives "The supplied DisplayObject must be a child of the caller.";
// adding an object to itself or to one of its descendants gives "An object cannot be added as a child
// of itself or one of its children (or children's children, etc.)."; a null child gives "Parameter child
// must be non-null."
class DisplayObjectContainer : public InteractiveObject
{
public:
    ~DisplayObjectContainer() override;

    bool mouseChildren = true;

    std::shared_ptr<DisplayObject> addChild(const std::shared_ptr<DisplayObject>& child);
    std::shared_ptr<DisplayObject> addChildAt(const std::shared_ptr<DisplayObject>& child, int32_t index);
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child);
    std::shared_ptr<DisplayObject> removeChildAt(int32_t index);
    void removeChildren();
    std::shared_ptr<DisplayObject> getChildAt(int32_t index) const;
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    int32_t getChildIndex(const DisplayObject& child) const;
    int32_t getChildIndex(const std::shared_ptr<DisplayObject>& child) const;
    void setChildIndex(const std::shared_ptr<DisplayObject>& child, int32_t index);
    void swapChildren(const std::shared_ptr<DisplayObject>& a, const std::shared_ptr<DisplayObject>& b);
    // The object itself or any descendant.
    bool contains(const DisplayObject* object) const;
    bool contains(const std::shared_ptr<DisplayObject>& object) const { return contains(object.get()); }
    int32_t get_numChildren() const { return int32_t(children_.size()); }
    int32_t numChildren() const { return get_numChildren(); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    bool isContainer() const override { return true; }
    bool hitTestLocal(double localX, double localY, bool shapeFlag) const override;

private:
    void checkChild(const std::shared_ptr<DisplayObject>& child) const;
    std::vector<std::shared_ptr<DisplayObject>> children_;
};

// Sends "addedToStage" or "removedFromStage" to an object and every descendant.
void notifyStageChange(DisplayObject& object, const char* type);

} // namespace displaykit
