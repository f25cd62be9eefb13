#include "source/Main.h"

#include "source/TitleState.h"

#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "pxl/PxState.h"
#include "pxl/system/frontEnds/SignalFrontEnd.h"
#include "quorlib/DissolveState.h"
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
    // The engine splash comes first, then the maker's splash, which hands over to the title screen.
    quorlib::QuorAPI::firstState = rt::classOf<TitleState>();
    _game = rt::make<pxl::PxGame>(160, 120, rt::classOf<quorlib::DissolveState>());
    pxl::PxG::signals->preUpdate.add(&updateServiceClient);
    addChild(_game);
}
