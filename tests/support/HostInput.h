#pragma once
#include "hostkit/Event.h"
#include "hostkit/KeyMapping.h"
#include "pxl/input/keyboard/PxKey.h"

#include <gtest/gtest.h>

#include <cstdint>

// Input as the window system delivers it, for tests that drive a stage or the whole program: the
// keys a test presses by their engine key code, and the left mouse button at a window pixel.
namespace testsupport
{

// The SDL key symbol and scan code that the host maps to an engine key code.
struct HostKey
{
    int32_t sym = 0;
    int32_t scancode = 0;
};

// Letters, digits, ENTER, ESCAPE, SPACE, the four arrows and the volume keys (MINUS, PLUS);
// anything else fails the test.
inline HostKey hostKeyFor(int32_t keyCode)
{
    if (keyCode >= 'A' && keyCode <= 'Z')
        return {keyCode - 'A' + 'a', keyCode - 'A' + 4};
    if (keyCode >= '1' && keyCode <= '9')
        return {keyCode, keyCode - '1' + 30};
    switch (keyCode)
    {
    case '0':
        return {'0', 39};
    case pxl::PxKey::ENTER:
        return {'\r', 40};
    case pxl::PxKey::ESCAPE:
        return {27, 41};
    case pxl::PxKey::SPACE:
        return {' ', 44};
    case pxl::PxKey::MINUS:
        return {'-', 45};
    case pxl::PxKey::PLUS:
        return {'=', 46};
    case pxl::PxKey::LEFT:
        return {0x40000050, 80};
    case pxl::PxKey::UP:
        return {0x40000052, 82};
    case pxl::PxKey::RIGHT:
        return {0x4000004F, 79};
    case pxl::PxKey::DOWN:
        return {0x40000051, 81};
    default:
        ADD_FAILURE() << "no host key for key code " << keyCode;
        return {};
    }
}

// The host event of a key going down or up, as the translator makes it from the SDL key.
inline hostkit::Event hostKeyEvent(hostkit::EventType type, int32_t keyCode)
{
    const HostKey key = hostKeyFor(keyCode);
    const hostkit::KeyCodes codes = hostkit::mapKey(key.sym, key.scancode, 0);
    EXPECT_EQ(codes.keyCode, keyCode);
    hostkit::Event e;
    e.type = type;
    e.keyCode = codes.keyCode;
    e.charCode = codes.charCode;
    e.keyLocation = codes.keyLocation;
    return e;
}

// The left mouse button (or the pointer) at a window pixel.
inline hostkit::Event hostMouseEvent(hostkit::EventType type, double windowX, double windowY)
{
    hostkit::Event e;
    e.type = type;
    e.x = windowX;
    e.y = windowY;
    e.button = hostkit::MouseButton::Left;
    return e;
}

} // namespace testsupport
