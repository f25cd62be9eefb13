#include "AudioFixtures.h"

#include "displaykit/media/AudioDecoder.h"
#include "displaykit/media/Sound.h"
#include "displaykit/media/SoundMixer.h"
#include "runtime/Trace.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

using namespace displaykit;

namespace
{

// Drives the shared mixer by hand: no device, the test is the audio clock.
class SoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SoundMixer::instance().setDriven(true);
        previousTrace = rt::setTraceFunction([this](const rt::Dynamic& v, const rt::PosInfos*)
                                             { traced.push_back(rt::asText(v)); });
    }
    void TearDown() override
    {
        for (auto& c : channels)
            if (c)
                c->stop();
        channels.clear();
        SoundChannel::deliverCompletions();
        // The mixer is shared by every test: what one test leaves playing sounds in the next.
        EXPECT_EQ(SoundMixer::instance().activeChannels(), 0) << "a channel was left playing";
        SoundMixer::instance().setDriven(false);
        rt::setTraceFunction(previousTrace);
    }

    // Keeps the channel, so it is stopped when the test ends.
    std::shared_ptr<SoundChannel> keep(std::shared_ptr<SoundChannel> channel)
    {
        channels.push_back(channel);
        return channel;
    }

    // Renders so many milliseconds of audio and returns the last block.
    std::vector<float> advance(double ms)
    {
        std::vector<float> block(size_t(std::lround(ms * 44.1)) * 2);
        SoundMixer::instance().mix(block.data(), int32_t(block.size() / 2));
        return block;
    }

    std::shared_ptr<Sound> tone(float level, double ms)
    {
        return std::make_shared<Sound>(
            std::make_shared<PcmBuffer>(PcmBuffer{audiotest::constant(level, size_t(ms * 44.1))}));
    }

    std::vector<std::shared_ptr<SoundChannel>> channels;
    std::vector<std::string> traced;
    rt::TraceFunction previousTrace;
};

} // namespace

TEST_F(SoundTest, PositionFollowsTheMixedAudio)
{
    auto sound = tone(0.5f, 1000);
    EXPECT_EQ(sound->get_length(), 1000);
    auto channel = keep(sound->play(250));
    ASSERT_TRUE(channel);
    EXPECT_NEAR(channel->get_position(), 250, 0.05);
    advance(100);
    EXPECT_NEAR(channel->get_position(), 350, 0.05);
}

TEST_F(SoundTest, VolumeAndPanShapeTheOutputAndPeaks)
{
    auto sound = tone(0.8f, 500);
    SoundTransform transform(0.5, 0.5);
    auto channel = keep(sound->play(0, 0, &transform));
    auto block = advance(10);
    EXPECT_NEAR(block[0], 0.2f, 1e-6);
    EXPECT_NEAR(block[1], 0.4f, 1e-6);
    EXPECT_NEAR(channel->get_leftPeak(), 0.2, 1e-6);
    EXPECT_NEAR(channel->get_rightPeak(), 0.4, 1e-6);

    channel->set_soundTransform(SoundTransform(1, -1));
    EXPECT_EQ(channel->get_soundTransform().pan, -1);
    block = advance(10);
    EXPECT_NEAR(block[0], 0.8f, 1e-6);
    EXPECT_NEAR(block[1], 0.0f, 1e-6);
    EXPECT_NEAR(channel->get_rightPeak(), 0, 1e-6);
}

TEST_F(SoundTest, ChannelsAddUpAndClip)
{
    auto sound = tone(0.7f, 100);
    channels = {sound->play(), sound->play()};
    auto block = advance(5);
    EXPECT_FLOAT_EQ(block[0], 1.0f);
    EXPECT_NEAR(channels[0]->get_leftPeak(), 0.7, 1e-6);
}

TEST_F(SoundTest, CompletionIsDeliveredOnceFromTheMainLoop)
{
    auto sound = tone(0.5f, 100);
    auto channel = keep(sound->play());
    int completions = 0;
    channel->addEventListener(Event::SOUND_COMPLETE,
                              [&](Event& e)
                              {
                                  ++completions;
                                  EXPECT_EQ(e.type, "soundComplete");
                                  EXPECT_EQ(e.target, channel.get());
                              });
    advance(60);
    SoundChannel::deliverCompletions();
    EXPECT_EQ(completions, 0);
    advance(60);               // runs past the end within this block
    EXPECT_EQ(completions, 0); // not from the audio side
    SoundChannel::deliverCompletions();
    SoundChannel::deliverCompletions();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(channel->playing());
    EXPECT_NEAR(channel->get_position(), 100, 0.05);
    EXPECT_EQ(SoundMixer::instance().activeChannels(), 0);
}

TEST_F(SoundTest, LoopsRestartAtTheStartTime)
{
    auto sound = tone(0.5f, 100);
    auto channel = keep(sound->play(50, 3));
    int completions = 0;
    channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { ++completions; });
    advance(75); // first pass (50 ms) and half of the second
    EXPECT_NEAR(channel->get_position(), 75, 0.05);
    advance(74);
    SoundChannel::deliverCompletions();
    EXPECT_EQ(completions, 0);
    advance(2);
    SoundChannel::deliverCompletions();
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundTest, StopSilencesWithoutCompletion)
{
    auto sound = tone(0.5f, 100);
    auto channel = keep(sound->play());
    int completions = 0;
    channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { ++completions; });
    advance(40);
    channel->stop();
    EXPECT_NEAR(channel->get_position(), 40, 0.05);
    EXPECT_EQ(channel->get_leftPeak(), 0);
    auto block = advance(100);
    EXPECT_EQ(block[0], 0.0f);
    SoundChannel::deliverCompletions();
    EXPECT_EQ(completions, 0);
    channel->stop(); // twice is harmless
}

TEST_F(SoundTest, AForgottenChannelPlaysToItsEnd)
{
    auto sound = tone(0.5f, 100);
    sound->play();
    EXPECT_EQ(SoundMixer::instance().activeChannels(), 1);
    EXPECT_NEAR(advance(50)[0], 0.5f, 1e-6);
    advance(60);
    SoundChannel::deliverCompletions();
    EXPECT_EQ(SoundMixer::instance().activeChannels(), 0);
}

TEST_F(SoundTest, NoChannelWithoutOutputOrWhenAllAreBusy)
{
    auto sound = tone(0.5f, 100);
    for (int i = 0; i < SoundMixer::MAX_CHANNELS; ++i)
        channels.push_back(sound->play());
    EXPECT_TRUE(channels.back());
    EXPECT_FALSE(sound->play());
    for (auto& c : channels)
        c->stop();
    channels.clear();
    SoundMixer::instance().setDriven(false);
    EXPECT_FALSE(sound->play());
    EXPECT_FALSE(Sound().play());
    EXPECT_EQ(Sound().get_length(), 0);
}

TEST_F(SoundTest, DecodesWavFormatsToStereoAtTheMixerRate)
{
    struct Case
    {
        int format, bits;
    } cases[] = {{1, 8}, {1, 16}, {1, 24}, {1, 32}, {3, 32}};
    for (const Case& c : cases)
    {
        auto pcm = decodeWav(audiotest::wav({0.5f, -0.5f, 0.25f, -0.25f}, 2, 44100, c.format, c.bits));
        ASSERT_TRUE(pcm) << c.bits;
        ASSERT_EQ(pcm->frames(), 2u);
        EXPECT_NEAR(pcm->samples[0], 0.5f, 0.01f) << c.bits;
        EXPECT_NEAR(pcm->samples[3], -0.25f, 0.01f) << c.bits;
    }
    // Mono at half the rate: both sides, twice the frames.
    auto mono = decodeWav(audiotest::wav16(audiotest::constant(0.5f, 22050, 1), 1, 22050));
    ASSERT_TRUE(mono);
    EXPECT_NEAR(double(mono->frames()), 44100, 2);
    EXPECT_NEAR(mono->samples[1001], 0.5f, 0.001f);
    EXPECT_EQ(Sound(mono).get_length(), 1000);
}

TEST_F(SoundTest, DecodesOgg)
{
    std::vector<float> samples(22050);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * float(std::sin(i * 2 * M_PI * 440 / 22050));
    auto sound = Sound::fromBytes(audiotest::ogg(samples, 22050), "tone.ogg");
    ASSERT_TRUE(sound);
    EXPECT_NEAR(sound->get_length(), 1000, 2);
}

// Each channel of a surround Ogg Vorbis stream carries its own tone; the down-mix puts every tone on
// the sides of its speaker (front left, centre, front right, surrounds, low-frequency channel).
TEST_F(SoundTest, OggSurroundIsDownMixedBySpeaker)
{
    constexpr double h = 0.7071;
    const struct Case
    {
        int channels;
        std::vector<std::pair<double, double>> gains; // left and right, per channel
    } cases[] = {
        {3, {{1, 0}, {h, h}, {0, 1}}},
        {5, {{1, 0}, {h, h}, {0, 1}, {h, 0}, {0, h}}},
        {6, {{1, 0}, {h, h}, {0, 1}, {h, 0}, {0, h}, {0, 0}}},
    };
    const int rate = PcmBuffer::SAMPLE_RATE;
    const size_t frames = size_t(rate) / 2;
    const double level = 0.2;
    auto toneHz = [](int channel) { return 300.0 + 200.0 * channel; };
    // The level of one tone on one side, over a window of whole cycles after the start.
    auto measure = [&](const std::vector<float>& stereo, int side, double hz)
    {
        const size_t from = 4410, count = 17640;
        double re = 0, im = 0;
        for (size_t f = from; f < from + count; ++f)
        {
            const double phase = 2 * M_PI * hz * double(f) / rate;
            re += stereo[f * 2 + size_t(side)] * std::cos(phase);
            im += stereo[f * 2 + size_t(side)] * std::sin(phase);
        }
        return 2 * std::hypot(re, im) / double(count);
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.channels);
        std::vector<float> samples(frames * size_t(c.channels));
        for (size_t f = 0; f < frames; ++f)
            for (int ch = 0; ch < c.channels; ++ch)
                samples[f * size_t(c.channels) + size_t(ch)] =
                    float(level * std::sin(2 * M_PI * toneHz(ch) * double(f) / rate));
        auto pcm = decodeOgg(audiotest::ogg(samples, c.channels, rate));
        ASSERT_TRUE(pcm);
        ASSERT_GE(pcm->frames(), frames - 1);
        for (int ch = 0; ch < c.channels; ++ch)
        {
            EXPECT_NEAR(measure(pcm->samples, 0, toneHz(ch)), level * c.gains[size_t(ch)].first, 0.02)
                << "left, channel " << ch;
            EXPECT_NEAR(measure(pcm->samples, 1, toneHz(ch)), level * c.gains[size_t(ch)].second, 0.02)
                << "right, channel " << ch;
        }
    }
}

// A sound that plays from its bytes (any WAV at the mixer's rate, a long Ogg Vorbis stream) gives
// the samples decoding it whole gives: from a start time, across the loop back to it, to its end,
// rendered in blocks that do not line up with the reader's.
TEST_F(SoundTest, SoundsReadWhilePlayingMatchTheWholeDecode)
{
    const size_t frames = size_t(kStreamAfterSeconds + 1) * 44100;
    std::vector<float> stereo(frames * 2), mono(frames);
    for (size_t f = 0; f < frames; ++f)
    {
        stereo[f * 2] = mono[f] = 0.5f * float(std::sin(double(f) * 2 * M_PI * 440 / 44100));
        stereo[f * 2 + 1] = 0.25f * float(std::sin(double(f) * 2 * M_PI * 660 / 44100));
    }
    const struct Case
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"short wav", audiotest::wav16(audiotest::constant(0.5f, 4410, 1), 1, 44100)},
        {"wav", audiotest::wav(stereo, 2, 44100, 1, 24)},
        {"ogg", audiotest::ogg(stereo, 2, 44100)},
        {"mono ogg", audiotest::ogg(mono, 1, 44100)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto whole = decodeAudio(c.bytes);
        ASSERT_TRUE(whole);
        const auto sound = Sound::fromBytes(c.bytes, c.name);
        ASSERT_TRUE(sound);
        EXPECT_FALSE(sound->pcm()) << "held decoded whole";
        EXPECT_EQ(sound->get_length(), Sound(whole).get_length());

        // The last 60 ms (or the last second), twice.
        const size_t tail = std::min<size_t>(whole->frames() / 2, 44100);
        const size_t startFrame = whole->frames() - tail;
        auto channel = keep(sound->play(double(startFrame) * 1000 / 44100 + 0.01, 2));
        ASSERT_TRUE(channel);
        int completions = 0;
        channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { ++completions; });
        std::vector<float> heard;
        for (size_t done = 0; done < tail * 2 + 1000; done += 441)
        {
            std::vector<float> block(441 * 2);
            SoundMixer::instance().mix(block.data(), 441);
            heard.insert(heard.end(), block.begin(), block.end());
        }
        size_t differ = 0;
        for (size_t i = 0; i < tail * 4; ++i)
            differ += heard[i] != whole->samples[startFrame * 2 + i % (tail * 2)];
        EXPECT_EQ(differ, 0u);
        EXPECT_EQ(heard[tail * 4], 0.0f);
        SoundChannel::deliverCompletions();
        EXPECT_EQ(completions, 1);
        EXPECT_NEAR(channel->get_position(), whole->lengthMs(), 0.05);
    }
}

// What the device gets from a long stereo stream, at full volume and centred, is the decoder
// library's own samples, left and right interleaved, bit for bit (clipped to -1..1 and with -0 as
// +0, as mixing into a cleared block gives): read here straight from the library, so a change of
// the way the mixer reads, pieces or converts the stream cannot change one sample unseen.
TEST_F(SoundTest, StreamedStereoPlaysTheDecodersSamplesExactly)
{
    const size_t frames = size_t(kStreamAfterSeconds + 1) * 44100;
    std::vector<float> stereo(frames * 2);
    for (size_t f = 0; f < frames; ++f)
    {
        // Loud enough to clip after decoding, with stretches of silence.
        const double t = double(f) / 44100;
        stereo[f * 2] = (f / 20000) % 3 == 1 ? 0.0f : 0.99f * float(std::sin(t * 2 * M_PI * 440));
        stereo[f * 2 + 1] = 0.6f * float(std::sin(t * 2 * M_PI * 97) * std::sin(t * 2 * M_PI * 3000));
    }
    const std::string bytes = audiotest::ogg(stereo, 2, 44100);

    std::vector<float> expected;
    {
        FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
        ASSERT_TRUE(file);
        OggVorbis_File vf;
        ASSERT_EQ(ov_open(file, &vf, nullptr, 0), 0);
        int section = 0;
        for (;;)
        {
            float** pcm = nullptr;
            const long n = ov_read_float(&vf, &pcm, 4096, &section);
            if (n <= 0)
                break;
            for (long f = 0; f < n; ++f)
                for (int side = 0; side < 2; ++side)
                    expected.push_back(std::clamp(0.0f + pcm[side][f], -1.0f, 1.0f));
        }
        ov_clear(&vf);
    }

    const auto sound = Sound::fromBytes(bytes, "stereo.ogg");
    ASSERT_TRUE(sound);
    ASSERT_FALSE(sound->pcm()) << "held decoded whole";
    auto channel = keep(sound->play(0, 1));
    ASSERT_TRUE(channel);
    std::vector<float> heard;
    // Blocks of the device's size and of odd sizes, so pieces and blocks do not line up.
    for (int32_t i = 0; heard.size() < expected.size(); ++i)
    {
        std::vector<float> block(size_t(i % 3 == 0 ? 1024 : 333 + i % 700) * 2);
        SoundMixer::instance().mix(block.data(), int32_t(block.size() / 2));
        heard.insert(heard.end(), block.begin(), block.end());
    }
    ASSERT_EQ(expected.size(), frames * 2);
    size_t differ = 0;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        uint32_t a, b;
        std::memcpy(&a, &heard[i], 4);
        std::memcpy(&b, &expected[i], 4);
        differ += a != b;
    }
    EXPECT_EQ(differ, 0u);
}

TEST_F(SoundTest, BadOrTruncatedDataGivesNullAndATrace)
{
    const std::string wav = audiotest::wav16(audiotest::constant(0.5f, 1000), 2, 44100);
    const std::string ogg = audiotest::ogg(std::vector<float>(4000, 0.1f), 22050);
    const std::string bad[] = {"",
                               "garbage",
                               wav.substr(0, 20),
                               wav.substr(0, wav.size() - 10),
                               audiotest::wav({0.5f}, 1, 44100, 2, 16),
                               ogg.substr(0, 30),
                               ogg.substr(0, 4) + std::string(200, 'x')};
    for (const std::string& bytes : bad)
    {
        traced.clear();
        EXPECT_FALSE(Sound::fromBytes(bytes, "bad")) << bytes.size();
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_NE(traced[0].find("bad"), std::string::npos);
    }
}

TEST_F(SoundTest, StreamingIsRefusedWithATrace)
{
    Sound sound;
    sound.load("http://example.invalid/song.mp3");
    EXPECT_EQ(traced.size(), 1u);
    EXPECT_EQ(sound.get_length(), 0);
}

TEST_F(SoundTest, SoundsLongerThanTheLimitAreRefusedBeforeDecoding)
{
    const size_t seconds = size_t(kMaxSoundSeconds) + 10;
    // 8-bit mono at 1000 Hz: a small file that resampling would make 44 times larger.
    const std::string wav = audiotest::wav(std::vector<float>(seconds * 1000, 0.0f), 1, 1000, 1, 8);
    std::string error;
    EXPECT_FALSE(decodeWav(wav, &error));
    EXPECT_NE(error.find("too long"), std::string::npos) << error;

    // Silence compresses to almost nothing in Ogg Vorbis.
    const std::string ogg = audiotest::ogg(std::vector<float>(seconds * 8000, 0.0f), 8000);
    EXPECT_LT(ogg.size(), size_t{1} << 20);
    error.clear();
    EXPECT_FALSE(decodeOgg(ogg, &error));
    EXPECT_NE(error.find("too long"), std::string::npos) << error;

    // Channels beyond two are dropped while reading.
    auto six = decodeWav(audiotest::wav({0.5f, -0.5f, 0.9f, 0.9f, 0.9f, 0.9f}, 6, 44100, 1, 16));
    ASSERT_TRUE(six);
    ASSERT_EQ(six->frames(), 1u);
    EXPECT_NEAR(six->samples[0], 0.5f, 0.001f);
    EXPECT_NEAR(six->samples[1], -0.5f, 0.001f);
}

namespace
{
// The Ogg page checksum: CRC-32 with polynomial 0x04C11DB7, not reflected, over the page with its
// checksum field zeroed.
uint32_t oggCrc(std::string_view page)
{
    uint32_t crc = 0;
    for (unsigned char byte : page)
    {
        crc ^= uint32_t(byte) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc << 1) ^ (0x04C11DB7u & (0u - (crc >> 31)));
    }
    return crc;
}

// The stream with its identification header declaring another sample rate, page checksum mended.
std::string withDeclaredRate(std::string ogg, uint32_t rate)
{
    const size_t header = ogg.find("\x01vorbis");
    const size_t page = ogg.rfind("OggS", header);
    for (int i = 0; i < 4; ++i)
        ogg[header + 12 + i] = char(rate >> (8 * i));
    const auto segments = size_t(uint8_t(ogg[page + 26]));
    size_t length = 27 + segments;
    for (size_t s = 0; s < segments; ++s)
        length += uint8_t(ogg[page + 27 + s]);
    for (int i = 0; i < 4; ++i)
        ogg[page + 22 + i] = 0;
    const uint32_t crc = oggCrc(std::string_view(ogg).substr(page, length));
    for (int i = 0; i < 4; ++i)
        ogg[page + 22 + i] = char(crc >> (8 * i));
    return ogg;
}
} // namespace

// A rate no sound has would make a small file decode to gigabytes before the length cap, counted
// at the mixer's rate, noticed anything; the cap counts the samples decoded as well.
TEST_F(SoundTest, DeclaredRatesAreBoundedAndTheCapCountsDecodedSamples)
{
    const std::string ogg = audiotest::ogg(audiotest::constant(0.25f, 4410, 1), 44100);
    ASSERT_TRUE(decodeOgg(withDeclaredRate(ogg, 44100)));
    for (uint32_t rate : {2000000000u, 384001u, 999u})
    {
        SCOPED_TRACE(rate);
        std::string error;
        EXPECT_FALSE(decodeOgg(withDeclaredRate(ogg, rate), &error));
        EXPECT_NE(error.find("unsupported"), std::string::npos) << error;
    }

    // 8-bit mono at the highest rate, just over the cap in samples though far shorter in seconds.
    std::string wav = audiotest::wav({}, 1, 384000, 1, 8);
    const uint32_t frames = uint32_t(kMaxSoundSeconds) * 44100 + 1;
    wav.resize(wav.size() - 4);
    for (int i = 0; i < 4; ++i)
        wav += char(frames >> (8 * i));
    wav.append(frames, char(0x80));
    std::string error;
    EXPECT_FALSE(decodeWav(wav, &error));
    EXPECT_NE(error.find("too long"), std::string::npos) << error;
}
