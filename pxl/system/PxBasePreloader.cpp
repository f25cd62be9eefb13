/*
 * Runs a loading screen by the clock. init marks it loaded at once, arrival on stage builds it
 * through create, and each frame then calls update until the minimum time has passed. The last
 * frame dispatches "unload" and calls destroy.
 */
#include "pxl/system/PxBasePreloader.h"

#include "displaykit/display/Bitmap.h"
#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Stage.h"
#include "runtime/Delegate.h"

#include <chrono>

namespace pxl
{

namespace
{
using Listener = rt::Delegate<void(displaykit::Event&)>;

double wallClockMs()
{
    using namespace std::chrono;
    return double(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}
} // namespace

PxBasePreloader::PxBasePreloader(rt::MakeToken token, double minDisplayTime_, Clock clock)
    : DefaultPreloader(token), clock_(clock ? std::move(clock) : Clock(&wallClockMs))
{
    minDisplayTime = minDisplayTime_;
    _startTime = clock_();
}

void PxBasePreloader::init()
{
    DefaultPreloader::init();
    // The call is virtual, so a subclass's onLoaded runs here too, before the display has reached
    // the stage.
    onLoaded();
}

void PxBasePreloader::onInit()
{
    DefaultPreloader::onInit();
    if (displaykit::Stage* stage = get_stage())
    {
        stage->scaleMode = displaykit::StageScaleMode::NO_SCALE;
        stage->align = displaykit::StageAlign::TOP_LEFT;
    }
    // The screen is built before the frame listener exists, so the first update finds it complete.
    create();
    addEventListener(displaykit::Event::ENTER_FRAME,
                     Listener::bind(std::static_pointer_cast<PxBasePreloader>(shared_from_this()),
                                    &PxBasePreloader::onEnterFrame));
}

void PxBasePreloader::onUpdate(int32_t bytesLoaded, int32_t bytesTotal)
{
    DefaultPreloader::onUpdate(bytesLoaded, bytesTotal);
}

void PxBasePreloader::onLoaded()
{
    _loaded = true;
    _percent = 1;
}

void PxBasePreloader::update(double) {}

void PxBasePreloader::onEnterFrame(displaykit::Event&)
{
    const double time = clock_() - _startTime;
    // The clock counts milliseconds and minDisplayTime seconds. With 2 seconds, 500 ms after
    // construction gives 500 / 2000 = 0.25; from 2000 ms on, _percent is used instead.
    const double min = minDisplayTime * 1000;
    double percent = _percent;
    if (min > 0 && time / min < _percent)
        percent = time / min;

    if (!_destroyed)
        update(percent);

    // Testing min first keeps the division away from a zero minimum.
    if (_loaded && (min <= 0 || time / min >= 1))
    {
        auto self = std::static_pointer_cast<PxBasePreloader>(shared_from_this());
        removeEventListener(displaykit::Event::ENTER_FRAME,
                            Listener::bind(self, &PxBasePreloader::onEnterFrame));
        // The qualified call reaches the base version that dispatches "unload"; a plain onLoaded
        // would only set the flags again. The screen is taken apart after the listeners of that
        // event have run.
        DefaultPreloader::onLoaded();
        destroy();
        _destroyed = true;
    }
}

std::shared_ptr<displaykit::Bitmap>
PxBasePreloader::createBitmap(const BitmapClass& bitmapData,
                              const std::function<void(displaykit::Bitmap&)>& onLoad)
{
    auto bitmap = std::make_shared<displaykit::Bitmap>(bitmapData ? bitmapData.create(0, 0) : nullptr);
    if (onLoad)
        onLoad(*bitmap);
    return bitmap;
}

std::shared_ptr<displaykit::BitmapData>
PxBasePreloader::loadBitmapData(const BitmapClass& bitmapData,
                                const std::function<void(std::shared_ptr<displaykit::BitmapData>)>& onLoad)
{
    auto data = bitmapData ? bitmapData.create(0, 0) : nullptr;
    if (onLoad)
        onLoad(data);
    return data;
}

} // namespace pxl
