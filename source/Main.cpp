#include "source/Main.h"

#include "source/PlayState.h"

#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "pxl/system/frontEnds/SignalFrontEnd.h"
#include "quorlib/QuorAPI.h"
#include "runtime/Make.h"

namespace
{

// The service client's answers arrive on worker threads; they are applied here, on the main
// thread, once per update step, and its resend timer advances with the game's time.
void updateServiceClient()
{
    quorlib::QuorAPI::update(pxl::PxG::elapsed);
}

} // namespace

void Main::init()
{
    // Integration: QuorAPI::firstState = TitleState, and DissolveState becomes the initial state
    // below, once the maker's library and the title screen exist. Until then the game starts on
    // the play state.
    _game = rt::make<pxl::PxGame>(160, 120, rt::classOf<PlayState>());
    pxl::PxG::signals->preUpdate.add(&updateServiceClient);
    addChild(_game);
}
