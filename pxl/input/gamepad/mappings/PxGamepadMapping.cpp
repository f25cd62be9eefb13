/*
 * Holds the answers of a mapping that knows no model, and the table and stick searches from which
 * model classes build their overrides. A combined lookup tries the control table first and the
 * stick descriptors second; -1 marks a missing raw id and NONE a missing logical id throughout.
 * Labels follow a similar path: a model's own rows, then the generic label if getRawID finds the
 * input.
 */
#include "pxl/input/gamepad/mappings/PxGamepadMapping.h"

namespace pxl
{

using ID = PxGamepadInputID;

void PxGamepadMapping::init()
{
    // The attachment goes first so that an initValues override can already read it through
    // get_attachment. When none was given, attachment_ keeps its default of NONE.
    if (initialAttachment_)
        set_attachment(*initialAttachment_);
    initValues();
}

int32_t PxGamepadMapping::getID(int32_t /*rawID*/) const
{
    return ID::NONE;
}

int32_t PxGamepadMapping::getRawID(int32_t /*id*/) const
{
    return -1;
}

bool PxGamepadMapping::isAxisFlipped(int32_t /*axisID*/) const
{
    return false;
}

bool PxGamepadMapping::isAxisForMotion(int32_t /*axisID*/) const
{
    return false;
}

PxGamepadAttachment PxGamepadMapping::set_attachment(PxGamepadAttachment attachment)
{
    // The base only stores the value. An override whose sticks depend on the attachment must
    // refresh them itself and still store it, since get_attachment reads this field.
    attachment_ = attachment;
    return attachment;
}

std::optional<std::string> PxGamepadMapping::getInputLabel(int32_t id) const
{
    // getRawID is virtual, so this asks the concrete model: an OUYA mapping has no START row, gets
    // -1 and returns no label instead of "start".
    if (getRawID(id) == -1)
        return std::nullopt;
    return defaultLabel(id);
}

const PxGamepadAnalogStick* PxGamepadMapping::getAnalogStick(int32_t id) const
{
    // The result can be null for a stick id too: a single Joy-Con leaves rightStick unset.
    switch (id)
    {
    case ID::LEFT_ANALOG_STICK:
        return leftStick;
    case ID::RIGHT_ANALOG_STICK:
        return rightStick;
    default:
        return nullptr;
    }
}

std::optional<std::string> PxGamepadMapping::defaultLabel(int32_t id)
{
    switch (id)
    {
    case ID::A:
        return "a";
    case ID::B:
        return "b";
    case ID::X:
        return "x";
    case ID::Y:
        return "y";
    case ID::LEFT_SHOULDER:
        return "lb";
    case ID::RIGHT_SHOULDER:
        return "rb";
    case ID::BACK:
        return "back";
    case ID::START:
        return "start";
    case ID::LEFT_STICK_CLICK:
        return "ls-click";
    case ID::RIGHT_STICK_CLICK:
        return "rs-click";
    case ID::GUIDE:
        return "guide";
    case ID::DPAD_UP:
        return "up";
    case ID::DPAD_DOWN:
        return "down";
    case ID::DPAD_LEFT:
        return "left";
    case ID::DPAD_RIGHT:
        return "right";
    case ID::LEFT_TRIGGER_BUTTON:
        return "l2-click";
    case ID::RIGHT_TRIGGER_BUTTON:
        return "r2-click";
    case ID::LEFT_TRIGGER:
        return "lt";
    case ID::RIGHT_TRIGGER:
        return "rt";
    case ID::LEFT_ANALOG_STICK:
        return "ls";
    case ID::RIGHT_ANALOG_STICK:
        return "rs";
    case ID::DPAD:
        return "dpad";
    case ID::LEFT_STICK_DIGITAL_UP:
        return "ls-up";
    case ID::LEFT_STICK_DIGITAL_RIGHT:
        return "ls-right";
    case ID::LEFT_STICK_DIGITAL_DOWN:
        return "ls-down";
    case ID::LEFT_STICK_DIGITAL_LEFT:
        return "ls-left";
    case ID::RIGHT_STICK_DIGITAL_UP:
        return "rs-up";
    case ID::RIGHT_STICK_DIGITAL_RIGHT:
        return "rs-right";
    case ID::RIGHT_STICK_DIGITAL_DOWN:
        return "rs-down";
    case ID::RIGHT_STICK_DIGITAL_LEFT:
        return "rs-left";
    // EXTRA_0 ends up here, so a model that uses it must bring its own label row, as the Joy-Cons
    // do with "l" and "r".
    default:
        return std::nullopt;
    }
}

int32_t PxGamepadMapping::rawOfControl(std::span<const Control> table, int32_t id)
{
    // The first matching row wins. A row whose raw value is -1 gives the same answer as no row.
    for (const Control& row : table)
        if (row.id == id)
            return row.raw;
    return -1;
}

int32_t PxGamepadMapping::idOfControl(std::span<const Control> table, int32_t rawID)
{
    // Without this check a raw id of -1 would match a row that has no control and report its input
    // as present.
    if (rawID == -1)
        return ID::NONE;
    for (const Control& row : table)
        if (row.raw == rawID)
            return row.id;
    return ID::NONE;
}

int32_t PxGamepadMapping::stickRawID(const PxGamepadAnalogStick* left, const PxGamepadAnalogStick* right,
                                     int32_t id)
{
    switch (id)
    {
    case ID::LEFT_STICK_DIGITAL_UP:
        return left ? left->rawUp : -1;
    case ID::LEFT_STICK_DIGITAL_RIGHT:
        return left ? left->rawRight : -1;
    case ID::LEFT_STICK_DIGITAL_DOWN:
        return left ? left->rawDown : -1;
    case ID::LEFT_STICK_DIGITAL_LEFT:
        return left ? left->rawLeft : -1;
    case ID::RIGHT_STICK_DIGITAL_UP:
        return right ? right->rawUp : -1;
    case ID::RIGHT_STICK_DIGITAL_RIGHT:
        return right ? right->rawRight : -1;
    case ID::RIGHT_STICK_DIGITAL_DOWN:
        return right ? right->rawDown : -1;
    case ID::RIGHT_STICK_DIGITAL_LEFT:
        return right ? right->rawLeft : -1;
    default:
        return -1;
    }
}

int32_t PxGamepadMapping::stickID(const PxGamepadAnalogStick* left, const PxGamepadAnalogStick* right,
                                  int32_t rawID)
{
    // Keeps the missing-id marker from matching a descriptor direction that is itself -1.
    if (rawID == -1)
        return ID::NONE;
    if (left)
    {
        if (rawID == left->rawUp)
            return ID::LEFT_STICK_DIGITAL_UP;
        if (rawID == left->rawDown)
            return ID::LEFT_STICK_DIGITAL_DOWN;
        if (rawID == left->rawLeft)
            return ID::LEFT_STICK_DIGITAL_LEFT;
        if (rawID == left->rawRight)
            return ID::LEFT_STICK_DIGITAL_RIGHT;
    }
    if (right)
    {
        if (rawID == right->rawUp)
            return ID::RIGHT_STICK_DIGITAL_UP;
        if (rawID == right->rawDown)
            return ID::RIGHT_STICK_DIGITAL_DOWN;
        if (rawID == right->rawLeft)
            return ID::RIGHT_STICK_DIGITAL_LEFT;
        if (rawID == right->rawRight)
            return ID::RIGHT_STICK_DIGITAL_RIGHT;
    }
    return ID::NONE;
}

std::optional<std::string> PxGamepadMapping::labelOf(std::span<const Label> own, int32_t id) const
{
    for (const Label& row : own)
        if (row.id == id)
            return row.text;
    // The qualified call skips virtual dispatch. A plain getInputLabel(id) would re-enter the
    // override that called labelOf and recurse without end.
    return PxGamepadMapping::getInputLabel(id);
}

int32_t PxGamepadMapping::idOfControlOrStick(std::span<const Control> table, const PxGamepadAnalogStick* left,
                                             const PxGamepadAnalogStick* right, int32_t rawID)
{
    const int32_t id = idOfControl(table, rawID);
    // The table has priority: should one raw id serve both as a button and as a stick direction,
    // the button is reported.
    return id != ID::NONE ? id : stickID(left, right, rawID);
}

int32_t PxGamepadMapping::rawOfControlOrStick(std::span<const Control> table,
                                              const PxGamepadAnalogStick* left,
                                              const PxGamepadAnalogStick* right, int32_t id)
{
    const int32_t raw = rawOfControl(table, id);
    // With no LEFT_STICK_DIGITAL_UP row, for example, raw is -1 and the result becomes
    // left->rawUp, or stays -1 if left is null.
    return raw != -1 ? raw : stickRawID(left, right, id);
}

} // namespace pxl
