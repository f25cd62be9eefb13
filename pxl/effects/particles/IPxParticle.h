#pragma once
#include "pxl/math/PxPoint.h"
#include "pxl/util/helpers/PxRange.h"

#include <cstdint>
#include <memory>

namespace pxl
{

// What an emitter needs of its particle type: the lifespan, the ranges it fills at each launch
// and the launch hook. The point ranges hold pooled points owned by the particle. The ranges are
// null once the particle is destroyed.
class IPxParticle
{
public:
    virtual ~IPxParticle() = default;

    double lifespan = 0;
    double age = 0;
    double percent = 0;
    bool autoUpdateHitbox = false;
    std::unique_ptr<PxRange<PxPoint*>> velocityRange;
    std::unique_ptr<PxRange<double>> angularVelocityRange;
    std::unique_ptr<PxRange<PxPoint*>> scaleRange;
    std::unique_ptr<PxRange<double>> alphaRange;
    std::unique_ptr<PxRange<int32_t>> colorRange;
    std::unique_ptr<PxRange<PxPoint*>> dragRange;
    std::unique_ptr<PxRange<PxPoint*>> accelerationRange;
    std::unique_ptr<PxRange<double>> elasticityRange;

    // Called by the emitter as the last step of a launch.
    virtual void onEmit() = 0;
};

} // namespace pxl
