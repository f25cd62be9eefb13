/*
 * Keeps a static list of tooltip boxes beside a weak reference to the container they are shown in.
 * A box made by add enters both, and the two ways of removing one find it by its owner or by the
 * box itself.
 */
#include "pxl/system/debug/Tooltip.h"

#include "pxl/system/debug/TooltipOverlay.h"

#include "runtime/Make.h"

#include <algorithm>

namespace pxl
{

namespace
{
// A box belongs to null when it was made without an owner (not when its owner has gone).
bool ownedBy(const TooltipOverlay& box, const std::shared_ptr<displaykit::Sprite>& element)
{
    if (element)
        return box.owner.lock() == element;
    // An expired weak pointer still differs from an empty one in owner order, so a box whose owner
    // has died is not taken for one made without an owner.
    const std::weak_ptr<displaykit::Sprite> none;
    return !box.owner.owner_before(none) && !none.owner_before(box.owner);
}
} // namespace

void Tooltip::init(const std::shared_ptr<displaykit::Sprite>& container)
{
    _container = container;
}

std::shared_ptr<TooltipOverlay> Tooltip::add(const std::shared_ptr<displaykit::Sprite>& element,
                                             const std::string& text)
{
    auto box = rt::make<TooltipOverlay>(element, text);
    if (auto container = _container.lock())
        container->addChild(box);
    _tooltips.push_back(box);
    return box;
}

void Tooltip::remove(const std::shared_ptr<displaykit::Sprite>& element)
{
    for (auto it = _tooltips.begin(); it != _tooltips.end(); ++it)
    {
        if (!ownedBy(**it, element))
            continue;
        // Holds the box past the erase, which may drop the last other reference before destroy
        // runs.
        std::shared_ptr<TooltipOverlay> box = *it;
        _tooltips.erase(it);
        box->destroy();
        return;
    }
}

void Tooltip::removeOverlay(const std::shared_ptr<TooltipOverlay>& box)
{
    auto it = std::find(_tooltips.begin(), _tooltips.end(), box);
    if (it == _tooltips.end())
        return;
    _tooltips.erase(it);
    if (displaykit::DisplayObjectContainer* parent = box->get_parent())
        parent->removeChild(box);
    box->destroy();
}

void Tooltip::reset()
{
    _tooltips.clear();
    _container.reset();
}

} // namespace pxl
