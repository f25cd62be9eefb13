#pragma once
#include "pxl/PxBasic.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace pxl
{

class PxTypedGroupBase;

// An object that is walked as the group it carries (the sprite group, kind SPRITEGROUP).
class IPxGroupHolder
{
public:
    virtual ~IPxGroupHolder() = default;
    virtual std::shared_ptr<PxTypedGroupBase> get_heldGroup() const = 0;
};

// What every group offers whatever its member type, for code that meets groups through
// resolveGroup: the slot counts, members as basic objects and the recursive walks.
class PxTypedGroupBase : public PxBasic
{
    RT_CLASS(PxTypedGroupBase, PxBasic, "pxl.group.PxTypedGroupBase")

public:
    // Which members a walk visits: every one, exists and alive, not alive, exists.
    enum class MemberFilter
    {
        Any,
        Alive,
        Dead,
        Exists,
    };
    using BasicFunction = std::function<void(const std::shared_ptr<PxBasic>&)>;
    // (member, x, y, inScreenSpace, camera) -> whether the member overlaps.
    using OverlapCallback = std::function<bool(const std::shared_ptr<PxBasic>&, double, double, bool,
                                               const std::shared_ptr<PxCamera>&)>;

    // Number of slots, empty ones included.
    int32_t get_length() const { return length; }
    // 0 means unlimited.
    int32_t get_maxSize() const { return maxSize; }

    // The entry at index; null for an empty slot, an index outside the list or a destroyed group.
    virtual std::shared_ptr<PxBasic> getBasic(int32_t index) const = 0;
    // remove() for an object met as a basic object: empties its slot when it is of the member type
    // and in the group. Null when it is not removed.
    virtual std::shared_ptr<PxBasic> removeBasic(const std::shared_ptr<PxBasic>& basic) = 0;
    // The forEach family on basic objects: members that pass the filter, each after the members
    // of its own group when recursing. Members that are not of a function's type are passed over.
    virtual void forEachBasic(MemberFilter filter, const BasicFunction& function, bool recurse = false) = 0;

    // True as soon as the callback accepts a member; later members are not asked. Null group: false.
    static bool overlaps(const OverlapCallback& callback, const std::shared_ptr<PxTypedGroupBase>& group,
                         double x, double y, bool inScreenSpace, const std::shared_ptr<PxCamera>& camera);
    // The group itself for kind GROUP, the carried group for kind SPRITEGROUP, else null.
    static std::shared_ptr<PxTypedGroupBase> resolveGroup(const std::shared_ptr<PxBasic>& objectOrGroup);

protected:
    PxTypedGroupBase() { pxlType = PxType::GROUP; }

    static bool passes(MemberFilter filter, const PxBasic& member)
    {
        switch (filter)
        {
        case MemberFilter::Any:
            return true;
        case MemberFilter::Alive:
            return member.exists && member.alive;
        case MemberFilter::Dead:
            return !member.alive;
        case MemberFilter::Exists:
            return member.exists;
        }
        return false;
    }

    int32_t maxSize = 0;
    // Equals the number of entries of the member list until the group is destroyed.
    int32_t length = 0;
    // The slot a full group's recycle hands out next.
    int32_t _marker = 0;
};

} // namespace pxl
