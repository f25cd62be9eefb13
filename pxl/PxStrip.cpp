/*
 * Hands the owner's triangle arrays to each visible, existing camera with the strip's screen
 * position there, and empties them on destroy.
 */
#include "pxl/PxStrip.h"

#include "pxl/PxCamera.h"
#include "pxl/math/PxPoint.h"

namespace pxl
{

PxStrip::PxStrip(double X, double Y, const GraphicSource& simpleGraphic) : PxSprite(X, Y, simpleGraphic) {}

void PxStrip::destroy()
{
    vertices = {};
    indices = {};
    uvtData = {};
    colors = {};
    PxSprite::destroy();
}

void PxStrip::draw()
{
    if (alpha_ == 0 || !graphic_)
        return;
    const auto list = get_cameras();
    if (!list)
        return;
    // Loops over a copy of the camera list, so a change to the shared list during drawing cannot
    // break the iteration.
    const PxCameraList cams = *list;
    for (const auto& camera : cams)
    {
        if (!camera || !camera->visible || !camera->exists)
            continue;
        getScreenPosition(_point, camera)->subtractPoint(offset);
        camera->drawTriangles(graphic_, vertices, indices, uvtData, &colors, _point, blend_, repeat,
                              antialiasing_);
    }
}

} // namespace pxl
