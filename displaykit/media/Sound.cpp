#include "displaykit/media/Sound.h"

#include "displaykit/media/AudioDecoder.h"
#include "displaykit/media/SoundMixer.h"
#include "runtime/Trace.h"

#include <cmath>

namespace displaykit
{

std::shared_ptr<Sound> Sound::fromBytes(std::string_view bytes, const std::string& name)
{
    std::string error;
    auto pcm = decodeAudio(bytes, &error);
    if (!pcm)
    {
        rt::trace("Could not decode sound" + (name.empty() ? std::string() : " \"" + name + "\"") + ": " +
                  error);
        return nullptr;
    }
    return std::make_shared<Sound>(std::move(pcm));
}

double Sound::get_length() const
{
    return pcm_ ? std::round(pcm_->lengthMs()) : 0;
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int32_t loops, const SoundTransform* transform)
{
    if (!pcm_)
        return nullptr;
    const SoundTransform t = transform ? *transform : SoundTransform{};
    const int32_t id = SoundMixer::instance().play(pcm_, startTime, loops, t.volume, t.pan);
    if (!id)
        return nullptr;
    return SoundChannel::start(id, t);
}

void Sound::load(const std::string& url)
{
    rt::trace("Sound streaming is not supported: " + url);
}

} // namespace displaykit
