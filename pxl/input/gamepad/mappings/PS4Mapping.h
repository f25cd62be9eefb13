#pragma once
#include "pxl/input/gamepad/mappings/PxGamepadMapping.h"

namespace pxl
{

// PS4 controllers. They declare motion and pointer support, though no raw id carries either.
class PS4Mapping final : public PxGamepadMapping
{
    RT_CLASS(PS4Mapping, PxGamepadMapping, "pxl.input.gamepad.mappings.PS4Mapping")

public:
    explicit PS4Mapping(rt::MakeToken token, std::optional<PxGamepadAttachment> attachment = std::nullopt)
        : PxGamepadMapping(token, attachment)
    {
    }

    void initValues() override;
    int32_t getID(int32_t rawID) const override;
    int32_t getRawID(int32_t id) const override;
    std::optional<std::string> getInputLabel(int32_t id) const override;
};

} // namespace pxl
