#pragma once
#include <cstdint>
#include <memory>

namespace pxl
{

class PxGamepad;

// A stateless view of one gamepad's buttons in one input state: every query reads the gamepad's
// current mapping and buttons. It refers to the gamepad weakly; once the gamepad is gone or
// destroyed it answers as for a gamepad without buttons.
class PxBaseGamepadList
{
public:
    PxBaseGamepadList(int32_t status, std::weak_ptr<PxGamepad> gamepad)
        : status(status), gamepad(std::move(gamepad))
    {
    }

    // The PxInput state asked about.
    const int32_t status;
    const std::weak_ptr<PxGamepad> gamepad;

    // Whether the logical input is in the state; ANY and NONE ask about every button.
    bool check(int32_t id) const;
    // Whether the button stored under the raw id is in the state.
    bool checkRaw(int32_t raw) const;

    // Over the buttons the gamepad has created so far.
    bool get_ANY() const;
    bool get_ALL() const;
    bool get_NONE() const;
};

} // namespace pxl
