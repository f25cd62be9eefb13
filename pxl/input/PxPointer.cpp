/*
 * Turns a raw pointer position into screen, view and world coordinates, and tests the pointer
 * against objects and groups. setGlobalScreenPositionUnsafe divides the raw position by the scale
 * mode's scale, then updatePositions derives the screen and world fields from it through
 * PxG::camera. The position getters work from the stored global position on each call and accept
 * another camera, while getPosition and overlaps read the x and y left by the last update. One
 * static scratch point serves every pointer, so its contents last only until the next call that
 * uses it.
 */
#include "pxl/input/PxPointer.h"

#include "pxl/PxBasic.h"
#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxObject.h"
#include "pxl/group/PxTypedGroupBase.h"
#include "pxl/system/scaleModes/BaseScaleMode.h"
#include "pxl/util/LabelValuePair.h"
#include "pxl/util/PxStringUtil.h"

#include <cmath>
#include <limits>

namespace pxl
{

namespace
{
PxPoint* target(PxPoint* point)
{
    // A null argument makes the getters write to a point from PxPoint::get() and return that one
    // to the caller.
    return point != nullptr ? point : PxPoint::get();
}

// Sets the point to the global screen position (gx, gy) seen through the camera (PxG::camera when
// null) by `see`; to the position itself when there is no camera at all.
template <typename See>
PxPoint* throughCamera(std::shared_ptr<PxCamera> camera, PxPoint* point, double gx, double gy, See see)
{
    if (!camera)
        camera = PxG::camera;
    if (!camera)
    {
        point->set_x(gx);
        point->set_y(gy);
        return point;
    }
    see(*camera, point, gx, gy);
    return point;
}
} // namespace

PxPoint* PxPointer::get_cachedPoint()
{
    static PxPoint point;
    return &point;
}

int32_t PxPointer::truncate(double value)
{
    // NaN fails both range comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // Out-of-range values clamp to the nearest limit; the rest lose their fraction toward zero, so
    // -1.7 gives -1.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

PxPoint* PxPointer::getScreenPosition(std::shared_ptr<PxCamera> camera, PxPoint* point) const
{
    return throughCamera(
        std::move(camera), target(point), _globalScreenX, _globalScreenY,
        [](PxCamera& cam, PxPoint* p, double gx, double gy)
        {
            const double zoom = cam.get_zoom();
            // Zooming keeps the middle of the camera in place. With x 0, width 640, initialZoom 1
            // and zoom 2, gx 0 gives (0 + 320) / 2 = 160 and gx 640 gives 480.
            p->set_x((gx - cam.get_x() + 0.5 * cam.get_width() * (zoom - cam.initialZoom)) / zoom);
            p->set_y((gy - cam.get_y() + 0.5 * cam.get_height() * (zoom - cam.initialZoom)) / zoom);
        });
}

PxPoint* PxPointer::getWorldPosition(std::shared_ptr<PxCamera> camera, PxPoint* point) const
{
    // Resolved here as well, so the scroll added below belongs to the camera that
    // getScreenPosition uses.
    if (!camera)
        camera = PxG::camera;
    point = target(point);
    getScreenPosition(camera, get_cachedPoint());
    // Both values are copied out before point is written, because updatePositions passes the
    // scratch point itself as the target.
    const double sx = get_cachedPoint()->get_x();
    const double sy = get_cachedPoint()->get_y();
    const double scrollX = camera && camera->scroll ? camera->scroll->get_x() : 0;
    const double scrollY = camera && camera->scroll ? camera->scroll->get_y() : 0;
    point->set_x(sx + scrollX);
    point->set_y(sy + scrollY);
    return point;
}

PxPoint* PxPointer::getPositionInCameraView(std::shared_ptr<PxCamera> camera, PxPoint* point) const
{
    return throughCamera(std::move(camera), target(point), _globalScreenX, _globalScreenY,
                         [](PxCamera& cam, PxPoint* p, double gx, double gy)
                         {
                             p->set_x((gx - cam.get_x()) / cam.get_zoom() + cam.viewOffsetX);
                             p->set_y((gy - cam.get_y()) / cam.get_zoom() + cam.viewOffsetY);
                         });
}

PxPoint* PxPointer::getPosition(PxPoint* point) const
{
    point = target(point);
    point->set(x, y);
    return point;
}

bool PxPointer::overlaps(const std::shared_ptr<PxBasic>& objectOrGroup,
                         const std::shared_ptr<PxCamera>& camera) const
{
    if (!objectOrGroup)
        return false;
    bool result = false;
    if (std::shared_ptr<PxTypedGroupBase> group = PxTypedGroupBase::resolveGroup(objectOrGroup))
    {
        // A hit does not end the walk: each existing member is tested, nested groups by recursion.
        group->forEachBasic(PxTypedGroupBase::MemberFilter::Exists,
                            [&](const std::shared_ptr<PxBasic>& member)
                            {
                                if (overlaps(member, camera))
                                    result = true;
                            });
        return result;
    }
    if (auto object = std::dynamic_pointer_cast<PxObject>(objectOrGroup))
    {
        getPosition(get_cachedPoint());
        result = object->overlapsPoint(get_cachedPoint(), true, camera);
    }
    return result;
}

void PxPointer::setGlobalScreenPositionUnsafe(double newX, double newY)
{
    const auto& mode = PxG::get_scaleMode();
    const double scaleX = mode && mode->scale ? mode->scale->get_x() : 1;
    const double scaleY = mode && mode->scale ? mode->scale->get_y() : 1;
    // A scale that cannot be divided by leaves the previous position and all derived fields as
    // they were.
    if (scaleX == 0 || scaleY == 0 || !std::isfinite(scaleX) || !std::isfinite(scaleY))
        return;
    _globalScreenX = truncate(newX / scaleX);
    _globalScreenY = truncate(newY / scaleY);
    updatePositions();
}

void PxPointer::updatePositions()
{
    getScreenPosition(PxG::camera, get_cachedPoint());
    screenX = truncate(get_cachedPoint()->get_x());
    screenY = truncate(get_cachedPoint()->get_y());
    // Starts again from the unrounded screen position: screen 10.6 with scroll 0.6 gives screenX
    // 10 but x 11.
    getWorldPosition(PxG::camera, get_cachedPoint());
    x = truncate(get_cachedPoint()->get_x());
    y = truncate(get_cachedPoint()->get_y());
}

std::string PxPointer::toString() const
{
    return PxStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y)});
}

} // namespace pxl
