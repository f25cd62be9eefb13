#pragma once
#include "displaykit/display/BlendMode.h"
#include "displaykit/display/UnitInterval.h"
#include "displaykit/events/EventDispatcher.h"
#include "displaykit/filters/BitmapFilter.h"
#include "displaykit/geom/ColorTransform.h"
#include "displaykit/geom/Matrix.h"
#include "displaykit/geom/Point.h"
#include "displaykit/geom/Rectangle.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace displaykit
{

class DisplayObjectContainer;
class Stage;
class DisplayObject;
class Graphics;
class BitmapData;

// The transform of a display object as one record: reads give copies, writes go to the object.
class Transform
{
public:
    explicit Transform(DisplayObject& owner) : owner_(owner) {}
    Matrix get_matrix() const;
    void set_matrix(const Matrix& m);
    ColorTransform get_colorTransform() const;
    void set_colorTransform(const ColorTransform& c);
    // From the object's space to the stage's (or its top ancestor's).
    Matrix get_concatenatedMatrix() const;
    ColorTransform get_concatenatedColorTransform() const;

private:
    DisplayObject& owner_;
};

// A node of the display list. Objects are held by std::shared_ptr; the parent link is a plain pointer
// that the parent clears when it lets the child go or is destroyed.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject>
{
public:
    DisplayObject();
    ~DisplayObject() override;

    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;    // degrees
    UnitInterval alpha = 1; // kept within 0..1
    bool visible = true;
    std::string name;
    BlendMode blendMode = BlendMode::NORMAL;
    // Shows only this rectangle of the object's content, moved to the object's origin.
    std::optional<Rectangle> scrollRect;
    // The object is visible only where the mask is drawn (the mask's alpha).
    std::shared_ptr<DisplayObject> mask;
    ColorTransform colorTransform;
    // Filters over the drawn object; empty stands for none.
    std::vector<std::shared_ptr<BitmapFilter>> filters;
    // When set, the GL renderer draws the object (content and children) into a picture of this
    // rectangle of the object's own space, one pixel per unit (the size rounded up), and shows that
    // picture under the object's matrix, sampled nearest or, with renderTargetSmoothing, linear.
    // A scaled-up object then costs its own size in shading instead of its size on screen, at the
    // price of the finer detail. Content outside the rectangle is not shown; blend modes of the
    // children apply within the picture. The software renderer draws the object directly.
    std::optional<Rectangle> renderTarget;
    bool renderTargetSmoothing = false;
    // An exact render target is used only in a frame where the picture shows the very pixels a direct
    // draw would: the object's matrix to the window is a whole-number scale without rotation or skew
    // that moves by whole pixels, the rectangle lies on whole units and the picture is sampled
    // nearest; in any other frame the object is drawn directly. The object's owner keeps the rest of
    // the bargain: everything in it lies on whole units, sampled nearest.
    bool renderTargetExact = false;

    // Local to parent: scale, then rotation, then position.
    Matrix getMatrix() const;
    // Takes the position, scale and rotation of a matrix (a skew is lost).
    void setMatrix(const Matrix& m);
    Transform transform() { return Transform(*this); }
    // The colour transform with alpha folded into the alpha multiplier.
    ColorTransform effectiveColorTransform() const;

    DisplayObjectContainer* get_parent() const { return parent_; }
    // The stage when the object is on the display list; null otherwise.
    Stage* get_stage() const;
    // The top ancestor (the object itself without a parent).
    const DisplayObject* get_root() const;

    // The pointer in this object's coordinates.
    double get_mouseX() const;
    double get_mouseY() const;

    // Width and height of the bounds in the parent's space; setting them scales the object.
    virtual double get_width() const;
    virtual void set_width(double value);
    virtual double get_height() const;
    virtual void set_height(double value);

    // Bounds in targetCoordinateSpace (null: this object's own space).
    Rectangle getBounds(const DisplayObject* targetCoordinateSpace) const;
    // Stage point inside the bounds, or (shapeFlag) on drawn content.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;
    // From this object's space to its top ancestor's.
    Matrix concatenatedMatrix() const;

    // Own content (graphics, bitmap, text), children excluded, in local space.
    virtual Rectangle contentBounds() const { return {}; }
    // Whether the local point hits own content; shapeFlag asks for drawn pixels rather than bounds.
    virtual bool hitTestContent(double localX, double localY, bool shapeFlag) const;
    // Whether the local point hits this object or a descendant (scroll rectangles and masks respected).
    virtual bool hitTestLocal(double localX, double localY, bool shapeFlag) const;
    virtual bool isInteractive() const { return false; }
    // What the renderers draw as this object's own content: vector commands, or a ready bitmap in
    // local space at (0, 0) (with its smoothing wish).
    virtual const Graphics* vectorContent() const { return nullptr; }
    virtual std::shared_ptr<BitmapData> bitmapContent() const { return nullptr; }
    virtual bool bitmapSmoothing() const { return false; }
    virtual bool isContainer() const { return false; }

    // Capture from the top ancestor down, at the target, then bubbling up when the event bubbles.
    bool dispatchEvent(Event& event) override;

    // Sends "enterFrame" to every live display object that listens for it, on or off the list.
    static void broadcastEnterFrame();

protected:
    void listenersChanged(const std::string& type) override;

private:
    friend class DisplayObjectContainer;
    DisplayObjectContainer* parent_ = nullptr;
};

} // namespace displaykit
