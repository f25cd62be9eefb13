#pragma once
#include "pxl/input/gamepad/lists/PxGamepadAnalogStateList.h"
#include "pxl/input/gamepad/lists/PxGamepadAnalogValueList.h"

#include <memory>

namespace pxl
{

// A gamepad's analog side: values, and sticks that have just moved or just come back to rest.
class PxGamepadAnalogList
{
public:
    explicit PxGamepadAnalogList(const std::weak_ptr<PxGamepad>& gamepad);

    std::shared_ptr<PxGamepadAnalogValueList> value;
    std::shared_ptr<PxGamepadAnalogStateList> justMoved;
    std::shared_ptr<PxGamepadAnalogStateList> justReleased;
};

} // namespace pxl
