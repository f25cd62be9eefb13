#pragma once
#include "displaykit/display/Sprite.h"
#include "displaykit/events/Event.h"
#include "runtime/Class.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pxl
{

class PxState;
class PxFocusLostScreen;
class PxSoundTray;

// The engine's game object: a sprite placed on the stage once that owns the frame loop. Each
// "enterFrame" it measures the elapsed time with getTimer, runs fixed update steps of
// 1000 / PxG::updateFramerate ms from an accumulator capped at _maxAccumulation (so a stall is
// not made up for), and draws the current state through the cameras. A pending game reset is
// applied first in a step, a pending state switch at the start of the update.
//
// Made with rt::make (init binds PxG to the game); it starts when it reaches the stage.
class PxGame : public displaykit::Sprite
{
public:
    using Clock = std::function<int32_t()>;

    // Stage frame rate while the window has no focus and PxG::autoPause is set.
    int32_t focusLostFramerate = 10;
    // Milliseconds since create, taken at the start of each frame.
    int32_t ticks = 0;
    // Whether the filters of setFilters are applied after each update step.
    bool filtersEnabled = true;
    // The next switch is the game's start: it dispatches preGameStart and postGameStart.
    bool _gameJustStarted = false;
    // The state to start and to restart on a game reset.
    rt::Class _initialState = nullptr;
    // Milliseconds per update step, its seconds and the cap of the accumulator; PxG's frame-rate
    // setters write them.
    double _stepMS = 0;
    double _stepSeconds = 0;
    double _maxAccumulation = 0;
    // The state to switch to; a switch is pending while it differs from the current state.
    std::shared_ptr<PxState> _requestedState;
    // A game reset is pending.
    bool _resetGame = false;
    // No engine splash before the initial state; also set once the splash has been scheduled.
    bool _skipSplash = false;
    // The clock of the loop in milliseconds; tests replace it to drive time exactly.
    Clock getTimer;

    // Makes the sound tray in create (a PxSoundTray unless replaced before the game reaches the
    // stage).
    std::function<std::shared_ptr<PxSoundTray>()> _customSoundTray;
    // The volume tray, made in create; PxG::sound shows it.
    std::shared_ptr<PxSoundTray> soundTray;
    // Makes the focus-lost screen in create (a PxFocusLostScreen unless replaced before the game
    // reaches the stage; null or a maker giving null: no screen).
    std::function<std::shared_ptr<PxFocusLostScreen>()> _customFocusLostScreen;

    // A width or height of 0 takes the stage's; initialState null takes PxState.
    PxGame(rt::MakeToken, int32_t gameWidth = 0, int32_t gameHeight = 0, rt::Class initialState = nullptr,
           double zoom = 1, int32_t updateFramerate = 60, int32_t drawFramerate = 60, bool skipSplash = false,
           bool startFullscreen = false);
    // Binds PxG to this game, sets the rates and waits for the stage.
    void init();

    void setFilters(std::vector<std::shared_ptr<displaykit::BitmapFilter>> filters);
    // getTimer() minus the time of create.
    int32_t getTicks() const;

    std::shared_ptr<PxState> get_state() const { return _state; }
    const std::shared_ptr<displaykit::Sprite>& inputContainer() const { return _inputContainer; }
    const std::shared_ptr<PxFocusLostScreen>& focusLostScreen() const { return _focusLostScreen; }
    bool lostFocus() const { return _lostFocus; }
    double accumulator() const { return _accumulator; }

    // Event handlers and the loop's parts; game code does not call them.
    void create(displaykit::Event& event);
    void onEnterFrame(displaykit::Event& event);
    void onFocusLost(displaykit::Event& event);
    void onFocus(displaykit::Event& event);
    void onResize(displaykit::Event& event);
    void resizeGame(int32_t width, int32_t height);
    void resetGame();
    void switchState();
    void gameStart();
    void step();
    void update();
    double updateElapsed() const;
    void updateInput();
    void draw();
    // No replay recording in this build.
    void handleReplayRequests() {}

protected:
    std::shared_ptr<PxState> _state;
    int32_t _total = 0;
    int32_t _startTime = 0;
    double _accumulator = 0;
    double _elapsedMS = 0;
    bool _lostFocus = false;
    std::vector<std::shared_ptr<displaykit::BitmapFilter>> _filters;
    bool _hasFilters = false;
    std::shared_ptr<PxFocusLostScreen> _focusLostScreen;
    std::shared_ptr<displaykit::Sprite> _inputContainer;
    bool _startFullscreen = false;

private:
    int32_t _gameWidth, _gameHeight;
    double _zoom;
    int32_t _updateFramerate, _drawFramerate;
    std::shared_ptr<PxState> makeState(rt::Class cls) const;
};

} // namespace pxl
