/*
 * Expands scores, made of instruments, patterns and a song, into the flat list of timed notes that
 * the synth takes, and checks times, pitches, volumes and pans. Most tests stop at the JSON from
 * expandScore; the last goes through compileScore to the bytes of a WAV. Faults must arrive as a
 * CompileError that names the score and the offending part.
 */
#include "tools/assetc/SequenceSynth.h"
#include "tools/assetc/CompileError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using assetc::expandScore;
using Json = nlohmann::ordered_json;

namespace
{

// Builds a whole score from its parts. At the default tempo of 120 a beat lasts 0.5 s, which the
// expected times below rely on.
Json score(const Json& instruments, const Json& patterns, const Json& song, double tempo = 120)
{
    return Json{{"tempo", tempo}, {"instruments", instruments}, {"patterns", patterns}, {"song", song}};
}

const Json kLead = {{"wave", "square"}, {"volume", 0.5}, {"envelope", {{"attack", 0.01}}}};

} // namespace

TEST(SequenceSynth, StepsHoldsAndRestsBecomeTimedNotes)
{
    // 120 beats a minute, eighth-note steps: one step is 0.25 s.
    Json s = score({{"lead", kLead}},
                   {{"a", {{"instrument", "lead"}, {"step", 0.5}, {"notes", "C4 - . | E4@0.5"}}}},
                   Json::array({{{"play", {"a"}}}}));
    Json out = expandScore(s, "t.score");
    // Four steps of 0.25 s; the bar line takes no time. The times here are exact binary fractions,
    // so they can be compared with EXPECT_EQ.
    EXPECT_EQ(out["duration"].get<double>(), 1.0);
    EXPECT_TRUE(out["loop"].get<bool>());
    EXPECT_EQ(out["channels"], 2);
    ASSERT_EQ(out["notes"].size(), 2u);
    const Json& c4 = out["notes"][0];
    EXPECT_EQ(c4["start"].get<double>(), 0.0);
    // The hold "-" lengthens C4 from one step to two, and the rest then leaves 0.5 to 0.75 s
    // silent.
    EXPECT_EQ(c4["duration"].get<double>(), 0.5);
    EXPECT_NEAR(c4["frequency"].get<double>(), 261.626, 1e-3);
    EXPECT_EQ(c4["wave"], "square");
    EXPECT_EQ(c4["envelope"]["attack"].get<double>(), 0.01); // synth fields pass through
    // Without a slide in the instrument the field is left out altogether.
    EXPECT_FALSE(c4.contains("endFrequency"));
    const Json& e4 = out["notes"][1];
    EXPECT_EQ(e4["start"].get<double>(), 0.75);
    EXPECT_EQ(e4["duration"].get<double>(), 0.25);
    // The loudness after "@" multiplies the instrument's volume: 0.5 * 0.5.
    EXPECT_EQ(e4["volume"].get<double>(), 0.25);
}

TEST(SequenceSynth, SectionsLoopShortPatternsRepeatAndTranspose)
{
    // "x" plays the instrument's own note, here 5000 Hz. The length of 0.1 s replaces the 0.5 s
    // step, and a slide of -12 semitones ends an octave lower, at 2500 Hz.
    Json drum = {{"wave", "noise"}, {"note", 5000}, {"length", 0.1}, {"slide", -12}};
    Json s =
        score({{"lead", kLead}, {"drum", drum}},
              {{"beat", {{"instrument", "drum"}, {"step", 1}, {"notes", "x"}}},
               {"tune", {{"instrument", "lead"}, {"step", 1}, {"notes", "A4 ."}}}},
              Json::array({{{"play", {"beat", {{"pattern", "tune"}, {"transpose", 12}, {"volume", 0.5}}}},
                            {"repeat", 2}}}));
    Json out = expandScore(s, "t.score");
    EXPECT_EQ(out["duration"].get<double>(), 2.0); // 2 sections of 2 beats at 0.5 s a beat
    std::vector<double> drumStarts, tuneStarts;
    for (const Json& n : out["notes"])
    {
        // The wave tells the two patterns apart, so the test does not depend on how their notes
        // are interleaved, only on the order within each.
        if (n["wave"] == "noise")
        {
            drumStarts.push_back(n["start"].get<double>());
            EXPECT_EQ(n["duration"].get<double>(), 0.1);
            EXPECT_DOUBLE_EQ(n["endFrequency"].get<double>(), 2500);
        }
        else
        {
            tuneStarts.push_back(n["start"].get<double>());
            EXPECT_DOUBLE_EQ(n["frequency"].get<double>(), 880);
            // The volume in the play entry scales the instrument's: 0.5 * 0.5. The transpose of 12
            // likewise doubles A4 from 440 to 880 Hz.
            EXPECT_EQ(n["volume"].get<double>(), 0.25);
        }
    }
    // The one-beat drum pattern fills the two-beat section set by the longer tune, so it starts
    // twice in each of the two rounds.
    EXPECT_EQ(drumStarts, (std::vector<double>{0, 0.5, 1, 1.5}));
    EXPECT_EQ(tuneStarts, (std::vector<double>{0, 1}));
}

TEST(SequenceSynth, ChordsAndDetunedVoices)
{
    Json pad = {{"wave", "triangle"}, {"detune", 10}, {"spread", 1}, {"pan", 0.2}};
    Json s = score({{"pad", pad}}, {{"p", {{"instrument", "pad"}, {"step", 4}, {"notes", "A3+A4"}}}},
                   Json::array({{{"play", {"p"}}}}));
    // Held by value, because a reference into the temporary result of expandScore would dangle
    // after this statement.
    const Json notes = expandScore(s, "t.score")["notes"];
    ASSERT_EQ(notes.size(), 4u); // two notes, two voices each
    // Detune is in cents, 1200 to the octave; one voice goes 10 cents down and the other 10 up.
    double r = std::pow(2.0, 10.0 / 1200);
    EXPECT_DOUBLE_EQ(notes[0]["frequency"].get<double>(), 220 / r);
    EXPECT_DOUBLE_EQ(notes[1]["frequency"].get<double>(), 220 * r);
    // A spread of 1 puts the voices half a unit either side of the pan: 0.2 - 0.5 and 0.2 + 0.5.
    EXPECT_DOUBLE_EQ(notes[0]["pan"].get<double>(), -0.3);
    EXPECT_DOUBLE_EQ(notes[1]["pan"].get<double>(), 0.7);
    // Both voices of a chord note come before the next note, so index 2 is the lower voice of A4.
    EXPECT_DOUBLE_EQ(notes[2]["frequency"].get<double>(), 440 / r);
}

TEST(SequenceSynth, FaultsNameTheirPlace)
{
    // Has no 'note' on purpose of the "x" case below, which then has no pitch to play.
    Json drum = {{"wave", "noise"}};
    struct Case
    {
        Json patterns;
        Json song;
        const char* expect;
    };
    const Case cases[] = {
        {{{"a", {{"instrument", "nope"}, {"notes", "C4"}}}},
         {{{"play", {"a"}}}},
         "unknown instrument \"nope\""},
        {{{"a", {{"instrument", "lead"}, {"notes", "C4"}}}}, {{{"play", {"b"}}}}, "unknown pattern \"b\""},
        {{{"a", {{"instrument", "lead"}, {"notes", "C4 H4"}}}}, {{{"play", {"a"}}}}, "bad note \"H4\""},
        {{{"a", {{"instrument", "lead"}, {"notes", "- C4"}}}},
         {{{"play", {"a"}}}},
         "cannot start with a hold"},
        {{{"a", {{"instrument", "drum"}, {"notes", "x"}}}},
         {{{"play", {"a"}}}},
         "\"x\" needs the instrument's"},
        {{{"a", {{"instrument", "lead"}, {"notes", "C4@2"}}}}, {{{"play", {"a"}}}}, "bad loudness"},
        {{{"a", {{"instrument", "lead"}, {"notes", "  "}}}}, {{{"play", {"a"}}}}, "has no steps"},
        {{{"a", {{"instrument", "lead"}, {"notes", "C4"}}}}, Json::array(), "\"song\" must be"},
        // A fault in a pattern the song never plays is still a fault.
        {{{"a", {{"instrument", "lead"}, {"notes", "C4"}}}, {"b", {{"instrument", "lead"}, {"notes", "Q"}}}},
         {{{"play", {"a"}}}},
         "pattern \"b\": bad note"},
    };
    for (const Case& c : cases)
    {
        // Both instruments are in every score; the pattern of a case picks one by name.
        Json s = score({{"lead", kLead}, {"drum", drum}}, c.patterns, c.song);
        try
        {
            expandScore(s, "music.score");
            ADD_FAILURE() << "no error for " << c.expect;
        }
        catch (const assetc::CompileError& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
            EXPECT_EQ(e.file(), "music.score");
        }
    }
    Json noTempo =
        score({{"lead", kLead}}, {{"a", {{"instrument", "lead"}, {"notes", "C4"}}}}, {{{"play", {"a"}}}});
    // The helper always writes a tempo, so it has to be taken out afterwards. Only the type of the
    // exception is checked here.
    noTempo.erase("tempo");
    EXPECT_THROW(expandScore(noTempo, "m.score"), assetc::CompileError);
}

TEST(SequenceSynth, CompilesToAWavOfTheSongsLength)
{
    // No step is given: four steps must fill one beat for the expected length to hold, so the
    // default step is a quarter of a beat.
    Json s = score({{"lead", kLead}}, {{"a", {{"instrument", "lead"}, {"notes", "A4 - - -"}}}},
                   Json::array({{{"play", {"a"}}, {"repeat", 3}}}));
    s["channels"] = 1;
    std::string wav = assetc::compileScore("song.wav", s.dump(), "song.wav.score");
    // Must stop the test when it fails, as the read at offset 40 needs these bytes.
    ASSERT_GT(wav.size(), 44u);
    uint32_t dataBytes = 0;
    // In a WAV with the plain 44-byte header, bytes 40 to 43 hold the size of the sample data,
    // little-endian. Copying them straight into an integer relies on a little-endian machine.
    std::memcpy(&dataBytes, wav.data() + 40, 4);
    EXPECT_EQ(dataBytes, 3 * 0.5 * 44100 * 2); // 3 beats at 120 a minute, mono 16-bit
}
