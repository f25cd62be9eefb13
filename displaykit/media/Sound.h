#pragma once
#include "displaykit/events/EventDispatcher.h"
#include "displaykit/media/PcmBuffer.h"
#include "displaykit/media/SoundChannel.h"
#include "displaykit/media/SoundStream.h"
#include "displaykit/media/SoundTransform.h"
#include "displaykit/net/URLRequest.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace displaykit
{

// Sound data, decoded once (or, for a long sound, read while it plays); every play gives a new
// channel over the same samples.
class Sound : public EventDispatcher, public std::enable_shared_from_this<Sound>
{
public:
    // An empty sound: length 0, plays nothing.
    Sound() = default;
    explicit Sound(std::shared_ptr<const PcmBuffer> pcm) : audio_{std::move(pcm), nullptr} {}
    explicit Sound(AudioData audio) : audio_(std::move(audio)) {}

    // WAV or Ogg bytes; null, with the reason traced, for unreadable or truncated data. A sound that
    // plays from its bytes (see loadAudio) keeps them through keeper, or a copy without one.
    static std::shared_ptr<Sound> fromBytes(std::string_view bytes, const std::string& name = "",
                                            std::shared_ptr<const void> keeper = nullptr);

    // Length in whole milliseconds.
    double get_length() const;
    const std::optional<ID3Info>& get_id3() const { return id3_; }

    // Starts playing at startTime (ms), max(1, loops) times, with the transform. Null when there is
    // no audio output, every channel is busy, or the sound has no data.
    std::shared_ptr<SoundChannel> play(double startTime = 0, int32_t loops = 0,
                                       const SoundTransform* transform = nullptr);

    // Streams the sound from an address (see readSoundStream) into this empty sound. A local file
    // is read at once; an https address is fetched on a thread of its own and arrives with a later
    // deliverStreams. Meanwhile play gives channels that wait and start, at their start time, when
    // the samples come. Tags, when the stream has any, arrive with the samples and send "id3".
    // A failure is traced: the sound stays empty and waiting channels complete at once. A sound
    // loads once; a second load is traced and ignored.
    void load(const std::string& url);
    void load(const URLRequest& request) { load(request.url); }
    // An https stream has been asked for and has not arrived yet.
    bool loading() const { return loading_; }

    // The samples of a sound decoded whole; null for one read while it plays.
    const std::shared_ptr<const PcmBuffer>& pcm() const { return audio_.pcm; }

    // Certificate authorities that https streams are verified against.
    static std::string streamCaFile;
    // Hands the streams that have arrived to their sounds. Runs on the main thread once per frame
    // (registered by SoundMixer::start); tests call it directly.
    static void deliverStreams();
    // Forgets streams still on their way (they arrive to nobody) and restores streamCaFile.
    static void resetStreams();

private:
    struct Waiting
    {
        std::shared_ptr<SoundChannel> channel;
        double startTime;
        int32_t loops;
    };

    AudioData audio_;
    std::optional<ID3Info> id3_;
    bool loadAsked_ = false;
    bool loading_ = false;
    std::vector<Waiting> waiting_;

    void arrive(const std::string& url, StreamedSound streamed);
    // The mixer channel's id, 0 when none could start.
    int32_t startMixer(double startTime, int32_t loops, const SoundTransform& transform) const;
};

} // namespace displaykit
