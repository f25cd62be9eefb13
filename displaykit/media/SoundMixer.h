#pragma once
#include "displaykit/media/AudioDecoder.h"
#include "displaykit/media/PcmBuffer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace hostkit
{
class Application;
}

namespace displaykit
{

// The one mixer behind the audio device. The main thread starts, changes and stops channels; the
// audio thread (or a test, through mix) renders them. Rendering takes the lock briefly and never
// allocates or frees: finished channels are only marked, and the main thread releases them when it
// collects the completions. A channel that plays encoded audio gets its reader, buffers included,
// when it starts on the main thread; rendering reads it a block at a time, so Vorbis decoding and
// seeking back for a loop run on the audio thread under the lock (the decoder keeps its own memory).
class SoundMixer
{
public:
    static constexpr int MAX_CHANNELS = 32;

    static SoundMixer& instance();

    SoundMixer();
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // Opens the audio device (44100 Hz stereo float) and has the application deliver completions
    // every frame. Without a device, sounds give no channel; this is traced, not an error.
    bool start(hostkit::Application& application);
    bool openDevice();
    void closeDevice();
    // Lets channels play without a device, rendered only by calls to mix (tests, benchmarks).
    void setDriven(bool driven);
    bool available() const;

    // Starts a channel at startMs, played max(1, plays) times. Returns its id, or 0 when the mixer
    // has no output or every channel is busy.
    int32_t play(std::shared_ptr<const PcmBuffer> pcm, double startMs, int32_t plays, double volume,
                 double pan);
    // The same for a sound read while it plays; reader is at its first frame.
    int32_t play(std::unique_ptr<AudioReader> reader, size_t frames, double startMs, int32_t plays,
                 double volume, double pan);
    void stop(int32_t id);
    void setTransform(int32_t id, double volume, double pan);
    // Playback position in milliseconds; the last position once the channel has finished.
    double position(int32_t id) const;
    // Peak amplitudes (0..1) of the channel's output in the last rendered block.
    double leftPeak(int32_t id) const;
    double rightPeak(int32_t id) const;
    int32_t activeChannels() const;

    // Renders frames of interleaved stereo float into out, replacing its content.
    void mix(float* out, int32_t frames);
    struct Completion
    {
        int32_t id = 0;
        double position = 0;
        double leftPeak = 0;
        double rightPeak = 0;
    };
    // The channels that finished since the last call, in order, with their final state; releases them.
    std::vector<Completion> takeCompleted();

private:
    struct Channel
    {
        int32_t id = 0;
        std::shared_ptr<const PcmBuffer> pcm;
        std::unique_ptr<AudioReader> reader; // instead of pcm
        size_t frames = 0;
        size_t frame = 0;
        size_t startFrame = 0;
        int32_t playsLeft = 0;
        float volume = 1;
        float pan = 0;
        float leftPeak = 0;
        float rightPeak = 0;
        bool playing = false;
    };

    // What a channel's slot holds once it is freed; released by the caller, outside the lock.
    struct Released
    {
        std::shared_ptr<const PcmBuffer> pcm;
        std::unique_ptr<AudioReader> reader;
    };
    static Released release(Channel& channel);
    int32_t start(std::shared_ptr<const PcmBuffer> pcm, std::unique_ptr<AudioReader> reader, size_t frames,
                  double startMs, int32_t plays, double volume, double pan);
    Channel* find(int32_t id);
    const Channel* find(int32_t id) const;
    void renderChannel(Channel& channel, float* out, int32_t frames);

    mutable std::mutex mutex_;
    std::array<Channel, MAX_CHANNELS> channels_;
    std::array<int32_t, MAX_CHANNELS> completed_{};
    size_t completedCount_ = 0;
    int32_t nextId_ = 1;
    uint32_t device_ = 0;
    bool driven_ = false;
};

} // namespace displaykit
