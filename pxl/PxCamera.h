#pragma once
#include "pxl/PxBasic.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"

#include <memory>

namespace pxl
{

// Stand-in: only what the object tree uses of the camera exists yet (the type and the default
// list); the view, scroll, effects and draw batches come with the camera itself.
class PxCamera : public PxBasic
{
    RT_CLASS(PxCamera, PxBasic, "pxl.PxCamera")

public:
    // The cameras of every object without its own list. The camera front end points it at its
    // own list; a group points it at the group's list while the group draws. Null until then.
    static inline std::shared_ptr<PxCameraList> defaultCameras;

    PxPoint* scroll = PxPoint::get();              // objects stand-in: world position at the top-left
    double viewOffsetX = 0;                        // objects stand-in: first visible column
    double viewOffsetY = 0;                        // objects stand-in: first visible row
    double viewOffsetWidth = 0;                    // objects stand-in: end of the visible columns
    double viewOffsetHeight = 0;                   // objects stand-in: end of the visible rows
    bool pixelPerfectRender = false;               // objects stand-in: snap objects on this camera
    PxRect* transformRect(PxRect* r) { return r; } // objects stand-in: the tile-mode transform
};

} // namespace pxl
