#pragma once
#include "displaykit/display/Sprite.h"

namespace pxl
{

// The root display object of the debugging overlay. It adds nothing to a sprite: its type marks
// what belongs to the overlay, so the interaction tools leave it alone.
class PxDebugger : public displaykit::Sprite
{
public:
    static std::shared_ptr<PxDebugger> create() { return std::make_shared<PxDebugger>(); }
};

} // namespace pxl
