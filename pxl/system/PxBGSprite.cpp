/*
 * Replaces the sprite's usual drawing with one white pixel stretched over each visible, existing
 * camera.
 */
#include "pxl/system/PxBGSprite.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/math/PxPoint.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"

namespace pxl
{

PxBGSprite::PxBGSprite() : PxSprite()
{
    // White leaves the final colour to colorTransform.
    makeGraphic(1, 1, 0xFFFFFFFF, true, PxG::bitmap->getUniqueKey("bg_graphic_"));
    scrollFactor->set(0, 0);
}

void PxBGSprite::draw()
{
    if (!_frame)
        return;
    const auto list = get_cameras();
    if (!list)
        return;
    const PxCameraList cams = *list;
    for (const auto& camera : cams)
    {
        if (!camera || !camera->visible || !camera->exists)
            continue;
        // Starting from identity keeps one camera's scale out of the next; a 320 by 240 view
        // scales by 320 and 240.
        _matrix.identity();
        _matrix.scale(camera->viewWidth, camera->viewHeight);
        camera->drawPixels(_frame, nullptr, _matrix, &colorTransform);
    }
}

} // namespace pxl
