// The sound decoders (WAV and Ogg Vorbis, then resampling) on arbitrary bytes: they must never
// crash, hang or make a sound longer than the stated limit. The same bytes are read as a sound that
// plays from them, from the start and from its middle: never beyond its stated length.
#include "displaykit/media/AudioDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const displaykit::AudioData audio = displaykit::loadAudio(bytes); audio.encoded)
        for (size_t from : {size_t(0), audio.encoded->frames() / 2})
        {
            auto reader = audio.encoded->reader();
            if (!reader || !reader->seek(from))
                continue;
            size_t read = from;
            while (const size_t n = reader->read(4096).size() / 2)
                if ((read += n) > audio.encoded->frames())
                    std::abort();
        }
    std::string error;
    const auto pcm = displaykit::decodeAudio(bytes, &error);
    if (!pcm)
    {
        if (error.empty())
            std::abort();
        return 0;
    }
    // One frame of slack for the rounding of the rate conversion.
    const size_t maxFrames = size_t(displaykit::kMaxSoundSeconds) * displaykit::PcmBuffer::SAMPLE_RATE + 1;
    if (pcm->samples.size() % 2 != 0 || pcm->frames() > maxFrames)
        std::abort();
    return 0;
}
