/*
 * Acts only when the paused state really changes, so repeated calls never repeat the cursor
 * switch, and leaves the cursor alone without a mouse object.
 */
#include "pxl/system/frontEnds/VCRFrontEnd.h"

#include "pxl/PxG.h"
#include "pxl/input/mouse/PxMouse.h"

#include "displaykit/ui/Mouse.h"

namespace pxl
{

void VCRFrontEnd::pause()
{
    if (paused)
        return;
    if (PxG::mouse && !PxG::mouse->get_useSystemCursor())
        displaykit::Mouse::show();
    paused = true;
}

void VCRFrontEnd::resume()
{
    if (!paused)
        return;
    if (PxG::mouse && !PxG::mouse->get_useSystemCursor())
        displaykit::Mouse::hide();
    paused = false;
}

} // namespace pxl
