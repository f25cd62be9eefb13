#pragma once
#include "displaykit/events/EventDispatcher.h"
#include "displaykit/media/SoundTransform.h"

#include <cstdint>
#include <memory>

namespace displaykit
{

// One playback of a Sound. Dispatches "soundComplete" (Event::SOUND_COMPLETE) from the main loop when it
// plays to its end; a stopped channel does not complete.
class SoundChannel : public EventDispatcher, public std::enable_shared_from_this<SoundChannel>
{
public:
    SoundChannel(int32_t mixerId, const SoundTransform& transform);
    // A channel for a mixer channel that has just started; kept alive while it plays.
    static std::shared_ptr<SoundChannel> start(int32_t mixerId, const SoundTransform& transform);
    // A channel of a sound whose samples are still on their way: it stays at its start position
    // until begin (the samples came) or endWaiting (they never will). stop cancels it.
    static std::shared_ptr<SoundChannel> waitingAt(double startMs, const SoundTransform& transform);
    bool waiting() const { return waiting_; }
    // The waiting channel plays on the mixer channel that has just started.
    void begin(int32_t mixerId);
    // The waiting channel ends as a channel that played to its end: "soundComplete" is sent.
    void endWaiting();
    ~SoundChannel() override;
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // Milliseconds into the sound.
    double get_position() const;
    double get_leftPeak() const;
    double get_rightPeak() const;
    SoundTransform get_soundTransform() const { return transform_; }
    SoundTransform set_soundTransform(const SoundTransform& transform);
    void stop();
    bool playing() const { return mixerId_ != 0; }

    // Sends "soundComplete" for every channel that has finished since the last call. Runs on the
    // main thread once per frame (registered by SoundMixer::start); tests call it directly.
    static void deliverCompletions();

private:
    void finish(double position, double leftPeak, double rightPeak);

    int32_t mixerId_ = 0;
    bool waiting_ = false;
    SoundTransform transform_;
    double finalPosition_ = 0;
    double finalLeftPeak_ = 0;
    double finalRightPeak_ = 0;
};

} // namespace displaykit
