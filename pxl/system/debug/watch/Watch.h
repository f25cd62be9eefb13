#pragma once
#include "pxl/system/debug/Window.h"

namespace pxl
{

// The watch window: a debugger window under its own type, adding nothing to it.
class Watch : public Window
{
public:
    using Window::Window;
};

} // namespace pxl
