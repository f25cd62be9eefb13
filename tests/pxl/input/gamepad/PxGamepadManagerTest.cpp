// The gamepad manager over devices coming and going: ids, slots, models from device names, the
// signals, and queries over all gamepads.

#include "GamepadTestSupport.h"

#include "pxl/input/gamepad/PxGamepadInputID.h"
#include "pxl/input/gamepad/id/XInputID.h"
#include "pxl/input/gamepad/mappings/XInputMapping.h"

using namespace pxl;
using displaykit::GameInput;
using gamepadtest::GamepadTest;
using ID = PxGamepadInputID;
using S = PxInputState;

namespace
{

// Counts the signals' dispatches, gamepad by gamepad.
struct SignalLog
{
    // Strong references, so a gamepad can still be compared after the manager has let go of it.
    std::vector<std::shared_ptr<PxGamepad>> connected, disconnected;

    void listenTo(PxGamepadManager& manager)
    {
        // Both handlers capture this log by pointer, so it must neither move nor go away while the
        // manager can still dispatch.
        manager.deviceConnected->add([this](std::shared_ptr<PxGamepad> g) { connected.push_back(g); });
        manager.deviceDisconnected->add([this](std::shared_ptr<PxGamepad> g) { disconnected.push_back(g); });
    }
};

} // namespace

TEST(PxGamepadManagerNames, ModelFromDeviceName)
{
    // The order of the tests matters as much as the words. "Xbox 360 Wireless Receiver" lacks the
    // full phrase "wireless controller" and so gets through to XINPUT, while a bare "Xbox One
    // Controller" matches nothing. An empty name and no name at all both end as UNKNOWN.
    const std::pair<std::optional<std::string>, PxGamepadModel> cases[] = {
        {"Xbox Wireless Controller", PxGamepadModel::PS4}, // "wireless controller" is tested first
        {"Xbox 360 Wireless Receiver", PxGamepadModel::XINPUT},
        {"XBOX 360 For Windows", PxGamepadModel::XINPUT},
        {"Generic XInput pad", PxGamepadModel::XINPUT},
        {"Xbox One Controller", PxGamepadModel::UNKNOWN},
        {"PS4 Controller", PxGamepadModel::PS4},
        {"Nintendo RVL-CNT-01-TR", PxGamepadModel::WII_REMOTE},
        {"Nintendo RVL-CNT-01", PxGamepadModel::WII_REMOTE},
        {"Mayflash Wiimote PC Adapter", PxGamepadModel::MAYFLASH_WII_REMOTE},
        {"Joy-Con (L)", PxGamepadModel::SWITCH_JOYCON_LEFT},
        {"Joy-Con (R)", PxGamepadModel::SWITCH_JOYCON_RIGHT},
        {"Joy-Con L+R", PxGamepadModel::SWITCH_PRO},
        {"Pro Controller", PxGamepadModel::SWITCH_PRO},
        {"Pro_Controller", PxGamepadModel::UNKNOWN}, // "procontroller"
        {"Logitech Dual Action", PxGamepadModel::LOGITECH},
        {"OUYA Game Controller", PxGamepadModel::OUYA},
        {"Generic MFi pad", PxGamepadModel::MFI},
        {"", PxGamepadModel::UNKNOWN},
        {std::nullopt, PxGamepadModel::UNKNOWN},
    };
    // Comparing names instead of enum values makes a failure readable.
    for (const auto& [name, model] : cases)
        EXPECT_EQ(nameOf(PxGamepadManager::getModelFromDeviceName(name)), nameOf(model))
            << name.value_or("none");
}

TEST_F(GamepadTest, DevicesListedAtStartAndHotPluggedGetGamepads)
{
    // Connected before there is a manager, so the manager has to pick it up from the devices
    // already listed while it is being made.
    auto first = connect("Wireless Controller");
    manager = rt::make<PxGamepadManager>();
    ASSERT_EQ(manager->get_numActiveGamepads(), 1);
    auto pad = manager->_gamepads[0];
    EXPECT_EQ(pad->_device, first);
    // The service leaves a device's control values alone until it is enabled, so a gamepad that
    // skipped this would read nothing.
    EXPECT_TRUE(first->enabled);
    EXPECT_EQ(pad->get_model(), PxGamepadModel::PS4);
    EXPECT_EQ(manager->firstActive, pad);
    EXPECT_EQ(manager->lastActive, pad);

    SignalLog log;
    log.listenTo(*manager);
    // With no name the model is UNKNOWN, which still gets a working mapping, the XInput one.
    auto second = connect(std::nullopt);
    ASSERT_EQ(manager->get_numActiveGamepads(), 2);
    auto other = manager->_gamepads[1];
    EXPECT_EQ(other->id, 1);
    EXPECT_EQ(other->get_model(), PxGamepadModel::UNKNOWN);
    EXPECT_TRUE(std::dynamic_pointer_cast<XInputMapping>(other->mapping));
    EXPECT_EQ(manager->lastActive, other);
    // firstActive stays with the earliest gamepad while lastActive follows each one added.
    EXPECT_EQ(manager->firstActive, pad);
    EXPECT_EQ(log.connected, std::vector{other});

    // The same device again: its own gamepad back, announced again, no new slot.
    manager->addGamepad(first);
    EXPECT_EQ(manager->lastActive, pad);
    EXPECT_EQ(log.connected.back(), pad);
    EXPECT_EQ(manager->_activeGamepads.size(), 2u);
}

TEST_F(GamepadTest, RemovingTheOnlyGamepad)
{
    // This reference keeps the gamepad alive after the manager drops it, so its connected flag can
    // be read below.
    auto pad = padWith();
    SignalLog log;
    log.listenTo(*manager);
    GameInput::disconnectDevice(device);
    // The slot is set to null but stays in the vector, so the ids of other gamepads would not
    // shift. The active count therefore has to skip nulls and cannot be the vector's size.
    EXPECT_FALSE(manager->_gamepads[0]);
    EXPECT_FALSE(manager->_activeGamepads[0]);
    EXPECT_EQ(manager->get_numActiveGamepads(), 0);
    EXPECT_FALSE(manager->firstActive);
    EXPECT_FALSE(manager->lastActive);
    EXPECT_EQ(log.disconnected, std::vector{pad});
    EXPECT_FALSE(pad->connected);

    // Removing it again, or an id without a gamepad, changes nothing.
    manager->removeGamepad(device);
    manager->removeByID(0);
    manager->removeByID(-3);
    EXPECT_EQ(log.disconnected.size(), 1u);

    // Plugged back in: a fresh gamepad under the same id.
    device = connect();
    ASSERT_TRUE(manager->_gamepads[0]);
    // The old gamepad is still held by pad, so its address cannot have been reused and a different
    // pointer proves a new object.
    EXPECT_NE(manager->_gamepads[0], pad);
    EXPECT_EQ(manager->getByID(0), manager->_gamepads[0]);
}

// Device indices close up when an earlier device goes; a later device must get a gamepad of its
// own instead of taking over the one a connected pad still uses.
TEST_F(GamepadTest, ANewDeviceNeverTakesAConnectedPadsGamepad)
{
    manager = rt::make<PxGamepadManager>();
    auto first = connect("Wireless Controller");
    auto second = connect("Logitech Dual Action");
    // The second device gets id 1, and keeps it although the next line moves the device itself
    // down to list index 0.
    auto kept = manager->_gamepads[1];
    GameInput::disconnectDevice(first);
    ASSERT_EQ(GameInput::getDeviceAt(0), second);

    auto third = connect("Joy-Con (L)"); // listed at index 1, the id the Logitech pad holds
    EXPECT_EQ(kept->_device, second);
    EXPECT_EQ(kept->get_model(), PxGamepadModel::LOGITECH);
    // A newly added gamepad becomes lastActive, which finds it here without assuming its id.
    auto added = manager->lastActive;
    EXPECT_EQ(added->id, 0); // the free id
    EXPECT_EQ(added->_device, third);
    EXPECT_EQ(added->get_model(), PxGamepadModel::SWITCH_JOYCON_LEFT);
    EXPECT_EQ(manager->get_numActiveGamepads(), 2);

    // Both read their own controls.
    second->setControlValue(XInputID::A, 1);
    // Only the Logitech pad's device has changed. Had the two gamepads been mixed up, the input
    // would show on the wrong one or on both.
    manager->update();
    EXPECT_TRUE(kept->anyInput());
    EXPECT_FALSE(added->anyInput());
    // "First active" means the first gamepad with input: id 0 is idle, so id 1 is the answer.
    EXPECT_EQ(manager->getFirstActiveGamepad(), kept);

    // Removing the Logitech pad leaves the other untouched.
    GameInput::disconnectDevice(second);
    // The removed device was at list index 0, which is the id of the other gamepad. Going by index
    // instead of by device would disconnect the wrong one.
    EXPECT_FALSE(kept->connected);
    EXPECT_TRUE(added->connected);
    EXPECT_EQ(manager->_gamepads[0], added);
}

TEST_F(GamepadTest, SlotsOfActiveGamepadsAreReused)
{
    manager = rt::make<PxGamepadManager>();
    // These gamepads are made by id alone, with no device behind them.
    auto zero = manager->createByID(0, PxGamepadModel::XINPUT);
    auto one = manager->createByID(1, PxGamepadModel::PS4);
    EXPECT_EQ(manager->createByID(1, PxGamepadModel::OUYA), one); // existing, model kept
    EXPECT_EQ(one->get_model(), PxGamepadModel::PS4);
    manager->removeByID(0);
    auto two = manager->createByID(2, PxGamepadModel::XINPUT);
    // getByID() goes by position in the active list, not by id. The gamepad made with id 2 took
    // the slot that id 0 left, so asking for 0 finds it and asking for 2 finds nothing.
    EXPECT_EQ(manager->getByID(0), two);
    EXPECT_EQ(manager->getByID(2), nullptr);
    EXPECT_EQ(manager->getByID(-1), nullptr);
    // _gamepads is indexed by id, so id 2 needs three entries even though only two gamepads are
    // active.
    EXPECT_EQ(manager->_gamepads.size(), 3u);
    EXPECT_EQ(manager->firstActive, two); // refilled by the next createByID after zero went

    // A negative id has no place in _gamepads, yet the gamepad still joins the active list. Slots
    // 0 and 1 are both taken, so it is appended.
    auto loose = manager->createByID(-1, PxGamepadModel::XINPUT);
    EXPECT_EQ(manager->_gamepads.size(), 3u);
    EXPECT_EQ(manager->_activeGamepads.back(), loose);
    EXPECT_EQ(manager->lastActive, loose);
}

TEST_F(GamepadTest, QueriesOverAllGamepads)
{
    manager = rt::make<PxGamepadManager>();
    // -1 stands both for no gamepads at all and, after the update below, for gamepads that are all
    // idle.
    EXPECT_EQ(manager->getFirstActiveGamepadID(), -1);
    auto idle = connect();
    auto busy = connect();
    manager->update();
    EXPECT_EQ(manager->getFirstActiveGamepadID(), -1);
    // The ids are added to the list passed in, whose own entries are kept in front.
    EXPECT_EQ(manager->getActiveGamepadIDs({7}), std::vector<int32_t>{7});
    EXPECT_FALSE(manager->anyInput());
    EXPECT_EQ(manager->anyMovedXAxis(&XInputID::LEFT_ANALOG_STICK), 0);
    // NONE asks whether some gamepad has nothing pressed, so it is true with everything at rest.
    EXPECT_TRUE(manager->anyHasState(ID::NONE, S::PRESSED));

    busy->setControlValue(XInputID::B, 1);
    // The control index comes from the descriptor's y axis, and the value is read back below with
    // its sign unchanged.
    busy->setControlValue(XInputID::LEFT_ANALOG_STICK.y, -0.75);
    manager->update();
    EXPECT_TRUE(manager->anyJustPressed(ID::B));
    EXPECT_TRUE(manager->anyPressed(ID::B));
    EXPECT_FALSE(manager->anyPressed(ID::A));
    EXPECT_TRUE(manager->anyHasState(ID::ANY, S::JUST_PRESSED));
    EXPECT_TRUE(manager->anyHasState(ID::NONE, S::PRESSED)); // the idle pad holds nothing
    EXPECT_TRUE(manager->anyButton());
    EXPECT_EQ(manager->anyMovedYAxis(&XInputID::LEFT_ANALOG_STICK), -0.75);
    EXPECT_EQ(manager->getFirstActiveGamepadID(), 1);
    // The idle gamepad 0 is left out, so only id 1 follows the 7.
    EXPECT_EQ(manager->getActiveGamepadIDs({7}), (std::vector<int32_t>{7, 1}));
    EXPECT_EQ(manager->getActiveGamepads(), std::vector{manager->_gamepads[1]});

    busy->setControlValue(XInputID::B, 0);
    manager->update();
    EXPECT_TRUE(manager->anyJustReleased(ID::B));
    // Must clear the gamepads by itself, with no update in between: the device still has its stick
    // at -0.75.
    manager->onFocusLost();
    EXPECT_FALSE(manager->anyHasState(ID::ANY, S::PRESSED));
    (void)idle;
}

TEST_F(GamepadTest, DestroyedManagerForgetsItsGamepadsAndDevices)
{
    auto pad = padWith();
    SignalLog log;
    log.listenTo(*manager);
    manager->destroy();
    EXPECT_TRUE(manager->_gamepads.empty());
    EXPECT_FALSE(manager->lastActive);
    EXPECT_FALSE(pad->connected);
    // Destroying the manager marks its gamepads as disconnected without dispatching the signal.
    EXPECT_TRUE(log.disconnected.empty());
    // The new device is not stored, so the next line disconnects the original one. A manager still
    // listening to the service would react to both events.
    connect();
    GameInput::disconnectDevice(device);
    EXPECT_TRUE(log.connected.empty());
    EXPECT_TRUE(manager->_gamepads.empty());
    // A late update must cope with the emptied lists.
    manager->update();
}
