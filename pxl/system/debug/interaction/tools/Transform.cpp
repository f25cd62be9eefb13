/*
 * Turns pointer drags on four corner markers into scale and angle changes of one selected sprite.
 * Activation picks the target from the selection. While the tool is active, update() puts the
 * pointer, the hitbox and the markers into view coordinates, looks for a press on a marker,
 * applies the running drag and ends it on release. draw() reuses the marker positions that
 * update() left behind, so it computes no geometry itself. The values saved at the press stay
 * fixed for the whole drag. The target can vanish between frames, which is why both hooks go
 * through hasTarget() before touching it.
 */
#include "pxl/system/debug/interaction/tools/Transform.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/group/PxTypedGroup.h"
#include "pxl/math/PxAngle.h"
#include "pxl/math/PxMath.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/debug/Tooltip.h"
#include "pxl/system/debug/TooltipOverlay.h"
#include "pxl/system/debug/interaction/Interaction.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformCursorDefault.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformCursorRotate.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformCursorScaleX.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformCursorScaleXY.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformCursorScaleY.h"
#include "pxl/system/debug/interaction/tools/GraphicTransformTool.h"
#include "pxl/system/frontEnds/DebuggerFrontEnd.h"
#include "pxl/system/frontEnds/SignalFrontEnd.h"

#include "displaykit/display/Graphics.h"
#include "displaykit/text/TextField.h"
#include "runtime/Number.h"

#include <cmath>
#include <numbers>

namespace pxl
{

namespace
{
constexpr uint32_t kMagenta = 0xFFFF00FF;

// Degrees from the sprite's origin point to (x, y): 0 along +x, 90 along +y (down on screen).
double degreesFromOrigin(const PxSprite& sprite, double x, double y)
{
    const double dx = x - (sprite.get_x() + sprite.origin->get_x());
    const double dy = y - (sprite.get_y() + sprite.origin->get_y());
    // atan2 takes dy first. A point 10 right of and 10 below the origin point gives 45, and one
    // straight above it gives -90.
    return PxAngle::asDegrees(std::atan2(dy, dx));
}

void markerLineStyle(displaykit::Graphics& gfx)
{
    gfx.lineStyle(0.9, kMagenta, 1, false, displaykit::LineScaleMode::NORMAL, displaykit::CapsStyle::SQUARE);
}
} // namespace

Transform::Transform()
    : _actionTargetStartScale(PxPoint::get()), _actionStartPoint(PxPoint::get()),
      _actionScaleDirection(PxPoint::get()), _targetArea(PxRect::get()), _mouseCursor(PxPoint::get())
{
}

// The points and the rectangle come from the pools in the constructor and init(), and go back here
// rather than in destroy(). The listener is removed here too, for a tool that is dropped without
// destroy().
Transform::~Transform()
{
    for (PxPoint* point : {_actionTargetStartScale, _actionStartPoint, _actionScaleDirection, _mouseCursor})
        point->put();
    for (PxPoint* marker : _markers)
        marker->put();
    _targetArea->put();
    if (PxG::signals && stateSwitchListener_)
        PxG::signals->preStateSwitch.remove(stateSwitchListener_);
}

// Needs a tool already owned by a shared_ptr, because the listener is bound through
// shared_from_this(); calling this from a constructor would fail.
Tool& Transform::init(Interaction& brain)
{
    Tool::init(brain);
    _name = "Transform";
    setButton(rt::classOf<GraphicTransformTool>());
    setCursor(std::make_shared<GraphicTransformCursorDefault>(0, 0));
    brain.registerCustomCursor(CURSOR_ROTATE, std::make_shared<GraphicTransformCursorRotate>(0, 0));
    brain.registerCustomCursor(CURSOR_SCALE_X, std::make_shared<GraphicTransformCursorScaleX>(0, 0));
    brain.registerCustomCursor(CURSOR_SCALE_Y, std::make_shared<GraphicTransformCursorScaleY>(0, 0));
    brain.registerCustomCursor(CURSOR_SCALE_XY, std::make_shared<GraphicTransformCursorScaleXY>(0, 0));
    // The readout box is created with no object to belong to, and showTooltip() places it by hand.
    _tooltip = Tooltip::add(nullptr, "");
    _tooltip->textField->set_wordWrap(false);
    // The rest of the code indexes these four points by the MARKER_ constants, so they must exist
    // before the first update().
    for (int32_t i = 0; i < 4; ++i)
        _markers.push_back(PxPoint::get());
    // Runs after the box is made, since this call is also what hides it until the first drag.
    stopAction();
    // The tool holds its target by shared_ptr, so without this listener it would keep a sprite of
    // the old state alive after a switch. The weak pointer keeps the listener from owning the tool
    // in turn.
    stateSwitchListener_ = rt::Delegate<void()>::bind(
        std::weak_ptr<Transform>(std::static_pointer_cast<Transform>(shared_from_this())),
        &Transform::forgetTarget);
    if (PxG::signals)
        PxG::signals->preStateSwitch.add(stateSwitchListener_);
    return *this;
}

void Transform::destroy()
{
    Tool::destroy();
    if (PxG::signals && stateSwitchListener_)
        PxG::signals->preStateSwitch.remove(stateSwitchListener_);
    if (_tooltip)
    {
        Tooltip::removeOverlay(_tooltip);
        // Cleared so that a later stopAction() or showTooltip() finds no box and leaves it alone.
        _tooltip = nullptr;
    }
    _target = nullptr;
}

double Transform::scrollX() const
{
    return PxG::camera ? PxG::camera->scroll->get_x() : 0;
}

double Transform::scrollY() const
{
    return PxG::camera ? PxG::camera->scroll->get_y() : 0;
}

bool Transform::hasTarget()
{
    // A destroyed sprite has given its points back: it is no target any more.
    if (_target &&
        (_target->scale == nullptr || _target->origin == nullptr || _target->scrollFactor == nullptr))
        _target = nullptr;
    return _target != nullptr;
}

// Starts from no target, so an earlier one does not survive an empty selection. In that case the
// method also returns before the selection outlines are switched off.
void Transform::activate()
{
    _target = nullptr;
    const auto& selection = *_brain->selectedItems;
    if (selection.get_length() == 0)
        return;
    if (selection.members)
        for (const auto& member : *selection.members)
        {
            if (!member || Interaction::wasDestroyed(*member) || !member->isOnScreen())
                continue;
            // The search ends at the first live member on screen, whatever its type. If that
            // member is not a PxSprite, the cast gives null and the tool has no target.
            _target = std::dynamic_pointer_cast<PxSprite>(member);
            break;
        }
    _brain->shouldDrawItemsSelection = false;
}

void Transform::deactivate()
{
    // Undoes the switch made in activate(), so the selection outlines return when another tool
    // takes over.
    _brain->shouldDrawItemsSelection = true;
}

// The order matters: pointer and markers must be current before the hit test, and a press found
// there falls through to updateAction() in the same frame. The release is checked last, so the
// final pointer position still counts.
void Transform::update()
{
    if (!isActive() || !hasTarget())
        return;
    // World to view: a pointer at (150, 90) with the camera scrolled by (100, 50) becomes (50,
    // 40).
    _mouseCursor->set(_brain->pxlPointer->get_x() - scrollX(), _brain->pxlPointer->get_y() - scrollY());
    updateTargetArea();
    updateMarkersPosition();
    if (!_actionHappening)
    {
        handleInteractionsWithMarkersUI();
        if (!_actionHappening)
            return;
    }
    updateAction();
    if (_brain->pointerJustReleased)
        stopAction();
}

void Transform::updateTargetArea()
{
    if (!_target)
    {
        _targetArea->set(0, 0, 0, 0);
        return;
    }
    _targetArea->set(_target->get_x() - scrollX(), _target->get_y() - scrollY(), _target->get_width(),
                     _target->get_height());
}

// Corners run clockwise from the top left, the order the outline is drawn in. A hitbox at (100,
// 50) of 20 by 10 gives a padded box of 30 by 20 and markers at (95, 45), (125, 45), (125, 65) and
// (95, 65).
void Transform::updateMarkersPosition()
{
    const double left = _targetArea->x - OUTLINE_PADDING;
    const double top = _targetArea->y - OUTLINE_PADDING;
    const double width = _targetArea->width + OUTLINE_PADDING * 2;
    const double height = _targetArea->height + OUTLINE_PADDING * 2;
    _markers[MARKER_ROTATE]->set(left, top);
    _markers[MARKER_SCALE_X]->set(left + width, top);
    _markers[MARKER_SCALE_XY]->set(left + width, top + height);
    _markers[MARKER_SCALE_Y]->set(left, top + height);
    if (_target->get_angle() != 0)
        updateMarkersRotation(width, height);
}

void Transform::updateMarkersRotation(double width, double height)
{
    // The centre is worked out before the loop, because the loop moves marker 0 first. The padding
    // is equal on both sides, so this is also the centre of the hitbox.
    const double cx = _markers[0]->get_x() + width * 0.5;
    const double cy = _markers[0]->get_y() + height * 0.5;
    const double r = (std::numbers::pi / 180) * _target->get_angle();
    const double c = PxMath::fastCos(r);
    const double s = PxMath::fastSin(r);
    for (PxPoint* p : _markers)
    {
        const double dx = p->get_x() - cx;
        const double dy = p->get_y() - cy;
        // Standard rotation about the centre, clockwise on screen as y points down. With centre
        // (110, 55) and 90 degrees, the corner (95, 45) has offset (-15, -10) and lands at about
        // (120, 40).
        p->set(cx + c * dx - s * dy, cy + s * dx + c * dy);
    }
}

// Called while no drag is running, so the cursor chosen at the press stays in place until the
// release.
void Transform::handleInteractionsWithMarkersUI()
{
    if (_actionHappening)
        return;
    std::string name;
    const size_t count = _markers.size();
    for (size_t i = 0; i < count; ++i)
    {
        // A distance of exactly MARKER_INTERACTION_DISTANCE still counts as a hit.
        if (_mouseCursor->distanceTo(_markers[i]) > MARKER_INTERACTION_DISTANCE)
            continue;
        name = getCursorNameByMarker(static_cast<int32_t>(i));
        if (_brain->pointerJustPressed)
        {
            startAction(static_cast<int32_t>(i));
            break;
        }
    }
    if (name.empty())
        useDefaultCursor();
    else
        setCursorInUse(name);
}

std::string Transform::getCursorNameByMarker(int32_t marker)
{
    switch (marker)
    {
    case MARKER_ROTATE:
        return CURSOR_ROTATE;
    case MARKER_SCALE_X:
        return CURSOR_SCALE_X;
    case MARKER_SCALE_XY:
        return CURSOR_SCALE_XY;
    case MARKER_SCALE_Y:
        return CURSOR_SCALE_Y;
    default:
        return "";
    }
}

// Saves the pointer, the angle and the scale at the press. The scale is copied by value, since the
// drag overwrites the sprite's own scale point each frame.
void Transform::startAction(int32_t marker)
{
    if (_actionHappening)
        return;
    _actionMarker = marker;
    _actionHappening = true;
    _actionStartPoint->set(_brain->pxlPointer->get_x() - scrollX(), _brain->pxlPointer->get_y() - scrollY());
    _actionTargetStartAngle =
        degreesFromOrigin(*_target, _markers[MARKER_ROTATE]->get_x(), _markers[MARKER_ROTATE]->get_y());
    _actionTargetStartScale->set(_target->scale->get_x(), _target->scale->get_y());
}

// Also serves as the initial reset in init(). The marker goes back to -1, which updateAction()
// treats as nothing to do.
void Transform::stopAction()
{
    _actionHappening = false;
    _actionMarker = -1;
    if (_tooltip)
        _tooltip->setVisible(false);
}

void Transform::updateAction()
{
    if (!_actionHappening || _actionMarker < 0)
        return;
    if (_actionMarker == MARKER_ROTATE)
        updateRotateAction();
    else
        updateScaleAction();
}

void Transform::updateScaleActionDirection()
{
    const double dx = _mouseCursor->get_x() - _actionStartPoint->get_x();
    const double dy = _mouseCursor->get_y() - _actionStartPoint->get_y();
    // No movement counts as positive, which has no effect because the distance it multiplies is
    // then 0.
    _actionScaleDirection->set(dx >= 0 ? 1 : -1, dy >= 0 ? 1 : -1);
}

// Works from the scale saved at the press instead of adding to the current one, so the result
// depends on the pointer position and not on the number of frames. From a start scale of 1, a drag
// of 25 to the right gives 1 + 25 / 10 = 3.5, and 5 to the left gives 0.5. The corner marker
// changes both axes independently, without keeping the proportions.
void Transform::updateScaleAction()
{
    updateScaleActionDirection();
    if (_actionMarker == MARKER_SCALE_X || _actionMarker == MARKER_SCALE_XY)
        _target->scale->set_x(_actionTargetStartScale->get_x() +
                              std::fabs(_mouseCursor->get_x() - _actionStartPoint->get_x()) *
                                  _actionScaleDirection->get_x() / RESIZE_STEP);
    if (_actionMarker == MARKER_SCALE_XY || _actionMarker == MARKER_SCALE_Y)
        _target->scale->set_y(_actionTargetStartScale->get_y() +
                              std::fabs(_mouseCursor->get_y() - _actionStartPoint->get_y()) *
                                  _actionScaleDirection->get_y() / RESIZE_STEP);
    // Follows the scale change and precedes the readout, which prints the sprite's width and
    // height.
    _target->updateHitbox();
    // Half the unscaled frame size: a 32 by 16 frame gets the origin (16, 8) at whatever scale.
    _target->origin->set(_target->frameWidth * 0.5, _target->frameHeight * 0.5);
    showTooltip("w: " + formatFloat(_target->get_width()) + "\nh: " + formatFloat(_target->get_height()));
}

void Transform::updateRotateAction()
{
    const double a = degreesFromOrigin(*_target, _brain->pxlPointer->get_x(), _brain->pxlPointer->get_y());
    _target->set_angle(a - _actionTargetStartAngle);
    const double angle = _target->get_angle();
    showTooltip("deg: " + formatFloat(angle) + "\nrad: " + formatFloat((std::numbers::pi / 180) * angle));
}

std::string Transform::formatFloat(double value)
{
    // Without a debugger the precision is 3 decimals, so 1.23456 reads 1.235.
    return rt::toString(PxMath::roundDecimal(value, PxG::debugger ? PxG::debugger->precision : 3));
}

// Expects a target and does not check for one; the drag methods reach it from update(), after
// hasTarget().
void Transform::showTooltip(const std::string& text)
{
    if (!_tooltip)
        return;
    if (!_tooltip->visible)
        _tooltip->setVisible(true);
    _tooltip->x = _target->get_x() - scrollX();
    _tooltip->y = _target->get_y() - scrollY();
    _tooltip->setText(text);
}

void Transform::draw()
{
    displaykit::Graphics* gfx = _brain->getDebugGraphics();
    // The target is tested again because the sprite may have been destroyed since update().
    if (gfx == nullptr || !isActive() || !hasTarget())
        return;
    drawTargetAreaOutline(*gfx);
    drawMarkers(*gfx);
    // Comes last, once the outline and the markers are on the debug graphics.
    _brain->drawCanvasIntoCamera();
}

// The first lineTo() ends where moveTo() started and adds no length; the one after the loop closes
// the box from the last marker to the first.
void Transform::drawTargetAreaOutline(displaykit::Graphics& gfx)
{
    markerLineStyle(gfx);
    gfx.moveTo(_markers[0]->get_x(), _markers[0]->get_y());
    for (PxPoint* marker : _markers)
        gfx.lineTo(marker->get_x(), marker->get_y());
    gfx.lineTo(_markers[0]->get_x(), _markers[0]->get_y());
}

void Transform::drawMarkers(displaykit::Graphics& gfx)
{
    markerLineStyle(gfx);
    gfx.beginFill(kMagenta);
    gfx.drawCircle(_markers[0]->get_x(), _markers[0]->get_y(), 2.7);
    // Starts at 1 because marker 0, rotate, is the circle above. The squares are centred: a marker
    // at x = 125 is drawn from 123.5 to 126.5.
    for (size_t i = 1; i < _markers.size(); ++i)
        gfx.drawRect(_markers[i]->get_x() - MARKER_SIZE / 2, _markers[i]->get_y() - MARKER_SIZE / 2,
                     MARKER_SIZE, MARKER_SIZE);
    gfx.endFill();
}

} // namespace pxl
