#pragma once
#include "pxl/group/PxTypedGroup.h"

#include <cstdint>
#include <memory>

namespace pxl
{

class PxSubState;

// One screen of the program: a group whose members are everything the screen shows and runs. The
// game object makes it current (create), updates it once per step (tryUpdate), draws it once per
// frame and destroys it at the next switch.
//
// A state holds at most one open substate. Opening and closing are requests applied at one point
// of tryUpdate: after the state's own update, before the substate's. Asking to open the substate
// that is already open changes nothing (it is not closed, destroyed and reopened).
class PxState : public PxTypedGroup<PxBasic>
{
    RT_CLASS(PxState, PxTypedGroup<PxBasic>, "pxl.PxState")

public:
    // The state's own update keeps running while a substate is open.
    bool persistentUpdate = false;
    // The state's own members keep being drawn while a substate is open.
    bool persistentDraw = true;
    // A substate is destroyed when it is closed or replaced.
    bool destroySubStates = true;
    std::shared_ptr<PxSubState> subState;

    explicit PxState(int32_t maxSize = 0);

    // Where a state builds its members; runs once, when the state becomes current.
    virtual void create();
    // Asked by PxG::switchState before a switch is recorded; true agrees.
    virtual bool switchTo(const std::shared_ptr<PxState>& nextState);
    // Called on the current state when the game is resized.
    virtual void onResize(int32_t width, int32_t height);
    // Called on the current state when the window gains or loses focus.
    virtual void onFocus();
    virtual void onFocusLost();

    // The cameras' background colour (that of PxG::camera, opaque black without one).
    virtual uint32_t get_bgColor() const;
    // Sets every camera's background colour.
    virtual uint32_t set_bgColor(uint32_t color);

    // The game object's update entry: own update (unless a substate is open and the state does
    // not update persistently), a pending substate change, then the substate's tryUpdate.
    void tryUpdate(double elapsed);
    // Members (unless a substate is open and the state does not draw persistently), then the
    // substate.
    void draw() override;
    void openSubState(const std::shared_ptr<PxSubState>& subState);
    // The request is applied at the next tryUpdate; an open request made before is not cancelled.
    void closeSubState();
    // Applies the pending change: closes (and destroys) the open substate, opens the requested one.
    void resetSubState();
    // Destroys the open substate (without its close callback), then the group.
    void destroy() override;

protected:
    std::shared_ptr<PxSubState> _requestedSubState;
    bool _requestSubStateReset = false;
};

} // namespace pxl
