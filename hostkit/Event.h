#pragma once
#include <cstdint>

// What the host hands the display layer from the window system, already in the display layer's
// terms: key codes and character codes as the keyboard code expects them, window pixel positions.
namespace hostkit
{

enum class EventType
{
    Quit,       // the window was closed
    Activate,   // the window gained input focus
    Deactivate, // the window lost input focus
    Resize,     // width, height: the new window size
    MouseLeave, // the pointer left the window
    KeyDown,    // keyCode, charCode, keyLocation, modifiers; repeat for a held key
    KeyUp,      // keyCode, charCode, keyLocation, modifiers
    MouseDown,  // button, x, y
    MouseUp,    // button, x, y
    MouseMove,  // x, y
    MouseWheel, // delta (positive away from the user), x, y
};

enum class MouseButton
{
    Left,
    Middle,
    Right,
};

struct Event
{
    EventType type = EventType::Quit;
    int32_t keyCode = 0;
    int32_t charCode = 0;
    int32_t keyLocation = 0; // 0 standard, 1 left, 2 right, 3 numeric pad
    bool shiftKey = false;
    bool ctrlKey = false;
    bool altKey = false;
    bool repeat = false;
    MouseButton button = MouseButton::Left;
    double x = 0;
    double y = 0;
    int32_t delta = 0;
    int32_t width = 0;
    int32_t height = 0;
};

} // namespace hostkit
