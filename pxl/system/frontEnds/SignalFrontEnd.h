#pragma once
#include "pxl/util/PxSignal.h"
#include "pxl/util/PxTypedSignal.h"

#include <cstdint>

namespace pxl
{

class PxState;

// The game-wide life-cycle signals. Only the game object dispatches them, at fixed points of its
// frame loop, state switches, resets, resizes and focus changes; engine services listen to clear or
// re-apply their own state there. The signals are made once and never replaced.
class SignalFrontEnd
{
public:
    PxSignal preStateSwitch;
    PxSignal postStateSwitch;
    PxTypedSignal<void(PxState*)> preStateCreate;      // the new state, not yet created
    PxTypedSignal<void(int32_t, int32_t)> gameResized; // width, height in window pixels
    PxSignal preGameReset;
    PxSignal postGameReset;
    PxSignal preGameStart;
    PxSignal postGameStart;
    PxSignal preUpdate;
    PxSignal postUpdate;
    PxSignal preDraw;
    PxSignal postDraw;
    PxSignal focusGained;
    PxSignal focusLost;

    // Other names for two of the signals above: a listener added through them is added there.
    PxSignal& get_stateSwitched() { return preStateSwitch; }
    PxSignal& get_gameStarted() { return postGameStart; }
};

} // namespace pxl
