#pragma once
#include "pxl/animation/PxAnimation.h"
#include "pxl/util/PxPrefetch.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pxl
{

class PxFrame;
class PxPrerotatedAnimation;
class PxSprite;

// The named frame animations of one sprite, the current one among them, and the index of the
// sprite's shown frame. Every change of that index goes through set_frameIndex, which shows the
// frame and fires `callback`.
//
// Animation frame lists hold indices into the sprite's frame list. Names are compared exactly.
// In prerotated mode (after createPrerotated) the sprite's angle picks the frame while no
// animation is current.
class PxAnimationController : public std::enable_shared_from_this<PxAnimationController>
{
public:
    using FrameList = PxAnimation::FrameList;
    using AnimationMap = std::map<std::string, std::shared_ptr<PxAnimation>>;
    // (current animation's name or null, its curFrame or frameIndex without one, frameIndex)
    using FrameCallback = std::function<void(const std::optional<std::string>&, int32_t, int32_t)>;
    using FinishCallback = std::function<void(const std::string&)>;

    static constexpr double DEFAULT_FRAME_RATE = 30;

    FrameCallback callback;
    FinishCallback finishCallback;

    explicit PxAnimationController(PxSprite* sprite);
    PxAnimationController(const PxAnimationController&) = delete;
    PxAnimationController& operator=(const PxAnimationController&) = delete;
    ~PxAnimationController();

    // Advances the current animation; without one, a prerotated controller follows the angle.
    void update(double elapsed);
    // Copies of the other's animations (indices beyond this sprite's frames dropped), its
    // prerotated mode, its current animation (played anew) and its frameIndex.
    PxAnimationController* copyFrom(PxAnimationController& controller);
    void createPrerotated(PxAnimationController* controller = nullptr);
    void destroyAnimations();
    void destroy();
    void clearPrerotated();
    // The map may be detached (null) by PxSprite::setFrames: then nothing is destroyed.
    void clearAnimations();

    // Indices at or beyond the sprite's frame count are dropped (from a copy: the caller's list is
    // never changed); an empty result adds nothing. A replaced animation is not destroyed: when it
    // is current it stays current, and keeps playing, until the next play.
    void add(const std::string& name, FrameList frames, double frameRate = DEFAULT_FRAME_RATE,
             bool looped = true, bool flipX = false, bool flipY = false);
    void add(const std::string& name, const std::vector<int32_t>& frames,
             double frameRate = DEFAULT_FRAME_RATE, bool looped = true, bool flipX = false,
             bool flipY = false);
    void add(const std::string& name, std::initializer_list<int32_t> frames,
             double frameRate = DEFAULT_FRAME_RATE, bool looped = true, bool flipX = false,
             bool flipY = false)
    {
        add(name, std::vector<int32_t>(frames), frameRate, looped, flipX, flipY);
    }
    // Destroys the named animation; when it was current there is no current animation any more.
    void remove(const std::string& name);
    void append(const std::string& name, const std::vector<int32_t>& frames);
    void addByNames(const std::string& name, const std::vector<std::string>& frameNames,
                    int32_t frameRate = 30, bool looped = true, bool flipX = false, bool flipY = false);
    void appendByNames(const std::string& name, const std::vector<std::string>& frameNames);
    void addByStringIndices(const std::string& name, const std::string& prefix,
                            const std::vector<std::string>& indices, const std::string& postfix,
                            int32_t frameRate = 30, bool looped = true, bool flipX = false,
                            bool flipY = false);
    void appendByStringIndices(const std::string& name, const std::string& prefix,
                               const std::vector<std::string>& indices, const std::string& postfix);
    void addByIndices(const std::string& name, const std::string& prefix, const std::vector<int32_t>& indices,
                      const std::string& postfix, int32_t frameRate = 30, bool looped = true,
                      bool flipX = false, bool flipY = false);
    void appendByIndices(const std::string& name, const std::string& prefix,
                         const std::vector<int32_t>& indices, const std::string& postfix);
    // Position of the first frame named prefix + a number equal to index + postfix; -1 when none.
    int32_t findSpriteFrame(const std::string& prefix, int32_t index, const std::string& postfix) const;
    // Every frame whose name starts with the prefix, ordered by the number after it.
    void addByPrefix(const std::string& name, const std::string& prefix, int32_t frameRate = 30,
                     bool looped = true, bool flipX = false, bool flipY = false);
    void appendByPrefix(const std::string& name, const std::string& prefix);

    // Null stops and drops the current animation; an unknown name does nothing.
    void play(const std::optional<std::string>& animName, bool force = false, bool reversed = false,
              int32_t frame = 0);
    void reset();
    void finish();
    void stop();
    void pause();
    void resume();
    void reverse();
    std::shared_ptr<PxAnimation> getByName(const std::string& name) const;
    void randomFrame();
    void fireCallback();
    void fireFinishCallback(const std::string& name);

    void byNamesHelper(std::vector<int32_t>& addTo, const std::vector<std::string>& frameNames) const;
    void byStringIndicesHelper(std::vector<int32_t>& addTo, const std::string& prefix,
                               const std::vector<std::string>& indices, const std::string& postfix) const;
    void byIndicesHelper(std::vector<int32_t>& addTo, const std::string& prefix,
                         const std::vector<int32_t>& indices, const std::string& postfix) const;
    void byPrefixHelper(std::vector<int32_t>& addTo, std::vector<std::shared_ptr<PxFrame>>& frames,
                        const std::string& prefix) const;
    void findByPrefix(std::vector<std::shared_ptr<PxFrame>>& into, const std::string& prefix) const;
    // Position of that very frame object in the sprite's frame list; -1 when absent.
    int32_t getFrameIndex(const PxFrame* frame) const;

    // --- properties
    int32_t get_frameIndex() const { return frameIndex_; }
    // Reduced modulo the sprite's frame count (sign of the value kept); nothing happens while the
    // sprite has no frames.
    int32_t set_frameIndex(int32_t frame);
    const std::shared_ptr<PxAnimation>& get_curAnim() const { return _curAnim; }
    // The new animation is played before it becomes current, so its first frame is not shown.
    std::shared_ptr<PxAnimation> set_curAnim(std::shared_ptr<PxAnimation> anim);
    std::optional<std::string> get_name() const;
    std::optional<std::string> set_name(const std::optional<std::string>& value);
    // The name of the sprite's current frame; null without a frame.
    std::optional<std::string> get_frameName() const;
    std::string set_frameName(const std::string& value);
    bool get_paused() const;
    bool set_paused(bool value);
    bool get_finished() const;
    bool set_finished(bool value);
    int32_t get_frames() const;

    // A hint: asks for the lines update() reads (see PxObject::prefetchForUpdate).
    void prefetchForUpdate() const
    {
        prefetchLine(&_prerotated);
        prefetchLine(reinterpret_cast<const char*>(&_curAnim + 1) - 1);
    }

    // The sprite is being freed: from now on the controller works without one.
    void detachSprite(const PxSprite* sprite)
    {
        if (_sprite == sprite)
            forgetSprite();
    }

    // The named animations: PxSprite::setFrames detaches and re-attaches them to keep them.
    std::shared_ptr<AnimationMap> _animations;
    const std::shared_ptr<PxPrerotatedAnimation>& get_prerotated() const { return _prerotated; }

private:
    // Written only through setPrerotated and setCurrent, which keep the sprite told whether
    // update() has anything to do (see noteIdle).
    std::shared_ptr<PxPrerotatedAnimation> _prerotated;
    // Beside _prerotated, as update() reads the two for every sprite.
    std::shared_ptr<PxAnimation> _curAnim;
    int32_t frameIndex_ = -1;
    // Not owned: the sprite owns this controller. Null once destroyed or once the sprite is freed
    // (PxSprite's destructor detaches it), since others may hold the controller longer.
    PxSprite* _sprite = nullptr;

    void storeAnimation(const std::string& name, FrameList frames, double frameRate, bool looped, bool flipX,
                        bool flipY);
    std::shared_ptr<PxAnimation> appendTarget(const std::string& name) const;
    const std::vector<std::shared_ptr<PxFrame>>* spriteFrames() const;
    // Stops the current animation and drops it.
    void dropCurrent();
    void setCurrent(std::shared_ptr<PxAnimation> anim);
    void setPrerotated(std::shared_ptr<PxPrerotatedAnimation> prerotated);
    // Tells the sprite whether update() would do nothing (no current animation, no prerotation):
    // the sprite then skips the call, and with many sprites each call is a trip to memory of its
    // own. The sprite trusts only the controller it names, and only while that one is its
    // animation; a controller clears the name when it has work again, loses its sprite or dies.
    void noteIdle();
    void forgetSprite();
};

} // namespace pxl
