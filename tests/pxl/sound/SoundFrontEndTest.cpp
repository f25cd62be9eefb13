/*
 * Tests the game-wide sound front end: volume keys, saved preferences, pooling, and what becomes
 * of sounds on focus loss, state switches and resets. Two clocks are involved: frame runs the game
 * loop, which reads keys and updates the listed sounds, while advance renders audio. Key presses,
 * state switches and game resets are checked after a further frame, so the order of frame and
 * advance matters. The preference tests build front ends of their own from PxG::save instead of
 * using the running one.
 */
#include "SoundFixture.h"

#include "pxl/input/keyboard/PxKey.h"
#include "pxl/input/keyboard/PxKeyboard.h"
#include "pxl/sound/PxSoundGroup.h"
#include "pxl/util/PxSave.h"
#include "support/EngineFixture.h"

#include "displaykit/events/Event.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using pxl::PxG;
using pxl::PxKey;
using pxl::PxSound;
using pxl::SoundFrontEnd;

namespace
{

class SoundFrontEndTest : public SoundFixture
{
protected:
    // Holds the key for one frame and lets it go. The release takes effect in the next frame, so
    // callers must run one more before they check.
    void release(int32_t code)
    {
        PxG::keys->getKey(code)->press();
        frame(17);
        PxG::keys->getKey(code)->release();
    }
};

class SavedSoundPrefs : public testsupport::EngineTest
{
};

} // namespace

TEST_F(SoundFrontEndTest, VolumeKeysActOnReleaseOnlyAndMuteWins)
{
    auto& sound = *PxG::sound;
    PxG::keys->getKey(PxKey::MINUS)->press();
    // Two frames with the key down show that neither the press nor the repeat changes the volume.
    frame(17);
    frame(17);
    EXPECT_EQ(sound.volume, 1) << "a held key does nothing";
    PxG::keys->getKey(PxKey::MINUS)->release();
    frame(17);
    EXPECT_DOUBLE_EQ(sound.volume, 0.9);

    release(PxKey::NUMPADMINUS);
    frame(17);
    EXPECT_DOUBLE_EQ(sound.volume, 0.9 - 0.1) << "plain additions";

    release(PxKey::ZERO);
    frame(17);
    EXPECT_TRUE(sound.muted);
    // The key does both at once: it lifts the mute and adds its step of 0.1.
    release(PxKey::PLUS);
    frame(17);
    EXPECT_FALSE(sound.muted) << "a volume key unmutes";
    EXPECT_DOUBLE_EQ(sound.volume, 0.9 - 0.1 + 0.1);

    // Both keys are released before the same frame, so mute and volume compete in one update. The
    // mute toggles on, and the step that would also have unmuted is skipped.
    PxG::keys->getKey(PxKey::NUMPADZERO)->press();
    PxG::keys->getKey(PxKey::NUMPADPLUS)->press();
    frame(17);
    PxG::keys->getKey(PxKey::NUMPADZERO)->release();
    PxG::keys->getKey(PxKey::NUMPADPLUS)->release();
    frame(17);
    EXPECT_TRUE(sound.muted);
    EXPECT_DOUBLE_EQ(sound.volume, 0.9 - 0.1 + 0.1) << "only the mute acts";

    sound.set_volume(1);
    // Already at the top: 1 + 0.1 is held at 1.
    release(PxKey::PLUS);
    frame(17);
    EXPECT_EQ(sound.volume, 1);
}

TEST_F(SavedSoundPrefs, OnlyAFiniteNumberAndABoolAreTaken)
{
    using rt::Dynamic;
    struct Case
    {
        Dynamic saved;
        double volume;
        bool muted;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each field falls back by itself to volume 1 or unmuted. Strings are not parsed, and the
    // number 1 is not taken as a bool. A saved 0 is a real volume and must not be mistaken for a
    // missing one.
    const Case cases[] = {
        {Dynamic::object(), 1, false},
        {{{"volume", 0.3}, {"mute", true}}, 0.3, true},
        {{{"volume", 2}, {"mute", false}}, 1, false},
        {{{"volume", "0.3"}, {"mute", 1}}, 1, false},
        {{{"volume", nan}, {"mute", "true"}}, 1, false},
        {{{"volume", inf}, {"mute", nullptr}}, 1, false},
        {{{"volume", -inf}}, 1, false},
        {{{"volume", 0}}, 0, false},
    };
    for (const Case& c : cases)
    {
        // The preferences are read on construction, so the data has to be in place before the
        // front end is made.
        PxG::save->data = std::make_shared<Dynamic>(c.saved);
        auto front = std::make_shared<SoundFrontEnd>();
        EXPECT_EQ(front->volume, c.volume) << c.saved.dump();
        EXPECT_EQ(front->muted, c.muted) << c.saved.dump();
    }
    // No save data at all also leaves the defaults.
    PxG::save->data = nullptr;
    EXPECT_EQ(std::make_shared<SoundFrontEnd>()->volume, 1);
}

TEST_F(SoundFrontEndTest, PlayTakesFromThePoolAndReusesDestroyedMembers)
{
    auto& front = *PxG::sound;
    auto data = tone(50);
    auto a = front.play(data, 0.5);
    auto b = front.play(data);
    ASSERT_TRUE(a && b);
    // The first sound is still playing, so the second play must not take it over.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->get_playing() && b->get_playing());
    EXPECT_EQ(a->get_group(), front.defaultSoundGroup);
    EXPECT_EQ(a->get_volume(), 0.5);
    advance(60); // both complete and, auto-destroyed, go back to the pool
    EXPECT_FALSE(a->exists);
    // The first destroyed member of the list is used again, so the list stays at two sounds.
    EXPECT_EQ(front.play(data), a);
    EXPECT_EQ(front.list->get_length(), 2);

    // With nothing to load there is no sound, and the caller gets null.
    EXPECT_EQ(front.load(), nullptr);
    // Names under .invalid never resolve, yet the caller still gets a sound that is already in the
    // default group.
    auto streamed = front.stream("https://example.invalid/a.ogg");
    ASSERT_TRUE(streamed);
    EXPECT_EQ(streamed->get_group(), front.defaultSoundGroup);
    front.destroy(true);
}

TEST_F(SoundFrontEndTest, DestroyKeepsMusicAndPersistentSoundsUnlessForced)
{
    auto& front = *PxG::sound;
    front.playMusic(tone(1000), 0.5);
    // A pointer of its own, because the forced destroy below clears front.music while the sound is
    // still to be checked.
    auto music = front.music;
    ASSERT_TRUE(music && music->get_playing());
    EXPECT_TRUE(music->looped);
    EXPECT_EQ(music->get_group(), front.defaultMusicGroup);
    auto kept = front.play(tone(1000));
    kept->persist = true;
    auto dropped = front.play(tone(1000));

    // Without force, the music and sounds marked persist are passed over; the rest are stopped and
    // leave their group.
    front.destroy();
    EXPECT_TRUE(music->get_playing());
    EXPECT_TRUE(kept->get_playing());
    EXPECT_FALSE(dropped->exists);
    EXPECT_FALSE(dropped->get_playing());
    EXPECT_TRUE(front.defaultSoundGroup->sounds.size() == 1);

    // New music replaces the data inside the existing sound object, so pointers to it stay valid
    // but its length and looping change.
    front.playMusic(tone(500), 1, false);
    EXPECT_EQ(front.music, music) << "the same sound plays the new music";
    EXPECT_FALSE(music->looped);
    EXPECT_EQ(music->get_length(), 500);

    front.destroy(true);
    EXPECT_EQ(front.music, nullptr);
    EXPECT_FALSE(music->exists);
    EXPECT_FALSE(kept->exists);
    EXPECT_TRUE(front.defaultMusicGroup->sounds.empty());
}

TEST_F(SoundFrontEndTest, PauseSkipsIdleSoundsAndResumeOnlyPausedOnes)
{
    auto& front = *PxG::sound;
    auto playing = front.play(tone(1000));
    // Loaded but never started: pause must not mark it paused, or resume would start it.
    auto idle = front.load(tone(1000));
    front.pause();
    EXPECT_TRUE(playing->paused());
    EXPECT_FALSE(idle->paused());
    front.resume();
    EXPECT_TRUE(playing->get_playing());
    EXPECT_FALSE(idle->get_playing());
    front.destroy(true);
}

TEST_F(SoundFrontEndTest, TheGameLoopUpdatesPausesOnFocusLossAndDestroysAtSwitches)
{
    auto& front = *PxG::sound;
    front.playMusic(tone(5000));
    auto effect = front.play(tone(5000));
    auto pausedBefore = front.play(tone(5000));
    // Paused by the game rather than by focus loss, so regaining focus must leave it alone.
    pausedBefore->pause();

    displaykit::Event deactivate(displaykit::Event::DEACTIVATE), activate(displaykit::Event::ACTIVATE);
    advance(100);
    // The frame adds no audio time of its own: the times read 100, not 117.
    frame(17);
    EXPECT_NEAR(effect->get_time(), 100, 0.1) << "listed sounds follow their channels";
    EXPECT_NEAR(front.music->get_time(), 100, 0.1);

    stage->dispatchEvent(deactivate);
    EXPECT_TRUE(effect->paused());
    EXPECT_TRUE(front.music->paused());
    stage->dispatchEvent(activate);
    EXPECT_TRUE(effect->get_playing());
    EXPECT_TRUE(front.music->get_playing());
    EXPECT_TRUE(pausedBefore->paused());

    // The flag is consulted when focus is lost, so changing it during play is enough.
    PxG::autoPause = false;
    stage->dispatchEvent(deactivate);
    EXPECT_TRUE(effect->get_playing()) << "without auto-pause nothing pauses";
    stage->dispatchEvent(activate);

    // The switch is checked after the next frame. It destroys the effect as an unforced destroy
    // would.
    PxG::resetState();
    frame(17);
    EXPECT_FALSE(effect->exists);
    EXPECT_TRUE(front.music->get_playing()) << "the music survives a switch";

    PxG::resetGame();
    // Keeps the sound reachable, since the reset clears front.music.
    auto music = front.music;
    frame(17);
    EXPECT_EQ(front.music, nullptr);
    EXPECT_FALSE(music->get_playing()) << "a game reset destroys every sound";
}
