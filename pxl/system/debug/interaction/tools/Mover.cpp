/*
 * Moves the selection by the pointer's travel between updates. The first update with the pointer
 * down only starts the drag, later ones shift the objects, and a release ends it; the pointer
 * position stored at the end of one update is the base for the next.
 */
#include "pxl/system/debug/interaction/tools/Mover.h"

#include "pxl/PxObject.h"
#include "pxl/group/PxTypedGroup.h"
#include "pxl/math/PxPoint.h"
#include "pxl/system/debug/interaction/Interaction.h"
#include "pxl/system/debug/interaction/tools/GraphicMoverTool.h"
#include "pxl/system/debug/interaction/tools/Pointer.h"

namespace pxl
{

namespace
{
constexpr int32_t kShift = 16;
}

Mover::~Mover()
{
    if (_lastCursorPosition)
        _lastCursorPosition->put();
}

Tool& Mover::init(Interaction& brain)
{
    Tool::init(brain);
    if (!_lastCursorPosition)
        _lastCursorPosition = PxPoint::get();
    // The name and shortcut are set before setButton and setCursor, which read them for the
    // tooltip and the cursor's registration.
    _name = "Mover";
    _shortcut = "Shift";
    setButton(rt::classOf<GraphicMoverTool>());
    setCursor(std::make_shared<GraphicMoverTool>(0, 0));
    return *this;
}

void Mover::update()
{
    if (!isActive() && !_brain->keyPressed(kShift))
        return;
    if (_brain->pointerPressed)
    {
        if (!_dragging)
            startDragging();
        else
            doDragging();
    }
    else if (_brain->pointerJustReleased)
    {
        _dragging = false;
    }
    // Stored after doDragging has used the old value: from 100 to 104 the objects move by 4, while
    // storing first would make every step 0.
    _lastCursorPosition->set(_brain->pxlPointer->get_x(), _brain->pxlPointer->get_y());
}

void Mover::startDragging()
{
    if (_dragging)
        return;
    _dragging = true;
    // When Shift drags under the pointer tool, the same press may have begun a selection
    // rectangle, which has to be dropped.
    if (!isActive())
        if (auto pointer = std::dynamic_pointer_cast<Pointer>(_brain->activeTool))
            pointer->cancelSelection();
}

void Mover::doDragging()
{
    const double dx = _brain->pxlPointer->get_x() - _lastCursorPosition->get_x();
    const double dy = _brain->pxlPointer->get_y() - _lastCursorPosition->get_y();
    const auto& selection = *_brain->selectedItems;
    if (!selection.members)
        return;
    for (const auto& item : *selection.members)
    {
        if (!item)
            continue;
        item->set_x(item->get_x() + dx);
        item->set_y(item->get_y() + dy);
    }
}

} // namespace pxl
