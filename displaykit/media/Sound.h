#pragma once
#include "displaykit/events/EventDispatcher.h"
#include "displaykit/media/PcmBuffer.h"
#include "displaykit/media/SoundChannel.h"
#include "displaykit/media/SoundTransform.h"
#include "displaykit/net/URLRequest.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace displaykit
{

// Tags of a streamed sound.
struct ID3Info
{
    std::string songName;
    std::string artist;
};

// Sound data, decoded once; every play gives a new channel over the same samples.
class Sound : public EventDispatcher, public std::enable_shared_from_this<Sound>
{
public:
    // An empty sound: length 0, plays nothing.
    Sound() = default;
    explicit Sound(std::shared_ptr<const PcmBuffer> pcm) : pcm_(std::move(pcm)) {}

    // WAV or Ogg bytes; null, with the reason traced, for unreadable or truncated data.
    static std::shared_ptr<Sound> fromBytes(std::string_view bytes, const std::string& name = "");

    // Length in whole milliseconds.
    double get_length() const;
    const std::optional<ID3Info>& get_id3() const { return id3_; }

    // Starts playing at startTime (ms), max(1, loops) times, with the transform. Null when there is
    // no audio output, every channel is busy, or the sound has no data.
    std::shared_ptr<SoundChannel> play(double startTime = 0, int32_t loops = 0,
                                       const SoundTransform* transform = nullptr);

    // Streaming from addresses is not offered: the sound stays empty and the refusal is traced.
    void load(const std::string& url);
    void load(const URLRequest& request) { load(request.url); }

    const std::shared_ptr<const PcmBuffer>& pcm() const { return pcm_; }

private:
    std::shared_ptr<const PcmBuffer> pcm_;
    std::optional<ID3Info> id3_;
};

} // namespace displaykit
