/*
 * Declares the OUYA model of PxGamepadMapping, replacing the base's empty lookups with
 * table-driven ones and leaving axis flipping, motion and attachment handling to the base.
 */
#pragma once
#include "pxl/input/gamepad/mappings/PxGamepadMapping.h"

namespace pxl
{

// OUYA controllers; they have no back or start button.
class OUYAMapping final : public PxGamepadMapping
{
    RT_CLASS(OUYAMapping, PxGamepadMapping, "pxl.input.gamepad.mappings.OUYAMapping")

public:
    explicit OUYAMapping(rt::MakeToken token, std::optional<PxGamepadAttachment> attachment = std::nullopt)
        : PxGamepadMapping(token, attachment)
    {
    }

    void initValues() override;
    int32_t getID(int32_t rawID) const override;
    int32_t getRawID(int32_t id) const override;
    std::optional<std::string> getInputLabel(int32_t id) const override;
};

} // namespace pxl
