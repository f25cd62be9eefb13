/*
 * Pins down how hostkit::mapKey turns an SDL key symbol, a scancode and a modifier mask into a key
 * code, a character code and a location. The cases go through the map helper and share no state,
 * so each expectation depends on its arguments alone. Together they show which input decides: the
 * symbol and modifiers give the character, letters take their key code from the symbol, and
 * symbols of other layouts take it from the physical key.
 */
#include "hostkit/KeyMapping.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{

// One row of the table test: the two SDL inputs, then the expected key code, the character without
// modifiers and the character with left shift. A character of 0 means that the key types nothing.
struct KeyCase
{
    SDL_Keycode sym;
    SDL_Scancode scan;
    int32_t keyCode;
    int32_t charCode;
    int32_t shiftedChar;
};

// Without a third argument no modifier is active, and that includes Num Lock, which matters for
// the keypad digits.
hostkit::KeyCodes map(SDL_Keycode sym, SDL_Scancode scan, uint16_t mod = KMOD_NONE)
{
    return hostkit::mapKey(sym, scan, mod);
}

} // namespace

TEST(KeyMapping, LettersUseTheCapitalCodeAndAlwaysCarryTheirCharacter)
{
    for (int i = 0; i < 26; ++i)
    {
        // SDL numbers the letter scancodes consecutively from A to Z, so an offset is enough: i =
        // 16 gives 'q', SDL_SCANCODE_Q and key code 81.
        auto scan = static_cast<SDL_Scancode>(SDL_SCANCODE_A + i);
        auto plain = map('a' + i, scan);
        EXPECT_EQ(plain.keyCode, 'A' + i);
        EXPECT_EQ(plain.charCode, 'a' + i);
        EXPECT_EQ(map('a' + i, scan, KMOD_LSHIFT).charCode, 'A' + i);
        EXPECT_EQ(map('a' + i, scan, KMOD_CAPS).charCode, 'A' + i);
        // Caps Lock and shift cancel each other out, so the small letter returns.
        EXPECT_EQ(map('a' + i, scan, KMOD_CAPS | KMOD_RSHIFT).charCode, 'a' + i);
        // Ctrl leaves the character alone: Ctrl with A reports 'a', not the control character 1.
        EXPECT_EQ(map('a' + i, scan, KMOD_LCTRL).charCode, 'a' + i);
    }
}

TEST(KeyMapping, EveryNamedKeyHasItsCode)
{
    // Left and right modifiers share a key code, as do Return and keypad Enter; only the location
    // tells them apart. Escape, Delete, Backspace, Return and Tab carry control characters that
    // shift does not change. Print Screen's 301 does not fit in a byte, so key codes need a wider
    // type.
    std::vector<KeyCase> cases = {
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33, 0, 0},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34, 0, 0},
        {SDLK_HOME, SDL_SCANCODE_HOME, 36, 0, 0},
        {SDLK_END, SDL_SCANCODE_END, 35, 0, 0},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 45, 0, 0},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27, 27, 27},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 189, '-', '_'},
        {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187, '=', '+'},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 46, 127, 127},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8, 8, 8},
        {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 219, '[', '{'},
        {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 221, ']', '}'},
        {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220, '\\', '|'},
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 20, 0, 0},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186, ';', ':'},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 222, '\'', '"'},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13, 13, 13},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16, 0, 0},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16, 0, 0},
        {SDLK_COMMA, SDL_SCANCODE_COMMA, 188, ',', '<'},
        {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 190, '.', '>'},
        {SDLK_SLASH, SDL_SCANCODE_SLASH, 191, '/', '?'},
        {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192, '`', '~'},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17, 0, 0},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17, 0, 0},
        {SDLK_LALT, SDL_SCANCODE_LALT, 18, 0, 0},
        {SDLK_RALT, SDL_SCANCODE_RALT, 18, 0, 0},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 32, ' ', ' '},
        {SDLK_UP, SDL_SCANCODE_UP, 38, 0, 0},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 40, 0, 0},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 37, 0, 0},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39, 0, 0},
        {SDLK_TAB, SDL_SCANCODE_TAB, 9, 9, 9},
        {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, 301, 0, 0},
        {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 106, '*', '*'},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107, '+', '+'},
        {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 109, '-', '-'},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13, 13, 13},
    };
    // The digit row: codes 48 to 57, with shift the signs above them.
    const char shiftedDigits[] = ")!@#$%^&*(";
    // SDL orders the digit scancodes 1 to 9 and then 0, so zero needs its own branch. For i = 2
    // the row is SDL_SCANCODE_2, key code 50, '2' and, with shift, '@'.
    for (int i = 0; i < 10; ++i)
        cases.push_back({SDLK_0 + i,
                         static_cast<SDL_Scancode>(i == 0 ? SDL_SCANCODE_0 : SDL_SCANCODE_1 + (i - 1)),
                         48 + i, '0' + i, shiftedDigits[i]});
    // F1 to F12: codes 112 to 123, no character.
    for (int i = 0; i < 12; ++i)
        cases.push_back({SDLK_F1 + i, static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i), 112 + i, 0, 0});
    for (const KeyCase& c : cases)
    {
        auto plain = map(c.sym, c.scan);
        EXPECT_EQ(plain.keyCode, c.keyCode) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(plain.charCode, c.charCode) << SDL_GetKeyName(c.sym);
        // With shift only the character is compared; the key code is checked for the plain press
        // alone.
        EXPECT_EQ(map(c.sym, c.scan, KMOD_LSHIFT).charCode, c.shiftedChar) << SDL_GetKeyName(c.sym);
    }
}

TEST(KeyMapping, KeypadDigitsTypeOnlyWithNumLock)
{
    for (int i = 0; i < 10; ++i)
    {
        // The keypad symbols also run from 1 to 9 with 0 last, hence the separate case for zero.
        SDL_Keycode sym = i == 0 ? SDLK_KP_0 : SDLK_KP_1 + (i - 1);
        // The scancode stays that of keypad 1 for all ten digits, so the result has to come from
        // the symbol: i = 5 must give key code 101 and '5'.
        auto on = map(sym, SDL_SCANCODE_KP_1, KMOD_NUM);
        EXPECT_EQ(on.keyCode, 96 + i);
        EXPECT_EQ(on.charCode, '0' + i);
        EXPECT_EQ(on.keyLocation, 3);
        // The same key without Num Lock types nothing.
        EXPECT_EQ(map(sym, SDL_SCANCODE_KP_1).charCode, 0);
    }
    EXPECT_EQ(map(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM).keyCode, 110);
    EXPECT_EQ(map(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM).charCode, '.');
}

TEST(KeyMapping, LocationsTellLeftRightAndPad)
{
    // Locations are 0 for the main block, 1 for left, 2 for right and 3 for the keypad.
    EXPECT_EQ(map(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT).keyLocation, 1);
    EXPECT_EQ(map(SDLK_RCTRL, SDL_SCANCODE_RCTRL).keyLocation, 2);
    EXPECT_EQ(map(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER).keyLocation, 3);
    EXPECT_EQ(map(SDLK_RETURN, SDL_SCANCODE_RETURN).keyLocation, 0);
}

TEST(KeyMapping, KeysWithoutNamesKeepCodesOutsideTheNamedSet)
{
    EXPECT_EQ(map(SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE).keyCode, 111);
    EXPECT_EQ(map(SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR).keyCode, 144);
    // Continues the run of the function keys: F1 is 112, so F13 is 112 + 12 = 124.
    EXPECT_EQ(map(SDLK_F13, SDL_SCANCODE_F13).keyCode, 124);
    EXPECT_EQ(map(SDLK_PAUSE, SDL_SCANCODE_PAUSE).keyCode, 19);
}

TEST(KeyMapping, SymbolsOfOtherLayoutsUseThePhysicalKey)
{
    // A French keyboard: the key of the standard "1" gives "&", the key of "[" gives "^".
    auto amp = map(SDLK_AMPERSAND, SDL_SCANCODE_1);
    // The key code is that of '1', the character of this physical key on a US layout, while the
    // character stays what the layout typed.
    EXPECT_EQ(amp.keyCode, 49);
    EXPECT_EQ(amp.charCode, '&');
    auto e = map(0xE9, SDL_SCANCODE_2); // é
    EXPECT_EQ(e.keyCode, 50);
    // SDL key symbols for characters are Unicode values, so this one passes through as the
    // character code unchanged.
    EXPECT_EQ(e.charCode, 0xE9);
    // An AZERTY "a" sits where QWERTY has "q": the letter decides.
    EXPECT_EQ(map('a', SDL_SCANCODE_Q).keyCode, 'A');
}
