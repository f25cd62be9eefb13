/*
 * Runs the sound tray inside a started game, setting the volume, mute and keys through the global
 * front ends and reading the result from the tray's own fields. A show puts the tray at y 0,
 * lights its bars and restarts a countdown. Frames stepped by hand then run the countdown out,
 * slide the tray off the top and trigger the save. Because the tray reads shared global state,
 * each test sets the values it depends on before calling show or stepping a frame.
 */
#include "support/GameHarness.h"
#include "support/TempStorage.h"

#include "pxl/PxG.h"
#include "pxl/input/keyboard/PxKey.h"
#include "pxl/input/keyboard/PxKeyboard.h"
#include "pxl/system/frontEnds/SoundFrontEnd.h"
#include "pxl/system/ui/PxSoundTray.h"
#include "pxl/util/PxSave.h"

#include "displaykit/display/Bitmap.h"
#include "displaykit/media/SoundMixer.h"
#include "hostkit/Event.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pxl;

namespace
{

class PxSoundTrayTest : public testsupport::GameHarness
{
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        displaykit::SoundMixer::instance().setDriven(true);
        start();
        // The tray is taken from the game only after start(). A failed ASSERT here in SetUp makes
        // gtest skip the test body, so no test dereferences a null tray.
        tray = game->soundTray;
        ASSERT_TRUE(tray);
    }

    // Alphas in bar order: 1 is a lit bar, 0.5 a dim one.
    std::vector<double> barAlphas() const
    {
        std::vector<double> alphas;
        for (const auto& bar : tray->_bars)
            alphas.push_back(bar->alpha);
        return alphas;
    }

    // The engine slot "pxl" is written in a folder of this test's own.
    testsupport::TempStorage storage;
    std::shared_ptr<PxSoundTray> tray;
};

} // namespace

TEST_F(PxSoundTrayTest, StartsHiddenAboveTheTopEdgeAndCentred)
{
    EXPECT_FALSE(tray->visible);
    EXPECT_FALSE(tray->active);
    EXPECT_EQ(tray->x, 320);
    EXPECT_EQ(tray->scaleX, 2);
    EXPECT_LT(tray->y, 0);
    EXPECT_EQ(tray->y, -tray->get_height());
    ASSERT_EQ(tray->_bars.size(), 10u);
    // Bars rise from 1 to 10 units, all ending at y 15.
    EXPECT_EQ(tray->_bars[0]->x, 10);
    EXPECT_EQ(tray->_bars[0]->y, 14);
    EXPECT_EQ(tray->_bars[9]->x, 64);
    EXPECT_EQ(tray->_bars[9]->get_height(), 10);
    EXPECT_EQ(tray->_bars[9]->y + tray->_bars[9]->get_height(), 15);
}

TEST_F(PxSoundTrayTest, ShowLightsATenthOfTheVolumePerBarRoundedHalfUp)
{
    // Volume times ten, with halves going up: 0.55 gives 5.5 and lights 6, 0.05 gives 0.5 and
    // lights 1, 0.04 gives 0.4 and lights none. Mute overrides any volume.
    const struct
    {
        double volume;
        bool muted;
        int lit;
    } cases[] = {{1, false, 10},   {0.55, false, 6}, {0.45, false, 5}, {0.05, false, 1},
                 {0.04, false, 0}, {1, true, 0},     {0.5, true, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.volume << (c.muted ? " muted" : ""));
        PxG::sound->set_volume(c.volume);
        PxG::sound->muted = c.muted;
        // Moved off its shown position so that the check for y 0 proves show() put it back.
        tray->y = -30;
        tray->show(true);
        EXPECT_TRUE(tray->visible);
        EXPECT_TRUE(tray->active);
        EXPECT_EQ(tray->y, 0);
        std::vector<double> expected(10, 0.5);
        for (int i = 0; i < c.lit; ++i)
            expected[size_t(i)] = 1;
        EXPECT_EQ(barAlphas(), expected);
    }
}

TEST_F(PxSoundTrayTest, OnlyAShowThatIsNotSilentBeeps)
{
    tray->show(true);
    EXPECT_EQ(PxG::sound->list->get_length(), 0);
    tray->show();
    ASSERT_EQ(PxG::sound->list->get_length(), 1);
    EXPECT_TRUE((*PxG::sound->list->members)[0]->get_playing());
}

// With 16 ms frames the tray waits 63 frames, then slides 3.84 pixels a frame (twice the game's
// height per second) and saves the volume and mute once it is out of view.
TEST_F(PxSoundTrayTest, WaitsOneSecondThenSlidesUpAndSavesOnceHidden)
{
    PxG::sound->set_volume(0.7);
    PxG::sound->muted = true;
    tray->show(true);
    // The timer starts at 1 and loses 0.016 a frame: 1 - 63 * 0.016 = -0.008. The frame that takes
    // it below zero does not move the tray yet; the next one does.
    for (int i = 0; i < 63; ++i)
        frame(16);
    EXPECT_EQ(tray->y, 0);
    EXPECT_NEAR(tray->_timer, -0.008, 1e-12);
    frame(16);
    EXPECT_NEAR(tray->y, -3.84, 1e-9);

    // A new show while sliding restarts the wait at the top; nothing is saved yet.
    tray->show(true);
    EXPECT_EQ(tray->y, 0);
    EXPECT_EQ(tray->_timer, 1);
    EXPECT_FALSE(PxG::save->data->contains("volume"));

    int frames = 0;
    // The cap of 1000 ends the loop if the tray never deactivates. After 23 sliding frames it has
    // moved 88.32 pixels, after 24 it has moved 92.16 and is past 92.
    while (tray->active && frames < 1000)
    {
        frame(16);
        ++frames;
    }
    EXPECT_EQ(frames, 63 + 24) << "92 pixels at 3.84 a frame";
    EXPECT_FALSE(tray->visible);
    EXPECT_LE(tray->y, -tray->get_height());
    EXPECT_EQ((*PxG::save->data)["mute"], true);
    EXPECT_EQ((*PxG::save->data)["volume"], 0.7);
}

TEST_F(PxSoundTrayTest, VolumeKeysShowTheTrayOnRelease)
{
    PxG::keys->getKey(PxKey::MINUS)->press();
    frame(17);
    EXPECT_FALSE(tray->active) << "a held key does nothing";
    PxG::keys->getKey(PxKey::MINUS)->release();
    frame(17);
    EXPECT_TRUE(tray->active);
    // Bar 8 lit and bar 9 dim: the key's release lowered the volume by one bar.
    EXPECT_EQ(barAlphas()[8], 1);
    EXPECT_EQ(barAlphas()[9], 0.5);

    // Cleared by hand, since the earlier show would otherwise still count as active. The mute key
    // must still work with the tray turned off.
    tray->active = false;
    PxG::sound->soundTrayEnabled = false;
    PxG::keys->getKey(PxKey::ZERO)->press();
    frame(17);
    PxG::keys->getKey(PxKey::ZERO)->release();
    frame(17);
    EXPECT_TRUE(PxG::sound->muted);
    EXPECT_FALSE(tray->active) << "the tray can be turned off";
}

TEST_F(PxSoundTrayTest, AResizeCentresItOnTheStageAgain)
{
    hostkit::Event resize;
    resize.type = hostkit::EventType::Resize;
    resize.width = 1000;
    resize.height = 600;
    stage->handleHostEvent(resize);
    EXPECT_EQ(game->x, 100);
    EXPECT_EQ(tray->x, 320);
}
