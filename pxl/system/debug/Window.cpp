/*
 * Draws a debugger window from stretched bars and lets the pointer drag it by its header or resize
 * it by its handle. The constructor builds the parts, init adds what needs the window's shared
 * pointer, and a per-frame listener waits for a stage before the mouse listeners are attached.
 * Mouse moves record what the pointer is over, a press turns that into a drag or a resize, and
 * later moves carry it out until release. Windows that cannot be closed keep their visibility in
 * the shared save, at an index given by the order they were made in.
 */
#include "pxl/system/debug/Window.h"

#include "pxl/PxG.h"
#include "pxl/math/PxMath.h"
#include "pxl/system/debug/DebuggerUtil.h"
#include "pxl/system/debug/GraphicCloseButton.h"
#include "pxl/system/debug/GraphicWindowHandle.h"
#include "pxl/system/ui/PxSystemButton.h"
#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/PxSave.h"

#include "displaykit/display/Bitmap.h"
#include "displaykit/display/Stage.h"
#include "displaykit/events/MouseEvent.h"
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <algorithm>
#include <cmath>

namespace pxl
{

namespace
{

// A window's bar: a one-pixel-wide bitmap of one colour, stretched by its scale.
std::shared_ptr<displaykit::Bitmap> bar(int32_t height, uint32_t color)
{
    return displaykit::Bitmap::create(displaykit::BitmapData::create(1, height, true, color));
}

// A negative size counts by its magnitude: -200 gives 200.
int32_t sizeOf(double value)
{
    return rt::toInt(std::fabs(value));
}

// The lower limit first, so the upper one wins when they conflict.
double clamp(double value, double lower, double upper)
{
    // With value 5, lower 10 and upper 3, max gives 10 and min then gives 3.
    return std::min(std::max(value, lower), upper);
}

// The number of flags in a freshly made list; setVisible lengthens the list for higher ids.
constexpr int32_t kSavedWindows = 10;

} // namespace

Window::Window(rt::MakeToken, const std::string& title, std::shared_ptr<displaykit::BitmapData> icon,
               double width, double height, bool resizable, std::optional<displaykit::Rectangle> bounds,
               bool closable, bool alwaysOnTop)
    : minSize(50, 30), _width(sizeOf(width)), _height(sizeOf(height)), _resizable(resizable),
      _closable(closable), _alwaysOnTop(alwaysOnTop)
{
    // Comes first because updateSize limits the size by maxSize, and bound reads _bounds.
    updateBounds(bounds);

    _shadow = bar(2, 0xFF000000);
    _background = bar(1, BG_COLOR);
    _header = bar(HEADER_HEIGHT, HEADER_COLOR);
    _background->y = _header->get_height();

    _title = DebuggerUtil::createTextField(2, -1);
    _title->alpha = HEADER_ALPHA;
    _title->set_text(title);

    addChild(_shadow);
    addChild(_background);
    addChild(_header);
    addChild(_title);

    if (icon)
    {
        DebuggerUtil::fixSize(icon);
        _icon = displaykit::Bitmap::create(icon);
        _icon->x = 5;
        _icon->y = 2;
        _icon->alpha = HEADER_ALPHA;
        // Moves the title clear of the icon: one 11 wide puts it at 5 + 11 + 2 = 18.
        _title->x = _icon->x + _icon->get_width() + 2;
        addChild(_icon);
    }

    if (_resizable)
    {
        _handle =
            displaykit::Bitmap::create(DebuggerUtil::fixSize(std::make_shared<GraphicWindowHandle>(0, 0)));
        addChild(_handle);
    }

    if (!_closable)
    {
        // The id is the count of such windows made before this one, so creating them in another
        // order would match them with each other's saved flags.
        _id = WINDOW_AMOUNT;
        loadSaveData();
        WINDOW_AMOUNT++;
    }

    // Two zeros leave the size unset until resize is called. If just one is zero, that side is
    // raised to its minimum: 200 by 0 becomes 200 by 30 when the bounds allow it.
    if (_width != 0 || _height != 0)
        updateSize();
    bound();
}

void Window::init()
{
    // The close button calls back through the window's own pointer, so it is made here.
    if (_closable)
    {
        // The window owns the button and the button its callback, so a shared pointer here would
        // form a cycle that keeps the window alive.
        std::weak_ptr<Window> self = std::static_pointer_cast<Window>(shared_from_this());
        _closeButton = rt::make<PxSystemButton>(std::make_shared<GraphicCloseButton>(0, 0),
                                                [self]
                                                {
                                                    if (auto window = self.lock())
                                                        window->close();
                                                });
        _closeButton->alpha = HEADER_ALPHA;
        addChild(_closeButton);
        // The constructor's updateSize ran before the button existed; this one places it.
        if (_width != 0 || _height != 0)
            updateSize();
    }
    addEventListener(displaykit::Event::ENTER_FRAME,
                     listener(static_cast<void (Window::*)(displaykit::Event&)>(&Window::init)));
}

Window::Listener Window::listener(void (Window::*method)(displaykit::Event&))
{
    // shared_from_this needs a window already held by a shared_ptr, so this cannot be called from
    // the constructor.
    return Listener::bind(std::weak_ptr<Window>(std::static_pointer_cast<Window>(shared_from_this())),
                          method);
}

void Window::init(displaykit::Event&)
{
    // Runs on each frame until the window has a stage, then removes itself so the mouse listeners
    // are added once.
    displaykit::Stage* stage = get_stage();
    if (stage == nullptr || destroyed_)
        return;
    removeEventListener(displaykit::Event::ENTER_FRAME,
                        listener(static_cast<void (Window::*)(displaykit::Event&)>(&Window::init)));
    // Remembered so that destroy can take its listeners off this stage even if the window has
    // since left it.
    stage_ = std::static_pointer_cast<displaykit::Stage>(stage->shared_from_this());
    listenToStage(true);
}

void Window::listenToStage(bool add)
{
    using ME = displaykit::MouseEvent;
    auto stage = stage_.lock();
    const Listener move = listener(&Window::onMouseMove);
    const Listener down = listener(&Window::onMouseDown);
    const Listener up = listener(&Window::onMouseUp);
    if (add)
    {
        // Moves and releases are heard on the stage, so a drag goes on when the pointer leaves the
        // window; only the press has to land on the window itself.
        stage->addEventListener(ME::MOUSE_MOVE, move);
        stage->addEventListener(ME::MOUSE_UP, up);
        addEventListener(ME::MOUSE_DOWN, down);
        return;
    }
    // The stage is null here when the window is destroyed before reaching one, or after the stage
    // has gone.
    if (stage)
    {
        stage->removeEventListener(ME::MOUSE_MOVE, move);
        stage->removeEventListener(ME::MOUSE_UP, up);
    }
    removeEventListener(ME::MOUSE_DOWN, down);
}

void Window::destroy()
{
    // Set first, so that init and onMouseMove do nothing if they are still called.
    destroyed_ = true;
    _bounds.reset();
    for (auto* part : {&_shadow, &_background, &_header})
    {
        PxDestroyUtil::removeChild(this, *part);
        part->reset();
    }
    PxDestroyUtil::removeChild(this, _title);
    _title = nullptr;
    PxDestroyUtil::removeChild(this, _handle);
    _handle = nullptr;
    _closeButton = PxDestroyUtil::destroy(_closeButton);
    // A window that never reached a stage stops waiting for one; one that did leaves it.
    removeEventListener(displaykit::Event::ENTER_FRAME,
                        listener(static_cast<void (Window::*)(displaykit::Event&)>(&Window::init)));
    listenToStage(false);
    // Comes after listenToStage, which needs the pointer to remove the listeners.
    stage_.reset();
}

void Window::toggleVisible()
{
    setVisible(!visible);
}

void Window::resize(double width, double height)
{
    _width = sizeOf(width);
    _height = sizeOf(height);
    updateSize();
}

void Window::reposition(double x_, double y_)
{
    x = x_;
    y = y_;
    bound();
}

void Window::updateBounds(std::optional<displaykit::Rectangle> bounds)
{
    _bounds = bounds;
    // Without bounds the maximum is the largest float, so only minSize limits the size.
    maxSize = bounds ? displaykit::Point(bounds->width, bounds->height)
                     : displaykit::Point(PxMath::MAX_VALUE_FLOAT, PxMath::MAX_VALUE_FLOAT);
}

void Window::setVisible(bool value)
{
    visible = value;
    if (!_closable)
    {
        // A missing or malformed list is replaced by a fresh one, then looked up again, as the
        // first lookup gave null.
        rt::Dynamic* settings = savedSettings();
        if (settings == nullptr && PxG::save && PxG::save->data)
        {
            initSaveData();
            settings = savedSettings();
        }
        // With ten flags and id 12, three false entries are added for 10, 11 and 12 before the
        // last is set.
        if (settings != nullptr)
        {
            // Grown with hidden flags, so the list stays one of booleans.
            while (static_cast<int32_t>(settings->size()) <= _id)
                settings->push_back(false);
            (*settings)[static_cast<size_t>(_id)] = visible;
            PxG::save->flush();
        }
    }
    // The button counts as toggled while the window is hidden.
    if (toggleButton)
        toggleButton->set_toggled(!visible);
    if (visible && _alwaysOnTop)
        putOnTop();
}

void Window::putOnTop()
{
    if (displaykit::DisplayObjectContainer* parent = get_parent())
        parent->addChild(shared_from_this());
}

void Window::close()
{
    destroy();
}

void Window::bound()
{
    if (!_bounds)
        return;
    // In bounds from 0 to 640, a window 200 wide keeps its x between 0 and 440.
    x = clamp(x, _bounds->left(), _bounds->right() - _width);
    y = clamp(y, _bounds->top(), _bounds->bottom() - _height);
}

void Window::updateSize()
{
    _width = rt::toInt(clamp(_width, minSize.x, maxSize.x));
    _height = rt::toInt(clamp(_height, minSize.y, maxSize.y));

    _header->scaleX = _width;
    _background->scaleX = _width;
    // The background is one pixel high and starts below the header, so its scale is the height
    // that remains.
    _background->scaleY = _height - _header->get_height();
    _shadow->scaleX = _width;
    _shadow->y = _height;
    _title->set_width(_width - 4);

    if (_resizable)
    {
        _handle->x = _width - _handle->get_width();
        _handle->y = _height - _handle->get_height();
    }
    if (_closeButton)
    {
        _closeButton->x = _width - _closeButton->get_width() - 3;
        _closeButton->y = 3;
    }
}

rt::Dynamic* Window::savedSettings()
{
    // Gives null unless the save holds a list made up wholly of booleans, which lets loadSaveData
    // read a flag without checking its type. The pointer leads into the save's own data, so
    // writing through it changes what flush stores.
    if (!PxG::save || !PxG::save->data || !PxG::save->data->is_object())
        return nullptr;
    auto found = PxG::save->data->find("windowSettings");
    if (found == PxG::save->data->end() || !found->is_array())
        return nullptr;
    for (const rt::Dynamic& flag : *found)
        if (!flag.is_boolean())
            return nullptr;
    return &*found;
}

void Window::loadSaveData()
{
    rt::Dynamic* settings = savedSettings();
    if (settings == nullptr)
    {
        initSaveData();
        settings = savedSettings();
    }
    // Without a bound slot nothing is remembered: the window starts shown, as with fresh settings.
    if (settings == nullptr)
        return;
    // An id beyond the end of the list reads as hidden: with ten flags, id 10 starts hidden.
    visible =
        _id < static_cast<int32_t>(settings->size()) && (*settings)[static_cast<size_t>(_id)].get<bool>();
}

void Window::initSaveData()
{
    if (!PxG::save || !PxG::save->data)
        return;
    // Data of another kind cannot hold a named entry, so it is replaced whole; an object keeps its
    // other entries.
    if (!PxG::save->data->is_object())
        *PxG::save->data = rt::Dynamic::object();
    (*PxG::save->data)["windowSettings"] = rt::Dynamic::array();
    for (int32_t i = 0; i < kSavedWindows; ++i)
        (*PxG::save->data)["windowSettings"].push_back(true);
    PxG::save->flush();
}

void Window::onMouseMove(displaykit::Event&)
{
    const double mx = std::max(get_mouseX(), 0.0);
    const double my = std::max(get_mouseY(), 0.0);
    displaykit::DisplayObjectContainer* parent = get_parent();
    if (parent == nullptr || !parent->visible || destroyed_)
    {
        _overHeader = _overHandle = false;
        return;
    }
    if (_dragging)
    {
        _overHeader = true;
        // _drag is the grabbed point inside the window. Grabbed at (30, 5) with the pointer now at
        // (230, 105) in the parent, the window goes to (200, 100), then is held in its bounds.
        reposition(parent->get_mouseX() - _drag.x, parent->get_mouseY() - _drag.y);
    }
    else if (_resizing)
    {
        _overHandle = true;
        resize(mx + _drag.x, my + _drag.y);
    }
    else if (mx >= 0 && mx <= _width && my >= 0 && my <= _height)
    {
        _overHeader = mx <= _header->get_width() && my <= _header->get_height();
        if (_resizable)
            _overHandle = mx >= _width - _handle->get_width() && my >= _height - _handle->get_height();
    }
    else
    {
        _overHeader = _overHandle = false;
    }
}

void Window::onMouseDown(displaykit::Event&)
{
    // Relies on the flags left by the last mouse move, and the header wins where both are set.
    if (_overHeader)
    {
        if (_alwaysOnTop)
            putOnTop();
        _dragging = true;
        _drag.setTo(get_mouseX(), get_mouseY());
    }
    else if (_overHandle)
    {
        if (_alwaysOnTop)
            putOnTop();
        _resizing = true;
        // Keeps the gap between pointer and lower right corner, so the corner does not jump.
        // Pressed at 195 in a window 200 wide, the gap is 5, and moving to 245 asks for a width of
        // 250.
        _drag.setTo(_width - get_mouseX(), _height - get_mouseY());
    }
}

void Window::onMouseUp(displaykit::Event&)
{
    // Ends either action wherever on the stage the button is released; the over flags stay until
    // the next move.
    _dragging = false;
    _resizing = false;
}

} // namespace pxl
