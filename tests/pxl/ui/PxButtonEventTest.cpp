/*
 * Checks that firing a PxButtonEvent runs the callback before it starts the sound afresh, and that
 * destroying the event stops the sound.
 */
#include "../sound/SoundFixture.h"

#include "pxl/ui/PxButtonEvent.h"

#include <gtest/gtest.h>

using pxl::PxButtonEvent;

namespace
{

class PxButtonEventTest : public SoundFixture
{
};

} // namespace

TEST_F(PxButtonEventTest, CallbackRunsBeforeTheSoundStartsFromItsBeginning)
{
    auto sound = loaded(1000);
    // Starts as true so that the check below fails if the callback never runs.
    bool playingInCallback = true;
    PxButtonEvent event([&] { playingInCallback = sound->get_playing(); }, sound);
    event.fire();
    EXPECT_FALSE(playingInCallback);
    EXPECT_TRUE(sound->get_playing());

    advance(200);
    event.fire();
    EXPECT_TRUE(sound->get_playing());
    EXPECT_LT(sound->get_time(), 100); // restarted

    event.destroy();
    EXPECT_FALSE(event.callback);
    EXPECT_EQ(event.sound, nullptr);
    EXPECT_FALSE(sound->get_playing());
    event.fire(); // an empty event does nothing
}
