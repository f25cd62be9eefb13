#pragma once
#include "runtime/Delegate.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace pxl
{

class PxTween;

// The settings every tween constructor and factory takes; each may be left out. A missing type
// means a one-shot tween; missing delays are 0.
struct TweenOptions
{
    std::optional<int32_t> type;
    // Maps the linear progress to the eased one; empty for linear progress.
    std::function<double(double)> ease;
    rt::Delegate<void(PxTween*)> onStart;
    rt::Delegate<void(PxTween*)> onUpdate;
    rt::Delegate<void(PxTween*)> onComplete;
    // Seconds before the first run and before every later run.
    double startDelay = 0;
    double loopDelay = 0;
};

} // namespace pxl
