#pragma once
#include "pxl/PxSubState.h"
#include "pxl/addons/transition/TransitionData.h"
#include "pxl/addons/transition/TransitionEffect.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace pxl
{

// The substate that shows one transition effect over its state and reports the effect's finish.
// It updates its effect twice per step: once as its member and once directly.
class Transition : public PxSubState
{
    RT_CLASS(Transition, PxSubState, "pxl.addons.transition.Transition")

public:
    // The one effect, also the only member; null for data of an unknown type and after destroy.
    std::shared_ptr<TransitionEffect> _effect;

    explicit Transition(const std::shared_ptr<TransitionData>& data);

    // "fade" a fade, "tiles" a tile effect, anything else null.
    static std::shared_ptr<TransitionEffect> createEffect(const std::shared_ptr<TransitionData>& data);

    void start(int32_t status);
    void setStatus(int32_t status);
    void update(double elapsed) override;
    // The substate's destroy (the effect with it), then the effect's callback is dropped and the
    // effect destroyed once more, which it allows.
    void destroy() override;

    // Kept in the effect: reads null and stores nothing without one.
    std::function<void()> get_finishCallback() const;
    std::function<void()> set_finishCallback(std::function<void()> callback);
};

} // namespace pxl
