#include "pxl/addons/effects/chainable/PxEffectSprite.h"

#include "pxl/util/PxDestroyUtil.h"

#include "displaykit/display/BitmapData.h"

#include <utility>

namespace pxl
{

PxEffectSprite::PxEffectSprite(std::shared_ptr<PxSprite> target_, std::shared_ptr<EffectList> effects_)
    : PxSprite(0, 0), target(std::move(target_)),
      effects(effects_ ? std::move(effects_) : std::make_shared<EffectList>()),
      _effectOffset(PxPoint::get(0, 0))
{
}

void PxEffectSprite::update(double elapsed)
{
    if (updateTargetAnimation && target && target->numFrames > 1)
        target->updateAnimation(elapsed);
    if (effectsEnabled && effects)
    {
        for (size_t i = 0; i < effects->size(); ++i)
        {
            const std::shared_ptr<IPxEffect> effect = (*effects)[i];
            if (effect && effect->active)
                effect->update(elapsed);
        }
    }
    PxSprite::update(elapsed);
}

void PxEffectSprite::draw()
{
    if (target)
    {
        if (target->dirty)
            target->drawFrame();
        const std::shared_ptr<displaykit::BitmapData> source = target->framePixels;
        if (source)
        {
            std::shared_ptr<displaykit::BitmapData> pixels = get_pixels();
            if (pixels && pixels->width() == source->width() && pixels->height() == source->height())
            {
                pixels->fillRect(pixels->rect(), 0);
                pixels->draw(*source);
                dirty = true;
            }
            else
            {
                if (pixels)
                    pixels->dispose();
                pixels = source->clone();
            }
            _effectOffset->set(0, 0);
            const bool chained = effectsEnabled && effects;
            if (chained)
            {
                pixels->lock();
                for (size_t i = 0; i < effects->size(); ++i)
                {
                    const std::shared_ptr<IPxEffect> effect = (*effects)[i];
                    if (!effect || !effect->active)
                        continue;
                    if (std::shared_ptr<displaykit::BitmapData> result = effect->apply(pixels))
                        pixels = std::move(result);
                    if (effect->offset)
                        _effectOffset->addPoint(effect->offset);
                }
                pixels->unlock();
            }
            // The capture and every output but the last are never drawn, so only the chain's result
            // becomes the sprite's graphic: each change of graphic repaints the frame copy and, with
            // tiles, uploads a texture.
            if (pixels != get_pixels())
                set_pixels(pixels);
            if (chained)
                _nativeRect = pixels->rect();
        }
    }
    PxSprite::draw();
}

PxPoint* PxEffectSprite::getScreenPosition(PxPoint* point, const std::shared_ptr<PxCamera>& camera)
{
    PxPoint* result = PxSprite::getScreenPosition(point, camera);
    if (_effectOffset)
        result->addPoint(_effectOffset);
    return result;
}

void PxEffectSprite::destroy()
{
    if (effects)
        PxDestroyUtil::destroyArray(effects.get());
    effects = nullptr;
    _effectOffset = PxDestroyUtil::put(_effectOffset);
    target = nullptr;
    PxSprite::destroy();
}

} // namespace pxl
