#pragma once
#include "pxl/math/PxPoint.h"
#include "pxl/util/IPxDestroyable.h"
#include "pxl/util/helpers/PxBounds.h"

#include <optional>
#include <string>

namespace pxl
{

// Start and end bounds whose limits are four pooled points, held from construction until destroy.
class PxPointRangeBounds : public IPxDestroyable
{
public:
    using Opt = std::optional<double>;

    explicit PxPointRangeBounds(double startMinX, Opt startMinY = {}, Opt startMaxX = {}, Opt startMaxY = {},
                                Opt endMinX = {}, Opt endMinY = {}, Opt endMaxX = {}, Opt endMaxY = {});
    ~PxPointRangeBounds() override;
    PxPointRangeBounds(const PxPointRangeBounds&) = delete;
    PxPointRangeBounds& operator=(const PxPointRangeBounds&) = delete;

    // Each missing coordinate copies an earlier one (see the constructor's callers).
    PxPointRangeBounds& set(double startMinX, Opt startMinY = {}, Opt startMaxX = {}, Opt startMaxY = {},
                            Opt endMinX = {}, Opt endMinY = {}, Opt endMaxX = {}, Opt endMaxY = {});
    // Coordinates within 1e-7 count as equal.
    bool equals(const PxPointRangeBounds& other) const;
    std::string toString() const;
    // Gives the four points back to the pool; a second call does nothing.
    void destroy() override;

    PxBounds<PxPoint*> start;
    PxBounds<PxPoint*> end;
    bool active = true;
};

} // namespace pxl
