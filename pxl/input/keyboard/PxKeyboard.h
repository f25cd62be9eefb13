#pragma once
#include "pxl/input/keyboard/PxKeyList.h"
#include "pxl/system/replay/CodeValuePair.h"
#include "runtime/Make.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace pxl
{

// The keyboard: one key per named key code, native key codes corrected through a fixed table,
// and the keys that are down recorded as code and state pairs and played back.
class PxKeyboard : public PxKeyboardManager
{
public:
    // Key codes to use in place of an event's keyCode, by "<charCode>_<keyCode>".
    std::unordered_map<std::string, int32_t> _nativeCorrection;

    // The stage is passed in: the global access point that would supply it does not exist yet.
    explicit PxKeyboard(rt::MakeToken, const std::shared_ptr<displaykit::Stage>& stage = nullptr);

    void onKeyUp(displaykit::KeyboardEvent& event) override;
    void onKeyDown(displaykit::KeyboardEvent& event) override;
    int32_t resolveKeyCode(const displaykit::KeyboardEvent& event) const override;

    // The keys that are down, in key-table order; no list at all when none is.
    std::optional<std::vector<CodeValuePair>> record() const;
    // Writes the states into the named keys' current (not last); pairs without a key are skipped.
    void playback(const std::vector<CodeValuePair>& record);
};

} // namespace pxl
