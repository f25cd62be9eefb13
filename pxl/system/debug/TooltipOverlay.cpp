/*
 * Builds a text box out of stretched one-pixel-wide bitmaps and shows it when the pointer enters
 * its owner. A mouse-over places the box near the pointer, and setVisible then raises it within
 * its parent and pushes it back inside the stage. Text and size changes go through updateSize,
 * which derives the box from the text or from the fixed sides. The parts exist only until destroy,
 * so sizing and text calls belong before it.
 */
#include "pxl/system/debug/TooltipOverlay.h"

#include "pxl/system/debug/DebuggerUtil.h"
#include "pxl/util/PxDestroyUtil.h"

#include "displaykit/Lib.h"
#include "displaykit/display/Bitmap.h"
#include "displaykit/display/Stage.h"
#include "displaykit/events/MouseEvent.h"
#include "runtime/Number.h"

#include <cmath>

namespace pxl
{

TooltipOverlay::TooltipOverlay(rt::MakeToken, const std::shared_ptr<displaykit::Sprite>& owner_,
                               const std::string& text, double width, double height)
    : owner(owner_), maxSize(width, height)
{
    _shadow = displaykit::Bitmap::create(displaykit::BitmapData::create(1, 2, true, 0xFF000000));
    _background = displaykit::Bitmap::create(displaykit::BitmapData::create(1, 1, true, BG_COLOR));
    textField = DebuggerUtil::createTextField(2, 1);
    textField->alpha = TEXT_ALPHA;
    textField->set_text(text);
    textField->set_wordWrap(true);
    addChild(_shadow);
    addChild(_background);
    addChild(textField);
    updateSize();
    // Hiding takes the branch that skips putOnTop, which needs shared_from_this and so cannot run
    // inside a constructor.
    setVisible(false);
}

void TooltipOverlay::init()
{
    listenToOwner(true);
}

void TooltipOverlay::listenToOwner(bool add)
{
    auto element = owner.lock();
    if (!element)
        return;
    // Bound through a weak pointer, so listening to the owner does not keep the box alive.
    auto listener = rt::Delegate<void(displaykit::Event&)>::bind(
        std::weak_ptr<TooltipOverlay>(std::static_pointer_cast<TooltipOverlay>(shared_from_this())),
        &TooltipOverlay::handleMouseEvents);
    for (const char* type : {displaykit::MouseEvent::MOUSE_OVER, displaykit::MouseEvent::MOUSE_OUT})
        if (add)
            element->addEventListener(type, listener);
        else
            element->removeEventListener(type, listener);
}

void TooltipOverlay::destroy()
{
    for (auto* part : {&_shadow, &_background})
    {
        PxDestroyUtil::removeChild(this, *part);
        part->reset();
    }
    PxDestroyUtil::removeChild(this, textField);
    textField = nullptr;
    // Must come before owner is reset, since listenToOwner finds the element through it.
    listenToOwner(false);
    owner.reset();
}

void TooltipOverlay::resize(double width, double height)
{
    // The sign is dropped, so -120 fixes a side at 120, while 0 makes that side follow the text
    // again.
    maxSize.setTo(rt::toInt(std::fabs(width)), rt::toInt(std::fabs(height)));
    updateSize();
}

void TooltipOverlay::reposition(double x_, double y_)
{
    x = x_;
    y = y_;
    ensureOnScreen();
}

void TooltipOverlay::setText(const std::string& text)
{
    textField->set_text(text);
    updateSize();
    ensureOnScreen();
}

void TooltipOverlay::setVisible(bool value)
{
    visible = value;
    if (visible)
    {
        putOnTop();
        ensureOnScreen();
    }
}

void TooltipOverlay::toggleVisible()
{
    setVisible(!visible);
}

void TooltipOverlay::putOnTop()
{
    if (displaykit::DisplayObjectContainer* parent = get_parent())
        parent->addChild(shared_from_this());
}

void TooltipOverlay::updateSize()
{
    // The 8 is added to fixed sides too: a text 40 wide gives a box of 48, and a maxSize.x of 100
    // gives one of 108.
    _width = rt::toInt(maxSize.x > 0 ? maxSize.x : textField->get_textWidth()) + 8;
    _height = rt::toInt(maxSize.y > 0 ? maxSize.y : textField->get_textHeight()) + 8;
    // The background is a single pixel, so its scales are the box's size in pixels; the shadow is
    // stretched likewise and sits just below.
    _background->scaleX = _width;
    _background->scaleY = _height;
    _shadow->scaleX = _width;
    _shadow->y = _height;
    textField->set_width(_width);
}

void TooltipOverlay::ensureOnScreen()
{
    displaykit::Stage* stage = displaykit::Lib::current ? displaykit::Lib::current->get_stage() : nullptr;
    if (stage == nullptr)
        return;
    const double stageWidth = stage->get_stageWidth();
    const double stageHeight = stage->get_stageHeight();
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    const double width = get_width();
    const double height = get_height();
    // On a stage 640 wide, a box 60 wide at x 600 would end at 660, so dx is -20 and it moves to
    // 580.
    const double dx = x + width >= stageWidth ? stageWidth - (x + width) : 0;
    const double dy = y + height >= stageHeight ? stageHeight - (y + height) : 0;
    x += dx;
    y += dy;
}

void TooltipOverlay::handleMouseEvents(displaykit::Event& event)
{
    auto* mouse = dynamic_cast<displaykit::MouseEvent*>(&event);
    if (mouse == nullptr)
        return;
    if (event.type == displaykit::MouseEvent::MOUSE_OVER)
    {
        // A further mouse-over while the box is shown leaves it where it is.
        if (visible)
            return;
        // The position is set before showing, because setVisible corrects it against the stage
        // edges.
        x = mouse->stageX + MARGIN_X;
        y = mouse->stageY + MARGIN_Y;
        setVisible(true);
    }
    else if (event.type == displaykit::MouseEvent::MOUSE_OUT)
    {
        setVisible(false);
    }
}

} // namespace pxl
