#pragma once

namespace displaykit
{

// The operating system's cursor over the program's window.
class Mouse
{
public:
    static void show();
    static void hide();
    static bool visible();
};

} // namespace displaykit
