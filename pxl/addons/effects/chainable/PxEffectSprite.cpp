#include "pxl/addons/effects/chainable/PxEffectSprite.h"

#include "pxl/util/PxDestroyUtil.h"

#include "displaykit/display/BitmapData.h"

#include <utility>

namespace pxl
{

namespace
{
// Known to hold the same size and pixels: equal content keys that are known.
bool sameContent(const displaykit::BitmapData& a, const displaykit::BitmapData& b)
{
    const displaykit::BitmapData::ContentKey key = a.contentKey();
    return key.id != 0 && key == b.contentKey() && a.transparent() == b.transparent();
}
} // namespace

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
            // The bitmap shown so far when the chain starts from a fresh copy: it is left alone until
            // the result is known, and kept when the result holds the same pixels.
            std::shared_ptr<displaykit::BitmapData> shown;
            if (pixels && pixels->width() == source->width() && pixels->height() == source->height())
            {
                pixels->fillRect(pixels->rect(), 0);
                pixels->draw(*source);
                dirty = true;
            }
            else
            {
                shown = std::move(pixels);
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
            // tiles, uploads a texture. A result with the pixels already shown (an effect at rest over
            // an unchanged target) leaves the shown bitmap and its graphic in place; it is set again,
            // so the frame, size and origin are reset as a new bitmap resets them.
            if (shown && pixels != shown && !shown->disposed() && sameContent(*pixels, *shown))
            {
                pixels->dispose();
                pixels = shown;
                set_pixels(pixels);
            }
            else
            {
                if (shown)
                    shown->dispose();
                if (pixels != get_pixels())
                    set_pixels(pixels);
            }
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
