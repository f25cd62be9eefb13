#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pxl
{

// Logical gamepad inputs: plain integers, the same on every controller model. A model's mapping
// translates them to and from the numbers the device gives its controls (raw ids).
struct PxGamepadInputID
{
    // In state queries: any button of the gamepad.
    static constexpr int32_t ANY = -2;
    // No input: what a raw-to-logical lookup finds when nothing matches.
    static constexpr int32_t NONE = -1;

    static constexpr int32_t A = 0;
    static constexpr int32_t B = 1;
    static constexpr int32_t X = 2;
    static constexpr int32_t Y = 3;
    static constexpr int32_t LEFT_SHOULDER = 4;
    static constexpr int32_t RIGHT_SHOULDER = 5;
    static constexpr int32_t BACK = 6;
    static constexpr int32_t START = 7;
    static constexpr int32_t LEFT_STICK_CLICK = 8;
    static constexpr int32_t RIGHT_STICK_CLICK = 9;
    static constexpr int32_t GUIDE = 10;
    static constexpr int32_t DPAD_UP = 11;
    static constexpr int32_t DPAD_DOWN = 12;
    static constexpr int32_t DPAD_LEFT = 13;
    static constexpr int32_t DPAD_RIGHT = 14;
    static constexpr int32_t LEFT_TRIGGER_BUTTON = 15;
    static constexpr int32_t RIGHT_TRIGGER_BUTTON = 16;
    static constexpr int32_t LEFT_TRIGGER = 17;
    static constexpr int32_t RIGHT_TRIGGER = 18;
    // The sticks and the direction pad as a whole: keys for a mapping's stick descriptors.
    static constexpr int32_t LEFT_ANALOG_STICK = 19;
    static constexpr int32_t RIGHT_ANALOG_STICK = 20;
    static constexpr int32_t DPAD = 21;
    // 22 to 25 are unused.
    static constexpr int32_t TILT_PITCH = 26;
    static constexpr int32_t TILT_ROLL = 27;
    static constexpr int32_t POINTER_X = 28;
    static constexpr int32_t POINTER_Y = 29;
    // Buttons of models that have more than the names above.
    static constexpr int32_t EXTRA_0 = 30;
    static constexpr int32_t EXTRA_1 = 31;
    static constexpr int32_t EXTRA_2 = 32;
    static constexpr int32_t EXTRA_3 = 33;
    // Presses derived from stick movement; note the clockwise order.
    static constexpr int32_t LEFT_STICK_DIGITAL_UP = 34;
    static constexpr int32_t LEFT_STICK_DIGITAL_RIGHT = 35;
    static constexpr int32_t LEFT_STICK_DIGITAL_DOWN = 36;
    static constexpr int32_t LEFT_STICK_DIGITAL_LEFT = 37;
    static constexpr int32_t RIGHT_STICK_DIGITAL_UP = 38;
    static constexpr int32_t RIGHT_STICK_DIGITAL_RIGHT = 39;
    static constexpr int32_t RIGHT_STICK_DIGITAL_DOWN = 40;
    static constexpr int32_t RIGHT_STICK_DIGITAL_LEFT = 41;

    // Constant name to id: ANY and every constant from A on; NONE has no entry.
    static const std::map<std::string, int32_t, std::less<>>& fromStringMap();
    // The same pairs the other way round.
    static const std::map<int32_t, std::string>& toStringMap();

    // Case-insensitive; NONE for a text that names no constant.
    static int32_t fromString(std::string_view name);
    // The constant's name; no text for NONE, the unused values and anything out of range.
    static std::optional<std::string> toString(int32_t id);
};

} // namespace pxl
