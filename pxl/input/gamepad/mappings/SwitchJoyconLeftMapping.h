#pragma once
#include "pxl/input/gamepad/mappings/PxGamepadMapping.h"

namespace pxl
{

// A single left Joy-Con held sideways; its one stick is the left stick.
class SwitchJoyconLeftMapping final : public PxGamepadMapping
{
    RT_CLASS(SwitchJoyconLeftMapping, PxGamepadMapping, "pxl.input.gamepad.mappings.SwitchJoyconLeftMapping")

public:
    explicit SwitchJoyconLeftMapping(rt::MakeToken token,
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
