// The sound decoders (WAV and Ogg Vorbis, then resampling) on arbitrary bytes: they must never
// crash, hang or make a sound longer than the stated limit.
#include "displaykit/media/AudioDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto pcm =
        displaykit::decodeAudio(std::string_view(reinterpret_cast<const char*>(data), size), &error);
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
