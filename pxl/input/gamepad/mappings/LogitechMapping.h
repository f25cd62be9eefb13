/*
 * Declares a mapping that replaces the base's id lookups in both directions and its labels.
 */
#pragma once
#include "pxl/input/gamepad/mappings/PxGamepadMapping.h"

namespace pxl
{

// Logitech pads, labelled with their button numbers.
class LogitechMapping final : public PxGamepadMapping
{
    RT_CLASS(LogitechMapping, PxGamepadMapping, "pxl.input.gamepad.mappings.LogitechMapping")

public:
    explicit LogitechMapping(rt::MakeToken token,
                             std::optional<PxGamepadAttachment> attachment = std::nullopt)
        : PxGamepadMapping(token, attachment)
    {
    }

    // Sets the stick pointers that getID() depends on, so it comes before any lookup of a raw id.
    void initValues() override;
    // Raw to logical; getRawID() is the reverse and is the one that button queries by name go
    // through.
    int32_t getID(int32_t rawID) const override;
    int32_t getRawID(int32_t id) const override;
    std::optional<std::string> getInputLabel(int32_t id) const override;
};

} // namespace pxl
