/*
 * Turns a press, drag and release into a change of the selection. The press stores the start
 * point, each update during the drag moves the end point and recomputes the area, and the release
 * searches the state within that area and hands the finds to handleItemAddition. The finds are
 * held weakly between the search and their use, and draw outlines the area while the selection is
 * under way.
 */
#include "pxl/system/debug/interaction/tools/Pointer.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxObject.h"
#include "pxl/group/PxTypedGroup.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/debug/interaction/Interaction.h"
#include "pxl/system/debug/interaction/tools/GraphicCursorCross.h"

#include "displaykit/display/Graphics.h"

#include <algorithm>

namespace pxl
{

Pointer::Pointer()
    : _selectionStartPoint(PxPoint::get()), _selectionEndPoint(PxPoint::get()), _selectionArea(PxRect::get())
{
}

Pointer::~Pointer()
{
    _selectionStartPoint->put();
    _selectionEndPoint->put();
    _selectionArea->put();
}

Tool& Pointer::init(Interaction& brain)
{
    Tool::init(brain);
    _name = "Pointer";
    setButton(rt::classOf<GraphicCursorCross>());
    setCursor(std::make_shared<GraphicCursorCross>(0, 0));
    return *this;
}

void Pointer::update()
{
    if (!isActive())
        return;
    if (_brain->pointerJustPressed && !_selectionHappening)
        startSelection();
    if (_selectionHappening)
    {
        _selectionEndPoint->set(_brain->pxlPointer->get_x(), _brain->pxlPointer->get_y());
        calculateSelectionArea();
    }
    if (_brain->pointerJustReleased)
    {
        if (_selectionHappening)
            stopSelection(true);
        // An empty result clears the selection, unless key 17 (Control) is held or the rectangle
        // was cancelled, as when the mover takes over the drag.
        if (const auto items = liveItemsInSelectionArea(); !items.empty())
            handleItemAddition(items);
        else if (!_brain->keyPressed(17) && !_selectionCancelled)
            _brain->clearSelection();
    }
}

void Pointer::startSelection()
{
    _selectionHappening = true;
    _selectionCancelled = false;
    _selectionStartPoint->set(_brain->pxlPointer->get_x(), _brain->pxlPointer->get_y());
    // Old finds go now, so a cancelled rectangle, which never searches, has none left to select on
    // release.
    _itemsInSelectionArea.clear();
}

void Pointer::stopSelection(bool findItems)
{
    if (!_selectionHappening)
        return;
    _selectionEndPoint->set(_brain->pxlPointer->get_x(), _brain->pxlPointer->get_y());
    calculateSelectionArea();
    if (findItems)
    {
        std::vector<std::shared_ptr<PxObject>> found;
        // The search has to run before the area is zeroed below.
        _brain->findItemsWithinState(found, PxG::get_state(), *_selectionArea);
        _itemsInSelectionArea.assign(found.begin(), found.end());
    }
    _selectionHappening = false;
    _selectionArea->set(0, 0, 0, 0);
}

void Pointer::cancelSelection()
{
    if (!_selectionHappening)
        return;
    _selectionCancelled = true;
    stopSelection(false);
}

void Pointer::calculateSelectionArea()
{
    double x = _selectionStartPoint->get_x();
    double y = _selectionStartPoint->get_y();
    double width = _selectionEndPoint->get_x() - x;
    double height = _selectionEndPoint->get_y() - y;
    // Dragging left or up gives a negative size, so the corner moves to the end point: from (50,
    // 40) to (20, 70) gives x 20, y 40, width 30, height 30.
    if (width < 0)
    {
        width = -width;
        x = _selectionEndPoint->get_x();
    }
    if (height < 0)
    {
        height = -height;
        y = _selectionEndPoint->get_y();
    }
    _selectionArea->set(x, y, width, height);
}

void Pointer::handleItemAddition(const std::vector<std::shared_ptr<PxObject>>& items)
{
    const bool adding = _brain->keyPressed(17);
    if (items.empty())
        return;
    if (!adding)
        _brain->clearSelection();
    for (const auto& item : items)
    {
        auto& selection = *_brain->selectedItems;
        // With Control held, an object already selected is taken out; without it the selection was
        // just cleared, so everything found is added.
        if (adding && selection.members &&
            std::find(selection.members->begin(), selection.members->end(), item) != selection.members->end())
            selection.remove(item);
        else
            selection.add(item);
    }
}

std::vector<std::shared_ptr<PxObject>> Pointer::liveItemsInSelectionArea() const
{
    std::vector<std::shared_ptr<PxObject>> items;
    for (const auto& found : _itemsInSelectionArea)
        if (auto item = found.lock(); item && !Interaction::wasDestroyed(*item))
            items.push_back(std::move(item));
    return items;
}

void Pointer::draw()
{
    displaykit::Graphics* gfx = _brain->getDebugGraphics();
    if (gfx == nullptr)
        return;
    if (_selectionHappening && PxG::camera)
    {
        // The area is in world coordinates; subtracting the scroll gives the camera's, so x 500
        // with scroll 480 is drawn at 20.
        gfx->lineStyle(0.9, 0xBB0000, 1);
        gfx->drawRect(_selectionArea->x - PxG::camera->scroll->get_x(),
                      _selectionArea->y - PxG::camera->scroll->get_y(), _selectionArea->width,
                      _selectionArea->height);
    }
    _brain->drawCanvasIntoCamera();
}

} // namespace pxl
