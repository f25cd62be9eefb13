/*
 * Remembers whether the cursor should show and passes that on to the current application's window.
 */
#include "displaykit/ui/Mouse.h"

#include "hostkit/Application.h"

namespace displaykit
{
namespace
{

bool cursorShown = true;

void apply()
{
    // Without a window the choice is only remembered, and visible() still reports it.
    hostkit::Application* app = hostkit::Application::current();
    if (app && app->window())
        app->window()->setCursorVisible(cursorShown);
}

} // namespace

void Mouse::show()
{
    cursorShown = true;
    apply();
}

void Mouse::hide()
{
    cursorShown = false;
    apply();
}

bool Mouse::visible()
{
    return cursorShown;
}

} // namespace displaykit
