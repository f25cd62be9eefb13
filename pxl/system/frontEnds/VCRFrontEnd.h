#pragma once

namespace pxl
{

// The loop's pause switch and single-step request. While paused, frames neither update nor draw,
// except one frame per step request and frames that carry out a pending state switch.
class VCRFrontEnd
{
public:
    bool paused = false;
    // Lets exactly one more frame run while paused; the frame handler clears it when used.
    bool stepRequested = false;

    // Integration: with the mouse, pause shows and resume hides the system cursor while
    // PxG::mouse->useSystemCursor is false.
    void pause() { paused = true; }
    void resume() { paused = false; }
};

} // namespace pxl
