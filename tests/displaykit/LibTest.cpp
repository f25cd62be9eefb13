#include "displaykit/Lib.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/ui/Mouse.h"
#include "displaykit/utils/Assets.h"
#include "displaykit/utils/MemoryAssetLibrary.h"
#include "hostkit/Application.h"
#include "runtime/Random.h"
#include "runtime/Trace.h"

#include <gtest/gtest.h>

using displaykit::Lib;

TEST(Lib, TimerAndRandomSourcesAreReplaceable)
{
    int32_t now = 1234;
    Lib::setClock([&] { return now; });
    EXPECT_EQ(Lib::getTimer(), 1234);
    now += 16;
    EXPECT_EQ(Lib::getTimer(), 1250);
    Lib::setClock(nullptr);
    const int32_t real = Lib::getTimer();
    EXPECT_GE(real, 0);
    EXPECT_LT(real, 60 * 60 * 1000);

    auto previous = rt::setRandomSource([] { return 0.25; });
    EXPECT_EQ(rt::random(), 0.25);
    rt::setRandomSource(previous);
    const double r = rt::random();
    EXPECT_TRUE(r >= 0 && r < 1);
}

TEST(Lib, OpensOnlyWebAddressesAsOneArgument)
{
    std::vector<std::vector<std::string>> launched;
    auto previousLauncher = Lib::setLauncher(
        [&](const std::vector<std::string>& argv)
        {
            launched.push_back(argv);
            return true;
        });
    std::vector<std::string> traced;
    auto previousTrace = rt::setTraceFunction([&](const rt::Dynamic& v, const rt::PosInfos*)
                                              { traced.push_back(rt::asText(v)); });

    EXPECT_TRUE(Lib::getURL("https://example.com/scores?a=1&b=2;x"));
    EXPECT_TRUE(Lib::getURL("HTTP://example.com", "_self"));
    for (const char* bad :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://host", "example.com", "", "https://",
          "http:///path", "https://host/a b", "https://host/\n--flag", "-https://x"})
        EXPECT_FALSE(Lib::getURL(bad)) << bad;

    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.com/scores?a=1&b=2;x"}));
    EXPECT_EQ(traced.size(), 10u);

    Lib::setLauncher([](const std::vector<std::string>&) { return false; });
    traced.clear();
    EXPECT_FALSE(Lib::getURL("https://example.com"));
    EXPECT_EQ(traced.size(), 1u);

    Lib::setLauncher(previousLauncher);
    rt::setTraceFunction(previousTrace);
}

TEST(Mouse, ShowsAndHidesTheWindowCursor)
{
    hostkit::Application app;
    app.createWindow({});
    displaykit::Mouse::hide();
    EXPECT_FALSE(displaykit::Mouse::visible());
    EXPECT_FALSE(app.window()->cursorVisible());
    displaykit::Mouse::show();
    EXPECT_TRUE(app.window()->cursorVisible());
}

TEST(Lib, ResetServicesPutsThePlatformBackAsItStarts)
{
    Lib::current = displaykit::MovieClip::create();
    Lib::setClock([] { return -5; });
    displaykit::Assets::registerLibrary("extra", std::make_shared<displaykit::MemoryAssetLibrary>());

    Lib::resetServices();
    EXPECT_FALSE(Lib::current);
    EXPECT_GE(Lib::getTimer(), 0);
    EXPECT_FALSE(displaykit::Assets::getLibrary("extra"));
}
