#pragma once
#include "displaykit/ui/GameInputControl.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace displaykit
{

// One game controller. Controls come in a fixed order: six axes (indices 0 to 5, values -1..1:
// left x, left y, right x, right y, left trigger, right trigger), then fifteen buttons (indices 6
// to 20, 1 while held: A, B, X, Y, back, guide, start, left stick, right stick, left shoulder,
// right shoulder, pad up, down, left, right); a control reported beyond these is appended.
class GameInputDevice
{
public:
    static constexpr int32_t AXES = 6;
    static constexpr int32_t BUTTONS = 15;

    GameInputDevice(std::string id, std::optional<std::string> name);

    std::string id;
    std::optional<std::string> name;
    // Values change only while the device is enabled.
    bool enabled = false;

    int32_t get_numControls() const { return int32_t(controls_.size()); }
    // Null outside 0 .. numControls - 1.
    std::shared_ptr<GameInputControl> getControlAt(int32_t index) const;

    // Service side: sets a control's value (clamped to its range) while enabled, adding controls
    // up to that index when it lies beyond the list. Negative indices are ignored.
    void setControlValue(int32_t index, double value);

    // Reader side: the controls' values have been read (once per update step). The service keeps
    // a button that went down between two polls down until a read has seen it, however many polls
    // (frames that run no step) come first.
    void noteRead() { ++reads_; }
    uint32_t get_reads() const { return reads_; }

private:
    uint32_t reads_ = 0;
    std::vector<std::shared_ptr<GameInputControl>> controls_;
};

} // namespace displaykit
