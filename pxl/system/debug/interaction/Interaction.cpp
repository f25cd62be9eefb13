/*
 * Hosts the debugger's interactive tools: it lays out their buttons, keeps mouse and key state for
 * them, and draws over the game. Event handlers record pointer flags, key maps and positions;
 * update() then runs the tools and clears the one-turn flags, and postDraw() draws the tools and
 * the selection outlines. setActiveTool() switches the tool and, with it, the cursor and the
 * game's mouse input. Objects destroyed in the meantime are dropped from the shared selection
 * before tools run. init() needs a shared owner, and destroy() removes the listeners init() added.
 */
#include "pxl/system/debug/interaction/Interaction.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxObject.h"
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "pxl/PxSubState.h"
#include "pxl/group/PxTypedGroup.h"
#include "pxl/input/mouse/PxMouse.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/debug/GraphicInteractive.h"
#include "pxl/system/debug/PxDebugger.h"
#include "pxl/system/debug/interaction/tools/Eraser.h"
#include "pxl/system/debug/interaction/tools/Mover.h"
#include "pxl/system/debug/interaction/tools/Pointer.h"
#include "pxl/system/debug/interaction/tools/Transform.h"
#include "pxl/system/frontEnds/DebuggerFrontEnd.h"
#include "pxl/system/frontEnds/SignalFrontEnd.h"
#include "pxl/system/scaleModes/BaseScaleMode.h"
#include "pxl/system/ui/PxSystemButton.h"
#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/PxSpriteUtil.h"

#include "displaykit/Lib.h"
#include "displaykit/display/Bitmap.h"
#include "displaykit/display/Stage.h"
#include "displaykit/events/KeyboardEvent.h"
#include "displaykit/events/MouseEvent.h"
#include "runtime/Make.h"

#include <cmath>

namespace pxl
{

namespace
{

using ME = displaykit::MouseEvent;
using KE = displaykit::KeyboardEvent;

// Bound weakly, so the signal does not keep the window alive. Adding and removing both build their
// delegate here, so that the two name the same object and method.
rt::Delegate<void()> postDrawListener(const std::shared_ptr<Interaction>& self)
{
    return rt::Delegate<void()>::bind(std::weak_ptr<Interaction>(self), &Interaction::postDraw);
}

rt::Delegate<void()> visibilityListener(const std::shared_ptr<Interaction>& self)
{
    return rt::Delegate<void()>::bind(std::weak_ptr<Interaction>(self),
                                      &Interaction::handleDebuggerVisibilityChanged);
}

} // namespace

// The window is neither resizable nor closable, so its buttons alone decide its size through
// addTool(). Tools and listeners wait for init(), since binding them needs shared_from_this().
Interaction::Interaction(rt::MakeToken token,
                         const std::shared_ptr<displaykit::DisplayObjectContainer>& container)
    : Window(token, "Tools", std::make_shared<GraphicInteractive>(0, 0), 40, 25, false)
{
    selectedItems = rt::make<PxTypedGroup<PxObject>>();
    // Taken from the point pool, so it has to be given back with put(): destroy() does so, and the
    // destructor covers a window that was not destroyed first.
    pxlPointer = PxPoint::get();
    reposition(2, 100);
    _container = container;
    _customCursor = displaykit::Sprite::create();
    _customCursor->mouseEnabled = false;
    if (container)
        container->addChild(_customCursor);
}

Interaction::~Interaction()
{
    if (pxlPointer)
        pxlPointer->put();
}

void Interaction::init()
{
    Window::init();
    // The order here fixes the button slots as well as the order in which tools update and draw.
    addTool(std::make_shared<Pointer>());
    addTool(std::make_shared<Mover>());
    addTool(std::make_shared<Eraser>());
    addTool(std::make_shared<Transform>());
    listen(true);
}

Interaction::Listener Interaction::bound(void (Interaction::*method)(displaykit::Event&))
{
    return Listener::bind(
        std::weak_ptr<Interaction>(std::static_pointer_cast<Interaction>(shared_from_this())), method);
}

// Adds or removes the whole set of listeners, so the two directions cannot drift apart. It calls
// shared_from_this(), so it must run while a shared owner exists and not from the destructor.
void Interaction::listen(bool add)
{
    auto self = std::static_pointer_cast<Interaction>(shared_from_this());
    if (add)
    {
        if (PxG::signals)
            PxG::signals->postDraw.add(postDrawListener(self));
        if (PxG::debugger)
            PxG::debugger->visibilityChanged->add(visibilityListener(self));
        // The stage is remembered weakly when adding, so removal goes to the same stage even if
        // the current one has changed or gone.
        if (displaykit::Lib::current)
            if (displaykit::Stage* stage = displaykit::Lib::current->get_stage())
                eventStage_ = std::static_pointer_cast<displaykit::Stage>(stage->shared_from_this());
    }
    else
    {
        if (PxG::signals)
            PxG::signals->postDraw.remove(postDrawListener(self));
        if (PxG::debugger)
            PxG::debugger->visibilityChanged->remove(visibilityListener(self));
    }
    const std::pair<const char*, Listener> stageEntries[] = {
        {ME::MOUSE_MOVE, bound(&Interaction::updateMouse)},
        {ME::MOUSE_DOWN, bound(&Interaction::handleMouseClick)},
        {ME::MOUSE_UP, bound(&Interaction::handleMouseClick)},
        {KE::KEY_DOWN, bound(&Interaction::handleKeyEvent)},
        {KE::KEY_UP, bound(&Interaction::handleKeyEvent)},
    };
    auto each = [add](displaykit::EventDispatcher& target, const char* type, const Listener& listener)
    {
        if (add)
            target.addEventListener(type, listener);
        else
            target.removeEventListener(type, listener);
    };
    if (auto stage = eventStage_.lock())
        for (const auto& [type, listener] : stageEntries)
            each(*stage, type, listener);
    // Over and out events are taken from the debugger's container, not the stage, because they
    // tell whether the pointer is on the debugger itself.
    if (auto container = _container.lock())
        for (const char* type : {ME::MOUSE_OVER, ME::MOUSE_OUT})
            each(*container, type, bound(&Interaction::handleMouseInDebugger));
    listening_ = add;
}

void Interaction::addTool(const std::shared_ptr<Tool>& tool)
{
    // Runs before the button check, so a button made by the tool's init() is seen. A tool without
    // a button is still kept and updated, but takes no slot.
    tool->init(*this);
    _tools.push_back(tool);
    if (!tool->button)
        return;
    // The new tool is already in the list and counts itself. Buttons fill two columns: the third
    // gives lines = 2 and slot = 3 / 2 = 1, so x = 10 and y = 40; the fourth gives slot 2, so x =
    // 35 on the same line.
    const int32_t count = countToolsWithUIButton();
    const int32_t lines = (count + 1) / 2;
    const int32_t slot = count / lines;
    tool->button->x = 25 * slot - 15;
    tool->button->y = 20 * lines;
    addChild(tool->button);
    // One button needs a width of 35; from the second on both columns are in use and the width
    // stays 60, while the height grows by 25 per line.
    resize(count == 1 ? 25 * count + 10 : 60, 25 * lines + 10);
}

int32_t Interaction::countToolsWithUIButton() const
{
    int32_t count = 0;
    for (const auto& tool : _tools)
        if (tool->button)
            ++count;
    return count;
}

// Gives the first tool in adding order that is an instance of the class, or null when there is
// none.
std::shared_ptr<Tool> Interaction::getTool(rt::Class toolClass) const
{
    for (const auto& tool : _tools)
        if (rt::isInstance(tool.get(), toolClass))
            return tool;
    return nullptr;
}

// Choosing the tool that is already active switches it off, and null switches off whichever is
// active. The old tool is deactivated before the new one is activated. Buttons read the other way
// round: toggled means the tool is not active.
void Interaction::setActiveTool(const std::shared_ptr<Tool>& tool)
{
    forgetDestroyed();
    if (activeTool)
    {
        activeTool->deactivate();
        if (activeTool->button)
            activeTool->button->set_toggled(true);
    }
    if (tool == activeTool)
    {
        activeTool = nullptr;
        setSystemCursorVisibility(true);
    }
    else
    {
        // Set before updateCustomCursors() below, which reads activeTool to pick the cursor.
        activeTool = tool;
        if (tool)
        {
            setToolsCursorVisibility(true);
            if (tool->button)
                tool->button->set_toggled(false);
            tool->activate();
            updateCustomCursors();
        }
        else
        {
            setSystemCursorVisibility(true);
        }
    }
    // The game's mouse is off only while a tool is active and both debugger and window are
    // visible, so clicks meant for a tool do not reach the game.
    if (PxG::mouse)
        PxG::mouse->enabled = !isInUse();
}

bool Interaction::isActive() const
{
    return PxG::debugger && PxG::debugger->get_visible() && visible;
}

bool Interaction::isInUse() const
{
    return isActive() && activeTool != nullptr;
}

bool Interaction::keyPressed(int32_t keyCode) const
{
    auto found = _keysDown.find(keyCode);
    return found != _keysDown.end() && found->second;
}

// Goes by the release stamp in _keysUp: a key let go at turn 7 gives true while _turn is 8. A key
// without a stamp counts as released at turn 0.
bool Interaction::keyJustPressed(int32_t keyCode) const
{
    auto found = _keysUp.find(keyCode);
    const int32_t released = found == _keysUp.end() ? 0 : found->second;
    return _turn - released == 1;
}

void Interaction::clearSelection()
{
    if (selectedItems)
        selectedItems->clear();
}

// Objects can be destroyed while selected, and the group would still hold them. This runs before
// tools are switched, updated or drawn. Empty slots in the member list are skipped.
void Interaction::forgetDestroyed()
{
    if (!selectedItems || !selectedItems->members)
        return;
    for (auto& member : *selectedItems->members)
        if (member && wasDestroyed(*member))
            selectedItems->remove(member);
}

// Appends to items, the state's own finds first, then those of its nested substates, down to the
// last one.
void Interaction::findItemsWithinState(std::vector<std::shared_ptr<PxObject>>& items,
                                       const std::shared_ptr<PxState>& state, const PxRect& area) const
{
    if (!state)
        return;
    findItemsWithinArea(items, *state, area);
    if (state->subState)
        findItemsWithinState(items, state->subState, area);
}

void Interaction::findItemsWithinArea(std::vector<std::shared_ptr<PxObject>>& items,
                                      const PxTypedGroupBase& members, const PxRect& area) const
{
    // Runs from the last member to the first, so later members come earlier in the result. A
    // hidden or non-existing group is skipped with all its contents.
    for (int32_t i = members.get_length() - 1; i >= 0; --i)
    {
        std::shared_ptr<PxBasic> member = members.getBasic(i);
        if (!member || !member->visible || !member->exists)
            continue;
        if (auto group = PxTypedGroupBase::resolveGroup(member))
        {
            findItemsWithinArea(items, *group, area);
            continue;
        }
        auto sprite = std::dynamic_pointer_cast<PxSprite>(member);
        if (!sprite)
            continue;
        PxRect* hitbox = sprite->getHitbox();
        // The comparisons are strict, so touching edges do not overlap: a hitbox from 0 to 10
        // misses an area starting at 10. The result is worked out before put() gives the rectangle
        // back.
        const bool overlaps = hitbox->x + hitbox->width > area.x && area.x + area.width > hitbox->x &&
                              hitbox->y + hitbox->height > area.y && area.y + area.height > hitbox->y;
        hitbox->put();
        if (overlaps)
            items.push_back(sprite);
    }
}

// Each successful call clears the one shared canvas, so a caller must finish with
// drawCanvasIntoCamera() before anyone asks for it again. Null means there is nothing to draw on,
// and callers must check for it.
displaykit::Graphics* Interaction::getDebugGraphics() const
{
    if (!PxG::renderBlit || !PxSpriteUtil::nativeGfx)
        return nullptr;
    PxSpriteUtil::nativeGfx->clear();
    return PxSpriteUtil::nativeGfx.get();
}

void Interaction::drawCanvasIntoCamera() const
{
    if (PxG::renderBlit && PxG::camera && PxG::camera->buffer && PxSpriteUtil::nativeGfxSprite)
        PxG::camera->buffer->draw(*PxSpriteUtil::nativeGfxSprite);
}

// Stores the picture in a hidden, named child of the cursor sprite. updateCustomCursors() finds it
// by that name, so it must equal the tool's getName() or its cursorInUse.
void Interaction::registerCustomCursor(const std::string& name,
                                       const std::shared_ptr<displaykit::BitmapData>& cursor)
{
    if (!cursor || !_customCursor)
        return;
    auto holder = displaykit::Sprite::create();
    holder->visible = false;
    holder->name = name;
    holder->addChild(displaykit::Bitmap::create(cursor));
    _customCursor->addChild(holder);
}

void Interaction::updateCustomCursors()
{
    // The system cursor returns while the pointer is over the debugger, so its windows can be used
    // without leaving the tool.
    if (!activeTool || _debuggerInteraction || !activeTool->cursor)
    {
        if (PxG::mouse)
            PxG::mouse->set_useSystemCursor(true);
        return;
    }
    const std::string name =
        activeTool->cursorInUse.empty() ? activeTool->getName() : activeTool->cursorInUse;
    // Shows the child with the wanted name and hides the others; a name that was not registered
    // leaves no child visible.
    if (_customCursor)
        for (const auto& child : _customCursor->children())
            child->visible = child->name == name;
    if (PxG::mouse && PxG::mouse->get_visible())
        PxG::mouse->set_visible(false);
}

// The saved pair is what restoreSystemCursor() puts back, so it has to be taken as the debugger
// opens, before a tool changes the cursor.
void Interaction::saveSystemCursorInfo()
{
    if (!PxG::mouse)
        return;
    _wasMouseVisible = PxG::mouse->get_visible();
    _wasUsingSystemCursor = PxG::mouse->get_useSystemCursor();
}

void Interaction::restoreSystemCursor()
{
    if (PxG::mouse)
    {
        PxG::mouse->set_useSystemCursor(_wasUsingSystemCursor);
        PxG::mouse->set_visible(_wasMouseVisible);
    }
    if (_customCursor)
        _customCursor->visible = false;
}

void Interaction::setSystemCursorVisibility(bool show)
{
    if (PxG::mouse)
        PxG::mouse->set_useSystemCursor(show);
    if (_customCursor)
        _customCursor->visible = !show;
}

// Unlike setSystemCursorVisibility(), this turns the system cursor off whatever the value of show,
// so passing false leaves neither cursor showing. Hiding also hides the children, and
// updateCustomCursors() picks one again.
void Interaction::setToolsCursorVisibility(bool show)
{
    if (PxG::mouse)
        PxG::mouse->set_useSystemCursor(false);
    if (!_customCursor)
        return;
    _customCursor->visible = show;
    if (!show)
        for (const auto& child : _customCursor->children())
            child->visible = false;
}

void Interaction::update()
{
    if (!isActive())
        return;
    forgetDestroyed();
    updateCustomCursors();
    // Tools update whether or not they are active. Going by index keeps the loop valid if a tool's
    // update() adds another tool, which could invalidate iterators.
    for (size_t i = 0; i < _tools.size(); ++i)
        _tools[i]->update();
    // The turn and the two flags change only after the tools have run, so a press or release
    // recorded earlier is still there for them and is gone on the next turn.
    _turn++;
    pointerJustPressed = false;
    pointerJustReleased = false;
}

void Interaction::toggleVisible()
{
    Window::toggleVisible();
    if (!visible)
    {
        // visible is already false here, so isInUse() is false and the game's mouse is enabled
        // again. The saved cursor state is restored afterwards, because setActiveTool() switches
        // the system cursor on regardless of what was saved.
        setActiveTool(nullptr);
        restoreSystemCursor();
    }
}

void Interaction::destroy()
{
    // Listeners go first, so no event reaches half-released parts. The flag skips this when init()
    // never ran or destroy() already did.
    if (listening_)
        listen(false);
    if (_customCursor)
    {
        // The cursor sprite was added to the debugger's container rather than to this window, so
        // it has to be taken out separately.
        if (displaykit::DisplayObjectContainer* parent = _customCursor->get_parent())
            parent->removeChild(_customCursor);
        _customCursor->removeChildren();
        _customCursor = nullptr;
    }
    for (const auto& tool : _tools)
        if (tool)
            tool->destroy();
    _tools.clear();
    activeTool = nullptr;
    // The selected objects belong to their state: the group lets them go before it is destroyed.
    if (selectedItems)
    {
        selectedItems->clear();
        selectedItems->destroy();
        selectedItems = nullptr;
    }
    if (pxlPointer)
        pxlPointer = PxDestroyUtil::put(pxlPointer);
    _keysDown.clear();
    _keysUp.clear();
    Window::destroy();
}

void Interaction::postDraw()
{
    if (!isActive())
        return;
    forgetDestroyed();
    for (size_t i = 0; i < _tools.size(); ++i)
        _tools[i]->draw();
    // Comes after the tools' own drawing because fetching the debug graphics clears the shared
    // canvas.
    if (shouldDrawItemsSelection)
        drawItemsSelection();
}

void Interaction::drawItemsSelection()
{
    displaykit::Graphics* gfx = getDebugGraphics();
    if (gfx == nullptr || !selectedItems || !selectedItems->members || !PxG::camera)
        return;
    for (const auto& member : *selectedItems->members)
    {
        if (!member || wasDestroyed(*member) || !member->isOnScreen())
            continue;
        gfx->lineStyle(0.9, 0xFF0000, 1);
        // World positions become camera positions by subtracting the scroll: an object at x 500
        // with a scroll of 420 is outlined at 80.
        gfx->drawRect(member->get_x() - PxG::camera->scroll->get_x(),
                      member->get_y() - PxG::camera->scroll->get_y(), member->get_width(),
                      member->get_height());
    }
    drawCanvasIntoCamera();
}

void Interaction::updateMouse(displaykit::Event& event)
{
    auto* mouse = dynamic_cast<ME*>(&event);
    if (mouse == nullptr)
        return;
    const PxPoint* scale = PxG::get_scaleMode() ? PxG::get_scaleMode()->scale : nullptr;
    const double scaleX = scale ? scale->get_x() : 1;
    const double scaleY = scale ? scale->get_y() : 1;
    double offsetX = 0, offsetY = 0;
    if (activeTool && activeTool->cursor)
    {
        // Half the cursor's size in game units. With a scale of 2 and a cursor 16 wide the offset
        // is 4, so a stage x of 200 puts the cursor sprite at 204 and the global screen x at 100.
        offsetX = activeTool->cursor->width() / scaleX / 2;
        offsetY = activeTool->cursor->height() / scaleY / 2;
    }
    if (_customCursor)
    {
        _customCursor->x = mouse->stageX + offsetX;
        _customCursor->y = mouse->stageY + offsetY;
    }
    _pxlPointer._globalScreenX = PxPointer::truncate(mouse->stageX / scaleX);
    _pxlPointer._globalScreenY = PxPointer::truncate(mouse->stageY / scaleY);
    _pxlPointer.updatePositions();
    if (pxlPointer)
    {
        pxlPointer->set_x(_pxlPointer.x + offsetX);
        pxlPointer->set_y(_pxlPointer.y + offsetY);
    }
}

// Climbs the parent chain, starting with the object itself. A null object, such as an event target
// that is no display object, gives false.
bool Interaction::belongsToDebugger(const displaykit::DisplayObject* object)
{
    for (; object != nullptr; object = object->get_parent())
        if (dynamic_cast<const PxDebugger*>(object) != nullptr)
            return true;
    return false;
}

// A null scrollFactor is taken as the mark of a destroyed object.
bool Interaction::wasDestroyed(const PxObject& object)
{
    return object.scrollFactor == nullptr;
}

void Interaction::handleMouseClick(displaykit::Event& event)
{
    const auto* target = dynamic_cast<const displaykit::DisplayObject*>(event.target);
    // Presses on the debugger are not meant for tools. Releases are accepted everywhere, so a drag
    // that starts in the game and ends over a debugger window still clears pointerPressed.
    if (event.type == ME::MOUSE_DOWN && belongsToDebugger(target))
        return;
    pointerJustPressed = event.type == ME::MOUSE_DOWN;
    pointerJustReleased = event.type == ME::MOUSE_UP;
    if (pointerJustPressed)
        pointerPressed = true;
    else if (pointerJustReleased)
        pointerPressed = false;
}

void Interaction::handleKeyEvent(displaykit::Event& event)
{
    auto* key = dynamic_cast<KE*>(&event);
    if (key == nullptr)
        return;
    const auto code = static_cast<int32_t>(key->keyCode);
    if (event.type == KE::KEY_DOWN)
    {
        _keysDown[code] = true;
    }
    else if (event.type == KE::KEY_UP)
    {
        _keysDown[code] = false;
        // Stamps the release with the current turn, which keyJustPressed() compares with later.
        _keysUp[code] = _turn;
    }
}

// Keeps the flag that makes updateCustomCursors() fall back to the system cursor. While the tools
// are inactive the events pass through untouched.
void Interaction::handleMouseInDebugger(displaykit::Event& event)
{
    if (!isActive())
        return;
    if (event.type == ME::MOUSE_OVER)
        _debuggerInteraction = true;
    else if (event.type == ME::MOUSE_OUT)
        _debuggerInteraction = false;
    event.stopPropagation();
}

void Interaction::handleDebuggerVisibilityChanged()
{
    // The state is saved on showing and put back on hiding, so cursor changes made by tools do not
    // outlast the debugger.
    if (PxG::debugger && PxG::debugger->get_visible())
        saveSystemCursorInfo();
    else
        restoreSystemCursor();
}

} // namespace pxl
