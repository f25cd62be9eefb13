#include "hostkit/Application.h"
#include "hostkit/GL.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using hostkit::Application;
using hostkit::WindowAttributes;

TEST(Application, SoftwareWindowWhenTheDriverHasNoGL)
{
    Application app;
    WindowAttributes attributes;
    attributes.title = "Zanthrop";
    hostkit::Window* window = app.createWindow(attributes);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->hasGLContext());
    EXPECT_EQ(app.maxTextureSize(), 0);
    EXPECT_EQ(window->width(), 800);
    EXPECT_EQ(window->height(), 600);
    EXPECT_EQ(window->title(), "Zanthrop");
    EXPECT_EQ(app.createWindow(attributes), window); // one window only

    // The empty window shows the background colour.
    hostkit::Image shown = window->snapshot();
    ASSERT_EQ(shown.width, 800);
    EXPECT_EQ(shown.pixel(0, 0), 0xFF333333u);
    EXPECT_EQ(shown.pixel(799, 599), 0xFF333333u);
}

TEST(Application, PresentedPixelsAreScaledNearestNeighbour)
{
    Application app;
    WindowAttributes attributes;
    attributes.width = 8;
    attributes.height = 4;
    hostkit::Window* window = app.createWindow(attributes);
    // 2x1 source with a stride of 3: the third pixel of the row must not show.
    const uint32_t pixels[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    window->presentPixels(pixels, 2, 1, 3);
    hostkit::Image shown = window->snapshot();
    EXPECT_EQ(shown.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(3, 3), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(4, 0), 0xFF00FF00u);
    EXPECT_EQ(shown.pixel(7, 3), 0xFF00FF00u);
    window->presentPixels(nullptr, 2, 1, 3); // ignored, no crash
    window->presentPixels(pixels, 2, 1, 1);
}

TEST(Application, SoftwareContextRequestedByAttributes)
{
    Application app;
    WindowAttributes attributes;
    attributes.context.type = "software";
    EXPECT_FALSE(app.createWindow(attributes)->hasGLContext());
}

TEST(Application, FrameLoopRunsHandlersAndExitListenersOnce)
{
    Application app;
    WindowAttributes attributes;
    attributes.frameRate = 200;
    app.createWindow(attributes);
    EXPECT_EQ(app.frameRate(), 200);

    int frames = 0, services = 0, exits = 0;
    bool windowOpenAtExit = false;
    app.addFrameService([&] { ++services; });
    app.setFrameHandler(
        [&]
        {
            if (++frames == 5)
                app.exit(3);
        });
    app.addExitListener(
        [&](int code)
        {
            ++exits;
            windowOpenAtExit = app.window() != nullptr;
            EXPECT_EQ(code, 3);
        });
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(app.exec(), 3);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(services, 5);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(windowOpenAtExit);
    EXPECT_EQ(app.window(), nullptr);
    // Four waits of 5 ms between five frames: the loop waits instead of racing.
    EXPECT_GE(took, std::chrono::milliseconds(15));
}

TEST(Application, ExceptionsFromHandlersAreReportedNotPropagated)
{
    std::vector<std::string> traced;
    auto previous = rt::setTraceFunction([&](const rt::Dynamic& v, const rt::PosInfos*)
                                         { traced.push_back(rt::asText(v)); });
    Application app;
    app.setFrameHandler([] { throw std::runtime_error("boom"); });
    EXPECT_TRUE(app.step());
    rt::setTraceFunction(previous);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NE(traced[0].find("boom"), std::string::npos);
}

TEST(Application, EntryPointsAndMeta)
{
    int called = 0;
    Application::registerEntryPoint("Zanthrop", [&] { ++called; });
    ASSERT_TRUE(Application::entryPoint("Zanthrop"));
    Application::entryPoint("Zanthrop")();
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(Application::entryPoint("Other"));

    Application app;
    EXPECT_EQ(Application::current(), &app);
    app.meta["build"] = "1";
    app.meta["version"] = "1.0.1";
    EXPECT_EQ(app.meta.begin().key(), "build");
    app.setFrameRate(0);
    app.setFrameRate(-1);
    EXPECT_EQ(app.frameRate(), 60);
}

TEST(Application, ExitOutsideTheLoopNotifiesAtOnce)
{
    Application app;
    app.createWindow({});
    int exits = 0;
    app.addExitListener([&](int) { ++exits; });
    app.exit(0);
    app.exit(0);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(app.window(), nullptr);
}

TEST(Application, WindowResizesAndAnswersTheGLQueryWithoutAContext)
{
    EXPECT_EQ(hostkit::GL::context.getParameter(hostkit::GL::MAX_TEXTURE_SIZE),
              std::nullopt); // no application
    Application app;
    hostkit::Window* window = app.createWindow(WindowAttributes{});
    window->resize(320, 240);
    EXPECT_EQ(window->width(), 320);
    EXPECT_EQ(window->height(), 240);
    window->resize(0, -5); // ignored
    EXPECT_EQ(window->width(), 320);
    EXPECT_FALSE(window->fullscreen());
    // A software window has no GL context, so there is no limit to report.
    EXPECT_EQ(hostkit::GL::context.getParameter(hostkit::GL::MAX_TEXTURE_SIZE), std::nullopt);
    EXPECT_EQ(hostkit::GL::context.getParameter(0x0B21), std::nullopt);
}

namespace
{
// Runs body in a child process and gives its exit status, or -signal when a signal ended it.
template <typename Body> int inChild(Body body)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}
} // namespace

TEST(Application, HangUpEndsTheLoopThroughTheExitListeners)
{
    const int status = inChild(
        []
        {
            // Run under nohup, the hang-up is ignored on purpose and stays so; this case is about
            // a session that can hang up.
            signal(SIGHUP, SIG_DFL);
            Application app;
            app.createWindow(WindowAttributes());
            int exits = 0, frames = 0;
            app.addExitListener([&](int) { ++exits; });
            app.setFrameHandler(
                [&]
                {
                    if (++frames == 2)
                        raise(SIGHUP);
                    if (frames > 100)
                        app.exit(9);
                });
            const int code = app.exec();
            return code == 0 && exits == 1 && frames == 2 ? 0 : 1;
        });
    EXPECT_EQ(status, 0);
}

TEST(Application, ExitFromInsideAFrameStillRunsTheExitListeners)
{
    // As when the window system's client ends the process on a lost connection: the listeners
    // run once, told the loop was abandoned, and the process ends unsuccessfully at once.
    const int status = inChild(
        []
        {
            // Never destroyed, as the game's is not before its loop returns.
            auto* app = new Application;
            app->createWindow(WindowAttributes());
            app->addExitListener(
                [app](int)
                {
                    if (app->abandoned())
                        _exit(42);
                });
            app->setFrameHandler([] { std::exit(0); });
            app->exec();
            return 1;
        });
    EXPECT_EQ(status, 42);
}

// The reason names the display that could not be opened and what SDL made of it. A display
// that does not answer is tried again for a moment (a server may still be starting) first, and
// what the window system's libraries print while it is tried comes once, not at every try.
TEST(Application, NoDisplayWithoutAChosenDriverStopsWithAReason)
{
    for (const char* display : {"", ":198"})
    {
        SCOPED_TRACE(display);
        const std::string errors = testing::TempDir() + "no-display-stderr.txt";
        const int status = inChild(
            [display, errors]
            {
                unsetenv("SDL_VIDEODRIVER");
                unsetenv("WAYLAND_DISPLAY");
                unsetenv("XDG_RUNTIME_DIR");
                if (*display)
                    setenv("DISPLAY", display, 1);
                else
                    unsetenv("DISPLAY");
                if (!std::freopen(errors.c_str(), "w", stderr))
                    return 4;
                Application app;
                try
                {
                    app.createWindow(WindowAttributes());
                }
                catch (const rt::Error& e)
                {
                    const std::string message = e.what();
                    if (message.find("No display was found (") != 0)
                        return 2;
                    if (*display)
                        return message.find("DISPLAY=:198 could not be opened; no display was found for "
                                            "the video driver x11") == std::string::npos
                                   ? 3
                                   : 0;
                    return message.find("driver started") == std::string::npos ? 3 : 0;
                }
                return 1;
            });
        EXPECT_EQ(status, 0);
        std::ifstream in(errors);
        std::map<std::string, int> seen;
        for (std::string line; std::getline(in, line);)
            EXPECT_EQ(++seen[line], 1) << line;
    }
}

// The last try names the reason (with a named display, of its own driver), unless SDL said nothing
// of it; what SDL says of a driver that found nothing is put in a player's words, anything else kept.
TEST(Application, TheNoDisplayMessageGivesTheLastTrysReasonInAPlayersWords)
{
    const std::string advice = "; set DISPLAY or WAYLAND_DISPLAY, or choose a driver with SDL_VIDEODRIVER";
    const std::vector<hostkit::VideoTry> firstThenRetries = {
        {"offscreen", "devindex (-2) must not be negative."},
        {"", "x11 not available"},
        {"", "x11 not available"}};
    const struct
    {
        const char* name;
        std::string named;
        std::vector<hostkit::VideoTry> tries;
        std::string reason;
    } cases[] = {
        {"the last retry's, not the first try's", "DISPLAY=:198", firstThenRetries,
         "DISPLAY=:198 could not be opened; no display was found for the video driver x11"},
        {"a last try SDL said nothing of",
         "WAYLAND_DISPLAY=wayland-9",
         {{"", "wayland not available"}, {"", ""}},
         "WAYLAND_DISPLAY=wayland-9 could not be opened; no display was found for the video driver wayland"},
        {"the console driver's device search",
         "",
         {{"offscreen", "devindex (-2) must not be negative."}},
         "only the \"offscreen\" driver started; no display was found for the video driver kmsdrm"},
        {"an unknown detail of a driver that started",
         "",
         {{"dummy", "Something else went wrong"}},
         "only the \"dummy\" driver started; last SDL error: Something else went wrong"},
        {"a driver that started with no word from SDL",
         "",
         {{"offscreen", ""}},
         "only the \"offscreen\" driver started"},
        {"an unknown failure to start", "", {{"", "No available video device"}}, "No available video device"},
        {"not a driver's name",
         "",
         {{"", "Requested renderer is not available"}},
         "Requested renderer is not available"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hostkit::noDisplayMessage(c.named, c.tries),
                  "No display was found (" + c.reason + ")" + advice)
            << c.name;
}
