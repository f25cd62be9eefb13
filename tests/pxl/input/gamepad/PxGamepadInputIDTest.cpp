/*
 * Pins the numbers and names of the logical input ids and the positions and names of the small
 * gamepad enums. The id cases share one table, kIDs, read by position against the constants and by
 * name through toString() and fromString(). NONE stands apart: it has the number -1 but no entry
 * in either map, because it doubles as the answer for a name that is not found.
 */
#include "pxl/input/gamepad/PxGamepadInputID.h"
#include "pxl/input/gamepad/PxAnalogToDigitalMode.h"
#include "pxl/input/gamepad/PxGamepadAttachment.h"
#include "pxl/input/gamepad/PxGamepadDeadZoneMode.h"
#include "pxl/input/gamepad/PxGamepadModel.h"
#include "pxl/input/gamepad/mappings/Manufacturer.h"

#include <gtest/gtest.h>

using namespace pxl;
using ID = PxGamepadInputID;

namespace
{

// Every named id with its number, in declaration order.
const std::vector<std::pair<std::string, int32_t>> kIDs = {
    {"ANY", -2},
    {"NONE", -1},
    {"A", 0},
    {"B", 1},
    {"X", 2},
    {"Y", 3},
    {"LEFT_SHOULDER", 4},
    {"RIGHT_SHOULDER", 5},
    {"BACK", 6},
    {"START", 7},
    {"LEFT_STICK_CLICK", 8},
    {"RIGHT_STICK_CLICK", 9},
    {"GUIDE", 10},
    {"DPAD_UP", 11},
    {"DPAD_DOWN", 12},
    {"DPAD_LEFT", 13},
    {"DPAD_RIGHT", 14},
    {"LEFT_TRIGGER_BUTTON", 15},
    {"RIGHT_TRIGGER_BUTTON", 16},
    {"LEFT_TRIGGER", 17},
    {"RIGHT_TRIGGER", 18},
    {"LEFT_ANALOG_STICK", 19},
    {"RIGHT_ANALOG_STICK", 20},
    {"DPAD", 21},
    {"TILT_PITCH", 26},
    {"TILT_ROLL", 27},
    {"POINTER_X", 28},
    {"POINTER_Y", 29},
    {"EXTRA_0", 30},
    {"EXTRA_1", 31},
    {"EXTRA_2", 32},
    {"EXTRA_3", 33},
    {"LEFT_STICK_DIGITAL_UP", 34},
    {"LEFT_STICK_DIGITAL_RIGHT", 35},
    {"LEFT_STICK_DIGITAL_DOWN", 36},
    {"LEFT_STICK_DIGITAL_LEFT", 37},
    {"RIGHT_STICK_DIGITAL_UP", 38},
    {"RIGHT_STICK_DIGITAL_RIGHT", 39},
    {"RIGHT_STICK_DIGITAL_DOWN", 40},
    {"RIGHT_STICK_DIGITAL_LEFT", 41},
};

} // namespace

TEST(PxGamepadInputID, ConstantsHaveTheirNumbers)
{
    // Must stay in the same order as kIDs, since the two lists are matched by position only: index
    // 2 is ID::A here and {"A", 0} there.
    const std::vector<int32_t> constants = {
        ID::ANY,
        ID::NONE,
        ID::A,
        ID::B,
        ID::X,
        ID::Y,
        ID::LEFT_SHOULDER,
        ID::RIGHT_SHOULDER,
        ID::BACK,
        ID::START,
        ID::LEFT_STICK_CLICK,
        ID::RIGHT_STICK_CLICK,
        ID::GUIDE,
        ID::DPAD_UP,
        ID::DPAD_DOWN,
        ID::DPAD_LEFT,
        ID::DPAD_RIGHT,
        ID::LEFT_TRIGGER_BUTTON,
        ID::RIGHT_TRIGGER_BUTTON,
        ID::LEFT_TRIGGER,
        ID::RIGHT_TRIGGER,
        ID::LEFT_ANALOG_STICK,
        ID::RIGHT_ANALOG_STICK,
        ID::DPAD,
        ID::TILT_PITCH,
        ID::TILT_ROLL,
        ID::POINTER_X,
        ID::POINTER_Y,
        ID::EXTRA_0,
        ID::EXTRA_1,
        ID::EXTRA_2,
        ID::EXTRA_3,
        ID::LEFT_STICK_DIGITAL_UP,
        ID::LEFT_STICK_DIGITAL_RIGHT,
        ID::LEFT_STICK_DIGITAL_DOWN,
        ID::LEFT_STICK_DIGITAL_LEFT,
        ID::RIGHT_STICK_DIGITAL_UP,
        ID::RIGHT_STICK_DIGITAL_RIGHT,
        ID::RIGHT_STICK_DIGITAL_DOWN,
        ID::RIGHT_STICK_DIGITAL_LEFT,
    };
    // Stops the test on a length mismatch, as the loop below indexes constants by the size of kIDs
    // and would read past its end.
    ASSERT_EQ(constants.size(), kIDs.size());
    for (size_t i = 0; i < kIDs.size(); ++i)
        EXPECT_EQ(constants[i], kIDs[i].second) << kIDs[i].first;
}

TEST(PxGamepadInputID, NamesConvertBothWaysExceptNone)
{
    // kIDs has 40 rows and NONE is missing from both maps, which leaves 39.
    EXPECT_EQ(ID::fromStringMap().size(), 39u);
    EXPECT_EQ(ID::toStringMap().size(), 39u);
    for (const auto& [name, id] : kIDs)
    {
        SCOPED_TRACE(name);
        // toString() has no name for NONE, so the round trip below cannot hold for it.
        if (id == ID::NONE)
            continue;
        EXPECT_EQ(ID::toString(id), name);
        EXPECT_EQ(ID::fromString(name), id);
    }
    EXPECT_EQ(ID::fromStringMap().count("NONE"), 0u);
    // -3 and 42 lie just outside the range -2 to 41, 22 to 25 fall in the gap between DPAD (21)
    // and TILT_PITCH (26), and -1 is NONE itself.
    for (int32_t unnamed : {-3, -1, 22, 23, 24, 25, 42, 99})
        EXPECT_EQ(ID::toString(unnamed), std::nullopt) << unnamed;
}

TEST(PxGamepadInputID, FromStringIgnoresCaseAndFallsBackToNone)
{
    // Only letter case is forgiven. The whole name must match, so "SHOULDER" does not find
    // LEFT_SHOULDER, and blanks are not trimmed from either end.
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"a", ID::A},
        {"Left_Shoulder", ID::LEFT_SHOULDER},
        {"right_stick_digital_left", ID::RIGHT_STICK_DIGITAL_LEFT},
        {"any", ID::ANY},
        {"none", ID::NONE}, // no entry: the not-found answer
        {"NONE", ID::NONE},
        {"", ID::NONE},
        {"SHOULDER", ID::NONE},
        {" A", ID::NONE},
        {"dpad_up ", ID::NONE},
    };
    // The quotes around the text make an empty name or a stray blank visible in a failure message.
    for (const auto& [text, id] : cases)
        EXPECT_EQ(ID::fromString(text), id) << '"' << text << '"';
}

TEST(PxGamepadEnums, PositionsAndNames)
{
    // The row's index is the expected enum value, so PS4 in the third row must be 2. Inserting or
    // moving a model means doing the same here.
    const std::vector<std::pair<PxGamepadModel, std::string>> models = {
        {PxGamepadModel::LOGITECH, "LOGITECH"},
        {PxGamepadModel::OUYA, "OUYA"},
        {PxGamepadModel::PS4, "PS4"},
        {PxGamepadModel::PSVITA, "PSVITA"},
        {PxGamepadModel::XINPUT, "XINPUT"},
        {PxGamepadModel::MAYFLASH_WII_REMOTE, "MAYFLASH_WII_REMOTE"},
        {PxGamepadModel::WII_REMOTE, "WII_REMOTE"},
        {PxGamepadModel::MFI, "MFI"},
        {PxGamepadModel::SWITCH_PRO, "SWITCH_PRO"},
        {PxGamepadModel::SWITCH_JOYCON_LEFT, "SWITCH_JOYCON_LEFT"},
        {PxGamepadModel::SWITCH_JOYCON_RIGHT, "SWITCH_JOYCON_RIGHT"},
        {PxGamepadModel::UNKNOWN, "UNKNOWN"},
    };
    for (size_t i = 0; i < models.size(); ++i)
    {
        EXPECT_EQ(int(models[i].first), int(i));
        EXPECT_EQ(nameOf(models[i].first), models[i].second);
    }

    // NONE is 2, not 0, so a value-initialised attachment would mean WII_NUNCHUCK. Code that wants
    // no attachment has to say NONE.
    EXPECT_EQ(int(PxGamepadAttachment::WII_NUNCHUCK), 0);
    EXPECT_EQ(int(PxGamepadAttachment::WII_CLASSIC_CONTROLLER), 1);
    EXPECT_EQ(int(PxGamepadAttachment::NONE), 2);
    EXPECT_EQ(nameOf(PxGamepadAttachment::WII_CLASSIC_CONTROLLER), "WII_CLASSIC_CONTROLLER");
    EXPECT_EQ(nameOf(PxGamepadAttachment::NONE), "NONE");

    // Here zero is the default that stick descriptors use, BOTH.
    EXPECT_EQ(int(PxAnalogToDigitalMode::BOTH), 0);
    EXPECT_EQ(int(PxAnalogToDigitalMode::ONLY_DIGITAL), 1);
    EXPECT_EQ(int(PxAnalogToDigitalMode::ONLY_ANALOG), 2);
    EXPECT_EQ(nameOf(PxAnalogToDigitalMode::ONLY_DIGITAL), "ONLY_DIGITAL");

    EXPECT_EQ(int(PxGamepadDeadZoneMode::INDEPENDENT_AXES), 0);
    EXPECT_EQ(int(PxGamepadDeadZoneMode::CIRCULAR), 1);
    EXPECT_EQ(nameOf(PxGamepadDeadZoneMode::CIRCULAR), "CIRCULAR");

    // As with the models, the catch-all value comes last instead of at zero.
    EXPECT_EQ(int(Manufacturer::GooglePepper), 0);
    EXPECT_EQ(int(Manufacturer::AdobeWindows), 1);
    EXPECT_EQ(int(Manufacturer::Unknown), 2);
    EXPECT_EQ(nameOf(Manufacturer::AdobeWindows), "AdobeWindows");
}
