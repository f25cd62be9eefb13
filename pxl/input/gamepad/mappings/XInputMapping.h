#pragma once
#include "pxl/input/gamepad/mappings/PxGamepadMapping.h"

namespace pxl
{

// XInput pads, and controllers of no recognised model. The guide button is not read (XInputID::GUIDE
// is -1).
class XInputMapping final : public PxGamepadMapping
{
    RT_CLASS(XInputMapping, PxGamepadMapping, "pxl.input.gamepad.mappings.XInputMapping")

public:
    explicit XInputMapping(rt::MakeToken token, std::optional<PxGamepadAttachment> attachment = std::nullopt)
        : PxGamepadMapping(token, attachment)
    {
    }

    void initValues() override;
    int32_t getID(int32_t rawID) const override;
    int32_t getRawID(int32_t id) const override;
};

} // namespace pxl
