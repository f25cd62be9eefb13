#pragma once
#include "displaykit/ui/GameInput.h"
#include "pxl/input/gamepad/PxGamepad.h"
#include "pxl/input/gamepad/PxGamepadManager.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace gamepadtest
{

// Controllers connected by hand through the game-input service, the way the SDL backend connects
// them, and one manager listening to it. Every case starts and ends with no device listed.
class GamepadTest : public ::testing::Test
{
protected:
    void SetUp() override { displaykit::GameInput::disconnectAll(); }
    void TearDown() override
    {
        manager.reset();
        displaykit::GameInput::disconnectAll();
    }

    static std::shared_ptr<displaykit::GameInputDevice>
    connect(std::optional<std::string> name = "XInput pad")
    {
        return displaykit::GameInput::connectDevice("test", std::move(name));
    }

    // A manager plus one connected pad, already updated once so every control has its button.
    std::shared_ptr<pxl::PxGamepad> padWith(std::optional<std::string> name = "XInput pad")
    {
        manager = rt::make<pxl::PxGamepadManager>();
        device = connect(std::move(name));
        manager->update();
        return manager->lastActive;
    }

    // Sets control values (index, value) and runs one update step.
    void step(std::initializer_list<std::pair<int32_t, double>> values = {})
    {
        for (const auto& [index, value] : values)
            device->setControlValue(index, value);
        manager->update();
    }

    std::shared_ptr<pxl::PxGamepadManager> manager;
    std::shared_ptr<displaykit::GameInputDevice> device;
};

} // namespace gamepadtest
