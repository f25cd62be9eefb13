#pragma once
#include "pxl/PxSprite.h"
#include "pxl/addons/transition/TransitionData.h"
#include "pxl/addons/transition/TransitionStatus.h"
#include "pxl/group/PxTypedSpriteGroup.h"
#include "runtime/Class.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace pxl
{

class PxTimer;

// The base of the fade and tile effects: a sprite group at (0, 0) without a size limit whose
// members draw the cover, so a scroll factor set on the effect (the host fixes it to the screen)
// reaches every member. The host first shows a status at once (setStatus), then starts the effect
// towards the other end (start). When its animation completes the subclass calls delayThenFinish,
// and the finish is reported through a timer of the global timer manager: that manager runs before
// the tween manager and the state in an update step, so the report always comes in the step after
// the one that completed the animation.
class TransitionEffect : public PxTypedSpriteGroup<PxSprite>
{
    RT_CLASS(TransitionEffect, PxTypedSpriteGroup<PxSprite>, "pxl.addons.transition.TransitionEffect")

public:
    // Run once, by the first finish report; the host sets it.
    std::function<void()> finishCallback;
    bool finished = false;
    bool _started = false;
    // Read only once start has set it.
    int32_t _endStatus = TransitionStatus::NONE;
    // Seconds between the completed animation and the finish report.
    double _finalDelayTime = 0;
    // Shared with the state that owns the record; never destroyed here.
    std::shared_ptr<TransitionData> _data;

    // A record without a direction, region or tween options (destroyed, or cleared by its user)
    // gets new defaults written into it, so no effect reads a missing object; a null record is a
    // default one.
    explicit TransitionEffect(std::shared_ptr<TransitionData> data);

    // Ends in FULL for IN and in EMPTY for anything else. An override calls this first.
    virtual void start(int32_t status);
    // Shows a status at once; nothing in the base.
    virtual void setStatus(int32_t status);
    // For subclasses, once the animation is complete: a one-loop timer that calls onFinish.
    void delayThenFinish();
    // finished is set, then the callback in place runs once and is cleared.
    void onFinish(PxTimer* timer);
    // The sprite group's destroy, then the callback is dropped. Safe to repeat.
    void destroy() override;
};

} // namespace pxl
