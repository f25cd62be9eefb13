#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetc
{

enum class Wave
{
    Square,
    Saw,
    Sine,
    Triangle,
    Noise
};

struct SynthNote
{
    Wave wave = Wave::Sine;
    double start = 0;        // seconds from the beginning
    double duration = 0;     // seconds the note is held; the release follows
    double frequency = 0;    // Hz at the start (noise: rate of new random values, 0 = every sample)
    double endFrequency = 0; // Hz reached at the end of the hold (a slide); equals frequency when absent
    double volume = 1;
    double duty = 0.5; // square only: share of the period spent high
    double attack = 0.005, decay = 0, sustain = 1, release = 0.01;
    double vibratoRate = 0;  // Hz
    double vibratoDepth = 0; // semitones
    double pan = 0;          // -1 left .. 1 right (stereo only)
};

struct SynthSpec
{
    int sampleRate = 44100;
    int channels = 1;
    double duration = 0;    // seconds; 0 = up to the end of the last release
    bool loop = false;      // notes running past the end continue from the beginning
    double normalize = 0.9; // target peak; 0 = leave the level as mixed (clipping is then a fault)
    uint64_t seed = 1;
    double quality = 0.4; // Ogg Vorbis quality, -0.1 .. 1
    std::vector<SynthNote> notes;
};

// 16-bit PCM, channels interleaved.
struct Pcm
{
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;

    size_t frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Reads a ".wav.synth" / ".ogg.synth" source. Throws CompileError.
SynthSpec parseSynth(const std::string& jsonText, const std::string& fileName);
// Frequency of a note name such as "A4" (440 Hz), "C#5" or "Eb3"; false when malformed.
bool noteFrequency(const std::string& name, double& hz);
// Mixes the notes. Deterministic: the same text always gives the same samples.
Pcm renderSynth(const SynthSpec& text, const std::string& fileName);

} // namespace assetc
