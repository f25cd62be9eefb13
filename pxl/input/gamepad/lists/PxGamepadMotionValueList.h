#pragma once
#include <cstdint>
#include <memory>

namespace pxl
{

class PxGamepad;

// A gamepad's tilt values by name; 0 on a model whose current mapping does not support them.
// Refers to the gamepad weakly; a gone gamepad reads 0.
class PxGamepadMotionValueList
{
public:
    explicit PxGamepadMotionValueList(std::weak_ptr<PxGamepad> gamepad) : gamepad(std::move(gamepad)) {}

    const std::weak_ptr<PxGamepad> gamepad;

    bool get_isSupported() const;
    // Any logical id, read through the gamepad once the model supports tilt input.
    double getAxis(int32_t id) const;
    double get_TILT_PITCH() const;
    double get_TILT_ROLL() const;
};

} // namespace pxl
