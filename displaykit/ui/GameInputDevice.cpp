/*
 * Builds a controller's starting controls and keeps every value set later inside its control's
 * range. Reading and writing share one index, and writing past the end lengthens the list, which
 * never shrinks.
 */
#include "displaykit/ui/GameInputDevice.h"

#include <algorithm>
#include <cmath>

namespace displaykit
{

GameInputDevice::GameInputDevice(std::string id, std::optional<std::string> name)
    : id(std::move(id)), name(std::move(name))
{
    for (int32_t i = 0; i < AXES; ++i)
        controls_.push_back(std::make_shared<GameInputControl>("AXIS_" + std::to_string(i), -1, 1));
    for (int32_t i = AXES; i < AXES + BUTTONS; ++i)
        controls_.push_back(std::make_shared<GameInputControl>("BUTTON_" + std::to_string(i), 0, 1));
}

std::shared_ptr<GameInputControl> GameInputDevice::getControlAt(int32_t index) const
{
    if (index < 0 || index >= get_numControls())
        return nullptr;
    return controls_[size_t(index)];
}

void GameInputDevice::setControlValue(int32_t index, double value)
{
    // The upper limit bounds how far one call can grow the list; NaN is refused because clamping
    // would let it through.
    if (!enabled || index < 0 || index > 1024 || std::isnan(value))
        return;
    // With the initial 21 controls, index 22 adds BUTTON_21 and then BUTTON_22.
    while (get_numControls() <= index)
        controls_.push_back(
            std::make_shared<GameInputControl>("BUTTON_" + std::to_string(get_numControls()), 0, 1));
    GameInputControl& control = *controls_[size_t(index)];
    control.value = std::clamp(value, control.minValue, control.maxValue);
}

} // namespace displaykit
