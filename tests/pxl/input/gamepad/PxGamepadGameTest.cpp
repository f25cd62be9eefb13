// The game's gamepad manager: made with the game, fed by the game-input service and stepped by the
// game's update like the keyboard and the mouse.

#include "support/GameHarness.h"

#include "displaykit/ui/GameInput.h"
#include "pxl/PxG.h"
#include "pxl/PxState.h"
#include "pxl/input/gamepad/PxGamepad.h"
#include "pxl/input/gamepad/PxGamepadInputID.h"
#include "pxl/input/gamepad/PxGamepadManager.h"
#include "pxl/input/gamepad/id/XInputID.h"
#include "pxl/input/gamepad/lists/PxGamepadButtonList.h"

using namespace pxl;
using displaykit::GameInput;

namespace
{

class GamepadInGameTest : public testsupport::GameHarness
{
protected:
    void SetUp() override
    {
        GameInput::disconnectAll();
        GameHarness::SetUp();
    }
    void TearDown() override
    {
        GameHarness::TearDown();
        GameInput::disconnectAll();
    }
};

} // namespace

TEST_F(GamepadInGameTest, PadsBeforeAndAfterStartAreSteppedByTheGame)
{
    auto early = GameInput::connectDevice("0", std::string("Wireless Controller"));
    start(rt::classOf<PxState>());
    ASSERT_TRUE(PxG::gamepads);
    ASSERT_EQ(PxG::gamepads->get_numActiveGamepads(), 1);
    EXPECT_EQ(PxG::gamepads->_gamepads[0]->get_model(), PxGamepadModel::PS4);
    frame(17);

    auto late = GameInput::connectDevice("1", std::string("Xbox 360 Controller"));
    ASSERT_EQ(PxG::gamepads->get_numActiveGamepads(), 2);
    auto pad = PxG::gamepads->_gamepads[1];
    EXPECT_EQ(pad->_device, late);
    late->setControlValue(XInputID::A, 1);
    frame(17);
    EXPECT_TRUE(pad->pressed->get_A());
    EXPECT_TRUE(PxG::gamepads->anyPressed(PxGamepadInputID::A));

    PxG::reset();
    EXPECT_FALSE(pad->pressed->get_A());

    GameInput::disconnectDevice(early);
    EXPECT_EQ(PxG::gamepads->get_numActiveGamepads(), 1);
    frame(17);
    EXPECT_TRUE(pad->pressed->get_A()); // the remaining pad keeps reading its own device
}

// The pad tells its device when an update step has read it, and only then: the game-input service
// keeps a quick tap down until that read, through frames that run no step.
TEST_F(GamepadInGameTest, APadNotesEachStepsReadOfItsDevice)
{
    auto device = GameInput::connectDevice("0", std::string("Xbox 360 Controller"));
    start(rt::classOf<PxState>());
    // Millisecond frames up to one that runs a step: the fixed step's accumulator is then empty.
    const uint32_t before = device->get_reads();
    for (int i = 0; i < 40 && device->get_reads() == before; ++i)
        frame(1);
    ASSERT_EQ(device->get_reads(), before + 1);
    frame(1); // runs no step
    EXPECT_EQ(device->get_reads(), before + 1);
    frame(16);
    EXPECT_EQ(device->get_reads(), before + 2);
    GameInput::disconnectDevice(device);
}
