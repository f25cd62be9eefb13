/*
 * Holds the engine-wide services and settings and forwards global operations to the game object,
 * the stage, the scale mode and the quad tree. The order of calls matters: boot makes the input,
 * save and scale mode objects that init uses without a test, and init supplies the game object
 * that most setters need before they can do more than store a value. State switches and game
 * resets leave only a request on the game object, which acts on it later. Shutdown drops the
 * shared state again, so that boot can rebuild it.
 */
#include "pxl/PxG.h"
#include "pxl/RegisterClasses.h"

#include "pxl/PxCamera.h"
#include "pxl/PxGame.h"
#include "pxl/PxObject.h"
#include "pxl/PxState.h"
#include "pxl/addons/transition/PxTransitionableState.h"
#include "pxl/effects/PxFlicker.h"
#include "pxl/input/PxSwipe.h"
#include "pxl/input/gamepad/PxGamepadManager.h"
#include "pxl/input/keyboard/PxKeyboard.h"
#include "pxl/input/mouse/PxMouse.h"
#include "pxl/math/PxRandom.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/PxSplash.h"
#include "pxl/system/debug/ConsoleUtil.h"
#include "pxl/system/debug/DebuggerIcons.h"
#include "pxl/system/debug/Tooltip.h"
#include "pxl/system/debug/Window.h"
#include "pxl/system/debug/completion/CompletionListEntry.h"
#include "pxl/system/debug/log/LogStyle.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/system/frontEnds/BitmapLogFrontEnd.h"
#include "pxl/system/frontEnds/CameraFrontEnd.h"
#include "pxl/system/frontEnds/ConsoleFrontEnd.h"
#include "pxl/system/frontEnds/DebuggerFrontEnd.h"
#include "pxl/system/frontEnds/InputFrontEnd.h"
#include "pxl/system/frontEnds/LogFrontEnd.h"
#include "pxl/system/frontEnds/PluginFrontEnd.h"
#include "pxl/system/frontEnds/SignalFrontEnd.h"
#include "pxl/system/frontEnds/SoundFrontEnd.h"
#include "pxl/system/frontEnds/VCRFrontEnd.h"
#include "pxl/system/frontEnds/WatchFrontEnd.h"
#include "pxl/system/scaleModes/RatioScaleMode.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/PxTweenManager.h"
#include "pxl/util/PxBitmapDataPool.h"
#include "pxl/util/PxCollision.h"
#include "pxl/util/PxSave.h"
#include "pxl/util/PxSpriteUtil.h"
#include "pxl/util/PxTimer.h"
#include "pxl/util/PxTimerManager.h"

#include "displaykit/Lib.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/display/Stage.h"
#include "displaykit/utils/Assets.h"
#include "hostkit/Application.h"
#include "runtime/Make.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace pxl
{

void PxG::boot()
{
    registerClasses();
    DebuggerIcons::init();
    resetLoopSettings();
    _scaleMode = std::make_shared<RatioScaleMode>();
    // A rectangle kept from an earlier boot is used again, so a second boot without shutdown takes
    // no further one from the pool. It stays empty until reset gives it the size of the game.
    if (!worldBounds)
        worldBounds = PxRect::get();
    worldBounds->set(0, 0, 0, 0);
    save = std::make_shared<PxSave>();
    random = std::make_shared<PxRandom>();
    PxSwipe::clearList(swipes);
    inputs = std::make_shared<InputFrontEnd>();
    LogStyle::initStyles();
    console = std::make_shared<ConsoleFrontEnd>();
    log = std::make_shared<LogFrontEnd>();
    bitmapLog = std::make_shared<BitmapLogFrontEnd>();
    watch = std::make_shared<WatchFrontEnd>();
    debugger = std::make_shared<DebuggerFrontEnd>();
    bitmap = rt::make<BitmapFrontEnd>();
    cameras = std::make_shared<CameraFrontEnd>();
    initialWidth = 0;
    initialHeight = 0;
    initialZoom = 0;
    // Made once and kept while the program runs, so services that listen to them never see the
    // signals replaced; only shutdown drops them.
    if (!signals)
    {
        signals = std::make_shared<SignalFrontEnd>();
        // Added only together with the new signals, so booting twice does not register the
        // listener twice.
        signals->preStateSwitch.add(&PxFlicker::releaseAll);
    }
    PxSpriteUtil::makeCanvas();
}

// Tests save, sound, bitmap and worldBounds before using them, because it can run when only part
// of them exists: after boot without init, for example, sound is still null.
void PxG::shutdown()
{
    ConsoleUtil::parser = nullptr;
    ConsoleUtil::interp = nullptr;
    PxFlicker::releaseAll();
    PxTransitionableState::resetDefaults();
    if (save)
        save->destroy();
    if (sound)
        sound->destroy(true);
    sound = nullptr;
    game = nullptr;
    camera = nullptr;
    keys = nullptr;
    mouse = nullptr;
    gamepads = nullptr;
    PxSwipe::clearList(swipes);
    plugins = nullptr;
    PxTimer::globalManager = nullptr;
    PxTween::globalManager = nullptr;
    vcr = nullptr;
    inputs = nullptr;
    console = nullptr;
    log = nullptr;
    LogStyle::releaseStyles();
    Tooltip::reset();
    Window::WINDOW_AMOUNT = 0;
    CompletionListEntry::normalBitmapData = nullptr;
    CompletionListEntry::highlightBitmapData = nullptr;
    bitmapLog = nullptr;
    watch = nullptr;
    debugger = nullptr;
    // Cached graphics and their frame collections point at each other: destroying them breaks
    // the cycle, so nothing outlives the cache.
    PxBitmapDataPool::clear();
    PxBitmapDataPool::set_maxLength(8);
    // The handler is registered as a plain function rather than through the cache object, so
    // dropping the cache would not unregister it.
    displaykit::Assets::removeEventListener(displaykit::Event::CHANGE, &BitmapFrontEnd::onAssetsChange);
    if (bitmap)
        bitmap->reset();
    bitmap = nullptr;
    cameras = nullptr;
    save = nullptr;
    random = nullptr;
    _scaleMode = nullptr;
    // The rectangle goes back to the pool, which may hand it out again. The raw pointer must
    // therefore be cleared, or the next boot would keep using a rectangle that someone else may
    // own.
    if (worldBounds)
        worldBounds->put();
    worldBounds = nullptr;
    // This also drops the flicker listener held by the signals; the next boot finds null and
    // registers it on the new ones.
    signals = nullptr;
    PxCamera::defaultCameras = nullptr;
    PxCamera::defaultZoom = 0;
    PxCamera::resetDrawStorage();
    PxSplash::nextState = nullptr;
    PxSplash::muted = false;
    renderMethod = PxRenderMethod::BLITTING;
    renderBlit = true;
    renderTile = false;
    width = height = 0;
    initialWidth = initialHeight = 0;
    initialZoom = 0;
    _updateFramerate = _drawFramerate = 0;
    resetLoopSettings();
}

void PxG::init(const std::shared_ptr<PxGame>& game_, int32_t width_, int32_t height_, double zoom)
{
    // Set first, because get_stage and the mouse's input container below both go through the game
    // object.
    game = game_;
    // A negative size loses its sign, so -320 becomes 320. The initial sizes are copied after this
    // and are never negative either.
    width = std::abs(width_);
    height = std::abs(height_);
    initRenderMethod();
    initialWidth = width;
    initialHeight = height;
    initialZoom = zoom;
    PxCamera::defaultZoom = zoom;

    const std::shared_ptr<displaykit::Stage> stage = get_stage();
    // Without a stage the game's own size is measured instead.
    _scaleMode->onMeasure(stage ? stage->get_stageWidth() : width, stage ? stage->get_stageHeight() : height);

    keys = inputs->add(rt::make<PxKeyboard>(stage));
    set_mouse(inputs->add(rt::make<PxMouse>(game->inputContainer(), stage)));
    gamepads = inputs->add(rt::make<PxGamepadManager>());

    // Has to come before the sound front end is made, since that one reads its settings from the
    // save.
    save->bind("pxl");

    plugins = std::make_shared<PluginFrontEnd>();
    vcr = std::make_shared<VCRFrontEnd>();
    // Made last: it reads the saved volume and mute.
    sound = std::make_shared<SoundFrontEnd>();
}

void PxG::initRenderMethod()
{
    // Blitting is the fallback: it stays when there is no stage or the context type is none of
    // those listed below.
    renderMethod = PxRenderMethod::BLITTING;
    const std::shared_ptr<displaykit::Stage> stage = get_stage();
    const std::string type = stage ? stage->contextType : std::string();
    if (type == "opengl" || type == "opengles" || type == "webgl")
        renderMethod = PxRenderMethod::DRAW_TILES;
    // Both flags are derived from renderMethod so that exactly one of them is true; change them
    // together with it.
    renderBlit = renderMethod == PxRenderMethod::BLITTING;
    renderTile = renderMethod == PxRenderMethod::DRAW_TILES;
    // New objects snap to whole pixels only when blitting.
    PxObject::defaultPixelPerfectPosition = renderBlit;
}

// Needs boot and init to have run: random, bitmap, inputs and worldBounds are used without a test.
// The game object, the cameras and the plugins are not replaced here.
void PxG::reset()
{
    random->resetInitialSeed();
    bitmap->reset();
    inputs->reset();
    if (sound)
        sound->destroy(true);
    resetLoopSettings();
    // Leaves a margin of 10 pixels on every side, so objects just outside the view are still
    // tested. A 320 x 240 game gets a 340 x 260 area starting at -10, -10.
    worldBounds->set(-10, -10, width + 20, height + 20);
}

// The frame rates are not among these settings, so a game reset keeps them.
void PxG::resetLoopSettings()
{
    autoPause = true;
    fixedTimestep = true;
    timeScale = 1;
    worldDivisions = 6;
    elapsed = 0;
    maxElapsed = 0.1;
}

// Once a mouse is set, passing the same one again stops before replace is called, and a null one
// never becomes PxG::mouse.
const std::shared_ptr<PxMouse>& PxG::set_mouse(const std::shared_ptr<PxMouse>& newMouse)
{
    if (!mouse)
        mouse = inputs->add(newMouse);
    else if (newMouse != mouse && inputs->replace(mouse, newMouse) == newMouse && newMouse)
    {
        // Keeps the old mouse alive past the assignment, so it is destroyed only after PxG::mouse
        // already names its successor.
        std::shared_ptr<PxMouse> old = mouse;
        mouse = newMouse;
        old->destroy();
    }
    return mouse;
}

int32_t PxG::set_updateFramerate(int32_t rate)
{
    // Without a game only the number is kept; no step is computed from it here.
    _updateFramerate = rate;
    if (!game)
        return rate;
    // The floating-point 1000.0 keeps the fraction: a rate of 60 gives 16.67 ms, where integer
    // division would give 16.
    game->_stepMS = std::abs(1000.0 / rate);
    game->_stepSeconds = game->_stepMS / 1000;
    // The cap must leave room for at least one step. With a cap of 32.33 ms, a rate of 20 makes
    // the step 50 ms and lifts the cap to 50. A faster rate later does not lower it again.
    if (game->_maxAccumulation < game->_stepMS)
        game->_maxAccumulation = game->_stepMS;
    return rate;
}

int32_t PxG::set_drawFramerate(int32_t rate)
{
    // Only the stored rate loses its sign; the return value is the argument as given.
    _drawFramerate = std::abs(rate);
    if (!game)
        return rate;
    if (displaykit::Stage* stage = game->get_stage())
        stage->frameRate = _drawFramerate;
    // The cap is two drawn frames less 1 ms, but at least one update step. Drawing at 60 gives
    // 2000 / 60 - 1 = 32.33 ms; with updates at 20 the 50 ms step wins.
    game->_maxAccumulation = std::max(game->_stepMS, 2000.0 / _drawFramerate - 1);
    return rate;
}

// The mode must not be null, since init and resizeGame call it without a test. Set before there is
// a game, it is only stored, and init measures through it.
const std::shared_ptr<BaseScaleMode>& PxG::set_scaleMode(std::shared_ptr<BaseScaleMode> mode)
{
    _scaleMode = std::move(mode);
    if (game)
    {
        // The game measures inside its resize handler, so a resize event is made here and handed
        // to it directly.
        displaykit::Event resize(displaykit::Event::RESIZE);
        game->onResize(resize);
    }
    return _scaleMode;
}

bool PxG::get_fullscreen()
{
    // Both full-screen modes count, although set_fullscreen only ever asks for the plain one.
    const auto stage = get_stage();
    return stage && (stage->displayState == displaykit::StageDisplayState::FULL_SCREEN ||
                     stage->displayState == displaykit::StageDisplayState::FULL_SCREEN_INTERACTIVE);
}

// Returns the requested value even when there is no stage to apply it to; get_fullscreen tells the
// actual state.
bool PxG::set_fullscreen(bool value)
{
    if (const auto stage = get_stage())
        stage->displayState =
            value ? displaykit::StageDisplayState::FULL_SCREEN : displaykit::StageDisplayState::NORMAL;
    return value;
}

std::shared_ptr<displaykit::Stage> PxG::get_stage()
{
    displaykit::Stage* stage = nullptr;
    if (game)
        stage = game->get_stage();
    // The game may not be on a stage yet, as when init runs from its constructor, so the library's
    // current root is asked next.
    if (!stage && displaykit::Lib::current)
        stage = displaykit::Lib::current->get_stage();
    if (!stage)
        return nullptr;
    // Shares ownership with the stage's existing owners instead of starting a second count, which
    // would delete the stage twice. It requires the stage to be held by a shared pointer already.
    return std::static_pointer_cast<displaykit::Stage>(stage->shared_from_this());
}

std::shared_ptr<PxState> PxG::get_state()
{
    return game ? game->get_state() : nullptr;
}

bool PxG::overlap(const std::shared_ptr<PxBasic>& objectOrGroup1,
                  const std::shared_ptr<PxBasic>& objectOrGroup2, PxQuadTree::NotifyCallback notifyCallback,
                  PxQuadTree::ProcessCallback processCallback)
{
    std::shared_ptr<PxBasic> first = objectOrGroup1;
    // The state is looked up at each call, so the default follows state switches. With no game it
    // stays null.
    if (!first)
        first = get_state();
    return PxQuadTree::overlap(first, objectOrGroup2, std::move(notifyCallback), std::move(processCallback));
}

bool PxG::collide(const std::shared_ptr<PxBasic>& objectOrGroup1,
                  const std::shared_ptr<PxBasic>& objectOrGroup2, PxQuadTree::NotifyCallback notifyCallback)
{
    std::shared_ptr<PxBasic> first = objectOrGroup1;
    if (!first)
        first = get_state();
    return PxQuadTree::collide(first, objectOrGroup2, std::move(notifyCallback));
}

void PxG::switchState(const std::shared_ptr<PxState>& nextState)
{
    if (!game)
        return;
    const std::shared_ptr<PxState> current = game->get_state();
    // With no current state there is nobody to ask, so the request is accepted. A refusal leaves
    // any earlier request in place, and an accepted one overwrites it.
    if (!current || current->switchTo(nextState))
        game->_requestedState = nextState;
}

void PxG::resetState()
{
    const std::shared_ptr<PxState> current = get_state();
    if (!current)
        return;
    // The new state is constructed right away, before the current one is asked, and is discarded
    // if switchTo refuses.
    switchState(std::dynamic_pointer_cast<PxState>(rt::createInstance(current->getClass())));
}

void PxG::resetGame()
{
    if (game)
        game->_resetGame = true;
}

void PxG::resizeGame(int32_t width_, int32_t height_)
{
    _scaleMode->onMeasure(width_, height_);
}

void PxG::resizeWindow(int32_t width_, int32_t height_)
{
    if (hostkit::Application* app = hostkit::Application::current())
        if (hostkit::Window* window = app->window())
            window->resize(width_, height_);
}

std::shared_ptr<displaykit::DisplayObject>
PxG::addChildBelowMouse(const std::shared_ptr<displaykit::DisplayObject>& child, int32_t indexModifier)
{
    if (!game || !child)
        return child;
    // Inserting at the container's own index pushes the container up by one, which puts the child
    // just below it. With the container at 3, a modifier of 0 inserts at 3 and -1 inserts at 2.
    int32_t index = game->getChildIndex(game->inputContainer()) + indexModifier;
    // The upper bound is the number of children, not one less, because inserting there is valid
    // and appends.
    index = std::clamp(index, 0, game->get_numChildren());
    game->addChildAt(child, index);
    return child;
}

std::shared_ptr<displaykit::DisplayObject>
PxG::removeChild(const std::shared_ptr<displaykit::DisplayObject>& child)
{
    // The child is removed through its direct parent, which may be a container nested inside the
    // game rather than the game itself.
    if (game && child && game->contains(child) && child->get_parent())
        child->get_parent()->removeChild(child);
    return child;
}

bool PxG::pixelPerfectOverlap(const std::shared_ptr<PxSprite>& sprite1,
                              const std::shared_ptr<PxSprite>& sprite2, int32_t alphaTolerance,
                              const std::shared_ptr<PxCamera>& camera)
{
    return PxCollision::pixelPerfectCheck(sprite1, sprite2, alphaTolerance, camera);
}

void PxG::openURL(std::string url, const std::string& target)
{
    std::string head = url.substr(0, 8);
    // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
    // can hold.
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (head.rfind("http://", 0) != 0 && head.rfind("https://", 0) != 0)
        url = "http://" + url;
    displaykit::Lib::getURL(url, target);
}

void PxG::defineStatics(rt::StaticTable& table)
{
    // Entries are bound by address, so a script reads the value of the moment. A null last
    // argument means that no way to write is given, as for the game size and the render flags.
    table.number("width", &width, nullptr);
    table.number("height", &height, nullptr);
    table.number("elapsed", &elapsed, nullptr);
    table.number("maxElapsed", &maxElapsed, &maxElapsed);
    table.number("timeScale", &timeScale, &timeScale);
    table.number("worldDivisions", &worldDivisions, &worldDivisions);
    table.boolean("autoPause", &autoPause, &autoPause);
    table.boolean("fixedTimestep", &fixedTimestep, &fixedTimestep);
    table.boolean("renderBlit", &renderBlit, nullptr);
    table.boolean("renderTile", &renderTile, nullptr);
    // Writes go through the setters rather than to the fields, because the game's step, the
    // accumulator cap and the stage's rate have to change along with the number.
    table.number("updateFramerate", &get_updateFramerate,
                 [](double v) { set_updateFramerate(rt::toInt(v)); });
    table.number("drawFramerate", &get_drawFramerate, [](double v) { set_drawFramerate(rt::toInt(v)); });
    table.object("camera", &camera);
    table.object("state", &get_state);
    table.method("resetGame", &resetGame);
    table.method("resetState", &resetState);
}

} // namespace pxl
