/*
 * Turns the raw control values of a device into button states and dead-zoned axis values. Once per
 * step, update copies each control into the button of the same raw id, lets stick axes drive their
 * direction buttons, and then advances the buttons' own state. Button queries read those stored
 * states, while axis queries read the device directly at the time of the call. Logical ids are
 * translated by the mapping first, and the raw variants skip that step. The slots of the button
 * array may be null, so code that walks it has to test each one.
 */
#include "pxl/input/gamepad/PxGamepad.h"

#include "displaykit/ui/GameInputDevice.h"
#include "pxl/input/gamepad/PxGamepadInputID.h"
#include "pxl/input/gamepad/PxGamepadManager.h"
#include "pxl/input/gamepad/lists/PxGamepadAnalogList.h"
#include "pxl/input/gamepad/lists/PxGamepadButtonList.h"
#include "pxl/input/gamepad/lists/PxGamepadMotionValueList.h"
#include "pxl/input/gamepad/lists/PxGamepadPointerValueList.h"
#include "pxl/math/PxPoint.h"
#include "pxl/util/LabelValuePair.h"
#include "pxl/util/PxStringUtil.h"
#include "runtime/Make.h"

#include <cmath>

namespace pxl
{

PxGamepad::PxGamepad(rt::MakeToken, int32_t id, const std::shared_ptr<PxGamepadManager>& manager,
                     std::optional<PxGamepadModel> model)
    : id(id), detectedModel(model.value_or(PxGamepadModel::XINPUT)), axis(6, 0.0), manager(manager),
      model_(detectedModel)
{
    // No attachment is set yet at this point, so the first mapping keeps its own default.
    mapping = createMappingForModel(model_);
}

void PxGamepad::init()
{
    // Kept out of the constructor because weak_from_this gives an empty pointer until a shared_ptr
    // owns the object. The lists hold it weakly, as strong references would form a cycle with the
    // gamepad.
    const std::weak_ptr<PxGamepad> self = weak_from_this();
    pressed = std::make_shared<PxGamepadButtonList>(PxInputState::PRESSED, self);
    released = std::make_shared<PxGamepadButtonList>(PxInputState::RELEASED, self);
    justPressed = std::make_shared<PxGamepadButtonList>(PxInputState::JUST_PRESSED, self);
    justReleased = std::make_shared<PxGamepadButtonList>(PxInputState::JUST_RELEASED, self);
    analog = std::make_shared<PxGamepadAnalogList>(self);
    motion = std::make_shared<PxGamepadMotionValueList>(self);
    pointer = std::make_shared<PxGamepadPointerValueList>(self);
}

PxGamepadButton* PxGamepad::buttonAt(int32_t raw) const
{
    // The cast turns a negative id into a huge number (-1 becomes 4294967295), so one comparison
    // rejects both ends of the range.
    if (static_cast<uint32_t>(raw) >= buttons.size())
        return nullptr;
    return buttons[size_t(raw)].get();
}

std::shared_ptr<PxGamepadButton> PxGamepad::getButton(int32_t raw)
{
    if (raw == -1)
        return nullptr;
    // Callers may press or release the result without a null test, but the state of this detached
    // button is lost when they drop it.
    if (raw < 0 || !connected)
        return std::make_shared<PxGamepadButton>(raw);
    // Growing leaves null slots in between: with 6 entries, asking for 21 makes 22 entries, of
    // which 6 to 20 stay null.
    if (size_t(raw) >= buttons.size())
        buttons.resize(size_t(raw) + 1);
    std::shared_ptr<PxGamepadButton>& slot = buttons[size_t(raw)];
    if (!slot)
        slot = std::make_shared<PxGamepadButton>(raw);
    return slot;
}

double PxGamepad::applyAxisFlip(double value, int32_t axisID) const
{
    return mapping->isAxisFlipped(axisID) ? -value : value;
}

void PxGamepad::update()
{
    // A destroyed gamepad has dropped its buttons and stays inert.
    if (!_device || !connected)
        return;
    const int32_t n = _device->get_numControls();
    for (int32_t i = 0; i < n; ++i)
    {
        const std::shared_ptr<displaykit::GameInputControl> control = _device->getControlAt(i);
        const double value = control ? control->value : 0.0;
        // A copy of the pointer, not a reference to the slot: handleAxisMove may grow the array
        // and move its slots while this button is still in use.
        const std::shared_ptr<PxGamepadButton> button = getButton(i);
        // Has to run before the value is overwritten below, because button->value still holds the
        // previous reading and the threshold crossing is found by comparing the two.
        if (isAxisForAnalogStick(i))
            handleAxisMove(i, value, button->value);
        button->value = value;
        const double a = std::fabs(value);
        const double dz = get_deadZone();
        // Both comparisons are strict, so a value exactly on the dead zone leaves the button as it
        // was. With 0.15, a reading of 0.1 releases, 0.2 or -0.2 presses, and 0.15 does neither.
        if (dz > a)
            button->release();
        else if (a > dz)
            button->press();
    }
    _device->noteRead();
    // Comes after the loop so that presses and releases made by stick movement are in place, and
    // walks the whole array because direction buttons can have ids beyond the device's control
    // count.
    for (const auto& button : buttons)
        if (button)
            button->update();
}

void PxGamepad::reset()
{
    for (const auto& button : buttons)
        if (button)
            button->reset();
    for (double& entry : axis)
        entry = 0;
}

void PxGamepad::destroy()
{
    // From here on getButton stores nothing and update returns early, so the cleared array stays
    // empty. The mapping is kept, which lets queries by logical id still run and find no button.
    connected = false;
    buttons.clear();
    axis.clear();
    manager.reset();
}

bool PxGamepad::checkStatus(int32_t id_, int32_t state) const
{
    // ANY and NONE are not real controls and are answered before the mapping is asked. NONE means
    // that no button has the state, so it is true for a gamepad without buttons.
    if (id_ == PxGamepadInputID::ANY)
        return anyButton(state);
    if (id_ == PxGamepadInputID::NONE)
        return !anyButton(state);
    return checkStatusRaw(mapping->getRawID(id_), state);
}

bool PxGamepad::checkStatusRaw(int32_t raw, int32_t state) const
{
    // An id whose button was never created answers false for whatever state is asked, RELEASED
    // included. The query does not create it.
    const PxGamepadButton* button = buttonAt(raw);
    return button != nullptr && button->hasState(state);
}

bool PxGamepad::checkButtonArrayState(const std::vector<int32_t>* ids, int32_t state) const
{
    if (ids == nullptr)
        return false;
    // One match is enough, and an empty list answers false. Entries go through checkStatus, so ANY
    // and NONE work inside a list, unlike in the raw variant.
    for (int32_t entry : *ids)
        if (checkStatus(entry, state))
            return true;
    return false;
}

bool PxGamepad::checkButtonArrayStateRaw(const std::vector<int32_t>* raws, int32_t state) const
{
    if (raws == nullptr)
        return false;
    for (int32_t raw : *raws)
        if (checkStatusRaw(raw, state))
            return true;
    return false;
}

bool PxGamepad::anyPressed(const std::vector<int32_t>* ids) const
{
    return checkButtonArrayState(ids, PxInputState::PRESSED);
}

bool PxGamepad::anyPressedRaw(const std::vector<int32_t>* raws) const
{
    return checkButtonArrayStateRaw(raws, PxInputState::PRESSED);
}

bool PxGamepad::anyJustPressed(const std::vector<int32_t>* ids) const
{
    return checkButtonArrayState(ids, PxInputState::JUST_PRESSED);
}

bool PxGamepad::anyJustPressedRaw(const std::vector<int32_t>* raws) const
{
    return checkButtonArrayStateRaw(raws, PxInputState::JUST_PRESSED);
}

bool PxGamepad::anyJustReleased(const std::vector<int32_t>* ids) const
{
    return checkButtonArrayState(ids, PxInputState::JUST_RELEASED);
}

bool PxGamepad::anyJustReleasedRaw(const std::vector<int32_t>* raws) const
{
    return checkButtonArrayStateRaw(raws, PxInputState::JUST_RELEASED);
}

int32_t PxGamepad::firstPressedID() const
{
    // With nothing pressed, -1 goes through the mapping too, so the result is whatever the mapping
    // returns for it.
    return mapping->getID(firstPressedRawID());
}

int32_t PxGamepad::firstJustPressedID() const
{
    return mapping->getID(firstJustPressedRawID());
}

int32_t PxGamepad::firstJustReleasedID() const
{
    return mapping->getID(firstJustReleasedRawID());
}

int32_t PxGamepad::firstPressedRawID() const
{
    // The lowest raw id wins, not the button that was pressed first.
    for (const auto& button : buttons)
        if (button && button->get_pressed())
            return button->ID;
    return -1;
}

int32_t PxGamepad::firstJustPressedRawID() const
{
    for (const auto& button : buttons)
        if (button && button->current == PxInputState::JUST_PRESSED)
            return button->ID;
    return -1;
}

int32_t PxGamepad::firstJustReleasedRawID() const
{
    for (const auto& button : buttons)
        if (button && button->current == PxInputState::JUST_RELEASED)
            return button->ID;
    return -1;
}

double PxGamepad::getAxis(int32_t id_) const
{
    return getAxisRaw(mapping->getRawID(id_));
}

double PxGamepad::getAxisRaw(int32_t raw) const
{
    const double v = getAxisValue(raw);
    // Values past the dead zone are not rescaled: with 0.15, a reading of 0.15 gives 0 and 0.16
    // gives 0.16, so the output jumps at the edge.
    return std::fabs(v) > get_deadZone() ? v : 0.0;
}

bool PxGamepad::isAxisForAnalogStick(int32_t axisID) const
{
    return getAnalogStickByAxis(axisID) != nullptr;
}

const PxGamepadAnalogStick* PxGamepad::getAnalogStickByAxis(int32_t axisID) const
{
    // The left stick is tried first and wins if both sticks name the same axis.
    const PxGamepadAnalogStick* left = mapping->leftStick;
    if (left != nullptr && (left->x == axisID || left->y == axisID))
        return left;
    const PxGamepadAnalogStick* right = mapping->rightStick;
    if (right != nullptr && (right->x == axisID || right->y == axisID))
        return right;
    return nullptr;
}

double PxGamepad::getXAxis(int32_t id_) const
{
    return getAnalogXAxisValue(mapping->getAnalogStick(id_));
}

double PxGamepad::getXAxisRaw(const PxGamepadAnalogStick* stick) const
{
    return getAnalogXAxisValue(stick);
}

double PxGamepad::getYAxis(int32_t id_) const
{
    return getAnalogYAxisValue(mapping->getAnalogStick(id_));
}

double PxGamepad::getYAxisRaw(const PxGamepadAnalogStick* stick) const
{
    return getAnalogYAxisValue(stick);
}

PxPoint* PxGamepad::getAnalogAxes(int32_t id_) const
{
    // Each call takes a point from the pool, which the caller has to give back.
    return PxPoint::get(getXAxis(id_), getYAxis(id_));
}

bool PxGamepad::anyButton(int32_t state) const
{
    for (const auto& button : buttons)
        if (button && button->hasState(state))
            return true;
    return false;
}

bool PxGamepad::anyInput() const
{
    if (anyButton(PxInputState::PRESSED))
        return true;
    for (double entry : axis)
        if (entry != 0) // NaN counts as input
            return true;
    return false;
}

double PxGamepad::getAxisValue(int32_t raw) const
{
    if (raw == -1)
        return 0;
    double v = 0;
    if (_device && _device->enabled && raw >= 0 && raw < _device->get_numControls())
        if (const auto control = _device->getControlAt(raw))
            v = control->value;
    // Only stick axes are negated; another control marked as flipped keeps its sign here, whereas
    // applyAxisFlip does not make that distinction.
    if (isAxisForAnalogStick(raw) && mapping->isAxisFlipped(raw))
        v = -v;
    return v;
}

double PxGamepad::getAnalogXAxisValue(const PxGamepadAnalogStick* stick) const
{
    if (stick == nullptr)
        return 0;
    if (deadZoneMode == PxGamepadDeadZoneMode::CIRCULAR)
        return getAnalogAxisValueCircular(stick, stick->x);
    return getAnalogAxisValueIndependent(stick->x);
}

double PxGamepad::getAnalogYAxisValue(const PxGamepadAnalogStick* stick) const
{
    if (stick == nullptr)
        return 0;
    if (deadZoneMode == PxGamepadDeadZoneMode::CIRCULAR)
        return getAnalogAxisValueCircular(stick, stick->y);
    return getAnalogAxisValueIndependent(stick->y);
}

double PxGamepad::getAnalogAxisValueCircular(const PxGamepadAnalogStick* stick, int32_t axisID) const
{
    if (stick == nullptr)
        return 0;
    const double x = getAxisValue(stick->x);
    const double y = getAxisValue(stick->y);
    // The dead zone is tested against the stick's distance from the centre, and the axis then
    // passes unchanged. With x and y both 0.12 and a dead zone of 0.15, the length is about 0.17,
    // so 0.12 comes through where the independent mode would give 0.
    const double length = std::sqrt(x * x + y * y);
    return length > get_deadZone() ? getAxisValue(axisID) : 0.0;
}

double PxGamepad::getAnalogAxisValueIndependent(int32_t axisID) const
{
    return getAxisRaw(axisID);
}

void PxGamepad::handleAxisMove(int32_t axisID, double newValue, double oldValue)
{
    if (mapping->isAxisFlipped(axisID))
    {
        // Both readings are flipped, since negating just one would make a resting stick position
        // look like a crossing.
        newValue = -newValue;
        oldValue = -oldValue;
    }
    const PxGamepadAnalogStick* stick = getAnalogStickByAxis(axisID);
    if (stick == nullptr)
        return;
    if (stick->mode == PxAnalogToDigitalMode::ONLY_DIGITAL || stick->mode == PxAnalogToDigitalMode::BOTH)
    {
        // Both directions are checked because one step can leave one side and enter the other.
        // Going from 0.8 to -0.7 with a threshold of 0.5, the first call releases the right button
        // and the second, seeing 0.7 after -0.8, presses the left one.
        handleAxisMoveSub(*stick, axisID, newValue, oldValue, 1.0);
        handleAxisMoveSub(*stick, axisID, newValue, oldValue, -1.0);
    }
}

void PxGamepad::handleAxisMoveSub(const PxGamepadAnalogStick& stick, int32_t axisID, double value,
                                  double oldValue, double direction)
{
    // Multiplying by the direction lets one positive threshold serve both sides. On the y axis,
    // negative means up.
    value = value * direction;
    oldValue = oldValue * direction;
    int32_t raw = -1;
    if (axisID == stick.x)
        raw = direction < 0 ? stick.rawLeft : stick.rawRight;
    else if (axisID == stick.y)
        raw = direction < 0 ? stick.rawUp : stick.rawDown;
    if (raw == -1)
        return;
    const double t = stick.digitalThreshold;
    // Acts only on a crossing, so a stick held beyond the threshold does not press again. Falling
    // back to exactly the threshold releases.
    if (value > t && oldValue <= t)
        getButton(raw)->press();
    else if (value <= t && oldValue > t)
        getButton(raw)->release();
}

std::shared_ptr<PxGamepadMapping> PxGamepad::createMappingForModel(PxGamepadModel model) const
{
    // The cast is unchecked, so mappingClassOf must name a class derived from PxGamepadMapping for
    // each model.
    auto created = std::static_pointer_cast<PxGamepadMapping>(rt::createInstance(mappingClassOf(model)));
    // Carries the current attachment over when set_model replaces the mapping.
    if (attachment_)
        created->set_attachment(*attachment_);
    return created;
}

std::optional<std::string> PxGamepad::get_name() const
{
    if (!_device)
        return std::nullopt;
    return _device->name;
}

PxGamepadModel PxGamepad::set_model(PxGamepadModel model)
{
    model_ = model;
    mapping = createMappingForModel(model);
    return model;
}

std::optional<PxGamepadAttachment> PxGamepad::set_attachment(std::optional<PxGamepadAttachment> attachment)
{
    attachment_ = attachment;
    // The mapping receives NONE for an empty value, but the empty value itself is stored, so a
    // mapping created later is left at its own default.
    mapping->set_attachment(attachment.value_or(PxGamepadAttachment::NONE));
    return attachment;
}

double PxGamepad::get_deadZone() const
{
    // Tests whether a global value is present, not its size, so a global dead zone of 0 still
    // wins. Once the manager is gone, the gamepad's own value applies.
    if (const auto owner = manager.lock(); owner && owner->globalDeadZone)
        return *owner->globalDeadZone;
    return _deadZone;
}

double PxGamepad::set_deadZone(double value)
{
    _deadZone = value;
    return value;
}

std::optional<std::string> PxGamepad::getInputLabel(int32_t id_) const
{
    return mapping->getInputLabel(id_);
}

std::string PxGamepad::toString() const
{
    // Shows the dead zone in effect, which can differ from _deadZone.
    return PxStringUtil::getDebugString({LabelValuePair::weak("id", id),
                                         LabelValuePair::weak("model", nameOf(model_)),
                                         LabelValuePair::weak("deadZone", get_deadZone())});
}

} // namespace pxl
