#pragma once
#include <cstddef>
#include <vector>

namespace displaykit
{

// Decoded audio in the mixer's format: interleaved stereo float samples at 44100 Hz.
struct PcmBuffer
{
    static constexpr int SAMPLE_RATE = 44100;

    std::vector<float> samples;

    size_t frames() const { return samples.size() / 2; }
    double lengthMs() const { return frames() * 1000.0 / SAMPLE_RATE; }
};

} // namespace displaykit
