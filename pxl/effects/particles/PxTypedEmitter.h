#pragma once
#include "pxl/PxG.h"
#include "pxl/PxObject.h"
#include "pxl/PxSprite.h"
#include "pxl/animation/PxAnimation.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/effects/particles/IPxParticle.h"
#include "pxl/effects/particles/PxEmitterMode.h"
#include "pxl/effects/particles/PxParticle.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/group/PxTypedGroup.h"
#include "pxl/math/PxRandom.h"
#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/helpers/PxBounds.h"
#include "pxl/util/helpers/PxPointRangeBounds.h"
#include "pxl/util/helpers/PxRangeBounds.h"
#include "runtime/Make.h"

#include "displaykit/display/BlendMode.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <type_traits>

namespace pxl
{

// A group of particles launched from a rectangular area, in one burst (explode) or as a stream at
// a fixed interval. Every launch draws the particle's lifespan, velocity, rotation, scale, alpha,
// colour, drag, acceleration, elasticity and position from the emitter's bounds through
// PxG::random, in a fixed order, so a seeded run repeats exactly; the particle then interpolates
// its ranges by itself. Once a run has finished and the longest life has passed, the emitter kills
// itself. A bound with equal limits draws nothing from the generator. A setting whose active flag
// is clear draws nothing and leaves the particle's value as it was.
//
// The emitter does not exist until start, so its parent neither updates nor draws it.
template <typename T> class PxTypedEmitter : public PxTypedGroup<T>
{
    static_assert(std::is_base_of_v<PxSprite, T> && std::is_base_of_v<IPxParticle, T>,
                  "particles are sprites with the particle fields");
    RT_TEMPLATE_CLASS(PxTypedEmitter, PxTypedGroup<T>, "pxl.effects.particles.PxTypedEmitter", T)

public:
    using Factory = typename PxTypedGroup<T>::Factory;

    // Makes a particle with no arguments: for loading, and for recycling in an unlimited group.
    Factory particleClass = [] { return rt::make<T>(); };
    bool emitting = false;
    // Seconds between two particles of a stream; 0 or less: one per update.
    double frequency = 0.1;
    std::optional<displaykit::BlendMode> blend;
    // The emission area.
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    PxEmitterMode launchMode = PxEmitterMode::CIRCLE;
    bool keepScaleRatio = false;
    // SQUARE: the launch and end velocity per axis. Its active flag switches launch velocity in both modes.
    std::unique_ptr<PxPointRangeBounds> velocity =
        std::make_unique<PxPointRangeBounds>(-100, -100, 100, 100, -100, -100, 100, 100);
    // CIRCLE: the launch and end speed.
    std::unique_ptr<PxRangeBounds<double>> speed = std::make_unique<PxRangeBounds<double>>(0, 100);
    std::unique_ptr<PxRangeBounds<double>> angularAcceleration =
        std::make_unique<PxRangeBounds<double>>(0, 0);
    std::unique_ptr<PxRangeBounds<double>> angularDrag = std::make_unique<PxRangeBounds<double>>(0, 0);
    std::unique_ptr<PxRangeBounds<double>> angularVelocity =
        std::make_unique<PxRangeBounds<double>>(0, 0, 0, 0);
    std::unique_ptr<PxRangeBounds<double>> angle = std::make_unique<PxRangeBounds<double>>(0);
    // Turn from the start angle to the end angle over the life instead of the angular settings.
    bool ignoreAngularVelocity = false;
    // CIRCLE: degrees, 0 along +x, 90 along +y.
    std::unique_ptr<PxBounds<double>> launchAngle = std::make_unique<PxBounds<double>>(-180, 180);
    // Seconds; 0 lives until killed.
    std::unique_ptr<PxBounds<double>> lifespan = std::make_unique<PxBounds<double>>(3);
    std::unique_ptr<PxPointRangeBounds> scale = std::make_unique<PxPointRangeBounds>(1, 1, 1, 1, 1, 1, 1, 1);
    std::unique_ptr<PxRangeBounds<double>> alpha = std::make_unique<PxRangeBounds<double>>(1);
    std::unique_ptr<PxRangeBounds<int32_t>> color =
        std::make_unique<PxRangeBounds<int32_t>>(static_cast<int32_t>(0xFFFFFFFF));
    std::unique_ptr<PxPointRangeBounds> drag = std::make_unique<PxPointRangeBounds>(0, 0, 0, 0, 0, 0, 0, 0);
    std::unique_ptr<PxPointRangeBounds> acceleration =
        std::make_unique<PxPointRangeBounds>(0, 0, 0, 0, 0, 0, 0, 0);
    std::unique_ptr<PxRangeBounds<double>> elasticity = std::make_unique<PxRangeBounds<double>>(0);
    bool immovable = false;
    bool autoUpdateHitbox = false;
    int32_t allowCollisions = PxObject::NONE;

    // Particles still wanted in this run; 0: unlimited (stream) or every member (burst).
    int32_t _quantity = 0;
    bool _explode = true;
    // The stream's accumulator; after a run, the time waited for the last particles.
    double _timer = 0;
    int32_t _counter = 0;
    PxPoint* _point = PxPoint::get(0, 0);
    bool _waitForKill = false;

    // A group of at most Size particles (0: unlimited), not existing until start.
    explicit PxTypedEmitter(double X = 0, double Y = 0, int32_t Size = 0) : PxTypedGroup<T>(Size), x(X), y(Y)
    {
        this->set_exists(false);
    }

    bool get_solid() const { return (allowCollisions & PxObject::ANY) != 0; }
    bool set_solid(bool value)
    {
        allowCollisions = value ? PxObject::ANY : PxObject::NONE;
        return value;
    }

    // Quantity particles showing the image (one random frame of the sheet each with Multiple); the
    // group's maximum size becomes Quantity.
    PxTypedEmitter* loadParticles(const GraphicSource& Graphics, int32_t Quantity = 50,
                                  int32_t bakedRotationAngles = 16, bool Multiple = false,
                                  bool AutoBuffer = false)
    {
        this->set_maxSize(Quantity);
        int32_t totalFrames = 1;
        // The sheet's counter stays in use until the particles hold the graphic: released before,
        // a graphic made from a bitmap would be destroyed with the bitmap the particles load.
        std::shared_ptr<PxSprite> counter;
        if (Multiple)
        {
            counter = rt::make<PxSprite>();
            counter->loadGraphic(Graphics, true);
            totalFrames = counter->numFrames;
        }
        for (int32_t i = 0; i < Quantity; ++i)
            this->add(
                loadParticle(Graphics, Quantity, bakedRotationAngles, Multiple, AutoBuffer, totalFrames));
        if (counter)
        {
            // Baked particles hold turned copies, not the sheet: the counter is then the sheet's last
            // user, and letting go would destroy the cached graphic and dispose the caller's bitmap.
            const auto& graphic = counter->get_graphic();
            if (graphic && bakesRotations(bakedRotationAngles))
                graphic->set_destroyOnNoUse(false);
            counter->destroy();
        }
        return this;
    }

    std::shared_ptr<T> loadParticle(const GraphicSource& Graphics, int32_t /*Quantity*/,
                                    int32_t bakedRotationAngles, bool Multiple = false,
                                    bool AutoBuffer = false, int32_t totalFrames = 1)
    {
        std::shared_ptr<T> particle = particleClass();
        int32_t frame = -1;
        if (Multiple)
            frame = PxG::random->int_(0, totalFrames - 1);
        if (bakesRotations(bakedRotationAngles))
            particle->loadRotatedGraphic(Graphics, bakedRotationAngles, frame, false, AutoBuffer);
        else
            particle->loadGraphic(Graphics, Multiple);
        if (Multiple && particle->animation)
            particle->animation->set_frameIndex(frame);
        return particle;
    }

    // Quantity plain rectangles; the maximum size stays.
    PxTypedEmitter* makeParticles(int32_t Width = 2, int32_t Height = 2,
                                  int32_t Color = static_cast<int32_t>(0xFFFFFFFF), int32_t Quantity = 50)
    {
        for (int32_t i = 0; i < Quantity; ++i)
        {
            std::shared_ptr<T> particle = particleClass();
            particle->makeGraphic(Width, Height, static_cast<uint32_t>(Color));
            this->add(particle);
        }
        return this;
    }

    // Begins a run; Quantity adds to what is still wanted. Nothing leaves before the next update.
    PxTypedEmitter* start(bool Explode = true, double Frequency = 0.1, int32_t Quantity = 0)
    {
        this->set_exists(true);
        this->set_visible(true);
        emitting = true;
        _quantity += Quantity;
        _explode = Explode;
        _counter = 0;
        _timer = 0;
        _waitForKill = false;
        frequency = Frequency;
        return this;
    }

    // A destroyed emitter is inert: it neither emits nor updates.
    void update(double elapsed) override
    {
        if (!lifespan)
            return;
        if (emitting)
        {
            if (_explode)
                explode();
            else
                emitContinuously(elapsed);
        }
        else if (_waitForKill)
        {
            _timer += elapsed;
            if (lifespan->max > 0 && _timer > lifespan->max)
            {
                kill();
                return;
            }
        }
        PxTypedGroup<T>::update(elapsed);
    }

    void explode()
    {
        int32_t amount = _quantity;
        if (amount <= 0 || amount > this->length)
            amount = this->length;
        for (int32_t i = 0; i < amount; ++i)
            emitParticle();
        onFinished();
    }

    void emitContinuously(double elapsed)
    {
        if (frequency <= 0)
        {
            emitParticleContinuously();
            return;
        }
        _timer += elapsed;
        while (_timer > frequency && emitting)
        {
            _timer -= frequency;
            emitParticleContinuously();
        }
    }

    void emitParticleContinuously()
    {
        emitParticle();
        ++_counter;
        if (_quantity > 0 && _counter >= _quantity)
            onFinished();
    }

    void onFinished()
    {
        emitting = false;
        _waitForKill = true;
        _quantity = 0;
    }

    // Launches one particle now, run or not; null when a full group hands out an empty slot or the
    // emitter is destroyed.
    std::shared_ptr<T> emitParticle()
    {
        if (!lifespan)
            return nullptr;
        std::shared_ptr<T> particle = this->recycle(nullptr, particleClass);
        if (!particle)
            return nullptr;
        particle->reset(0, 0);
        particle->set_blend(blend);
        particle->set_immovable(immovable);
        particle->set_solid(get_solid());
        particle->set_allowCollisions(allowCollisions);
        particle->autoUpdateHitbox = autoUpdateHitbox;

        if (lifespan->active)
            particle->lifespan = draw(lifespan->min, lifespan->max);
        const bool lives = particle->lifespan > 0;

        if (velocity->active)
        {
            if (launchMode == PxEmitterMode::CIRCLE)
            {
                const double degrees = launchAngle->active ? draw(launchAngle->min, launchAngle->max) : 0;
                const double radians = degrees * std::numbers::pi / 180;
                const double s1 = draw(speed->start.min, speed->start.max);
                _point->set(std::cos(radians) * s1, std::sin(radians) * s1);
                particle->velocity->set(_point->get_x(), _point->get_y());
                particle->velocityRange->start->set(_point->get_x(), _point->get_y());
                const double s2 = draw(speed->end.min, speed->end.max);
                _point->set(std::cos(radians) * s2, std::sin(radians) * s2);
                particle->velocityRange->end->set(_point->get_x(), _point->get_y());
            }
            else
            {
                drawPoint(particle->velocityRange->start, velocity->start);
                drawPoint(particle->velocityRange->end, velocity->end);
                particle->velocity->set(particle->velocityRange->start->get_x(),
                                        particle->velocityRange->start->get_y());
            }
            particle->velocityRange->active =
                lives && !particle->velocityRange->start->equals(particle->velocityRange->end);
        }
        else
            particle->velocityRange->active = false;

        // The start and end bounds are always two objects here.
        particle->angularVelocityRange->active = lives;

        if (!ignoreAngularVelocity)
        {
            if (angularAcceleration->active)
                particle->angularAcceleration =
                    draw(angularAcceleration->start.min, angularAcceleration->start.max);
            if (angularVelocity->active)
            {
                particle->angularVelocityRange->start =
                    draw(angularVelocity->start.min, angularVelocity->start.max);
                particle->angularVelocityRange->end =
                    draw(angularVelocity->end.min, angularVelocity->end.max);
                particle->angularVelocity = particle->angularVelocityRange->start;
            }
            if (angularDrag->active)
                particle->angularDrag = draw(angularDrag->start.min, angularDrag->start.max);
        }
        else if (angularVelocity->active)
        {
            const double e = draw(angle->end.min, angle->end.max);
            const double s = draw(angle->start.min, angle->start.max);
            const double l = draw(lifespan->min, lifespan->max);
            // A particle without a life span has no life to turn over.
            particle->angularVelocity = l != 0 ? (e - s) / l : 0;
            particle->angularVelocityRange->active = false;
        }

        if (angle->active)
            particle->set_angle(draw(angle->start.min, angle->start.max));

        if (scale->active)
        {
            PxPoint* start = particle->scaleRange->start;
            PxPoint* end = particle->scaleRange->end;
            start->set_x(draw(scale->start.min->get_x(), scale->start.max->get_x()));
            start->set_y(keepScaleRatio ? start->get_x()
                                        : draw(scale->start.min->get_y(), scale->start.max->get_y()));
            end->set_x(draw(scale->end.min->get_x(), scale->end.max->get_x()));
            end->set_y(keepScaleRatio ? end->get_x()
                                      : draw(scale->end.min->get_y(), scale->end.max->get_y()));
            particle->scaleRange->active = lives && !start->equals(end);
            particle->scale->set(start->get_x(), start->get_y());
            if (particle->autoUpdateHitbox)
                particle->updateHitbox();
        }
        else
            particle->scaleRange->active = false;

        if (alpha->active)
        {
            particle->alphaRange->start = draw(alpha->start.min, alpha->start.max);
            particle->alphaRange->end = draw(alpha->end.min, alpha->end.max);
            particle->alphaRange->active = lives && particle->alphaRange->start != particle->alphaRange->end;
            particle->set_alpha(particle->alphaRange->start);
        }
        else
            particle->alphaRange->active = false;

        if (color->active)
        {
            particle->colorRange->start = PxG::random->color(color->start.min, color->start.max);
            particle->colorRange->end = PxG::random->color(color->end.min, color->end.max);
            particle->colorRange->active = lives && particle->colorRange->start != particle->colorRange->end;
            particle->set_color(particle->colorRange->start);
        }
        else
            particle->colorRange->active = false;

        if (drag->active)
        {
            drawRange(*particle->dragRange, *drag, lives);
            particle->drag->set(particle->dragRange->start->get_x(), particle->dragRange->start->get_y());
        }
        else
            particle->dragRange->active = false;

        if (acceleration->active)
        {
            drawRange(*particle->accelerationRange, *acceleration, lives);
            particle->acceleration->set(particle->accelerationRange->start->get_x(),
                                        particle->accelerationRange->start->get_y());
        }
        else
            particle->accelerationRange->active = false;

        if (elasticity->active)
        {
            particle->elasticityRange->start = draw(elasticity->start.min, elasticity->start.max);
            particle->elasticityRange->end = draw(elasticity->end.min, elasticity->end.max);
            particle->elasticityRange->active =
                lives && particle->elasticityRange->start != particle->elasticityRange->end;
            particle->elasticity = particle->elasticityRange->start;
        }
        else
            particle->elasticityRange->active = false;

        const double px = draw(x, x + width);
        particle->set_x(px - particle->get_width() * 0.5);
        const double py = draw(y, y + height);
        particle->set_y(py - particle->get_height() * 0.5);

        if (particle->animation && particle->animation->get_curAnim())
            particle->animation->get_curAnim()->restart();
        particle->onEmit();
        return particle;
    }

    // Centres the emission area on the object's midpoint (the area's halves in whole pixels).
    void focusOn(const std::shared_ptr<PxObject>& object)
    {
        object->getMidpoint(_point);
        x = _point->get_x() - (rt::toInt(width) >> 1);
        y = _point->get_y() - (rt::toInt(height) >> 1);
    }

    void setPosition(double X = 0, double Y = 0)
    {
        x = X;
        y = Y;
    }

    void setSize(double Width, double Height)
    {
        width = Width;
        height = Height;
    }

    // Stops the run and the wait, then kills every existing particle and the emitter.
    void kill() override
    {
        emitting = false;
        _waitForKill = false;
        PxTypedGroup<T>::kill();
    }

    void destroy() override
    {
        velocity = destroyBounds(velocity);
        scale = destroyBounds(scale);
        drag = destroyBounds(drag);
        acceleration = destroyBounds(acceleration);
        _point = PxDestroyUtil::put(_point);
        blend.reset();
        angularAcceleration = nullptr;
        angularDrag = nullptr;
        angularVelocity = nullptr;
        angle = nullptr;
        speed = nullptr;
        launchAngle = nullptr;
        lifespan = nullptr;
        alpha = nullptr;
        color = nullptr;
        elasticity = nullptr;
        PxTypedGroup<T>::destroy();
    }

private:
    // Pre-rotated copies of the frame serve blitting, which cannot turn a picture cheaply; tiles turn
    // the frame as they draw it.
    static bool bakesRotations(int32_t bakedRotationAngles)
    {
        return PxG::renderBlit && bakedRotationAngles > 0;
    }

    static double draw(double min, double max) { return PxG::random->float_(min, max); }

    static void drawPoint(PxPoint* target, const PxBounds<PxPoint*>& bounds)
    {
        target->set_x(draw(bounds.min->get_x(), bounds.max->get_x()));
        target->set_y(draw(bounds.min->get_y(), bounds.max->get_y()));
    }

    static void drawRange(PxRange<PxPoint*>& range, const PxPointRangeBounds& bounds, bool lives)
    {
        range.start->set_x(draw(bounds.start.min->get_x(), bounds.start.max->get_x()));
        range.start->set_y(draw(bounds.start.min->get_y(), bounds.start.max->get_y()));
        range.end->set_x(draw(bounds.end.min->get_x(), bounds.end.max->get_x()));
        range.end->set_y(draw(bounds.end.min->get_y(), bounds.end.max->get_y()));
        range.active = lives && !range.start->equals(range.end);
    }

    static std::unique_ptr<PxPointRangeBounds> destroyBounds(std::unique_ptr<PxPointRangeBounds>& bounds)
    {
        if (bounds)
            bounds->destroy();
        return nullptr;
    }
};

extern template class PxTypedEmitter<PxParticle>;

// The emitter of plain particles.
using PxEmitter = PxTypedEmitter<PxParticle>;

} // namespace pxl
