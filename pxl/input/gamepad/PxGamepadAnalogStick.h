#pragma once
#include "pxl/input/gamepad/PxAnalogToDigitalMode.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pxl
{

// One analog stick of a controller model: the raw axes that carry its movement, the raw ids of
// the four buttons its movement presses, how far it must be pushed to press them, and whether it
// presses them at all. Each model's id set defines its descriptors as constants, so they exist
// before any gamepad and every mapping of the model shares the same objects.
class PxGamepadAnalogStick
{
public:
    // Optional fields; an absent one keeps the member's default, so an empty record changes nothing.
    struct Settings
    {
        std::optional<PxAnalogToDigitalMode> mode = std::nullopt;
        std::optional<int32_t> up = std::nullopt;
        std::optional<int32_t> down = std::nullopt;
        std::optional<int32_t> left = std::nullopt;
        std::optional<int32_t> right = std::nullopt;
        std::optional<double> threshold = std::nullopt;
    };

    constexpr PxGamepadAnalogStick(int32_t x, int32_t y) : x(x), y(y) {}
    constexpr PxGamepadAnalogStick(int32_t x, int32_t y, const Settings& settings) : x(x), y(y)
    {
        mode = settings.mode.value_or(mode);
        rawUp = settings.up.value_or(rawUp);
        rawDown = settings.down.value_or(rawDown);
        rawLeft = settings.left.value_or(rawLeft);
        rawRight = settings.right.value_or(rawRight);
        digitalThreshold = settings.threshold.value_or(digitalThreshold);
    }

    // "(x: 0 | y: 1 | rawUp: 21 | ... | mode: BOTH)"
    std::string toString() const;

    int32_t x;
    int32_t y;
    // -1: the direction has no button.
    int32_t rawUp = -1;
    int32_t rawDown = -1;
    int32_t rawLeft = -1;
    int32_t rawRight = -1;
    // In the axis's own units; a value at the threshold counts as not pushed.
    double digitalThreshold = 0.5;
    PxAnalogToDigitalMode mode = PxAnalogToDigitalMode::BOTH;
};

} // namespace pxl
