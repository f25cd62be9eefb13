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

    // While the mouse draws its own cursor, pausing shows the system cursor and resuming hides it.
    void pause();
    void resume();
};

} // namespace pxl
