/*
 * Calls the logging, console, watch, bitmap log and debugger front ends and checks that they
 * accept their input, hand back null where an object could be expected, and dispatch no signal.
 * The trace test swaps the trace function and must put it back, as it is shared with other code.
 * The last test shows that the debugger's precision setting reaches the text of points.
 */
#include "support/EngineFixture.h"

#include "pxl/PxG.h"
#include "pxl/math/PxPoint.h"
#include "pxl/system/debug/log/LogStyle.h"
#include "pxl/system/frontEnds/BitmapLogFrontEnd.h"
#include "pxl/system/frontEnds/ConsoleFrontEnd.h"
#include "pxl/system/frontEnds/DebuggerFrontEnd.h"
#include "pxl/system/frontEnds/LogFrontEnd.h"
#include "pxl/system/frontEnds/WatchFrontEnd.h"
#include "runtime/Trace.h"

#include "displaykit/display/BitmapData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pxl;

namespace
{

class DebuggingFrontEnds : public testsupport::EngineTest
{
};

TEST_F(DebuggingFrontEnds, EveryOperationIsAcceptedAndChangesNothing)
{
    int calls = 0;
    // One counter listens to both signals, so a single zero at the end covers them both.
    auto count = rt::Delegate<void()>([&] { ++calls; });
    PxG::debugger->visibilityChanged->add(count);
    PxG::debugger->drawDebugChanged->add(count);

    PxG::log->add(nullptr);
    PxG::log->warn("w");
    PxG::log->error(rt::Dynamic::array({1, 2}));
    PxG::log->notice(3.5);
    PxG::log->advanced({"x"}, LogStyle::ERROR, true);
    PxG::log->advanced(nullptr, nullptr);
    PxG::log->clear();
    PxG::console->registerFunction("f", nullptr);
    PxG::console->registerObject("o", 1);
    PxG::bitmapLog->add(displaykit::BitmapData::create(2, 2), "b");
    PxG::bitmapLog->clearAt(3);
    PxG::watch->addQuick("q", 1);
    PxG::watch->removeExpression("e");

    DebuggerFrontEnd& debugger = *PxG::debugger;
    debugger.setLayout(PxDebuggerLayout::RIGHT);
    debugger.resetLayout();
    // The result is null even for valid arguments, so callers have to check a button before using
    // it.
    EXPECT_EQ(debugger.addButton(
                  PxHorizontalAlign::LEFT, displaykit::BitmapData::create(4, 4), [] {}, true, true),
              nullptr);
    debugger.removeButton(nullptr);
    EXPECT_EQ(debugger.track(nullptr, "title"), nullptr);
    debugger.addTrackerProfile(nullptr);
    EXPECT_TRUE(debugger.set_visible(true));
    EXPECT_TRUE(debugger.get_visible());
    EXPECT_TRUE(debugger.set_drawDebug(true));
    EXPECT_TRUE(debugger.get_drawDebug());
    EXPECT_EQ(calls, 0); // neither signal is dispatched

    EXPECT_TRUE(PxG::console->autoPause);
    EXPECT_TRUE(PxG::console->stepAfterCommand);
    EXPECT_EQ(debugger.toggleKeys, (std::vector<int32_t>{113, 192, 220}));
}

TEST_F(DebuggingFrontEnds, RedirectedTracesAreDroppedUntilGivenBack)
{
    std::vector<std::string> seen;
    // The recorder goes in before the LogFrontEnd is built, so that turning redirection off gives
    // traces back to this recorder. The earlier function is kept for restoring.
    rt::TraceFunction previous = rt::setTraceFunction([&](const rt::Dynamic& value, const rt::PosInfos*)
                                                      { seen.push_back(rt::asText(value)); });
    LogFrontEnd log; // captures the function in place now
    EXPECT_TRUE(log.set_redirectTraces(true));
    rt::trace("hidden");
    EXPECT_TRUE(log.get_redirectTraces());
    EXPECT_FALSE(log.set_redirectTraces(false));
    rt::trace("shown");
    // The recorder refers to the local vector, so it must be taken out before the test body ends.
    rt::setTraceFunction(previous);
    EXPECT_EQ(seen, (std::vector<std::string>{"shown"}));
}

TEST_F(DebuggingFrontEnds, DebugStringsRoundToTheDebuggersPrecision)
{
    PxPoint* point = PxPoint::get(1.23456, -0.5);
    EXPECT_EQ(PxG::debugger->precision, 3);
    // Precision is the greatest number of decimals, not a fixed count: 1.23456 becomes 1.235,
    // while -0.5 gets no padding zeros.
    EXPECT_EQ(point->toString(), "(x: 1.235 | y: -0.5)");
    PxG::debugger->precision = 1;
    EXPECT_EQ(point->toString(), "(x: 1.2 | y: -0.5)");
    PxG::debugger->precision = 0;
    // With no decimals 1.23456 becomes 1, and -0.5 rounds up to zero and is printed without a
    // minus sign.
    EXPECT_EQ(point->toString(), "(x: 1 | y: 0)");
    point->put();
}

} // namespace
