/*
 * Checks that the watch windows can be built as windows of their own types, and that a tracker
 * profile prints its lists. The windows share a static counter that gives ids to those that cannot
 * be closed, so the order of creation matters.
 */
#include "support/OverlayStage.h"

#include "pxl/PxSprite.h"
#include "pxl/system/debug/watch/Tracker.h"
#include "pxl/system/debug/watch/TrackerProfile.h"

#include "runtime/Make.h"

#include <gtest/gtest.h>

using namespace pxl;

namespace
{

class WatchTest : public testsupport::OverlayStage
{
};

TEST_F(WatchTest, WatchAndTrackerAreWindowsUnderTheirOwnTypes)
{
    std::shared_ptr<Window> windows[] = {rt::make<Window>("W"), rt::make<Watch>("W"), rt::make<Tracker>("W")};
    for (const auto& window : windows)
    {
        EXPECT_EQ(window->get_windowWidth(), 0);
        // Neither an icon nor a close button is asked for, so neither is among the children.
        EXPECT_EQ(window->numChildren(), 5); // shadow, body, header, title, handle
        window->resize(0, 0);
        EXPECT_EQ(window->get_windowWidth(), 50);
    }
    // The list is built from left to right, so the ids are 0, 1 and 2.
    EXPECT_EQ(windows[2]->get_id(), 2); // each counts as a window that cannot be closed
    // The seventh argument makes this one closable, so it takes no id from the counter and reports
    // -1.
    auto closable = rt::make<Tracker>("T", nullptr, 80, 40, false, std::nullopt, true, false);
    EXPECT_EQ(closable->get_id(), -1);
    EXPECT_EQ(closable->get_windowWidth(), 80);
}

TEST_F(WatchTest, AProfileDescribesItsListsButNotItsClass)
{
    TrackerProfile empty(rt::classOf<PxSprite>(), {}, {});
    EXPECT_EQ(empty.toString(), "(variables: [] | extensions: [])");
    TrackerProfile profile(rt::classOf<PxSprite>(), {"x", "y"}, {1.5, "more"});
    EXPECT_EQ(profile.objectClass, rt::classOf<PxSprite>());
    EXPECT_EQ(profile.toString(), "(variables: [x,y] | extensions: [1.5,more])");
}

} // namespace
