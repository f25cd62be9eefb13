/*
 * Finds the group an object stands for, and asks a group's members in slot order, through a
 * callback that does the actual test, whether one overlaps a point.
 */
#include "pxl/group/PxTypedGroupBase.h"

namespace pxl
{

bool PxTypedGroupBase::overlaps(const OverlapCallback& callback,
                                const std::shared_ptr<PxTypedGroupBase>& group, double x, double y,
                                bool inScreenSpace, const std::shared_ptr<PxCamera>& camera)
{
    if (!group)
        return false;
    // The length is read once: members appended by a callback are not asked.
    const int32_t length = group->length;
    for (int32_t i = 0; i < length; ++i)
    {
        // Sharing ownership keeps the member alive if the callback removes it; a slot lost
        // meanwhile reads as null.
        std::shared_ptr<PxBasic> member = group->getBasic(i);
        if (member && callback(member, x, y, inScreenSpace, camera))
            return true;
    }
    return false;
}

std::shared_ptr<PxTypedGroupBase>
PxTypedGroupBase::resolveGroup(const std::shared_ptr<PxBasic>& objectOrGroup)
{
    if (!objectOrGroup)
        return nullptr;
    switch (objectOrGroup->pxlType)
    {
    case PxType::GROUP:
        return std::dynamic_pointer_cast<PxTypedGroupBase>(objectOrGroup);
    case PxType::SPRITEGROUP:
        // IPxGroupHolder does not derive from PxBasic, so this is a run-time cross-cast; a
        // destroyed sprite group gives null.
        if (auto* holder = dynamic_cast<IPxGroupHolder*>(objectOrGroup.get()))
            return holder->get_heldGroup();
        return nullptr;
    default:
        return nullptr;
    }
}

} // namespace pxl
