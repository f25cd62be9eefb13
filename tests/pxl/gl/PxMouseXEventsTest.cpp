#include "support/WindowedGame.h"

#include "pxl/PxG.h"
#include "pxl/input/mouse/PxMouse.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace
{

// Runs a command and returns its standard output without the trailing newline.
std::string commandOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// Real X events sent to the program's window with xdotool reach PxG::mouse through the window
// system, the stage listeners and the game's steps.
class PxMouseXEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xdotool is not installed";
        testsupport::resetGlobalServices();
        pxl::PxG::boot();
        run = std::make_unique<testsupport::WindowedGame>(true);
        run->application.setEventHandler([this](const hostkit::Event& event)
                                         { run->stage->handleHostEvent(event); });
        step(3);
        // The last window with the test's title is ours (xdotool lists in creation order).
        windowId = commandOutput("xdotool search --name '^Zanthrop test$' | tail -n 1");
        ASSERT_FALSE(windowId.empty()) << "the test window was not found";
    }

    void TearDown() override { run.reset(); }

    // One frame: window-system events, then a game step drawn into the window.
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            run->application.step();
            run->run(1);
        }
    }

    // Steps frames until the condition holds, for at most two seconds of real time: the X server
    // delivers the events asynchronously.
    bool stepUntil(const std::function<bool()>& condition)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < deadline)
        {
            step();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    void xdotool(const std::string& arguments)
    {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }

    std::unique_ptr<testsupport::WindowedGame> run;
    std::string windowId;
};

TEST_F(PxMouseXEvents, MovesAndClicksArriveInTheGameMouse)
{
    const auto& mouse = pxl::PxG::mouse;
    ASSERT_TRUE(mouse);

    // Window pixel (400, 300) is game pixel (80, 60): the 160 by 120 game fills the 800 by 600
    // window five times over.
    xdotool("mousemove --window " + windowId + " 400 300");
    ASSERT_TRUE(stepUntil([&] { return mouse->screenX == 80 && mouse->screenY == 60; }))
        << "mouse at " << mouse->screenX << "," << mouse->screenY;
    EXPECT_EQ(mouse->x, 80);
    EXPECT_EQ(mouse->y, 60);

    xdotool("mousemove --window " + windowId + " 53 597");
    ASSERT_TRUE(stepUntil([&] { return mouse->screenX == 10 && mouse->screenY == 119; }))
        << "mouse at " << mouse->screenX << "," << mouse->screenY;

    xdotool("mousedown 1");
    ASSERT_TRUE(stepUntil([&] { return mouse->get_pressed(); }));
    // A press is "just pressed" for exactly one step.
    step();
    EXPECT_TRUE(mouse->get_pressed());
    EXPECT_FALSE(mouse->get_justPressed());

    xdotool("mouseup 1");
    ASSERT_TRUE(stepUntil([&] { return mouse->get_justReleased(); }));
    EXPECT_FALSE(mouse->get_pressed());
    step();
    EXPECT_FALSE(mouse->get_justReleased());

    xdotool("mousedown 3");
    ASSERT_TRUE(stepUntil([&] { return mouse->get_pressedRight(); }));
    EXPECT_FALSE(mouse->get_pressed());
    xdotool("mouseup 3");
    ASSERT_TRUE(stepUntil([&] { return !mouse->get_pressedRight(); }));
}

} // namespace
