/*
 * Reads a JSON sound description into a SynthSpec and renders it to 16-bit samples. parseSynth
 * merges the file's defaults into the notes and checks ranges, so the rendering code can rely on
 * them. renderSynth adds the notes into one interleaved buffer of doubles, and only when the mix
 * is complete does it measure the peak, scale and round. For each sample, mixNote combines pitch,
 * waveform, envelope and pan, carrying the phase and the noise state from one sample to the next.
 */
#include "tools/assetc/Synth.h"

#include "tools/assetc/CompileError.h"
#include "tools/assetc/JsonSource.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetc
{

namespace
{

// Limits each time value separately, not their sum: a note with start, duration and release all at
// 600 ends at 1800 seconds.
constexpr double kMaxSeconds = 600;

Wave parseWave(const JsonFields& f)
{
    std::string name = f.text("wave", nullptr);
    if (name == "square")
        return Wave::Square;
    if (name == "saw")
        return Wave::Saw;
    if (name == "sine")
        return Wave::Sine;
    if (name == "triangle")
        return Wave::Triangle;
    if (name == "noise")
        return Wave::Noise;
    f.fail("wave must be square, saw, sine, triangle or noise, got '" + name + "'");
}

// Accepts a note name or a number in Hz. Only a missing field uses the fallback; a malformed name
// is an error.
double parseFrequency(const JsonFields& f, const char* key, double fallback, bool required)
{
    auto it = f.json().find(key);
    if (it == f.json().end())
    {
        if (required)
            f.fail(std::string("missing field '") + key + "'");
        return fallback;
    }
    double hz = 0;
    if (it->is_string())
    {
        if (!noteFrequency(it->get<std::string>(), hz))
            f.fail(std::string("'") + key + "' is not a note name like \"A4\" or \"C#5\"");
        return hz;
    }
    return f.number(key, nullptr, 0, 100000);
}

// A note's own fields win over the file's "defaults".
nlohmann::ordered_json withDefaults(const nlohmann::ordered_json& defaults,
                                    const nlohmann::ordered_json& note)
{
    // The merge is shallow: a note's "envelope" replaces the default one whole, so a release given
    // only in the defaults is lost and the SynthNote value of 0.01 applies.
    nlohmann::ordered_json merged = defaults;
    for (auto it = note.begin(); it != note.end(); ++it)
        merged[it.key()] = it.value();
    return merged;
}

SynthNote parseNote(const JsonFields& f)
{
    SynthNote n;
    n.wave = parseWave(f);
    double zero = 0, one = 1;
    n.start = f.number("start", &zero, 0, kMaxSeconds);
    n.duration = f.number("duration", nullptr, 0, kMaxSeconds);
    // Noise may leave the frequency out and gets 0, which mixNote treats as a new random value for
    // each sample.
    n.frequency = parseFrequency(f, "frequency", 0, n.wave != Wave::Noise);
    // Must follow the frequency, which is its fallback; equal values mean no slide.
    n.endFrequency = parseFrequency(f, "endFrequency", n.frequency, false);
    n.volume = f.number("volume", &one, 0, 16);
    double half = 0.5;
    n.duty = f.number("duty", &half, 0.01, 0.99);
    if (f.has("envelope"))
    {
        JsonFields e = f.child("envelope");
        n.attack = e.number("attack", &n.attack, 0, kMaxSeconds);
        n.decay = e.number("decay", &n.decay, 0, kMaxSeconds);
        n.sustain = e.number("sustain", &n.sustain, 0, 1);
        n.release = e.number("release", &n.release, 0, kMaxSeconds);
    }
    if (f.has("vibrato"))
    {
        JsonFields v = f.child("vibrato");
        n.vibratoRate = v.number("rate", nullptr, 0, 1000);
        n.vibratoDepth = v.number("depth", nullptr, 0, 48);
    }
    n.pan = f.number("pan", &zero, -1, 1);
    return n;
}

// Gives the loudness factor at t seconds into the note. With decay 0.2 and sustain 0.5, the level
// halfway through the decay is 1 - 0.5 * 0.5 = 0.75.
double envelope(const SynthNote& n, double t)
{
    auto held = [&](double u)
    {
        // A zero attack or decay fails its comparison, so neither division can be by zero.
        if (u < n.attack)
            return u / n.attack;
        u -= n.attack;
        if (u < n.decay)
            return 1 - (1 - n.sustain) * (u / n.decay);
        return n.sustain;
    };
    if (t < n.duration)
        return held(t);
    // The release starts from the level actually reached. With attack 0.1 and duration 0.05 that
    // is 0.5, and a release of 0.1 brings it to 0.25 at t = 0.1.
    double level = held(n.duration);
    return n.release > 0 ? level * std::max(0.0, 1 - (t - n.duration) / n.release) : 0.0;
}

// splitmix64: small, seedable and identical everywhere.
uint64_t nextRandom(uint64_t& state)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double randomSample(uint64_t& state)
{
    // The shift leaves 53 bits, which a double holds exactly; dividing by 2^52 gives 0 up to but
    // not including 2, and subtracting 1 centres the range.
    return static_cast<double>(nextRandom(state) >> 11) / 4503599627370496.0 - 1.0; // [-1, 1)
}

// Expects a phase from 0 up to but not including 1, which mixNote maintains. The triangle starts
// at 0, peaks at phase 0.25 and reaches its lowest point at 0.75.
double waveAt(Wave wave, double phase, double duty)
{
    switch (wave)
    {
    case Wave::Sine:
        return std::sin(2 * std::numbers::pi * phase);
    case Wave::Square:
        return phase < duty ? 1.0 : -1.0;
    case Wave::Saw: // starts at 0 so a note does not begin with a jump
        return phase < 0.5 ? 2 * phase : 2 * phase - 2;
    case Wave::Triangle:
        if (phase < 0.25)
            return 4 * phase;
        if (phase < 0.75)
            return 2 - 4 * phase;
        return 4 * phase - 4;
    case Wave::Noise:
        break;
    }
    return 0;
}

// Adds one note to the shared mix, including its release, which runs beyond the duration.
void mixNote(const SynthNote& n, size_t index, const SynthSpec& settings, std::vector<double>& mix,
             size_t frames)
{
    const double rate = settings.sampleRate;
    const size_t first = static_cast<size_t>(std::llround(n.start * rate));
    const size_t length = static_cast<size_t>(std::llround((n.duration + n.release) * rate));
    double gains[2] = {1, 1};
    if (settings.channels == 2)
    {
        // Maps pan to a quarter circle so that the squares of the two gains add up to 1. Centre
        // gives about 0.707 on both sides, and -1 gives 1 and 0. Mono ignores pan.
        double angle = (n.pan + 1) * std::numbers::pi / 4;
        gains[0] = std::cos(angle);
        gains[1] = std::sin(angle);
    }
    // The note's position in the list is part of its seed, so equal noise notes differ, and
    // inserting a note changes the noise of those after it.
    uint64_t noiseState = settings.seed * 0x100000001B3ull + index;
    double noiseValue = randomSample(noiseState);
    double phase = 0;
    for (size_t k = 0; k < length; ++k)
    {
        size_t at = first + k;
        if (at >= frames)
        {
            if (!settings.loop)
                break;
            // With 1000 frames, frame 1150 lands on 150. A tail longer than the loop wraps
            // repeatedly and adds to itself.
            at %= frames;
        }
        const double t = k / rate;
        // Capped at 1 so the release stays at endFrequency. The slide is linear in Hz: 440 to 880
        // passes 660 halfway.
        const double slide = n.duration > 0 ? std::min(1.0, t / n.duration) : 1.0;
        double hz = n.frequency + (n.endFrequency - n.frequency) * slide;
        // Depth is in semitones to either side, so a depth of 12 swings between half and double
        // the frequency.
        if (n.vibratoDepth > 0)
            hz *= std::pow(2.0, n.vibratoDepth * std::sin(2 * std::numbers::pi * n.vibratoRate * t) / 12);
        double value = n.wave == Wave::Noise ? noiseValue : waveAt(n.wave, phase, n.duty);
        double level = value * envelope(n, t) * n.volume;
        for (int c = 0; c < settings.channels; ++c)
            mix[at * static_cast<size_t>(settings.channels) + static_cast<size_t>(c)] += level * gains[c];
        // Adding up the phase keeps the waveform continuous while the pitch changes. At 44100
        // samples per second, 441 Hz advances it by 0.01, or 100 samples per period.
        phase += hz / rate;
        // Must be read before the next line removes the whole cycles.
        bool wrapped = phase >= 1;
        phase -= std::floor(phase);
        // Otherwise the value is held for one period: noise at 4410 Hz and 44100 samples per
        // second changes about every ten samples.
        if (n.wave == Wave::Noise && (hz <= 0 || wrapped))
            noiseValue = randomSample(noiseState);
    }
}

} // namespace

// Leaves hz untouched on failure. Accepts an upper-case letter, an optional "#" or "b", and
// exactly one octave digit, so "A10" is refused.
bool noteFrequency(const std::string& name, double& hz)
{
    static const int semitoneOf[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return false;
    int semitone = semitoneOf[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    // The length is compared first, so name[i] is not read for a name such as "C#" that ends after
    // the accidental.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9')
        return false;
    int octave = name[i] - '0';
    // Octaves begin at C, and an accidental may leave the octave: "Cb4" gives -1 - 9 = -10, the
    // same as "B3". "C5" gives 3, about 523.25 Hz.
    int fromA4 = semitone - 9 + (octave - 4) * 12;
    hz = 440.0 * std::pow(2.0, fromA4 / 12.0);
    return true;
}

SynthSpec parseSynth(const std::string& jsonText, const std::string& fileName)
{
    nlohmann::ordered_json json = parseJsonSource(jsonText, fileName);
    JsonFields f(json, fileName);
    SynthSpec settings;
    settings.sampleRate = f.integer("sampleRate", &settings.sampleRate, 8000, 192000);
    settings.channels = f.integer("channels", &settings.channels, 1, 2);
    settings.duration = f.number("duration", &settings.duration, 0, kMaxSeconds);
    settings.loop = f.boolean("loop", false);
    // true selects a peak of 0.9 and false turns scaling off. A number must be at least 0.01, so 0
    // can only come from false.
    if (f.has("normalize") && json["normalize"].is_boolean())
        settings.normalize = json["normalize"].get<bool>() ? 0.9 : 0.0;
    else
        settings.normalize = f.number("normalize", &settings.normalize, 0.01, 1);
    int seed = 1;
    settings.seed = static_cast<uint64_t>(f.integer("seed", &seed, 0, 2147483647));
    settings.quality = f.number("quality", &settings.quality, -0.1, 1);
    nlohmann::ordered_json defaults = nlohmann::ordered_json::object();
    if (f.has("defaults"))
    {
        defaults = json["defaults"];
        JsonFields check(defaults, fileName, "defaults");
    }
    if (!f.has("notes") || !json["notes"].is_array() || json["notes"].empty())
        f.fail("'notes' must be a non-empty list");
    const auto& notes = json["notes"];
    for (size_t i = 0; i < notes.size(); ++i)
    {
        std::string where = "notes[" + std::to_string(i) + "]";
        JsonFields(notes[i], fileName, where); // the note itself must be an object
        nlohmann::ordered_json merged = withDefaults(defaults, notes[i]);
        settings.notes.push_back(parseNote(JsonFields(merged, fileName, where)));
    }
    // The loop length cannot be taken from the notes, since the last release would then count as
    // part of it.
    if (settings.loop && settings.duration <= 0)
        f.fail("a looping sound needs its 'duration'");
    return settings;
}

Pcm renderSynth(const SynthSpec& settings, const std::string& fileName)
{
    double seconds = settings.duration;
    // Without a set duration the sound lasts until the latest release ends, whatever the order of
    // the notes.
    if (seconds <= 0)
        for (const SynthNote& n : settings.notes)
            seconds = std::max(seconds, n.start + n.duration + n.release);
    const size_t frames = static_cast<size_t>(std::llround(seconds * settings.sampleRate));
    // Also keeps mixNote from wrapping positions modulo zero.
    if (frames == 0)
        throw CompileError(fileName, 0, "the sound is empty (no duration)");
    std::vector<double> mix(frames * static_cast<size_t>(settings.channels), 0.0);
    for (size_t i = 0; i < settings.notes.size(); ++i)
        mixNote(settings.notes[i], i, settings, mix, frames);

    double peak = 0;
    for (double v : mix)
        peak = std::max(peak, std::fabs(v));
    double scale = 1;
    // Quiet mixes are raised as well: a peak of 0.3 with a target of 0.9 scales by 3. Silence has
    // peak 0 and skips the division.
    if (settings.normalize > 0 && peak > 0)
        scale = settings.normalize / peak;
    else if (peak > 1)
        throw CompileError(fileName, 0,
                           "the mix clips (peak " + std::to_string(peak) +
                               "): lower the volumes or turn normalize on");
    Pcm pcm;
    pcm.sampleRate = settings.sampleRate;
    pcm.channels = settings.channels;
    pcm.samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        pcm.samples[i] =
            static_cast<int16_t>(std::clamp(std::lround(mix[i] * scale * 32767), -32767L, 32767L));
    return pcm;
}

} // namespace assetc
