/*
 * Runs named clips of frame indexes on a timer. AnimSprite passes its update on to
 * SpriteAnimation, which picks the next index and hands it back through showFrame() to the base
 * sprite's own controller, where the shown index is kept. Clips must be defined before play()
 * names them.
 */
#include "source/integration/AnimSprite.h"

#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxFramesCollection.h"

#include <algorithm>
#include <cctype>

int32_t SpriteAnimation::get_frameIndex() const
{
    return owner_->shownFrame();
}

int32_t SpriteAnimation::set_frameIndex(int32_t index)
{
    const int32_t n = owner_->numFrames;
    // In C++ the remainder keeps the sign of the dividend, hence the second step: with 4 frames,
    // -1 gives -1, then 3.
    if (n > 0)
        owner_->showFrame(((index % n) + n) % n);
    return owner_->shownFrame();
}

void SpriteAnimation::add(const std::string& name, const std::vector<int32_t>& frames, double frameRate,
                          bool looped)
{
    Clip clip;
    // Checked against the frame count of this moment, so the graphic has to be loaded first. A
    // clip left with no frames is still stored, but play() ignores it.
    for (int32_t f : frames)
        if (f >= 0 && f < owner_->numFrames)
            clip.frames.push_back(f);
    clip.frameRate = frameRate;
    clip.looped = looped;
    clips_[name] = std::move(clip);
}

void SpriteAnimation::addByPrefix(const std::string& name, const std::string& prefix, double frameRate,
                                  bool looped)
{
    const auto& collection = owner_->get_frames();
    if (!collection)
        return;
    std::vector<std::pair<int64_t, int32_t>> found; // number after the prefix, frame index
    for (size_t i = 0; i < collection->frames.size(); ++i)
    {
        const auto& frameName = collection->frames[i]->name;
        if (!frameName || !frameName->starts_with(prefix))
            continue;
        int64_t number = 0;
        // Reading stops once the number reaches 1000000000, which keeps it far inside 64 bits. A
        // name with no digit right after the prefix counts as 0.
        for (size_t k = prefix.size(); k < frameName->size() && number < 1000000000 &&
                                       std::isdigit(static_cast<unsigned char>((*frameName)[k]));
             ++k)
            number = number * 10 + ((*frameName)[k] - '0');
        found.emplace_back(number, static_cast<int32_t>(i));
    }
    if (found.empty())
        return;
    // Stable, so frames with equal numbers keep their order in the collection.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Clip clip;
    for (const auto& entry : found)
        clip.frames.push_back(entry.second);
    clip.frameRate = frameRate;
    clip.looped = looped;
    clips_[name] = std::move(clip);
}

void SpriteAnimation::play(const std::string& name, bool force)
{
    auto found = clips_.find(name);
    if (found == clips_.end() || found->second.frames.empty())
        return;
    // Asking again for the running clip leaves it undisturbed; a finished one restarts even
    // without force.
    if (!force && playing_ && current_ == name && !finished_)
        return;
    current_ = name;
    curFrame_ = 0;
    timer_ = 0;
    finished_ = false;
    playing_ = true;
    owner_->showFrame(found->second.frames[0]);
}

void SpriteAnimation::update(double elapsed)
{
    if (!playing_ || finished_)
        return;
    const Clip& clip = clips_[current_];
    if (clip.frameRate <= 0)
        return;
    const double delay = 1.0 / clip.frameRate;
    timer_ += elapsed;
    // A long step can pass several frames: at 10 frames a second, 0.25 seconds advances two and
    // leaves about 0.05 in timer_.
    while (timer_ >= delay && !finished_)
    {
        timer_ -= delay;
        if (curFrame_ + 1 < clip.frames.size())
            owner_->showFrame(clip.frames[++curFrame_]);
        else if (clip.looped)
            owner_->showFrame(clip.frames[curFrame_ = 0]);
        else
        {
            // Set before the callback, so that play() called from it can restart even the same
            // clip. That play() zeroes timer_, which also ends this loop.
            finished_ = true;
            if (finishCallback)
                finishCallback(current_);
        }
    }
}

AnimSprite::AnimSprite(double X, double Y, const pxl::GraphicSource& graphic)
    : pxl::PxSprite(X, Y, graphic), animation(std::make_unique<SpriteAnimation>(this))
{
}

void AnimSprite::update(double elapsed)
{
    pxl::PxSprite::update(elapsed);
    if (animation)
        animation->update(elapsed);
}

void AnimSprite::showFrame(int32_t index)
{
    if (!frames_ || index < 0 || index >= frames_->get_numFrames())
        return;
    // Qualified, because this class's own `animation` hides the base member of that name.
    pxl::PxSprite::animation->set_frameIndex(index);
}
