#pragma once
#include "pxl/graphics/GraphicSource.h"
#include "pxl/system/DefaultPreloader.h"
#include "runtime/Make.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace displaykit
{
class Bitmap;
class BitmapData;
} // namespace displaykit

namespace pxl
{

// The base of a loading screen: a display that stays up at least minDisplayTime seconds from its
// construction and redraws itself each frame for the load fraction (update), between create and
// destroy hooks.
//
// It counts as fully loaded from construction on (byte progress never moves the fraction), so only
// the minimum display time holds it on screen: with none it draws once at 1 on its first frame,
// dispatches "unload" to the platform and takes itself apart in that same frame.
class PxBasePreloader : public DefaultPreloader
{
public:
    // Wall-clock milliseconds (since the Unix epoch by default).
    using Clock = std::function<double()>;

    double minDisplayTime = 0;
    // Load fraction 0..1.
    double _percent = 0;
    // The drawing area of the loading screen in its own pixels; set by a subclass's create.
    int32_t _width = 0;
    int32_t _height = 0;
    bool _loaded = false;
    bool _destroyed = false;
    double _startTime = 0;

    // A null clock reads the system's wall clock.
    explicit PxBasePreloader(rt::MakeToken, double minDisplayTime = 0, Clock clock = nullptr);
    // Listens for the stage, then marks the preloader loaded.
    void init() override;

    void onInit() override;
    void onUpdate(int32_t bytesLoaded, int32_t bytesTotal) override;
    // Marks loading complete; does not end the preloader (onEnterFrame does).
    void onLoaded() override;

    // Builds, redraws (fraction 0..1) and takes apart the loading screen.
    virtual void create() {}
    virtual void destroy() {}
    virtual void update(double percent);

    void onEnterFrame(displaykit::Event& event);

    // A Bitmap over a new instance of the picture class (made with 0, 0), handed to the callback
    // to size and place it. A class whose instance is no bitmap gives an empty Bitmap.
    std::shared_ptr<displaykit::Bitmap> createBitmap(const BitmapClass& bitmapData,
                                                     const std::function<void(displaykit::Bitmap&)>& onLoad);
    // The new instance itself (null when it is no bitmap), handed to the callback first.
    std::shared_ptr<displaykit::BitmapData>
    loadBitmapData(const BitmapClass& bitmapData,
                   const std::function<void(std::shared_ptr<displaykit::BitmapData>)>& onLoad);

protected:
    Clock clock_;
};

} // namespace pxl
