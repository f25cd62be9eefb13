#pragma once
#include "displaykit/display/Stage.h"
#include "displaykit/events/KeyboardEvent.h"
#include "pxl/input/IPxInputManager.h"
#include "pxl/input/PxInput.h"
#include "pxl/input/keyboard/PxKey.h"
#include "runtime/Delegate.h"
#include "runtime/Make.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace pxl
{

// The base of an input manager of keys: listens to the stage's key events, keeps one four-state
// input per key, ages them once per update step and answers questions about keys by code, as any
// key or as no key. The subclass creates the keys; key codes are PxKey values. TKeyList is the
// type of the four state lists (a PxBaseKeyList over this manager).
//
// The stage is passed in: the global access point that would supply it does not exist yet. Made
// with rt::make: init() adds the stage listeners, which hold the manager weakly.
template <typename TKeyList>
class PxKeyManager : public IPxInputManager, public std::enable_shared_from_this<PxKeyManager<TKeyList>>
{
public:
    using Key = PxInput<int32_t>;
    using ListFactory = std::function<std::unique_ptr<TKeyList>(int32_t status, PxKeyManager& manager)>;

    // Whether key events change key states. Updates, resets, queries and the stopping of events
    // go on without it.
    bool enabled = true;
    // Codes whose events no further listener of the stage receives.
    std::vector<int32_t> preventDefaultKeys;

    std::unique_ptr<TKeyList> pressed;
    std::unique_ptr<TKeyList> justPressed;
    std::unique_ptr<TKeyList> released;
    std::unique_ptr<TKeyList> justReleased;

    // Every key in creation order: the order of update, reset and every scanning query.
    std::vector<std::shared_ptr<Key>> _keyListArray;
    // The same keys by code.
    std::unordered_map<int32_t, std::shared_ptr<Key>> _keyListMap;

    // Without a stage no events arrive; the keys can still be driven directly.
    PxKeyManager(rt::MakeToken, const std::shared_ptr<displaykit::Stage>& stage,
                 const ListFactory& listFactory)
        : stage_(stage)
    {
        pressed = listFactory(PxInputState::PRESSED, *this);
        released = listFactory(PxInputState::RELEASED, *this);
        justPressed = listFactory(PxInputState::JUST_PRESSED, *this);
        justReleased = listFactory(PxInputState::JUST_RELEASED, *this);
    }

    PxKeyManager(const PxKeyManager&) = delete;
    PxKeyManager& operator=(const PxKeyManager&) = delete;

    // Starts listening to the stage's key events.
    virtual void init()
    {
        if (auto stage = stage_.lock())
        {
            stage->addEventListener(displaykit::KeyboardEvent::KEY_DOWN, downListener());
            stage->addEventListener(displaykit::KeyboardEvent::KEY_UP, upListener());
        }
    }

    // The listeners would never call a manager that is gone; they are taken off the stage so it
    // does not collect them. destroy keeps them, as a destroyed manager may still be reached by
    // events.
    ~PxKeyManager() override
    {
        if (auto stage = stage_.lock())
        {
            stage->removeEventListener(displaykit::KeyboardEvent::KEY_DOWN, downListener());
            stage->removeEventListener(displaykit::KeyboardEvent::KEY_UP, upListener());
        }
    }

    // Drops the keys; events and queries find none afterwards.
    void destroy() override
    {
        _keyListArray.clear();
        _keyListMap.clear();
    }

    void update() override
    {
        for (const auto& key : _keyListArray)
            if (key != nullptr)
                key->update();
    }

    // Releases rather than resets: a key that was down reads justReleased in the next step.
    void reset() override
    {
        for (const auto& key : _keyListArray)
            if (key != nullptr)
                key->releaseAtOnce();
    }

    void onFocus() override {}
    void onFocusLost() override { reset(); }

    virtual void onKeyUp(displaykit::KeyboardEvent& event) { handleKey(event, false); }
    virtual void onKeyDown(displaykit::KeyboardEvent& event) { handleKey(event, true); }
    virtual int32_t resolveKeyCode(const displaykit::KeyboardEvent& event) const
    {
        return static_cast<int32_t>(event.keyCode);
    }

    // ANY and NONE ask the list of that state; any other code asks its key. Unknown codes and
    // states outside the four answer false.
    bool checkStatus(int32_t keyCode, int32_t status) const
    {
        if (keyCode == PxKey::ANY || keyCode == PxKey::NONE)
        {
            const TKeyList* list = listFor(status);
            if (list == nullptr)
                return false;
            return keyCode == PxKey::ANY ? list->get_ANY() : list->get_NONE();
        }
        auto it = _keyListMap.find(keyCode);
        return it != _keyListMap.end() && it->second != nullptr && it->second->hasState(status);
    }

    // True when checkStatus holds for at least one code; false for no list or an empty one.
    bool checkKeyArrayState(const std::vector<int32_t>* keyCodes, int32_t state) const
    {
        if (keyCodes == nullptr)
            return false;
        for (int32_t code : *keyCodes)
            if (checkStatus(code, state))
                return true;
        return false;
    }
    bool checkKeyArrayState(const std::vector<int32_t>& keyCodes, int32_t state) const
    {
        return checkKeyArrayState(&keyCodes, state);
    }

    bool anyPressed(const std::vector<int32_t>* keyCodes) const
    {
        return checkKeyArrayState(keyCodes, PxInputState::PRESSED);
    }
    bool anyPressed(const std::vector<int32_t>& keyCodes) const { return anyPressed(&keyCodes); }
    bool anyJustPressed(const std::vector<int32_t>* keyCodes) const
    {
        return checkKeyArrayState(keyCodes, PxInputState::JUST_PRESSED);
    }
    bool anyJustPressed(const std::vector<int32_t>& keyCodes) const { return anyJustPressed(&keyCodes); }
    bool anyJustReleased(const std::vector<int32_t>* keyCodes) const
    {
        return checkKeyArrayState(keyCodes, PxInputState::JUST_RELEASED);
    }
    bool anyJustReleased(const std::vector<int32_t>& keyCodes) const { return anyJustReleased(&keyCodes); }

    // The code of the first key in table order that fits; -1 when none does.
    int32_t firstPressed() const { return firstWith(&Key::get_pressed); }
    int32_t firstJustPressed() const { return firstWith(&Key::get_justPressed); }
    int32_t firstJustReleased() const { return firstWith(&Key::get_justReleased); }

    // The keys that are down, in table order.
    std::vector<std::shared_ptr<Key>> getIsDown() const
    {
        std::vector<std::shared_ptr<Key>> down;
        for (const auto& key : _keyListArray)
            if (key != nullptr && key->get_pressed())
                down.push_back(key);
        return down;
    }

    std::shared_ptr<Key> getKey(int32_t keyCode) const
    {
        auto it = _keyListMap.find(keyCode);
        return it == _keyListMap.end() ? nullptr : it->second;
    }

    // Whether the event's key, or ANY, is in the list; false for no list.
    bool inKeyArray(const std::vector<int32_t>* keyCodes, const displaykit::KeyboardEvent& event) const
    {
        if (keyCodes == nullptr)
            return false;
        const int32_t code = resolveKeyCode(event);
        return std::any_of(keyCodes->begin(), keyCodes->end(),
                           [code](int32_t c) { return c == code || c == PxKey::ANY; });
    }

    void updateKeyStates(int32_t keyCode, bool down)
    {
        auto key = getKey(keyCode);
        if (key == nullptr)
            return;
        if (down)
            key->press();
        else
            key->release();
    }

    // Stops a listed key's event from reaching further listeners; its default action stays.
    void handlePreventDefaultKeys(int32_t keyCode, displaykit::KeyboardEvent& event) const
    {
        auto key = getKey(keyCode);
        if (key == nullptr)
            return;
        if (std::find(preventDefaultKeys.begin(), preventDefaultKeys.end(), key->ID) !=
            preventDefaultKeys.end())
        {
            event.stopImmediatePropagation();
            event.stopPropagation();
        }
    }

private:
    using Listener = rt::Delegate<void(displaykit::Event&)>;

    // By ownership, which an expired pointer still names: the destructor finds the same listeners.
    Listener downListener() { return Listener::bind(this->weak_from_this(), &PxKeyManager::receiveKeyDown); }
    Listener upListener() { return Listener::bind(this->weak_from_this(), &PxKeyManager::receiveKeyUp); }

    // Anything else sent under a key event's name is not a key event and is ignored.
    void receiveKeyDown(displaykit::Event& event)
    {
        if (auto* key = dynamic_cast<displaykit::KeyboardEvent*>(&event))
            onKeyDown(*key);
    }
    void receiveKeyUp(displaykit::Event& event)
    {
        if (auto* key = dynamic_cast<displaykit::KeyboardEvent*>(&event))
            onKeyUp(*key);
    }

    void handleKey(displaykit::KeyboardEvent& event, bool down)
    {
        const int32_t code = resolveKeyCode(event);
        handlePreventDefaultKeys(code, event);
        if (enabled)
            updateKeyStates(code, down);
    }

    const TKeyList* listFor(int32_t status) const
    {
        switch (status)
        {
        case PxInputState::PRESSED:
            return pressed.get();
        case PxInputState::JUST_PRESSED:
            return justPressed.get();
        case PxInputState::RELEASED:
            return released.get();
        case PxInputState::JUST_RELEASED:
            return justReleased.get();
        default:
            return nullptr;
        }
    }

    int32_t firstWith(bool (Key::*query)() const) const
    {
        for (const auto& key : _keyListArray)
            if (key != nullptr && ((*key).*query)())
                return key->ID;
        return -1;
    }

    std::weak_ptr<displaykit::Stage> stage_;
};

} // namespace pxl
