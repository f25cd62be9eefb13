#pragma once
#include "pxl/system/debug/interaction/tools/Tool.h"

namespace pxl
{

class PxPoint;

// Drags the selected objects with the pointer, as the active tool or while Shift is held.
class Mover : public Tool
{
    RT_CLASS(Mover, Tool, "pxl.system.debug.interaction.tools.Mover")

    ~Mover() override;

    Tool& init(Interaction& brain) override;
    void update() override;

    void startDragging();
    // Moves every selected object by the pointer's travel since the mover last ran.
    void doDragging();
    void stopDragging() { _dragging = false; }

    bool get_dragging() const { return _dragging; }

protected:
    bool _dragging = false;
    PxPoint* _lastCursorPosition = nullptr;
};

} // namespace pxl
