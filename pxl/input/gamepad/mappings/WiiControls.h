#pragma once
#include "pxl/input/gamepad/mappings/PxGamepadMapping.h"

namespace pxl
{

// What the two Wii remote families (WiiRemoteMapping, MayflashWiiRemoteMapping) have in common,
// written once over the family's id set: the same buttons per attachment, the same sticks per
// attachment and the same choice of table by attachment; only the raw numbers differ. Each family
// keeps its own axes (tilt or pointer) and flags.
template <typename Raw> struct WiiControls
{
    using ID = PxGamepadInputID;
    using Control = PxGamepadMapping::Control;

    // Buttons turn back into logical ids; the families' axes are only looked up by logical id.
    static constexpr Control remoteButtons[] = {
        {ID::A, Raw::REMOTE_A},
        {ID::B, Raw::REMOTE_B},
        {ID::X, Raw::REMOTE_ONE},
        {ID::Y, Raw::REMOTE_TWO},
        {ID::BACK, Raw::REMOTE_MINUS},
        {ID::START, Raw::REMOTE_PLUS},
        {ID::GUIDE, Raw::REMOTE_HOME},
        {ID::DPAD_UP, Raw::REMOTE_DPAD_UP},
        {ID::DPAD_DOWN, Raw::REMOTE_DPAD_DOWN},
        {ID::DPAD_LEFT, Raw::REMOTE_DPAD_LEFT},
        {ID::DPAD_RIGHT, Raw::REMOTE_DPAD_RIGHT},
    };

    static constexpr Control nunchukButtons[] = {
        {ID::A, Raw::NUNCHUK_A},
        {ID::B, Raw::NUNCHUK_B},
        {ID::X, Raw::NUNCHUK_ONE},
        {ID::Y, Raw::NUNCHUK_TWO},
        {ID::LEFT_SHOULDER, Raw::NUNCHUK_C},
        {ID::BACK, Raw::NUNCHUK_MINUS},
        {ID::START, Raw::NUNCHUK_PLUS},
        {ID::GUIDE, Raw::NUNCHUK_HOME},
        {ID::DPAD_UP, Raw::NUNCHUK_DPAD_UP},
        {ID::DPAD_DOWN, Raw::NUNCHUK_DPAD_DOWN},
        {ID::DPAD_LEFT, Raw::NUNCHUK_DPAD_LEFT},
        {ID::DPAD_RIGHT, Raw::NUNCHUK_DPAD_RIGHT},
        {ID::LEFT_TRIGGER, Raw::NUNCHUK_Z},
    };

    // Logical A/B and X/Y are the buttons named B/A and Y/X. Where the id set gives the 1 and 2
    // buttons no control (-1), their rows never match a raw id.
    static constexpr Control classicButtons[] = {
        {ID::A, Raw::CLASSIC_B},
        {ID::B, Raw::CLASSIC_A},
        {ID::X, Raw::CLASSIC_Y},
        {ID::Y, Raw::CLASSIC_X},
        {ID::LEFT_SHOULDER, Raw::CLASSIC_ZL},
        {ID::RIGHT_SHOULDER, Raw::CLASSIC_ZR},
        {ID::BACK, Raw::CLASSIC_SELECT},
        {ID::START, Raw::CLASSIC_START},
        {ID::GUIDE, Raw::CLASSIC_HOME},
        {ID::DPAD_UP, Raw::CLASSIC_DPAD_UP},
        {ID::DPAD_DOWN, Raw::CLASSIC_DPAD_DOWN},
        {ID::DPAD_LEFT, Raw::CLASSIC_DPAD_LEFT},
        {ID::DPAD_RIGHT, Raw::CLASSIC_DPAD_RIGHT},
        {ID::LEFT_TRIGGER, Raw::CLASSIC_L},
        {ID::RIGHT_TRIGGER, Raw::CLASSIC_R},
        {ID::EXTRA_0, Raw::CLASSIC_ONE},
        {ID::EXTRA_1, Raw::CLASSIC_TWO},
    };

    // The remote alone reads its direction pad as the left stick; an extension brings its own
    // stick (the classic controller two).
    static void setSticks(PxGamepadMapping& mapping, PxGamepadAttachment attachment)
    {
        switch (attachment)
        {
        case PxGamepadAttachment::WII_NUNCHUCK:
            mapping.leftStick = &Raw::LEFT_ANALOG_STICK;
            mapping.rightStick = nullptr;
            break;
        case PxGamepadAttachment::WII_CLASSIC_CONTROLLER:
            mapping.leftStick = &Raw::LEFT_ANALOG_STICK;
            mapping.rightStick = &Raw::RIGHT_ANALOG_STICK;
            break;
        case PxGamepadAttachment::NONE:
            mapping.leftStick = &Raw::REMOTE_DPAD;
            mapping.rightStick = nullptr;
            break;
        }
    }

    // getID and getRawID of a family: the mapping's lookup for its current attachment (the
    // nunchuk's, the classic controller's, or the remote's own without an extension).
    template <typename Mapping>
    static int32_t byAttachment(const Mapping& mapping, int32_t (Mapping::*nunchuk)(int32_t) const,
                                int32_t (Mapping::*classic)(int32_t) const,
                                int32_t (Mapping::*remote)(int32_t) const, int32_t value)
    {
        switch (mapping.get_attachment())
        {
        case PxGamepadAttachment::WII_NUNCHUCK:
            return (mapping.*nunchuk)(value);
        case PxGamepadAttachment::WII_CLASSIC_CONTROLLER:
            return (mapping.*classic)(value);
        case PxGamepadAttachment::NONE:
            break;
        }
        return (mapping.*remote)(value);
    }
};

} // namespace pxl
