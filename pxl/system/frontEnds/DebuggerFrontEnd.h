#pragma once
#include "pxl/input/keyboard/PxKey.h"
#include "pxl/util/PxSignal.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pxl
{

// The debugger settings. The overlay itself is not in this build: the operations are inert, and
// of the settings only precision is read (the decimals of the engine's debug strings).
class DebuggerFrontEnd
{
public:
    std::shared_ptr<PxSignal> visibilityChanged = std::make_shared<PxSignal>();
    std::shared_ptr<PxSignal> drawDebugChanged = std::make_shared<PxSignal>();
    std::vector<int32_t> toggleKeys{PxKey::F2, PxKey::GRAVEACCENT, PxKey::BACKSLASH};
    int32_t precision = 3;

    void resetLayout() {}

    bool get_drawDebug() const { return _drawDebug; }
    // Stored; nothing is dispatched.
    bool set_drawDebug(bool value)
    {
        _drawDebug = value;
        return value;
    }
    bool get_visible() const { return _visible; }
    // Stored; nothing is dispatched or shown.
    bool set_visible(bool value)
    {
        _visible = value;
        return value;
    }

private:
    bool _drawDebug = false;
    bool _visible = false;
};

} // namespace pxl
