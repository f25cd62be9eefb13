#pragma once
#include "displaykit/display/Sprite.h"
#include "runtime/Make.h"

namespace pxl
{

// The overlay shown while the window has no focus and PxG::autoPause is set: the whole window
// dimmed to half-transparent black with a white play triangle in the middle. Hidden at first;
// the game object shows and hides it and redraws it after every resize.
class PxFocusLostScreen : public displaykit::Sprite
{
public:
    PxFocusLostScreen(rt::MakeToken);
    // Adds the faint engine logo in the top-left corner (needs the screen's own pointer).
    void init();

    // Redraws the overlay for the stage's size and puts its origin at the stage's top-left corner.
    void draw();
};

} // namespace pxl
