#pragma once
#include "runtime/Dynamic.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hostkit
{

// How the window's drawing surface is made.
struct ContextAttributes
{
    bool hardware = true;
    bool depth = true;
    bool stencil = true;
    int32_t colorDepth = 32;
    int32_t background = 0x333333; // RGB
    bool vsync = false;
    int32_t antialiasing = 0;
    // null lets the platform choose; "opengl", "opengles" and "webgl" ask for a GL context, any
    // other kind gives the software surface.
    std::optional<std::string> type;
};

struct WindowAttributes
{
    int32_t width = 800;
    int32_t height = 600;
    int32_t frameRate = 60;
    std::string title;
    std::optional<int32_t> x;
    std::optional<int32_t> y;
    rt::Dynamic element;                            // null
    rt::Dynamic parameters = rt::Dynamic::object(); // empty record
    bool resizable = false;
    bool fullscreen = false;
    bool borderless = false;
    bool alwaysOnTop = false;
    bool allowHighDPI = false;
    bool maximized = false;
    bool minimized = false;
    bool hidden = false;
    ContextAttributes context;

    // Sets the window or context attribute of that name from its text form. Booleans are true only
    // for "true"; "null" clears x, y and type. Returns false, changing nothing, for an unknown name
    // or a value that is not of the attribute's kind.
    bool setFromText(const std::string& name, const std::string& value);
    // Whether a window or context attribute has that name, and whether it is a boolean one.
    static bool hasAttribute(const std::string& name);
    static bool isBooleanAttribute(const std::string& name);
};

} // namespace hostkit
