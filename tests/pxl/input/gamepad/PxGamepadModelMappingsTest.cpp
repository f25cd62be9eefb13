// The nine models read through fixed tables: every logical id against its raw id and label, every
// raw id back to its logical id, and the flags, sticks and flipped axes of each model.

#include "pxl/input/gamepad/id/LogitechID.h"
#include "pxl/input/gamepad/id/MFiID.h"
#include "pxl/input/gamepad/id/OUYAID.h"
#include "pxl/input/gamepad/id/PS4ID.h"
#include "pxl/input/gamepad/id/PSVitaID.h"
#include "pxl/input/gamepad/id/SwitchJoyconLeftID.h"
#include "pxl/input/gamepad/id/SwitchJoyconRightID.h"
#include "pxl/input/gamepad/id/SwitchProID.h"
#include "pxl/input/gamepad/id/XInputID.h"
#include "pxl/input/gamepad/mappings/LogitechMapping.h"
#include "pxl/input/gamepad/mappings/MFiMapping.h"
#include "pxl/input/gamepad/mappings/OUYAMapping.h"
#include "pxl/input/gamepad/mappings/PS4Mapping.h"
#include "pxl/input/gamepad/mappings/PSVitaMapping.h"
#include "pxl/input/gamepad/mappings/SwitchJoyconLeftMapping.h"
#include "pxl/input/gamepad/mappings/SwitchJoyconRightMapping.h"
#include "pxl/input/gamepad/mappings/SwitchProMapping.h"
#include "pxl/input/gamepad/mappings/XInputMapping.h"

#include "runtime/Make.h"

#include "MappingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace pxl;
using ID = PxGamepadInputID;
using gamepadtest::directionRows;
using gamepadtest::Rows;

namespace
{

const std::map<int32_t, std::string> kGenericLabels = {
    {ID::A, "a"},
    {ID::B, "b"},
    {ID::X, "x"},
    {ID::Y, "y"},
    {ID::LEFT_SHOULDER, "lb"},
    {ID::RIGHT_SHOULDER, "rb"},
    {ID::BACK, "back"},
    {ID::START, "start"},
    {ID::LEFT_STICK_CLICK, "ls-click"},
    {ID::RIGHT_STICK_CLICK, "rs-click"},
    {ID::GUIDE, "guide"},
    {ID::DPAD_UP, "up"},
    {ID::DPAD_DOWN, "down"},
    {ID::DPAD_LEFT, "left"},
    {ID::DPAD_RIGHT, "right"},
    {ID::LEFT_TRIGGER_BUTTON, "l2-click"},
    {ID::RIGHT_TRIGGER_BUTTON, "r2-click"},
    {ID::LEFT_TRIGGER, "lt"},
    {ID::RIGHT_TRIGGER, "rt"},
    {ID::LEFT_ANALOG_STICK, "ls"},
    {ID::RIGHT_ANALOG_STICK, "rs"},
    {ID::DPAD, "dpad"},
    {ID::LEFT_STICK_DIGITAL_UP, "ls-up"},
    {ID::LEFT_STICK_DIGITAL_RIGHT, "ls-right"},
    {ID::LEFT_STICK_DIGITAL_DOWN, "ls-down"},
    {ID::LEFT_STICK_DIGITAL_LEFT, "ls-left"},
    {ID::RIGHT_STICK_DIGITAL_UP, "rs-up"},
    {ID::RIGHT_STICK_DIGITAL_RIGHT, "rs-right"},
    {ID::RIGHT_STICK_DIGITAL_DOWN, "rs-down"},
    {ID::RIGHT_STICK_DIGITAL_LEFT, "rs-left"},
};

// The digital direction rows of a stick whose ids run up, down, left, right from `first`.
Rows stickRows(bool left, int32_t first)
{
    return directionRows(left, first, first + 1, first + 2, first + 3);
}

std::map<int32_t, int32_t> merged(std::map<int32_t, int32_t> rows, int32_t leftFirst, int32_t rightFirst)
{
    rows.merge(stickRows(true, leftFirst));
    if (rightFirst >= 0)
        rows.merge(stickRows(false, rightFirst));
    return rows;
}

struct ModelCase
{
    std::string name;
    std::function<std::shared_ptr<PxGamepadMapping>()> make;
    std::map<int32_t, int32_t> raw;           // every input the model has
    std::map<int32_t, std::string> ownLabels; // labels that differ from the generic ones
    const PxGamepadAnalogStick* left;
    const PxGamepadAnalogStick* right;
    bool motion;
    bool pointer;
    std::set<int32_t> flipped;
};

template <typename M> std::function<std::shared_ptr<PxGamepadMapping>()> maker()
{
    return [] { return rt::make<M>(); };
}

std::vector<ModelCase> cases()
{
    // Rows shared by the pads with the standard control order.
    const std::map<int32_t, int32_t> standard = {
        {ID::A, 6},
        {ID::B, 7},
        {ID::X, 8},
        {ID::Y, 9},
        {ID::LEFT_SHOULDER, 15},
        {ID::RIGHT_SHOULDER, 16},
        {ID::BACK, 10},
        {ID::START, 12},
        {ID::LEFT_STICK_CLICK, 13},
        {ID::RIGHT_STICK_CLICK, 14},
        {ID::DPAD_UP, 17},
        {ID::DPAD_DOWN, 18},
        {ID::DPAD_LEFT, 19},
        {ID::DPAD_RIGHT, 20},
        {ID::LEFT_TRIGGER, 4},
        {ID::RIGHT_TRIGGER, 5},
    };
    auto with = [](std::map<int32_t, int32_t> rows, std::map<int32_t, int32_t> changes,
                   std::vector<int32_t> removed = {})
    {
        for (auto [id, raw] : changes)
            rows[id] = raw;
        for (int32_t id : removed)
            rows.erase(id);
        return rows;
    };

    // Rows shared by both single Joy-Cons: the standard positions they have, and the L or R button.
    const auto joycon = with(standard, {{ID::EXTRA_0, 10}},
                             {ID::BACK, ID::RIGHT_STICK_CLICK, ID::DPAD_UP, ID::DPAD_DOWN, ID::DPAD_LEFT,
                              ID::DPAD_RIGHT, ID::LEFT_TRIGGER, ID::RIGHT_TRIGGER});

    // The face, shoulder and trigger names both PlayStation pads print.
    const std::map<int32_t, std::string> playStation = {
        {ID::A, "x"},
        {ID::B, "circle"},
        {ID::X, "square"},
        {ID::Y, "triangle"},
        {ID::LEFT_SHOULDER, "l1"},
        {ID::RIGHT_SHOULDER, "r1"},
        {ID::LEFT_TRIGGER, "l2"},
        {ID::RIGHT_TRIGGER, "r2"},
    };
    auto withLabels = [](std::map<int32_t, std::string> labels, const std::map<int32_t, std::string>& more)
    {
        labels.insert(more.begin(), more.end());
        return labels;
    };

    return {
        {"XInput",
         maker<XInputMapping>(),
         merged(standard, 21, 25),
         {},
         &XInputID::LEFT_ANALOG_STICK,
         &XInputID::RIGHT_ANALOG_STICK,
         false,
         false,
         {}},
        {"PS4",
         maker<PS4Mapping>(),
         merged(with(standard, {{ID::GUIDE, 11}}), 22, 26),
         withLabels(playStation, {{ID::BACK, "share"}, {ID::START, "options"}, {ID::GUIDE, "ps"}}),
         &PS4ID::LEFT_ANALOG_STICK,
         &PS4ID::RIGHT_ANALOG_STICK,
         true,
         true,
         {}},
        {"PSVita",
         maker<PSVitaMapping>(),
         merged(with(standard, {},
                     {ID::LEFT_STICK_CLICK, ID::RIGHT_STICK_CLICK, ID::LEFT_TRIGGER, ID::RIGHT_TRIGGER}),
                21, 25),
         // The triggers are labelled although the Vita has none.
         withLabels(playStation, {{ID::BACK, "select"}}),
         &PSVitaID::LEFT_ANALOG_STICK,
         &PSVitaID::RIGHT_ANALOG_STICK,
         false,
         false,
         {1, 3}},
        {"Logitech",
         maker<LogitechMapping>(),
         merged({{ID::A, 1},
                 {ID::B, 2},
                 {ID::X, 0},
                 {ID::Y, 3},
                 {ID::LEFT_SHOULDER, 4},
                 {ID::RIGHT_SHOULDER, 5},
                 {ID::BACK, 8},
                 {ID::START, 9},
                 {ID::LEFT_STICK_CLICK, 10},
                 {ID::RIGHT_STICK_CLICK, 11},
                 {ID::GUIDE, -5},
                 {ID::DPAD_UP, 16},
                 {ID::DPAD_DOWN, 17},
                 {ID::DPAD_LEFT, 18},
                 {ID::DPAD_RIGHT, 19},
                 {ID::LEFT_TRIGGER, 6},
                 {ID::RIGHT_TRIGGER, 7}},
                24, 28),
         {{ID::A, "2"},
          {ID::B, "3"},
          {ID::X, "1"},
          {ID::Y, "4"},
          {ID::LEFT_SHOULDER, "5"},
          {ID::RIGHT_SHOULDER, "6"},
          {ID::BACK, "9"},
          {ID::START, "10"},
          {ID::GUIDE, "logitech"},
          {ID::LEFT_TRIGGER, "7"},
          {ID::RIGHT_TRIGGER, "8"}},
         &LogitechID::LEFT_ANALOG_STICK,
         &LogitechID::RIGHT_ANALOG_STICK,
         false,
         false,
         {}},
        {"OUYA",
         maker<OUYAMapping>(),
         merged(with(standard, {{ID::GUIDE, 16777234}}, {ID::BACK, ID::START}), 23, 27),
         {{ID::A, "o"}, {ID::B, "a"}, {ID::X, "u"}, {ID::Y, "y"}, {ID::GUIDE, "home"}},
         &OUYAID::LEFT_ANALOG_STICK,
         &OUYAID::RIGHT_ANALOG_STICK,
         false,
         false,
         {}},
        {"MFi",
         maker<MFiMapping>(),
         merged(with(standard, {{ID::GUIDE, 11}}), 21, 25),
         {},
         &MFiID::LEFT_ANALOG_STICK,
         &MFiID::RIGHT_ANALOG_STICK,
         false,
         false,
         {}},
        {"SwitchPro",
         maker<SwitchProMapping>(),
         merged(with(standard, {{ID::GUIDE, 11}, {ID::EXTRA_0, 21}}), 22, 26),
         {{ID::A, "b"},
          {ID::B, "a"},
          {ID::X, "y"},
          {ID::Y, "x"},
          {ID::LEFT_SHOULDER, "l"},
          {ID::RIGHT_SHOULDER, "r"},
          {ID::BACK, "minus"},
          {ID::START, "plus"},
          {ID::GUIDE, "home"},
          {ID::LEFT_TRIGGER, "zl"},
          {ID::RIGHT_TRIGGER, "zr"},
          {ID::EXTRA_0, "capture"}},
         &SwitchProID::LEFT_ANALOG_STICK,
         &SwitchProID::RIGHT_ANALOG_STICK,
         true,
         false,
         {}},
        {"SwitchJoyconLeft",
         maker<SwitchJoyconLeftMapping>(),
         merged(with(joycon, {{ID::LEFT_TRIGGER, 4}}), 22, -1),
         {{ID::A, "down"},
          {ID::B, "right"},
          {ID::X, "left"},
          {ID::Y, "up"},
          {ID::LEFT_SHOULDER, "sl"},
          {ID::RIGHT_SHOULDER, "sr"},
          {ID::START, "minus"},
          {ID::LEFT_TRIGGER, "zl"},
          {ID::EXTRA_0, "l"}},
         &SwitchJoyconLeftID::LEFT_ANALOG_STICK,
         nullptr,
         true,
         false,
         {}},
        {"SwitchJoyconRight",
         maker<SwitchJoyconRightMapping>(),
         merged(with(joycon, {{ID::GUIDE, 11}, {ID::RIGHT_TRIGGER, 5}}), 22, -1),
         {{ID::A, "a"},
          {ID::B, "x"},
          {ID::X, "b"},
          {ID::Y, "y"},
          {ID::LEFT_SHOULDER, "sl"},
          {ID::RIGHT_SHOULDER, "sr"},
          {ID::START, "plus"},
          {ID::GUIDE, "home"},
          {ID::RIGHT_TRIGGER, "zr"},
          {ID::EXTRA_0, "r"}},
         &SwitchJoyconRightID::LEFT_ANALOG_STICK,
         nullptr,
         true,
         false,
         {}},
    };
}

} // namespace

TEST(PxGamepadModelMappings, LogicalToRawAndBack)
{
    for (const ModelCase& c : cases())
    {
        SCOPED_TRACE(c.name);
        auto mapping = c.make();
        std::map<int32_t, int32_t> back;
        for (auto [id, raw] : c.raw)
        {
            ASSERT_TRUE(back.emplace(raw, id).second) << "raw id " << raw << " used twice";
        }
        for (int32_t id = -5; id <= 45; ++id)
        {
            auto it = c.raw.find(id);
            EXPECT_EQ(mapping->getRawID(id), it == c.raw.end() ? -1 : it->second) << "logical " << id;
        }
        std::set<int32_t> raws = {-6, -5, -1, 16777234, 16777233};
        for (int32_t raw = -3; raw <= 45; ++raw)
            raws.insert(raw);
        for (int32_t raw : raws)
        {
            auto it = back.find(raw);
            EXPECT_EQ(mapping->getID(raw), it == back.end() ? ID::NONE : it->second) << "raw " << raw;
        }
    }
}

TEST(PxGamepadModelMappings, LabelsAreTheModelsOwnThenGenericForInputsItHas)
{
    for (const ModelCase& c : cases())
    {
        SCOPED_TRACE(c.name);
        auto mapping = c.make();
        for (int32_t id = -5; id <= 45; ++id)
        {
            std::optional<std::string> expected;
            if (auto own = c.ownLabels.find(id); own != c.ownLabels.end())
                expected = own->second;
            else if (auto generic = kGenericLabels.find(id);
                     c.raw.count(id) && generic != kGenericLabels.end())
                expected = generic->second;
            EXPECT_EQ(mapping->getInputLabel(id), expected) << "logical " << id;
        }
    }
}

TEST(PxGamepadModelMappings, SticksFlagsAndAxes)
{
    for (const ModelCase& c : cases())
    {
        SCOPED_TRACE(c.name);
        auto mapping = c.make();
        // Shared with the id set, not copied.
        EXPECT_EQ(mapping->leftStick, c.left);
        EXPECT_EQ(mapping->rightStick, c.right);
        EXPECT_EQ(mapping->getAnalogStick(ID::LEFT_ANALOG_STICK), c.left);
        EXPECT_EQ(mapping->getAnalogStick(ID::RIGHT_ANALOG_STICK), c.right);
        EXPECT_EQ(mapping->supportsMotion, c.motion);
        EXPECT_EQ(mapping->supportsPointer, c.pointer);
        for (int32_t axis = -2; axis <= 40; ++axis)
        {
            EXPECT_EQ(mapping->isAxisFlipped(axis), c.flipped.count(axis) == 1) << "axis " << axis;
            EXPECT_FALSE(mapping->isAxisForMotion(axis)) << "axis " << axis;
        }
        // The attachment is kept and changes nothing else.
        auto before = mapping->getRawID(ID::A);
        EXPECT_EQ(mapping->set_attachment(PxGamepadAttachment::WII_CLASSIC_CONTROLLER),
                  PxGamepadAttachment::WII_CLASSIC_CONTROLLER);
        EXPECT_EQ(mapping->get_attachment(), PxGamepadAttachment::WII_CLASSIC_CONTROLLER);
        EXPECT_EQ(mapping->getRawID(ID::A), before);
        EXPECT_EQ(mapping->leftStick, c.left);
    }
}

TEST(PxGamepadModelMappings, StickDescriptorsOfTheIdSets)
{
    gamepadtest::expectSticks({
        {"XInput left", XInputID::LEFT_ANALOG_STICK, 0, 1, 21, 22, 23, 24},
        {"XInput right", XInputID::RIGHT_ANALOG_STICK, 2, 3, 25, 26, 27, 28},
        {"PS4 left", PS4ID::LEFT_ANALOG_STICK, 0, 1, 22, 23, 24, 25},
        {"PS4 right", PS4ID::RIGHT_ANALOG_STICK, 2, 3, 26, 27, 28, 29},
        {"PSVita left", PSVitaID::LEFT_ANALOG_STICK, 0, 1, 21, 22, 23, 24},
        {"PSVita right", PSVitaID::RIGHT_ANALOG_STICK, 2, 3, 25, 26, 27, 28},
        {"Logitech left", LogitechID::LEFT_ANALOG_STICK, 0, 1, 24, 25, 26, 27},
        {"Logitech right", LogitechID::RIGHT_ANALOG_STICK, 2, 3, 28, 29, 30, 31},
        {"OUYA left", OUYAID::LEFT_ANALOG_STICK, 0, 1, 23, 24, 25, 26},
        {"OUYA right", OUYAID::RIGHT_ANALOG_STICK, 2, 3, 27, 28, 29, 30},
        {"MFi left", MFiID::LEFT_ANALOG_STICK, 0, 1, 21, 22, 23, 24},
        {"MFi right", MFiID::RIGHT_ANALOG_STICK, 2, 3, 25, 26, 27, 28},
        {"SwitchPro left", SwitchProID::LEFT_ANALOG_STICK, 0, 1, 22, 23, 24, 25},
        {"SwitchPro right", SwitchProID::RIGHT_ANALOG_STICK, 2, 3, 26, 27, 28, 29},
        {"Joy-Con (L)", SwitchJoyconLeftID::LEFT_ANALOG_STICK, 0, 1, 22, 23, 24, 25},
        {"Joy-Con (R)", SwitchJoyconRightID::LEFT_ANALOG_STICK, 0, 1, 22, 23, 24, 25},
    });
    // Members that no table row uses keep their values.
    EXPECT_EQ(XInputID::GUIDE, -1);
    EXPECT_EQ(PS4ID::TOUCHPAD_CLICK, 30);
    EXPECT_EQ(SwitchJoyconLeftID::CAPTURE, 21);
    EXPECT_EQ(OUYAID::HOME, 0x1000012);
}
