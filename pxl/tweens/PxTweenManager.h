#pragma once
#include "pxl/PxBasic.h"
#include "pxl/tweens/PxTween.h"
#include "pxl/tweens/misc/AngleTween.h"
#include "pxl/tweens/misc/ColorTween.h"
#include "pxl/tweens/misc/NumTween.h"
#include "pxl/tweens/misc/VarTween.h"
#include "pxl/tweens/motion/CircularMotion.h"
#include "pxl/tweens/motion/CubicMotion.h"
#include "pxl/tweens/motion/LinearMotion.h"
#include "pxl/tweens/motion/LinearPath.h"
#include "pxl/tweens/motion/QuadMotion.h"
#include "pxl/tweens/motion/QuadPath.h"

#include <functional>
#include <memory>
#include <vector>

namespace pxl
{

class SignalFrontEnd;

// Keeps the running tweens and advances them once per update step, as an invisible plugin; it is
// also the factory of every kind of tween. Tweens belong to the state that made them: the manager
// destroys and drops them all when a state switch begins.
//
// The list is walked by position with its length read again at every position, so tweens added
// by callbacks during a pass are reached by it. A removal moves the last tween into the freed
// position: the order is the order of adding only until the first removal.
//
// Make it with rt::make: init() subscribes it to PxG::signals->preStateSwitch.
class PxTweenManager : public PxBasic
{
    RT_CLASS(PxTweenManager, PxBasic, "pxl.tweens.PxTweenManager")

public:
    using TweenList = PxTween::TweenList;

    PxTweenManager(rt::MakeToken);
    ~PxTweenManager() override;
    // Listens to PxG::signals->preStateSwitch with clear, when the signals exist.
    void init();

    // Appends without searching the list (a tween added twice is listed twice), then starts the
    // tween when asked. Null gives null.
    template <typename T> std::shared_ptr<T> add(const std::shared_ptr<T>& tween, bool start = false)
    {
        if (!tween)
            return nullptr;
        _tweens.push_back(tween);
        if (start)
            tween->start();
        return tween;
    }
    // Deactivates the tween, destroys it when asked, and takes out its first entry. A tween not
    // listed is still deactivated (and destroyed). Null gives null.
    std::shared_ptr<PxTween> remove(const std::shared_ptr<PxTween>& tween, bool destroy = true);
    // Destroys and drops every tween without finishing any of them or calling a callback.
    void clear();
    // Carries every active tween that does not loop or ping-pong to its end in one update; the
    // next update pass finishes them.
    void completeAll();
    // Calls the function with every listed tween in list order, active or not.
    void forEach(const std::function<void(PxTween*)>& function);
    // Updates every active tween in list order, then finishes the tweens that completed, in the
    // order they completed. Tweens added while finishing are first updated in the next step.
    void update(double elapsed) override;
    // No longer updated by the plugins nor cleared at state switches; the tweens stay listed.
    void destroy() override;

    const TweenList& get_tweens() const { return _tweens; }

    // Factories: each builds its tween with the options and this manager, sets it up (which starts
    // it) and lists it.

    // Moves the named numeric properties of the object (plain names or dotted paths such as
    // "scale.x", the fields of `values`) to the values given.
    std::shared_ptr<VarTween> tween(const std::shared_ptr<rt::Object>& object, const rt::Dynamic& values,
                                    double duration = 1, TweenOptions options = {});
    // Moves a number, handing each new value to the function.
    std::shared_ptr<NumTween> num(double fromValue, double toValue, double duration = 1,
                                  TweenOptions options = {},
                                  std::function<void(double)> tweenFunction = nullptr);
    // Turns the sprite (which may be null) from one angle to another, in degrees.
    std::shared_ptr<AngleTween> angle(const std::shared_ptr<PxObject>& sprite, double fromAngle,
                                      double toAngle, double duration = 1, TweenOptions options = {});
    // Moves a colour and, when a sprite is given, the sprite's colour and alpha.
    std::shared_ptr<ColorTween> color(const std::shared_ptr<PxObject>& sprite, double duration,
                                      int32_t fromColor, int32_t toColor, TweenOptions options = {});
    // The motion factories make the object immovable until the motion ends. With useDuration
    // false, durationOrSpeed is a speed in units per second, which must be above 0.
    std::shared_ptr<LinearMotion> linearMotion(const std::shared_ptr<PxObject>& object, double fromX,
                                               double fromY, double toX, double toY,
                                               double durationOrSpeed = 1, bool useDuration = true,
                                               TweenOptions options = {});
    std::shared_ptr<QuadMotion> quadMotion(const std::shared_ptr<PxObject>& object, double fromX,
                                           double fromY, double controlX, double controlY, double toX,
                                           double toY, double durationOrSpeed = 1, bool useDuration = true,
                                           TweenOptions options = {});
    std::shared_ptr<CubicMotion> cubicMotion(const std::shared_ptr<PxObject>& object, double fromX,
                                             double fromY, double aX, double aY, double bX, double bY,
                                             double toX, double toY, double duration = 1,
                                             TweenOptions options = {});
    std::shared_ptr<CircularMotion> circularMotion(const std::shared_ptr<PxObject>& object, double centerX,
                                                   double centerY, double radius, double angle,
                                                   bool clockwise, double durationOrSpeed = 1,
                                                   bool useDuration = true, TweenOptions options = {});
    // The path factories copy the coordinates of the points; the caller keeps its points.
    std::shared_ptr<LinearPath> linearPath(const std::shared_ptr<PxObject>& object,
                                           const std::vector<PxPoint*>& points, double durationOrSpeed = 1,
                                           bool useDuration = true, TweenOptions options = {});
    std::shared_ptr<QuadPath> quadPath(const std::shared_ptr<PxObject>& object,
                                       const std::vector<PxPoint*>& points, double durationOrSpeed = 1,
                                       bool useDuration = true, TweenOptions options = {});

protected:
    TweenList _tweens;

private:
    // Not owned, as they may go first at exit.
    std::weak_ptr<SignalFrontEnd> _signals;

    void stopListening();
    std::shared_ptr<PxTweenManager> managerSelf();
    // Attaches the object and runs the setup call; when the setup fails (a path without enough
    // points, a speed that is not above 0) the object gets its flag back, the motion's points go
    // back to the pool and the error passes on, with nothing listed.
    template <typename T, typename Setup>
    std::shared_ptr<T> addMotion(const std::shared_ptr<T>& motion, const std::shared_ptr<PxObject>& object,
                                 Setup setup)
    {
        motion->setObject(object);
        try
        {
            setup(*motion);
        }
        catch (...)
        {
            motion->onEnd();
            motion->destroy();
            throw;
        }
        return add(motion);
    }
};

} // namespace pxl
