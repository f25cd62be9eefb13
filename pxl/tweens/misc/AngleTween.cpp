/*
 * Turns the progress computed by the base tween into an angle between two given ones and passes it
 * to an optional sprite.
 */
#include "pxl/tweens/misc/AngleTween.h"

#include "pxl/PxObject.h"
#include "runtime/Number.h"

namespace pxl
{

AngleTween::AngleTween(TweenOptions options, std::shared_ptr<PxTweenManager> manager)
    : PxTween(std::move(options), std::move(manager))
{
}

std::shared_ptr<AngleTween> AngleTween::tween(double fromAngle, double toAngle, double duration,
                                              const std::shared_ptr<PxObject>& sprite)
{
    angle = _start = fromAngle;
    this->sprite = sprite;
    // Signed and not shortened: 350 to 10 gives -340, almost a full turn back, while 350 to 370
    // gives 20.
    _range = toAngle - fromAngle;
    this->duration = duration;
    if (sprite)
        sprite->set_angle(rt::fmod(angle, 360));
    start();
    return std::static_pointer_cast<AngleTween>(shared_from_this());
}

void AngleTween::update(double elapsed)
{
    PxTween::update(elapsed);
    angle = _start + _range * scale;
    // Null too when a callback in the base update destroyed the tween.
    if (std::shared_ptr<PxObject> target = sprite.lock())
        target->set_angle(rt::fmod(angle, 360));
}

void AngleTween::destroy()
{
    PxTween::destroy();
    sprite.reset();
}

} // namespace pxl
