#pragma once
#include "pxl/input/gamepad/mappings/PxGamepadMapping.h"

namespace pxl
{

// MFi controllers, laid out like an XInput pad with a guide button.
class MFiMapping final : public PxGamepadMapping
{
    RT_CLASS(MFiMapping, PxGamepadMapping, "pxl.input.gamepad.mappings.MFiMapping")

public:
    explicit MFiMapping(rt::MakeToken token, std::optional<PxGamepadAttachment> attachment = std::nullopt)
        : PxGamepadMapping(token, attachment)
    {
    }

    void initValues() override;
    int32_t getID(int32_t rawID) const override;
    int32_t getRawID(int32_t id) const override;
};

} // namespace pxl
