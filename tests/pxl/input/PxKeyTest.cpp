#include "pxl/input/keyboard/PxKey.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using pxl::PxKey;

namespace
{

struct Named
{
    const char* name;
    int32_t code;
    int32_t constant;
};

// Written out independently of the engine's own table, so a wrong code in either shows up.
const Named KEYS[] = {
    {"A", 65, PxKey::A},
    {"B", 66, PxKey::B},
    {"C", 67, PxKey::C},
    {"D", 68, PxKey::D},
    {"E", 69, PxKey::E},
    {"F", 70, PxKey::F},
    {"G", 71, PxKey::G},
    {"H", 72, PxKey::H},
    {"I", 73, PxKey::I},
    {"J", 74, PxKey::J},
    {"K", 75, PxKey::K},
    {"L", 76, PxKey::L},
    {"M", 77, PxKey::M},
    {"N", 78, PxKey::N},
    {"O", 79, PxKey::O},
    {"P", 80, PxKey::P},
    {"Q", 81, PxKey::Q},
    {"R", 82, PxKey::R},
    {"S", 83, PxKey::S},
    {"T", 84, PxKey::T},
    {"U", 85, PxKey::U},
    {"V", 86, PxKey::V},
    {"W", 87, PxKey::W},
    {"X", 88, PxKey::X},
    {"Y", 89, PxKey::Y},
    {"Z", 90, PxKey::Z},
    {"ZERO", 48, PxKey::ZERO},
    {"ONE", 49, PxKey::ONE},
    {"TWO", 50, PxKey::TWO},
    {"THREE", 51, PxKey::THREE},
    {"FOUR", 52, PxKey::FOUR},
    {"FIVE", 53, PxKey::FIVE},
    {"SIX", 54, PxKey::SIX},
    {"SEVEN", 55, PxKey::SEVEN},
    {"EIGHT", 56, PxKey::EIGHT},
    {"NINE", 57, PxKey::NINE},
    {"PAGEUP", 33, PxKey::PAGEUP},
    {"PAGEDOWN", 34, PxKey::PAGEDOWN},
    {"HOME", 36, PxKey::HOME},
    {"END", 35, PxKey::END},
    {"INSERT", 45, PxKey::INSERT},
    {"ESCAPE", 27, PxKey::ESCAPE},
    {"MINUS", 189, PxKey::MINUS},
    {"PLUS", 187, PxKey::PLUS},
    {"DELETE", 46, PxKey::DELETE},
    {"BACKSPACE", 8, PxKey::BACKSPACE},
    {"LBRACKET", 219, PxKey::LBRACKET},
    {"RBRACKET", 221, PxKey::RBRACKET},
    {"BACKSLASH", 220, PxKey::BACKSLASH},
    {"CAPSLOCK", 20, PxKey::CAPSLOCK},
    {"SEMICOLON", 186, PxKey::SEMICOLON},
    {"QUOTE", 222, PxKey::QUOTE},
    {"ENTER", 13, PxKey::ENTER},
    {"SHIFT", 16, PxKey::SHIFT},
    {"COMMA", 188, PxKey::COMMA},
    {"PERIOD", 190, PxKey::PERIOD},
    {"SLASH", 191, PxKey::SLASH},
    {"GRAVEACCENT", 192, PxKey::GRAVEACCENT},
    {"CONTROL", 17, PxKey::CONTROL},
    {"ALT", 18, PxKey::ALT},
    {"SPACE", 32, PxKey::SPACE},
    {"UP", 38, PxKey::UP},
    {"DOWN", 40, PxKey::DOWN},
    {"LEFT", 37, PxKey::LEFT},
    {"RIGHT", 39, PxKey::RIGHT},
    {"TAB", 9, PxKey::TAB},
    {"PRINTSCREEN", 301, PxKey::PRINTSCREEN},
    {"F1", 112, PxKey::F1},
    {"F2", 113, PxKey::F2},
    {"F3", 114, PxKey::F3},
    {"F4", 115, PxKey::F4},
    {"F5", 116, PxKey::F5},
    {"F6", 117, PxKey::F6},
    {"F7", 118, PxKey::F7},
    {"F8", 119, PxKey::F8},
    {"F9", 120, PxKey::F9},
    {"F10", 121, PxKey::F10},
    {"F11", 122, PxKey::F11},
    {"F12", 123, PxKey::F12},
    {"NUMPADZERO", 96, PxKey::NUMPADZERO},
    {"NUMPADONE", 97, PxKey::NUMPADONE},
    {"NUMPADTWO", 98, PxKey::NUMPADTWO},
    {"NUMPADTHREE", 99, PxKey::NUMPADTHREE},
    {"NUMPADFOUR", 100, PxKey::NUMPADFOUR},
    {"NUMPADFIVE", 101, PxKey::NUMPADFIVE},
    {"NUMPADSIX", 102, PxKey::NUMPADSIX},
    {"NUMPADSEVEN", 103, PxKey::NUMPADSEVEN},
    {"NUMPADEIGHT", 104, PxKey::NUMPADEIGHT},
    {"NUMPADNINE", 105, PxKey::NUMPADNINE},
    {"NUMPADMINUS", 109, PxKey::NUMPADMINUS},
    {"NUMPADPLUS", 107, PxKey::NUMPADPLUS},
    {"NUMPADPERIOD", 110, PxKey::NUMPADPERIOD},
    {"NUMPADMULTIPLY", 106, PxKey::NUMPADMULTIPLY},
};

} // namespace

TEST(PxKey, NamesAndCodes)
{
    ASSERT_EQ(std::size(KEYS), 93u);
    ASSERT_EQ(PxKey::NAMED_KEYS.size(), 93u);
    EXPECT_EQ(PxKey::ANY, -2);
    EXPECT_EQ(PxKey::NONE, -1);
    std::set<int32_t> codes;
    for (size_t i = 0; i < std::size(KEYS); ++i)
    {
        const Named& k = KEYS[i];
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.constant, k.code);
        EXPECT_STREQ(PxKey::NAMED_KEYS[i].name, k.name) << "declaration order";
        EXPECT_EQ(PxKey::NAMED_KEYS[i].code, k.code);
        EXPECT_EQ(PxKey::fromString(k.name), k.code);
        EXPECT_EQ(PxKey::toString(k.code), k.name);
        EXPECT_GT(k.code, 0);
        EXPECT_TRUE(k.code <= 255 || k.code == PxKey::PRINTSCREEN);
        codes.insert(k.code);
    }
    EXPECT_EQ(codes.size(), 93u) << "two names share a code";
}

TEST(PxKey, MapsHoldAnyButNotNone)
{
    EXPECT_EQ(PxKey::fromStringMap().size(), 94u);
    EXPECT_EQ(PxKey::toStringMap().size(), 94u);
    EXPECT_EQ(PxKey::fromStringMap().count("NONE"), 0u);
    EXPECT_EQ(PxKey::toStringMap().count(-1), 0u);
    for (const auto& [name, code] : PxKey::fromStringMap())
    {
        EXPECT_NE(code, -1);
        EXPECT_EQ(PxKey::toString(PxKey::fromString(name)), name);
    }
}

TEST(PxKey, FromStringIgnoresCaseButNotBlanks)
{
    struct Case
    {
        const char* text;
        int32_t code;
    };
    const Case cases[] = {
        {"escape", 27}, {"Escape", 27}, {"ESCAPE", 27},       {"numpadzero", 96}, {"any", -2},
        {"Any", -2},    {"NONE", -1},   {"none", -1},         {" A", -1},         {"A ", -1},
        {"", -1},       {"f13", -1},    {"printScreen", 301},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PxKey::fromString(c.text), c.code) << '"' << c.text << '"';
}

TEST(PxKey, ToStringOfCodesWithoutNames)
{
    EXPECT_EQ(PxKey::toString(-2), "ANY");
    EXPECT_EQ(PxKey::toString(65), "A");
    EXPECT_EQ(PxKey::toString(301), "PRINTSCREEN");
    for (int32_t code : {-1, 0, 999, 111, 124, 144})
        EXPECT_EQ(PxKey::toString(code), std::nullopt) << code;
}
