#include "hostkit/EmbeddedAssets.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{

struct Decoded
{
    int channels = 0;
    long rate = 0;
    std::vector<int16_t> samples; // interleaved

    size_t frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
    int16_t at(size_t frame, int channel) const
    {
        return samples[frame * static_cast<size_t>(channels) + channel];
    }
    int peak() const
    {
        int p = 0;
        for (int16_t s : samples)
            p = std::max(p, std::abs(static_cast<int>(s)));
        return p;
    }
};

const hostkit::EmbeddedAsset& soundAsset(const std::string& id)
{
    const hostkit::EmbeddedAsset* a = hostkit::findEmbeddedAsset(id);
    if (!a)
        throw std::runtime_error("missing sound " + id);
    EXPECT_EQ(a->type, "SOUND") << id;
    return *a;
}

uint32_t le(const std::string_view b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// Reads a canonical 16-bit PCM RIFF file, walking the chunks to find "fmt " and "data".
Decoded decodeWav(const std::string& id)
{
    std::string_view b = soundAsset(id).bytes();
    Decoded d;
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
        throw std::runtime_error(id + " is not a RIFF WAVE file");
    int bits = 0;
    for (size_t at = 12; at + 8 <= b.size();)
    {
        std::string_view tag = b.substr(at, 4);
        size_t size = le(b, at + 4, 4);
        if (at + 8 + size > b.size())
            throw std::runtime_error(id + ": chunk runs past the end");
        if (tag == "fmt ")
        {
            EXPECT_EQ(le(b, at + 8, 2), 1u) << id << " is not PCM";
            d.channels = static_cast<int>(le(b, at + 10, 2));
            d.rate = static_cast<long>(le(b, at + 12, 4));
            bits = static_cast<int>(le(b, at + 22, 2));
        }
        else if (tag == "data")
        {
            d.samples.resize(size / 2);
            std::memcpy(d.samples.data(), b.data() + at + 8, d.samples.size() * 2);
        }
        at += 8 + size + (size & 1);
    }
    EXPECT_EQ(bits, 16) << id;
    return d;
}

struct Reader
{
    std::string_view bytes;
    size_t at = 0;
};

size_t readMem(void* out, size_t size, size_t count, void* source)
{
    auto* r = static_cast<Reader*>(source);
    size_t n = std::min(size * count, r->bytes.size() - r->at);
    std::memcpy(out, r->bytes.data() + r->at, n);
    r->at += n;
    return size ? n / size : 0;
}

Decoded decodeOgg(const std::string& id)
{
    Reader reader{soundAsset(id).bytes()};
    OggVorbis_File file;
    ov_callbacks callbacks{readMem, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0)
        throw std::runtime_error(id + " is not Ogg Vorbis");
    Decoded d;
    d.channels = ov_info(&file, -1)->channels;
    d.rate = ov_info(&file, -1)->rate;
    char buffer[16384];
    int section = 0;
    for (long got; (got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;)
    {
        size_t old = d.samples.size();
        d.samples.resize(old + static_cast<size_t>(got) / 2);
        std::memcpy(d.samples.data() + old, buffer, static_cast<size_t>(got));
    }
    ov_clear(&file);
    return d;
}

// Every effect of the game's sound registry (played by its short name) and the maker's badge.
const char* const kEffects[] = {
    "assets/sounds/block.wav",
    "assets/sounds/boop_01.wav",
    "assets/sounds/boop_02.wav",
    "assets/sounds/boop_03.wav",
    "assets/sounds/boop_04.wav",
    "assets/sounds/click.wav",
    "assets/sounds/damage.wav",
    "assets/sounds/death.wav",
    "assets/sounds/drop.wav",
    "assets/sounds/finished_area.wav",
    "assets/sounds/hit_barrier.wav",
    "assets/sounds/hover_card.wav",
    "assets/sounds/make_barrier.wav",
    "assets/sounds/match.wav",
    "assets/sounds/meteor_impact_01.wav",
    "assets/sounds/meteor_impact_02.wav",
    "assets/sounds/meteor_impact_03.wav",
    "assets/sounds/new_blocks.wav",
    "assets/sounds/potion.wav",
    "assets/sounds/skull_crush.wav",
    "assets/sounds/spawn.wav",
    "assets/sounds/spell.wav",
    "assets/sounds/spell_select.wav",
    "assets/sounds/step_01.wav",
    "assets/sounds/step_02.wav",
    "assets/sounds/swap.wav",
    "assets/sounds/thunder_01.wav",
    "assets/sounds/thunder_02.wav",
    "assets/sounds/to_skull.wav",
    "quorlib/sounds/madeinvrn.wav",
};

// Loud enough to hear at the low volumes the game plays effects at (0.2 for clicks), and never
// at full scale, where samples would clip.
constexpr int kAudiblePeak = 3000;
constexpr int kClipPeak = 31000;

// The loudness of a sound: the RMS of its loudest 50 ms, in dB below full scale.
double loudestWindowDb(const Decoded& d)
{
    const size_t window = static_cast<size_t>(d.rate) / 20, n = d.frames();
    double best = 0;
    for (size_t start = 0; start < n; start += window / 4)
    {
        double sum = 0;
        size_t end = std::min(n, start + window);
        for (size_t i = start; i < end; ++i)
            for (int c = 0; c < d.channels; ++c)
                sum += static_cast<double>(d.at(i, c)) * d.at(i, c);
        best = std::max(best, sum / static_cast<double>(window * static_cast<size_t>(d.channels)));
    }
    return 10 * std::log10(best / (32768.0 * 32768.0));
}

} // namespace

TEST(SoundAssets, EffectsAreAudibleMonoWavsWithoutClicksAtTheirEdges)
{
    for (const char* id : kEffects)
    {
        SCOPED_TRACE(id);
        Decoded d = decodeWav(id);
        EXPECT_EQ(d.channels, 1);
        EXPECT_EQ(d.rate, 44100);
        ASSERT_GT(d.frames(), 441u); // at least 10 ms
        EXPECT_LT(d.frames(), 44100u * 4);
        EXPECT_GE(d.peak(), kAudiblePeak);
        EXPECT_LE(d.peak(), kClipPeak);
        // An effect starts from silence and fades out completely: a cut-off edge would click.
        EXPECT_LE(std::abs(d.samples.front()), 1000);
        EXPECT_LE(std::abs(d.samples.back()), 1000);
    }
}

TEST(SoundAssets, EverySoundFileIsARegisteredEffect)
{
    // The registry turns every file under "assets/sounds/" into a name; strays would be names
    // nothing plays, and a missing one an "Unknown sound" error in play.
    std::set<std::string> expected(std::begin(kEffects), std::end(kEffects) - 1);
    std::set<std::string> found;
    for (const hostkit::EmbeddedAsset& a : hostkit::embeddedAssets())
        if (a.id.starts_with("assets/sounds/"))
            found.insert(std::string(a.id));
    EXPECT_EQ(found, expected);
}

TEST(SoundAssets, MusicIsStereoAndLoopsWithoutAClick)
{
    for (const char* id : {"assets/music/title.ogg", "assets/music/gameloop.ogg"})
    {
        SCOPED_TRACE(id);
        Decoded d = decodeOgg(id);
        ASSERT_EQ(d.channels, 2);
        EXPECT_EQ(d.rate, 44100);
        double seconds = static_cast<double>(d.frames()) / static_cast<double>(d.rate);
        EXPECT_GE(seconds, 30.0);
        EXPECT_LE(seconds, 90.0);
        EXPECT_GE(d.peak(), kAudiblePeak);
        EXPECT_LE(d.peak(), kClipPeak);
        // The jump from the last frame back to the first must look like any other step of the
        // music around it: no larger than the steepest 1% of steps in the first and last 0.1 s.
        const size_t window = 4410, n = d.frames();
        for (int c = 0; c < 2; ++c)
        {
            std::vector<int> steps;
            for (size_t i = 0; i + 1 < window; ++i)
            {
                steps.push_back(std::abs(d.at(i + 1, c) - d.at(i, c)));
                steps.push_back(std::abs(d.at(n - window + i + 1, c) - d.at(n - window + i, c)));
            }
            std::sort(steps.begin(), steps.end());
            int steep = steps[steps.size() * 99 / 100];
            EXPECT_LE(std::abs(d.at(0, c) - d.at(n - 1, c)), steep) << "channel " << c;
        }
    }
}

TEST(SoundAssets, EngineJingleAndBeep)
{
    Decoded jingle = decodeOgg("pxl/sounds/pxl.ogg");
    EXPECT_EQ(jingle.channels, 2);
    EXPECT_EQ(jingle.rate, 44100);
    EXPECT_NEAR(static_cast<double>(jingle.frames()) / 44100.0, 2.48, 0.01);
    EXPECT_GE(jingle.peak(), kAudiblePeak);
    EXPECT_LE(jingle.peak(), kClipPeak);

    Decoded beep = decodeOgg("pxl/sounds/beep.ogg");
    EXPECT_GE(beep.channels, 1);
    EXPECT_GT(beep.frames(), 441u);
    EXPECT_LT(beep.frames(), 44100u / 2); // a beep on every volume key must stay short
    EXPECT_GE(beep.peak(), kAudiblePeak);
    EXPECT_LE(beep.peak(), kClipPeak);
}

TEST(SoundAssets, LevelsFollowTheKindOfSound)
{
    // Interface blips sit under the pieces' sounds, those under hits and spells, those under
    // thunder; the music stays under the effects it plays with.
    const std::vector<std::pair<std::vector<const char*>, double>> kinds{
        {{"assets/sounds/click.wav", "assets/sounds/hover_card.wav"}, -18},
        {{"assets/sounds/swap.wav", "assets/sounds/drop.wav", "assets/sounds/match.wav",
          "assets/sounds/boop_01.wav", "assets/sounds/step_01.wav"},
         -16},
        {{"assets/sounds/damage.wav", "assets/sounds/spell.wav", "assets/sounds/death.wav",
          "assets/sounds/potion.wav", "assets/sounds/to_skull.wav"},
         -13},
        {{"assets/sounds/thunder_01.wav", "assets/sounds/thunder_02.wav"}, -10},
    };
    for (const auto& [ids, level] : kinds)
        for (const char* id : ids)
            EXPECT_NEAR(loudestWindowDb(decodeWav(id)), level, 2.0) << id;
    EXPECT_NEAR(loudestWindowDb(decodeOgg("pxl/sounds/beep.ogg")), -18, 2.0);
    for (const char* id : {"assets/music/title.ogg", "assets/music/gameloop.ogg"})
        EXPECT_NEAR(loudestWindowDb(decodeOgg(id)), -20, 2.0) << id;
}
