#pragma once
// Input pushed into SDL's own event queue, for programs that drive the whole game through the window
// system as a player's input would come.
#include <SDL.h>

namespace testsupport
{

// The pointer's move (SDL_MOUSEMOTION) or the left button going down or up, at a window pixel.
inline SDL_Event sdlMouseEvent(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION)
    {
        e.motion.x = x;
        e.motion.y = y;
    }
    else
    {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

} // namespace testsupport
