/*
 * Carries tweens from creation to completion. The factories build a tween with the given options
 * and this manager, run its setup call and append it to the list; update walks that list, and the
 * tweens that complete in the walk are finished only afterwards. Callbacks may add or remove
 * tweens during a walk, so walks go by index and hold a shared pointer to the tween at hand. The
 * list owns the tweens while each refers back weakly, which avoids an ownership circle. init needs
 * a manager that already has a shared owner; stopListening undoes its subscription.
 */
#include "pxl/tweens/PxTweenManager.h"

#include "pxl/PxG.h"
#include "pxl/math/PxMath.h"
#include "pxl/math/PxPoint.h"
#include "pxl/util/PxArrayUtil.h"
#include "runtime/Error.h"
#include "runtime/Make.h"

namespace pxl
{

PxTweenManager::PxTweenManager(rt::MakeToken)
{
    set_visible(false);
}

PxTweenManager::~PxTweenManager()
{
    // A manager released without destroy must not stay behind as a listener.
    stopListening();
}

void PxTweenManager::init()
{
    // A manager made before the signals exist (in a test, say) does not clear itself on state
    // switches.
    if (!PxG::signals)
        return;
    // Remembers the very object subscribed to, so that stopListening unsubscribes there even if
    // PxG::signals has since been replaced or emptied.
    _signals = PxG::signals;
    // Done here and not in the constructor, because shared_from_this needs a shared pointer that
    // already owns the manager.
    auto self = std::static_pointer_cast<PxTweenManager>(shared_from_this());
    PxG::signals->preStateSwitch.add(rt::Delegate<void()>::bind(self, &PxTweenManager::clear));
}

std::shared_ptr<PxTween> PxTweenManager::remove(const std::shared_ptr<PxTween>& tween, bool destroy)
{
    if (!tween)
        return nullptr;
    // The caller's reference keeps the tween alive once its entry is gone.
    tween->set_active(false);
    // With destroy false the tween keeps its callbacks, ease, manager and chain, so it can be
    // listed again or wait in another tween's chain.
    if (destroy)
        tween->destroy();
    PxArrayUtil::fastSplice(_tweens, tween);
    return tween;
}

void PxTweenManager::clear()
{
    for (size_t i = 0; i < _tweens.size(); ++i)
    {
        std::shared_ptr<PxTween> tween = _tweens[i];
        if (!tween)
            continue;
        tween->set_active(false);
        tween->destroy();
    }
    // Emptied only after the walk. If clear is called from a callback inside update, the pass
    // there ends at its next length check, as the length is now 0.
    PxArrayUtil::clearArray(_tweens);
}

void PxTweenManager::completeAll()
{
    for (size_t i = 0; i < _tweens.size(); ++i)
    {
        std::shared_ptr<PxTween> tween = _tweens[i];
        // A repeating tween has no final end to be carried to, so either repeat bit (2 or 4)
        // excludes it. BACKWARD does not matter: ONESHOT + BACKWARD is 24, and 24 & 6 is 0, so it
        // completes; PINGPONG + BACKWARD is 20, and 20 & 6 is 4, so it is passed over. The huge
        // step covers any remaining delay and the whole run at once. onComplete is not called
        // here, since that is left to finish.
        if ((tween->get_type() & (PxTween::LOOPING | PxTween::PINGPONG)) == 0 && tween->active)
            tween->update(PxMath::MAX_VALUE_FLOAT);
    }
}

void PxTweenManager::forEach(const std::function<void(PxTween*)>& function)
{
    for (size_t i = 0; i < _tweens.size(); ++i)
    {
        // Tested inside the loop, so an empty function raises the error only when at least one
        // tween is listed.
        if (!function)
            throw rt::Error("Null Function Pointer");
        // Held for the call: the function may remove the tween, which drops the list's entry.
        std::shared_ptr<PxTween> tween = _tweens[i];
        function(tween.get());
    }
}

// Finishing waits for the end of the walk because finish takes a ONESHOT tween out of the list,
// which moves the last tween into its place. With A, B, C listed and A taken out at position 0, C
// would land there while the loop went on to 1, and C would miss this step.
void PxTweenManager::update(double elapsed)
{
    // Left empty, and so never allocated, in a step where nothing finishes.
    TweenList finishedTweens;
    for (size_t i = 0; i < _tweens.size(); ++i)
    {
        if (!_tweens[i]->active)
            continue;
        // Held for the update: a callback may remove the tween, the list's entry with it.
        std::shared_ptr<PxTween> tween = _tweens[i];
        tween->update(elapsed);
        if (tween->finished)
            finishedTweens.push_back(std::move(tween));
    }
    // Destroyed tweens are finished too: with no callbacks, manager or target left, it changes
    // nothing outside them.
    for (size_t i = 0; i < finishedTweens.size(); ++i)
        finishedTweens[i]->finish();
}

void PxTweenManager::destroy()
{
    PxBasic::destroy();
    stopListening();
}

// Uses weak_from_this because the destructor comes here too, when no shared owner is left and
// shared_from_this could not give one. The new delegate names the same target and method as the
// one init added.
void PxTweenManager::stopListening()
{
    if (std::shared_ptr<SignalFrontEnd> signals = _signals.lock())
        signals->preStateSwitch.remove(rt::Delegate<void()>::bind(weak_from_this(), &PxTweenManager::clear));
    // Emptied so that the destructor, running after destroy, finds nothing left to unsubscribe.
    _signals.reset();
}

std::shared_ptr<PxTweenManager> PxTweenManager::managerSelf()
{
    return std::static_pointer_cast<PxTweenManager>(shared_from_this());
}

std::shared_ptr<VarTween> PxTweenManager::tween(const std::shared_ptr<rt::Object>& object,
                                                const rt::Dynamic& values, double duration,
                                                TweenOptions options)
{
    auto tween = rt::make<VarTween>(std::move(options), managerSelf());
    // Setup comes before add, so a setup call that throws leaves the list as it was. It also
    // starts the tween, which is why add is not asked to.
    tween->tween(object, values, duration);
    return add(tween);
}

std::shared_ptr<NumTween> PxTweenManager::num(double fromValue, double toValue, double duration,
                                              TweenOptions options, std::function<void(double)> tweenFunction)
{
    auto tween = rt::make<NumTween>(std::move(options), managerSelf());
    tween->tween(fromValue, toValue, duration, std::move(tweenFunction));
    return add(tween);
}

std::shared_ptr<AngleTween> PxTweenManager::angle(const std::shared_ptr<PxObject>& sprite, double fromAngle,
                                                  double toAngle, double duration, TweenOptions options)
{
    auto tween = rt::make<AngleTween>(std::move(options), managerSelf());
    tween->tween(fromAngle, toAngle, duration, sprite);
    return add(tween);
}

std::shared_ptr<ColorTween> PxTweenManager::color(const std::shared_ptr<PxObject>& sprite, double duration,
                                                  int32_t fromColor, int32_t toColor, TweenOptions options)
{
    auto tween = rt::make<ColorTween>(std::move(options), managerSelf());
    tween->tween(duration, fromColor, toColor, sprite);
    return add(tween);
}

std::shared_ptr<LinearMotion> PxTweenManager::linearMotion(const std::shared_ptr<PxObject>& object,
                                                           double fromX, double fromY, double toX, double toY,
                                                           double durationOrSpeed, bool useDuration,
                                                           TweenOptions options)
{
    auto tween = rt::make<LinearMotion>(std::move(options), managerSelf());
    // The lambda captures by reference, which holds because addMotion calls it before returning
    // and does not store it.
    return addMotion(tween, object,
                     [&](auto& t) { t.setMotion(fromX, fromY, toX, toY, durationOrSpeed, useDuration); });
}

std::shared_ptr<QuadMotion> PxTweenManager::quadMotion(const std::shared_ptr<PxObject>& object, double fromX,
                                                       double fromY, double controlX, double controlY,
                                                       double toX, double toY, double durationOrSpeed,
                                                       bool useDuration, TweenOptions options)
{
    auto tween = rt::make<QuadMotion>(std::move(options), managerSelf());
    return addMotion(
        tween, object,
        [&](auto& t)
        { t.setMotion(fromX, fromY, controlX, controlY, toX, toY, durationOrSpeed, useDuration); });
}

// Has no speed form, unlike the other motion factories: the last number is always a duration in
// seconds.
std::shared_ptr<CubicMotion> PxTweenManager::cubicMotion(const std::shared_ptr<PxObject>& object,
                                                         double fromX, double fromY, double aX, double aY,
                                                         double bX, double bY, double toX, double toY,
                                                         double duration, TweenOptions options)
{
    auto tween = rt::make<CubicMotion>(std::move(options), managerSelf());
    return addMotion(tween, object,
                     [&](auto& t) { t.setMotion(fromX, fromY, aX, aY, bX, bY, toX, toY, duration); });
}

std::shared_ptr<CircularMotion> PxTweenManager::circularMotion(const std::shared_ptr<PxObject>& object,
                                                               double centerX, double centerY, double radius,
                                                               double angle, bool clockwise,
                                                               double durationOrSpeed, bool useDuration,
                                                               TweenOptions options)
{
    auto tween = rt::make<CircularMotion>(std::move(options), managerSelf());
    return addMotion(
        tween, object,
        [&](auto& t)
        { t.setMotion(centerX, centerY, radius, angle, clockwise, durationOrSpeed, useDuration); });
}

std::shared_ptr<LinearPath> PxTweenManager::linearPath(const std::shared_ptr<PxObject>& object,
                                                       const std::vector<PxPoint*>& points,
                                                       double durationOrSpeed, bool useDuration,
                                                       TweenOptions options)
{
    auto tween = rt::make<LinearPath>(std::move(options), managerSelf());
    // Null entries are skipped and later points close up: P, null, R gives a path of two points, P
    // and R.
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i])
            tween->addPoint(points[i]->get_x(), points[i]->get_y());
    // The points must be in place by now, as setMotion fails on a path with too few of them;
    // skipped nulls do not count.
    return addMotion(tween, object, [&](auto& t) { t.setMotion(durationOrSpeed, useDuration); });
}

std::shared_ptr<QuadPath> PxTweenManager::quadPath(const std::shared_ptr<PxObject>& object,
                                                   const std::vector<PxPoint*>& points,
                                                   double durationOrSpeed, bool useDuration,
                                                   TweenOptions options)
{
    auto tween = rt::make<QuadPath>(std::move(options), managerSelf());
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i])
            tween->addPoint(points[i]->get_x(), points[i]->get_y());
    return addMotion(tween, object, [&](auto& t) { t.setMotion(durationOrSpeed, useDuration); });
}

} // namespace pxl
