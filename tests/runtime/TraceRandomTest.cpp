#include "runtime/Random.h"
#include "runtime/Trace.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(Trace, FormatsPositionAndExtraParameters)
{
    rt::PosInfos pos{"Game.cpp", 12, "Game", "run", {rt::Dynamic(1), rt::Dynamic("two")}};
    EXPECT_EQ(rt::formatTrace(rt::Dynamic("hello"), &pos), "Game.cpp:12: hello, 1, two");
    EXPECT_EQ(rt::formatTrace(rt::Dynamic(0.5), nullptr), "0.5");
}

TEST(Trace, ReplaceableAndSafeFromManyThreads)
{
    std::vector<std::string> lines;
    auto previous = rt::setTraceFunction([&](const rt::Dynamic& v, const rt::PosInfos* p)
                                         { lines.push_back(rt::formatTrace(v, p)); });
    RT_TRACE_IN("Cls", "from macro");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("TraceRandomTest.cpp:"), std::string::npos);
    EXPECT_NE(lines[0].find(": from macro"), std::string::npos);

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            []
            {
                for (int i = 0; i < 200; ++i)
                    rt::trace(rt::Dynamic(i));
            });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(lines.size(), 801u);
    rt::setTraceFunction(previous);
}

TEST(Random, DefaultInRangeAndReplaceable)
{
    for (int i = 0; i < 1000; ++i)
    {
        double r = rt::random();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
    auto previous = rt::setRandomSource([] { return 0.25; });
    EXPECT_EQ(rt::random(), 0.25);
    rt::setRandomSource(previous);
    EXPECT_NE(rt::random(), 0.25);
}
