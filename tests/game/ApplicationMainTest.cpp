/*
 * Runs the program's real start, frame loop, error handling and exit through ApplicationMain, on
 * SDL's dummy drivers unless the environment names others. Four tests call setUp and then drive
 * frames by hand with step(), so state can be checked between frames; the last lets create() run
 * the loop itself. Input goes in through SDL's event queue and is taken by the next step. The
 * application, its arguments, Lib::current and PxG are static state shared by the tests, so the
 * fixture clears or ends what a test leaves.
 */
#include "source/ApplicationMain.h"
#include "source/Main.h"
#include "source/ManifestResources.h"
#include "source/TitleState.h"
#include "support/TempStorage.h"

#include "displaykit/Lib.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/display/Stage.h"
#include "displaykit/events/KeyboardEvent.h"
#include "displaykit/net/SharedObject.h"
#include "displaykit/text/Font.h"
#include "displaykit/utils/Assets.h"
#include "hostkit/Application.h"
#include "hostkit/StorageDirectory.h"
#include "pxl/PxG.h"
#include "pxl/PxState.h"
#include "pxl/math/PxPoint.h"
#include "pxl/system/PxPreloader.h"
#include "pxl/system/PxSplash.h"
#include "pxl/system/frontEnds/SignalFrontEnd.h"
#include "pxl/system/scaleModes/BaseScaleMode.h"
#include "quorlib/DissolveState.h"
#include "quorlib/QuorAPI.h"
#include <stdexcept>
#include <utility>

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace displaykit;

namespace
{

class ApplicationMainTest : public ::testing::Test
{
protected:
    // The last argument of setenv, 0, keeps a value that is already set.
    void SetUp() override
    {
        // Run directly, outside ctest, the program still gets the headless drivers unless told otherwise.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ApplicationMain::arguments.clear();
    }
    void TearDown() override
    {
        // gtest runs this after a failed ASSERT too, so a test that returns early leaves no
        // application running for the next one.
        ApplicationMain::tearDown();
        ApplicationMain::arguments.clear();
    }

    // A failed ASSERT here returns from push alone: the test is marked as failed but its body
    // carries on.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // Being a member, it is built before SetUp and destroyed after TearDown, so the storage is
    // still there while the application shuts down.
    testsupport::TempStorage storage;
};

std::vector<std::string> registeredFamilies()
{
    std::vector<std::string> names;
    for (const auto& font : Font::enumerateFonts())
        names.push_back(font->fontName);
    return names;
}

} // namespace

TEST_F(ApplicationMainTest, StartsUpInOrderWithTheParsedWindowAttributes)
{
    // Filled at the moment of the library's change event, not after the start. Were fonts
    // registered later, or the event never sent, the list would be empty and the comparison below
    // would fail.
    std::vector<std::string> familiesWhenLibraryCame;
    EventListener onLibrary = [&](Event&) { familiesWhenLibraryCame = registeredFamilies(); };
    Assets::addEventListener(Event::CHANGE, onLibrary);
    // Taken off even when the start fails: the listener refers to this frame's vector.
    std::unique_ptr<EventListener, void (*)(EventListener*)> listening(
        &onLibrary, [](EventListener* listener) { Assets::removeEventListener(Event::CHANGE, *listener); });
    // The height is given in quotes on purpose: the window must still come out 480 high.
    ApplicationMain::arguments = {"--window-width=640", "--window-height='480'", "--window-resizable=true"};

    hostkit::Application& app = ApplicationMain::setUp(nullptr);
    listening.reset();

    std::vector<std::string> keys;
    for (const auto& [key, value] : app.meta.items())
        keys.push_back(key);
    // The whole list is compared, so an added, missing or reordered key fails as well.
    EXPECT_EQ(keys, (std::vector<std::string>{"build", "company", "file", "name", "packageName", "version"}));
    EXPECT_EQ(app.meta["build"], "1");
    EXPECT_EQ(app.meta["version"], "1.0.1");
    EXPECT_EQ(app.meta["file"], "Zanthrop");
    EXPECT_EQ(hostkit::StorageDirectory::path(), storage.root() + "/Quorvane/Zanthrop/");

    EXPECT_EQ(familiesWhenLibraryCame, (std::vector<std::string>{"Pxl Small", "Pxl Mono"}));
    EXPECT_EQ(ManifestResources::rootPath, "./");
    ASSERT_EQ(ManifestResources::preloadLibraries.size(), 1u);
    EXPECT_EQ(ManifestResources::preloadLibraries[0], Assets::getLibrary("default"));

    ASSERT_TRUE(app.window());
    const hostkit::WindowAttributes& window = app.window()->attributes();
    EXPECT_EQ(app.window()->width(), 640);
    EXPECT_EQ(app.window()->height(), 480);
    EXPECT_TRUE(window.resizable);
    EXPECT_EQ(window.title, "Zanthrop");
    EXPECT_FALSE(window.fullscreen);
    EXPECT_TRUE(window.context.hardware);
    EXPECT_TRUE(window.context.depth && window.context.stencil);
    EXPECT_FALSE(window.context.vsync);
    EXPECT_EQ(window.context.background, 0x333333);

    auto stage = ApplicationMain::stage();
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->color, 0x333333u);
    EXPECT_EQ(stage->windowWidth(), 640);
    EXPECT_EQ(stage->frameRate, 60);
    EXPECT_EQ(app.frameRate(), 60);
    ASSERT_TRUE(Lib::current);
    EXPECT_EQ(stage->getChildAt(0), Lib::current);
    // The engine's loading screen is shown until the first frame, which ends it and starts the
    // game on the engine splash, handing over to the maker's splash.
    ASSERT_EQ(Lib::current->get_numChildren(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<pxl::PxPreloader>(Lib::current->getChildAt(0)));
    EXPECT_FALSE(pxl::PxG::game);
    EXPECT_TRUE(app.step());
    ASSERT_EQ(Lib::current->get_numChildren(), 1);
    auto document = std::dynamic_pointer_cast<Main>(Lib::current->getChildAt(0));
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->game());
    EXPECT_EQ(pxl::PxG::game, document->game());
    EXPECT_TRUE(std::dynamic_pointer_cast<pxl::PxSplash>(pxl::PxG::get_state()));
    EXPECT_EQ(pxl::PxSplash::nextState, rt::classOf<quorlib::DissolveState>());
    EXPECT_EQ(quorlib::QuorAPI::firstState, rt::classOf<TitleState>());
    // Both directions give the same factor: 640 / 160 = 4 and 480 / 120 = 4.
    EXPECT_EQ(pxl::PxG::get_scaleMode()->scale->get_x(), 4); // 640 by 480 for 160 by 120
}

TEST_F(ApplicationMainTest, FramesReachTheStageAndItsListeners)
{
    hostkit::Application& app = ApplicationMain::setUp(nullptr);
    auto stage = ApplicationMain::stage();
    int frames = 0;
    std::vector<uint32_t> keys;
    stage->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    stage->addEventListener(KeyboardEvent::KEY_DOWN,
                            [&](Event& e) { keys.push_back(dynamic_cast<KeyboardEvent&>(e).keyCode); });

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // The event names the application's own window, as a real key press would.
    key.key.windowID = app.window()->id();
    key.key.keysym.sym = SDLK_a;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    push(key);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(app.step());
    EXPECT_EQ(frames, 3);
    // Three frames but one code: the press is taken once. SDL's code for the key is 97, and
    // listeners get 65, the code of the capital letter.
    EXPECT_EQ(keys, (std::vector<uint32_t>{65}));

    // The stage follows the engine's frame rate, and the engine splash's black background fills
    // the window through its camera, away from the logo.
    stage->frameRate = 10;
    // The new rate is set on the stage and read from the application, so a step has to run in
    // between to carry it over.
    app.step();
    EXPECT_EQ(app.frameRate(), 10);
    hostkit::Image shown = app.window()->snapshot();
    ASSERT_EQ(shown.width, 800);
    // Opaque black differs from the window's own background, 0x333333, so this pixel shows that
    // the splash was drawn there.
    EXPECT_EQ(shown.pixel(100, 100), 0xFF000000u);
}

TEST_F(ApplicationMainTest, AFailingStepIsReportedAndTheProgramGoesOn)
{
    hostkit::Application& app = ApplicationMain::setUp(nullptr);
    auto stage = ApplicationMain::stage();
    ASSERT_TRUE(app.step()); // the loading screen's frame starts the game
    bool fail = true;
    int draws = 0;
    pxl::PxG::signals->preUpdate.add(
        [&]
        {
            // exchange returns the old value and stores false, so the first update throws and
            // later ones pass.
            if (std::exchange(fail, false))
                throw std::runtime_error("broken step");
        });
    pxl::PxG::signals->postDraw.add([&] { ++draws; });
    int32_t now = Lib::getTimer();
    // Time moves on by 17 at each reading, starting from the current time, so the steps do not
    // depend on how fast the machine runs.
    Lib::setClock([&] { return now += 17; });
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(app.step());
    bool reported = false;
    for (const auto& line : storage.traces())
        reported = reported || line.find("broken step") != std::string::npos;
    EXPECT_TRUE(reported);
    // Of three steps one fails, which leaves two that must draw; whether the failing one also
    // draws is left open.
    EXPECT_GE(draws, 2); // the frames after it run and draw
    // The clock refers to the local variable now, so it must be taken off before the test returns.
    Lib::setClock(nullptr);
}

TEST_F(ApplicationMainTest, QuittingWritesTheSaveSlots)
{
    hostkit::Application& app = ApplicationMain::setUp(nullptr);
    // The slot is changed but never flushed here, so the file read below has to come from the
    // exit.
    auto slot = SharedObject::getLocal("integration");
    (*slot->data)["score"] = 5;

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(app.step());
    EXPECT_FALSE(app.window()); // closed on exit
    const std::string file = storage.root() + "/Quorvane/Zanthrop/integration.sol";
    EXPECT_EQ(testsupport::TempStorage::readFile(file), "oy5:scorei5g");
}

TEST_F(ApplicationMainTest, CreateRunsUntilTheWindowIsClosed)
{
    // The quit waits in the queue until the loop's first frame takes it.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // Returns once the loop has ended; without the queued quit this call would go on running.
    EXPECT_EQ(ApplicationMain::create(nullptr), 0);
    // create() has already ended the application, so the fixture's tearDown afterwards meets one
    // that is gone.
    EXPECT_FALSE(ApplicationMain::application());
    EXPECT_FALSE(Lib::current);
    // SDL counts subsystem starts, so this gives back the test's own.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
