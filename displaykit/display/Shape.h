/*
 * A display object without children whose bounds, drawing and hit test all come from one Graphics,
 * made together with the object.
 */
#pragma once
#include "displaykit/display/DisplayObject.h"
#include "displaykit/display/Graphics.h"

namespace displaykit
{

class Shape : public DisplayObject
{
public:
    Shape() : graphics(std::make_shared<Graphics>()) {}
    static std::shared_ptr<Shape> create() { return std::make_shared<Shape>(); }

    // Must not be null, since contentBounds() and hitTestContent() dereference it.
    std::shared_ptr<Graphics> graphics;

    Rectangle contentBounds() const override { return graphics->bounds(); }
    const Graphics* vectorContent() const override { return graphics.get(); }
    bool hitTestContent(double localX, double localY, bool shapeFlag) const override;
};

} // namespace displaykit
