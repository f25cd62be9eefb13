#pragma once
#include "pxl/PxSprite.h"
#include "pxl/addons/transition/TransitionStatus.h"
#include "pxl/graphics/GraphicSource.h"

#include <cstdint>
#include <string>

namespace pxl
{

// One tile of a tile transition: a strip whose frames grow a white shape from nothing (frame 0) to
// a full cell (the last frame). The tile shows a status at once with setStatus; start stores a
// status that is applied once the tile's delay has passed. Its "in" and "out" animations then run
// and, when they end, the tile shows FULL or EMPTY.
//
// The four animations ("empty", "in", "full", "out", none looping) live in the sprite's animation
// controller, whose finish callback is the tile's onFinishAnim. A strip of two frames or fewer has
// no frames between empty and full, so "in" and "out" do not exist: such a tile reaches FULL or
// EMPTY at once when its in or out status is applied, so the effect still ends.
class PxTransitionSprite : public PxSprite
{
    RT_CLASS(PxTransitionSprite, PxSprite, "pxl.addons.transition.PxTransitionSprite")

public:
    double _delay = 0;
    double _count = 0;
    bool _starting = true;
    bool _finished = false;
    int32_t status = TransitionStatus::IN;
    int32_t _newStatus = TransitionStatus::NONE;

    // A null graphic is the built-in diamond strip, cut into 32 by 32 frames whatever was given.
    // The strip's graphic persists in the cache across state switches.
    explicit PxTransitionSprite(double X = 0, double Y = 0, double delay = 0,
                                const GraphicSource& graphic = nullptr, int32_t frameWidth = 32,
                                int32_t frameHeight = 32, int32_t frameRate = 40);

    // Stores the status to apply after the delay and starts counting; nothing is shown yet.
    void start(int32_t status);
    // Shows a status at once: IN "in", OUT "out", EMPTY and NONE "empty", FULL "full"; any other
    // value stops the animation.
    void setStatus(int32_t status);
    void startStatus(int32_t status) { setStatus(status); }
    void update(double elapsed) override;
    // The end of an animation: IN becomes FULL, OUT becomes EMPTY, once per start.
    void onFinishAnim(const std::string& name);
    // Applies the pending status at once, as when the delay has passed.
    void onTime();

private:
    // The controller's finish callback. The controller belongs to this sprite, so the plain
    // pointer never outlives it.
    struct FinishHook
    {
        PxTransitionSprite* tile;
        void operator()(const std::string& name) const { tile->onFinishAnim(name); }
    };
};

} // namespace pxl
