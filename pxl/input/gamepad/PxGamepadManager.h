#pragma once
#include "displaykit/events/EventDispatcher.h"
#include "pxl/input/IPxInputManager.h"
#include "pxl/input/PxInput.h"
#include "pxl/input/gamepad/PxGamepadAnalogStick.h"
#include "pxl/input/gamepad/PxGamepadModel.h"
#include "pxl/util/PxTypedSignal.h"
#include "runtime/Make.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace displaykit
{
class GameInput;
class GameInputDevice;
} // namespace displaykit

namespace pxl
{

class PxGamepad;

// Keeps one PxGamepad for every controller the platform's game-input service reports, recognises
// each controller's model from its device name, updates every gamepad once per step and answers
// questions about all of them at once.
//
// A gamepad reads exactly one device, and a device is matched to its gamepad by identity. A new
// device takes its index in the service's list as its id when that id is free (or held by a
// gamepad without a device), otherwise the lowest free id: device indices shift down when an
// earlier device goes, and a connected pad must never be handed to another device.
//
// Made with rt::make: init() starts listening to the service and adds the devices it lists.
class PxGamepadManager : public IPxInputManager, public std::enable_shared_from_this<PxGamepadManager>
{
public:
    using GamepadSignal = PxTypedSignal<void(std::shared_ptr<PxGamepad>)>;

    PxGamepadManager(rt::MakeToken);
    ~PxGamepadManager() override;
    PxGamepadManager(const PxGamepadManager&) = delete;
    PxGamepadManager& operator=(const PxGamepadManager&) = delete;

    void init();

    // The first gamepad createByID handed out while this was empty; emptied when it is removed.
    std::shared_ptr<PxGamepad> firstActive;
    // The gamepad createByID handed out last; emptied when it is removed.
    std::shared_ptr<PxGamepad> lastActive;
    // When set, the dead zone of every gamepad of this manager.
    std::optional<double> globalDeadZone;
    // With the device's gamepad, whenever a device is added.
    std::shared_ptr<GamepadSignal> deviceConnected;
    // With the gamepad, when it is removed and before it is destroyed.
    std::shared_ptr<GamepadSignal> deviceDisconnected;
    // By gamepad id; empty entries for ids without a gamepad. Grows, never shrinks.
    std::vector<std::shared_ptr<PxGamepad>> _gamepads;
    // Every existing gamepad once, in the first slot that was free when it was created.
    std::vector<std::shared_ptr<PxGamepad>> _activeGamepads;

    // The one service object, made before the first manager listens and never replaced.
    static displaykit::GameInput& get_gameInput();

    int32_t get_numActiveGamepads() const;

    // The entry of _activeGamepads at that slot (not a gamepad id), or none.
    std::shared_ptr<PxGamepad> getByID(int32_t index) const;
    void removeByID(int32_t id);
    // The gamepad with that id, created with the model when there is none.
    std::shared_ptr<PxGamepad> createByID(int32_t id, PxGamepadModel model);
    // The given array (not cleared) with the ids, or the gamepads, that have any input appended.
    std::vector<int32_t> getActiveGamepadIDs(std::vector<int32_t> output = {}) const;
    std::vector<std::shared_ptr<PxGamepad>>
    getActiveGamepads(std::vector<std::shared_ptr<PxGamepad>> output = {}) const;
    int32_t getFirstActiveGamepadID() const;
    std::shared_ptr<PxGamepad> getFirstActiveGamepad() const;
    bool anyButton(int32_t state = PxInputState::PRESSED) const;
    bool anyInput() const;
    bool anyPressed(int32_t id) const;
    bool anyJustPressed(int32_t id) const;
    bool anyJustReleased(int32_t id) const;
    // Whether some gamepad has the logical input in the state; ANY and NONE ask about any button.
    bool anyHasState(int32_t id, int32_t state) const;
    // The first stick value of any gamepad that is not 0; 0 when none moves.
    double anyMovedXAxis(const PxGamepadAnalogStick* stick) const;
    double anyMovedYAxis(const PxGamepadAnalogStick* stick) const;

    void destroy() override;
    void reset() override;
    void update() override;
    void onFocus() override;
    void onFocusLost() override;

    void onDeviceAdded(displaykit::Event& event);
    void onDeviceRemoved(displaykit::Event& event);
    // The device's index in the service's list; -1 when it is not listed or missing.
    int32_t findGamepadIndex(const std::shared_ptr<displaykit::GameInputDevice>& device) const;
    void addGamepad(const std::shared_ptr<displaykit::GameInputDevice>& device);
    static PxGamepadModel getModelFromDeviceName(const std::optional<std::string>& name);
    // Removes every gamepad that reads this device.
    void removeGamepad(const std::shared_ptr<displaykit::GameInputDevice>& device);

private:
    // The id a newly added device gets: its list index unless a gamepad reading another device
    // holds it, then the lowest id without a gamepad.
    int32_t freeIDFor(int32_t index) const;

    displaykit::EventListener addedListener_;
    displaykit::EventListener removedListener_;
};

} // namespace pxl
