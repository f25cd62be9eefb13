#pragma once
#include <memory>

namespace pxl
{
class PxBasic;
}

// Integration: stand-in for pxl::PxFlicker's flicker and stopFlickering, keyed by the object, on
// the global timer manager. Duration 0 flickers until stopped.
class FlickerStandIn
{
public:
    static void flicker(const std::shared_ptr<pxl::PxBasic>& object, double duration = 1,
                        double interval = 0.04, bool endVisibility = true, bool forceRestart = true);
    static void stopFlickering(const std::shared_ptr<pxl::PxBasic>& object);
    static bool isFlickering(const std::shared_ptr<pxl::PxBasic>& object);
    // Forgets every flicker (their timers go with the timer manager).
    static void clear();
};
