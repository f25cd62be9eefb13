#pragma once
#include "pxl/PxRenderMethod.h"
#include "pxl/math/PxRandom.h"
#include "pxl/system/PxQuadTree.h"
#include "pxl/system/PxVersion.h"
#include "pxl/system/frontEnds/SignalFrontEnd.h"

#include "runtime/Class.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace displaykit
{
class DisplayObject;
class Stage;
} // namespace displaykit

namespace pxl
{

class PxBasic;
class PxCamera;
class PxGame;
class PxGamepadManager;
class PxKeyboard;
class PxMouse;
class PxSwipe;
class PxRect;
class PxSave;
class PxSprite;
class PostProcess;
class PxState;
class BaseScaleMode;
class BitmapFrontEnd;
class BitmapLogFrontEnd;
class CameraFrontEnd;
class ConsoleFrontEnd;
class DebuggerFrontEnd;
class InputFrontEnd;
class LogFrontEnd;
class PluginFrontEnd;
class SoundFrontEnd;
class VCRFrontEnd;
class WatchFrontEnd;

// The engine's global access point: the loop settings, the one game object, the game's size, the
// render method, the services ("front ends") and a few global operations. Static members only.
//
// Three stages fill it: boot() builds what needs no game (the program entry calls it first),
// init() binds the game object (from its constructor), reset() restores the loop settings at
// every game reset. shutdown() releases everything, so a later boot() starts from scratch; tests
// do both through their shared fixture.
class PxG
{
    RT_STATIC_CLASS(PxG, "pxl.PxG")

public:
    PxG() = delete;

    static inline bool autoPause = true;
    static inline bool fixedTimestep = true;
    static inline double timeScale = 1;
    static inline int32_t worldDivisions = 6;
    // The main camera, first of cameras; set by the camera front end's reset at every switch.
    static inline std::shared_ptr<PxCamera> camera;
    static inline const PxVersion VERSION{4, 8, 1};
    static inline std::shared_ptr<PxGame> game;
    static inline PxRenderMethod renderMethod = PxRenderMethod::BLITTING;
    static inline bool renderBlit = true;
    static inline bool renderTile = false;
    // Seconds of the current update step.
    static inline double elapsed = 0;
    // Cap of elapsed without a fixed step (times timeScale).
    static inline double maxElapsed = 0.1;
    // Game size in game pixels.
    static inline int32_t width = 0;
    static inline int32_t height = 0;
    // Area searched by overlap and collide (pooled).
    static inline PxRect* worldBounds = nullptr;
    static inline std::shared_ptr<PxSave> save;
    static inline std::shared_ptr<PxRandom> random;
    static inline std::shared_ptr<PxKeyboard> keys;
    // The program's one mouse; replace it through set_mouse.
    static inline std::shared_ptr<PxMouse> mouse;
    // The swipes of the current update step; emptied (their end points given back) after each.
    static inline std::vector<std::shared_ptr<PxSwipe>> swipes;
    // The one gamepad manager, made by init and listed in inputs after the keyboard and the mouse.
    static inline std::shared_ptr<PxGamepadManager> gamepads;
    static inline std::shared_ptr<InputFrontEnd> inputs;
    static inline std::shared_ptr<ConsoleFrontEnd> console;
    static inline std::shared_ptr<LogFrontEnd> log;
    static inline std::shared_ptr<BitmapLogFrontEnd> bitmapLog;
    static inline std::shared_ptr<WatchFrontEnd> watch;
    static inline std::shared_ptr<DebuggerFrontEnd> debugger;
    static inline std::shared_ptr<VCRFrontEnd> vcr;
    // The graphics cache; made by boot once it exists.
    static inline std::shared_ptr<BitmapFrontEnd> bitmap;
    static inline std::shared_ptr<CameraFrontEnd> cameras;
    static inline std::shared_ptr<PluginFrontEnd> plugins;
    static inline int32_t initialWidth = 0;
    static inline int32_t initialHeight = 0;
    static inline double initialZoom = 0;
    // The game-wide life-cycle signals.
    static inline std::shared_ptr<SignalFrontEnd> signals;
    // Global volume and mute, the music and the pooled sounds; made by init.
    static inline std::shared_ptr<SoundFrontEnd> sound;

    // Builds the statics that need no game, each at its boot value.
    static void boot();
    // Drops every static (the game object included), back to the state before boot().
    static void shutdown();
    // Binds the game object and builds the services that need one (from PxGame's constructor).
    static void init(const std::shared_ptr<PxGame>& game, int32_t width, int32_t height, double zoom);
    // Reads the window's graphics context: "opengl", "opengles" or "webgl" draw with tiles.
    static void initRenderMethod();
    // Run at every game reset: new random seed, caches cleared, inputs reset, loop settings back.
    static void reset();

    static int32_t get_updateFramerate() { return _updateFramerate; }
    // The game's step becomes abs(1000 / rate) ms; the accumulator cap never stays below it.
    static int32_t set_updateFramerate(int32_t rate);
    static int32_t get_drawFramerate() { return _drawFramerate; }
    // Stored as abs(rate); also the stage's frame rate once the game is on a stage.
    static int32_t set_drawFramerate(int32_t rate);

    // The first mouse is added to inputs; a later one takes the listed one's place and the old one
    // is destroyed. A mouse that cannot take the place leaves the old one. Answers PxG::mouse.
    static const std::shared_ptr<PxMouse>& set_mouse(const std::shared_ptr<PxMouse>& newMouse);

    static const std::shared_ptr<BaseScaleMode>& get_scaleMode() { return _scaleMode; }
    // Stores the mode and has the game measure the stage again through it.
    static const std::shared_ptr<BaseScaleMode>& set_scaleMode(std::shared_ptr<BaseScaleMode> mode);

    static bool get_fullscreen();
    static bool set_fullscreen(bool value);
    // The platform stage; null before the program has one.
    static std::shared_ptr<displaykit::Stage> get_stage();
    // The game object's current state.
    static std::shared_ptr<PxState> get_state();
    static bool get_onMobile() { return false; }

    // Requests a switch, applied at the next update step, if the current state's switchTo agrees.
    static void switchState(const std::shared_ptr<PxState>& nextState);
    // Requests a switch to a new instance of the current state's class.
    static void resetState();
    // Requests a game reset at the next step.
    static void resetGame();
    // The scale mode measures the given size.
    static void resizeGame(int32_t width, int32_t height);
    // Resizes the platform window.
    static void resizeWindow(int32_t width, int32_t height);
    // Inserts the object into the game object below its input container (the modifier moves it).
    static std::shared_ptr<displaykit::DisplayObject>
    addChildBelowMouse(const std::shared_ptr<displaykit::DisplayObject>& child, int32_t indexModifier = 0);
    // Removes the object from the game object when it is in it at any depth.
    static std::shared_ptr<displaykit::DisplayObject>
    removeChild(const std::shared_ptr<displaykit::DisplayObject>& child);
    // Quad-tree overlap test over worldBounds: a null first argument is the current state, a second
    // that is the first is dropped (the group is tested against itself). Each overlapping pair goes
    // to process (when given) and, when that accepts it, to notify. True when any pair counted.
    static bool overlap(const std::shared_ptr<PxBasic>& objectOrGroup1 = nullptr,
                        const std::shared_ptr<PxBasic>& objectOrGroup2 = nullptr,
                        PxQuadTree::NotifyCallback notifyCallback = nullptr,
                        PxQuadTree::ProcessCallback processCallback = nullptr);
    // overlap with separation as the process callback: only pairs that were moved count.
    static bool collide(const std::shared_ptr<PxBasic>& objectOrGroup1 = nullptr,
                        const std::shared_ptr<PxBasic>& objectOrGroup2 = nullptr,
                        PxQuadTree::NotifyCallback notifyCallback = nullptr);
    // Pixel-exact overlap of the two sprites as drawn on the camera (PxG::camera when null): a pixel
    // at the same screen place with alpha at least alphaTolerance in both (PxCollision).
    static bool pixelPerfectOverlap(const std::shared_ptr<PxSprite>& sprite1,
                                    const std::shared_ptr<PxSprite>& sprite2, int32_t alphaTolerance = 255,
                                    const std::shared_ptr<PxCamera>& camera = nullptr);
    // What scripts may read and write: the game size, loop settings, frame rates, the camera and
    // the state, and the game and state resets.
    static void defineStatics(rt::StaticTable& table);

    // Opens the address in the browser; one without an "http://" or "https://" scheme (compared
    // case-insensitively) gets "http://" in front.
    static void openURL(std::string url, const std::string& target = "_blank");
    // Post-processing is not built in: the effect comes back as given and nothing is installed.
    static std::shared_ptr<PostProcess> addPostProcess(std::shared_ptr<PostProcess> postProcess)
    {
        return postProcess;
    }
    static void removePostProcess(const std::shared_ptr<PostProcess>& /*postProcess*/) {}

private:
    // autoPause, fixedTimestep, timeScale, worldDivisions, elapsed and maxElapsed at their defaults:
    // the same at boot, at every game reset and after shutdown.
    static void resetLoopSettings();
    static inline int32_t _updateFramerate = 0;
    static inline int32_t _drawFramerate = 0;
    static inline std::shared_ptr<BaseScaleMode> _scaleMode;
};

} // namespace pxl
