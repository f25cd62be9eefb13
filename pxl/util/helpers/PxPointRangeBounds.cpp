#include "pxl/util/helpers/PxPointRangeBounds.h"

#include "pxl/util/PxDestroyUtil.h"

namespace pxl
{

PxPointRangeBounds::PxPointRangeBounds(double startMinX, Opt startMinY, Opt startMaxX, Opt startMaxY,
                                       Opt endMinX, Opt endMinY, Opt endMaxX, Opt endMaxY)
    : start(PxPoint::get(), PxPoint::get()), end(PxPoint::get(), PxPoint::get())
{
    set(startMinX, startMinY, startMaxX, startMaxY, endMinX, endMinY, endMaxX, endMaxY);
}

// The points belong to the pool, not to this holder: going away gives them back.
PxPointRangeBounds::~PxPointRangeBounds()
{
    destroy();
}

PxPointRangeBounds& PxPointRangeBounds::set(double startMinX, Opt startMinY, Opt startMaxX, Opt startMaxY,
                                            Opt endMinX, Opt endMinY, Opt endMaxX, Opt endMaxY)
{
    start.min->set_x(startMinX);
    start.min->set_y(startMinY.value_or(start.min->get_x()));
    start.max->set_x(startMaxX.value_or(start.min->get_x()));
    start.max->set_y(startMaxY.value_or(start.min->get_y()));
    end.min->set_x(endMinX.value_or(start.min->get_x()));
    end.min->set_y(endMinY.value_or(start.min->get_y()));
    end.max->set_x(endMaxX.value_or(endMinX ? end.min->get_x() : start.max->get_x()));
    end.max->set_y(endMaxY.value_or(endMinY ? end.min->get_y() : start.max->get_y()));
    return *this;
}

bool PxPointRangeBounds::equals(const PxPointRangeBounds& other) const
{
    return start.min->equals(other.start.min) && start.max->equals(other.start.max) &&
           end.min->equals(other.end.min) && end.max->equals(other.end.max);
}

std::string PxPointRangeBounds::toString() const
{
    return PxStringUtil::getDebugString({
        LabelValuePair::weak("start.min.x", start.min->get_x()),
        LabelValuePair::weak("start.min.y", start.min->get_y()),
        LabelValuePair::weak("start.max.x", start.max->get_x()),
        LabelValuePair::weak("start.max.y", start.max->get_y()),
        LabelValuePair::weak("end.min.x", end.min->get_x()),
        LabelValuePair::weak("end.min.y", end.min->get_y()),
        LabelValuePair::weak("end.max.x", end.max->get_x()),
        LabelValuePair::weak("end.max.y", end.max->get_y()),
    });
}

void PxPointRangeBounds::destroy()
{
    start.min = PxDestroyUtil::put(start.min);
    start.max = PxDestroyUtil::put(start.max);
    end.min = PxDestroyUtil::put(end.min);
    end.max = PxDestroyUtil::put(end.max);
}

} // namespace pxl
