#include "source/ApplicationMain.h"

#include "source/DocumentClass.h"
#include "source/Globals.h"
#include "source/ManifestResources.h"
#include "source/RegisterClasses.h"

#include "pxl/PxG.h"
#include "pxl/system/PxPreloader.h"
#include "quorlib/GraphicsCache.h"

#include "displaykit/Lib.h"
#include "displaykit/display/Preloader.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/display/Stage.h"
#include "displaykit/display/StageRenderer.h"
#include "displaykit/events/FullScreenEvent.h"
#include "displaykit/media/SoundMixer.h"
#include "displaykit/net/SharedObject.h"
#include "displaykit/ui/GameInput.h"
#include "hostkit/Application.h"
#include "hostkit/CommandLine.h"
#include "hostkit/StorageDirectory.h"
#include "runtime/Make.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"

std::vector<std::string> ApplicationMain::arguments;

namespace
{

// What start-up builds lives until tearDown; the renderer refers to the application's window and
// goes first.
struct Running
{
    std::unique_ptr<hostkit::Application> application;
    std::shared_ptr<displaykit::Stage> stage;
    std::unique_ptr<displaykit::StageRenderer> renderer;
    std::shared_ptr<displaykit::Preloader> preloader;

    // The application goes first: its exit listeners use the other members.
    ~Running() { application.reset(); }
};

Running& running()
{
    static Running r;
    return r;
}

hostkit::WindowAttributes projectWindow()
{
    hostkit::WindowAttributes a;
    a.width = 800;
    a.height = 600;
    a.frameRate = 60;
    a.title = "Zanthrop";
    a.context.hardware = true;
    a.context.depth = true;
    a.context.stencil = true;
    a.context.colorDepth = 32;
    a.context.background = 0x333333;
    a.context.vsync = false;
    a.context.antialiasing = 0;
    return a;
}

std::string attributeText(const rt::Dynamic& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    if (value.is_number())
        return rt::toString(value.get<double>());
    return value.dump();
}

// Every field of the config that names a window or context attribute replaces it.
void applyConfig(const rt::Dynamic& config, hostkit::WindowAttributes& attributes)
{
    if (!config.is_object())
        return;
    for (const auto& [name, value] : config.items())
        attributes.setFromText(name, attributeText(value));
}

// The engine's loading screen, with no minimum display time.
std::shared_ptr<displaykit::DisplayObject> makePreloaderDisplay()
{
    return rt::make<pxl::PxPreloader>();
}

} // namespace

int ApplicationMain::main(int argc, char** argv)
{
    arguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
    hostkit::Application::registerEntryPoint("Zanthrop", [] { create(nullptr); });
    return create(nullptr);
}

int ApplicationMain::create(const rt::Dynamic& config)
{
    int code = 1;
    try
    {
        code = setUp(config).exec();
    }
    catch (const std::exception& e)
    {
        rt::trace(std::string("Zanthrop could not start: ") + e.what());
    }
    tearDown();
    return code;
}

hostkit::Application& ApplicationMain::setUp(const rt::Dynamic& config)
{
    Running& r = running();
    r.application = std::make_unique<hostkit::Application>();
    hostkit::Application& app = *r.application;

    pxl::PxG::boot();
    ::registerClasses();
    ManifestResources::init(config);

    app.meta["build"] = "1";
    app.meta["company"] = "Quorvane";
    app.meta["file"] = "Zanthrop";
    app.meta["name"] = "Zanthrop";
    app.meta["packageName"] = "com.quorvane.zanthrop";
    app.meta["version"] = "1.0.1";
    hostkit::StorageDirectory::setApplicationIdentity(app.meta["company"].get<std::string>(),
                                                      app.meta["file"].get<std::string>());

    hostkit::WindowAttributes attributes = projectWindow();
    if (!app.window())
    {
        applyConfig(config, attributes);
        hostkit::parseArguments(arguments, attributes);
    }
    hostkit::Window& window = *app.createWindow(attributes);

    r.stage =
        displaykit::Stage::create(window.width(), window.height(), uint32_t(attributes.context.background));
    r.stage->frameRate = attributes.frameRate;
    if (attributes.fullscreen)
        r.stage->displayState = displaykit::StageDisplayState::FULL_SCREEN_INTERACTIVE;
    r.stage->contextType = window.hasGLContext() ? "opengl" : "software";
    auto top = displaykit::MovieClip::create();
    r.stage->addChild(top);
    displaykit::Lib::current = top;

    r.renderer = displaykit::StageRenderer::createFor(window);
    app.setEventHandler([](const hostkit::Event& event) { running().stage->handleHostEvent(event); });
    app.setFrameHandler(&ApplicationMain::frame);
    app.addExitListener(
        [&app](int)
        {
            displaykit::SharedObject::flushAll();
            // The renderer's GL objects live in the window's context: free them before the window
            // closes, unless the window system is already gone.
            if (app.abandoned())
                (void)running().renderer.release();
            else
                running().renderer.reset();
        });
    displaykit::SoundMixer::instance().start(app);
    displaykit::GameInput::start(app);

    r.preloader = displaykit::Preloader::create(makePreloaderDisplay(), top, [] { start(*running().stage); });
    for (const auto& library : ManifestResources::preloadLibraries)
        r.preloader->addLibrary(library);
    for (const auto& name : ManifestResources::preloadLibraryNames)
        r.preloader->addLibraryName(name);
    r.preloader->load();
    return app;
}

void ApplicationMain::frame()
{
    Running& r = running();
    // A failure inside a frame is reported and the program goes on with the next one; it never
    // reaches the window system, and the stage is still shown.
    try
    {
        r.stage->enterFrame();
    }
    catch (const std::exception& e)
    {
        r.stage->handleError(e);
    }
    // The engine slows the stage down while the window has no focus; the loop follows it.
    r.application->setFrameRate(r.stage->frameRate);
    // The engine switches full screen through the stage's display state; the window follows it.
    if (hostkit::Window* window = r.application->window())
        window->setFullscreen(r.stage->displayState != displaykit::StageDisplayState::NORMAL);
    if (r.renderer && drawFrames) // the renderer is gone once the application has begun to exit
        r.renderer->render(*r.stage);
}

void ApplicationMain::start(displaykit::Stage& stage)
{
    try
    {
        auto top = std::dynamic_pointer_cast<displaykit::MovieClip>(
            stage.get_numChildren() > 0 ? stage.getChildAt(0) : nullptr);
        if (!top)
        {
            top = displaykit::MovieClip::create();
            stage.addChild(top);
        }
        displaykit::Lib::current = top;
        rt::make<DocumentClass>(top);

        displaykit::Event resize(displaykit::Event::RESIZE);
        stage.dispatchEvent(resize);
        if (stage.displayState != displaykit::StageDisplayState::NORMAL)
        {
            displaykit::FullScreenEvent fullScreen(displaykit::Event::FULLSCREEN, false, false, true, true);
            stage.dispatchEvent(fullScreen);
        }
    }
    catch (const std::exception& e)
    {
        stage.handleError(e);
    }
}

void ApplicationMain::tearDown()
{
    Running& r = running();
    r.preloader.reset();
    r.renderer.reset();
    r.application.reset(); // runs the exit listeners if the loop did not
    drawFrames = true;
    Globals::shutdown();
    displaykit::Lib::current.reset();
    r.stage.reset();
    quorlib::GraphicsCache::reset();
    pxl::PxG::shutdown();
}

hostkit::Application* ApplicationMain::application()
{
    return running().application.get();
}

std::shared_ptr<displaykit::Stage> ApplicationMain::stage()
{
    return running().stage;
}
