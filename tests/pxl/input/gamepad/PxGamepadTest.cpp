// One gamepad over update steps: button states from control values, dead zones, sticks pressing
// their direction buttons, value queries and model changes.

#include "GamepadTestSupport.h"

#include "pxl/input/gamepad/PxGamepadInputID.h"
#include "pxl/input/gamepad/id/PSVitaID.h"
#include "pxl/input/gamepad/id/XInputID.h"
#include "pxl/input/gamepad/mappings/PS4Mapping.h"
#include "pxl/input/gamepad/mappings/XInputMapping.h"
#include "pxl/math/PxPoint.h"

#include <cmath>

using namespace pxl;
using gamepadtest::GamepadTest;
using ID = PxGamepadInputID;
using S = PxInputState;

namespace
{

constexpr int32_t LX = XInputID::LEFT_ANALOG_STICK.x;
constexpr int32_t LY = XInputID::LEFT_ANALOG_STICK.y;
constexpr int32_t LEFT = XInputID::LEFT_ANALOG_STICK.rawLeft;
constexpr int32_t RIGHT = XInputID::LEFT_ANALOG_STICK.rawRight;

constexpr int32_t NO_BUTTON = -99;

int32_t stateOf(const std::shared_ptr<PxGamepad>& pad, int32_t raw)
{
    const auto button = size_t(raw) < pad->buttons.size() ? pad->buttons[size_t(raw)] : nullptr;
    return button ? button->current : NO_BUTTON;
}

// An XInput mapping whose left stick is the given descriptor.
std::shared_ptr<PxGamepadMapping> xinputWithLeftStick(const PxGamepadAnalogStick& stick)
{
    auto mapping = rt::make<XInputMapping>();
    mapping->leftStick = &stick;
    return mapping;
}

} // namespace

TEST_F(GamepadTest, ButtonStatesLastOneStepEach)
{
    auto pad = padWith();
    ASSERT_EQ(pad->buttons.size(), 21u); // one per control, all released
    EXPECT_FALSE(pad->anyInput());
    const int32_t a = XInputID::A;
    const std::vector<std::pair<double, int32_t>> steps = {
        {1, S::JUST_PRESSED}, {1, S::PRESSED}, {0, S::JUST_RELEASED}, {0, S::RELEASED}};
    for (const auto& [value, expected] : steps)
    {
        step({{a, value}});
        EXPECT_EQ(stateOf(pad, a), expected) << value;
        EXPECT_EQ(pad->buttons[size_t(a)]->value, value);
    }

    step({{a, 1}, {XInputID::START, 1}});
    step({{XInputID::START, 0}, {XInputID::B, 1}});
    EXPECT_EQ(pad->firstPressedRawID(), a);
    EXPECT_EQ(pad->firstJustPressedRawID(), XInputID::B);
    EXPECT_EQ(pad->firstJustPressedID(), ID::B);
    EXPECT_EQ(pad->firstJustReleasedID(), ID::START);
    EXPECT_TRUE(pad->checkStatus(ID::A, S::PRESSED));
    EXPECT_TRUE(pad->checkStatus(ID::START, S::RELEASED));
    EXPECT_FALSE(pad->checkStatus(ID::GUIDE, S::RELEASED)); // not on this model
    const std::vector<int32_t> ids{ID::X, ID::B};
    const std::vector<int32_t> none;
    EXPECT_TRUE(pad->anyJustPressed(&ids));
    EXPECT_FALSE(pad->anyJustPressed(&none));
    EXPECT_FALSE(pad->anyJustPressed(nullptr));
    EXPECT_TRUE(pad->anyInput());

    pad->reset();
    EXPECT_FALSE(pad->anyInput());
    EXPECT_EQ(pad->firstPressedRawID(), -1);
    EXPECT_TRUE(pad->checkStatus(ID::NONE, S::PRESSED));
    // A held control is pressed again by the next update.
    step();
    EXPECT_EQ(stateOf(pad, a), S::JUST_PRESSED);
}

TEST_F(GamepadTest, WithoutADeviceNothingChanges)
{
    auto pad = rt::make<PxGamepad>(0, nullptr, PxGamepadModel::XINPUT);
    pad->getButton(XInputID::A)->press();
    pad->update();
    EXPECT_EQ(stateOf(pad, XInputID::A), S::JUST_PRESSED);
    EXPECT_EQ(pad->getAxis(ID::LEFT_TRIGGER), 0);
    EXPECT_FALSE(pad->get_name());

    EXPECT_EQ(pad->getButton(-1), nullptr);
    pad->getButton(25);
    EXPECT_EQ(pad->buttons.size(), 26u);
    EXPECT_FALSE(pad->buttons[24]);
    EXPECT_EQ(pad->getButton(25)->ID, 25);
    EXPECT_EQ(pad->getButton(-5)->ID, -5); // not stored
    EXPECT_EQ(pad->buttons.size(), 26u);
}

TEST_F(GamepadTest, DeadZoneDecidesPressAndValue)
{
    auto pad = padWith();
    const int32_t trigger = XInputID::LEFT_TRIGGER;
    step({{trigger, 0.5}});
    EXPECT_EQ(stateOf(pad, trigger), S::JUST_PRESSED);
    step({{trigger, 0.15}}); // at the dead zone: left as it is
    EXPECT_EQ(stateOf(pad, trigger), S::PRESSED);
    EXPECT_EQ(pad->getAxisRaw(trigger), 0);
    step({{trigger, 0.1}});
    EXPECT_EQ(stateOf(pad, trigger), S::JUST_RELEASED);
    step({{trigger, 0.2}});
    EXPECT_EQ(pad->getAxis(ID::LEFT_TRIGGER), 0.2);

    manager->globalDeadZone = 0.3;
    EXPECT_EQ(pad->get_deadZone(), 0.3);
    EXPECT_EQ(pad->set_deadZone(0.05), 0.05);
    EXPECT_EQ(pad->_deadZone, 0.05);
    EXPECT_EQ(pad->get_deadZone(), 0.3);
    EXPECT_EQ(pad->getAxis(ID::LEFT_TRIGGER), 0);
    step();
    EXPECT_EQ(stateOf(pad, trigger), S::JUST_RELEASED);
    manager->globalDeadZone.reset();
    EXPECT_EQ(pad->getAxis(ID::LEFT_TRIGGER), 0.2);
}

TEST_F(GamepadTest, CircularAndIndependentDeadZones)
{
    auto pad = padWith();
    struct Case
    {
        double x, y;
        PxGamepadDeadZoneMode mode;
        double expected;
    };
    const Case cases[] = {
        {0.1, 0.1, PxGamepadDeadZoneMode::CIRCULAR, 0},           // length 0.141
        {0.12, 0.12, PxGamepadDeadZoneMode::CIRCULAR, 0.12},      // length 0.170: not rescaled
        {0.12, 0.12, PxGamepadDeadZoneMode::INDEPENDENT_AXES, 0}, // each axis inside
        {0.5, 0.0, PxGamepadDeadZoneMode::CIRCULAR, 0.5},         //
        {0.0, 0.5, PxGamepadDeadZoneMode::INDEPENDENT_AXES, 0},   // x alone is inside
    };
    for (const Case& c : cases)
    {
        step({{LX, c.x}, {LY, c.y}});
        pad->deadZoneMode = c.mode;
        EXPECT_DOUBLE_EQ(pad->getXAxis(ID::LEFT_ANALOG_STICK), c.expected) << c.x << "," << c.y;
        EXPECT_EQ(manager->anyMovedXAxis(&XInputID::LEFT_ANALOG_STICK), pad->getXAxis(ID::LEFT_ANALOG_STICK));
    }
    PxPoint* both = pad->getAnalogAxes(ID::LEFT_ANALOG_STICK);
    EXPECT_EQ(both->get_x(), 0);
    EXPECT_EQ(both->get_y(), 0.5);
    both->put();
    EXPECT_EQ(pad->getXAxis(ID::A), 0); // not a stick
    EXPECT_EQ(pad->getYAxisRaw(nullptr), 0);
}

TEST_F(GamepadTest, StickCrossingTheThresholdPressesItsDirections)
{
    auto pad = padWith();
    struct Case
    {
        double x;
        int32_t right, left;
    };
    // Threshold 0.5: only a crossing changes a direction button.
    const Case cases[] = {
        {0.4, NO_BUTTON, NO_BUTTON},           {0.6, S::JUST_PRESSED, NO_BUTTON},
        {0.7, S::PRESSED, NO_BUTTON},          {0.4, S::JUST_RELEASED, NO_BUTTON},
        {0.6, S::JUST_PRESSED, NO_BUTTON},     {-0.6, S::JUST_RELEASED, S::JUST_PRESSED},
        {-0.5, S::RELEASED, S::JUST_RELEASED}, // at the threshold counts as inside
    };
    for (const Case& c : cases)
    {
        step({{LX, c.x}});
        EXPECT_EQ(stateOf(pad, RIGHT), c.right) << c.x;
        EXPECT_EQ(stateOf(pad, LEFT), c.left) << c.x;
    }
    EXPECT_EQ(pad->buttons[size_t(RIGHT)]->value, 0);
    step({{LX, 0.9}});
    EXPECT_TRUE(pad->checkStatus(ID::LEFT_STICK_DIGITAL_RIGHT, S::JUST_PRESSED));
}

TEST_F(GamepadTest, FlippedAxesDriveTheOppositeDirection)
{
    auto pad = padWith();
    pad->set_model(PxGamepadModel::PSVITA); // flips both sticks' y
    const int32_t y = PSVitaID::LEFT_ANALOG_STICK.y;
    step({{y, 0.8}});
    EXPECT_EQ(stateOf(pad, PSVitaID::LEFT_ANALOG_STICK.rawUp), S::JUST_PRESSED);
    EXPECT_EQ(stateOf(pad, PSVitaID::LEFT_ANALOG_STICK.rawDown), NO_BUTTON);
    EXPECT_DOUBLE_EQ(pad->getAxisValue(y), -0.8);
    EXPECT_DOUBLE_EQ(pad->getYAxis(ID::LEFT_ANALOG_STICK), -0.8);
    EXPECT_DOUBLE_EQ(pad->applyAxisFlip(0.3, y), -0.3);
}

TEST_F(GamepadTest, AnalogToDigitalModes)
{
    static constexpr PxGamepadAnalogStick analogOnly{
        0, 1, {.mode = PxAnalogToDigitalMode::ONLY_ANALOG, .up = 21, .down = 22, .left = 23, .right = 24}};
    static constexpr PxGamepadAnalogStick digitalOnly{
        0, 1, {.mode = PxAnalogToDigitalMode::ONLY_DIGITAL, .up = 21, .down = 22, .left = 23, .right = 24}};
    auto pad = padWith();
    pad->mapping = xinputWithLeftStick(analogOnly);
    step({{LX, 0.9}});
    EXPECT_EQ(stateOf(pad, RIGHT), NO_BUTTON);
    EXPECT_EQ(pad->getXAxis(ID::LEFT_ANALOG_STICK), 0.9);

    step({{LX, 0}});
    pad->mapping = xinputWithLeftStick(digitalOnly);
    step({{LX, 0.9}});
    EXPECT_EQ(stateOf(pad, RIGHT), S::JUST_PRESSED);
    EXPECT_EQ(stateOf(pad, LX), S::JUST_PRESSED); // the axis's own button as usual
    EXPECT_EQ(pad->getXAxis(ID::LEFT_ANALOG_STICK), 0.9);
}

TEST_F(GamepadTest, AxisValuesOutsideTheDeviceReadZero)
{
    auto pad = padWith();
    step({{XInputID::RIGHT_TRIGGER, 0.7}});
    EXPECT_EQ(pad->getAxisValue(XInputID::RIGHT_TRIGGER), 0.7);
    EXPECT_EQ(pad->getAxisValue(-1), 0);
    EXPECT_EQ(pad->getAxisValue(device->get_numControls()), 0);
    device->enabled = false;
    EXPECT_EQ(pad->getAxisValue(XInputID::RIGHT_TRIGGER), 0);
}

TEST_F(GamepadTest, ModelMappingAndLabels)
{
    auto unknown = rt::make<PxGamepad>(3, nullptr, PxGamepadModel::UNKNOWN);
    EXPECT_TRUE(std::dynamic_pointer_cast<XInputMapping>(unknown->mapping));
    EXPECT_EQ(unknown->get_model(), PxGamepadModel::UNKNOWN);
    EXPECT_EQ(unknown->detectedModel, PxGamepadModel::UNKNOWN);
    EXPECT_EQ(rt::make<PxGamepad>(0, nullptr)->get_model(), PxGamepadModel::XINPUT);
    EXPECT_EQ(unknown->toString(), "(id: 3 | model: UNKNOWN | deadZone: 0.15)");

    auto pad = padWith();
    step({{XInputID::A, 1}});
    EXPECT_EQ(pad->set_model(PxGamepadModel::PS4), PxGamepadModel::PS4);
    EXPECT_TRUE(std::dynamic_pointer_cast<PS4Mapping>(pad->mapping));
    EXPECT_EQ(pad->detectedModel, PxGamepadModel::XINPUT);
    EXPECT_EQ(stateOf(pad, XInputID::A), S::JUST_PRESSED); // states carry over
    EXPECT_EQ(pad->getInputLabel(ID::A), pad->mapping->getInputLabel(ID::A));

    pad->set_attachment(PxGamepadAttachment::WII_NUNCHUCK);
    EXPECT_EQ(pad->mapping->get_attachment(), PxGamepadAttachment::WII_NUNCHUCK);
    pad->set_model(PxGamepadModel::WII_REMOTE); // a new mapping gets the attachment too
    EXPECT_EQ(pad->mapping->get_attachment(), PxGamepadAttachment::WII_NUNCHUCK);
}

TEST_F(GamepadTest, DestroyedGamepadStaysInert)
{
    auto pad = padWith();
    step({{XInputID::A, 1}});
    pad->destroy();
    EXPECT_FALSE(pad->connected);
    EXPECT_TRUE(pad->buttons.empty());
    EXPECT_TRUE(pad->manager.expired());
    pad->update();
    EXPECT_TRUE(pad->buttons.empty());
    EXPECT_FALSE(pad->anyInput());
    EXPECT_FALSE(pad->checkStatus(ID::A, S::PRESSED));
}
