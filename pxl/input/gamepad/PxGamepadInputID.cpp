/*
 * Converts gamepad input names to ids and back, with one constexpr table as the source for both
 * directions. Each direction has its own map, built from the table on first use and kept for the
 * rest of the program; the two lookup functions search these maps. A constant added to the header
 * converts only once it is listed in the table too.
 */
#include "pxl/input/gamepad/PxGamepadInputID.h"

#include <utility>

namespace pxl
{
namespace
{

using ID = PxGamepadInputID;

// Every named id that converts to and from text, in declaration order.
constexpr std::pair<const char*, int32_t> kNames[] = {
    {"ANY", ID::ANY},
    {"A", ID::A},
    {"B", ID::B},
    {"X", ID::X},
    {"Y", ID::Y},
    {"LEFT_SHOULDER", ID::LEFT_SHOULDER},
    {"RIGHT_SHOULDER", ID::RIGHT_SHOULDER},
    {"BACK", ID::BACK},
    {"START", ID::START},
    {"LEFT_STICK_CLICK", ID::LEFT_STICK_CLICK},
    {"RIGHT_STICK_CLICK", ID::RIGHT_STICK_CLICK},
    {"GUIDE", ID::GUIDE},
    {"DPAD_UP", ID::DPAD_UP},
    {"DPAD_DOWN", ID::DPAD_DOWN},
    {"DPAD_LEFT", ID::DPAD_LEFT},
    {"DPAD_RIGHT", ID::DPAD_RIGHT},
    {"LEFT_TRIGGER_BUTTON", ID::LEFT_TRIGGER_BUTTON},
    {"RIGHT_TRIGGER_BUTTON", ID::RIGHT_TRIGGER_BUTTON},
    {"LEFT_TRIGGER", ID::LEFT_TRIGGER},
    {"RIGHT_TRIGGER", ID::RIGHT_TRIGGER},
    {"LEFT_ANALOG_STICK", ID::LEFT_ANALOG_STICK},
    {"RIGHT_ANALOG_STICK", ID::RIGHT_ANALOG_STICK},
    {"DPAD", ID::DPAD},
    {"TILT_PITCH", ID::TILT_PITCH},
    {"TILT_ROLL", ID::TILT_ROLL},
    {"POINTER_X", ID::POINTER_X},
    {"POINTER_Y", ID::POINTER_Y},
    {"EXTRA_0", ID::EXTRA_0},
    {"EXTRA_1", ID::EXTRA_1},
    {"EXTRA_2", ID::EXTRA_2},
    {"EXTRA_3", ID::EXTRA_3},
    {"LEFT_STICK_DIGITAL_UP", ID::LEFT_STICK_DIGITAL_UP},
    {"LEFT_STICK_DIGITAL_RIGHT", ID::LEFT_STICK_DIGITAL_RIGHT},
    {"LEFT_STICK_DIGITAL_DOWN", ID::LEFT_STICK_DIGITAL_DOWN},
    {"LEFT_STICK_DIGITAL_LEFT", ID::LEFT_STICK_DIGITAL_LEFT},
    {"RIGHT_STICK_DIGITAL_UP", ID::RIGHT_STICK_DIGITAL_UP},
    {"RIGHT_STICK_DIGITAL_RIGHT", ID::RIGHT_STICK_DIGITAL_RIGHT},
    {"RIGHT_STICK_DIGITAL_DOWN", ID::RIGHT_STICK_DIGITAL_DOWN},
    {"RIGHT_STICK_DIGITAL_LEFT", ID::RIGHT_STICK_DIGITAL_LEFT},
};

} // namespace

// The lambda runs once, on the first call, and later calls return the same map. emplace keeps the
// first entry of a repeated name, so names in the table have to be distinct.
const std::map<std::string, int32_t, std::less<>>& PxGamepadInputID::fromStringMap()
{
    static const auto map = []
    {
        std::map<std::string, int32_t, std::less<>> m;
        for (const auto& [name, id] : kNames)
            m.emplace(name, id);
        return m;
    }();
    return map;
}

// Ids have to be distinct as well: if two names shared an id, only the one listed first would come
// back as text.
const std::map<int32_t, std::string>& PxGamepadInputID::toStringMap()
{
    static const auto map = []
    {
        std::map<int32_t, std::string> m;
        for (const auto& [name, id] : kNames)
            m.emplace(id, name);
        return m;
    }();
    return map;
}

// Upper-cases a copy and looks it up whole, without trimming: "dpad_up" becomes "DPAD_UP" and
// gives 11, while " a" gives NONE. The text "NONE" gives NONE too, because it is not in the table,
// so a caller can't tell it from an unknown name.
int32_t PxGamepadInputID::fromString(std::string_view name)
{
    // Constant names are ASCII: only ASCII letters are upper-cased.
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    const auto& map = fromStringMap();
    auto it = map.find(upper);
    return it == map.end() ? NONE : it->second;
}

std::optional<std::string> PxGamepadInputID::toString(int32_t id)
{
    const auto& map = toStringMap();
    auto it = map.find(id);
    if (it == map.end())
        return std::nullopt;
    return it->second;
}

} // namespace pxl
