/*
 * Containers that also carry a drawing of their own: one Graphics, made with the sprite, supplies
 * its content bounds, vector content and hit test.
 */
#pragma once
#include "displaykit/display/DisplayObjectContainer.h"
#include "displaykit/display/Graphics.h"

namespace displaykit
{

class Sprite : public DisplayObjectContainer
{
public:
    Sprite() : graphics(std::make_shared<Graphics>()) {}
    static std::shared_ptr<Sprite> create() { return std::make_shared<Sprite>(); }

    std::shared_ptr<Graphics> graphics;
    bool buttonMode = false;
    bool useHandCursor = true;

    // Covers the sprite's own drawing only, not its children.
    Rectangle contentBounds() const override { return graphics->bounds(); }
    const Graphics* vectorContent() const override { return graphics.get(); }
    bool hitTestContent(double localX, double localY, bool shapeFlag) const override;
};

// A sprite with a single frame.
class MovieClip : public Sprite
{
public:
    static std::shared_ptr<MovieClip> create() { return std::make_shared<MovieClip>(); }
    int32_t currentFrame = 1;
    int32_t totalFrames = 1;
    // With a single frame there is nothing to advance, so both calls leave currentFrame alone.
    void play() {}
    void stop() {}
};

} // namespace displaykit
