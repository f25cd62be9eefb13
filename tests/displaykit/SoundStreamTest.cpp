/*
 * Loads sounds by address and plays them through a mixer that moves only when a test asks it to. A
 * local file has its result when load returns, while an HTTPS stream stays loading until
 * Sound::deliverStreams hands over the answer, which the fixture's arrive helper calls in a loop.
 * The fixture also collects trace messages and holds channels so that they can be stopped at the
 * end. Mixer, trace function, CA file and pending streams are shared state, so a test has to leave
 * them clean for the next one.
 */
#include "AudioFixtures.h"

#include "displaykit/media/AudioDecoder.h"
#include "displaykit/media/Sound.h"
#include "displaykit/media/SoundMixer.h"
#include "displaykit/media/SoundStream.h"
#include "runtime/Trace.h"
#include "runtime/net/HttpClient.h"
#include "support/TlsTestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace displaykit;

namespace
{

// A mono 440 Hz sine with a peak of 0.5. It lasts frames / rate seconds, so 22050 frames at 22050
// Hz make one second.
std::vector<float> tone(size_t frames, int rate)
{
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i)
        samples[i] = 0.5f * float(std::sin(double(i) * 2 * M_PI * 440 / rate));
    return samples;
}

// Streams read from a private folder and a loopback HTTPS server, through the hand-driven mixer.
class SoundStreamTest : public ::testing::Test
{
protected:
    // Made once and shared by the tests of the suite; SetUp reads its CA file, so it must exist
    // before the first test starts.
    static inline testsupport::TestPki* pki = nullptr;
    static void SetUpTestSuite() { pki = new testsupport::TestPki("localhost"); }
    static void TearDownTestSuite()
    {
        delete pki;
        pki = nullptr;
    }

    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "zanthrop-stream-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        SoundMixer::instance().setDriven(true);
        previousTrace = rt::setTraceFunction([this](const rt::Dynamic& v, const rt::PosInfos*)
                                             { traced.push_back(rt::asText(v)); });
        Sound::streamCaFile = pki->caFile;
    }
    void TearDown() override
    {
        // Channels are stopped and pending completions delivered before the count, so what is
        // still active then was started by the test and never kept or stopped.
        for (auto& c : channels)
            c->stop();
        channels.clear();
        SoundChannel::deliverCompletions();
        EXPECT_EQ(SoundMixer::instance().activeChannels(), 0) << "a channel was left playing";
        SoundMixer::instance().setDriven(false);
        // The installed lambda captures this fixture, so it must be gone before the fixture is
        // destroyed.
        rt::setTraceFunction(previousTrace);
        // Drops streams still on their way, so that a late answer does not turn up in the next
        // test.
        Sound::resetStreams();
        // With an error code, remove_all reports a failed removal there instead of throwing a
        // filesystem error out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string file(const std::string& name, const std::string& bytes) const
    {
        const std::string path = folder + "/" + name;
        // The temporary stream closes at the end of this statement, so the bytes are written
        // before a caller loads the path.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Delivers arrived streams until the sound has its answer (at most five seconds).
    static bool arrive(const Sound& sound)
    {
        for (int i = 0; i < 500 && sound.loading(); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Sound::deliverStreams();
        }
        // The loop also ends when its tries run out, so the state is asked for again.
        return !sound.loading();
    }

    // Passes null through without storing it, because TearDown calls stop on the stored channels
    // unchecked.
    std::shared_ptr<SoundChannel> keep(std::shared_ptr<SoundChannel> channel)
    {
        if (channel)
            channels.push_back(channel);
        return channel;
    }

    void advance(double ms)
    {
        // 44.1 frames per millisecond, two samples per frame: 50 ms gives 2205 frames and 4410
        // floats. The mixer is told the frames, hence the half below.
        std::vector<float> block(size_t(std::lround(ms * 44.1)) * 2);
        SoundMixer::instance().mix(block.data(), int32_t(block.size() / 2));
    }

    std::string folder;
    std::vector<std::string> traced;
    rt::TraceFunction previousTrace;
    std::vector<std::shared_ptr<SoundChannel>> channels;
};

} // namespace

TEST_F(SoundStreamTest, LocalFilesStreamAtOnceWithTheirTags)
{
    const std::string path = file(
        "my song.ogg", audiotest::ogg(tone(22050, 22050), 22050, {"title=Night Walk", "ARTIST=The Owls"}));
    // The same file in four spellings: a plain path, an escaped space, an upper-case scheme with a
    // localhost host and a raw space, and a scheme with no host part.
    for (const std::string& url : {path, "file://" + folder + "/my%20song.ogg",
                                   "FILE://localhost" + folder + "/my song.ogg", "file:" + path})
    {
        SCOPED_TRACE(url);
        auto sound = std::make_shared<Sound>();
        int tagEvents = 0;
        // The listener goes on before load, because a local file sends its event during that call.
        sound->addEventListener(Event::ID3, [&](Event&) { ++tagEvents; });
        sound->load(url);
        EXPECT_FALSE(sound->loading());
        EXPECT_NEAR(sound->get_length(), 1000, 2);
        EXPECT_EQ(tagEvents, 1);
        ASSERT_TRUE(sound->get_id3());
        EXPECT_EQ(sound->get_id3()->songName, "Night Walk");
        EXPECT_EQ(sound->get_id3()->artist, "The Owls");
        ASSERT_TRUE(keep(sound->play()));
    }
    EXPECT_TRUE(traced.empty());

    // A WAV file has no comments: it plays, and no "id3" comes.
    auto wav = std::make_shared<Sound>();
    int tagEvents = 0;
    wav->addEventListener(Event::ID3, [&](Event&) { ++tagEvents; });
    wav->load(file("beep.wav", audiotest::wav16(audiotest::constant(0.5f, 4410), 2, 44100)));
    EXPECT_NEAR(wav->get_length(), 100, 1);
    EXPECT_EQ(tagEvents, 0);
    EXPECT_FALSE(wav->get_id3());
    // An Ogg stream written without comments gives no tags either.
    EXPECT_FALSE(readVorbisTags(audiotest::ogg(tone(4000, 22050), 22050)));
}

TEST_F(SoundStreamTest, FailuresAreTracedAndLeaveTheSoundEmpty)
{
    // A directory exists under this name but is no file to read, so it must fail like a missing
    // one.
    std::filesystem::create_directory(folder + "/dir.ogg");
    const size_t seconds = size_t(kMaxSoundSeconds) + 10;
    // Pairs of an address and a piece of the message it must trace. The long file uses 8-bit mono
    // at 1000 Hz, so it costs only 1000 bytes a second while running ten seconds over the limit.
    const std::string cases[][2] = {
        {folder + "/missing.ogg", "no such file"},
        {folder + "/dir.ogg", "no such file"},
        {file("junk.ogg", "OggS not really"), "junk.ogg"},
        {file("long.wav", audiotest::wav(std::vector<float>(seconds * 1000, 0.0f), 1, 1000, 1, 8)),
         "too long"},
        {"file://elsewhere" + folder + "/x.ogg", "this machine"},
        {"file:relative.ogg", "absolute path"},
        {"file:///a%2", "malformed"},
        {"file:///a%00b", "malformed"},
        {"http://example.invalid/song.ogg", "only local files and https"},
        {"ftp://example.invalid/song.ogg", "only local files and https"},
        {"", "no address"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c[0]);
        // Cleared for each case, so the count below shows one message per failure.
        traced.clear();
        auto sound = std::make_shared<Sound>();
        sound->load(c[0]);
        EXPECT_FALSE(sound->loading());
        EXPECT_EQ(sound->get_length(), 0);
        EXPECT_FALSE(sound->play());
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_NE(traced[0].find(c[1]), std::string::npos) << traced[0];
    }

    // A sound loads once.
    const std::string path = file("beep.wav", audiotest::wav16(audiotest::constant(0.5f, 4410), 2, 44100));
    auto sound = std::make_shared<Sound>();
    sound->load(path);
    traced.clear();
    // The second file lasts 1000 ms, so a length still near 100 shows that the first sound was
    // kept.
    sound->load(file("other.wav", audiotest::wav16(audiotest::constant(0.5f, 44100), 2, 44100)));
    EXPECT_EQ(traced.size(), 1u);
    EXPECT_NEAR(sound->get_length(), 100, 1);
}

TEST_F(SoundStreamTest, HttpsStreamsArriveLaterAndWaitingChannelsStartThen)
{
    // 11025 frames at 22050 Hz last 500 ms. The server's handler refers to this string, which is
    // declared first so that it outlives the server.
    const std::string ogg = audiotest::ogg(tone(11025, 22050), 22050, {"TITLE=Far Away", "ARTIST=Radio"});
    testsupport::TlsTestServer server(*pki, [&](const std::string&)
                                      { return testsupport::TestReply::http(200, ogg); });
    auto sound = std::make_shared<Sound>();
    int tagEvents = 0;
    sound->addEventListener(Event::ID3, [&](Event&) { ++tagEvents; });
    sound->load(server.url("/song.ogg?key=secret"));
    EXPECT_TRUE(sound->loading());
    EXPECT_EQ(sound->get_length(), 0);

    // Channels asked for meanwhile wait at their start; a stopped one never starts.
    auto waiting = keep(sound->play(100));
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->waiting());
    EXPECT_EQ(waiting->get_position(), 100);
    auto cancelled = sound->play();
    cancelled->stop();
    // The tone peaks at 0.5, so a quarter volume gives about 0.125, under the 0.2 checked below;
    // without the transform it would be near 0.5.
    SoundTransform quiet(0.25, 0);
    waiting->set_soundTransform(quiet);

    ASSERT_TRUE(arrive(*sound));
    EXPECT_NEAR(sound->get_length(), 500, 2);
    EXPECT_EQ(tagEvents, 1);
    EXPECT_EQ(sound->get_id3()->songName, "Far Away");
    EXPECT_EQ(sound->get_id3()->artist, "Radio");
    EXPECT_TRUE(waiting->playing());
    EXPECT_FALSE(cancelled->playing());
    // Only the waiting channel counts; the one stopped before the stream arrived must not take a
    // place in the mixer.
    EXPECT_EQ(SoundMixer::instance().activeChannels(), 1);
    advance(50);
    // The start at 100 ms plus 50 ms mixed; the time spent waiting for the stream does not move
    // the position.
    EXPECT_NEAR(waiting->get_position(), 150, 1);
    EXPECT_GT(waiting->get_leftPeak(), 0);
    EXPECT_LT(waiting->get_leftPeak(), 0.2); // the transform set while it waited
    EXPECT_TRUE(traced.empty());
}

TEST_F(SoundStreamTest, AFailedHttpsStreamCompletesItsWaitingChannels)
{
    testsupport::TlsTestServer server(*pki, [](const std::string&)
                                      { return testsupport::TestReply::http(404, "none"); });
    struct Case
    {
        std::string url;
        std::string caFile;
    };
    // The first case gets the 404 reply; the second loads with a CA file other than the one that
    // matches the server.
    const Case cases[] = {{server.url("/gone.ogg?key=secret"), pki->caFile},
                          {server.url("/song.ogg"), pki->otherCaFile}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        traced.clear();
        Sound::streamCaFile = c.caFile;
        auto sound = std::make_shared<Sound>();
        sound->load(c.url);
        auto channel = sound->play();
        int completions = 0;
        // The completion comes while arrive runs, so the listener must be on before it, and no
        // call to deliverCompletions is needed.
        channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { ++completions; });
        ASSERT_TRUE(arrive(*sound));
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(channel->waiting());
        EXPECT_EQ(sound->get_length(), 0);
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_EQ(traced[0].find("secret"), std::string::npos) << "the query stays out of the trace";
    }

    // A stream that arrives after a reset reaches nobody.
    Sound::streamCaFile = pki->caFile;
    auto late = std::make_shared<Sound>();
    late->load(server.url("/late.ogg"));
    Sound::resetStreams();
    // Gives the reply time to come in, so that the delivery below would have something to hand
    // over if the reset had not dropped it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Sound::deliverStreams();
    EXPECT_TRUE(late->loading());
}

TEST_F(SoundStreamTest, ASoundOverHttpsMayBeAsLargeAsALocalOne)
{
    // Just over the web-service client's answer limit, far under a sound's.
    const size_t frames = (rt::HttpClient::MAX_BODY_BYTES + 65536) / 4;
    // A 16-bit stereo frame takes 4 bytes, so the division above turns bytes into frames: 65536
    // bytes over the limit are 16384 extra frames.
    const std::string bytes = audiotest::wav16(audiotest::constant(0.25f, frames, 2), 2, 44100);
    ASSERT_GT(bytes.size(), rt::HttpClient::MAX_BODY_BYTES);
    testsupport::TlsTestServer server(*pki, [&](const std::string&)
                                      { return testsupport::TestReply::http(200, bytes); });
    for (const std::string& url : {file("big.wav", bytes), server.url("/big.wav")})
    {
        SCOPED_TRACE(url);
        // Called directly, the reader returns the finished result or an error text, with no Sound
        // and no delivery step between.
        const StreamedSound streamed = readSoundStream(url, pki->caFile);
        EXPECT_EQ(streamed.error, "");
        ASSERT_TRUE(streamed.audio);
        EXPECT_NEAR(streamed.audio.lengthMs(), frames * 1000.0 / 44100, 1);
    }
}
