#pragma once
#include "pxl/input/IPxInputManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pxl
{

// The ordered list of input managers (keyboard, mouse, gamepad manager). It knows nothing of
// devices: it forwards the manager operations, in list order, once per update step, on state
// switches and game resets, and on focus changes.
class InputFrontEnd
{
public:
    std::vector<std::shared_ptr<IPxInputManager>> list;
    // Whether onStateSwitch resets the managers.
    bool resetOnStateSwitch = true;

    InputFrontEnd() = default;

    // Appends the manager unless one of the same simple class name is listed already; returns
    // the argument either way, so a caller that keeps the result may hold a manager that is not
    // updated. A null manager is never listed.
    template <typename T> std::shared_ptr<T> add(const std::shared_ptr<T>& manager)
    {
        if (manager != nullptr && !hasClassNameOf(*manager))
            list.push_back(manager);
        return manager;
    }

    // Puts the new manager in the old one's place and returns it; null when the old one is not
    // listed. The old manager is not destroyed.
    template <typename T>
    std::shared_ptr<T> replace(const std::shared_ptr<IPxInputManager>& oldManager,
                               const std::shared_ptr<T>& newManager)
    {
        for (auto& entry : list)
            if (entry == oldManager)
            {
                entry = newManager;
                return newManager;
            }
        return nullptr;
    }

    void reset();
    void update();
    void onFocus();
    void onFocusLost();
    void onStateSwitch();
    void destroy();

    // The simple class name of a manager: its registered run-time class when it has one,
    // otherwise its C++ type name without namespaces.
    static std::optional<std::string> simpleClassName(const IPxInputManager& manager);

private:
    bool hasClassNameOf(const IPxInputManager& manager) const;
};

} // namespace pxl
