#pragma once
#include "hostkit/Event.h"
#include "hostkit/Listeners.h"
#include "hostkit/Window.h"
#include "hostkit/WindowAttributes.h"
#include "runtime/Dynamic.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hostkit
{

// One try at starting the video subsystem with no driver chosen: the driver that started though
// it shows nothing ("offscreen"; empty when none started) and what SDL said.
struct VideoTry
{
    std::string nowhereDriver;
    std::string error;
};
// The reason a game with no display to show it stops with, "No display was found (...)", from the
// display the environment names ("DISPLAY=:0"; empty when none) and the tries made, in order.
std::string noDisplayMessage(const std::string& named, const std::vector<VideoTry>& tries);

// The running program as the window system sees it: metadata, the one window and the frame loop.
// One instance at a time; the latest one made is current().
class Application
{
public:
    using EntryPoint = std::function<void()>;
    using EventHandler = std::function<void(const Event&)>;
    using FrameHandler = std::function<void()>;

    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* current();

    // Entry points of projects by name.
    static void registerEntryPoint(const std::string& name, EntryPoint entry);
    // The entry point registered under the name; empty when there is none.
    static EntryPoint entryPoint(const std::string& name);

    // String entries describing the program ("build", "company", "file", "name", ...).
    rt::Dynamic meta = rt::Dynamic::object();

    // Opens the window; a second call keeps the first window and returns it. Throws rt::Error when
    // no display is found and no video driver was chosen (SDL_VIDEODRIVER).
    Window* createWindow(const WindowAttributes& attributes);
    Window* window() const { return window_.get(); }

    // Receives each window-system event, in order, at the start of a frame.
    void setEventHandler(EventHandler handler) { eventHandler_ = std::move(handler); }
    // Runs once per frame after the events and the frame services.
    void setFrameHandler(FrameHandler handler) { frameHandler_ = std::move(handler); }
    // Platform work done once per frame before the frame handler (sound completions, controllers).
    void addFrameService(FrameHandler service) { services_.push_back(std::move(service)); }

    double frameRate() const { return frameRate_; }
    // Frames per second; values that are not positive numbers are ignored.
    void setFrameRate(double rate);

    // Runs frames at the frame rate until exit; returns the exit code.
    int exec();
    // One frame without waiting: events, services, frame handler. False once exit was asked for.
    bool step();
    // A hang-up signal (SIGHUP) ends the loop as a quit event does, as SIGINT and SIGTERM do.

    // Ends the loop after the current frame with this result code. Outside the loop the exit
    // listeners run and the window closes at once.
    void exit(int code);
    bool exitRequested() const { return exitRequested_; }
    // True when the process ends while the loop still runs (a library called exit(), as the
    // window system's client does when its connection is lost): exit listeners save what must be
    // saved and leave window-system objects alone, and the window is not closed.
    bool abandoned() const { return abandoned_; }

    // Called once with the exit code before the window closes.
    void addExitListener(rt::Delegate<void(int)> listener)
    {
        exitListeners_.add("exit", std::move(listener));
    }
    void removeExitListener(const rt::Delegate<void(int)>& listener)
    {
        exitListeners_.remove("exit", listener);
    }

    // GL_MAX_TEXTURE_SIZE of the window's GL context; 0 without one.
    int32_t maxTextureSize();

private:
    static void endAbandonedLoop();
    void shutdown();
    void dispatch(const Event& event);
    template <typename F> void guarded(const char* what, F&& work);

    std::unique_ptr<Window> window_;
    EventHandler eventHandler_;
    FrameHandler frameHandler_;
    std::vector<FrameHandler> services_;
    Listeners<int> exitListeners_;
    double frameRate_ = 60;
    bool running_ = false;
    bool exitRequested_ = false;
    bool shutDown_ = false;
    bool abandoned_ = false;
    int exitCode_ = 0;
};

} // namespace hostkit
