#pragma once
#include "pxl/PxSprite.h"
#include "pxl/addons/transition/TransitionStatus.h"
#include "pxl/graphics/GraphicSource.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pxl
{

// One tile of a tile transition: a strip whose frames grow a white shape from nothing (frame 0) to
// a full cell (the last frame). The tile shows a status at once with setStatus; start stores a
// status that is applied once the tile's delay has passed. Its "in" and "out" animations then run
// and, when they end, the tile shows FULL or EMPTY.
//
// A strip of two frames or fewer has no frames between empty and full: such a tile reaches FULL or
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

    // The animation playing, or the empty string.
    const std::string& get_animationName() const { return curAnim_; }

private:
    // Integration: the four animations go to the sprite's animation controller (add, play, its
    // finishCallback) once it exists; this small player follows the controller's rules for
    // non-looping animations: a rate of 0 finishes at once when played, otherwise one frame per
    // 1 / rate seconds, finishing when it would advance past its last frame.
    struct TileAnimation
    {
        std::vector<int32_t> frames;
        double frameRate = 0;
    };
    std::map<std::string, TileAnimation> animations_;
    std::string curAnim_;
    size_t curFrame_ = 0;
    double frameTimer_ = 0;
    bool animFinished_ = true;
    bool hasFinishCallback_ = false;

    void addAnimation(const std::string& name, std::vector<int32_t> frames, double frameRate);
    void playAnimation(const std::string& name);
    void advanceAnimation(double elapsed);
    void showFrame(int32_t index);
};

} // namespace pxl
