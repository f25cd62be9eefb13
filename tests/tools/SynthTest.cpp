/*
 * Renders JSON sound descriptions to 16-bit samples and checks them by length, peak and level at
 * chosen moments. The render helper chains parseSynth and renderSynth, so a fault from either step
 * reaches a test as the same kind of exception. The remaining tests cover note names and the
 * encoding of rendered samples as Ogg and WAV.
 */
#include "tools/assetc/AudioEncode.h"
#include "tools/assetc/CompileError.h"
#include "tools/assetc/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace assetc;

namespace
{

Pcm render(const std::string& json)
{
    return renderSynth(parseSynth(json, "t.wav.synth"), "t.wav.synth");
}

// Largest magnitude over all channels, or 0 without samples. It works in int because the magnitude
// of -32768 does not fit in int16_t.
int peakOf(const Pcm& pcm)
{
    int peak = 0;
    for (int16_t s : pcm.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

} // namespace

TEST(Synth, NoteNames)
{
    double hz = 0;
    ASSERT_TRUE(noteFrequency("A4", hz));
    EXPECT_DOUBLE_EQ(hz, 440.0);
    ASSERT_TRUE(noteFrequency("A3", hz));
    EXPECT_DOUBLE_EQ(hz, 220.0);
    ASSERT_TRUE(noteFrequency("C4", hz));
    // Nine semitones below A4: 440 * 2^(-9/12).
    EXPECT_NEAR(hz, 261.626, 0.001);
    ASSERT_TRUE(noteFrequency("Bb3", hz));
    EXPECT_NEAR(hz, 233.082, 0.001);
    ASSERT_TRUE(noteFrequency("C#5", hz));
    EXPECT_NEAR(hz, 554.365, 0.001);
    // An octave of exactly one digit is required and the letter must be a capital, so "A10", "A#"
    // and "a4" are all refused.
    for (const char* bad : {"", "H4", "A", "A10", "a4", "A#"})
        EXPECT_FALSE(noteFrequency(bad, hz)) << bad;
}

TEST(Synth, DeterministicAndNormalizedWithoutClipping)
{
    const std::string json = R"({"sampleRate":8000,"channels":2,"notes":[
        {"wave":"noise","duration":0.1,"volume":3},
        {"wave":"saw","start":0.05,"duration":0.1,"frequency":300,"endFrequency":"A5","pan":1,
         "vibrato":{"rate":6,"depth":1}}]})";
    Pcm a = render(json);
    Pcm b = render(json);
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_EQ(a.channels, 2);
    // The last note ends at 0.05 + 0.1 = 0.15 s and the default release adds 0.01 s, giving 1280
    // frames. Rounding is needed because 0.16 has no exact binary form.
    EXPECT_EQ(a.frames(), static_cast<size_t>(std::lround((0.15 + 0.01) * 8000))); // ends with the last release
    // Without a 'normalize' field the peak is brought to 0.9 of full scale, even for a note of
    // volume 3. The margin of 1 allows for rounding.
    EXPECT_NEAR(peakOf(a), std::lround(0.9 * 32767), 1);

    Pcm quiet = render(R"({"sampleRate":8000,"normalize":0.5,"notes":[{"wave":"sine","duration":0.1,"frequency":100}]})");
    EXPECT_NEAR(peakOf(quiet), std::lround(0.5 * 32767), 1);

    // Differs from the first description only in its seed, which changes the noise.
    Pcm otherSeed = render(R"({"sampleRate":8000,"channels":2,"seed":7,"notes":[
        {"wave":"noise","duration":0.1,"volume":3},
        {"wave":"saw","start":0.05,"duration":0.1,"frequency":300,"endFrequency":"A5","pan":1,
         "vibrato":{"rate":6,"depth":1}}]})");
    EXPECT_NE(otherSeed.samples, a.samples);
}

TEST(Synth, WithoutNormalizeLoudMixesAreRejected)
{
    // The two squares run in step, so they add up to twice full scale. With normalizing off
    // nothing scales that down, and it is an error rather than clipped.
    const char* loud = R"({"normalize":false,"notes":[{"wave":"square","duration":0.1,"frequency":100},
                                                      {"wave":"square","duration":0.1,"frequency":100}]})";
    EXPECT_THROW(render(loud), CompileError);
    // An attack of 0 lets the note start at its full level, so the peak is exactly half of full
    // scale, rounded to 16384.
    Pcm level = render(R"({"sampleRate":8000,"normalize":false,"notes":[
        {"wave":"square","duration":0.1,"frequency":100,"volume":0.5,"envelope":{"attack":0}}]})");
    EXPECT_EQ(peakOf(level), std::lround(0.5 * 32767));
}

TEST(Synth, LoopWrapsNotesAroundTheEndSeamlessly)
{
    // A sine of 100 Hz fits the 0.5 s loop exactly; the note starts at 0.4 s and lasts 0.3 s, so its
    // last 0.2 s (and release) continue from the beginning.
    Pcm pcm = render(R"({"sampleRate":8000,"duration":0.5,"loop":true,"notes":[
        {"wave":"sine","start":0.4,"duration":0.3,"frequency":100,"envelope":{"attack":0.05,"release":0.05}}]})");
    ASSERT_EQ(pcm.frames(), 4000u);
    // Sample 10 is an eighth of the way through an 80-sample period, where the sine is well away
    // from zero.
    EXPECT_NE(pcm.samples[10], 0); // the wrapped part sounds at the start
    int maxStep = 0;
    for (size_t i = 1; i < pcm.samples.size(); ++i)
        maxStep = std::max(maxStep, std::abs(pcm.samples[i] - pcm.samples[i - 1]));
    // The jump heard when playback returns from the last sample to the first.
    int joinStep = std::abs(pcm.samples.front() - pcm.samples.back());
    EXPECT_LE(joinStep, maxStep); // playing the end into the start is no jump
    // At 0.9 of full scale this sine moves by at most about 2316 between samples, under the limit
    // of 3276, so a click anywhere in the loop would exceed it.
    EXPECT_LT(maxStep, 32767 / 10);

    Pcm cut = render(R"({"sampleRate":8000,"duration":0.5,"notes":[
        {"wave":"sine","start":0.4,"duration":0.3,"frequency":100}]})");
    EXPECT_EQ(cut.samples[10], 0); // without loop the tail is dropped
}

TEST(Synth, EnvelopeShapesTheNote)
{
    // Square of volume 1 without normalizing: levels are the envelope itself.
    Pcm pcm = render(R"({"sampleRate":8000,"normalize":false,"notes":[{"wave":"square","duration":0.4,"frequency":1,
        "duty":0.99,"envelope":{"attack":0.1,"decay":0.1,"sustain":0.5,"release":0.2}}]})");
    // The release follows the duration: (0.4 + 0.2) * 8000.
    ASSERT_EQ(pcm.frames(), 4800u);
    // Sound is mono unless 'channels' says otherwise, so a sample index is also a frame index; 400
    // is 0.05 s.
    auto level = [&](size_t i) { return pcm.samples[i] / 32767.0; };
    EXPECT_NEAR(level(400), 0.5, 0.01);  // halfway up the attack
    EXPECT_NEAR(level(800), 1.0, 0.01); // top
    // Halfway through the decay from 1 to 0.5.
    EXPECT_NEAR(level(1200), 0.75, 0.01);
    EXPECT_NEAR(level(2400), 0.5, 0.01); // sustain
    EXPECT_NEAR(level(4000), 0.25, 0.01); // halfway through the release
}

TEST(Synth, FaultsAreReported)
{
    // Faults inside a note must name its index, and nested ones the path, as in notes[0].envelope.
    // A loop needs an explicit duration, even though a plain sound can take its length from its
    // notes.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"notes":[]})", "'notes' must be a non-empty list"},
        {R"({"channels":3,"notes":[{"wave":"sine","duration":1,"frequency":1}]})", "'channels' must be"},
        {R"({"notes":[{"wave":"organ","duration":1,"frequency":1}]})", "notes[0]: wave must be"},
        {R"({"notes":[{"wave":"sine","duration":1}]})", "notes[0]: missing field 'frequency'"},
        {R"({"notes":[{"wave":"sine","duration":1,"frequency":"Q9"}]})", "not a note name"},
        {R"({"notes":[{"wave":"sine","frequency":1}]})", "missing field 'duration'"},
        {R"({"loop":true,"notes":[{"wave":"sine","duration":1,"frequency":1}]})", "needs its 'duration'"},
        {R"({"notes":[{"wave":"sine","duration":1,"frequency":1,"envelope":{"sustain":2}}]})",
         "notes[0].envelope: 'sustain' must be a number from 0 to 1"},
        {R"({"notes":[5]})", "notes[0]: expected a JSON object"},
    };
    for (const auto& [text, fragment] : cases)
    {
        try
        {
            render(text);
            ADD_FAILURE() << "accepted: " << text;
        }
        catch (const CompileError& e)
        {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
    }
}

TEST(Synth, OggEncodingIsReproducible)
{
    Pcm pcm = render(R"({"sampleRate":22050,"notes":[{"wave":"triangle","duration":0.2,"frequency":"E4"}]})");
    std::string a = encodeOgg(pcm, 0.4, 1234);
    // Encoding again with the same arguments must give the same bytes, so unchanged sounds do not
    // change the output.
    EXPECT_EQ(a, encodeOgg(pcm, 0.4, 1234));
    // Every Ogg page begins with these four characters.
    EXPECT_EQ(a.substr(0, 4), "OggS");
    // A 44-byte header, then two bytes for each sample, counted over all channels.
    EXPECT_EQ(encodeWav(pcm).size(), 44 + pcm.samples.size() * 2);
}
