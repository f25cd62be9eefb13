#pragma once
#include "pxl/PxState.h"
#include "pxl/addons/transition/Transition.h"
#include "pxl/addons/transition/TransitionData.h"

#include <functional>
#include <memory>

namespace pxl
{

// A state that plays an in-transition when it is created and an out-transition before it is left.
//
// The first switch request away from it is refused: the out-transition starts, and when it has
// finished the state asks for that switch again itself and agrees; requests made meanwhile are
// dropped. Each transition is shown by a Transition substate. The records are shared, never
// destroyed here. Only "fade" and "tiles" records count as transitions: "none" and any other type
// play nothing and hold no switch.
class PxTransitionableState : public PxState
{
    RT_CLASS(PxTransitionableState, PxState, "pxl.addons.transition.PxTransitionableState")

public:
    // Taken by states constructed without their own record.
    static inline std::shared_ptr<TransitionData> defaultTransIn;
    static inline std::shared_ptr<TransitionData> defaultTransOut;
    // The next in-transition that would play is skipped; the skip clears it.
    static inline bool skipNextTransIn = false;
    // The next out-transition that would play is finished at once; the finish clears it.
    static inline bool skipNextTransOut = false;

    std::shared_ptr<TransitionData> transIn;
    std::shared_ptr<TransitionData> transOut;
    // Set when the out-transition has finished; never cleared.
    bool transOutFinished = false;
    // Set when a switch away has begun; never cleared.
    bool _exiting = false;
    std::function<void()> _onExit;

    explicit PxTransitionableState(std::shared_ptr<TransitionData> transIn = nullptr,
                                   std::shared_ptr<TransitionData> transOut = nullptr);

    // The defaults and skip marks back to how the program starts (engine shutdown).
    static void resetDefaults();

    bool get_hasTransIn() const { return playable(transIn); }
    bool get_hasTransOut() const { return playable(transOut); }

    // Plays the in-transition; a subclass overriding create calls it.
    void create() override;
    void transitionIn();
    // Plays the out-transition and runs the callback when it has finished (at once without one).
    void transitionOut(std::function<void()> onExit = nullptr);
    // Agrees at once without an out-transition; otherwise the first request starts the exit and
    // the answer is whether the out-transition has finished.
    bool switchTo(const std::shared_ptr<PxState>& nextState) override;
    void transitionToState(const std::shared_ptr<PxState>& nextState);
    // A host for "fade" or "tiles" data, else null.
    std::shared_ptr<Transition> createTransition(const std::shared_ptr<TransitionData>& data);
    void finishTransIn();
    // Marks the exit finished, closes the host unless a switch is under way (the screen stays
    // covered until the state goes), then runs the exit callback.
    void finishTransOut();
    void destroy() override;

private:
    static bool playable(const std::shared_ptr<TransitionData>& data)
    {
        return data && (data->type == "fade" || data->type == "tiles");
    }
    std::function<void()> bound(void (PxTransitionableState::*method)());
};

} // namespace pxl
