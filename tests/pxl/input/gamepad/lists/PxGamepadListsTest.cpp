// The per-state views of a gamepad: buttons by name, stick values and stick state changes,
// pointer and tilt values, before and after the gamepad goes away.

#include "../GamepadTestSupport.h"

#include "pxl/input/gamepad/PxGamepadInputID.h"
#include "pxl/input/gamepad/id/XInputID.h"
#include "pxl/input/gamepad/lists/PxGamepadAnalogList.h"
#include "pxl/input/gamepad/lists/PxGamepadButtonList.h"
#include "pxl/input/gamepad/lists/PxGamepadMotionValueList.h"
#include "pxl/input/gamepad/lists/PxGamepadPointerValueList.h"

using namespace pxl;
using displaykit::GameInput;
using gamepadtest::GamepadTest;
using ID = PxGamepadInputID;

namespace
{

// Raw axis ids of the left stick. The maps given to step() take them beside button ids such as
// XInputID::A.
constexpr int32_t LX = XInputID::LEFT_ANALOG_STICK.x;
constexpr int32_t LY = XInputID::LEFT_ANALOG_STICK.y;

std::vector<std::shared_ptr<PxGamepadButtonList>> buttonListsOf(const PxGamepad& pad)
{
    return {pad.pressed, pad.released, pad.justPressed, pad.justReleased};
}

// The six stick properties of a state list, left stick first.
std::vector<bool> stickStates(const PxGamepadAnalogStateList& list)
{
    // Order per stick is whole, x, y. {true, true, false, ...} therefore reads: the left stick
    // changed state, through its x axis.
    return {list.get_LEFT_STICK(),  list.get_LEFT_STICK_X(),  list.get_LEFT_STICK_Y(),
            list.get_RIGHT_STICK(), list.get_RIGHT_STICK_X(), list.get_RIGHT_STICK_Y()};
}

} // namespace

TEST_F(GamepadTest, ButtonListsFollowTheGamepad)
{
    auto pad = rt::make<PxGamepad>(0, nullptr, PxGamepadModel::XINPUT);
    ASSERT_EQ(pad->pressed->status, PxInputState::PRESSED);
    ASSERT_EQ(pad->justReleased->status, PxInputState::JUST_RELEASED);
    // ANY is false with nothing to find, while ALL and NONE are true because no button contradicts
    // them.
    for (const auto& list : buttonListsOf(*pad)) // no buttons yet
    {
        EXPECT_FALSE(list->get_A() || list->get_DPAD_UP() || list->get_RIGHT_STICK_DIGITAL_LEFT());
        EXPECT_FALSE(list->get_ANY());
        EXPECT_TRUE(list->get_ALL());
        EXPECT_TRUE(list->get_NONE());
    }

    pad = padWith();
    // ALL is true here although GUIDE is false in the same list further down, so ALL runs over the
    // inputs the model has.
    EXPECT_TRUE(pad->released->get_ALL());
    EXPECT_FALSE(pad->pressed->get_ALL());
    step({{XInputID::A, 1}});
    EXPECT_TRUE(pad->justPressed->get_A());
    EXPECT_TRUE(pad->pressed->get_A());
    EXPECT_FALSE(pad->released->get_A());
    // One pressed button is enough to make ALL false for the released list, while B, still up,
    // keeps its own answer.
    EXPECT_FALSE(pad->released->get_ALL());
    EXPECT_TRUE(pad->released->get_B());
    // An input the model lacks is false in every list.
    EXPECT_FALSE(pad->pressed->get_GUIDE());
    // False from the released list therefore does not prove that a button is held.
    EXPECT_FALSE(pad->released->get_GUIDE());
    for (const auto& list : buttonListsOf(*pad))
    {
        // check() with the ANY and NONE ids must agree with the properties, and the two answers
        // are opposites in each of the four lists.
        EXPECT_EQ(list->check(ID::ANY), list->get_ANY());
        EXPECT_EQ(list->check(ID::NONE), list->get_NONE());
        EXPECT_NE(list->get_ANY(), list->get_NONE());
    }
    step({{XInputID::A, 0}});
    EXPECT_TRUE(pad->justReleased->get_A());
    // In the step of the release, A is in both the justReleased and the released list.
    EXPECT_TRUE(pad->released->get_A());
    EXPECT_TRUE(pad->released->get_ALL());

    // A new model's mapping is used by the next query.
    const int32_t logitechA =
        rt::make<PxGamepad>(0, nullptr, PxGamepadModel::LOGITECH)->mapping->getRawID(ID::A);
    // The two models must use different raw ids for A, or the switch below would prove nothing.
    ASSERT_NE(logitechA, XInputID::A);
    step({{logitechA, 1}});
    EXPECT_FALSE(pad->pressed->get_A());
    pad->set_model(PxGamepadModel::LOGITECH);
    // No step lies between set_model() and this query. The raw press was already stored, and only
    // the way from ID::A to a raw id changed.
    EXPECT_TRUE(pad->pressed->get_A());
}

TEST_F(GamepadTest, StickStatesAsAWholeAndPerAxis)
{
    auto pad = padWith();
    // References into lists that pad owns, so pad must stay alive for the whole test.
    const auto& moved = *pad->analog->justMoved;
    const auto& back = *pad->analog->justReleased;
    using V = std::vector<bool>;

    step({{LX, 0.5}}); // x leaves the dead zone, y rests
    // The whole stick counts as just moved when an axis leaves the dead zone and the other was not
    // already out.
    EXPECT_EQ(stickStates(moved), (V{true, true, false, false, false, false}));
    step({{LX, 0}}); // x back while y rests
    EXPECT_EQ(stickStates(back), (V{true, true, false, false, false, false}));

    // An axis missing from a later step() map keeps its last value, so y stays at 0.5 until it is
    // set to 0 below.
    step({{LY, 0.5}});
    step({{LX, 0.5}}); // y was already away: the stick did not just move
    EXPECT_EQ(stickStates(moved), (V{false, true, false, false, false, false}));
    step({{LX, 0}}); // x back, y still away: the stick is not released
    EXPECT_EQ(stickStates(back), (V{false, true, false, false, false, false}));
    step({{LY, 0}});
    // x came back a step earlier, so the return of y is what brings the whole stick to rest.
    EXPECT_EQ(stickStates(back), (V{true, false, true, false, false, false}));

    // The sign does not matter for leaving the dead zone: -0.4 counts like 0.4. Neither axis was
    // out before this step, so the whole stick moved too.
    step({{LX, -0.4}, {LY, 0.4}}); // both in one step
    EXPECT_EQ(stickStates(moved), (V{true, true, true, false, false, false}));
    EXPECT_DOUBLE_EQ(pad->analog->value->get_LEFT_STICK_X(), -0.4);
    EXPECT_DOUBLE_EQ(pad->analog->value->get_LEFT_STICK_Y(), 0.4);
    // Raw ids below and beyond the pad's axes answer false instead of being used as an index.
    EXPECT_FALSE(moved.checkRaw(-1, PxInputState::JUST_PRESSED));
    EXPECT_FALSE(moved.checkRaw(1000, PxInputState::JUST_PRESSED));
}

TEST_F(GamepadTest, AModelWithoutARightStick)
{
    auto pad = padWith("Joy-Con (L)");
    ASSERT_EQ(pad->mapping->rightStick, nullptr);
    step({{2, 0.9}, {3, 0.9}});
    // With no right stick in the mapping its properties must answer without reading it. The left
    // stick's three stay false as well.
    for (const auto* list : {pad->analog->justMoved.get(), pad->analog->justReleased.get()})
        EXPECT_EQ(stickStates(*list), std::vector<bool>(6, false));
    EXPECT_EQ(pad->analog->value->get_RIGHT_STICK_X(), 0);
    EXPECT_EQ(pad->analog->value->get_RIGHT_STICK_Y(), 0);
}

TEST_F(GamepadTest, PointerAndMotionNeedTheModelsSupport)
{
    auto pad = padWith(); // XInput: neither
    step({{XInputID::LEFT_TRIGGER, 0.8}, {XInputID::RIGHT_TRIGGER, 0.6}});
    EXPECT_EQ(pad->analog->value->get_LEFT_TRIGGER(), 0.8);
    EXPECT_EQ(pad->analog->value->get_RIGHT_TRIGGER(), 0.6);
    EXPECT_FALSE(pad->pointer->get_isSupported());
    EXPECT_FALSE(pad->motion->get_isSupported());
    // The same trigger reads 0.8 through the analog list, so these zeros come from the missing
    // support and not from a resting input.
    EXPECT_EQ(pad->pointer->getAxis(ID::LEFT_TRIGGER), 0);
    EXPECT_EQ(pad->motion->getAxis(ID::LEFT_TRIGGER), 0);
    EXPECT_EQ(pad->pointer->get_X(), 0);
    EXPECT_EQ(pad->motion->get_TILT_PITCH(), 0);

    pad->set_model(PxGamepadModel::PS4); // supports both; the flag is read at every query
    EXPECT_TRUE(pad->pointer->get_isSupported());
    EXPECT_TRUE(pad->motion->get_isSupported());
    // The raw id is looked up again because set_model() replaced the mapping.
    const int32_t trigger = pad->mapping->getRawID(ID::LEFT_TRIGGER);
    step({{trigger, 0.7}});
    EXPECT_EQ(pad->motion->getAxis(ID::LEFT_TRIGGER), 0.7); // any logical id
    EXPECT_EQ(pad->pointer->getAxis(ID::LEFT_TRIGGER), 0.7);
}

TEST_F(GamepadTest, ListsStaySafeOnceTheirGamepadIsGone)
{
    auto pad = padWith();
    step({{XInputID::A, 1}, {LX, 0.9}});
    // Shared pointers to the lists let them outlive the gamepad they were made for.
    auto pressed = pad->pressed;
    auto analog = pad->analog;
    auto pointer = pad->pointer;
    GameInput::disconnectDevice(device); // the manager destroys the gamepad
    EXPECT_FALSE(pad->connected);
    EXPECT_FALSE(pressed->get_A());
    EXPECT_FALSE(pressed->get_ANY());
    // The answers match those of a gamepad without buttons: ANY is false, ALL and NONE are true,
    // although A was held at the disconnect.
    EXPECT_TRUE(pressed->get_ALL());
    EXPECT_TRUE(pressed->get_NONE());
    EXPECT_FALSE(analog->justMoved->get_LEFT_STICK());

    // First the gamepad was destroyed but still in memory, now its last owners let go. The lists
    // must notice this and fall back to false, 0 or the empty answers.
    pad.reset(); // and freed
    manager.reset();
    EXPECT_FALSE(pressed->get_A());
    EXPECT_FALSE(pressed->check(ID::ANY));
    EXPECT_TRUE(pressed->check(ID::NONE));
    EXPECT_TRUE(pressed->get_ALL());
    EXPECT_FALSE(analog->justReleased->get_LEFT_STICK_X());
    EXPECT_EQ(analog->value->get_LEFT_STICK_X(), 0);
    EXPECT_EQ(pointer->getAxis(ID::POINTER_X), 0);
    EXPECT_FALSE(pointer->get_isSupported());
}
