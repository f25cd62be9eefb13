#pragma once
#include <cstdint>
#include <memory>

namespace pxl
{

class PxGamepad;

// A gamepad's stick, trigger and pointer values by name, as the gamepad's own value queries give
// them. Refers to the gamepad weakly; a gone gamepad reads 0.
class PxGamepadAnalogValueList
{
public:
    explicit PxGamepadAnalogValueList(std::weak_ptr<PxGamepad> gamepad) : gamepad(std::move(gamepad)) {}

    const std::weak_ptr<PxGamepad> gamepad;

    double getAxis(int32_t id) const;
    double getXAxis(int32_t stickID) const;
    double getYAxis(int32_t stickID) const;

    double get_LEFT_STICK_X() const;
    double get_LEFT_STICK_Y() const;
    double get_RIGHT_STICK_X() const;
    double get_RIGHT_STICK_Y() const;
    double get_LEFT_TRIGGER() const;
    double get_RIGHT_TRIGGER() const;
    double get_POINTER_X() const;
    double get_POINTER_Y() const;
};

} // namespace pxl
