/*
 * Turns frame names, prefixes and indices into lists of positions in the sprite's frame list,
 * stores each list as a named PxAnimation and steps the current one. The addBy methods collect
 * positions through the helpers and end in storeAnimation; the append methods extend the list of
 * an animation already stored. play makes a stored animation current, and the frames it sets come
 * back through set_frameIndex, which hands the frame to the sprite and then fires callback. The
 * sprite needs its frames before animations are added, because indices and names are checked
 * against them at that moment. Changes of _curAnim and _prerotated go through setCurrent and
 * setPrerotated, which keep the sprite's idleAnimation_ pointer in step.
 */
#include "pxl/animation/PxAnimationController.h"

#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/animation/PxPrerotatedAnimation.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxFramesCollection.h"
#include "pxl/math/PxRandom.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

#include <algorithm>

namespace pxl
{

PxAnimationController::PxAnimationController(PxSprite* sprite)
    : _animations(std::make_shared<AnimationMap>()), _sprite(sprite)
{
    // A new controller has no work yet, so it names itself idle at once. This writes into the
    // sprite, whose idleAnimation_ member must already be initialized by then.
    noteIdle();
}

PxAnimationController::~PxAnimationController()
{
    // Otherwise the sprite's idleAnimation_ could go on pointing at a freed controller.
    forgetSprite();
}

void PxAnimationController::noteIdle()
{
    if (_sprite == nullptr)
        return;
    // Idle means neither a current animation nor a prerotation. When there is work, the pointer is
    // cleared only if it names this controller, so another controller's entry is left alone.
    if (!_curAnim && !_prerotated)
        _sprite->idleAnimation_ = this;
    else if (_sprite->idleAnimation_ == this)
        _sprite->idleAnimation_ = nullptr;
}

void PxAnimationController::forgetSprite()
{
    // The sprite's pointer is cleared while _sprite still leads to it. Once _sprite is null,
    // noteIdle returns early and cannot register this controller again.
    if (_sprite != nullptr && _sprite->idleAnimation_ == this)
        _sprite->idleAnimation_ = nullptr;
    _sprite = nullptr;
}

void PxAnimationController::setCurrent(std::shared_ptr<PxAnimation> anim)
{
    _curAnim = std::move(anim);
    // Must follow the assignment, since noteIdle reads _curAnim to decide.
    noteIdle();
}

void PxAnimationController::setPrerotated(std::shared_ptr<PxPrerotatedAnimation> prerotated)
{
    _prerotated = std::move(prerotated);
    noteIdle();
}

void PxAnimationController::update(double elapsed)
{
    if (_curAnim)
    {
        // Held: a callback may remove the animation while it steps.
        const auto anim = _curAnim;
        anim->update(elapsed);
    }
    else if (_prerotated && _sprite != nullptr)
        _prerotated->set_angle(_sprite->get_angle());
}

PxAnimationController* PxAnimationController::copyFrom(PxAnimationController& controller)
{
    // Copying from itself would destroy the very animations that are about to be read.
    if (&controller == this)
        return this;
    destroyAnimations();
    if (controller._animations)
    {
        // add receives the list pointer itself, so when all indices fit this sprite no new list is
        // made here; add makes a copy only when it has to drop an index.
        for (const auto& [animName, anim] : *controller._animations)
            add(animName, anim->frames, anim->get_frameRate(), anim->looped, anim->flipX, anim->flipY);
    }
    if (controller._prerotated)
        createPrerotated();
    if (controller._curAnim && controller._curAnim->name)
        set_name(controller._curAnim->name);
    // Comes last because playing the copied animation can move the index; the source's shown frame
    // is meant to win.
    set_frameIndex(controller.frameIndex_);
    return this;
}

// A null controller means this one. The baked angle is read from the given controller's sprite,
// while the angle to show comes from this controller's own sprite, so the two can differ.
void PxAnimationController::createPrerotated(PxAnimationController* controller)
{
    destroyAnimations();
    if (controller == nullptr)
        controller = this;
    const double baked = controller->_sprite != nullptr ? controller->_sprite->bakedRotationAngle : 0;
    setPrerotated(std::make_shared<PxPrerotatedAnimation>(controller, baked));
    // Applied right away so that the frame fits the sprite's angle before the next update.
    if (_sprite != nullptr)
        _prerotated->set_angle(_sprite->get_angle());
}

void PxAnimationController::destroyAnimations()
{
    clearAnimations();
    clearPrerotated();
}

void PxAnimationController::destroy()
{
    if (_animations)
    {
        for (const auto& entry : *_animations)
            entry.second->destroy();
    }
    _animations = nullptr;
    clearPrerotated();
    setCurrent(nullptr);
    callback = nullptr;
    finishCallback = nullptr;
    // Must stay after clearPrerotated and setCurrent: both end in noteIdle, which registers this
    // controller as idle once neither is left, and forgetSprite takes that entry back.
    forgetSprite();
}

void PxAnimationController::clearPrerotated()
{
    if (_prerotated)
        _prerotated->destroy();
    setPrerotated(nullptr);
}

void PxAnimationController::clearAnimations()
{
    if (_animations)
    {
        // Taken out first: a destroy must not find a half-cleared map.
        const auto old = std::exchange(_animations, nullptr);
        for (const auto& entry : *old)
            entry.second->destroy();
    }
    // Made even when no map was attached, so the controller leaves here with an empty map rather
    // than a null one. A current animation that had been replaced in the map is only released
    // below, not destroyed.
    _animations = std::make_shared<AnimationMap>();
    setCurrent(nullptr);
}

void PxAnimationController::add(const std::string& animName, FrameList frames, double frameRate, bool looped,
                                bool flipX, bool flipY)
{
    if (!frames)
        return;
    const int32_t numFrames = get_frames();
    FrameList list = frames;
    // Runs from the end so that an erase shifts just the entries already checked. With 4 sprite
    // frames and {0, 5, 2, 7}, 7 goes first, 2 stays, 5 goes and {0, 2} is left.
    for (size_t i = list->size(); i-- > 0;)
    {
        if ((*list)[i] < numFrames)
            continue;
        // True at the first drop only; from then on list is the private copy. The copy has the
        // same length and order, so i still points at the same entry.
        if (list == frames)
            list = std::make_shared<std::vector<int32_t>>(*frames);
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (list->empty())
        return;
    storeAnimation(animName, std::move(list), frameRate, looped, flipX, flipY);
}

void PxAnimationController::add(const std::string& animName, const std::vector<int32_t>& frames,
                                double frameRate, bool looped, bool flipX, bool flipY)
{
    add(animName, std::make_shared<std::vector<int32_t>>(frames), frameRate, looped, flipX, flipY);
}

void PxAnimationController::remove(const std::string& animName)
{
    if (!_animations)
        return;
    auto it = _animations->find(animName);
    if (it == _animations->end())
        return;
    // Held by value: the erase below gives up the map's reference, and the animation must live
    // until its destroy.
    const auto anim = it->second;
    _animations->erase(it);
    // Compared by object, not by name. A current animation that was replaced under this name is a
    // different object and therefore stays current.
    if (anim == _curAnim)
        setCurrent(nullptr);
    anim->destroy();
}

void PxAnimationController::append(const std::string& animName, const std::vector<int32_t>& frames)
{
    const auto anim = getByName(animName);
    if (!anim || !anim->frames)
        return;
    const int32_t numFrames = get_frames();
    // The indices go straight into the live list, so a playing animation grows at once, and so
    // does any other animation sharing that list.
    for (int32_t index : frames)
        if (index < numFrames)
            anim->frames->push_back(index);
}

void PxAnimationController::addByNames(const std::string& animName,
                                       const std::vector<std::string>& frameNames, int32_t frameRate,
                                       bool looped, bool flipX, bool flipY)
{
    if (!spriteFrames())
        return;
    auto list = std::make_shared<std::vector<int32_t>>();
    byNamesHelper(*list, frameNames);
    // When no name was found, nothing is stored and an animation already held under animName stays
    // as it was.
    if (!list->empty())
        storeAnimation(animName, std::move(list), frameRate, looped, flipX, flipY);
}

void PxAnimationController::appendByNames(const std::string& animName,
                                          const std::vector<std::string>& frameNames)
{
    if (const auto anim = appendTarget(animName))
        byNamesHelper(*anim->frames, frameNames);
}

void PxAnimationController::addByStringIndices(const std::string& animName, const std::string& prefix,
                                               const std::vector<std::string>& indices,
                                               const std::string& postfix, int32_t frameRate, bool looped,
                                               bool flipX, bool flipY)
{
    if (!spriteFrames())
        return;
    auto list = std::make_shared<std::vector<int32_t>>();
    byStringIndicesHelper(*list, prefix, indices, postfix);
    if (!list->empty())
        storeAnimation(animName, std::move(list), frameRate, looped, flipX, flipY);
}

void PxAnimationController::appendByStringIndices(const std::string& animName, const std::string& prefix,
                                                  const std::vector<std::string>& indices,
                                                  const std::string& postfix)
{
    if (const auto anim = appendTarget(animName))
        byStringIndicesHelper(*anim->frames, prefix, indices, postfix);
}

void PxAnimationController::addByIndices(const std::string& animName, const std::string& prefix,
                                         const std::vector<int32_t>& indices, const std::string& postfix,
                                         int32_t frameRate, bool looped, bool flipX, bool flipY)
{
    if (!spriteFrames())
        return;
    auto list = std::make_shared<std::vector<int32_t>>();
    byIndicesHelper(*list, prefix, indices, postfix);
    if (!list->empty())
        storeAnimation(animName, std::move(list), frameRate, looped, flipX, flipY);
}

void PxAnimationController::appendByIndices(const std::string& animName, const std::string& prefix,
                                            const std::vector<int32_t>& indices, const std::string& postfix)
{
    if (const auto anim = appendTarget(animName))
        byIndicesHelper(*anim->frames, prefix, indices, postfix);
}

int32_t PxAnimationController::findSpriteFrame(const std::string& prefix, int32_t index,
                                               const std::string& postfix) const
{
    const auto* frames = spriteFrames();
    if (!frames)
        return -1;
    // Bounded by both the sprite's frame count and the list's length, in case the two differ. The
    // scan follows list order, so of several matches the lowest position is returned.
    const int32_t count = std::min(get_frames(), static_cast<int32_t>(frames->size()));
    for (int32_t i = 0; i < count; ++i)
    {
        const auto& frame = (*frames)[static_cast<size_t>(i)];
        if (!frame || !frame->name)
            continue;
        const std::string& frameName = *frame->name;
        if (!frameName.starts_with(prefix) || !frameName.ends_with(postfix))
            continue;
        // End of the number, exclusive. For "walk_12.png" with prefix "walk_" and postfix ".png",
        // the size is 11 and end is 7, so characters 5 and 6 are parsed: "12".
        const int64_t end = static_cast<int64_t>(frameName.size()) - static_cast<int64_t>(postfix.size());
        const auto number = rt::parseInt(rt::substring(frameName, static_cast<int64_t>(prefix.size()), end));
        if (number && *number == index)
            return i;
    }
    return -1;
}

void PxAnimationController::addByPrefix(const std::string& animName, const std::string& prefix,
                                        int32_t frameRate, bool looped, bool flipX, bool flipY)
{
    if (!spriteFrames())
        return;
    std::vector<std::shared_ptr<PxFrame>> found;
    findByPrefix(found, prefix);
    if (found.empty())
        return;
    auto list = std::make_shared<std::vector<int32_t>>();
    // The helper sorts found in place; this is a local vector of pointers, so the sprite's own
    // frame order does not change.
    byPrefixHelper(*list, found, prefix);
    if (!list->empty())
        storeAnimation(animName, std::move(list), frameRate, looped, flipX, flipY);
}

void PxAnimationController::appendByPrefix(const std::string& animName, const std::string& prefix)
{
    const auto anim = appendTarget(animName);
    if (!anim)
        return;
    std::vector<std::shared_ptr<PxFrame>> found;
    findByPrefix(found, prefix);
    if (!found.empty())
        byPrefixHelper(*anim->frames, found, prefix);
}

void PxAnimationController::play(const std::optional<std::string>& animName, bool force, bool reversed,
                                 int32_t frame)
{
    if (!animName)
    {
        // Drops the current animation but leaves the sprite's frame as it is.
        dropCurrent();
        return;
    }
    const auto anim = getByName(*animName);
    // Returns before the current animation is touched, so an unknown name does not interrupt it.
    if (!anim)
        return;
    bool oldFlipX = false;
    bool oldFlipY = false;
    // The old flips are taken only from a current animation with another name. When the same name
    // is played again they stay false, so a flipped animation marks the sprite dirty on each such
    // play and an unflipped one does not.
    if (_curAnim && _curAnim->name != animName)
    {
        oldFlipX = _curAnim->flipX;
        oldFlipY = _curAnim->flipY;
        _curAnim->stop();
    }
    // Current before it plays, so the frames it sets reach the sprite.
    setCurrent(anim);
    anim->play(force, reversed, frame);
    if ((anim->flipX != oldFlipX || anim->flipY != oldFlipY) && _sprite != nullptr)
        _sprite->dirty = true;
}

void PxAnimationController::reset()
{
    if (_curAnim)
        _curAnim->reset();
}

void PxAnimationController::finish()
{
    if (_curAnim)
        _curAnim->finish();
}

void PxAnimationController::stop()
{
    // Unlike play with a null name, this keeps the animation current, so a later resume or reverse
    // still reaches it.
    if (_curAnim)
        _curAnim->stop();
}

void PxAnimationController::pause()
{
    if (_curAnim)
        _curAnim->pause();
}

void PxAnimationController::resume()
{
    if (_curAnim)
        _curAnim->resume();
}

void PxAnimationController::reverse()
{
    if (_curAnim)
        _curAnim->reverse();
}

std::shared_ptr<PxAnimation> PxAnimationController::getByName(const std::string& animName) const
{
    if (!_animations)
        return nullptr;
    auto it = _animations->find(animName);
    return it == _animations->end() ? nullptr : it->second;
}

void PxAnimationController::randomFrame()
{
    // Dropped first, so that a running animation does not overwrite the random frame on the next
    // update and callback reports no animation name.
    dropCurrent();
    set_frameIndex(PxG::random->int_(0, get_frames() - 1));
}

void PxAnimationController::fireCallback()
{
    if (!callback)
        return;
    // An animation on {4, 5, 6} at position 1 that shows frame 5 is reported as its name, 1 and 5.
    // Without an animation, the same frame is reported as null, 5 and 5.
    if (_curAnim)
        callback(_curAnim->name, _curAnim->get_curFrame(), frameIndex_);
    else
        callback(std::nullopt, frameIndex_, frameIndex_);
}

void PxAnimationController::fireFinishCallback(const std::string& animName)
{
    if (finishCallback)
        finishCallback(animName);
}

void PxAnimationController::byNamesHelper(std::vector<int32_t>& addTo,
                                          const std::vector<std::string>& frameNames) const
{
    // Needs a sprite with a frame collection; the add and append methods make sure of that through
    // spriteFrames before they call. Unknown names are skipped, and the given order and repeats
    // are kept.
    const auto& collection = _sprite->get_frames();
    for (const auto& frameName : frameNames)
    {
        auto it = collection->framesHash.find(frameName);
        if (it != collection->framesHash.end())
            addTo.push_back(getFrameIndex(it->second.get()));
    }
}

void PxAnimationController::byStringIndicesHelper(std::vector<int32_t>& addTo, const std::string& prefix,
                                                  const std::vector<std::string>& indices,
                                                  const std::string& postfix) const
{
    std::vector<std::string> names;
    names.reserve(indices.size());
    // The pieces are joined into exact names, so "run_", "07" and ".png" find just "run_07.png".
    // addByIndices compares parsed numbers instead.
    for (const auto& index : indices)
        names.push_back(prefix + index + postfix);
    byNamesHelper(addTo, names);
}

void PxAnimationController::byIndicesHelper(std::vector<int32_t>& addTo, const std::string& prefix,
                                            const std::vector<int32_t>& indices,
                                            const std::string& postfix) const
{
    // Each index costs a full scan of the frame list at worst. Indices without a matching frame
    // are skipped, so the result can be shorter than indices.
    for (int32_t index : indices)
    {
        const int32_t found = findSpriteFrame(prefix, index, postfix);
        if (found != -1)
            addTo.push_back(found);
    }
}

void PxAnimationController::byPrefixHelper(std::vector<int32_t>& addTo,
                                           std::vector<std::shared_ptr<PxFrame>>& frames,
                                           const std::string& prefix) const
{
    if (frames.empty())
        return;
    // The postfix (from the first "." after the prefix) is measured on the first frame only.
    const std::string& first = frames[0]->name.value_or("");
    // With prefix "walk" and a first frame "walk12.png", the dot is at 6 and the postfix length is
    // 10 - 6 = 4. A name without a dot after the prefix gives 0.
    const size_t dot = first.find('.', prefix.size());
    const size_t postfixLength = dot == std::string::npos ? 0 : first.size() - dot;
    PxFrame::sort(frames, static_cast<int32_t>(prefix.size()), static_cast<int32_t>(postfixLength));
    for (const auto& frame : frames)
        addTo.push_back(getFrameIndex(frame.get()));
}

void PxAnimationController::findByPrefix(std::vector<std::shared_ptr<PxFrame>>& into,
                                         const std::string& prefix) const
{
    const auto* frames = spriteFrames();
    if (!frames)
        return;
    // Only non-null frames that have a name are collected, which lets byPrefixHelper dereference
    // them without checks.
    for (const auto& frame : *frames)
        if (frame && frame->name && frame->name->starts_with(prefix))
            into.push_back(frame);
}

int32_t PxAnimationController::getFrameIndex(const PxFrame* frame) const
{
    const auto* frames = spriteFrames();
    if (!frames)
        return -1;
    for (size_t i = 0; i < frames->size(); ++i)
        if ((*frames)[i].get() == frame)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t PxAnimationController::set_frameIndex(int32_t frame)
{
    const auto* frames = spriteFrames();
    // A non-null list also proves that _sprite is set, so numFrames can be read. Returning here
    // skips callback too.
    if (!frames || _sprite->numFrames <= 0)
        return frameIndex_;
    // With 8 frames, 10 becomes 2 and 8 becomes 0, while -1 stays -1, falls outside the list and
    // hands the sprite a null frame.
    frame = rt::mod32(frame, _sprite->numFrames);
    const bool inList = frame >= 0 && static_cast<size_t>(frame) < frames->size();
    _sprite->set_frame(inList ? (*frames)[static_cast<size_t>(frame)] : nullptr);
    frameIndex_ = frame;
    // Fired after the sprite and frameIndex_ are both updated, so the callback sees the new state.
    // If it sets another frame, the return below gives that later index.
    fireCallback();
    return frameIndex_;
}

std::shared_ptr<PxAnimation> PxAnimationController::set_curAnim(std::shared_ptr<PxAnimation> anim)
{
    // Setting the animation that is already current neither stops nor replays it. Null stops the
    // old one and leaves none current.
    if (anim != _curAnim)
    {
        if (_curAnim)
            _curAnim->stop();
        if (anim)
            anim->play();
    }
    setCurrent(anim);
    return anim;
}

std::optional<std::string> PxAnimationController::get_name() const
{
    return _curAnim ? _curAnim->name : std::nullopt;
}

std::optional<std::string> PxAnimationController::set_name(const std::optional<std::string>& value)
{
    play(value);
    return value;
}

std::optional<std::string> PxAnimationController::get_frameName() const
{
    if (_sprite == nullptr || !_sprite->get_frame())
        return std::nullopt;
    return _sprite->get_frame()->name;
}

std::string PxAnimationController::set_frameName(const std::string& value)
{
    const auto* frames = spriteFrames();
    if (!frames)
        return value;
    const auto& hash = _sprite->get_frames()->framesHash;
    auto it = hash.find(value);
    // An unknown name leaves both the current animation and the shown frame alone.
    if (it == hash.end())
        return value;
    // Stopped before the frame is set, as otherwise the animation's next step would replace the
    // chosen frame.
    dropCurrent();
    if (it->second)
        set_frameIndex(getFrameIndex(it->second.get()));
    return value;
}

bool PxAnimationController::get_paused() const
{
    return _curAnim ? _curAnim->paused : false;
}

bool PxAnimationController::set_paused(bool value)
{
    if (_curAnim)
    {
        if (value)
            _curAnim->pause();
        else
            _curAnim->resume();
    }
    // Gives back the requested value even when there is no current animation to act on; get_paused
    // then still answers false.
    return value;
}

bool PxAnimationController::get_finished() const
{
    // Having no animation counts as finished, though get_paused reports it as not paused.
    return _curAnim ? _curAnim->finished : true;
}

bool PxAnimationController::set_finished(bool value)
{
    // Setting false has no effect: a finished animation is started again through play, not through
    // this setter.
    if (value && _curAnim)
        _curAnim->finish();
    return value;
}

int32_t PxAnimationController::get_frames() const
{
    return _sprite != nullptr ? _sprite->numFrames : 0;
}

void PxAnimationController::storeAnimation(const std::string& animName, FrameList frames, double frameRate,
                                           bool looped, bool flipX, bool flipY)
{
    // The map is null after destroy or while it is detached, so a fresh one is made on demand.
    if (!_animations)
        _animations = std::make_shared<AnimationMap>();
    auto anim =
        std::make_shared<PxAnimation>(this, animName, std::move(frames), frameRate, looped, flipX, flipY);
    (*_animations)[animName] = std::move(anim);
}

std::shared_ptr<PxAnimation> PxAnimationController::appendTarget(const std::string& animName) const
{
    // Null covers three cases: the sprite has no frames to look up, the name is unknown, or the
    // animation has lost its list by being destroyed.
    if (!spriteFrames())
        return nullptr;
    auto anim = getByName(animName);
    return anim && anim->frames ? anim : nullptr;
}

const std::vector<std::shared_ptr<PxFrame>>* PxAnimationController::spriteFrames() const
{
    if (_sprite == nullptr || !_sprite->get_frames())
        return nullptr;
    // Points into the collection the sprite holds, so the result is for immediate use and must not
    // be kept across a change of the sprite's frames.
    return &_sprite->get_frames()->frames;
}

void PxAnimationController::dropCurrent()
{
    if (_curAnim)
    {
        // setCurrent merely releases the pointer, so the stop has to come first. The animation
        // usually stays in the map and would otherwise be left there marked as running.
        _curAnim->stop();
        setCurrent(nullptr);
    }
}

} // namespace pxl
