#pragma once
#include <memory>

namespace pxl
{

class PxObject;

// What an object needs of the path that steers it: the object updates the path before its own
// motion while the path is active, and tells the path which object it moves whenever the object's
// path property changes. The path holds its object weakly or not at all: the object holds the path.
class IPxPath
{
public:
    virtual ~IPxPath() = default;

    virtual bool get_active() const = 0;
    // Steers the object, usually by setting its velocity toward the current node.
    virtual void update(double elapsed) = 0;
    // Null when the object lets go of this path.
    virtual void set_object(const std::shared_ptr<PxObject>& object) = 0;
};

} // namespace pxl
