#pragma once
#include "pxl/util/IPxDestroyable.h"

namespace pxl
{

// What the input front end drives: the keyboard, the mouse and the gamepad manager.
class IPxInputManager : public IPxDestroyable
{
public:
    // Back to a neutral state; called on state switches, substate openings and game resets.
    virtual void reset() = 0;
    // Once per update step, before the state is updated.
    virtual void update() = 0;
    virtual void onFocus() = 0;
    virtual void onFocusLost() = 0;
};

} // namespace pxl
