#pragma once
#include "pxl/PxBasic.h"
#include "pxl/util/PxAxes.h"
#include "pxl/util/PxTypedSignal.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace pxl
{

class PxCamera;

// The cameras the game draws through, in drawing order. Each listed camera's nativeSprite lies in
// the game object's display list directly below the input container, in list order, and its ID
// is its index in the list when it was added. The per-frame passes (update, lock, render,
// unlock) visit the list by index and read its length again before each step.
class CameraFrontEnd
{
public:
    using CameraSignal = PxTypedSignal<void(std::shared_ptr<PxCamera>)>;

    // Shared with PxCamera::defaultCameras, so objects without cameras draw on every listed one.
    std::shared_ptr<PxCameraList> list = std::make_shared<PxCameraList>();
    CameraSignal cameraAdded;
    CameraSignal cameraRemoved;
    // Dispatched by the cameras themselves when their size or scale changes.
    CameraSignal cameraResized;
    // Blit: lock each camera's buffer for the draw pass.
    bool useBufferLocking = false;

    CameraFrontEnd();
    CameraFrontEnd(const CameraFrontEnd&) = delete;
    CameraFrontEnd& operator=(const CameraFrontEnd&) = delete;

    // The main camera's background, or opaque black without one.
    uint32_t get_bgColor() const;
    // Every listed camera's background; cameras added later are not touched.
    uint32_t set_bgColor(uint32_t color);

    // Inserts the camera's nativeSprite below the game's input container, appends the camera and
    // numbers it. A camera listed already is appended again; null is ignored.
    std::shared_ptr<PxCamera> add(const std::shared_ptr<PxCamera>& camera);
    // A camera that is not listed is ignored. Under tile rendering the others are renumbered.
    void remove(const std::shared_ptr<PxCamera>& camera, bool destroy = true);
    // Every camera removed and destroyed, then newCamera (a new game-sized one when null) becomes
    // the only camera and PxG::camera.
    void reset(std::shared_ptr<PxCamera> newCamera = nullptr);

    void update(double elapsed);
    // Before the state draws: every existing, visible camera is prepared and filled.
    void lock();
    // Tiles: the frame's draw-call count restarts and every existing, visible camera draws its
    // batches; blitting has drawn already.
    void render();
    // After the state has drawn: effects drawn, buffers unlocked.
    void unlock();
    // After a resize of the game: every camera's onResize.
    void resize();

    // The camera effects on every listed camera, whatever its flags, with the same arguments (and
    // the same onComplete, which each camera running the effect calls when its own one ends).
    void flash(uint32_t color = 0xFFFFFFFF, double duration = 1,
               const std::function<void()>& onComplete = nullptr, bool force = false);
    void fade(uint32_t color = 0xFF000000, double duration = 1, bool fadeIn = false,
              const std::function<void()>& onComplete = nullptr, bool force = false);
    void shake(double intensity = 0.05, double duration = 0.5,
               const std::function<void()>& onComplete = nullptr, bool force = true,
               PxAxes axes = PxAxes::XY);
};

} // namespace pxl
