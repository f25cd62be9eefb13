#pragma once
#include "pxl/animation/PxBaseAnimation.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pxl
{

// A sequence of sprite frame indices stepped at a fixed rate. A new animation is stopped
// (finished and paused); play starts it.
//
// Every change of the shown position goes through set_curFrame, which wraps, finishes or picks a
// random position and fires the controller's finish callback whenever the animation is finished
// at that moment. With a frame rate of 0 or less (delay 0) time never moves it and a play finishes
// it at once.
class PxAnimation : public PxBaseAnimation
{
public:
    // Shared between an animation and its copies: the list object is kept, not copied.
    using FrameList = std::shared_ptr<std::vector<int32_t>>;

    // Seconds per frame; 0 when the frame rate is 0 or less.
    double delay = 0;
    bool finished = true;
    bool paused = true;
    bool looped = true;
    bool reversed = false;
    bool flipX = false;
    bool flipY = false;
    // Sprite frame indices in playing order; null once destroyed.
    FrameList frames;

    PxAnimation(PxAnimationController* parent, std::string name, FrameList frames, double frameRate = 0,
                bool looped = true, bool flipX = false, bool flipY = false);

    int32_t get_numFrames() const { return frames ? static_cast<int32_t>(frames->size()) : 0; }
    double get_frameRate() const { return frameRate_; }
    double set_frameRate(double value);
    int32_t get_curFrame() const { return curFrame_; }
    int32_t set_curFrame(int32_t frame);

    // Not forced, not finished and in the same direction: only paused and finished are cleared.
    // Otherwise a restart from frame (clamped to the last position, counted from the end when
    // reversed; negative: a random position).
    void play(bool force = false, bool reversed = false, int32_t frame = 0);
    void restart();
    void stop();
    void reset();
    void finish();
    void pause();
    void resume();
    // A finished animation restarts in the new direction; a running one only turns.
    void reverse();

    void update(double elapsed) override;
    std::shared_ptr<PxBaseAnimation> clone(PxAnimationController* newParent) override;
    void destroy() override;

private:
    double frameRate_ = 0;
    int32_t curFrame_ = 0;
    double _frameTimer = 0;

    void fireFinishCallback();
};

} // namespace pxl
