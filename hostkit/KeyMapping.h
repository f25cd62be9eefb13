#pragma once
#include <cstdint>

namespace hostkit
{

struct KeyCodes
{
    int32_t keyCode = 0;
    int32_t charCode = 0;
    int32_t keyLocation = 0; // 0 standard, 1 left, 2 right, 3 numeric pad
};

// The key code, character code and location the display layer expects for one key of the window
// system (its key symbol, physical scan code and modifier bits). Letters carry their character
// code on key-down and key-up alike; keys that type nothing carry character code 0.
KeyCodes mapKey(int32_t sdlKeycode, int32_t sdlScancode, uint16_t sdlModifiers);

} // namespace hostkit
