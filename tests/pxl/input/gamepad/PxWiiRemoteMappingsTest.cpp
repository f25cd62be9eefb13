// The two Wii remote families: one table per attachment, and sticks that follow the attachment.

#include "pxl/input/gamepad/id/MayflashWiiRemoteID.h"
#include "pxl/input/gamepad/id/WiiRemoteID.h"
#include "pxl/input/gamepad/mappings/MayflashWiiRemoteMapping.h"
#include "pxl/input/gamepad/mappings/WiiRemoteMapping.h"

#include "runtime/Make.h"

#include "MappingTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace pxl;
using ID = PxGamepadInputID;
using Attachment = PxGamepadAttachment;
using gamepadtest::directionRows;

namespace
{

struct Table
{
    std::map<int32_t, int32_t> buttons; // turn back into logical ids
    std::map<int32_t, int32_t> axes;    // tilt or pointer: looked up by logical id only
    std::map<int32_t, int32_t> sticks;  // digital directions, turned back through the current sticks
};

std::map<int32_t, int32_t> join(std::map<int32_t, int32_t> a, std::map<int32_t, int32_t> b)
{
    a.merge(b);
    return a;
}

const std::map<Attachment, Table> kWiiRemote = {
    {Attachment::NONE,
     {{{ID::A, 11},
       {ID::B, 12},
       {ID::X, 9},
       {ID::Y, 10},
       {ID::BACK, 14},
       {ID::START, 13},
       {ID::GUIDE, 15},
       {ID::DPAD_UP, 22},
       {ID::DPAD_DOWN, 23},
       {ID::DPAD_LEFT, 24},
       {ID::DPAD_RIGHT, 25}},
      {{ID::TILT_PITCH, 2}, {ID::TILT_ROLL, 3}},
      {}}},
    {Attachment::WII_NUNCHUCK,
     {{{ID::A, 9},
       {ID::B, 10},
       {ID::X, 13},
       {ID::Y, 14},
       {ID::LEFT_SHOULDER, 11},
       {ID::BACK, 16},
       {ID::START, 15},
       {ID::GUIDE, 17},
       {ID::DPAD_UP, 5},
       {ID::DPAD_DOWN, 6},
       {ID::DPAD_LEFT, 7},
       {ID::DPAD_RIGHT, 8},
       {ID::LEFT_TRIGGER, 12}},
      {{ID::TILT_PITCH, 3}, {ID::TILT_ROLL, 2}},
      directionRows(true, 28, 29, 30, 31)}},
    {Attachment::WII_CLASSIC_CONTROLLER,
     {{{ID::A, 10},
       {ID::B, 9},
       {ID::X, 11},
       {ID::Y, 12},
       {ID::LEFT_SHOULDER, 15},
       {ID::RIGHT_SHOULDER, 16},
       {ID::BACK, 18},
       {ID::START, 17},
       {ID::GUIDE, 19},
       {ID::DPAD_UP, 5},
       {ID::DPAD_DOWN, 6},
       {ID::DPAD_LEFT, 7},
       {ID::DPAD_RIGHT, 8},
       {ID::LEFT_TRIGGER, 13},
       {ID::RIGHT_TRIGGER, 14},
       {ID::EXTRA_0, 20},
       {ID::EXTRA_1, 21}},
      {},
      join(directionRows(true, 28, 29, 30, 31), directionRows(false, 32, 33, 34, 35))}},
};

const PxGamepadAnalogStick& kMayflashRight = MayflashWiiRemoteID::RIGHT_ANALOG_STICK;

const std::map<Attachment, Table> kMayflash = {
    {Attachment::NONE,
     {{{ID::A, 10},
       {ID::B, 11},
       {ID::X, 8},
       {ID::Y, 9},
       {ID::BACK, 12},
       {ID::START, 13},
       {ID::GUIDE, 19},
       {ID::DPAD_UP, 22},
       {ID::DPAD_DOWN, 23},
       {ID::DPAD_LEFT, 24},
       {ID::DPAD_RIGHT, 25}},
      {},
      {}}},
    {Attachment::WII_NUNCHUCK,
     {{{ID::A, 10},
       {ID::B, 11},
       {ID::X, 8},
       {ID::Y, 9},
       {ID::LEFT_SHOULDER, 15},
       {ID::BACK, 12},
       {ID::START, 13},
       {ID::GUIDE, 19},
       {ID::DPAD_UP, 4},
       {ID::DPAD_DOWN, 5},
       {ID::DPAD_LEFT, 6},
       {ID::DPAD_RIGHT, 7},
       {ID::LEFT_TRIGGER, 14}},
      {{ID::POINTER_X, 2}, {ID::POINTER_Y, 3}},
      directionRows(true, 26, 27, 28, 29)}},
    {Attachment::WII_CLASSIC_CONTROLLER,
     {{{ID::A, 10},
       {ID::B, 11},
       {ID::X, 8},
       {ID::Y, 9},
       {ID::LEFT_SHOULDER, 14},
       {ID::RIGHT_SHOULDER, 15},
       {ID::BACK, 16},
       {ID::START, 17},
       {ID::GUIDE, 19},
       {ID::DPAD_UP, 4},
       {ID::DPAD_DOWN, 5},
       {ID::DPAD_LEFT, 6},
       {ID::DPAD_RIGHT, 7},
       {ID::LEFT_TRIGGER, 12},
       {ID::RIGHT_TRIGGER, 13}},
      {},
      join(directionRows(true, 26, 27, 28, 29),
           directionRows(false, kMayflashRight.rawUp, kMayflashRight.rawDown, kMayflashRight.rawLeft,
                         kMayflashRight.rawRight))}},
};

using Labels = std::map<int32_t, std::string>;

Labels joinLabels(std::initializer_list<Labels> parts)
{
    Labels all;
    for (const Labels& part : parts)
        all.insert(part.begin(), part.end());
    return all;
}

// Labels are the same for both families. Every attachment names the remote's own minus, plus and
// home buttons and its direction pad; a stick's directions keep their generic labels.
const Labels kRemoteLabels = {
    {ID::BACK, "minus"},     {ID::START, "plus"},     {ID::GUIDE, "home"},       {ID::DPAD_UP, "up"},
    {ID::DPAD_DOWN, "down"}, {ID::DPAD_LEFT, "left"}, {ID::DPAD_RIGHT, "right"},
};
const Labels kLeftStickLabels = {
    {ID::LEFT_STICK_DIGITAL_UP, "ls-up"},
    {ID::LEFT_STICK_DIGITAL_RIGHT, "ls-right"},
    {ID::LEFT_STICK_DIGITAL_DOWN, "ls-down"},
    {ID::LEFT_STICK_DIGITAL_LEFT, "ls-left"},
};
const Labels kRightStickLabels = {
    {ID::RIGHT_STICK_DIGITAL_UP, "rs-up"},
    {ID::RIGHT_STICK_DIGITAL_RIGHT, "rs-right"},
    {ID::RIGHT_STICK_DIGITAL_DOWN, "rs-down"},
    {ID::RIGHT_STICK_DIGITAL_LEFT, "rs-left"},
};

const std::map<Attachment, Labels> kLabels = {
    {Attachment::NONE, joinLabels({kRemoteLabels, {{ID::A, "a"}, {ID::B, "b"}, {ID::X, "1"}, {ID::Y, "2"}}})},
    {Attachment::WII_NUNCHUCK, joinLabels({kRemoteLabels,
                                           kLeftStickLabels,
                                           {{ID::A, "a"},
                                            {ID::B, "b"},
                                            {ID::X, "1"},
                                            {ID::Y, "2"},
                                            {ID::LEFT_SHOULDER, "c"},
                                            {ID::LEFT_TRIGGER, "z"}}})},
    {Attachment::WII_CLASSIC_CONTROLLER,
     joinLabels({kRemoteLabels,
                 kLeftStickLabels,
                 kRightStickLabels,
                 {{ID::A, "b"},
                  {ID::B, "a"},
                  {ID::X, "y"},
                  {ID::Y, "x"},
                  {ID::LEFT_SHOULDER, "zl"},
                  {ID::RIGHT_SHOULDER, "zr"},
                  {ID::LEFT_TRIGGER, "l"},
                  {ID::RIGHT_TRIGGER, "r"},
                  {ID::EXTRA_0, "1"}, // on the adapter too, where the button reaches no control
                  {ID::EXTRA_1, "2"}}})},
};

// Checks every lookup of the mapping against the table of its current attachment.
void expectTable(const PxGamepadMapping& mapping, const Table& table,
                 const std::map<int32_t, std::string>& labels)
{
    for (int32_t id = -5; id <= 45; ++id)
    {
        int32_t expected = -1;
        for (const auto* rows : {&table.buttons, &table.axes, &table.sticks})
            if (auto it = rows->find(id); it != rows->end())
                expected = it->second;
        EXPECT_EQ(mapping.getRawID(id), expected) << "logical " << id;
        auto label = labels.find(id);
        EXPECT_EQ(mapping.getInputLabel(id),
                  label == labels.end() ? std::nullopt : std::optional(label->second))
            << "label of " << id;
    }
    std::map<int32_t, int32_t> back;
    for (const auto* rows : {&table.buttons, &table.sticks})
        for (auto [id, raw] : *rows)
            ASSERT_TRUE(back.emplace(raw, id).second) << "raw id " << raw << " used twice";
    for (int32_t raw = -3; raw <= 45; ++raw)
    {
        auto it = back.find(raw);
        EXPECT_EQ(mapping.getID(raw), it == back.end() ? ID::NONE : it->second) << "raw " << raw;
    }
}

const PxGamepadAnalogStick* expectedLeft(bool mayflash, Attachment a)
{
    if (a == Attachment::NONE)
        return mayflash ? &MayflashWiiRemoteID::REMOTE_DPAD : &WiiRemoteID::REMOTE_DPAD;
    return mayflash ? &MayflashWiiRemoteID::LEFT_ANALOG_STICK : &WiiRemoteID::LEFT_ANALOG_STICK;
}

const PxGamepadAnalogStick* expectedRight(bool mayflash, Attachment a)
{
    if (a != Attachment::WII_CLASSIC_CONTROLLER)
        return nullptr;
    return mayflash ? &MayflashWiiRemoteID::RIGHT_ANALOG_STICK : &WiiRemoteID::RIGHT_ANALOG_STICK;
}

template <typename M> void checkFamily(bool mayflash, const std::map<Attachment, Table>& tables)
{
    const Attachment all[] = {Attachment::NONE, Attachment::WII_NUNCHUCK, Attachment::WII_CLASSIC_CONTROLLER};
    for (Attachment a : all)
    {
        SCOPED_TRACE("constructed with " + nameOf(a));
        auto mappingMade = rt::make<M>(a);
        M& mapping = *mappingMade;
        EXPECT_EQ(mapping.get_attachment(), a);
        EXPECT_EQ(mapping.leftStick, expectedLeft(mayflash, a));
        EXPECT_EQ(mapping.rightStick, expectedRight(mayflash, a));
        expectTable(mapping, tables.at(a), kLabels.at(a));
    }
    // One mapping taken through every change of attachment, back and forth.
    auto mappingMade = rt::make<M>();
    M& mapping = *mappingMade;
    for (Attachment a : {Attachment::WII_CLASSIC_CONTROLLER, Attachment::WII_NUNCHUCK, Attachment::NONE,
                         Attachment::WII_CLASSIC_CONTROLLER})
    {
        SCOPED_TRACE("changed to " + nameOf(a));
        EXPECT_EQ(mapping.set_attachment(a), a);
        EXPECT_EQ(mapping.getAnalogStick(ID::LEFT_ANALOG_STICK), expectedLeft(mayflash, a));
        EXPECT_EQ(mapping.getAnalogStick(ID::RIGHT_ANALOG_STICK), expectedRight(mayflash, a));
        expectTable(mapping, tables.at(a), kLabels.at(a));
    }
}

} // namespace

TEST(WiiRemoteMapping, EveryAttachmentsTable)
{
    checkFamily<WiiRemoteMapping>(false, kWiiRemote);
}

TEST(MayflashWiiRemoteMapping, EveryAttachmentsTable)
{
    checkFamily<MayflashWiiRemoteMapping>(true, kMayflash);
}

TEST(WiiRemoteMapping, WithoutAnAttachmentTheRemoteHasNoSticksUntilOneIsSet)
{
    auto remoteMade = rt::make<WiiRemoteMapping>();
    WiiRemoteMapping& remote = *remoteMade;
    auto adapterMade = rt::make<MayflashWiiRemoteMapping>();
    MayflashWiiRemoteMapping& adapter = *adapterMade;
    for (PxGamepadMapping* m : std::initializer_list<PxGamepadMapping*>{&remote, &adapter})
    {
        EXPECT_EQ(m->get_attachment(), Attachment::NONE);
        EXPECT_EQ(m->leftStick, nullptr);
        EXPECT_EQ(m->rightStick, nullptr);
        EXPECT_EQ(m->getRawID(ID::DPAD_UP), 22);
        EXPECT_EQ(m->getID(22), ID::DPAD_UP);
    }
    remote.set_attachment(Attachment::NONE);
    ASSERT_EQ(remote.leftStick, &WiiRemoteID::REMOTE_DPAD);
    EXPECT_EQ(remote.leftStick->mode, PxAnalogToDigitalMode::ONLY_DIGITAL);
    EXPECT_EQ(remote.leftStick->digitalThreshold, 0.5);
    // The direction pad's ids stay answered as the pad, not as stick directions.
    EXPECT_EQ(remote.getID(22), ID::DPAD_UP);
    EXPECT_EQ(remote.getRawID(ID::LEFT_STICK_DIGITAL_UP), -1);
}

TEST(WiiRemoteMapping, FlagsAndAxes)
{
    for (Attachment a : {Attachment::NONE, Attachment::WII_NUNCHUCK, Attachment::WII_CLASSIC_CONTROLLER})
    {
        SCOPED_TRACE(nameOf(a));
        auto remoteMade = rt::make<WiiRemoteMapping>(a);
        WiiRemoteMapping& remote = *remoteMade;
        auto adapterMade = rt::make<MayflashWiiRemoteMapping>(a);
        MayflashWiiRemoteMapping& adapter = *adapterMade;
        EXPECT_TRUE(remote.supportsMotion);
        EXPECT_FALSE(remote.supportsPointer);
        EXPECT_FALSE(adapter.supportsMotion);
        EXPECT_TRUE(adapter.supportsPointer);
        const std::set<int32_t> motion =
            a == Attachment::WII_CLASSIC_CONTROLLER ? std::set<int32_t>{} : std::set<int32_t>{2, 3};
        for (int32_t axis = -2; axis <= 40; ++axis)
        {
            EXPECT_EQ(remote.isAxisFlipped(axis), axis == 4) << axis;
            EXPECT_EQ(remote.isAxisForMotion(axis), motion.count(axis) == 1) << axis;
            EXPECT_FALSE(adapter.isAxisFlipped(axis)) << axis;
            EXPECT_FALSE(adapter.isAxisForMotion(axis)) << axis;
        }
    }
}

TEST(WiiRemoteMapping, PerAttachmentLookupsIgnoreTheCurrentAttachment)
{
    auto remoteMade = rt::make<WiiRemoteMapping>(Attachment::WII_CLASSIC_CONTROLLER);
    WiiRemoteMapping& remote = *remoteMade;
    EXPECT_EQ(remote.getRawDefault(ID::A), 11);
    EXPECT_EQ(remote.getRawNunchuk(ID::A), 9);
    EXPECT_EQ(remote.getRawClassicController(ID::A), 10);
    EXPECT_EQ(remote.getIDDefault(9), ID::X);
    EXPECT_EQ(remote.getIDNunchuk(9), ID::A);
    EXPECT_EQ(remote.getIDClassicController(9), ID::B);
    // The stick step reads the mapping's current sticks.
    EXPECT_EQ(remote.getIDNunchuk(28), ID::LEFT_STICK_DIGITAL_UP);
    EXPECT_EQ(remote.getIDNunchuk(32), ID::NONE);

    auto adapterMade = rt::make<MayflashWiiRemoteMapping>(Attachment::WII_NUNCHUCK);
    MayflashWiiRemoteMapping& adapter = *adapterMade;
    EXPECT_EQ(adapter.getRawClassicController(ID::EXTRA_0), -1);
    EXPECT_EQ(adapter.getRawDefault(ID::POINTER_X), -1);
    EXPECT_EQ(adapter.getIDClassicController(14), ID::LEFT_SHOULDER);
    // Nothing on the adapter's classic controller reaches the 1 and 2 buttons.
    EXPECT_EQ(adapter.getIDClassicController(-1), ID::NONE);
}

TEST(WiiRemoteMapping, StaticLabelLists)
{
    struct Row
    {
        int32_t id;
        const char* classic;
        const char* nunchuk;
        const char* remote;
    };
    const Row rows[] = {
        {ID::A, "b", nullptr, nullptr},
        {ID::B, "a", nullptr, nullptr},
        {ID::X, "y", "1", "1"},
        {ID::Y, "x", "2", "2"},
        {ID::LEFT_SHOULDER, "zl", "c", nullptr},
        {ID::RIGHT_SHOULDER, "zr", nullptr, nullptr},
        {ID::LEFT_TRIGGER, "l", "z", nullptr},
        {ID::RIGHT_TRIGGER, "r", nullptr, nullptr},
        {ID::EXTRA_0, "1", nullptr, nullptr},
        {ID::EXTRA_1, "2", nullptr, nullptr},
        {ID::BACK, nullptr, nullptr, "minus"},
        {ID::START, nullptr, nullptr, "plus"},
        {ID::GUIDE, nullptr, nullptr, "home"},
        {ID::DPAD_UP, nullptr, nullptr, nullptr},
        {ID::TILT_PITCH, nullptr, nullptr, nullptr},
    };
    auto opt = [](const char* s) { return s ? std::optional<std::string>(s) : std::nullopt; };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(WiiRemoteMapping::getLabelClassicController(r.id), opt(r.classic));
        EXPECT_EQ(WiiRemoteMapping::getLabelNunchuk(r.id), opt(r.nunchuk));
        EXPECT_EQ(WiiRemoteMapping::getLabelDefault(r.id), opt(r.remote));
    }
}

TEST(MayflashWiiRemoteMapping, TheRightSticksDirectionsAreItsOwn)
{
    const PxGamepadAnalogStick& right = MayflashWiiRemoteID::RIGHT_ANALOG_STICK;
    const std::set<int32_t> ids = {right.rawUp, right.rawDown, right.rawLeft, right.rawRight};
    EXPECT_EQ(ids.size(), 4u);
    // No other constant of the adapter's id set uses them.
    using R = MayflashWiiRemoteID;
    const int32_t others[] = {
        R::REMOTE_ONE,
        R::REMOTE_TWO,
        R::REMOTE_A,
        R::REMOTE_B,
        R::REMOTE_MINUS,
        R::REMOTE_PLUS,
        R::REMOTE_HOME,
        R::NUNCHUK_Z,
        R::NUNCHUK_C,
        R::NUNCHUK_DPAD_UP,
        R::NUNCHUK_DPAD_DOWN,
        R::NUNCHUK_DPAD_LEFT,
        R::NUNCHUK_DPAD_RIGHT,
        R::NUNCHUK_MINUS,
        R::NUNCHUK_PLUS,
        R::NUNCHUK_HOME,
        R::NUNCHUK_A,
        R::NUNCHUK_B,
        R::NUNCHUK_ONE,
        R::NUNCHUK_TWO,
        R::CLASSIC_Y,
        R::CLASSIC_X,
        R::CLASSIC_B,
        R::CLASSIC_A,
        R::CLASSIC_L,
        R::CLASSIC_R,
        R::CLASSIC_ZL,
        R::CLASSIC_ZR,
        R::CLASSIC_SELECT,
        R::CLASSIC_START,
        R::CLASSIC_HOME,
        R::CLASSIC_ONE,
        R::CLASSIC_TWO,
        R::CLASSIC_DPAD_UP,
        R::CLASSIC_DPAD_DOWN,
        R::CLASSIC_DPAD_LEFT,
        R::CLASSIC_DPAD_RIGHT,
        R::NUNCHUK_POINTER_X,
        R::NUNCHUK_POINTER_Y,
        R::LEFT_TRIGGER_FAKE,
        R::RIGHT_TRIGGER_FAKE,
        R::REMOTE_DPAD_UP,
        R::REMOTE_DPAD_DOWN,
        R::REMOTE_DPAD_LEFT,
        R::REMOTE_DPAD_RIGHT,
        R::LEFT_ANALOG_STICK.rawUp,
        R::LEFT_ANALOG_STICK.rawDown,
        R::LEFT_ANALOG_STICK.rawLeft,
        R::LEFT_ANALOG_STICK.rawRight,
    };
    for (int32_t other : others)
        EXPECT_EQ(ids.count(other), 0u) << other;
    EXPECT_EQ(right.x, 2);
    EXPECT_EQ(right.y, 3);
    EXPECT_EQ(right.mode, PxAnalogToDigitalMode::BOTH);
}

TEST(WiiRemoteMapping, StickDescriptorsOfTheIdSets)
{
    gamepadtest::expectSticks({
        {"remote pad", WiiRemoteID::REMOTE_DPAD, 0, 1, 22, 23, 24, 25, PxAnalogToDigitalMode::ONLY_DIGITAL},
        {"remote left", WiiRemoteID::LEFT_ANALOG_STICK, 0, 1, 28, 29, 30, 31, PxAnalogToDigitalMode::BOTH},
        {"remote right", WiiRemoteID::RIGHT_ANALOG_STICK, 2, 3, 32, 33, 34, 35, PxAnalogToDigitalMode::BOTH},
        {"adapter pad", MayflashWiiRemoteID::REMOTE_DPAD, 0, 1, 22, 23, 24, 25,
         PxAnalogToDigitalMode::ONLY_DIGITAL},
        {"adapter left", MayflashWiiRemoteID::LEFT_ANALOG_STICK, 0, 1, 26, 27, 28, 29,
         PxAnalogToDigitalMode::BOTH},
    });
}
