/*
 * Drives a whole game frame by frame and checks what it does: how many steps a frame runs, in what
 * order signals and state callbacks come, and what resets, pauses, focus changes and resizes leave
 * behind. The states and the signal listeners write into one shared journal, so a single list
 * shows how their calls interleave. A test usually starts the game, calls listen(), clears the
 * journal, triggers something and then runs a frame, because requested state switches wait for the
 * next step. The engine's services are global, so a test that loops over cases has to reset them
 * and set up again for each case.
 */
#include "support/GameHarness.h"
#include "support/PooledObjects.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "pxl/input/gamepad/PxGamepadManager.h"
#include "pxl/input/keyboard/PxKeyboard.h"
#include "pxl/input/mouse/PxMouse.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRandom.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/PxSplash.h"
#include "pxl/system/frontEnds/CameraFrontEnd.h"
#include "pxl/system/frontEnds/InputFrontEnd.h"
#include "pxl/system/frontEnds/SignalFrontEnd.h"
#include "pxl/system/frontEnds/VCRFrontEnd.h"
#include "pxl/system/scaleModes/BaseScaleMode.h"
#include "pxl/system/ui/PxFocusLostScreen.h"
#include "pxl/system/ui/PxSoundTray.h"
#include "pxl/text/PxBitmapText.h"
#include "pxl/text/PxText.h"
#include "pxl/ui/PxButton.h"

#include "displaykit/events/Event.h"
#include "displaykit/utils/Assets.h"
#include "displaykit/utils/MemoryAssetLibrary.h"
#include "hostkit/Event.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Random.h"
#include "support/Png.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pxl;
using ::testing::ElementsAre;

namespace
{

// Shared by the states and by the listeners that listen() adds, so the order of entries is the
// order of calls across both. SetUp empties it, and tests that care about later events empty it
// again after start.
std::vector<std::string> journal;

// A state that writes its life into the journal.
class LoggingState : public PxState
{
    RT_CLASS(LoggingState, PxState, "tests.LoggingState")

public:
    int updates = 0;
    int draws = 0;
    std::function<void()> onUpdate;

    void create() override { journal.push_back("create"); }
    void update(double elapsed) override
    {
        // Counted before the base update and the hook run, so a hook that reads the count already
        // sees the current step.
        ++updates;
        PxState::update(elapsed);
        // The hook runs inside the step, after the base update. That lets a test ask for a state
        // switch from within an update, as game code would.
        if (onUpdate)
            onUpdate();
    }
    void draw() override
    {
        ++draws;
        PxState::draw();
    }
    void destroy() override
    {
        journal.push_back("destroy");
        PxState::destroy();
    }
    void onResize(int32_t, int32_t) override { journal.push_back("onResize"); }
};

// A state with the common kinds of objects on it, each holding pooled points and rectangles.
class BusyState : public LoggingState
{
    RT_CLASS(BusyState, LoggingState, "tests.BusyState")

public:
    void create() override
    {
        // Keeps the "create" entry in the journal, as for the plain logging state.
        LoggingState::create();
        auto sprite = rt::make<PxSprite>(10, 10);
        sprite->makeGraphic(8, 8, 0xFFFF0000);
        add(sprite);
        add(rt::make<PxText>(0, 20, 100, "A line of text"));
        auto bitmapText = rt::make<PxBitmapText>();
        bitmapText->set_text("BITMAP");
        add(bitmapText);
        add(rt::make<PxButton>(0, 40, "Press"));
    }
};

class PxGameTest : public testsupport::GameHarness
{
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        // The journal outlives a single test, so entries of an earlier one have to go before this
        // one starts.
        journal.clear();
    }

    std::shared_ptr<LoggingState> state() const
    {
        // The cast gives null when the current state is of another type. Tests that dereference
        // the result first start the game with a LoggingState.
        return std::dynamic_pointer_cast<LoggingState>(PxG::get_state());
    }

    // Every life-cycle signal writes its name into the journal.
    void listen()
    {
        // Needs PxG::signals and PxG::cameras to exist, so call it after the game object is made.
        // Signals sent before the call leave no entry.
        auto& s = *PxG::signals;
        // The inner lambda keeps just the pointer to the name. That holds because the names passed
        // here are string literals, which live as long as the program.
        auto log = [](const char* name) { return [name] { journal.push_back(name); }; };
        s.preStateSwitch.add(log("preStateSwitch"));
        s.postStateSwitch.add(log("postStateSwitch"));
        s.preStateCreate.add([](PxState*) { journal.push_back("preStateCreate"); });
        s.gameResized.add([](int32_t, int32_t) { journal.push_back("gameResized"); });
        s.preGameReset.add(log("preGameReset"));
        s.postGameReset.add(log("postGameReset"));
        s.preGameStart.add(log("preGameStart"));
        s.postGameStart.add(log("postGameStart"));
        s.focusLost.add(log("focusLost"));
        s.focusGained.add(log("focusGained"));
        PxG::cameras->cameraRemoved.add([](std::shared_ptr<PxCamera>)
                                        { journal.push_back("cameraRemoved"); });
        PxG::cameras->cameraAdded.add([](std::shared_ptr<PxCamera>) { journal.push_back("cameraAdded"); });
    }
};

} // namespace

TEST_F(PxGameTest, StartsWithTheInitialStateAndTheProgramsSettings)
{
    start(rt::classOf<LoggingState>());
    ASSERT_TRUE(state());
    EXPECT_EQ(PxG::width, 160);
    EXPECT_EQ(PxG::height, 120);
    EXPECT_EQ(PxG::initialZoom, 1);
    EXPECT_EQ(PxG::get_updateFramerate(), 60);
    EXPECT_EQ(PxG::get_drawFramerate(), 60);
    EXPECT_DOUBLE_EQ(game->_stepMS, 1000.0 / 60);
    // Two draw frames less one millisecond: 2000 / 60 - 1 is about 32.33 ms, a little under two
    // steps of 16.67 ms. A single frame therefore can't run two steps at these rates.
    EXPECT_DOUBLE_EQ(game->_maxAccumulation, 2000.0 / 60 - 1);
    const PxRect& bounds = *PxG::worldBounds;
    // The world reaches 10 past the 160 by 120 game on each side, which makes it 180 by 140
    // starting at (-10, -10).
    EXPECT_EQ(std::vector<double>({bounds.x, bounds.y, bounds.width, bounds.height}),
              std::vector<double>({-10, -10, 180, 140}));
    EXPECT_EQ(stage->scaleMode, displaykit::StageScaleMode::NO_SCALE);
    EXPECT_EQ(stage->frameRate, 60);
    ASSERT_TRUE(PxG::camera);
    EXPECT_EQ(PxG::camera->get_width(), 160);
    // The 800 by 600 window holds the 160 by 120 game five times in each direction.
    EXPECT_EQ(PxG::camera->totalScaleX, 5);
    // Display order in the game: cameras, input container, sound tray, focus-lost screen.
    EXPECT_EQ(game->getChildAt(0), PxG::camera->nativeSprite);
    EXPECT_EQ(game->getChildAt(1), game->inputContainer());
    EXPECT_EQ(game->getChildAt(2), game->soundTray);
    EXPECT_EQ(game->getChildAt(3), game->focusLostScreen());
    EXPECT_FALSE(game->focusLostScreen()->visible);
    // Its one child is the faint logo: 100 by 100 drawn at a fifth of its size from (5, 5).
    ASSERT_EQ(game->focusLostScreen()->get_numChildren(), 1);
    const auto logo = game->focusLostScreen()->getChildAt(0);
    EXPECT_EQ(std::vector<double>({logo->x, logo->y, logo->scaleX, logo->scaleY, logo->alpha}),
              std::vector<double>({5, 5, 0.2, 0.2, 0.35}));
    ASSERT_EQ(PxG::inputs->list.size(), 3u);
    EXPECT_EQ(PxG::inputs->list[0], PxG::keys);
    EXPECT_EQ(PxG::inputs->list[1], PxG::mouse);
    EXPECT_EQ(PxG::inputs->list[2], PxG::gamepads);
}

// Steps per frame and the accumulator left, for runs of frame intervals at 60 updates per second.
TEST_F(PxGameTest, FixedStepsFollowTheAccumulator)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> frames;
        std::vector<int> steps;
        double accumulatorAfter;
    };
    const double step = 1000.0 / 60;
    // The accumulator starts out holding one whole step, which is why a first frame of 0 ms
    // already updates. In the second row 16.67 + 16 is cut to the cap of 32.33 and leaves 15.67,
    // and so does the next frame. Then 15.67 + 16 leaves 15, and 15 + 17 = 32 leaves 32 - step. In
    // the 10 ms row the third frame reaches just 13.33, less than a step, so it runs none.
    const Case cases[] = {
        {"first frame steps at once", {0}, {1}, 0},
        {"16 and 17 ms", {16, 17, 16, 17}, {1, 1, 1, 1}, 32 - step},
        {"10 ms frames: some frames run no step", {10, 10, 10, 10}, {1, 1, 0, 1}, 40 - 2 * step},
        {"a stall runs one step", {0, 500}, {1, 1}, (2000.0 / 60 - 1) - step},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The fixture sets up once per test, while each row needs a fresh game whose accumulator
        // is back at its starting value.
        testsupport::resetGlobalServices();
        GameHarness::SetUp();
        start(rt::classOf<LoggingState>());
        std::vector<int> steps;
        for (int32_t ms : c.frames)
        {
            // The count runs on over the frames, so the steps of one frame are the difference
            // around it.
            const int before = state()->updates;
            frame(ms);
            steps.push_back(state()->updates - before);
        }
        EXPECT_EQ(steps, c.steps);
        EXPECT_NEAR(game->accumulator(), c.accumulatorAfter, 1e-9);
        EXPECT_EQ(state()->draws, int(c.frames.size())); // every frame draws
        // A fixed step reports the same length however long the frame was.
        EXPECT_DOUBLE_EQ(PxG::elapsed, 1.0 / 60);
    }
}

TEST_F(PxGameTest, FrameRatesSetTheStepAndTheCap)
{
    start();
    PxG::set_updateFramerate(30);
    EXPECT_NEAR(game->_stepMS, 33.333333, 1e-6);
    // The cap never falls below one step here. With the draw rate still at 60 it would be 32.33
    // ms, less than the new step of 33.33 ms, and the accumulator could never fill a step.
    EXPECT_NEAR(game->_maxAccumulation, 33.333333, 1e-6); // raised from 32.333
    PxG::set_drawFramerate(30);
    // 2000 / 30 - 1, now above the step, so the draw rate decides again.
    EXPECT_NEAR(game->_maxAccumulation, 65.666667, 1e-6);
    EXPECT_EQ(stage->frameRate, 30);
    PxG::set_updateFramerate(-50);
    EXPECT_EQ(PxG::get_updateFramerate(), -50);
    // The step uses the size of the rate, 1000 / 50, while the getter returns the negative number
    // as it was given. The draw rate below differs: its getter returns 40 for -40.
    EXPECT_DOUBLE_EQ(game->_stepMS, 20);
    PxG::set_drawFramerate(-40);
    EXPECT_EQ(PxG::get_drawFramerate(), 40);
}

TEST_F(PxGameTest, VariableStepsTakeTheFramesTimeCappedAndScaled)
{
    start(rt::classOf<LoggingState>());
    PxG::fixedTimestep = false;
    PxG::timeScale = 0.5;
    frame(40);
    EXPECT_EQ(state()->updates, 1);
    // 40 ms is 0.04 s, and half of that at a time scale of 0.5.
    EXPECT_DOUBLE_EQ(PxG::elapsed, 0.02);
    frame(500);
    EXPECT_EQ(state()->updates, 2);
    EXPECT_DOUBLE_EQ(PxG::elapsed, 0.05); // maxElapsed 0.1 times the scale
    PxG::fixedTimestep = true;
    frame(17);
    // The scale applies to fixed steps as well: half of 1 / 60.
    EXPECT_DOUBLE_EQ(PxG::elapsed, 0.5 / 60);
}

TEST_F(PxGameTest, TheFirstSwitchStartsTheGameInOrder)
{
    // The game object is made, then reaches the stage: reset, then the first switch at once.
    stage = displaykit::Stage::create(800, 600);
    auto top = displaykit::MovieClip::create();
    stage->addChild(top);
    displaykit::Lib::current = top;
    game = rt::make<PxGame>(160, 120, rt::classOf<LoggingState>(), 1, 60, 60, true);
    // Has to come between making the game and adding it to the stage. The signals exist from the
    // first on, and the second already sends the whole start-up sequence.
    listen();
    top->addChild(game);
    // There is no "cameraRemoved" or "destroy" at the start, since neither an earlier camera nor
    // an earlier logging state has to go.
    EXPECT_THAT(journal, ElementsAre("preGameReset", "postGameReset", "cameraAdded", "preStateSwitch",
                                     "preGameStart", "preStateCreate", "create", "postGameStart",
                                     "postStateSwitch", "onResize", "gameResized"));
}

TEST_F(PxGameTest, ARequestedSwitchHappensAtTheNextStepInOrder)
{
    start(rt::classOf<LoggingState>());
    auto first = state();
    auto next = rt::make<LoggingState>();
    // The hook asks for the switch in the middle of a step, the case in which changing the state
    // at once would pull it away from under its own update.
    first->onUpdate = [&] { PxG::switchState(next); };
    listen();
    journal.clear();
    frame(17);
    EXPECT_TRUE(journal.empty()); // not within the step that asked
    EXPECT_EQ(first->draws, 1);   // the old state is drawn once more
    // Otherwise another update of the old state would ask for the switch again.
    first->onUpdate = nullptr;
    frame(17);
    // The cameras are replaced before the old state is destroyed, and the old state is destroyed
    // before the new one is created.
    EXPECT_THAT(journal, ElementsAre("cameraRemoved", "cameraAdded", "preStateSwitch", "destroy",
                                     "preStateCreate", "create", "postStateSwitch"));
    EXPECT_EQ(PxG::get_state(), next);
    // The step that makes the switch also updates the new state.
    EXPECT_EQ(next->updates, 1);
}

// Whatever a state's objects took from the pools comes back when the state is switched away. The
// first visit fills the caches that stay (the default font's glyphs); the second must add nothing.
TEST_F(PxGameTest, AStateSwitchGivesBackWhatTheOldStateTook)
{
    start(rt::classOf<LoggingState>());
    frame(17);
    const auto visitBusyState = [this]
    {
        PxG::switchState(rt::make<BusyState>());
        // The first of these frames makes the switch, and the others let the new objects update
        // and draw, so that what they take from the pools while running counts too.
        for (int i = 0; i < 5; ++i)
            frame(17);
        // A failed ASSERT leaves just this lambda, not the test around it.
        ASSERT_TRUE(std::dynamic_pointer_cast<BusyState>(PxG::get_state()));
        PxG::switchState(rt::make<LoggingState>());
        frame(17);
        frame(17);
    };
    visitBusyState();
    // Has to be made after the first visit. Made earlier, it would count the glyphs that stay
    // cached as not given back.
    const testsupport::PooledObjectsCheck before;
    visitBusyState();
    before.expectBack("after switching back to an empty state");
}

TEST_F(PxGameTest, AGameResetMakesANewInitialStateWithoutStartSignals)
{
    start(rt::classOf<LoggingState>());
    auto first = state();
    // As once the engine splash has handed over: only its switch starts the game.
    PxSplash::nextState = rt::classOf<LoggingState>();
    listen();
    journal.clear();
    // A value the reset has to undo, checked at the end.
    PxG::timeScale = 3;
    PxG::resetGame();
    frame(17);
    // The reset signals come before the cameras and the old state are replaced, and there is no
    // preGameStart or postGameStart this time.
    EXPECT_THAT(journal,
                ElementsAre("preGameReset", "postGameReset", "cameraRemoved", "cameraAdded", "preStateSwitch",
                            "destroy", "preStateCreate", "create", "postStateSwitch"));
    EXPECT_NE(state(), first);
    EXPECT_EQ(PxG::timeScale, 1);
}

TEST_F(PxGameTest, AnInactiveStateBlocksUpdatesAndSwitches)
{
    start(rt::classOf<LoggingState>());
    auto first = state();
    // An inactive state holds back even the switch that would replace it: the request stays
    // pending while drawing goes on. Drawing depends on the visible flag instead, which the second
    // half turns off.
    first->active = false;
    PxG::switchState(rt::make<LoggingState>());
    frame(17);
    EXPECT_EQ(PxG::get_state(), first);
    EXPECT_EQ(first->updates, 0);
    EXPECT_EQ(first->draws, 1);
    first->visible = false;
    frame(17);
    EXPECT_EQ(first->draws, 1);
}

TEST_F(PxGameTest, TheFocusLostScreenIsMadeByItsReplaceableMaker)
{
    class OwnScreen : public PxFocusLostScreen
    {
    public:
        explicit OwnScreen(rt::MakeToken token) : PxFocusLostScreen(token) {}
    };
    std::shared_ptr<PxFocusLostScreen> made;
    // The callback installs the maker on the game during start, in time for the game to use it
    // when it builds its screen. It captures the local pointer by reference, so the screen can be
    // compared afterwards.
    start(rt::classOf<LoggingState>(), "software", 800, 600, true,
          [&](PxGame& g)
          {
              g._customFocusLostScreen = [&]
              {
                  made = rt::make<OwnScreen>();
                  return made;
              };
          });
    ASSERT_TRUE(made);
    EXPECT_EQ(game->focusLostScreen(), made);
    EXPECT_EQ(game->getChildAt(3), made);
    displaykit::Event deactivate(displaykit::Event::DEACTIVATE);
    stage->dispatchEvent(deactivate);
    EXPECT_TRUE(made->visible);
}

TEST_F(PxGameTest, WithoutAFocusLostScreenMakerThereIsNone)
{
    start(rt::classOf<LoggingState>(), "software", 800, 600, true,
          [](PxGame& g) { g._customFocusLostScreen = nullptr; });
    EXPECT_FALSE(game->focusLostScreen());
    // The camera sprite, the input container and the sound tray remain.
    EXPECT_EQ(game->get_numChildren(), 3);
    displaykit::Event deactivate(displaykit::Event::DEACTIVATE);
    stage->dispatchEvent(deactivate);
    // The pause itself does not depend on the screen: the frame rate still drops.
    EXPECT_EQ(stage->frameRate, 10);
}

TEST_F(PxGameTest, AReplacedAssetLibraryReloadsTheCachedGraphics)
{
    // Builds a library with a single image of one pixel, whose red value tells the two libraries
    // apart.
    auto library = [](uint8_t red)
    {
        auto made = std::make_shared<displaykit::MemoryAssetLibrary>();
        const uint8_t rgb[] = {red, 0, 0};
        made->add("assets/images/dot.png", "IMAGE", testsupport::encodePng(1, 1, 3, rgb));
        return made;
    };
    displaykit::Assets::registerLibrary("default", library(0x10));
    start(rt::classOf<LoggingState>());
    auto graphic = PxG::bitmap->add(std::string("assets/images/dot.png"));
    ASSERT_TRUE(graphic);
    EXPECT_EQ(graphic->bitmap->getPixel32(0, 0), 0xFF100000u);
    displaykit::Assets::registerLibrary("default", library(0x20));
    // The same graphic, not added again, now shows the new pixel, so its holders see the new asset
    // without asking for it.
    EXPECT_EQ(graphic->bitmap->getPixel32(0, 0), 0xFF200000u);
}

TEST_F(PxGameTest, FocusLossPausesOnlyWithAutoPause)
{
    start(rt::classOf<LoggingState>());
    listen();
    journal.clear();
    auto key = PxG::keys->getKey(PxKey::A);
    key->press();
    displaykit::Event deactivate(displaykit::Event::DEACTIVATE), activate(displaykit::Event::ACTIVATE);

    stage->dispatchEvent(deactivate);
    EXPECT_TRUE(game->focusLostScreen()->visible);
    EXPECT_EQ(stage->frameRate, 10);
    EXPECT_FALSE(key->get_pressed()); // the keyboard lets go of its keys
    // Long enough for a step, yet a paused game neither updates nor draws.
    frame(100);
    EXPECT_EQ(state()->updates, 0);
    EXPECT_EQ(state()->draws, 0);
    stage->dispatchEvent(activate);
    EXPECT_FALSE(game->focusLostScreen()->visible);
    EXPECT_EQ(stage->frameRate, 60);
    frame(17);
    EXPECT_EQ(state()->updates, 1);

    // Without autoPause the screen, the frame rate and the updates stay as they were, but both
    // focus signals still go out, as the journal shows at the end.
    PxG::autoPause = false;
    stage->dispatchEvent(deactivate);
    EXPECT_FALSE(game->focusLostScreen()->visible);
    EXPECT_EQ(stage->frameRate, 60);
    frame(17);
    EXPECT_EQ(state()->updates, 2);
    stage->dispatchEvent(activate);
    EXPECT_THAT(journal, ElementsAre("focusLost", "focusGained", "focusLost", "focusGained"));
}

TEST_F(PxGameTest, APausedLoopRunsRequestedStepsAndPendingSwitches)
{
    start(rt::classOf<LoggingState>());
    PxG::vcr->pause();
    frame(17);
    EXPECT_EQ(state()->updates, 0);
    EXPECT_EQ(state()->draws, 0);
    PxG::vcr->stepRequested = true;
    frame(17);
    EXPECT_EQ(state()->updates, 1);
    // A request is good for one step and is cleared by it.
    EXPECT_FALSE(PxG::vcr->stepRequested);
    auto next = rt::make<LoggingState>();
    PxG::switchState(next);
    frame(17);
    EXPECT_EQ(PxG::get_state(), next);
    frame(17);
    // No step was requested for these two frames. The pending switch alone gets the new state its
    // one update, after which the loop is still again.
    EXPECT_EQ(next->updates, 1);
}

TEST_F(PxGameTest, AResizeMeasuresThenTellsTheStateThenTheCameras)
{
    start(rt::classOf<LoggingState>());
    listen();
    PxG::cameras->cameraResized.add([](std::shared_ptr<PxCamera>) { journal.push_back("cameraResized"); });
    journal.clear();
    hostkit::Event resize;
    resize.type = hostkit::EventType::Resize;
    resize.width = 1000;
    resize.height = 600;
    stage->handleHostEvent(resize);
    EXPECT_THAT(journal, ElementsAre("onResize", "cameraResized", "gameResized"));
    // The height limits the scale to 600 / 120 = 5, so the game is 800 wide and the 200 left over
    // are split into 100 on each side. The focus-lost screen moves back by the same 100 so that it
    // starts at the window's edge.
    EXPECT_EQ(game->x, 100);
    EXPECT_EQ(game->focusLostScreen()->x, -100);
}

TEST_F(PxGameTest, TheRenderMethodFollowsTheContextType)
{
    // An empty context type falls back to blitting, as "software" does.
    const std::pair<const char*, bool> cases[] = {
        {"opengl", true}, {"opengles", true}, {"webgl", true}, {"software", false}, {"", false}};
    for (const auto& [type, tiles] : cases)
    {
        SCOPED_TRACE(type);
        testsupport::resetGlobalServices();
        GameHarness::SetUp();
        start(nullptr, type);
        EXPECT_EQ(PxG::renderTile, tiles);
        EXPECT_EQ(PxG::renderBlit, !tiles);
        EXPECT_EQ(PxG::renderMethod, tiles ? PxRenderMethod::DRAW_TILES : PxRenderMethod::BLITTING);
        // A camera has either a canvas or a buffer, depending on the render method, and never
        // both.
        EXPECT_EQ(PxG::camera->canvas != nullptr, tiles);
        EXPECT_EQ(PxG::camera->buffer != nullptr, !tiles);
    }
}

TEST_F(PxGameTest, EveryResetReseedsFromThePlatformSource)
{
    // Set before start, because the start draws the first seed. 0.25 * 2147483647 is 536870911.75,
    // which the cast cuts to 536870911.
    rt::setRandomSource([] { return 0.25; });
    start();
    EXPECT_EQ(PxG::random->get_initialSeed(), int32_t(0.25 * 2147483647));
    rt::setRandomSource([] { return 0.5; });
    PxG::resetGame();
    frame(17);
    EXPECT_EQ(PxG::random->get_initialSeed(), int32_t(0.5 * 2147483647));
}

TEST_F(PxGameTest, OpenURLAddsAMissingSchemeAndPassesOneArgument)
{
    std::vector<std::vector<std::string>> launched;
    displaykit::Lib::setLauncher(
        [&](const std::vector<std::string>& argv)
        {
            launched.push_back(argv);
            return true;
        });
    PxG::openURL("example.com/a b");
    PxG::openURL("HTTPS://example.com/x");
    PxG::openURL("http://example.com/a;b");
    ASSERT_EQ(launched.size(), 2u); // an address with a space is refused by the platform
    // The scheme is recognised whatever its case, so nothing is put in front and the address is
    // passed on as written.
    EXPECT_EQ(launched[0], std::vector<std::string>({"xdg-open", "HTTPS://example.com/x"}));
    // The address travels as one element of the argument list, so the semicolon stays part of it.
    EXPECT_EQ(launched[1], std::vector<std::string>({"xdg-open", "http://example.com/a;b"}));
}
