/*
 * Sets up a key object for every named key and corrects the codes of native key events. The event
 * handlers pass straight on to the key manager it derives from, and resolveKeyCode is where the
 * correction table is consulted before the base class's own resolution. record and playback turn
 * the states of the keys into code and value pairs and back.
 */
#include "pxl/input/keyboard/PxKeyboard.h"

namespace pxl
{

PxKeyboard::PxKeyboard(rt::MakeToken token, const std::shared_ptr<displaykit::Stage>& stage)
    : PxKeyboardManager(token, stage,
                        [](int32_t status, PxKeyboardManager& manager)
                        { return std::make_unique<PxKeyList>(status, &manager); })
{
    // The declaration order of the key names: any fixed order serves, and this one makes the
    // first-key queries and recordings read in a predictable order.
    for (const PxKey::Entry& entry : PxKey::NAMED_KEYS)
    {
        // The list and the map share one object per key, so a state changed through either is seen
        // in both. The list also gives record its order.
        auto key = std::make_shared<Key>(entry.code);
        _keyListArray.push_back(key);
        _keyListMap[entry.code] = key;
    }

    // Combinations some native layers send for keys whose keyCode alone is wrong. "0_69" names
    // no key, so such events are dropped.
    // clang-format off
    _nativeCorrection = {
        {"0_64", PxKey::INSERT},          {"0_65", PxKey::END},          {"0_67", PxKey::PAGEDOWN},
        {"0_69", PxKey::NONE},            {"0_73", PxKey::PAGEUP},       {"0_266", PxKey::DELETE},
        {"123_222", PxKey::LBRACKET},     {"125_187", PxKey::RBRACKET},  {"126_233", PxKey::GRAVEACCENT},
        {"0_80", PxKey::F1},              {"0_81", PxKey::F2},           {"0_82", PxKey::F3},
        {"0_83", PxKey::F4},              {"0_84", PxKey::F5},           {"0_85", PxKey::F6},
        {"0_86", PxKey::F7},              {"0_87", PxKey::F8},           {"0_88", PxKey::F9},
        {"0_89", PxKey::F10},             {"0_90", PxKey::F11},          {"48_224", PxKey::ZERO},
        {"49_38", PxKey::ONE},            {"50_233", PxKey::TWO},        {"51_34", PxKey::THREE},
        {"52_222", PxKey::FOUR},          {"53_40", PxKey::FIVE},        {"54_189", PxKey::SIX},
        {"55_232", PxKey::SEVEN},         {"56_95", PxKey::EIGHT},       {"57_231", PxKey::NINE},
        {"48_64", PxKey::NUMPADZERO},     {"49_65", PxKey::NUMPADONE},   {"50_66", PxKey::NUMPADTWO},
        {"51_67", PxKey::NUMPADTHREE},    {"52_68", PxKey::NUMPADFOUR},  {"53_69", PxKey::NUMPADFIVE},
        {"54_70", PxKey::NUMPADSIX},      {"55_71", PxKey::NUMPADSEVEN}, {"56_72", PxKey::NUMPADEIGHT},
        {"57_73", PxKey::NUMPADNINE},     {"43_75", PxKey::NUMPADPLUS},  {"45_77", PxKey::NUMPADMINUS},
        {"47_79", PxKey::SLASH},          {"46_78", PxKey::NUMPADPERIOD}, {"42_74", PxKey::NUMPADMULTIPLY},
    };
    // clang-format on
}

void PxKeyboard::onKeyUp(displaykit::KeyboardEvent& event)
{
    PxKeyboardManager::onKeyUp(event);
}

void PxKeyboard::onKeyDown(displaykit::KeyboardEvent& event)
{
    PxKeyboardManager::onKeyDown(event);
}

int32_t PxKeyboard::resolveKeyCode(const displaykit::KeyboardEvent& event) const
{
    // The correction applies only when both numbers match. charCode 0 with keyCode 80 makes "0_80"
    // and gives F1, although 80 alone is P; charCode 112 with keyCode 80 has no entry and goes to
    // the base class. The underscore keeps pairs such as 1, 23 and 12, 3 apart.
    auto it = _nativeCorrection.find(std::to_string(event.charCode) + "_" + std::to_string(event.keyCode));
    return it != _nativeCorrection.end() ? it->second : PxKeyboardManager::resolveKeyCode(event);
}

std::optional<std::vector<CodeValuePair>> PxKeyboard::record() const
{
    std::optional<std::vector<CodeValuePair>> data;
    for (const auto& key : _keyListArray)
    {
        if (key == nullptr || key->get_released())
            continue;
        if (!data)
            data.emplace();
        data->emplace_back(key->ID, key->current);
    }
    return data;
}

void PxKeyboard::playback(const std::vector<CodeValuePair>& record)
{
    // Only keys named in the record are written; the others keep the state they had.
    for (const CodeValuePair& pair : record)
        if (auto key = getKey(pair.code))
            key->playback(pair.value);
}

} // namespace pxl
