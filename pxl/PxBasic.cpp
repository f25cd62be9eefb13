/*
 * Supplies the default behaviour of a basic object: flags kept through virtual setters, empty
 * update and draw steps, and a choice between the object's own camera list and the shared default
 * one. destroy(), kill() and revive() change flags only by calling the setters, so an override
 * takes part in each of them.
 */
#include "pxl/PxBasic.h"

#include "pxl/PxCamera.h"
#include "pxl/util/LabelValuePair.h"
#include "pxl/util/PxStringUtil.h"

namespace pxl
{

void PxBasic::destroy()
{
    set_exists(false);
    _cameras = nullptr;
}

void PxBasic::kill()
{
    set_alive(false);
    set_exists(false);
}

void PxBasic::revive()
{
    set_alive(true);
    set_exists(true);
}

void PxBasic::update(double) {}

void PxBasic::draw() {}

bool PxBasic::set_visible(bool value)
{
    visible = value;
    return value;
}

bool PxBasic::set_active(bool value)
{
    active = value;
    return value;
}

bool PxBasic::set_exists(bool value)
{
    exists = value;
    return value;
}

bool PxBasic::set_alive(bool value)
{
    alive = value;
    return value;
}

std::shared_ptr<PxCamera> PxBasic::get_camera() const
{
    // An own list that exists but is empty falls through to the defaults here, while get_cameras()
    // hands back that empty list.
    if (_cameras && !_cameras->empty())
        return _cameras->front();
    const std::shared_ptr<PxCameraList>& defaults = PxCamera::defaultCameras;
    if (defaults && !defaults->empty())
        return defaults->front();
    return nullptr;
}

std::shared_ptr<PxCamera> PxBasic::set_camera(std::shared_ptr<PxCamera> value)
{
    // A list given to set_cameras() is held by reference, so replacing its first entry shows for
    // everyone sharing it. A null value is stored too, and get_camera() then returns null without
    // trying the defaults.
    if (!_cameras)
        _cameras = std::make_shared<PxCameraList>(1, value);
    else if (_cameras->empty())
        _cameras->push_back(value);
    else
        _cameras->front() = value;
    return value;
}

const std::shared_ptr<PxCameraList>& PxBasic::get_cameras() const
{
    return _cameras ? _cameras : PxCamera::defaultCameras;
}

std::shared_ptr<PxCameraList> PxBasic::set_cameras(std::shared_ptr<PxCameraList> value)
{
    _cameras = value;
    return value;
}

std::string PxBasic::toString() const
{
    return PxStringUtil::getDebugString({
        LabelValuePair::weak("active", active),
        LabelValuePair::weak("visible", visible),
        LabelValuePair::weak("alive", alive),
        LabelValuePair::weak("exists", exists),
    });
}

void PxBasic::defineProperties(rt::PropertyTable<PxBasic>& table)
{
    table.number("ID", &PxBasic::ID, [](PxBasic& b, double v) { b.ID = rt::toInt(v); });
    table.boolean("active", &PxBasic::active, &PxBasic::set_active);
    table.boolean("visible", &PxBasic::visible, &PxBasic::set_visible);
    table.boolean("alive", &PxBasic::alive, &PxBasic::set_alive);
    table.boolean("exists", &PxBasic::exists, &PxBasic::set_exists);
    table.method("kill", &PxBasic::kill);
    table.method("revive", &PxBasic::revive);
    table.method("toString", &PxBasic::toString);
}

} // namespace pxl
