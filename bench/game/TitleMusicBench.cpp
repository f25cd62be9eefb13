// The title's music as the audio thread plays it: the embedded Ogg Vorbis stream read while it plays,
// looped, on the one mixer, rendered in device-sized blocks (1024 frames) as SDL's callback asks for
// them. Prints the time per second of sound and a checksum of every sample rendered, so a change of
// the mixer or the reader can be checked to leave the output exactly as it was; under callgrind only
// the mixing counts (the dump "mixed"), so instructions per second of sound are its total / SECONDS.
// Prints one line:
//   music seconds=<s> ms_per_second=… checksum=<hex>
// usage: bench_music [SECONDS] [BLOCK]   (60 and 1024 by default)
#include "displaykit/media/AudioDecoder.h"
#include "displaykit/media/SoundMixer.h"
#include "displaykit/utils/Assets.h"

#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv)
{
    const int64_t seconds = argc > 1 ? std::atoll(argv[1]) : 60;
    const int32_t block = argc > 2 ? std::atoi(argv[2]) : 1024;
    if (seconds < 1 || block < 1)
    {
        std::fprintf(stderr, "usage: %s [SECONDS] [BLOCK]\n", argv[0]);
        return 2;
    }
    const auto bytes = displaykit::Assets::getBytes("assets/music/title.ogg");
    if (!bytes)
    {
        std::fprintf(stderr, "no title music among the embedded assets\n");
        return 1;
    }
    const displaykit::AudioData audio = displaykit::loadAudio(*bytes);
    if (!audio.encoded)
    {
        std::fprintf(stderr, "the title music is not read while it plays\n");
        return 1;
    }
    displaykit::SoundMixer& mixer = displaykit::SoundMixer::instance();
    mixer.setDriven(true);
    // The title's own level: the music's volume, centred; looped for as long as the run lasts.
    const int32_t id = mixer.play(audio.encoded->reader(), audio.encoded->frames(), 0, 1 << 20, 0.5, 0);
    if (!id)
        return 1;

    std::vector<float> out(size_t(block) * 2);
    uint64_t checksum = 1469598103934665603ull; // FNV-1a over the samples' bits
    const int64_t frames = seconds * displaykit::PcmBuffer::SAMPLE_RATE;
    CALLGRIND_ZERO_STATS;
    const auto start = std::chrono::steady_clock::now();
    for (int64_t done = 0; done < frames; done += block)
    {
        mixer.mix(out.data(), block);
        for (float sample : out)
        {
            uint32_t bits;
            std::memcpy(&bits, &sample, 4);
            checksum = (checksum ^ bits) * 1099511628211ull;
        }
    }
    const auto end = std::chrono::steady_clock::now();
    CALLGRIND_DUMP_STATS_AT("mixed");
    mixer.stop(id);
    mixer.setDriven(false);
    const double ms = std::chrono::duration<double, std::milli>(end - start).count();
    std::printf("music seconds=%lld ms_per_second=%.3f checksum=%016llx\n", static_cast<long long>(seconds),
                ms / double(seconds), static_cast<unsigned long long>(checksum));
    return 0;
}
