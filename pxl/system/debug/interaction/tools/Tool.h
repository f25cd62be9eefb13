#pragma once
#include "pxl/util/IPxDestroyable.h"
#include "runtime/Class.h"

#include "displaykit/display/Sprite.h"

#include <memory>
#include <optional>
#include <string>

namespace displaykit
{
class BitmapData;
}

namespace pxl
{

class Interaction;
class PxSystemButton;
class TooltipOverlay;

// The base of the Tools window's tools: a name, an optional shortcut text, a toolbar button with a
// tooltip, a cursor, and the hooks the window drives. All input comes through the window.
class Tool : public displaykit::Sprite, public IPxDestroyable, public rt::Object
{
    RT_CLASS(Tool, rt::Object, "pxl.system.debug.interaction.tools.Tool")

    std::shared_ptr<PxSystemButton> button;
    std::shared_ptr<displaykit::BitmapData> cursor;
    // The registered cursor to show; "" is the tool's own (registered under its name).
    std::string cursorInUse;

    // Keeps the window; subclasses call it first, then set their name, shortcut, button and cursor.
    virtual Tool& init(Interaction& brain);
    virtual void update() {}
    virtual void draw() {}
    virtual void activate() {}
    virtual void deactivate() {}
    // Takes the button's tooltip box away; subclasses call it first.
    void destroy() override;

    // The window's active tool is this one and the window is shown.
    bool isActive() const;
    // A toggle button showing a new icon of the class (made with the size 0 by 0), with the name
    // and shortcut as its tooltip; it starts toggled (dimmed).
    void setButton(rt::Class iconClass);
    void setCursor(const std::shared_ptr<displaykit::BitmapData>& cursor);
    void setCursorInUse(const std::string& name) { cursorInUse = name; }
    void useDefaultCursor() { cursorInUse = ""; }
    void onButtonClicked();
    const std::string& getName() const { return _name; }

protected:
    std::string _name = "(Unknown tool)";
    std::optional<std::string> _shortcut;
    Interaction* _brain = nullptr;

private:
    std::shared_ptr<TooltipOverlay> buttonTooltip_;
};

} // namespace pxl
