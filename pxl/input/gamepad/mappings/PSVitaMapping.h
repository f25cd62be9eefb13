/*
 * Declares the PS Vita model of PxGamepadMapping, which overrides isAxisFlipped besides the
 * lookups and labels, leaves the motion and pointer flags at false and takes attachment handling
 * from the base.
 */
#pragma once
#include "pxl/input/gamepad/mappings/PxGamepadMapping.h"

namespace pxl
{

// The PS Vita; both sticks report y the other way up.
class PSVitaMapping final : public PxGamepadMapping
{
    RT_CLASS(PSVitaMapping, PxGamepadMapping, "pxl.input.gamepad.mappings.PSVitaMapping")

public:
    explicit PSVitaMapping(rt::MakeToken token, std::optional<PxGamepadAttachment> attachment = std::nullopt)
        : PxGamepadMapping(token, attachment)
    {
    }

    void initValues() override;
    int32_t getID(int32_t rawID) const override;
    int32_t getRawID(int32_t id) const override;
    bool isAxisFlipped(int32_t axisID) const override;
    std::optional<std::string> getInputLabel(int32_t id) const override;
};

} // namespace pxl
