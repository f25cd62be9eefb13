/*
 * Each update shows the frame for the current mouse state and then runs the click callback.
 */
#include "source/integration/SpriteButtonStandIn.h"

#include "pxl/PxG.h"
#include "pxl/input/mouse/PxMouse.h"

SpriteButtonStandIn::SpriteButtonStandIn(double X, double Y, std::function<void()> onClick)
    : AnimSprite(X, Y), onUp(std::move(onClick))
{
}

void SpriteButtonStandIn::update(double elapsed)
{
    AnimSprite::update(elapsed);
    auto& mouse = pxl::PxG::mouse;
    if (!visible || !mouse)
        return;
    // shared_from_this requires the button to be owned by a shared_ptr.
    const bool over = mouse->overlaps(shared_from_this());
    animation->set_frameIndex(over ? (mouse->get_pressed() ? 2 : 1) : 0);
    if (over && mouse->get_justReleased() && onUp)
        onUp();
}
