/*
 * Deletes the selected objects, either from the key test in update or once on activation. Both
 * paths pass through doDeletion, which kills the objects, may also pull them out of the running
 * state's group tree, and then empties the selection.
 */
#include "pxl/system/debug/interaction/tools/Eraser.h"

#include "pxl/PxG.h"
#include "pxl/PxObject.h"
#include "pxl/PxState.h"
#include "pxl/group/PxTypedGroup.h"
#include "pxl/system/debug/interaction/Interaction.h"

namespace pxl
{

namespace
{
constexpr int32_t kShift = 16;
constexpr int32_t kDelete = 46;
} // namespace

Tool& Eraser::init(Interaction& brain)
{
    Tool::init(brain);
    _name = "Eraser";
    return *this;
}

void Eraser::update()
{
    // Doesn't test isActive(), so the key doesn't depend on this tool being the active one.
    if (_brain->keyJustPressed(kDelete))
        doDeletion(_brain->keyPressed(kShift));
}

void Eraser::activate()
{
    doDeletion(_brain->keyPressed(kShift));
    _brain->setActiveTool(nullptr);
}

void Eraser::doDeletion(bool remove)
{
    if (!_brain->selectedItems)
        return;
    findAndDelete(*_brain->selectedItems, remove);
    _brain->selectedItems->clear();
}

void Eraser::findAndDelete(PxTypedGroup<PxObject>& items, bool removeFromMemory_)
{
    if (!items.members)
        return;
    // A copy: killing may run game code that changes the selection.
    const auto members = *items.members;
    for (const auto& member : members)
    {
        // Groups are passed over, so a selected group is neither killed nor removed.
        if (!member || std::dynamic_pointer_cast<PxTypedGroupBase>(member))
            continue;
        member->kill();
        if (removeFromMemory_)
            removeFromMemory(member, PxG::get_state());
    }
}

void Eraser::removeFromMemory(const std::shared_ptr<PxBasic>& item,
                              const std::shared_ptr<PxTypedGroupBase>& parent)
{
    if (!parent)
        return;
    for (int32_t i = 0; i < parent->get_length(); ++i)
    {
        std::shared_ptr<PxBasic> member = parent->getBasic(i);
        if (!member)
            continue;
        // A group is searched, never compared with the item; the loop goes on after a match, so an
        // object held by two groups leaves both.
        if (auto group = std::dynamic_pointer_cast<PxTypedGroupBase>(member))
            removeFromMemory(item, group);
        else if (member == item)
            parent->removeBasic(member);
    }
}

} // namespace pxl
