#pragma once
#include "pxl/system/debug/interaction/tools/Tool.h"

#include <memory>

namespace pxl
{

class PxBasic;
class PxObject;
class PxTypedGroupBase;
template <typename T> class PxTypedGroup;

// Kills the selected objects when Delete is let go; with Shift also takes them out of the current
// state's groups. It has no button: activating it deletes once and leaves no tool active.
class Eraser : public Tool
{
    RT_CLASS(Eraser, Tool, "pxl.system.debug.interaction.tools.Eraser")

    Tool& init(Interaction& brain) override;
    void update() override;
    void activate() override;

    void doDeletion(bool remove);
    void findAndDelete(PxTypedGroup<PxObject>& items, bool removeFromMemory = false);
    // Empties the item's slots in the group and in the groups nested in it, at any depth, whatever
    // their member type.
    void removeFromMemory(const std::shared_ptr<PxBasic>& item,
                          const std::shared_ptr<PxTypedGroupBase>& parent);
};

} // namespace pxl
