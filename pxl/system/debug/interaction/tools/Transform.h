#pragma once
#include "pxl/system/debug/interaction/tools/Tool.h"
#include "runtime/Delegate.h"

#include <memory>
#include <string>
#include <vector>

namespace displaykit
{
class Graphics;
}

namespace pxl
{

class PxPoint;
class PxRect;
class PxSprite;
class TooltipOverlay;

// Scales and rotates the first selected sprite that is on screen: a magenta outline of its hitbox
// with four corner markers (rotate at the top left; scale x, both and y clockwise from the top
// right), turned with the sprite. Dragging a marker changes the sprite and shows the new size or
// angle beside it. Positions are view coordinates: world minus the main camera's scroll.
class Transform : public Tool
{
    RT_CLASS(Transform, Tool, "pxl.system.debug.interaction.tools.Transform")

    static constexpr double OUTLINE_PADDING = 5;
    static constexpr double MARKER_SIZE = 3;
    static constexpr double MARKER_INTERACTION_DISTANCE = 5;
    static constexpr double RESIZE_STEP = 10;
    static constexpr const char* CURSOR_ROTATE = "transformRotate";
    static constexpr const char* CURSOR_SCALE_X = "transformScaleX";
    static constexpr const char* CURSOR_SCALE_Y = "transformScaleY";
    static constexpr const char* CURSOR_SCALE_XY = "transformScaleXY";
    static constexpr int32_t MARKER_ROTATE = 0;
    static constexpr int32_t MARKER_SCALE_X = 1;
    static constexpr int32_t MARKER_SCALE_XY = 2;
    static constexpr int32_t MARKER_SCALE_Y = 3;

    Transform();
    ~Transform() override;

    Tool& init(Interaction& brain) override;
    void update() override;
    void draw() override;
    void activate() override;
    void deactivate() override;
    // Stops following state switches and takes the readout box away.
    void destroy() override;

    void updateTargetArea();
    void updateMarkersPosition();
    void updateMarkersRotation(double width, double height);
    void handleInteractionsWithMarkersUI();
    void startAction(int32_t marker);
    void stopAction();
    static std::string getCursorNameByMarker(int32_t marker);
    void updateAction();
    void updateScaleActionDirection();
    void updateScaleAction();
    void updateRotateAction();
    static std::string formatFloat(double value);
    void showTooltip(const std::string& text);
    void drawTargetAreaOutline(displaykit::Graphics& gfx);
    void drawMarkers(displaykit::Graphics& gfx);

    const std::shared_ptr<PxSprite>& get_target() const { return _target; }
    const std::vector<PxPoint*>& get_markers() const { return _markers; }
    const std::shared_ptr<TooltipOverlay>& get_tooltip() const { return _tooltip; }
    bool get_actionHappening() const { return _actionHappening; }

protected:
    PxPoint* _actionTargetStartScale;
    double _actionTargetStartAngle = 0;
    PxPoint* _actionStartPoint;
    bool _actionHappening = false;
    int32_t _actionMarker = -1;
    PxPoint* _actionScaleDirection;
    std::shared_ptr<TooltipOverlay> _tooltip;
    std::vector<PxPoint*> _markers;
    std::shared_ptr<PxSprite> _target;
    PxRect* _targetArea;
    PxPoint* _mouseCursor;

private:
    void forgetTarget() { _target = nullptr; }
    // The target, unless it has been destroyed meanwhile (then it is given up).
    bool hasTarget();
    double scrollX() const;
    double scrollY() const;

    rt::Delegate<void()> stateSwitchListener_;
};

} // namespace pxl
