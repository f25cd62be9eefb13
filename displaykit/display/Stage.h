#pragma once
#include "displaykit/display/DisplayObjectContainer.h"
#include "hostkit/Event.h"
#include <exception>

#include <memory>
#include <string>

namespace displaykit
{

struct StageScaleMode
{
    static constexpr const char* NO_SCALE = "noScale";
    static constexpr const char* SHOW_ALL = "showAll";
    static constexpr const char* EXACT_FIT = "exactFit";
    static constexpr const char* NO_BORDER = "noBorder";
};

struct StageAlign
{
    static constexpr const char* TOP_LEFT = "TL";
    static constexpr const char* TOP = "T";
    static constexpr const char* CENTER = "";
};

struct StageQuality
{
    static constexpr const char* LOW = "low";
    static constexpr const char* MEDIUM = "medium";
    static constexpr const char* HIGH = "high";
    static constexpr const char* BEST = "best";
};

struct StageDisplayState
{
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* FULL_SCREEN = "fullScreen";
    static constexpr const char* FULL_SCREEN_INTERACTIVE = "fullScreenInteractive";
};

// The root of the display list. It turns the host's window events into display-list events and keeps
// the mapping between window pixels and stage coordinates.
class Stage : public DisplayObjectContainer
{
public:
    Stage(int32_t width = 800, int32_t height = 600, uint32_t color = 0xFFFFFF);
    static std::shared_ptr<Stage> create(int32_t width = 800, int32_t height = 600, uint32_t color = 0xFFFFFF)
    {
        return std::make_shared<Stage>(width, height, color);
    }

    std::string scaleMode = StageScaleMode::SHOW_ALL;
    std::string align = StageAlign::CENTER;
    double frameRate = 60;
    std::string quality = StageQuality::HIGH;
    std::string displayState = StageDisplayState::NORMAL;
    uint32_t color;
    // The kind of graphics context of the window the stage is shown in: "opengl" for a GL context,
    // "software" for the software surface; empty while the stage is not shown in a window.
    std::string contextType;

    // With noScale the stage is as large as the window; otherwise it keeps its content size.
    int32_t get_stageWidth() const;
    int32_t get_stageHeight() const;
    int32_t windowWidth() const { return windowWidth_; }
    int32_t windowHeight() const { return windowHeight_; }
    // Stage coordinates to window pixels, after the scale mode and alignment.
    Matrix stageToWindow() const;

    std::shared_ptr<InteractiveObject> get_focus() const { return focus_.lock(); }
    // Moves key focus, sending "focusOut" to the old and "focusIn" to the new object.
    void set_focus(const std::shared_ptr<InteractiveObject>& object);

    // Turns one host event into display-list events. Quit is the host's own business and is ignored.
    void handleHostEvent(const hostkit::Event& event);
    // Where errors that escape the program's start-up and event handlers end: reported through the
    // trace output, so the program goes on with its next frame.
    void handleError(const std::exception& error);
    // Sends "enterFrame" to every display object that listens for it.
    void enterFrame();

    // The interactive object under a stage point (the stage itself when nothing else is).
    InteractiveObject* hitTarget(double stageX, double stageY);
    // The pointer position last reported by any stage, in stage coordinates.
    static Point lastMousePosition();

private:
    void dispatchMouse(const char* type, InteractiveObject* target, const hostkit::Event& host,
                       bool buttonDown);
    void updateOver(InteractiveObject* target, const hostkit::Event& host);
    std::shared_ptr<DisplayObject> keep(InteractiveObject* object);

    int32_t contentWidth_, contentHeight_;
    int32_t windowWidth_, windowHeight_;
    std::weak_ptr<InteractiveObject> focus_;
    std::weak_ptr<DisplayObject> over_;
    DisplayObject* overRaw_ = nullptr;
    bool buttonDown_ = false;
};

} // namespace displaykit
