/*
 * Plays single sounds and groups through a mixer the tests drive themselves, and checks their
 * state, position and volume. Three clocks move separately: advance renders audio and delivers
 * completions, the global tween manager moves fades, and a sound's own update applies proximity,
 * amplitude and end times. Volume is read at two levels: get_volume is the sound's own, while out
 * reads the combined result from its transform. The global volume and mute flag in PxG::sound feed
 * into that result, so tests that change them must mind what later checks expect.
 */
#include "SoundFixture.h"

#include "pxl/PxObject.h"
#include "pxl/sound/PxSoundGroup.h"
#include "pxl/tweens/PxTweenManager.h"

#include "displaykit/AudioFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <limits>
#include <optional>

using pxl::PxG;
using pxl::PxSound;
using pxl::PxSoundGroup;

namespace
{

class PxSoundTest : public SoundFixture
{
};

} // namespace

TEST_F(PxSoundTest, OutputVolumeMultipliesMuteGlobalGroupOwnAndProximity)
{
    struct Case
    {
        double global;
        bool muted;
        // Empty means the sound is in no group, which counts as a factor of 1.
        std::optional<double> group;
        double own;
        double expected;
    };
    // The first row is 0.5 * 0.5 * 0.8 = 0.2. Own volumes of 1.5 and -1 are clamped to 1 and 0
    // before they are multiplied.
    const Case cases[] = {
        {0.5, false, 0.5, 0.8, 0.2}, {0.5, true, 0.5, 0.8, 0},           {1, false, std::nullopt, 1.5, 1},
        {1, false, 2.0, -1, 0},      {0.3, false, std::nullopt, 1, 0.3},
    };
    for (const Case& c : cases)
    {
        PxG::sound->set_volume(c.global);
        PxG::sound->muted = c.muted;
        auto sound = loaded();
        const auto group = c.group ? std::make_shared<PxSoundGroup>(*c.group) : nullptr;
        sound->set_group(group);
        // The argument comes back unclamped: 1.5 is returned although get_volume then reads 1.
        EXPECT_EQ(sound->set_volume(c.own), c.own) << "the setter returns its argument";
        EXPECT_NEAR(out(sound), c.expected, 1e-12) << c.global << " " << c.muted << " " << c.own;
        EXPECT_GE(sound->get_volume(), 0);
        EXPECT_LE(sound->get_volume(), 1);
        // The group lists its sounds by shared pointer, so leaving it takes the sound off that
        // list before both go out of scope.
        sound->set_group(nullptr);
    }
}

TEST_F(PxSoundTest, GlobalVolumeClampsAndTellsTheHandlerTheEffectiveVolume)
{
    std::vector<double> heard;
    PxG::sound->volumeHandler = [&](double v) { heard.push_back(v); };
    // Unlike the setter of a single sound, this one returns the clamped value.
    EXPECT_EQ(PxG::sound->set_volume(2), 1);
    EXPECT_EQ(PxG::sound->set_volume(-0.5), 0);
    PxG::sound->muted = true; // a plain field: nobody hears it
    EXPECT_EQ(PxG::sound->set_volume(0.7), 0.7);
    EXPECT_EQ(PxG::sound->volume, 0.7);
    PxG::sound->muted = false;
    PxG::sound->set_volume(0.7);
    // One entry for each set_volume call: 2 is heard as 1, -0.5 as 0, 0.7 while muted as 0, and
    // 0.7 once unmuted. Changing muted adds no entry.
    EXPECT_EQ(heard, (std::vector<double>{1, 0, 0, 0.7}));
}

TEST_F(PxSoundTest, AddingToAnotherGroupMovesTheSound)
{
    auto a = std::make_shared<PxSoundGroup>(0.5);
    auto b = std::make_shared<PxSoundGroup>(0.25);
    auto first = loaded(), sound = loaded();
    EXPECT_TRUE(a->add(sound));
    EXPECT_TRUE(b->add(first));
    // A sound is in one group at a time, so this add also takes it out of a. It goes to the end of
    // the list, behind first.
    EXPECT_TRUE(b->add(sound));
    EXPECT_TRUE(a->sounds.empty());
    EXPECT_EQ(b->sounds, (std::vector<std::shared_ptr<PxSound>>{first, sound}));
    EXPECT_EQ(sound->get_group(), b);
    EXPECT_DOUBLE_EQ(out(sound), 0.25);

    // Adding a member again is refused and leaves no duplicate.
    EXPECT_FALSE(b->add(sound));
    EXPECT_EQ(b->sounds.size(), 2u);
    // Removing a sound from a group it is not in returns false and leaves its real membership
    // alone.
    EXPECT_FALSE(a->remove(sound));
    EXPECT_TRUE(b->remove(sound));
    EXPECT_EQ(sound->get_group(), nullptr);
    // Without a group the factor is 1 again.
    EXPECT_DOUBLE_EQ(out(sound), 1);
    EXPECT_EQ(b->sounds, (std::vector<std::shared_ptr<PxSound>>{first}));

    // Through the sound's own setter, the same paths.
    sound->set_group(a);
    sound->set_group(b);
    EXPECT_TRUE(a->sounds.empty());
    EXPECT_EQ(b->sounds.back(), sound);
    EXPECT_EQ(b->sounds.size(), 2u);
}

TEST_F(PxSoundTest, AGroupVolumeReachesAPlayingChannelAtOnce)
{
    auto group = std::make_shared<PxSoundGroup>();
    auto sound = loaded();
    group->add(sound);
    sound->play();
    ASSERT_TRUE(sound->get_playing());
    // A group's volume is not clamped, so with own and global volume at 1 the channel gets the
    // full 1.5.
    EXPECT_EQ(group->set_volume(1.5), 1.5);
    EXPECT_DOUBLE_EQ(sound->channel()->get_soundTransform().volume, 1.5);
    group->set_volume(0.4);
    EXPECT_DOUBLE_EQ(sound->channel()->get_soundTransform().volume, 0.4);
    group->pause();
    EXPECT_TRUE(sound->paused());
    group->resume();
    EXPECT_TRUE(sound->get_playing());
    sound->stop();
}

TEST_F(PxSoundTest, PlayPauseResumeAndStopFollowTheStates)
{
    // Nothing has been loaded yet, so play has no effect and raises no error.
    auto sound = rt::make<PxSound>();
    sound->play();
    EXPECT_FALSE(sound->get_playing()) << "not loaded";

    sound = loaded(1000);
    EXPECT_TRUE(sound->exists);
    EXPECT_EQ(sound->get_length(), 1000);
    // Loading sets the end time to the full length.
    EXPECT_EQ(sound->endTime, 1000);
    // Pausing an idle sound does not mark it paused, so the resume that follows has nothing to
    // start.
    sound->pause()->resume();
    EXPECT_FALSE(sound->get_playing());

    // The arguments are force restart, start time and end time: it starts at 100 and would end at
    // 900.
    sound->play(false, 100, 900.0);
    advance(50);
    sound->play(false, 0);
    EXPECT_EQ(sound->endTime, 900) << "a playing sound ignores play";
    sound->pause();
    EXPECT_TRUE(sound->paused());
    EXPECT_FALSE(sound->active);
    // The start at 100 plus 50 rendered milliseconds, held while paused.
    EXPECT_NEAR(sound->get_time(), 150, 0.1);

    sound->set_time(300); // moves the resume position
    sound->play(false, 0);
    EXPECT_NEAR(sound->channel()->get_position(), 300, 0.1) << "resumes, the start time ignored";
    // Resuming through play still takes over the end time argument, and leaving it out clears the
    // earlier 900.
    EXPECT_EQ(sound->endTime, std::nullopt);

    sound->pause();
    // A forced play restarts at the given time even from a pause, instead of resuming at the held
    // position.
    sound->play(true, 20);
    EXPECT_NEAR(sound->channel()->get_position(), 20, 0.1);

    sound->pause();
    sound->autoDestroy = true;
    // stop also ends a paused sound: it drops the held position, and auto-destroy applies as it
    // does on completion.
    sound->stop();
    EXPECT_FALSE(sound->paused());
    EXPECT_EQ(sound->get_time(), 0);
    EXPECT_FALSE(sound->exists) << "auto-destroyed";
}

TEST_F(PxSoundTest, ALoopCallsOnCompleteEachTimeAndRestartsAtLoopTime)
{
    auto sound = rt::make<PxSound>();
    int completions = 0;
    sound->loadEmbedded(tone(100), true, false, [&] { ++completions; });
    sound->loopTime = 40;
    sound->play();
    advance(110);
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(sound->get_playing());
    // The restart happens when completions are delivered, after the whole block is mixed, so the
    // 10 ms rendered past the end are not carried over.
    EXPECT_NEAR(sound->channel()->get_position(), 40, 0.1);
    // From 40, another 70 ms run past the end at 100 once more.
    advance(70);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(sound->get_playing());

    // An end time applies to every loop and counts as completion in update.
    sound->play(true, 0, 50.0);
    advance(60);
    // The 100 ms tone itself has not finished at 60, so the mixer reports no completion; update is
    // what notices the end time of 50. The loop then returns to 40 and keeps that end time.
    sound->update(0);
    EXPECT_EQ(completions, 3);
    EXPECT_NEAR(sound->channel()->get_position(), 40, 0.1);
    EXPECT_EQ(sound->endTime, 50);
    sound->stop();
}

TEST_F(PxSoundTest, ACompletionWithoutLoopLeavesTheSoundLoadedOrEmpty)
{
    for (bool autoDestroy : {false, true})
    {
        auto sound = rt::make<PxSound>();
        sound->loadEmbedded(tone(50), false, autoDestroy);
        sound->play();
        advance(60);
        EXPECT_FALSE(sound->get_playing());
        // Without auto-destroy the sound stays loaded and could be played again; in both cases its
        // time returns to 0.
        EXPECT_EQ(sound->exists, !autoDestroy);
        EXPECT_EQ(sound->get_time(), 0);
    }
}

TEST_F(PxSoundTest, FadesRideTheGlobalTweenManager)
{
    auto sound = loaded();
    int ended = 0;
    // The fade goes from 0 to 1 over one second and starts the sound by itself.
    sound->fadeIn(1, 0, 1, [&](pxl::PxTween*) { ++ended; });
    ASSERT_TRUE(sound->get_playing());
    pxl::PxTween::globalManager->update(0.5);
    EXPECT_NEAR(sound->get_volume(), 0.5, 1e-9);
    EXPECT_NEAR(sound->channel()->get_soundTransform().volume, 0.5, 1e-9);
    // The total of 1.1 seconds overshoots the fade, yet the volume stops at exactly 1 and the
    // callback runs once.
    pxl::PxTween::globalManager->update(0.6);
    EXPECT_EQ(sound->get_volume(), 1);
    EXPECT_EQ(ended, 1);

    sound->fadeOut(2);
    pxl::PxTween::globalManager->update(2.5);
    EXPECT_EQ(sound->get_volume(), 0);
    EXPECT_TRUE(sound->get_playing()) << "a fade to 0 keeps playing";
    sound->stop();
}

TEST_F(PxSoundTest, AFadeThatOutlivesItsSoundDoesNothing)
{
    auto sound = loaded();
    sound->fadeOut(1);
    pxl::PxTween::globalManager->update(0.25);
    sound->destroy();
    // The tween manager still runs after the sound is gone, so the fade must not touch the
    // transform, which is null by now.
    pxl::PxTween::globalManager->update(0.25);
    EXPECT_EQ(sound->transform(), nullptr);

    // Nor does it reach the sound's next load.
    sound->loadEmbedded(tone(500));
    sound->set_volume(0.9);
    // Only 0.75 of the fade's one second has passed, so a fade still bound to the sound would pull
    // the volume to about 0.25 here.
    pxl::PxTween::globalManager->update(0.25);
    EXPECT_EQ(sound->get_volume(), 0.9);

    // A destroyed sound takes volume, pan and group changes without a transform.
    sound->destroy();
    auto group = std::make_shared<PxSoundGroup>();
    sound->set_group(group);
    group->set_volume(0.5);
    sound->set_volume(0.2);
    sound->set_pan(1);
    sound->play();
    EXPECT_FALSE(sound->get_playing());
    sound = nullptr;
    // Runs past the end of the old fade after the test has let go of its pointer.
    pxl::PxTween::globalManager->update(1);
}

TEST_F(PxSoundTest, ProximitySetsVolumeAndPanAtUpdate)
{
    struct Case
    {
        double targetX, targetY, factor, pan;
    };
    // The factor is 1 - distance / 100, held at 0 beyond the radius. Pan is (50 - targetX) / 100:
    // a target at 0 has the sound on its right, giving 0.5, and one at 75 gives -0.25.
    const Case cases[] = {
        {50, 50, 1, 0}, {50, 150, 0, 0}, {50, 250, 0, 0}, {0, 50, 0.5, 0.5}, {75, 50, 0.75, -0.25}};
    for (const Case& c : cases)
    {
        auto target = rt::make<pxl::PxObject>(c.targetX, c.targetY);
        auto sound = loaded();
        sound->proximity(50, 50, target, 100);
        sound->play();
        sound->update(0);
        EXPECT_NEAR(out(sound), c.factor, 1e-9) << c.targetX << "," << c.targetY;
        EXPECT_NEAR(sound->get_pan(), c.pan, 1e-9);
        sound->stop();
    }
}

TEST_F(PxSoundTest, NonFiniteVolumesAndAPointRadiusStayInBounds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN compares false with everything and can slip through a plain clamp, so it has its own
    // row: it must end as silence, not as NaN.
    const double volumes[][2] = {{nan, 0}, {inf, 1}, {-inf, 0}, {0.4, 0.4}};
    for (const auto& v : volumes)
    {
        auto sound = loaded();
        sound->set_volume(v[0]);
        EXPECT_EQ(sound->get_volume(), v[1]) << v[0];
        PxG::sound->set_volume(v[0]);
        EXPECT_EQ(PxG::sound->volume, v[1]) << v[0];
    }
    // The last row left the global volume at 0.4, which would scale every factor checked below.
    PxG::sound->set_volume(1);

    // A radius of 0 or NaN is a point: full volume on it, silence anywhere else, no pan.
    struct Case
    {
        double targetX, radius, factor;
    };
    // A negative radius also silences a target that is off the point. With an infinite radius, 10
    // / infinity is 0, so the volume stays full and the pan stays at 0.
    const Case cases[] = {{50, 0, 1}, {60, 0, 0}, {50, nan, 1}, {40, nan, 0}, {40, -5, 0}, {60, inf, 1}};
    for (const Case& c : cases)
    {
        auto target = rt::make<pxl::PxObject>(c.targetX, 50);
        auto sound = loaded();
        sound->proximity(50, 50, target, c.radius, true);
        sound->play();
        sound->update(0);
        EXPECT_EQ(out(sound), c.factor) << c.targetX << " radius " << c.radius;
        EXPECT_EQ(sound->get_pan(), 0);
        sound->stop();
    }
}

TEST_F(PxSoundTest, AStreamedFilePlaysAndNamesItsSongAndArtist)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zanthrop-stream-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and it creates a
    // folder with a unique name.
    const std::string folder = mkdtemp(pattern.data());
    const std::string path = folder + "/song.ogg";
    // The unnamed stream is closed at the end of this statement, so the file is complete before it
    // is played. 11025 samples at 22050 a second last 500 ms.
    std::ofstream(path, std::ios::binary)
        << audiotest::ogg(std::vector<float>(11025, 0.25f), 22050, {"TITLE=Night Walk", "ARTIST=The Owls"});

    auto sound = PxG::sound->stream(path);
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->get_playing());
    EXPECT_NEAR(sound->get_length(), 500, 2);
    EXPECT_EQ(sound->name, "Night Walk");
    EXPECT_EQ(sound->artist, "The Owls");
    advance(600);
    EXPECT_FALSE(sound->exists) << "played to its end and, auto-destroyed, back in the pool";

    // A stream that cannot be read is the platform's failure: a silent sound, no error.
    auto missing = PxG::sound->stream(folder + "/none.ogg");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->get_length(), 0);
    EXPECT_FALSE(missing->get_playing());
    std::filesystem::remove_all(folder);
}

TEST_F(PxSoundTest, AMutedSoundRunsOnSilently)
{
    auto sound = loaded();
    sound->play();
    advance(20);
    sound->update(0);
    EXPECT_GT(sound->amplitude, 0);
    // The flag is a plain field that calls nothing, so its effect is checked after the next
    // update.
    PxG::sound->muted = true;
    advance(20);
    sound->update(0);
    EXPECT_EQ(out(sound), 0);
    // Muting silences the output but does not pause: the position has moved through both blocks of
    // 20 ms.
    EXPECT_NEAR(sound->get_time(), 40, 0.1);
    EXPECT_EQ(sound->amplitude, 0);
    EXPECT_EQ(sound->amplitudeLeft, 0);
    sound->stop();
}

TEST_F(PxSoundTest, AnUnknownIdGivesASilentSoundThatExists)
{
    auto sound = rt::make<PxSound>();
    sound->loadEmbedded("no/such/sound");
    EXPECT_TRUE(sound->exists);
    EXPECT_EQ(sound->get_length(), 0);
    sound->play();
    EXPECT_FALSE(sound->get_playing());
    EXPECT_EQ(sound->toString(), "(playing: false | time: 0 | length: 0 | volume: 1)");
}

TEST_F(PxSoundTest, FocusLossLeavesAnAlreadyPausedSoundPaused)
{
    auto playing = loaded(), paused = loaded();
    playing->play();
    paused->play();
    paused->pause();
    // Focus loss pauses only what is playing, and onFocus resumes only what focus loss paused.
    // Without that distinction, a sound the game had paused would start on its own.
    for (auto& s : {playing, paused})
        s->onFocusLost();
    EXPECT_TRUE(playing->paused());
    for (auto& s : {playing, paused})
        s->onFocus();
    EXPECT_TRUE(playing->get_playing());
    EXPECT_TRUE(paused->paused());
    playing->stop();
}
