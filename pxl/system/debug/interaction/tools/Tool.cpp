/*
 * Gives the tools their common behaviour: ties a tool to its Interaction, builds its button and
 * tooltip, and registers its cursor. A click on the button comes back through onButtonClicked to
 * setActiveTool. init has to run before setCursor, which uses _brain.
 */
#include "pxl/system/debug/interaction/tools/Tool.h"

#include "pxl/system/debug/Tooltip.h"
#include "pxl/system/debug/interaction/Interaction.h"
#include "pxl/system/ui/PxSystemButton.h"

#include "displaykit/display/BitmapData.h"
#include "runtime/Make.h"

namespace pxl
{

Tool& Tool::init(Interaction& brain)
{
    _brain = &brain;
    return *this;
}

bool Tool::isActive() const
{
    return _brain != nullptr && _brain->activeTool.get() == this && _brain->visible;
}

void Tool::setButton(rt::Class iconClass)
{
    std::shared_ptr<displaykit::BitmapData> icon;
    if (iconClass != nullptr && iconClass->createAtXY)
        icon = std::dynamic_pointer_cast<displaykit::BitmapData>(iconClass->createAtXY(0, 0));
    // Held weakly, since the tool holds the button and a strong reference in its callback would
    // keep both alive. shared_from_this needs a tool already owned by a shared_ptr, so this can't
    // run from a constructor.
    std::weak_ptr<Tool> self = std::static_pointer_cast<Tool>(shared_from_this());
    button = rt::make<PxSystemButton>(
        icon,
        [self]
        {
            if (auto tool = self.lock())
                tool->onButtonClicked();
        },
        true);
    button->set_toggled(true);
    if (buttonTooltip_)
        Tooltip::removeOverlay(buttonTooltip_);
    // A shortcut is added in brackets, as in Mover (Shift).
    buttonTooltip_ = Tooltip::add(button, _shortcut ? _name + " (" + *_shortcut + ")" : _name);
}

void Tool::destroy()
{
    if (buttonTooltip_)
        Tooltip::removeOverlay(buttonTooltip_);
    buttonTooltip_ = nullptr;
}

void Tool::setCursor(const std::shared_ptr<displaykit::BitmapData>& cursor_)
{
    cursor = cursor_;
    _brain->registerCustomCursor(_name, cursor);
}

void Tool::onButtonClicked()
{
    _brain->setActiveTool(std::static_pointer_cast<Tool>(shared_from_this()));
}

} // namespace pxl
