/*
 * Wraps one effect in a substate and forwards start, status and finish callback to it. The
 * record's type picks the effect once, in the constructor; for an unknown type the forwarding
 * calls do nothing.
 */
#include "pxl/addons/transition/Transition.h"

#include "pxl/addons/transition/TransitionFade.h"
#include "pxl/addons/transition/TransitionTiles.h"
#include "runtime/Make.h"

#include <utility>

namespace pxl
{

Transition::Transition(const std::shared_ptr<TransitionData>& data) : PxSubState(0)
{
    _effect = createEffect(data);
    if (_effect)
    {
        // Passed on to every member: the cover stays fixed on the screen whatever the camera scroll.
        _effect->scrollFactor->set(0, 0);
        add(_effect);
    }
}

std::shared_ptr<TransitionEffect> Transition::createEffect(const std::shared_ptr<TransitionData>& data)
{
    if (!data)
        return nullptr;
    if (data->type == "fade")
        return rt::make<TransitionFade>(data);
    if (data->type == "tiles")
        return rt::make<TransitionTiles>(data);
    return nullptr;
}

void Transition::start(int32_t status)
{
    if (_effect)
        _effect->start(status);
}

void Transition::setStatus(int32_t status)
{
    if (_effect)
        _effect->setStatus(status);
}

void Transition::update(double elapsed)
{
    // The constructor added the effect as a member, so this call already reaches it. A step of
    // 0.02 s thus gives it 0.04 s in all; a fade keeps its length, since its tween runs in the
    // global manager.
    PxTypedGroup<PxBasic>::update(elapsed);
    if (_effect)
        _effect->update(elapsed);
}

void Transition::destroy()
{
    PxSubState::destroy();
    if (_effect)
    {
        _effect->finishCallback = nullptr;
        _effect->destroy();
        _effect = nullptr;
    }
}

std::function<void()> Transition::get_finishCallback() const
{
    return _effect ? _effect->finishCallback : nullptr;
}

std::function<void()> Transition::set_finishCallback(std::function<void()> callback)
{
    // Without an effect the callback is dropped and never runs, so no finish can be waited for.
    if (!_effect)
        return nullptr;
    _effect->finishCallback = std::move(callback);
    return _effect->finishCallback;
}

} // namespace pxl
