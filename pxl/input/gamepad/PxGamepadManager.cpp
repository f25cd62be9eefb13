/*
 * Turns the devices of the platform's game-input service into gamepads and polls them. An added
 * device goes through addGamepad, which picks an id, lets createByID find or make the gamepad,
 * ties it to the device and signals the connection; a removed one goes through removeGamepad to
 * removeByID. Creation and removal write to two lists: one indexed by gamepad id, which updates
 * and state queries walk, and one of slots that getByID reads. init has to run after a shared
 * pointer owns the manager, and destroy stops the listening.
 */
#include "pxl/input/gamepad/PxGamepadManager.h"

#include "displaykit/ui/GameInput.h"
#include "pxl/input/gamepad/PxGamepad.h"
#include "pxl/input/gamepad/PxGamepadInputID.h"
#include "pxl/util/PxDestroyUtil.h"
#include "runtime/Make.h"

#include <algorithm>
#include <cctype>

namespace pxl
{

using displaykit::GameInput;
using displaykit::GameInputDevice;
using displaykit::GameInputEvent;

displaykit::GameInput& PxGamepadManager::get_gameInput()
{
    // Never freed: the service's own registry is a function-local static that may go first at exit.
    static GameInput* service = new GameInput();
    return *service;
}

PxGamepadManager::PxGamepadManager(rt::MakeToken)
    : deviceConnected(std::make_shared<GamepadSignal>()),
      deviceDisconnected(std::make_shared<GamepadSignal>())
{
}

// Covers a manager that goes away without destroy. After destroy both listeners are empty, so
// nothing is taken off twice.
PxGamepadManager::~PxGamepadManager()
{
    if (addedListener_)
        get_gameInput().removeEventListener(GameInputEvent::DEVICE_ADDED, addedListener_);
    if (removedListener_)
        get_gameInput().removeEventListener(GameInputEvent::DEVICE_REMOVED, removedListener_);
}

// Separate from the constructor because weak_from_this is empty until a shared pointer owns the
// manager. Passing a weak pointer to the listeners adds no owner.
void PxGamepadManager::init()
{
    addedListener_ = displaykit::EventListener::bind(weak_from_this(), &PxGamepadManager::onDeviceAdded);
    removedListener_ = displaykit::EventListener::bind(weak_from_this(), &PxGamepadManager::onDeviceRemoved);
    // Registering for "deviceAdded" delivers the devices already listed.
    get_gameInput().addEventListener(GameInputEvent::DEVICE_ADDED, addedListener_);
    get_gameInput().addEventListener(GameInputEvent::DEVICE_REMOVED, removedListener_);
    const int32_t n = GameInput::get_numDevices();
    for (int32_t i = 0; i < n; ++i)
        addGamepad(GameInput::getDeviceAt(i));
}

// Counts gamepads that exist, whether or not they have input. getActiveGamepads uses the other
// meaning of active: input right now.
int32_t PxGamepadManager::get_numActiveGamepads() const
{
    return int32_t(
        std::count_if(_gamepads.begin(), _gamepads.end(), [](const auto& g) { return g != nullptr; }));
}

std::shared_ptr<PxGamepad> PxGamepadManager::getByID(int32_t index) const
{
    // The cast turns a negative index into a huge one, so a single comparison rejects both ends of
    // the range.
    if (static_cast<uint32_t>(index) >= _activeGamepads.size())
        return nullptr;
    return _activeGamepads[size_t(index)];
}

void PxGamepadManager::removeByID(int32_t id)
{
    if (static_cast<uint32_t>(id) >= _gamepads.size() || !_gamepads[size_t(id)])
        return;
    // This copy keeps the gamepad alive while the lists let go of it, through the signal and the
    // destroy call.
    const std::shared_ptr<PxGamepad> gamepad = _gamepads[size_t(id)];
    _gamepads[size_t(id)] = nullptr;
    // The slot is emptied and not erased, so the other gamepads keep their slot numbers. Both
    // lists are already without the gamepad when the signal goes out, but firstActive and
    // lastActive may still hold it.
    const auto slot = std::find(_activeGamepads.begin(), _activeGamepads.end(), gamepad);
    if (slot != _activeGamepads.end())
    {
        *slot = nullptr;
        deviceDisconnected->dispatch(gamepad);
    }
    PxDestroyUtil::destroy(gamepad);
    if (lastActive == gamepad)
        lastActive = nullptr;
    if (firstActive == gamepad)
        firstActive = nullptr;
}

// An existing gamepad is returned with the model it has; the argument counts only for a new one.
// Making one needs a manager owned by a shared pointer, since shared_from_this throws otherwise.
std::shared_ptr<PxGamepad> PxGamepadManager::createByID(int32_t id, PxGamepadModel model)
{
    std::shared_ptr<PxGamepad> gamepad;
    if (static_cast<uint32_t>(id) < _gamepads.size())
        gamepad = _gamepads[size_t(id)];
    if (!gamepad)
    {
        gamepad = rt::make<PxGamepad>(id, shared_from_this(), model);
        // A negative id can't index the list, so such a gamepad gets a slot below but no entry
        // here, and update and the state queries don't reach it.
        if (id >= 0)
        {
            // With one entry and id 3 the list grows to four, leaving 1 and 2 empty. This is why
            // loops over it test each entry.
            if (size_t(id) >= _gamepads.size())
                _gamepads.resize(size_t(id) + 1);
            _gamepads[size_t(id)] = gamepad;
        }
        const auto slot = std::find(_activeGamepads.begin(), _activeGamepads.end(), nullptr);
        if (slot != _activeGamepads.end())
            *slot = gamepad;
        else
            _activeGamepads.push_back(gamepad);
    }
    // Set for a gamepad that already existed too, so asking for an id again makes it the last
    // active one.
    lastActive = gamepad;
    if (!firstActive)
        firstActive = gamepad;
    return gamepad;
}

// Taken by value: a caller's own array stays as it was, and the extended one is the return value.
std::vector<int32_t> PxGamepadManager::getActiveGamepadIDs(std::vector<int32_t> output) const
{
    for (const auto& gamepad : _gamepads)
        if (gamepad && gamepad->anyInput())
            output.push_back(gamepad->id);
    return output;
}

std::vector<std::shared_ptr<PxGamepad>>
PxGamepadManager::getActiveGamepads(std::vector<std::shared_ptr<PxGamepad>> output) const
{
    for (const auto& gamepad : _gamepads)
        if (gamepad && gamepad->anyInput())
            output.push_back(gamepad);
    return output;
}

int32_t PxGamepadManager::getFirstActiveGamepadID() const
{
    const std::shared_ptr<PxGamepad> gamepad = getFirstActiveGamepad();
    return gamepad ? gamepad->id : -1;
}

// First means lowest id here, while firstActive depends on the order of createByID calls.
std::shared_ptr<PxGamepad> PxGamepadManager::getFirstActiveGamepad() const
{
    for (const auto& gamepad : _gamepads)
        if (gamepad && gamepad->anyInput())
            return gamepad;
    return nullptr;
}

bool PxGamepadManager::anyButton(int32_t state) const
{
    for (const auto& gamepad : _gamepads)
        if (gamepad && gamepad->anyButton(state))
            return true;
    return false;
}

bool PxGamepadManager::anyInput() const
{
    for (const auto& gamepad : _gamepads)
        if (gamepad && gamepad->anyInput())
            return true;
    return false;
}

bool PxGamepadManager::anyPressed(int32_t id) const
{
    return anyHasState(id, PxInputState::PRESSED);
}

bool PxGamepadManager::anyJustPressed(int32_t id) const
{
    return anyHasState(id, PxInputState::JUST_PRESSED);
}

bool PxGamepadManager::anyJustReleased(int32_t id) const
{
    return anyHasState(id, PxInputState::JUST_RELEASED);
}

// Each gamepad translates the logical id through its own mapping, since raw numbers differ between
// models. ANY and NONE name no single control and are answered before that. NONE is true as soon
// as one gamepad has no button in the state: with one pad pressed and another idle, NONE with
// PRESSED gives true. Without gamepads the answer is false for every id.
bool PxGamepadManager::anyHasState(int32_t id, int32_t state) const
{
    for (const auto& gamepad : _gamepads)
    {
        if (!gamepad)
            continue;
        bool answer = false;
        if (id == PxGamepadInputID::ANY)
            answer = gamepad->anyButton(state);
        else if (id == PxGamepadInputID::NONE)
            answer = !gamepad->anyButton(state);
        else
            answer = gamepad->checkStatusRaw(gamepad->mapping->getRawID(id), state);
        if (answer)
            return true;
    }
    return false;
}

// Takes the first value in id order, not the largest: readings of 0, -0.3 and 0.9 give -0.3.
double PxGamepadManager::anyMovedXAxis(const PxGamepadAnalogStick* stick) const
{
    for (const auto& gamepad : _gamepads)
        if (gamepad)
            if (const double value = gamepad->getAnalogXAxisValue(stick); value != 0)
                return value;
    return 0;
}

double PxGamepadManager::anyMovedYAxis(const PxGamepadAnalogStick* stick) const
{
    for (const auto& gamepad : _gamepads)
        if (gamepad)
            if (const double value = gamepad->getAnalogYAxisValue(stick); value != 0)
                return value;
    return 0;
}

void PxGamepadManager::destroy()
{
    PxDestroyUtil::destroyArray(&_gamepads);
    firstActive = nullptr;
    lastActive = nullptr;
    if (addedListener_)
        get_gameInput().removeEventListener(GameInputEvent::DEVICE_ADDED, addedListener_);
    if (removedListener_)
        get_gameInput().removeEventListener(GameInputEvent::DEVICE_REMOVED, removedListener_);
    addedListener_ = {};
    removedListener_ = {};
}

// The gamepads, their devices and the listeners all stay; only each gamepad's own state is reset.
void PxGamepadManager::reset()
{
    for (const auto& gamepad : _gamepads)
        if (gamepad)
            gamepad->reset();
}

// The local pointer keeps a gamepad alive until its update returns, even if its entry is emptied
// meanwhile.
void PxGamepadManager::update()
{
    // By index: a gamepad's update never changes the list, but the loop does not rely on it.
    for (size_t i = 0; i < _gamepads.size(); ++i)
        if (const std::shared_ptr<PxGamepad> gamepad = _gamepads[i])
            gamepad->update();
}

void PxGamepadManager::onFocus() {}

// onFocus has nothing to restore: after this reset, state comes from later updates alone.
void PxGamepadManager::onFocusLost()
{
    reset();
}

// The cast gives null for an event of another type, which is then ignored.
void PxGamepadManager::onDeviceAdded(displaykit::Event& event)
{
    if (auto* deviceEvent = dynamic_cast<GameInputEvent*>(&event))
        addGamepad(deviceEvent->device);
}

void PxGamepadManager::onDeviceRemoved(displaykit::Event& event)
{
    if (auto* deviceEvent = dynamic_cast<GameInputEvent*>(&event))
        removeGamepad(deviceEvent->device);
}

// Compares pointers, so two controllers with the same name stay distinct. The result holds only
// until the service's list changes.
int32_t PxGamepadManager::findGamepadIndex(const std::shared_ptr<GameInputDevice>& device) const
{
    if (!device)
        return -1;
    const int32_t n = GameInput::get_numDevices();
    for (int32_t i = 0; i < n; ++i)
        if (GameInput::getDeviceAt(i) == device)
            return i;
    return -1;
}

// Say pads 0 and 1 are connected and the first device goes: entry 0 is emptied and the other
// device moves to index 0 but keeps pad 1. A new device at index 1 finds pad 1 taken and gets id
// 0.
int32_t PxGamepadManager::freeIDFor(int32_t index) const
{
    if (static_cast<uint32_t>(index) >= _gamepads.size())
        return index;
    const std::shared_ptr<PxGamepad>& holder = _gamepads[size_t(index)];
    if (!holder || !holder->_device)
        return index;
    // With no empty entry, find returns the end and the result is the list's size, so createByID
    // appends one.
    const auto empty = std::find(_gamepads.begin(), _gamepads.end(), nullptr);
    return int32_t(empty - _gamepads.begin());
}

void PxGamepadManager::addGamepad(const std::shared_ptr<GameInputDevice>& device)
{
    if (!device)
        return;
    // Enabled even when the service no longer lists it.
    device->enabled = true;
    const int32_t index = findGamepadIndex(device);
    if (index < 0)
        return;
    // A device that already has a gamepad keeps it, with its id and model, even if its list index
    // has shifted since.
    std::shared_ptr<PxGamepad> gamepad;
    const auto reading = std::find_if(_gamepads.begin(), _gamepads.end(),
                                      [&](const auto& g) { return g && g->_device == device; });
    if (reading != _gamepads.end())
        gamepad = createByID((*reading)->id, (*reading)->get_model()); // added again: the same pad
    else
        gamepad = createByID(freeIDFor(index), getModelFromDeviceName(device->name));
    // Set before the signal, so a handler already sees the gamepad with its device.
    gamepad->_device = device;
    deviceConnected->dispatch(gamepad);
}

// Searches the cleaned name for known parts, and the first match wins, so the order of the tests
// matters when a name holds several. "Joy-Con (L)" becomes "joycon (l)" and gives the left model,
// while "Joy-Con L+R" matches the test for the pair.
PxGamepadModel PxGamepadManager::getModelFromDeviceName(const std::optional<std::string>& name)
{
    if (!name)
        return PxGamepadModel::UNKNOWN;
    // Only ASCII letters are lowered; "-" and "_" are deleted, everything else stays.
    std::string cleaned;
    cleaned.reserve(name->size());
    for (const char c : *name)
    {
        if (c == '-' || c == '_')
            continue;
        cleaned += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    // Parts have to be written in lower case without "-" or "_", or they could never match a
    // cleaned name.
    const auto has = [&](const char* part) { return cleaned.find(part) != std::string::npos; };
    if (has("ouya"))
        return PxGamepadModel::OUYA;
    if (has("wireless controller") || has("ps4"))
        return PxGamepadModel::PS4;
    if (has("logitech"))
        return PxGamepadModel::LOGITECH;
    // "xbox" and "360" may stand anywhere in the name, in either order. With only one of them and
    // no other known part, the result is UNKNOWN, which mappingClassOf treats like XINPUT.
    if ((has("xbox") && has("360")) || has("xinput"))
        return PxGamepadModel::XINPUT;
    if (has("nintendo rvlcnt01tr") || has("nintendo rvlcnt01"))
        return PxGamepadModel::WII_REMOTE;
    if (has("mayflash wiimote pc adapter"))
        return PxGamepadModel::MAYFLASH_WII_REMOTE;
    if (has("pro controller") || has("joycon l+r"))
        return PxGamepadModel::SWITCH_PRO;
    if (has("joycon (l)"))
        return PxGamepadModel::SWITCH_JOYCON_LEFT;
    if (has("joycon (r)"))
        return PxGamepadModel::SWITCH_JOYCON_RIGHT;
    if (has("mfi"))
        return PxGamepadModel::MFI;
    return PxGamepadModel::UNKNOWN;
}

void PxGamepadManager::removeGamepad(const std::shared_ptr<GameInputDevice>& device)
{
    if (!device)
        return;
    // Handlers of the disconnect signal run inside removeByID and may change the list, so the
    // index is checked against the current size on every turn.
    const size_t n = _gamepads.size();
    for (size_t i = 0; i < n; ++i)
        if (i < _gamepads.size() && _gamepads[i] && _gamepads[i]->_device == device)
            removeByID(int32_t(i));
}

} // namespace pxl
