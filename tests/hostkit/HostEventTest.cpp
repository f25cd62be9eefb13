/*
 * Feeds hand-built SDL events through a real application window and checks the hostkit records
 * that come out: their number, order and content. The fixture cases queue events with
 * SDL_PushEvent, let one call of app.step() work through them, and then read what the handler
 * appended to received. The last test bypasses the queue and calls translateEvent directly, where
 * an empty optional means that the event yields no record.
 */
#include "hostkit/Application.h"
#include "hostkit/EventTranslator.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using hostkit::Event;
using hostkit::EventType;
using hostkit::MouseButton;

namespace
{

// Pushes window-system events and collects the records the application hands on.
class HostEventTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.setEventHandler([this](const Event& e) { received.push_back(e); });
        app.createWindow({});
        SDL_PumpEvents();
        // Opening a window can queue events of its own. A flush drops only what is already queued,
        // so the pump has to come first; leftovers would upset the exact counts below.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error. A failed ASSERT leaves only this helper, not the test that called it.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    SDL_Event windowEvent(Uint8 kind, int d1 = 0, int d2 = 0)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        e.window.windowID = app.window()->id();
        e.window.data1 = d1;
        e.window.data2 = d2;
        return e;
    }

    hostkit::Application app;
    std::vector<Event> received;
};

} // namespace

TEST_F(HostEventTest, MouseButtonsMoveAndWheel)
{
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_RIGHT;
    down.button.x = 12;
    down.button.y = 34;
    push(down);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_MIDDLE;
    push(up);
    // Copied from down, so it is still a button press; only its button lacks a counterpart. It
    // must vanish, which is why six pushes leave five records.
    SDL_Event x1 = down;
    x1.button.button = SDL_BUTTON_X1; // not a button of the display layer
    push(x1);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 5;
    move.motion.y = 6;
    push(move);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    push(wheel);
    // The wheel value stays -2 and only the direction differs, so the translation has to reverse
    // the sign: the expected delta is 2.
    SDL_Event flipped = wheel;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    push(flipped);
    app.step();

    ASSERT_EQ(received.size(), 5u);
    EXPECT_EQ(received[0].type, EventType::MouseDown);
    EXPECT_EQ(received[0].button, MouseButton::Right);
    EXPECT_EQ(received[0].x, 12);
    EXPECT_EQ(received[0].y, 34);
    EXPECT_EQ(received[1].type, EventType::MouseUp);
    EXPECT_EQ(received[1].button, MouseButton::Middle);
    EXPECT_EQ(received[2].type, EventType::MouseMove);
    EXPECT_EQ(received[2].x, 5);
    EXPECT_EQ(received[3].type, EventType::MouseWheel);
    EXPECT_EQ(received[3].delta, -2);
    EXPECT_EQ(received[4].delta, 2);
}

TEST_F(HostEventTest, KeysCarryCodesModifiersAndRepeat)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = 'q';
    key.key.keysym.scancode = SDL_SCANCODE_Q;
    key.key.keysym.mod = KMOD_LSHIFT | KMOD_LCTRL;
    push(key);
    key.key.repeat = 1;
    push(key);
    key.type = SDL_KEYUP;
    key.key.repeat = 0;
    // The character follows the modifiers of each event by itself: 'Q' while shift was down, 'q'
    // for this release. The key code of the press is 81, the capital's code.
    key.key.keysym.mod = KMOD_NONE;
    push(key);
    app.step();

    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].type, EventType::KeyDown);
    EXPECT_EQ(received[0].keyCode, 81);
    EXPECT_EQ(received[0].charCode, 'Q');
    EXPECT_TRUE(received[0].shiftKey);
    EXPECT_TRUE(received[0].ctrlKey);
    EXPECT_FALSE(received[0].altKey);
    EXPECT_FALSE(received[0].repeat);
    EXPECT_TRUE(received[1].repeat);
    EXPECT_EQ(received[2].type, EventType::KeyUp);
    EXPECT_EQ(received[2].charCode, 'q');
    EXPECT_FALSE(received[2].repeat);
}

TEST_F(HostEventTest, WindowFocusResizeLeaveAndQuit)
{
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    push(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1024, 768));
    // Both window events report the same size, and together they must give a single Resize.
    push(windowEvent(SDL_WINDOWEVENT_RESIZED, 1024, 768));
    push(windowEvent(SDL_WINDOWEVENT_LEAVE));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);

    // Starts at -1 so that the final 0 proves the listener ran. It is registered before step(),
    // which handles the queued quit.
    int exitCode = -1;
    app.addExitListener([&](int code) { exitCode = code; });
    EXPECT_FALSE(app.step());

    std::vector<EventType> types;
    for (const Event& e : received)
        types.push_back(e.type);
    ASSERT_EQ(types, (std::vector<EventType>{EventType::Activate, EventType::Deactivate, EventType::Resize,
                                             EventType::MouseLeave, EventType::Quit}));
    EXPECT_EQ(received[2].width, 1024);
    EXPECT_EQ(received[2].height, 768);
    EXPECT_TRUE(app.exitRequested());
    EXPECT_EQ(exitCode, 0);
}

TEST(EventTranslator, IgnoresEventsTheDisplayLayerDoesNotTake)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    EXPECT_FALSE(hostkit::translateEvent(e).has_value());
    e.type = SDL_CONTROLLERBUTTONDOWN;
    EXPECT_FALSE(hostkit::translateEvent(e).has_value());
    // Clears the whole union, so the vertical wheel value is zero.
    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = 3; // horizontal only
    EXPECT_FALSE(hostkit::translateEvent(e).has_value());
}
