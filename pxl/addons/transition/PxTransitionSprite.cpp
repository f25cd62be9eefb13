#include "pxl/addons/transition/PxTransitionSprite.h"

#include "pxl/addons/transition/GraphicTransTileDiamond.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFramesCollection.h"

#include <algorithm>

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
    for (int32_t k = 1; k <= n - 2; ++k)
        in.push_back(k);
    std::vector<int32_t> out(in.rbegin(), in.rend());
    addAnimation("empty", {0}, 0);
    addAnimation("in", std::move(in), frameRate);
    addAnimation("full", {n - 1}, 0);
    addAnimation("out", std::move(out), frameRate);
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
    playAnimation(name);
    hasFinishCallback_ = true;
    status = status_;
    // No frames between empty and full: the in or out animation is over before it starts.
    if ((status_ == TransitionStatus::IN || status_ == TransitionStatus::OUT) && !animations_.count(name))
        onFinishAnim(name);
}

void PxTransitionSprite::update(double elapsed)
{
    PxSprite::update(elapsed);
    advanceAnimation(elapsed);
    if (_starting)
    {
        _count += elapsed;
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
    _finished = true;
    if (status == TransitionStatus::IN)
        setStatus(TransitionStatus::FULL);
    else if (status == TransitionStatus::OUT)
        setStatus(TransitionStatus::EMPTY);
}

void PxTransitionSprite::addAnimation(const std::string& name, std::vector<int32_t> frames, double frameRate)
{
    std::erase_if(frames, [this](int32_t index) { return index < 0 || index >= numFrames; });
    if (frames.empty())
        return;
    animations_[name] = TileAnimation{std::move(frames), frameRate};
}

void PxTransitionSprite::playAnimation(const std::string& name)
{
    if (name.empty())
    {
        curAnim_.clear();
        animFinished_ = true;
        return;
    }
    auto found = animations_.find(name);
    if (found == animations_.end())
        return;
    curAnim_ = name;
    curFrame_ = 0;
    frameTimer_ = 0;
    animFinished_ = false;
    showFrame(found->second.frames.front());
    if (found->second.frameRate <= 0)
    {
        animFinished_ = true;
        if (hasFinishCallback_)
            onFinishAnim(name);
    }
}

void PxTransitionSprite::advanceAnimation(double elapsed)
{
    if (curAnim_.empty() || animFinished_)
        return;
    const TileAnimation& animation = animations_[curAnim_];
    const double delay = 1.0 / animation.frameRate;
    frameTimer_ += elapsed;
    while (frameTimer_ > delay && !animFinished_)
    {
        frameTimer_ -= delay;
        if (curFrame_ + 1 >= animation.frames.size())
        {
            animFinished_ = true;
            onFinishAnim(curAnim_);
            return;
        }
        ++curFrame_;
        showFrame(animation.frames[curFrame_]);
    }
}

void PxTransitionSprite::showFrame(int32_t index)
{
    if (!frames_ || index < 0 || index >= frames_->get_numFrames())
        return;
    animation->set_frameIndex(index);
}

} // namespace pxl
