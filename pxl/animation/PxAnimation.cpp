/*
 * Plays a list of frame indices at a fixed rate, forwards or reversed, looped or once. update
 * turns elapsed time into single steps, and set_curFrame applies the end and random rules, looks
 * up the index and reports a finish to the controller. curFrame_ is a position in the list, not
 * the index stored there.
 */
#include "pxl/animation/PxAnimation.h"

#include "pxl/PxG.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/math/PxRandom.h"

#include <algorithm>

namespace pxl
{

PxAnimation::PxAnimation(PxAnimationController* parent, std::string name, FrameList frames, double frameRate,
                         bool looped, bool flipX, bool flipY)
    : PxBaseAnimation(parent, std::move(name)), looped(looped), flipX(flipX), flipY(flipY),
      frames(std::move(frames))
{
    set_frameRate(frameRate);
}

double PxAnimation::set_frameRate(double value)
{
    // A rate of 0 or less leaves the delay at 0, which update takes as standing still and play as
    // finished at once. A rate of 40 gives 0.025 s.
    delay = 0;
    frameRate_ = value;
    if (value > 0)
        delay = 1.0 / value;
    return value;
}

int32_t PxAnimation::set_curFrame(int32_t frame)
{
    const int32_t last = get_numFrames() - 1;
    // Counted along the playing direction. With five frames reversed, stepping below frame 0
    // passes -1, which gives position 5, past the end, so an animation that does not loop finishes
    // on frame 0. A position below 0 picks a random frame.
    const int32_t position = reversed ? last - frame : frame;
    if (position < 0)
        // An empty list has no position to choose from.
        curFrame_ = last >= 0 ? PxG::random->int_(0, last) : 0;
    else if (!looped && position > last)
    {
        finished = true;
        curFrame_ = reversed ? 0 : last;
    }
    else
        curFrame_ = frame;

    const bool inList = frames && curFrame_ >= 0 && curFrame_ < get_numFrames();
    set_curIndex(inList ? (*frames)[static_cast<size_t>(curFrame_)] : 0);
    if (finished)
        fireFinishCallback();
    return frame;
}

void PxAnimation::play(bool force, bool reversed_, int32_t frame)
{
    if (!force && !finished && reversed_ == reversed)
    {
        // Already playing this way: only a pause is lifted, while position and timer are kept.
        paused = false;
        finished = false;
        return;
    }
    reversed = reversed_;
    paused = false;
    _frameTimer = 0;
    finished = delay == 0;

    const int32_t last = get_numFrames() - 1;
    if (frame < 0)
        set_curFrame(last >= 0 ? PxG::random->int_(0, last) : 0);
    else
    {
        frame = std::min(frame, last);
        // The caller counts from where play begins, so with five frames reversed, 1 becomes 3.
        if (reversed)
            frame = last - frame;
        set_curFrame(frame);
    }
    if (finished)
        fireFinishCallback();
}

void PxAnimation::restart()
{
    play(true, reversed);
}

void PxAnimation::stop()
{
    finished = true;
    paused = true;
}

void PxAnimation::reset()
{
    stop();
    // stop has set finished, so set_curFrame runs the finish callback here, as it does in finish.
    set_curFrame(reversed ? get_numFrames() - 1 : 0);
}

void PxAnimation::finish()
{
    stop();
    set_curFrame(reversed ? 0 : get_numFrames() - 1);
}

void PxAnimation::pause()
{
    paused = true;
}

void PxAnimation::resume()
{
    paused = false;
}

void PxAnimation::reverse()
{
    reversed = !reversed;
    // With finished set, play does not take its early return, so the animation starts over in the
    // new direction. One still running turns round where it is.
    if (finished)
        play(false, reversed);
}

void PxAnimation::update(double elapsed)
{
    if (delay == 0 || finished || paused)
        return;
    _frameTimer += elapsed;
    // A long step can advance several frames: 0.06 s with a delay of 0.025 s moves two and keeps
    // 0.01 s. The finish comes from stepping beyond the last frame, so that frame is held for a
    // full delay too.
    while (_frameTimer > delay && !finished)
    {
        _frameTimer -= delay;
        if (reversed)
        {
            if (looped && curFrame_ == 0)
                set_curFrame(get_numFrames() - 1);
            else
                set_curFrame(curFrame_ - 1);
        }
        else
        {
            if (looped && curFrame_ == get_numFrames() - 1)
                set_curFrame(0);
            else
                set_curFrame(curFrame_ + 1);
        }
    }
}

std::shared_ptr<PxBaseAnimation> PxAnimation::clone(PxAnimationController* newParent)
{
    // The copy takes the settings but not the position, direction or pause.
    return std::make_shared<PxAnimation>(newParent, name.value_or(""), frames, frameRate_, looped, flipX,
                                         flipY);
}

void PxAnimation::destroy()
{
    frames = nullptr;
    name.reset();
    PxBaseAnimation::destroy();
}

void PxAnimation::fireFinishCallback()
{
    // The controller is held weakly; once it is gone, a finish is reported to no one.
    if (const auto owner = parent.lock(); owner && owner->finishCallback)
        owner->finishCallback(name.value_or(""));
}

} // namespace pxl
