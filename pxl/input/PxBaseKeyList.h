#pragma once
#include <cstdint>

namespace pxl
{

// A view of a key manager for one input state: keeps no key state of its own, so every answer is
// read from the manager's keys at the moment it is asked. The manager owns its lists; a list only
// refers back to it.
template <typename TManager> class PxBaseKeyList
{
public:
    // The state this list asks about (a PxInputState value).
    int32_t status;
    TManager* keyManager;

    PxBaseKeyList(int32_t status, TManager* keyManager) : status(status), keyManager(keyManager) {}

    bool check(int32_t keyCode) const { return keyManager->checkStatus(keyCode, status); }

    // Whether at least one key of the manager is in this list's state.
    bool get_ANY() const
    {
        for (const auto& key : keyManager->_keyListArray)
            if (key != nullptr && keyManager->checkStatus(key->ID, status))
                return true;
        return false;
    }

    // Whether no key of the manager is in this list's state.
    bool get_NONE() const { return !get_ANY(); }
};

} // namespace pxl
