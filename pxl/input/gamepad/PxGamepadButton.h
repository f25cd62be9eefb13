#pragma once
#include "pxl/input/PxInput.h"

#include <cstdint>

namespace pxl
{

// The state of one control of one gamepad, addressed by the control's raw id: a four-state input
// plus the value the device last reported for the control. Buttons that stand for a stick's digital
// direction have no control of their own, so their value stays 0.
class PxGamepadButton : public PxInput<int32_t>
{
public:
    explicit PxGamepadButton(int32_t rawID) : PxInput<int32_t>(rawID) {}

    // Kept through reset: the gamepad reads it as the previous value before storing a new one.
    double value = 0;
};

} // namespace pxl
