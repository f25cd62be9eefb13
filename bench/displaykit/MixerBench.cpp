#include "displaykit/media/SoundMixer.h"

#include <benchmark/benchmark.h>

#include <cmath>

using displaykit::PcmBuffer;
using displaykit::SoundMixer;

// Mixes one second of audio with every channel playing, in device-sized blocks. The
// "audio_fraction" counter is the mixing time as a share of the audio's own duration.
static void MixThirtyTwoChannelsForOneSecond(benchmark::State& state)
{
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->samples.resize(size_t(PcmBuffer::SAMPLE_RATE) * 2 * 2);
    for (size_t i = 0; i < pcm->samples.size(); ++i)
        pcm->samples[i] = 0.3f * float(std::sin(double(i) * 0.01));

    SoundMixer& mixer = SoundMixer::instance();
    mixer.setDriven(true);
    std::vector<int32_t> ids;
    for (int i = 0; i < SoundMixer::MAX_CHANNELS; ++i)
        ids.push_back(mixer.play(pcm, 0, 1000000, 0.5, (i % 5 - 2) * 0.4));

    constexpr int block = 1024;
    std::vector<float> out(block * 2);
    for (auto _ : state)
    {
        for (int done = 0; done < PcmBuffer::SAMPLE_RATE; done += block)
            mixer.mix(out.data(), block);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["audio_fraction"] = benchmark::Counter(
        double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (int32_t id : ids)
        mixer.stop(id);
    mixer.setDriven(false);
}
BENCHMARK(MixThirtyTwoChannelsForOneSecond)->Unit(benchmark::kMillisecond);
