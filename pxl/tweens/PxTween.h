#pragma once
#include "pxl/tweens/TweenOptions.h"
#include "pxl/util/IPxDestroyable.h"
#include "runtime/Delegate.h"
#include "runtime/Dynamic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rt
{
class Object;
}

namespace pxl
{

class PxTweenManager;
class VarTween;
class NumTween;
class AngleTween;
class ColorTween;
class LinearMotion;
class QuadMotion;
class CubicMotion;
class CircularMotion;
class LinearPath;
class QuadPath;
class PxObject;
class PxPoint;

// The clock behind every tween. After a delay it runs for `duration` seconds and turns the time
// passed into `scale`: the progress from 0 to 1, eased and, for a backward run, reversed.
// Subclasses apply `scale` to what they move. When a run ends the type decides what follows: stop
// (PERSIST), stop and leave the manager (ONESHOT), run again (LOOPING) or run again the other way
// (PINGPONG). A tween that ends starts the next tween of its chain.
//
// Tweens are held by std::shared_ptr; the manager's list owns them while they are listed, a chain
// owns the tweens still waiting in it. Time passes only through the manager's update; `finish`
// is the manager's step after its pass.
class PxTween : public IPxDestroyable, public std::enable_shared_from_this<PxTween>
{
public:
    using Callback = rt::Delegate<void(PxTween*)>;
    using Ease = std::function<double(double)>;
    using TweenList = std::vector<std::shared_ptr<PxTween>>;

    static constexpr int32_t PERSIST = 1;
    static constexpr int32_t LOOPING = 2;
    static constexpr int32_t PINGPONG = 4;
    static constexpr int32_t ONESHOT = 8;
    static constexpr int32_t BACKWARD = 16;

    // The engine's one manager, updated as a plugin; tweens made without a manager join it.
    static inline std::shared_ptr<PxTweenManager> globalManager;

    // Not owned: the manager owns the tween through its list. Empty once destroyed.
    std::weak_ptr<PxTweenManager> manager;
    // Only an active tween is updated by its manager. Written directly by the tween's own steps;
    // set_active also starts a tween that waits for a restart.
    bool active = false;
    // Seconds of one run, delays excluded; set by the subclass's setup call.
    double duration = 0;
    Ease ease;
    // Called once per run when the clock first passes the delay.
    Callback onStart;
    // Called on every update of a run except the one that completes it.
    Callback onUpdate;
    // Called by finish at every completion.
    Callback onComplete;
    // Set in the update that completes a run; the manager finishes such tweens after its pass.
    bool finished = false;
    // The eased, possibly reversed progress; keeps its last value while a delay runs.
    double scale = 0;
    bool backward = false;
    // Completed runs; never reset. Once above 0, the loop delay is the one in force.
    int32_t executions = 0;

    // Null joins PxTween::globalManager as it is now. Neither starts the tween nor lists it.
    explicit PxTween(TweenOptions options = {}, std::shared_ptr<PxTweenManager> manager = nullptr);
    PxTween(const PxTween&) = delete;
    PxTween& operator=(const PxTween&) = delete;
    ~PxTween() override = default;

    // Gives a record without a type the type ONESHOT.
    static TweenOptions& resolveTweenOptions(TweenOptions& options);

    // Begins a run: the clock back to 0 and the delay in force chosen. Returns the tween.
    virtual std::shared_ptr<PxTween> start();
    virtual void update(double elapsed);
    // Completion by type; the manager's step after its update pass.
    void finish();
    // Ends the tween and starts the next tween of its chain.
    virtual void onEnd();
    void setVarsOnEnd();
    // start now when active, else when the tween is next made active.
    void restart();
    // Ends the tween (its chain goes on), then removes it from its manager and destroys it.
    void cancel();
    // Cancels the rest of the chain first, then this tween; no chained tween starts.
    void cancelChain();

    // Appends a tween to this tween's chain, taking it out of its own manager. Returns this tween.
    std::shared_ptr<PxTween> then(const std::shared_ptr<PxTween>& tween);
    // Appends a pause of `delay` seconds to the chain (a number tween made in the global manager).
    std::shared_ptr<PxTween> wait(double delay);
    std::shared_ptr<PxTween> addChainedTween(const std::shared_ptr<PxTween>& tween);
    // Appends the given list to this tween's chain; a tween without a chain takes the list itself.
    void setChain(const std::shared_ptr<TweenList>& chain);
    void doNextTween(const std::shared_ptr<PxTween>& tween);
    void processTweenChain();

    std::shared_ptr<PxTween> setDelays(double startDelay = 0, double loopDelay = 0);
    double get_startDelay() const { return startDelay_; }
    double get_loopDelay() const { return loopDelay_; }
    // Stored as absolute values. Changing the delay in force keeps the progress of the run: a
    // longer delay sends a running tween back into its delay for the difference.
    double set_startDelay(double value);
    double set_loopDelay(double value = 0);

    // Progress of the current run: unweighted, not reversed, not limited to 1.
    double get_percent() const;
    // Moves the clock to a progress; `scale` follows at the next update. Returns the new clock.
    double set_percent(double value);

    int32_t get_type() const { return type_; }
    // 0 becomes ONESHOT, BACKWARD alone becomes PERSIST + BACKWARD; sets `backward`.
    int32_t set_type(int32_t value);
    bool set_active(bool value);

    // Drops the callbacks, the ease, the manager and the chain. The tween stays in its manager's
    // list; the manager's remove calls this.
    void destroy() override;

    // Shortcuts that build a tween in PxTween::globalManager (see PxTweenManager for each).
    static std::shared_ptr<VarTween> tween(const std::shared_ptr<rt::Object>& object,
                                           const rt::Dynamic& values, double duration = 1,
                                           TweenOptions options = {});
    static std::shared_ptr<NumTween> num(double fromValue, double toValue, double duration = 1,
                                         TweenOptions options = {},
                                         std::function<void(double)> tweenFunction = nullptr);
    static std::shared_ptr<AngleTween> angle(const std::shared_ptr<PxObject>& sprite, double fromAngle,
                                             double toAngle, double duration = 1, TweenOptions options = {});
    static std::shared_ptr<ColorTween> color(const std::shared_ptr<PxObject>& sprite, double duration,
                                             int32_t fromColor, int32_t toColor, TweenOptions options = {});
    static std::shared_ptr<LinearMotion> linearMotion(const std::shared_ptr<PxObject>& object, double fromX,
                                                      double fromY, double toX, double toY,
                                                      double durationOrSpeed = 1, bool useDuration = true,
                                                      TweenOptions options = {});
    static std::shared_ptr<QuadMotion> quadMotion(const std::shared_ptr<PxObject>& object, double fromX,
                                                  double fromY, double controlX, double controlY, double toX,
                                                  double toY, double durationOrSpeed = 1,
                                                  bool useDuration = true, TweenOptions options = {});
    static std::shared_ptr<CubicMotion> cubicMotion(const std::shared_ptr<PxObject>& object, double fromX,
                                                    double fromY, double aX, double aY, double bX, double bY,
                                                    double toX, double toY, double duration = 1,
                                                    TweenOptions options = {});
    static std::shared_ptr<CircularMotion> circularMotion(const std::shared_ptr<PxObject>& object,
                                                          double centerX, double centerY, double radius,
                                                          double angle, bool clockwise,
                                                          double durationOrSpeed = 1, bool useDuration = true,
                                                          TweenOptions options = {});
    static std::shared_ptr<LinearPath> linearPath(const std::shared_ptr<PxObject>& object,
                                                  const std::vector<PxPoint*>& points,
                                                  double durationOrSpeed = 1, bool useDuration = true,
                                                  TweenOptions options = {});
    static std::shared_ptr<QuadPath> quadPath(const std::shared_ptr<PxObject>& object,
                                              const std::vector<PxPoint*>& points, double durationOrSpeed = 1,
                                              bool useDuration = true, TweenOptions options = {});

protected:
    int32_t type_ = ONESHOT;
    double startDelay_ = 0;
    double loopDelay_ = 0;
    // Seconds since the run was started, delay included.
    double _secondsSinceStart = 0;
    // The delay chosen by start.
    double _delayToUse = 0;
    // onStart has run in this run.
    bool _running = false;
    bool _waitingForRestart = false;
    // Tweens still to run after this one, in order; may be shared with the tween that handed it on.
    std::shared_ptr<TweenList> _chainedTweens;
    // The chained tween this one started last.
    std::weak_ptr<PxTween> _nextTweenInChain;

    // loopDelay once a run has completed, else startDelay.
    double delayInForce() const { return executions > 0 ? loopDelay_ : startDelay_; }
    // max(0, clock - delay) / duration; a tween of no length is at its end once the delay is over.
    double progressAfter(double delay) const;
    // The global manager, or an error when the plugin front end has not made it yet.
    static const std::shared_ptr<PxTweenManager>& requireGlobalManager();
};

} // namespace pxl
