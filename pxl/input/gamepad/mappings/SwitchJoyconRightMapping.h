#pragma once
#include "pxl/input/gamepad/mappings/PxGamepadMapping.h"

namespace pxl
{

// A single right Joy-Con held sideways; its one stick is the left stick.
class SwitchJoyconRightMapping final : public PxGamepadMapping
{
    RT_CLASS(SwitchJoyconRightMapping, PxGamepadMapping,
             "pxl.input.gamepad.mappings.SwitchJoyconRightMapping")

public:
    explicit SwitchJoyconRightMapping(rt::MakeToken token,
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
