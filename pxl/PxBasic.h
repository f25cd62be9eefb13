#pragma once
#include "pxl/PxType.h"
#include "pxl/util/IPxDestroyable.h"
#include "pxl/util/PxPrefetch.h"
#include "runtime/Class.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pxl
{

class PxCamera;
// Camera lists are shared by reference: an object without its own list draws on the very list
// that PxCamera::defaultCameras points at, and sees changes to it at once.
using PxCameraList = std::vector<std::shared_ptr<PxCamera>>;

// The root of everything the engine updates and draws. It carries the four life flags that
// containers read before updating or drawing a member, a free ID, a kind code and an optional
// camera list of its own.
//
// The flags are plain fields for the containers' hot loops, but every write inside the engine
// goes through the virtual setters, so a subclass (a sprite group passing alive and exists on to
// its members) sees each change.
class PxBasic : public rt::Object, public IPxDestroyable, public std::enable_shared_from_this<PxBasic>
{
    RT_CLASS(PxBasic, rt::Object, "pxl.PxBasic")

public:
    // Free for the program's own numbering; the engine never reads it.
    int32_t ID = -1;
    bool active = true;
    bool visible = true;
    bool alive = true;
    bool exists = true;
    // Written only by the constructors of the kinds that carry another code.
    PxType pxlType = PxType::NONE;

    PxBasic() = default;
    PxBasic(const PxBasic&) = delete;
    PxBasic& operator=(const PxBasic&) = delete;

    // Run by rt::make once the object is owned: the place for anything that needs
    // shared_from_this(). An override calls its base's init() first.
    virtual void init() {}

    // exists false and the own camera list dropped; alive, active and visible stay as they are.
    // The object stays in the groups that hold it.
    void destroy() override;
    // alive false, then exists false.
    virtual void kill();
    // alive true, then exists true.
    virtual void revive();
    virtual void update(double elapsed);
    virtual void draw();

    // Hints for a container's pass over many members: they start the memory trips for the lines of
    // this object that its update (or draw) reads, some members ahead of the one at work, so the
    // trips overlap instead of stalling the pass at each member. They read nothing of the object and
    // change nothing. A basic object asks for its first line (flags and table pointer); PxObject and
    // PxSprite hide them with their own fields. The Owned hint reads the object's own pointers to
    // ask for what they point at, so it is for a member whose first hint ran some steps before.
    void prefetchForUpdate() const { prefetchLine(this); }
    void prefetchOwnedForUpdate() const {}
    void prefetchForDraw() const { prefetchLine(this); }

    virtual bool set_visible(bool value);
    virtual bool set_active(bool value);
    virtual bool set_exists(bool value);
    virtual bool set_alive(bool value);

    // The first own camera, else the first default camera; null when neither list has one.
    std::shared_ptr<PxCamera> get_camera() const;
    // Overwrites the first entry of the own list, making a one-entry list when there is none.
    virtual std::shared_ptr<PxCamera> set_camera(std::shared_ptr<PxCamera> value);
    // The own list, else the default list itself (not a copy): a reference to the holder (this
    // object's field or PxCamera::defaultCameras), so a caller that keeps it sees later changes.
    const std::shared_ptr<PxCameraList>& get_cameras() const;
    // Null returns the object to the default cameras.
    virtual std::shared_ptr<PxCameraList> set_cameras(std::shared_ptr<PxCameraList> value);

    // "(active: true | visible: true | alive: true | exists: true)"
    virtual std::string toString() const;

    // The four flags and "ID"; "kill", "revive" and "toString" as methods.
    static void defineProperties(rt::PropertyTable<PxBasic>& table);

protected:
    // Null: draw on PxCamera::defaultCameras.
    std::shared_ptr<PxCameraList> _cameras;
};

} // namespace pxl
