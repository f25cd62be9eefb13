/*
 * Runs one tile through a delayed change of status. The constructor cuts the strip into frames and
 * builds the animations; start then only records a request, update counts time until onTime hands
 * it to setStatus, and setStatus plays the matching animation. When an animation ends, the
 * controller calls back into onFinishAnim, which calls setStatus again to settle the tile. The
 * _finished flag, cleared by start, lets that settling happen once.
 */
#include "pxl/addons/transition/PxTransitionSprite.h"

#include "pxl/addons/transition/GraphicTransTileDiamond.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFramesCollection.h"

#include <optional>
#include <vector>

namespace pxl
{

PxTransitionSprite::PxTransitionSprite(double X, double Y, double delay, const GraphicSource& graphic,
                                       int32_t frameWidth, int32_t frameHeight, int32_t frameRate)
    : PxSprite(X, Y)
{
    GraphicSource source = graphic;
    if (source.isNull())
    {
        source = PxGraphic::fromClass(BitmapClass::of<GraphicTransTileDiamond>());
        frameWidth = 32;
        frameHeight = 32;
    }
    _delay = delay;
    loadGraphic(source, true, frameWidth, frameHeight);
    if (graphic_)
    {
        graphic_->persist = true;
        graphic_->set_destroyOnNoUse(false);
    }
    const int32_t n = numFrames;
    std::vector<int32_t> in;
    // With 17 frames this gives 1 to 15 for "in" and 15 down to 1 for "out", leaving 0 and 16 to
    // "empty" and "full". The signed count makes n - 2 zero or negative for short strips, so the
    // loop adds nothing.
    for (int32_t k = 1; k <= n - 2; ++k)
        in.push_back(k);
    std::vector<int32_t> out(in.rbegin(), in.rend());
    animation->add("empty", {0}, 0, false);
    animation->add("in", in, frameRate, false);
    animation->add("full", {n - 1}, 0, false);
    animation->add("out", out, frameRate, false);
    setStatus(TransitionStatus::FULL);
}

void PxTransitionSprite::start(int32_t status_)
{
    _newStatus = status_;
    _count = 0;
    _starting = true;
    _finished = false;
}

void PxTransitionSprite::setStatus(int32_t status_)
{
    std::string name;
    switch (status_)
    {
    case TransitionStatus::IN:
        name = "in";
        break;
    case TransitionStatus::OUT:
        name = "out";
        break;
    case TransitionStatus::EMPTY:
    case TransitionStatus::NONE:
        name = "empty";
        break;
    case TransitionStatus::FULL:
        name = "full";
        break;
    default:
        break;
    }
    if (name.empty())
        animation->play(std::nullopt);
    else
        animation->play(name);
    // Installed once and kept: setStatus runs inside this very callback when an animation ends, and
    // replacing a callback while it runs would destroy it mid-call.
    const auto* hook = animation->finishCallback.target<FinishHook>();
    if (hook == nullptr || hook->tile != this)
        animation->finishCallback = FinishHook{this};
    // Must be set before the direct onFinishAnim call below, which picks the final status from it.
    status = status_;
    // No frames between empty and full: the in or out animation is over before it starts.
    if ((status_ == TransitionStatus::IN || status_ == TransitionStatus::OUT) && !animation->getByName(name))
        onFinishAnim(name);
}

void PxTransitionSprite::update(double elapsed)
{
    PxSprite::update(elapsed);
    if (_starting)
    {
        _count += elapsed;
        // With a delay of 0.05 and steps of 0.02 the status is applied on the third update, at
        // 0.06; a zero delay is met on the first.
        if (_count >= _delay)
            onTime();
    }
}

void PxTransitionSprite::onTime()
{
    _starting = false;
    _count = 0;
    setStatus(_newStatus);
    _newStatus = TransitionStatus::NONE;
}

void PxTransitionSprite::onFinishAnim(const std::string&)
{
    if (_finished)
        return;
    // Set before setStatus, so an ending reported from inside that call returns at the check
    // above.
    _finished = true;
    if (status == TransitionStatus::IN)
        setStatus(TransitionStatus::FULL);
    else if (status == TransitionStatus::OUT)
        setStatus(TransitionStatus::EMPTY);
}

} // namespace pxl
