#pragma once
#include "pxl/input/gamepad/mappings/PxGamepadMapping.h"

namespace pxl
{

// The Switch Pro controller, read by position: logical A is the button named B.
class SwitchProMapping final : public PxGamepadMapping
{
    RT_CLASS(SwitchProMapping, PxGamepadMapping, "pxl.input.gamepad.mappings.SwitchProMapping")

public:
    explicit SwitchProMapping(rt::MakeToken token,
                              std::optional<PxGamepadAttachment> attachment = std::nullopt)
        : PxGamepadMapping(token, attachment)
    {
    }

    void initValues() override;
    int32_t getID(int32_t rawID) const override;
    int32_t getRawID(int32_t id) const override;
    std::optional<std::string> getInputLabel(int32_t id) const override;
};

} // namespace pxl
