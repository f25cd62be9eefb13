#pragma once
#include "pxl/input/gamepad/PxGamepadAnalogStick.h"
#include "pxl/input/gamepad/PxGamepadAttachment.h"
#include "pxl/input/gamepad/PxGamepadButton.h"
#include "pxl/input/gamepad/PxGamepadDeadZoneMode.h"
#include "pxl/input/gamepad/PxGamepadModel.h"
#include "pxl/input/gamepad/mappings/PxGamepadMapping.h"
#include "pxl/util/IPxDestroyable.h"
#include "runtime/Make.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace displaykit
{
class GameInputDevice;
}

namespace pxl
{

class PxGamepadManager;
class PxGamepadButtonList;
class PxGamepadAnalogList;
class PxGamepadMotionValueList;
class PxGamepadPointerValueList;
class PxPoint;

// One game controller. Each update reads every control of the device into one button per raw
// control id, presses or releases it against the dead zone, and turns stick movement into presses
// of the sticks' digital direction buttons. Queries by logical id go through the model's mapping.
//
// Made with rt::make: init() creates the query lists, which refer back to the gamepad weakly.
// Without a device (or after destroy) update does nothing and every value query gives 0.
class PxGamepad : public IPxDestroyable, public std::enable_shared_from_this<PxGamepad>
{
public:
    // A missing model is read as XINPUT.
    PxGamepad(rt::MakeToken, int32_t id, const std::shared_ptr<PxGamepadManager>& manager,
              std::optional<PxGamepadModel> model = std::nullopt);

    void init();

    int32_t id;
    // The model given to the constructor; assigning model leaves it.
    PxGamepadModel detectedModel;
    std::shared_ptr<PxGamepadMapping> mapping;
    // False once destroyed.
    bool connected = true;
    PxGamepadDeadZoneMode deadZoneMode = PxGamepadDeadZoneMode::INDEPENDENT_AXES;

    std::shared_ptr<PxGamepadButtonList> pressed;
    std::shared_ptr<PxGamepadButtonList> released;
    std::shared_ptr<PxGamepadButtonList> justPressed;
    std::shared_ptr<PxGamepadButtonList> justReleased;
    std::shared_ptr<PxGamepadAnalogList> analog;
    std::shared_ptr<PxGamepadMotionValueList> motion;
    std::shared_ptr<PxGamepadPointerValueList> pointer;

    // Six entries, only ever zeroed; anyInput reads them. Empty after destroy.
    std::vector<double> axis;
    bool axisActive = false;
    // Read for its globalDeadZone only; empty after destroy.
    std::weak_ptr<PxGamepadManager> manager;
    // The gamepad's own dead zone; a set globalDeadZone of the manager takes its place.
    double _deadZone = 0.15;
    // The device read; set by the manager after construction, and possibly replaced.
    std::shared_ptr<displaykit::GameInputDevice> _device;
    // Indexed by raw id; entries are created on first need and stay. Empty after destroy.
    std::vector<std::shared_ptr<PxGamepadButton>> buttons;

    // The button stored at raw, created (the array growing) when missing. -1 gives none; another
    // negative id, or any id once destroyed, gives a new button that is not stored.
    std::shared_ptr<PxGamepadButton> getButton(int32_t raw);
    double applyAxisFlip(double value, int32_t axisID) const;

    void update();
    void reset();
    void destroy() override;

    bool checkStatus(int32_t id, int32_t state) const;
    bool checkStatusRaw(int32_t raw, int32_t state) const;
    bool checkButtonArrayState(const std::vector<int32_t>* ids, int32_t state) const;
    bool checkButtonArrayStateRaw(const std::vector<int32_t>* raws, int32_t state) const;
    bool anyPressed(const std::vector<int32_t>* ids) const;
    bool anyPressedRaw(const std::vector<int32_t>* raws) const;
    bool anyJustPressed(const std::vector<int32_t>* ids) const;
    bool anyJustPressedRaw(const std::vector<int32_t>* raws) const;
    bool anyJustReleased(const std::vector<int32_t>* ids) const;
    bool anyJustReleasedRaw(const std::vector<int32_t>* raws) const;
    int32_t firstPressedID() const;
    int32_t firstJustPressedID() const;
    int32_t firstJustReleasedID() const;
    int32_t firstPressedRawID() const;
    int32_t firstJustPressedRawID() const;
    int32_t firstJustReleasedRawID() const;

    // An axis value with the per-axis dead zone, by logical or raw id.
    double getAxis(int32_t id) const;
    double getAxisRaw(int32_t raw) const;
    bool isAxisForAnalogStick(int32_t axisID) const;
    const PxGamepadAnalogStick* getAnalogStickByAxis(int32_t axisID) const;
    // Stick values with the dead-zone mode applied, by logical stick id or by descriptor.
    double getXAxis(int32_t id) const;
    double getXAxisRaw(const PxGamepadAnalogStick* stick) const;
    double getYAxis(int32_t id) const;
    double getYAxisRaw(const PxGamepadAnalogStick* stick) const;
    // A pooled point (not weak) holding both values of the stick.
    PxPoint* getAnalogAxes(int32_t id) const;

    bool anyButton(int32_t state = PxInputState::PRESSED) const;
    bool anyInput() const;

    // The control's value, negated on flipped stick axes, with no dead zone; 0 without a device,
    // with a disabled device or outside its controls.
    double getAxisValue(int32_t raw) const;
    double getAnalogXAxisValue(const PxGamepadAnalogStick* stick) const;
    double getAnalogYAxisValue(const PxGamepadAnalogStick* stick) const;
    double getAnalogAxisValueCircular(const PxGamepadAnalogStick* stick, int32_t axisID) const;
    double getAnalogAxisValueIndependent(int32_t axisID) const;

    // Presses and releases the stick's direction buttons as the axis crosses the threshold.
    void handleAxisMove(int32_t axisID, double newValue, double oldValue);
    void handleAxisMoveSub(const PxGamepadAnalogStick& stick, int32_t axisID, double value, double oldValue,
                           double direction = 1.0);

    std::shared_ptr<PxGamepadMapping> createMappingForModel(PxGamepadModel model) const;

    std::optional<std::string> get_name() const;
    PxGamepadModel get_model() const { return model_; }
    // Replaces the mapping; button states carry over.
    PxGamepadModel set_model(PxGamepadModel model);
    std::optional<PxGamepadAttachment> get_attachment() const { return attachment_; }
    std::optional<PxGamepadAttachment> set_attachment(std::optional<PxGamepadAttachment> attachment);
    double get_deadZone() const;
    // Sets the gamepad's own dead zone, which a set globalDeadZone still overrides.
    double set_deadZone(double value);
    std::optional<std::string> getInputLabel(int32_t id) const;

    // "(id: 0 | model: XINPUT | deadZone: 0.15)"
    std::string toString() const;

protected:
    PxGamepadModel model_;
    std::optional<PxGamepadAttachment> attachment_;

private:
    // The button stored at raw, or null.
    PxGamepadButton* buttonAt(int32_t raw) const;
};

} // namespace pxl
