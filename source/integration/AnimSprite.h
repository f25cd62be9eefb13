#pragma once
#include "pxl/PxSprite.h"
#include "pxl/animation/PxAnimationController.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AnimSprite;

// Integration: stand-in for the engine's animation controller (the sprite's `animation`), with only
// what the board's sprites use: frameIndex, add, addByPrefix, play, finished and finishCallback. Once the
// engine's PxSprite carries its own controller, the game's sprites derive from PxSprite again and
// this class goes.
class SpriteAnimation
{
public:
    explicit SpriteAnimation(AnimSprite* owner) : owner_(owner) {}

    std::function<void(const std::string&)> finishCallback;

    int32_t get_frameIndex() const;
    // Taken modulo the number of frames; nothing happens while the sprite has no frames.
    int32_t set_frameIndex(int32_t index);
    // Frames at or beyond the sprite's frame count are dropped.
    void add(const std::string& name, const std::vector<int32_t>& frames, double frameRate = 30,
             bool looped = true);
    // Every frame whose name begins with the prefix, ordered by the number that follows the prefix
    // (frame 2 before frame 10); nothing is defined when no frame matches.
    void addByPrefix(const std::string& name, const std::string& prefix, double frameRate = 30,
                     bool looped = true);
    void play(const std::string& name, bool force = false);
    bool get_finished() const { return finished_; }
    const std::string& get_name() const { return current_; }
    void update(double elapsed);

private:
    struct Clip
    {
        std::vector<int32_t> frames;
        double frameRate = 30;
        bool looped = true;
    };
    AnimSprite* owner_;
    std::map<std::string, Clip> clips_;
    std::string current_;
    size_t curFrame_ = 0;
    double timer_ = 0;
    bool finished_ = true;
    bool playing_ = false;
};

// Integration: a sprite with the stand-in animation controller above.
class AnimSprite : public pxl::PxSprite
{
public:
    AnimSprite(double X = 0, double Y = 0, const pxl::GraphicSource& graphic = nullptr);

    std::unique_ptr<SpriteAnimation> animation;

    void update(double elapsed) override;

private:
    friend class SpriteAnimation;
    int32_t shownFrame() const { return pxl::PxSprite::animation->get_frameIndex(); }
    void showFrame(int32_t index);
};
