#pragma once
#include "pxl/input/gamepad/mappings/PxGamepadMapping.h"

namespace pxl
{

// A Wii remote read through the Mayflash PC adapter. Like WiiRemoteMapping, every lookup goes to
// the table of the current attachment and the sticks follow set_attachment. The adapter reports
// a pointer (with the nunchuk) but no tilt.
class MayflashWiiRemoteMapping final : public PxGamepadMapping
{
    RT_CLASS(MayflashWiiRemoteMapping, PxGamepadMapping,
             "pxl.input.gamepad.mappings.MayflashWiiRemoteMapping")

public:
    explicit MayflashWiiRemoteMapping(rt::MakeToken token,
                                      std::optional<PxGamepadAttachment> attachment = std::nullopt)
        : PxGamepadMapping(token, attachment)
    {
    }

    void initValues() override;
    int32_t getID(int32_t rawID) const override;
    int32_t getRawID(int32_t id) const override;
    PxGamepadAttachment set_attachment(PxGamepadAttachment attachment) override;
    std::optional<std::string> getInputLabel(int32_t id) const override;

    int32_t getIDNunchuk(int32_t rawID) const;
    int32_t getIDClassicController(int32_t rawID) const;
    int32_t getIDDefault(int32_t rawID) const;
    int32_t getRawNunchuk(int32_t id) const;
    int32_t getRawClassicController(int32_t id) const;
    int32_t getRawDefault(int32_t id) const;
};

} // namespace pxl
