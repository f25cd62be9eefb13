#pragma once
#include "pxl/input/PxPointer.h"
#include "pxl/system/debug/Window.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace displaykit
{
class DisplayObject;
class DisplayObjectContainer;
class Graphics;
} // namespace displaykit

namespace pxl
{

class PxObject;
class PxPoint;
class PxRect;
class PxState;
class PxTypedGroupBase;
class Tool;
template <typename T> class PxTypedGroup;

// The overlay's "Tools" window: owns the pointer, mover, eraser and transform tools, the selection
// of game objects, and its own pointer and key state read from the stage's events; shows the
// active tool's cursor and outlines the selection after each draw pass (blitting only).
// Made with rt::make(container); its owner calls update each frame and destroy at the end.
class Interaction : public Window
{
public:
    std::shared_ptr<Tool> activeTool;
    // Objects of the running state. They are not owned: clearing or destroying the selection
    // never destroys them, and objects destroyed meanwhile are let go before they are read.
    std::shared_ptr<PxTypedGroup<PxObject>> selectedItems;
    // The pointer's world position plus the active tool's cursor offset.
    PxPoint* pxlPointer = nullptr;
    bool pointerJustPressed = false;
    bool pointerJustReleased = false;
    bool pointerPressed = false;
    bool shouldDrawItemsSelection = true;

    Interaction(rt::MakeToken token, const std::shared_ptr<displaykit::DisplayObjectContainer>& container);
    ~Interaction() override;
    void init() override;

    void addTool(const std::shared_ptr<Tool>& tool);
    int32_t countToolsWithUIButton() const;
    // The first tool of the class or of a subclass.
    std::shared_ptr<Tool> getTool(rt::Class toolClass) const;
    // The active tool again, or null, leaves no tool active.
    void setActiveTool(const std::shared_ptr<Tool>& tool);
    bool isActive() const;
    bool isInUse() const;
    bool keyPressed(int32_t keyCode) const;
    // The key was let go exactly one turn ago.
    bool keyJustPressed(int32_t keyCode) const;
    void clearSelection();
    void findItemsWithinState(std::vector<std::shared_ptr<PxObject>>& items,
                              const std::shared_ptr<PxState>& state, const PxRect& area) const;
    void findItemsWithinArea(std::vector<std::shared_ptr<PxObject>>& items, const PxTypedGroupBase& members,
                             const PxRect& area) const;
    // Blitting: the engine's shared canvas, cleared. Tiles: null.
    displaykit::Graphics* getDebugGraphics() const;
    // Blitting: the shared canvas drawn into the main camera's picture.
    void drawCanvasIntoCamera() const;
    void registerCustomCursor(const std::string& name, const std::shared_ptr<displaykit::BitmapData>& cursor);
    void updateCustomCursors();
    void saveSystemCursorInfo();
    void restoreSystemCursor();
    void setSystemCursorVisibility(bool visible);
    void setToolsCursorVisibility(bool visible);

    void update() override;
    void toggleVisible() override;
    void destroy() override;

    void postDraw();
    void drawItemsSelection();
    void updateMouse(displaykit::Event& event);
    void handleMouseClick(displaykit::Event& event);
    void handleKeyEvent(displaykit::Event& event);
    void handleMouseInDebugger(displaykit::Event& event);
    void handleDebuggerVisibilityChanged();
    static bool belongsToDebugger(const displaykit::DisplayObject* object);
    // A destroyed object has given its points back (it has no scroll factor any more).
    static bool wasDestroyed(const PxObject& object);

    const std::vector<std::shared_ptr<Tool>>& get_tools() const { return _tools; }
    const std::shared_ptr<displaykit::Sprite>& get_customCursor() const { return _customCursor; }
    int32_t get_turn() const { return _turn; }

protected:
    std::weak_ptr<displaykit::DisplayObjectContainer> _container;
    std::shared_ptr<displaykit::Sprite> _customCursor;
    std::vector<std::shared_ptr<Tool>> _tools;
    int32_t _turn = 2;
    std::map<int32_t, bool> _keysDown;
    std::map<int32_t, int32_t> _keysUp;
    bool _wasMouseVisible = false;
    bool _wasUsingSystemCursor = false;
    bool _debuggerInteraction = false;
    PxPointer _pxlPointer;

private:
    using Listener = rt::Delegate<void(displaykit::Event&)>;
    Listener bound(void (Interaction::*method)(displaykit::Event&));
    void listen(bool add);
    // Empties the selection's slots of objects destroyed since they were selected.
    void forgetDestroyed();

    std::weak_ptr<displaykit::Stage> eventStage_;
    bool listening_ = false;
};

} // namespace pxl
