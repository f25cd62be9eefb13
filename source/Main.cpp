#include "source/Main.h"

#include "pxl/PxGame.h"
#include "runtime/Make.h"

void Main::init()
{
    // Integration: QuorAPI::firstState = TitleState, and DissolveState becomes the initial state
    // below, once the maker's library and the title screen exist. Until then the game starts on an
    // empty state.
    _game = rt::make<pxl::PxGame>(160, 120, nullptr);
    addChild(_game);
}
