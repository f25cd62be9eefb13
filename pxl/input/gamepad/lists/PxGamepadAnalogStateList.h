#pragma once
#include <cstdint>
#include <memory>

namespace pxl
{

class PxGamepad;

// Whether a gamepad's sticks, or one of their axes, have just left or just come back to rest. An
// axis rests while its button is released: the gamepad presses an axis's button outside the dead
// zone. Refers to the gamepad weakly; a gone or destroyed gamepad answers false.
class PxGamepadAnalogStateList
{
public:
    PxGamepadAnalogStateList(int32_t status, std::weak_ptr<PxGamepad> gamepad)
        : gamepad(std::move(gamepad)), status(status)
    {
    }

    const std::weak_ptr<PxGamepad> gamepad;
    const int32_t status;

    // The stick as a whole: one axis in the state and the other resting or in the state too.
    bool checkXY(int32_t stickID) const;
    bool checkX(int32_t stickID) const;
    bool checkY(int32_t stickID) const;
    // Whether the button stored under the raw id is in the given state.
    bool checkRaw(int32_t raw, int32_t state) const;

    bool get_LEFT_STICK() const;
    bool get_LEFT_STICK_X() const;
    bool get_LEFT_STICK_Y() const;
    bool get_RIGHT_STICK() const;
    bool get_RIGHT_STICK_X() const;
    bool get_RIGHT_STICK_Y() const;
};

} // namespace pxl
