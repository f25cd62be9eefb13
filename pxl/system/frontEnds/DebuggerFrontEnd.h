#pragma once
#include "pxl/input/keyboard/PxKey.h"
#include "pxl/system/debug/PxDebuggerLayout.h"
#include "pxl/util/PxHorizontalAlign.h"
#include "pxl/util/PxSignal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace displaykit
{
class BitmapData;
}
namespace rt
{
class Object;
}

namespace pxl
{

class PxSystemButton;
class Tracker;
class TrackerProfile;

// The debugger settings. The overlay itself is not shown by the engine: the operations are inert
// (nothing is created, laid out or tracked), and of the settings only precision is read, as the
// number of decimals of the engine's debug strings.
class DebuggerFrontEnd
{
public:
    std::shared_ptr<PxSignal> visibilityChanged = std::make_shared<PxSignal>();
    std::shared_ptr<PxSignal> drawDebugChanged = std::make_shared<PxSignal>();
    std::vector<int32_t> toggleKeys{PxKey::F2, PxKey::GRAVEACCENT, PxKey::BACKSLASH};
    int32_t precision = 3;

    void setLayout(PxDebuggerLayout) {}
    void resetLayout() {}
    // Creates no button: always null.
    std::shared_ptr<PxSystemButton> addButton(PxHorizontalAlign,
                                              const std::shared_ptr<displaykit::BitmapData>&,
                                              const std::function<void()>& = nullptr, bool = false,
                                              bool = false)
    {
        return nullptr;
    }
    void removeButton(const std::shared_ptr<PxSystemButton>&, bool = true) {}
    // Creates no tracker window: always null.
    std::shared_ptr<Tracker> track(const std::shared_ptr<rt::Object>&, const std::string& = "")
    {
        return nullptr;
    }
    void addTrackerProfile(const std::shared_ptr<TrackerProfile>&) {}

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
