#pragma once
#include "pxl/PxBasic.h"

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
};

} // namespace pxl
