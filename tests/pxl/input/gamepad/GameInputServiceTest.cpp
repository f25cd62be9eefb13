// The platform's game-input service as the gamepads rely on it, driven through a scripted backend
// the way the SDL backend drives it in the program.

#include "displaykit/ui/GameInput.h"
#include "pxl/input/gamepad/mappings/XInputMapping.h"

#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

using namespace displaykit;
using pxl::PxGamepadInputID;

namespace
{

// Runs one scripted step per poll.
class ScriptedBackend : public GameInputBackend
{
public:
    explicit ScriptedBackend(std::deque<std::function<void()>>& steps) : steps_(steps) {}
    void poll() override
    {
        if (steps_.empty())
            return;
        auto step = std::move(steps_.front());
        steps_.pop_front();
        step();
    }

private:
    std::deque<std::function<void()>>& steps_;
};

class GameInputServiceTest : public ::testing::Test
{
protected:
    void SetUp() override { GameInput::setBackend(std::make_unique<ScriptedBackend>(steps)); }
    void TearDown() override
    {
        GameInput::setBackend(nullptr);
        GameInput::disconnectAll();
    }

    std::deque<std::function<void()>> steps;
};

// What a listener saw: the event's device and its index in the list at that moment.
struct Seen
{
    std::string type;
    std::shared_ptr<GameInputDevice> device;
    int32_t index;
    int32_t count;
};

int32_t indexOf(const std::shared_ptr<GameInputDevice>& device)
{
    for (int32_t i = 0; i < GameInput::get_numDevices(); ++i)
        if (GameInput::getDeviceAt(i) == device)
            return i;
    return -1;
}

} // namespace

TEST_F(GameInputServiceTest, DevicesComeAndGoThroughTheBackendWithTheirIndices)
{
    std::shared_ptr<GameInputDevice> first, second;
    steps.push_back([&] { first = GameInput::connectDevice("7", std::string("Wireless Controller")); });
    GameInput::update(); // listed before anyone listens

    GameInput service;
    std::vector<Seen> seen;
    EventListener record = [&](Event& e)
    {
        auto& event = dynamic_cast<GameInputEvent&>(e);
        seen.push_back({event.type, event.device, indexOf(event.device), GameInput::get_numDevices()});
    };
    service.addEventListener(GameInputEvent::DEVICE_ADDED, record);
    service.addEventListener(GameInputEvent::DEVICE_REMOVED, record);
    ASSERT_EQ(seen.size(), 1u); // the listed device, delivered on registration
    EXPECT_EQ(seen[0].device, first);
    EXPECT_EQ(seen[0].index, 0);

    steps.push_back([&] { second = GameInput::connectDevice("8", std::nullopt); });
    steps.push_back([&] { GameInput::disconnectDevice(first); });
    GameInput::update();
    GameInput::update();
    GameInput::update(); // nothing left to do
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].type, "deviceAdded");
    EXPECT_EQ(seen[1].device, second);
    EXPECT_EQ(seen[1].index, 1); // already listed, at the index a gamepad id is taken from
    EXPECT_EQ(seen[1].count, 2);
    EXPECT_EQ(seen[2].type, "deviceRemoved");
    EXPECT_EQ(seen[2].device, first); // the same object as when it was added
    EXPECT_EQ(seen[2].index, -1);     // already taken out of the list
    EXPECT_EQ(seen[2].count, 1);
    EXPECT_EQ(GameInput::getDeviceAt(0), second); // later devices move down
    EXPECT_EQ(*first->name, "Wireless Controller");
    EXPECT_FALSE(second->name);

    service.removeEventListener(GameInputEvent::DEVICE_ADDED, record);
    steps.push_back([&] { GameInput::connectDevice("9", std::string("late")); });
    GameInput::update();
    EXPECT_EQ(seen.size(), 3u);
}

// The platform lists a standard controller's controls in the order the XInput mapping's raw ids
// name them: each button pressed alone reads back as its logical input.
TEST_F(GameInputServiceTest, StandardControlsLineUpWithTheXInputMapping)
{
    std::shared_ptr<GameInputDevice> pad;
    steps.push_back([&] { pad = GameInput::connectDevice("0", std::string("Xbox 360 Controller")); });
    GameInput::update();
    ASSERT_EQ(pad->get_numControls(), GameInputDevice::AXES + GameInputDevice::BUTTONS);

    auto madeMapping = rt::make<pxl::XInputMapping>();
    pxl::XInputMapping& mapping = *madeMapping;
    const int32_t inputs[] = {PxGamepadInputID::A,
                              PxGamepadInputID::B,
                              PxGamepadInputID::X,
                              PxGamepadInputID::Y,
                              PxGamepadInputID::BACK,
                              PxGamepadInputID::START,
                              PxGamepadInputID::LEFT_STICK_CLICK,
                              PxGamepadInputID::RIGHT_STICK_CLICK,
                              PxGamepadInputID::LEFT_SHOULDER,
                              PxGamepadInputID::RIGHT_SHOULDER,
                              PxGamepadInputID::DPAD_UP,
                              PxGamepadInputID::DPAD_DOWN,
                              PxGamepadInputID::DPAD_LEFT,
                              PxGamepadInputID::DPAD_RIGHT,
                              PxGamepadInputID::LEFT_TRIGGER,
                              PxGamepadInputID::RIGHT_TRIGGER};
    auto pressedControl = [&]
    {
        int32_t found = -1;
        for (int32_t i = 0; i < pad->get_numControls(); ++i)
            if (pad->getControlAt(i)->value != 0)
            {
                EXPECT_EQ(found, -1) << "more than one control moved";
                found = i;
            }
        return found;
    };

    // Not enabled yet: the service leaves the values alone, as a gamepad expects.
    steps.push_back([&] { pad->setControlValue(mapping.getRawID(PxGamepadInputID::A), 1); });
    GameInput::update();
    EXPECT_EQ(pressedControl(), -1);

    pad->enabled = true;
    for (int32_t input : inputs)
    {
        SCOPED_TRACE(*PxGamepadInputID::toString(input));
        const int32_t raw = mapping.getRawID(input);
        steps.push_back([&] { pad->setControlValue(raw, 1); });
        GameInput::update();
        EXPECT_EQ(mapping.getID(pressedControl()), input);
        steps.push_back([&] { pad->setControlValue(raw, 0); });
        GameInput::update();
    }

    // The stick axes are where the descriptors look for them.
    steps.push_back([&] { pad->setControlValue(mapping.leftStick->y, -0.75); });
    GameInput::update();
    EXPECT_EQ(pressedControl(), 1);
    EXPECT_EQ(pad->getControlAt(mapping.leftStick->y)->value, -0.75);
    // The guide button is a control of its own that the XInput mapping does not read.
    EXPECT_EQ(mapping.getID(11), PxGamepadInputID::NONE);
}
