/*
 * Blends two colours by the scale the base update computes and writes the result to the sprite's
 * properties by name, ignoring a property that cannot be written.
 */
#include "pxl/tweens/misc/ColorTween.h"

#include "pxl/PxObject.h"
#include "pxl/util/PxColor.h"
#include "runtime/Error.h"

namespace pxl
{

namespace
{
// A sprite without the property is left alone.
void writeProperty(PxObject& target, const char* name, double value)
{
    // Covers the lookup and the write, so an rt::Error thrown by a setter is dropped as well;
    // other exceptions pass through.
    try
    {
        rt::resolveNumericPath(target, name).write(value);
    }
    catch (const rt::Error&)
    {
    }
}
} // namespace

ColorTween::ColorTween(TweenOptions options, std::shared_ptr<PxTweenManager> manager)
    : PxTween(std::move(options), std::move(manager))
{
}

std::shared_ptr<ColorTween> ColorTween::tween(double duration, int32_t fromColor, int32_t toColor,
                                              const std::shared_ptr<PxObject>& sprite)
{
    startColor = color = fromColor;
    this->sprite = sprite;
    endColor = toColor;
    this->duration = duration;
    start();
    return std::static_pointer_cast<ColorTween>(shared_from_this());
}

void ColorTween::update(double elapsed)
{
    PxTween::update(elapsed);
    color = PxColor::interpolate(startColor, endColor, scale);
    if (std::shared_ptr<PxObject> target = sprite.lock())
    {
        // All 32 bits, alpha included; then the alpha on its own.
        writeProperty(*target, "color", color);
        // A separate call, so a sprite without a colour property still gets its alpha. The
        // channel's 0 to 255 becomes 0 to 1: 51 gives 0.2.
        writeProperty(*target, "alpha", PxColor::get_alpha(color) / 255.0);
    }
}

void ColorTween::destroy()
{
    PxTween::destroy();
    sprite.reset();
}

} // namespace pxl
