#include "displaykit/ui/GameInput.h"
#include "hostkit/Application.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace displaykit;

namespace
{

struct Recorder
{
    std::vector<std::pair<std::string, std::shared_ptr<GameInputDevice>>> events;
    void on(Event& e)
    {
        auto& event = dynamic_cast<GameInputEvent&>(e);
        events.emplace_back(event.type, event.device);
    }
};

class GameInputTest : public ::testing::Test
{
protected:
    void TearDown() override { GameInput::disconnectAll(); }
};

} // namespace

TEST_F(GameInputTest, DevicesAreListedBeforeTheirEvents)
{
    GameInput input;
    Recorder rec;
    int32_t countSeenAtAdd = -1, countSeenAtRemove = -1;
    input.addEventListener("deviceAdded",
                           [&](Event& e)
                           {
                               countSeenAtAdd = GameInput::get_numDevices();
                               rec.on(e);
                           });
    input.addEventListener("deviceRemoved",
                           [&](Event& e)
                           {
                               countSeenAtRemove = GameInput::get_numDevices();
                               rec.on(e);
                           });

    auto pad = GameInput::connectDevice("0", std::string("Xbox 360 Controller"));
    auto other = GameInput::connectDevice("1", std::nullopt);
    EXPECT_EQ(countSeenAtAdd, 2);
    EXPECT_EQ(GameInput::getDeviceAt(0), pad);
    EXPECT_EQ(GameInput::getDeviceAt(1), other);
    EXPECT_FALSE(GameInput::getDeviceAt(2));
    EXPECT_FALSE(GameInput::getDeviceAt(-1));

    GameInput::disconnectDevice(pad);
    EXPECT_EQ(countSeenAtRemove, 1);
    EXPECT_EQ(GameInput::getDeviceAt(0), other); // later devices move down
    GameInput::disconnectDevice(pad);            // gone already: nothing
    ASSERT_EQ(rec.events.size(), 3u);
    EXPECT_EQ(rec.events[2].first, "deviceRemoved");
    EXPECT_EQ(rec.events[2].second, pad);
    EXPECT_EQ(*pad->name, "Xbox 360 Controller");
    EXPECT_FALSE(other->name);
}

TEST_F(GameInputTest, AddingAListenerReportsListedDevicesAtOnce)
{
    auto a = GameInput::connectDevice("0", std::string("A"));
    auto b = GameInput::connectDevice("1", std::string("B"));
    GameInput input;
    Recorder rec;
    auto listener = EventListener::bind(&rec, &Recorder::on);
    input.addEventListener("deviceAdded", listener);
    ASSERT_EQ(rec.events.size(), 2u);
    EXPECT_EQ(rec.events[0].second, a);
    EXPECT_EQ(rec.events[1].second, b);
    input.addEventListener("deviceAdded", listener); // already registered: no repeat
    EXPECT_EQ(rec.events.size(), 2u);
    input.removeEventListener("deviceAdded", listener);
    GameInput::connectDevice("2", std::string("C"));
    EXPECT_EQ(rec.events.size(), 2u);
}

TEST_F(GameInputTest, ControlsInTheirFixedOrderChangeOnlyWhileEnabled)
{
    auto pad = GameInput::connectDevice("0", std::string("pad"));
    ASSERT_EQ(pad->get_numControls(), 21);
    EXPECT_EQ(pad->getControlAt(0)->minValue, -1);
    EXPECT_EQ(pad->getControlAt(5)->maxValue, 1);
    EXPECT_EQ(pad->getControlAt(6)->minValue, 0);
    EXPECT_FALSE(pad->getControlAt(21));
    EXPECT_FALSE(pad->getControlAt(-1));

    pad->setControlValue(0, -0.5);
    EXPECT_EQ(pad->getControlAt(0)->value, 0); // not enabled yet
    pad->enabled = true;
    pad->setControlValue(0, -0.5);
    pad->setControlValue(6, 1);
    pad->setControlValue(1, 7);
    EXPECT_EQ(pad->getControlAt(0)->value, -0.5);
    EXPECT_EQ(pad->getControlAt(6)->value, 1);
    EXPECT_EQ(pad->getControlAt(1)->value, 1); // clamped to its range

    pad->setControlValue(30, 1); // reported beyond the standard set: appended
    EXPECT_EQ(pad->get_numControls(), 31);
    EXPECT_EQ(pad->getControlAt(30)->value, 1);
    pad->setControlValue(-3, 1);
    EXPECT_EQ(pad->get_numControls(), 31);
}

TEST_F(GameInputTest, TheSdlBackendRunsHeadlessWithoutControllers)
{
    hostkit::Application app;
    GameInput::start(app);
    app.step();
    EXPECT_EQ(GameInput::get_numDevices(), 0);
    GameInput::setBackend(nullptr);
}

// A controller button pressed and released between two polls still reads down at the next poll,
// and at every poll after it until the device has been read (frames that run no update step in
// between), then up.
TEST_F(GameInputTest, TheSdlBackendSeesAButtonTappedBetweenTwoPolls)
{
    // There is no focused window here, and SDL drops controller presses without one unless told.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    hostkit::Application app;
    GameInput::start(app);
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, GameInputDevice::AXES,
                                                GameInputDevice::BUTTONS, 0);
    if (index < 0)
    {
        GameInput::setBackend(nullptr);
        GTEST_SKIP() << "no virtual controllers: " << SDL_GetError();
    }
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_TRUE(stick);
    app.step();
    ASSERT_EQ(GameInput::get_numDevices(), 1);
    const auto pad = GameInput::getDeviceAt(0);
    pad->enabled = true;
    const auto a = pad->getControlAt(GameInputDevice::AXES + SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(a->value, 0);
    const auto tap = [stick]
    {
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
        SDL_JoystickUpdate();
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
        SDL_JoystickUpdate();
    };
    tap();
    app.step();
    EXPECT_EQ(a->value, 1);
    pad->noteRead();
    app.step();
    EXPECT_EQ(a->value, 0);

    tap();
    app.step();
    app.step(); // a frame that runs no step: nobody has read the tap yet
    app.step();
    EXPECT_EQ(a->value, 1);
    pad->noteRead();
    app.step();
    EXPECT_EQ(a->value, 0);
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    GameInput::setBackend(nullptr);
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}
