#pragma once
#include "pxl/input/gamepad/mappings/PxGamepadMapping.h"

namespace pxl
{

// A Wii remote reported directly. Raw ids, labels and sticks depend on the attachment, so every
// lookup goes to the table of the current attachment; the ...Nunchuk, ...ClassicController and
// ...Default lookups below answer from one table whatever the attachment. The sticks are set by
// set_attachment alone: a mapping made without an attachment has none until it is first called.
class WiiRemoteMapping final : public PxGamepadMapping
{
    RT_CLASS(WiiRemoteMapping, PxGamepadMapping, "pxl.input.gamepad.mappings.WiiRemoteMapping")

public:
    explicit WiiRemoteMapping(rt::MakeToken token,
                              std::optional<PxGamepadAttachment> attachment = std::nullopt)
        : PxGamepadMapping(token, attachment)
    {
    }

    void initValues() override;
    int32_t getID(int32_t rawID) const override;
    int32_t getRawID(int32_t id) const override;
    bool isAxisFlipped(int32_t axisID) const override;
    // The remote's or the nunchuk's tilt axes; the classic controller has none.
    bool isAxisForMotion(int32_t axisID) const override;
    PxGamepadAttachment set_attachment(PxGamepadAttachment attachment) override;
    std::optional<std::string> getInputLabel(int32_t id) const override;

    int32_t getIDNunchuk(int32_t rawID) const;
    int32_t getIDClassicController(int32_t rawID) const;
    int32_t getIDDefault(int32_t rawID) const;
    int32_t getRawNunchuk(int32_t id) const;
    int32_t getRawClassicController(int32_t id) const;
    int32_t getRawDefault(int32_t id) const;

    // The label a Wii controller prints on the input under the attachment, or none. It does not
    // ask whether the input exists. Both Wii mappings use it.
    static std::optional<std::string> getWiiInputLabel(int32_t id, PxGamepadAttachment attachment);
    static std::optional<std::string> getLabelClassicController(int32_t id);
    static std::optional<std::string> getLabelNunchuk(int32_t id);
    static std::optional<std::string> getLabelDefault(int32_t id);
};

} // namespace pxl
