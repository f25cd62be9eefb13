#pragma once
#include "pxl/system/debug/interaction/tools/Tool.h"

#include <memory>
#include <vector>

namespace pxl
{

class PxObject;
class PxPoint;
class PxRect;

// The selection tool: a click or a dragged rectangle selects the visible sprites of the running
// state; with Control held each found object flips in or out of the selection.
class Pointer : public Tool
{
    RT_CLASS(Pointer, Tool, "pxl.system.debug.interaction.tools.Pointer")

    Pointer();
    ~Pointer() override;

    Tool& init(Interaction& brain) override;
    void update() override;
    void draw() override;

    void startSelection();
    void stopSelection(bool findItems = true);
    // Ends the rectangle without a search; the release that follows keeps the selection.
    void cancelSelection();
    void calculateSelectionArea();
    void handleItemAddition(const std::vector<std::shared_ptr<PxObject>>& items);
    void updateConsoleSelection() {}

    bool get_selectionHappening() const { return _selectionHappening; }
    const PxRect& get_selectionArea() const { return *_selectionArea; }

protected:
    PxPoint* _selectionStartPoint;
    PxPoint* _selectionEndPoint;
    bool _selectionHappening = false;
    bool _selectionCancelled = false;
    PxRect* _selectionArea;
    // Held weakly: the objects belong to their state, and one destroyed since it was found is
    // passed over.
    std::vector<std::weak_ptr<PxObject>> _itemsInSelectionArea;

private:
    // The found objects that are still there and not destroyed.
    std::vector<std::shared_ptr<PxObject>> liveItemsInSelectionArea() const;
};

} // namespace pxl
