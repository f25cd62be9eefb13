/*
 * Finds key codes by name and names by code, through two hash maps filled from NAMED_KEYS on first
 * use and kept for the rest of the program.
 */
#include "pxl/input/keyboard/PxKey.h"

namespace pxl
{

const std::unordered_map<std::string, int32_t>& PxKey::fromStringMap()
{
    static const std::unordered_map<std::string, int32_t> map = []
    {
        std::unordered_map<std::string, int32_t> m;
        m.emplace("ANY", ANY);
        for (const Entry& key : NAMED_KEYS)
            m.emplace(key.name, key.code);
        return m;
    }();
    return map;
}

const std::unordered_map<int32_t, std::string>& PxKey::toStringMap()
{
    static const std::unordered_map<int32_t, std::string> map = []
    {
        std::unordered_map<int32_t, std::string> m;
        m.emplace(ANY, "ANY");
        // emplace keeps the first entry for a code, so a second name given to the same code would
        // be found by fromString but never returned by toString.
        for (const Entry& key : NAMED_KEYS)
            m.emplace(key.code, key.name);
        return m;
    }();
    return map;
}

int32_t PxKey::fromString(std::string_view name)
{
    // Every name is plain ASCII, so only ASCII letters can turn into one.
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    // "escape" becomes "ESCAPE" and gives 27; "1" gives NONE, because that key is named "ONE".
    auto it = fromStringMap().find(upper);
    return it == fromStringMap().end() ? NONE : it->second;
}

std::optional<std::string> PxKey::toString(int32_t code)
{
    auto it = toStringMap().find(code);
    if (it == toStringMap().end())
        return std::nullopt;
    return it->second;
}

} // namespace pxl
