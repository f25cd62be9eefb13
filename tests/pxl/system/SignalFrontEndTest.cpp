/*
 * Checks that the getters return the very signal objects held in the fields, and that a resize
 * passes its two sizes on in order.
 */
#include "pxl/system/frontEnds/SignalFrontEnd.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pxl;

TEST(SignalFrontEnd, AliasesAreTheSignalsTheyName)
{
    SignalFrontEnd signals;
    // Comparing addresses rules out a copy, whose listeners would miss a dispatch on the field.
    EXPECT_EQ(&signals.get_stateSwitched(), &signals.preStateSwitch);
    EXPECT_EQ(&signals.get_gameStarted(), &signals.postGameStart);

    int calls = 0;
    auto count = rt::Delegate<void()>([&] { ++calls; });
    signals.get_stateSwitched().add(count);
    EXPECT_TRUE(signals.preStateSwitch.has(count));
    signals.preStateSwitch.dispatch();
    EXPECT_EQ(calls, 1);

    std::vector<int32_t> sizes;
    signals.gameResized.add(rt::Delegate<void(int32_t, int32_t)>(
        [&](int32_t w, int32_t h) {
            sizes = {w, h};
        }));
    signals.gameResized.dispatch(800, 600);
    EXPECT_EQ(sizes, (std::vector<int32_t>{800, 600})); // width first
}
