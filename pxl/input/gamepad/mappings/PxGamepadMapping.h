#pragma once
#include "pxl/input/gamepad/PxGamepadAnalogStick.h"
#include "pxl/input/gamepad/PxGamepadAttachment.h"
#include "pxl/input/gamepad/PxGamepadInputID.h"
#include "pxl/input/gamepad/mappings/Manufacturer.h"
#include "runtime/Class.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pxl
{

// Translates between one controller model's raw ids (its control indices, plus the ids it gives
// its sticks' digital directions) and the logical PxGamepadInputID values, names inputs for
// display, and says which raw axes are flipped or carry motion. This base knows no model: every
// lookup answers that there is no such input.
//
// Made with rt::make (or rt::createInstance of its class), whose init() runs two hooks on the
// finished object, so they reach a subclass's overrides: set_attachment with the attachment given
// to the constructor (only when one is given), then initValues.
class PxGamepadMapping : public rt::Object
{
    RT_CLASS(PxGamepadMapping, rt::Object, "pxl.input.gamepad.mappings.PxGamepadMapping")

public:
    // One row of a model's table: a logical input and the raw id of its control.
    struct Control
    {
        int32_t id;
        int32_t raw;
    };
    // One of a model's own labels.
    struct Label
    {
        int32_t id;
        const char* text;
    };

    explicit PxGamepadMapping(rt::MakeToken, std::optional<PxGamepadAttachment> attachment = std::nullopt)
        : initialAttachment_(attachment)
    {
    }

    // The construction hooks (see above); rt::make calls it once.
    virtual void init();

    bool supportsMotion = false;
    bool supportsPointer = false;
    // The model's stick descriptors; shared constants of its id set, or none.
    const PxGamepadAnalogStick* leftStick = nullptr;
    const PxGamepadAnalogStick* rightStick = nullptr;
    std::optional<Manufacturer> manufacturer;

    // Sets the sticks and support flags of the model.
    virtual void initValues() {}
    // Raw id to logical id; NONE when the raw id stands for no input.
    virtual int32_t getID(int32_t rawID) const;
    // Logical id to raw id; -1 when the model lacks the input.
    virtual int32_t getRawID(int32_t id) const;
    // Whether the gamepad negates this raw axis's values.
    virtual bool isAxisFlipped(int32_t axisID) const;
    // Whether this raw axis carries motion (tilt) data.
    virtual bool isAxisForMotion(int32_t axisID) const;
    virtual PxGamepadAttachment set_attachment(PxGamepadAttachment attachment);
    PxGamepadAttachment get_attachment() const { return attachment_; }
    // The display name of a logical input; by default its generic label when the model has it.
    virtual std::optional<std::string> getInputLabel(int32_t id) const;

    // leftStick for LEFT_ANALOG_STICK, rightStick for RIGHT_ANALOG_STICK, else none.
    const PxGamepadAnalogStick* getAnalogStick(int32_t id) const;

    // The generic label of a logical id ("a", "lb", "ls-up", ...); none for ids without one.
    static std::optional<std::string> defaultLabel(int32_t id);

protected:
    // The row's raw id for a logical id; -1 without a row.
    static int32_t rawOfControl(std::span<const Control> table, int32_t id);
    // The row's logical id for a raw id; NONE without a row. Rows without a control (-1) never match.
    static int32_t idOfControl(std::span<const Control> table, int32_t rawID);
    // A LEFT_/RIGHT_STICK_DIGITAL_ id read from the given descriptors; -1 for other ids or a
    // missing descriptor.
    static int32_t stickRawID(const PxGamepadAnalogStick* left, const PxGamepadAnalogStick* right,
                              int32_t id);
    // The digital direction whose raw id this is, left stick first, each in the order up, down,
    // left, right; NONE when none matches or for -1.
    static int32_t stickID(const PxGamepadAnalogStick* left, const PxGamepadAnalogStick* right,
                           int32_t rawID);
    // The table's logical id for a raw id, else the stick direction it stands for (stickID).
    static int32_t idOfControlOrStick(std::span<const Control> table, const PxGamepadAnalogStick* left,
                                      const PxGamepadAnalogStick* right, int32_t rawID);
    // The table's raw id for a logical id, else the stick direction's raw id (stickRawID).
    static int32_t rawOfControlOrStick(std::span<const Control> table, const PxGamepadAnalogStick* left,
                                       const PxGamepadAnalogStick* right, int32_t id);
    // The model's own label when it has one for the id, else the base answer.
    std::optional<std::string> labelOf(std::span<const Label> own, int32_t id) const;

    PxGamepadAttachment attachment_ = PxGamepadAttachment::NONE;

private:
    std::optional<PxGamepadAttachment> initialAttachment_;
};

} // namespace pxl
