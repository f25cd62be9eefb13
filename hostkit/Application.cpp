#include "hostkit/Application.h"

#include "hostkit/EventTranslator.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace hostkit
{
namespace
{

Application* currentApplication = nullptr;
// The application whose loop is running, for a process that ends while it runs.
Application* loopingApplication = nullptr;

// The window system turns SIGINT and SIGTERM into a quit event; a hang-up (the terminal closed,
// the session ended) is turned into one here, so it too ends the game through the exit listeners.
volatile std::sig_atomic_t hangUpReceived = 0;
struct sigaction previousHangUp = {};
bool hangUpHandled = false;

void onHangUp(int)
{
    hangUpReceived = 1;
}

void handleHangUp()
{
    struct sigaction current = {};
    // A hang-up ignored on purpose (nohup) stays ignored.
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
        return;
    struct sigaction action = {};
    action.sa_handler = onHangUp;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    hangUpHandled = sigaction(SIGHUP, &action, &previousHangUp) == 0;
}

void restoreHangUp()
{
    if (hangUpHandled)
        sigaction(SIGHUP, &previousHangUp, nullptr);
    hangUpHandled = false;
}

// Drivers SDL falls back to when there is no display at all: they show nothing.
bool drawsNowhere(const char* driver)
{
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
           std::strcmp(driver, "evdev") == 0;
}

// The display the environment names, empty when none.
std::string namedDisplay()
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(variable); value && *value)
            return std::string(variable) + "=" + value;
    return {};
}

std::string noDisplayFor(const std::string& driver)
{
    return "no display was found for the video driver " + driver;
}

// SDL's words for a driver that found nothing, in a player's: a driver asked for by name that could
// not start ("x11 not available": its display did not answer), and the console driver's search for
// a graphics device ("devindex (-2) must not be negative.": there is none). Empty for anything else.
std::string inPlayersWords(const std::string& error)
{
    static constexpr std::string_view NOT_AVAILABLE = " not available";
    if (error.ends_with(NOT_AVAILABLE) && error.size() > NOT_AVAILABLE.size() &&
        error.find(' ') == error.size() - NOT_AVAILABLE.size())
        return noDisplayFor(error.substr(0, error.size() - NOT_AVAILABLE.size()));
    if (error.starts_with("devindex (") && error.find(") must not be negative") != std::string::npos)
        return noDisplayFor("kmsdrm");
    return {};
}

std::string reasonOf(const VideoTry& videoTry)
{
    const std::string words = inPlayersWords(videoTry.error);
    if (videoTry.nowhereDriver.empty())
        return words.empty() ? videoTry.error : words;
    std::string reason = "only the \"" + videoTry.nowhereDriver + "\" driver started";
    if (!words.empty())
        reason += "; " + words;
    else if (!videoTry.error.empty())
        reason += "; last SDL error: " + videoTry.error;
    return reason;
}

// Unless a video driver was chosen on purpose (as tests and headless runs do), a game without a
// display to show it stops with a reason instead of running unseen.
//
// SDL does not fail when it cannot reach the display: it falls back to a driver that draws
// nowhere. That also happens when the display is named but its server does not accept connections
// yet, as when an X server is started just before the game; so a named display gets a moment to
// come up before the game gives up on it.
void requireDisplay()
{
    if (const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER); chosen && *chosen)
        return;
    const std::string named = namedDisplay();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(named.empty() ? 0 : 2);
    std::vector<VideoTry> tries;
    for (;;)
    {
        SDL_ClearError();
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            tries.push_back({"", SDL_GetError()});
        else if (const char* driver = SDL_GetCurrentVideoDriver(); !drawsNowhere(driver))
        {
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
            return;
        }
        else
        {
            tries.push_back({driver ? driver : "", SDL_GetError()});
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        if (std::chrono::steady_clock::now() >= giveUp)
            break;
        // Only the named display is waited for: every other driver's probe has failed once
        // already, and some of them print the same complaint at each try.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, named.rfind("DISPLAY=", 0) == 0 ? "x11" : "wayland",
                                SDL_HINT_OVERRIDE);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    throw rt::Error(noDisplayMessage(named, tries));
}

std::map<std::string, Application::EntryPoint>& entryPoints()
{
    static std::map<std::string, Application::EntryPoint> map;
    return map;
}

} // namespace

std::string noDisplayMessage(const std::string& named, const std::vector<VideoTry>& tries)
{
    // The last try tells most: with a named display it is of that display's own driver alone, made
    // when its server had longest to come up. A try SDL said nothing about leaves the one before.
    std::string reason;
    for (auto it = tries.rbegin(); it != tries.rend() && reason.empty(); ++it)
        reason = reasonOf(*it);
    if (!named.empty())
        reason = named + " could not be opened" + (reason.empty() ? "" : "; " + reason);
    return "No display was found" + (reason.empty() ? "" : " (" + reason + ")") +
           "; set DISPLAY or WAYLAND_DISPLAY, or choose a driver with SDL_VIDEODRIVER";
}

Application::Application()
{
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        rt::trace(std::string("Could not start the event system: ") + SDL_GetError());
    if (!currentApplication)
        handleHangUp();
    currentApplication = this;
}

Application::~Application()
{
    if (loopingApplication == this)
        loopingApplication = nullptr;
    shutdown();
    if (currentApplication == this)
    {
        currentApplication = nullptr;
        restoreHangUp();
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

Application* Application::current()
{
    return currentApplication;
}

void Application::registerEntryPoint(const std::string& name, EntryPoint entry)
{
    entryPoints()[name] = std::move(entry);
}

Application::EntryPoint Application::entryPoint(const std::string& name)
{
    auto it = entryPoints().find(name);
    return it == entryPoints().end() ? EntryPoint{} : it->second;
}

Window* Application::createWindow(const WindowAttributes& attributes)
{
    if (window_)
    {
        rt::trace("The application has a window already");
        return window_.get();
    }
    requireDisplay();
    window_ = std::make_unique<Window>(attributes);
    setFrameRate(attributes.frameRate);
    return window_.get();
}

void Application::setFrameRate(double rate)
{
    if (std::isfinite(rate) && rate > 0)
        frameRate_ = rate;
}

// Exceptions from game code stop at this boundary: reported, never passed into the window system.
template <typename F> void Application::guarded(const char* what, F&& work)
{
    try
    {
        work();
    }
    catch (const std::exception& e)
    {
        rt::trace(std::string("Uncaught exception in ") + what + ": " + e.what());
    }
    catch (...)
    {
        rt::trace(std::string("Uncaught exception in ") + what);
    }
}

void Application::dispatch(const Event& event)
{
    if (eventHandler_)
        guarded("event handler", [&] { eventHandler_(event); });
    if (event.type == EventType::Quit)
        exit(0);
}

bool Application::step()
{
    SDL_Event sdlEvent;
    if (hangUpReceived)
    {
        hangUpReceived = 0;
        SDL_Event quit = {};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    while (SDL_PollEvent(&sdlEvent))
    {
        if (auto event = translateEvent(sdlEvent))
            dispatch(*event);
    }
    for (size_t i = 0; i < services_.size(); ++i)
        guarded("frame service", services_[i]);
    if (frameHandler_ && !exitRequested_)
        guarded("frame handler", frameHandler_);
    return !exitRequested_;
}

void Application::endAbandonedLoop()
{
    Application* app = loopingApplication;
    if (!app)
        return;
    loopingApplication = nullptr;
    app->abandoned_ = true;
    app->shutdown();
    // The static objects built before the loop are still whole; destroying them now, in the middle
    // of a frame, is what would fail. The process ends here, as unsuccessfully as the library that
    // ended it meant.
    std::_Exit(EXIT_FAILURE);
}

int Application::exec()
{
    using Clock = std::chrono::steady_clock;
    // A library may end the process with exit() from inside a frame (the window system's client
    // does when its connection is lost). Registered after every object built at start-up, this
    // runs before their destructors: the exit listeners save what they must, then the process ends.
    static const bool hooked = std::atexit(&Application::endAbandonedLoop) == 0;
    (void)hooked;
    loopingApplication = this;
    running_ = true;
    auto next = Clock::now();
    while (!exitRequested_)
    {
        step();
        const auto frame =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / frameRate_));
        next += frame;
        const auto now = Clock::now();
        // After a long frame, start the schedule anew instead of running late frames back to back.
        if (next < now - frame)
            next = now;
        else if (next > now)
            std::this_thread::sleep_until(next);
    }
    running_ = false;
    if (loopingApplication == this)
        loopingApplication = nullptr;
    shutdown();
    return exitCode_;
}

void Application::exit(int code)
{
    exitCode_ = code;
    exitRequested_ = true;
    if (!running_)
        shutdown();
}

void Application::shutdown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    guarded("exit listener", [&] { exitListeners_.dispatch("exit", exitCode_); });
    if (abandoned_)
        (void)window_.release();
    else
        window_.reset();
}

int32_t Application::maxTextureSize()
{
    return window_ ? window_->maxTextureSize() : 0;
}

} // namespace hostkit
