/*
 * Drives a game from its arrival on the stage through its frames. init sizes the game, hands it to
 * PxG and waits for the stage; create then builds the screens, puts the first state in place and
 * only afterwards connects the frame event. From there onEnterFrame measures time, calls step zero
 * or more times and then draw. State changes pass through _requestedState: update notices that it
 * differs from _state and calls switchState. Much of what the loop works with, such as the time
 * scale, the pause flags and the subsystems, is global data in PxG.
 */
#include "pxl/PxGame.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxState.h"
#include "pxl/input/PxSwipe.h"
#include "pxl/system/PxSplash.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/system/frontEnds/CameraFrontEnd.h"
#include "pxl/system/frontEnds/InputFrontEnd.h"
#include "pxl/system/frontEnds/PluginFrontEnd.h"
#include "pxl/system/frontEnds/SignalFrontEnd.h"
#include "pxl/system/frontEnds/SoundFrontEnd.h"
#include "pxl/system/frontEnds/VCRFrontEnd.h"
#include "pxl/system/scaleModes/BaseScaleMode.h"
#include "pxl/system/ui/PxFocusLostScreen.h"
#include "pxl/system/ui/PxSoundTray.h"

#include "displaykit/Lib.h"
#include "displaykit/display/Stage.h"
#include "displaykit/utils/Assets.h"
#include "runtime/Make.h"

#include <algorithm>
#include <cmath>

namespace pxl
{

namespace
{
using Listener = rt::Delegate<void(displaykit::Event&)>;

// init needs the stage size before the game itself is on the stage, so the stage comes from PxG
// here and not from the sprite's get_stage.
std::shared_ptr<displaykit::Stage> currentStage()
{
    return PxG::get_stage();
}
} // namespace

PxGame::PxGame(rt::MakeToken, int32_t gameWidth, int32_t gameHeight, rt::Class initialState, double zoom,
               int32_t updateFramerate, int32_t drawFramerate, bool skipSplash, bool startFullscreen)
    : getTimer(&displaykit::Lib::getTimer), _startFullscreen(startFullscreen), _gameWidth(gameWidth),
      _gameHeight(gameHeight), _zoom(zoom), _updateFramerate(updateFramerate), _drawFramerate(drawFramerate)
{
    _inputContainer = displaykit::Sprite::create();
    _customSoundTray = [] { return std::make_shared<PxSoundTray>(); };
    _customFocusLostScreen = [] { return rt::make<PxFocusLostScreen>(); };
    _skipSplash = skipSplash;
    _initialState = initialState ? initialState : rt::classOf<PxState>();
}

void PxGame::init()
{
    // Kept out of the constructor because shared_from_this works only once a shared_ptr owns the
    // object.
    auto self = std::static_pointer_cast<PxGame>(shared_from_this());
    if (_gameWidth == 0 || _gameHeight == 0)
    {
        const auto stage = currentStage();
        if (_gameWidth == 0)
            _gameWidth = stage ? stage->get_stageWidth() : 0;
        if (_gameHeight == 0)
            _gameHeight = stage ? stage->get_stageHeight() : 0;
    }
    PxG::init(self, _gameWidth, _gameHeight, _zoom);
    PxG::set_updateFramerate(_updateFramerate);
    PxG::set_drawFramerate(_drawFramerate);
    // A full step is saved up in advance so that the first fixed-timestep frame can update before
    // it draws, even when hardly any time has passed.
    _accumulator = _stepMS;
    addEventListener(displaykit::Event::ADDED_TO_STAGE, Listener::bind(self, &PxGame::create));
}

void PxGame::setFilters(std::vector<std::shared_ptr<displaykit::BitmapFilter>> filters)
{
    _filters = std::move(filters);
    _hasFilters = true;
}

int32_t PxGame::getTicks() const
{
    return getTimer() - _startTime;
}

std::shared_ptr<PxState> PxGame::makeState(rt::Class cls) const
{
    // Gives null for a class that does not derive from PxState; switchState needs a real state, as
    // it calls create on it.
    return std::dynamic_pointer_cast<PxState>(rt::createInstance(cls));
}

void PxGame::create(displaykit::Event&)
{
    displaykit::Stage* stage = get_stage();
    if (!stage)
        return;
    auto self = std::static_pointer_cast<PxGame>(shared_from_this());
    removeEventListener(displaykit::Event::ADDED_TO_STAGE, Listener::bind(self, &PxGame::create));

    // getTicks subtracts _startTime, so it has to be set before _total. The first frame's elapsed
    // time then counts from here and not from the zero of the clock.
    _startTime = getTimer();
    _total = getTicks();

    PxG::set_fullscreen(_startFullscreen);
    stage->scaleMode = displaykit::StageScaleMode::NO_SCALE;
    stage->align = displaykit::StageAlign::TOP_LEFT;
    stage->frameRate = PxG::get_drawFramerate();

    addChild(_inputContainer);
    if (_customSoundTray)
    {
        soundTray = _customSoundTray();
        if (soundTray)
            addChild(soundTray);
    }
    if (_customFocusLostScreen)
    {
        _focusLostScreen = _customFocusLostScreen();
        if (_focusLostScreen)
            addChild(_focusLostScreen);
    }

    stage->addEventListener(displaykit::Event::DEACTIVATE, Listener::bind(self, &PxGame::onFocusLost));
    stage->addEventListener(displaykit::Event::ACTIVATE, Listener::bind(self, &PxGame::onFocus));

    resetGame();
    switchState();

    stage->addEventListener(displaykit::Event::ENTER_FRAME, Listener::bind(self, &PxGame::onEnterFrame));
    stage->addEventListener(displaykit::Event::RESIZE, Listener::bind(self, &PxGame::onResize));

    resizeGame(stage->get_stageWidth(), stage->get_stageHeight());
    displaykit::Assets::addEventListener(displaykit::Event::CHANGE, &BitmapFrontEnd::onAssetsChange);
}

void PxGame::resetGame()
{
    PxG::signals->preGameReset.dispatch();
    if (!_skipSplash && !PxSplash::nextState)
    {
        // The first reset shows the engine splash, which requests the initial state when it ends
        // and marks that switch as the game's start.
        PxSplash::nextState = _initialState;
        _requestedState = rt::make<PxSplash>();
        _skipSplash = true;
    }
    else
    {
        _requestedState = makeState(_initialState);
        if (!PxSplash::nextState)
            _gameJustStarted = true;
    }
    PxG::reset();
    PxG::signals->postGameReset.dispatch();
}

void PxGame::onEnterFrame(displaykit::Event&)
{
    ticks = getTicks();
    _elapsedMS = double(ticks - _total);
    // Moves on before the pause checks below can return, so time spent paused is not handed to the
    // first frame after it in one lump.
    _total = ticks;

    if (soundTray && soundTray->active)
        soundTray->update(_elapsedMS);

    if (_lostFocus && PxG::autoPause)
        return;

    // A paused VCR still lets a frame through for a requested single step, which uses up the
    // request, or for a pending state switch.
    if (PxG::vcr && PxG::vcr->paused)
    {
        if (PxG::vcr->stepRequested)
            PxG::vcr->stepRequested = false;
        else if (_state == _requestedState)
            return;
    }

    if (PxG::fixedTimestep)
    {
        // Time left over carries into the next frame. With 20 ms steps, 5 ms saved and a 40 ms
        // frame, 45 ms give two steps and leave 5. A frame too short to fill a step makes none but
        // still reaches draw.
        _accumulator = std::min(_maxAccumulation, _accumulator + _elapsedMS);
        while (_accumulator >= _stepMS)
        {
            step();
            _accumulator -= _stepMS;
        }
    }
    else
        step();

    draw();
}

void PxGame::step()
{
    if (_resetGame)
    {
        resetGame();
        _resetGame = false;
    }
    update();
}

void PxGame::update()
{
    if (!_state || !_state->active || !_state->exists)
        return;
    if (_requestedState && _state != _requestedState)
        switchState();

    PxG::elapsed = PxG::fixedTimestep ? PxG::timeScale * _stepSeconds : updateElapsed();

    PxG::signals->preUpdate.dispatch();
    updateInput();
    PxG::sound->update(PxG::elapsed);
    PxG::plugins->update(PxG::elapsed);
    _state->tryUpdate(PxG::elapsed);
    PxG::cameras->update(PxG::elapsed);
    PxG::signals->postUpdate.dispatch();
    PxSwipe::clearList(PxG::swipes);

    if (filtersEnabled && _hasFilters)
        filters = _filters;
    else
        filters.clear();
}

double PxGame::updateElapsed() const
{
    // The time scale applies to the cap too: with maxElapsed 0.1 and timeScale 0.5, a 300 ms frame
    // gives min(0.05, 0.15) = 0.05 seconds.
    return std::min(PxG::timeScale * PxG::maxElapsed, _elapsedMS / 1000 * PxG::timeScale);
}

void PxGame::updateInput()
{
    PxG::inputs->update();
}

void PxGame::draw()
{
    // active is not tested, so a state that has stopped updating is still drawn.
    if (!_state || !_state->visible || !_state->exists)
        return;
    PxG::signals->preDraw.dispatch();
    PxG::cameras->lock();
    PxG::plugins->draw();
    _state->draw();
    PxG::cameras->render();
    PxG::cameras->unlock();
    PxG::signals->postDraw.dispatch();
}

void PxGame::switchState()
{
    PxG::cameras->reset();
    PxG::inputs->onStateSwitch();
    PxG::sound->destroy(false);
    PxG::signals->preStateSwitch.dispatch();
    if (_state)
        _state->destroy();
    // Cleared between the old state's destroy and the new one's create, so that bitmaps the new
    // state loads are not thrown away with the old ones.
    PxG::bitmap->clearCache();
    _state = _requestedState;
    if (_gameJustStarted)
        PxG::signals->preGameStart.dispatch();
    PxG::signals->preStateCreate.dispatch(_state.get());
    _state->create();
    if (_gameJustStarted)
        gameStart();
    PxG::signals->postStateSwitch.dispatch();
}

void PxGame::gameStart()
{
    PxG::signals->postGameStart.dispatch();
    _gameJustStarted = false;
}

void PxGame::onFocusLost(displaykit::Event&)
{
    _lostFocus = true;
    PxG::signals->focusLost.dispatch();
    if (_state)
        _state->onFocusLost();
    // The signal and the state hear of the loss in any case; the screen, the lower frame rate,
    // sound and input react only under autoPause.
    if (!PxG::autoPause)
        return;
    if (_focusLostScreen)
        _focusLostScreen->visible = true;
    if (auto stage = get_stage())
        stage->frameRate = focusLostFramerate;
    PxG::sound->onFocusLost();
    PxG::inputs->onFocusLost();
}

void PxGame::onFocus(displaykit::Event&)
{
    _lostFocus = false;
    PxG::signals->focusGained.dispatch();
    if (_state)
        _state->onFocus();
    if (!PxG::autoPause)
        return;
    if (_focusLostScreen)
        _focusLostScreen->visible = false;
    if (auto stage = get_stage())
        stage->frameRate = PxG::get_drawFramerate();
    PxG::sound->onFocus();
    PxG::inputs->onFocus();
}

void PxGame::onResize(displaykit::Event&)
{
    displaykit::Stage* stage = get_stage();
    if (!stage)
        return;
    if (PxG::renderTile)
        PxG::bitmap->onContext();
    resizeGame(stage->get_stageWidth(), stage->get_stageHeight());
}

void PxGame::resizeGame(int32_t width, int32_t height)
{
    // create also comes through here once, after the first switch, so the first state gets
    // onResize without a resize event.
    PxG::get_scaleMode()->onMeasure(width, height);
    if (_state)
        _state->onResize(width, height);
    PxG::cameras->resize();
    PxG::signals->gameResized.dispatch(width, height);
    if (_focusLostScreen)
        _focusLostScreen->draw();
    if (soundTray)
        soundTray->screenCenter();
}

} // namespace pxl
