/*
 * Turns the symbol, scan code and modifier bits of one SDL key into a key code, a character code
 * and a location, each worked out by its own helper; the helpers share nothing but constant
 * tables. The key code ignores the modifiers: it comes from the symbol first, and from the
 * physical place only when the symbol is unknown. The character code follows Shift, Caps Lock and
 * Num Lock, while the location depends on the symbol alone.
 */
#include "hostkit/KeyMapping.h"

#include <SDL.h>

#include <unordered_map>

namespace hostkit
{
namespace
{

// Key codes of the keys that are not letters or main-block digits.
const std::unordered_map<int32_t, int32_t>& keyTable()
{
    // Built on the first call and constant afterwards. Keys may share a code: both Shift keys give
    // 16, and Return and keypad Enter both give 13, so only keyLocation tells them apart.
    static const std::unordered_map<int32_t, int32_t> table = {
        {SDLK_BACKSPACE, 8},      {SDLK_TAB, 9},           {SDLK_RETURN, 13},
        {SDLK_KP_ENTER, 13},      {SDLK_LSHIFT, 16},       {SDLK_RSHIFT, 16},
        {SDLK_LCTRL, 17},         {SDLK_RCTRL, 17},        {SDLK_LALT, 18},
        {SDLK_RALT, 18},          {SDLK_PAUSE, 19},        {SDLK_CAPSLOCK, 20},
        {SDLK_ESCAPE, 27},        {SDLK_SPACE, 32},        {SDLK_PAGEUP, 33},
        {SDLK_PAGEDOWN, 34},      {SDLK_END, 35},          {SDLK_HOME, 36},
        {SDLK_LEFT, 37},          {SDLK_UP, 38},           {SDLK_RIGHT, 39},
        {SDLK_DOWN, 40},          {SDLK_INSERT, 45},       {SDLK_DELETE, 46},
        {SDLK_LGUI, 91},          {SDLK_RGUI, 92},         {SDLK_APPLICATION, 93},
        {SDLK_KP_0, 96},          {SDLK_KP_1, 97},         {SDLK_KP_2, 98},
        {SDLK_KP_3, 99},          {SDLK_KP_4, 100},        {SDLK_KP_5, 101},
        {SDLK_KP_6, 102},         {SDLK_KP_7, 103},        {SDLK_KP_8, 104},
        {SDLK_KP_9, 105},         {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107},
        {SDLK_KP_MINUS, 109},     {SDLK_KP_PERIOD, 110},   {SDLK_KP_DIVIDE, 111},
        {SDLK_F1, 112},           {SDLK_F2, 113},          {SDLK_F3, 114},
        {SDLK_F4, 115},           {SDLK_F5, 116},          {SDLK_F6, 117},
        {SDLK_F7, 118},           {SDLK_F8, 119},          {SDLK_F9, 120},
        {SDLK_F10, 121},          {SDLK_F11, 122},         {SDLK_F12, 123},
        {SDLK_F13, 124},          {SDLK_F14, 125},         {SDLK_F15, 126},
        {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145},  {SDLK_SEMICOLON, 186},
        {SDLK_EQUALS, 187},       {SDLK_COMMA, 188},       {SDLK_MINUS, 189},
        {SDLK_PERIOD, 190},       {SDLK_SLASH, 191},       {SDLK_BACKQUOTE, 192},
        {SDLK_LEFTBRACKET, 219},  {SDLK_BACKSLASH, 220},   {SDLK_RIGHTBRACKET, 221},
        {SDLK_QUOTE, 222},        {SDLK_PRINTSCREEN, 301},
    };
    return table;
}

// Characters of the main block with Shift held, on the standard layout.
char shifted(char c)
{
    // Both strings are read with the same index, so they must keep equal length and order: '2'
    // stands at index 1 and gives '@'. A character that is not listed, such as space, comes back
    // unchanged.
    static const char from[] = "1234567890-=[]\\;',./`";
    static const char to[] = "!@#$%^&*()_+{}|:\"<>?~";
    for (size_t i = 0; from[i]; ++i)
        if (from[i] == c)
            return to[i];
    return c;
}

// Operators and Enter type the same whatever Num Lock says; digits and the period type only while
// it is on and otherwise give 0.
int32_t keypadChar(int32_t keycode, bool numLock)
{
    switch (keycode)
    {
    case SDLK_KP_MULTIPLY:
        return '*';
    case SDLK_KP_PLUS:
        return '+';
    case SDLK_KP_MINUS:
        return '-';
    case SDLK_KP_DIVIDE:
        return '/';
    case SDLK_KP_ENTER:
        return 13;
    case SDLK_KP_PERIOD:
        return numLock ? '.' : 0;
    default:
        // SDL numbers keypad 1 to 9 in a row and puts 0 after 9, hence the separate test for 0.
        // Keypad 5 lies 4 past keypad 1, so it gives '1' + 4 = 53, which is '5'.
        if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9)
            return numLock ? '1' + (keycode - SDLK_KP_1) : 0;
        if (keycode == SDLK_KP_0)
            return numLock ? '0' : 0;
        return 0;
    }
}

// Relies on SDL numbering the keypad in one run: divide, multiply, minus, plus, Enter, 1 to 9, 0,
// period.
bool isKeypad(int32_t keycode)
{
    return (keycode >= SDLK_KP_DIVIDE && keycode <= SDLK_KP_PERIOD);
}

// The key code from the symbol; for symbols of other layouts that have no code of their own,
// the code of the key at that physical place on the standard layout.
int32_t codeFor(int32_t keycode, int32_t scancode)
{
    // SDL names letter keys by their lower-case character, while the key code is the upper-case
    // one: 'a' (97) gives 65.
    if (keycode >= 'a' && keycode <= 'z')
        return keycode - 32;
    if (keycode >= '0' && keycode <= '9')
        return keycode;
    auto it = keyTable().find(keycode);
    if (it != keyTable().end())
        return it->second;
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    // An 'é' (233) typed by the key at SDL_SCANCODE_2 is found by no test on the symbol, so it
    // gives '1' + 1 = 50, the code of '2'.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0)
        return '0';
    // These codes repeat those keyTable() gives for the matching symbols; a change to one belongs
    // in both.
    switch (scancode)
    {
    case SDL_SCANCODE_MINUS:
        return 189;
    case SDL_SCANCODE_EQUALS:
        return 187;
    case SDL_SCANCODE_LEFTBRACKET:
        return 219;
    case SDL_SCANCODE_RIGHTBRACKET:
        return 221;
    case SDL_SCANCODE_BACKSLASH:
        return 220;
    case SDL_SCANCODE_SEMICOLON:
        return 186;
    case SDL_SCANCODE_APOSTROPHE:
        return 222;
    case SDL_SCANCODE_GRAVE:
        return 192;
    case SDL_SCANCODE_COMMA:
        return 188;
    case SDL_SCANCODE_PERIOD:
        return 190;
    case SDL_SCANCODE_SLASH:
        return 191;
    default:
        return 0;
    }
}

int32_t charFor(int32_t keycode, uint16_t mod)
{
    const bool shift = (mod & KMOD_SHIFT) != 0;
    // Has to come first: keypad symbols carry SDL's scan-code bit, so none of the tests below
    // would match them and they would all give 0.
    if (isKeypad(keycode))
        return keypadChar(keycode, (mod & KMOD_NUM) != 0);
    switch (keycode)
    {
    case SDLK_RETURN:
        return 13;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_ESCAPE:
        return 27;
    case SDLK_DELETE:
        return 127;
    default:
        break;
    }
    // Shift and Caps Lock cancel each other: with either one 'a' gives 65, with both or neither it
    // gives 97.
    if (keycode >= 'a' && keycode <= 'z')
        return (shift != ((mod & KMOD_CAPS) != 0)) ? keycode - 32 : keycode;
    if (keycode >= 32 && keycode < 127)
        return shift ? shifted(static_cast<char>(keycode)) : keycode;
    // Symbols of other layouts are their own Unicode code point.
    if (keycode > 127 && (keycode & SDLK_SCANCODE_MASK) == 0)
        return keycode;
    return 0;
}

int32_t locationFor(int32_t keycode)
{
    switch (keycode)
    {
    case SDLK_LSHIFT:
    case SDLK_LCTRL:
    case SDLK_LALT:
    case SDLK_LGUI:
        return 1;
    case SDLK_RSHIFT:
    case SDLK_RCTRL:
    case SDLK_RALT:
    case SDLK_RGUI:
        return 2;
    default:
        return isKeypad(keycode) ? 3 : 0;
    }
}

} // namespace

KeyCodes mapKey(int32_t sdlKeycode, int32_t sdlScancode, uint16_t sdlModifiers)
{
    KeyCodes codes;
    codes.keyCode = codeFor(sdlKeycode, sdlScancode);
    codes.charCode = charFor(sdlKeycode, sdlModifiers);
    codes.keyLocation = locationFor(sdlKeycode);
    return codes;
}

} // namespace hostkit
