/*
 * Ages a particle and carries it from its launch values towards its end values. update advances
 * the age, then either kills the particle or applies the active ranges, and in both cases finishes
 * with the sprite's own update, which sees the values just changed. The ranges are built in the
 * constructor, refilled by an emitter at launch and dropped in destroy, while reset rewinds the
 * age for another life.
 */
#include "pxl/effects/particles/PxParticle.h"

#include "pxl/util/PxDestroyUtil.h"
#include "runtime/Number.h"

#include <algorithm>
#include <cstdint>

namespace pxl
{

namespace
{

std::unique_ptr<PxRange<PxPoint*>> pointRange(double x, double y)
{
    // Two separate points, because start and end are set independently and each goes back to the
    // pool on its own.
    return std::make_unique<PxRange<PxPoint*>>(PxPoint::get(x, y), PxPoint::get(x, y));
}

void putRange(std::unique_ptr<PxRange<PxPoint*>>& range)
{
    if (!range)
        return;
    range->start = PxDestroyUtil::put(range->start);
    range->end = PxDestroyUtil::put(range->end);
}

// The particle's increment of a point range: (end - start) × delta on each axis, through the setters.
void step(PxPoint* target, const PxRange<PxPoint*>& range, double delta)
{
    target->set_x(target->get_x() + (range.end->get_x() - range.start->get_x()) * delta);
    target->set_y(target->get_y() + (range.end->get_y() - range.start->get_y()) * delta);
}

} // namespace

PxParticle::PxParticle() : PxSprite()
{
    velocityRange = pointRange(0, 0);
    angularVelocityRange = std::make_unique<PxRange<double>>(0.0);
    scaleRange = pointRange(1, 1);
    alphaRange = std::make_unique<PxRange<double>>(1.0);
    colorRange = std::make_unique<PxRange<int32_t>>(static_cast<int32_t>(0xFFFFFFFF));
    dragRange = pointRange(0, 0);
    accelerationRange = pointRange(0, 0);
    elasticityRange = std::make_unique<PxRange<double>>(0.0);
    set_exists(false);
}

void PxParticle::update(double elapsed)
{
    if (lifespan > age)
        age += elapsed;
    // Killing comes before the increments, so the last one is never applied: with lifespan 2 and
    // steps of 0.5, alpha going from 1 to 0 stands at 0.25 when the fourth step kills.
    if (age >= lifespan && lifespan != 0)
    {
        kill();
    }
    // A particle brought to life without a launch has no lifespan: its ranges would divide by 0.
    else if (lifespan != 0 && velocityRange)
    {
        percent = age / lifespan;
        _delta = elapsed / lifespan;
        if (velocityRange->active)
            step(velocity, *velocityRange, _delta);
        if (angularVelocityRange->active)
            angularVelocity += (angularVelocityRange->end - angularVelocityRange->start) * _delta;
        if (scaleRange->active)
        {
            step(scale, *scaleRange, _delta);
            if (autoUpdateHitbox)
                updateHitbox();
        }
        if (alphaRange->active)
            set_alpha(get_alpha() + (alphaRange->end - alphaRange->start) * _delta);
        if (colorRange->active)
        {
            // Each ARGB byte is computed afresh from percent, not accumulated: 0 to 200 at percent
            // 0.25 gives 50. A colour set by others is therefore overwritten in the next step.
            int32_t argb = 0;
            for (int shift = 24; shift >= 0; shift -= 8)
            {
                const int32_t from =
                    static_cast<int32_t>((static_cast<uint32_t>(colorRange->start) >> shift) & 0xFF);
                const int32_t to =
                    static_cast<int32_t>((static_cast<uint32_t>(colorRange->end) >> shift) & 0xFF);
                const int32_t v = std::clamp(rt::toInt((to - from) * percent + from), 0, 255);
                argb =
                    static_cast<int32_t>(static_cast<uint32_t>(argb) | (static_cast<uint32_t>(v) << shift));
            }
            set_color(argb);
        }
        if (dragRange->active)
            step(drag, *dragRange, _delta);
        if (accelerationRange->active)
            step(acceleration, *accelerationRange, _delta);
        if (elasticityRange->active)
            elasticity += (elasticityRange->end - elasticityRange->start) * _delta;
    }
    PxSprite::update(elapsed);
}

void PxParticle::reset(double X, double Y)
{
    PxSprite::reset(X, Y);
    // A recycled particle would otherwise keep its old age and could die in its first step.
    age = 0;
    set_visible(true);
}

void PxParticle::destroy()
{
    // The points go back while the ranges still refer to them; afterwards nothing here could reach
    // them.
    putRange(velocityRange);
    putRange(scaleRange);
    putRange(dragRange);
    putRange(accelerationRange);
    velocityRange = nullptr;
    angularVelocityRange = nullptr;
    scaleRange = nullptr;
    alphaRange = nullptr;
    colorRange = nullptr;
    dragRange = nullptr;
    accelerationRange = nullptr;
    elasticityRange = nullptr;
    PxSprite::destroy();
}

} // namespace pxl
