/*
 * Runs one tween's clock, callbacks, looping and chaining. start() resets the clock, update()
 * advances it and turns it into scale, and once the end is reached it only sets finished; finish()
 * then does the completion work and either ends the tween or begins another run. Ending a tween,
 * by completion or cancel(), also starts the next one in its chain and passes the rest of the
 * chain on to it. The tween holds its manager weakly, so each use locks it first. The static
 * helpers at the end build tweens on the global manager.
 */
#include "pxl/tweens/PxTween.h"

#include "pxl/tweens/PxTweenManager.h"
#include "runtime/Error.h"
#include "runtime/Number.h"

#include <cmath>

namespace pxl
{

namespace
{
// max(0, x) that keeps a NaN as NaN.
double atLeastZero(double x)
{
    return std::isnan(x) || x > 0 ? x : 0;
}

// Calls a callback from a copy: the callback may destroy the tween, which clears the field.
void call(const PxTween::Callback& callback, PxTween* tween)
{
    if (!callback)
        return;
    PxTween::Callback running = callback;
    running(tween);
}
} // namespace

PxTween::PxTween(TweenOptions options, std::shared_ptr<PxTweenManager> manager)
{
    // Must come first: it fills in a missing type, which the next line dereferences.
    resolveTweenOptions(options);
    set_type(*options.type);
    onStart = std::move(options.onStart);
    onUpdate = std::move(options.onUpdate);
    onComplete = std::move(options.onComplete);
    ease = std::move(options.ease);
    setDelays(options.startDelay, options.loopDelay);
    this->manager = manager ? manager : globalManager;
}

TweenOptions& PxTween::resolveTweenOptions(TweenOptions& options)
{
    if (!options.type)
        options.type = ONESHOT;
    return options;
}

// Begins a run from zero without touching executions, so loop runs keep their count. Clearing
// _running lets onStart fire again in each run.
std::shared_ptr<PxTween> PxTween::start()
{
    _waitingForRestart = false;
    _secondsSinceStart = 0;
    _delayToUse = delayInForce();
    // A run of no length is active too: its first update past the delay completes it.
    active = true;
    _running = false;
    finished = false;
    return shared_from_this();
}

// Raw progress, held at 0 during the delay but not capped at 1. With duration 2 and delay 1, a
// clock of 1.5 gives 0.25 and a clock of 4 gives 1.5. A zero duration jumps from 0 to 1 at the
// delay, which avoids dividing by zero.
double PxTween::progressAfter(double delay) const
{
    if (duration == 0)
        return _secondsSinceStart >= delay ? 1 : 0;
    return atLeastZero(_secondsSinceStart - delay) / duration;
}

void PxTween::update(double elapsed)
{
    _secondsSinceStart += elapsed;
    // Read now: a delay changed since start counts at once.
    double delay = delayInForce();
    if (delay > _secondsSinceStart)
        return;

    scale = progressAfter(delay);
    if (ease)
        scale = ease(scale);
    // Flipped after easing, so a backward run retraces the same curve: quadIn at 0.25 gives
    // 0.0625, then 0.9375.
    if (backward)
        scale = 1 - scale;

    // The test is strict: for a tween with a length, a step landing exactly on the delay sets
    // scale but leaves onStart to a later step.
    if (_secondsSinceStart > delay && !_running)
    {
        _running = true;
        call(onStart, this);
    }
    // The last step raises the flag in place of calling onUpdate; onComplete and looping are left
    // to finish().
    if (_secondsSinceStart >= delay + duration)
    {
        // The end writes the exact end point, whatever the ease gives at 1.
        scale = backward ? 0 : 1;
        finished = true;
    }
    else
    {
        call(onUpdate, this);
    }
}

void PxTween::finish()
{
    // The manager's entry may be the last owner: a one-shot tween removes itself below.
    std::shared_ptr<PxTween> self = shared_from_this();

    // Counted before onComplete, so the callback sees this run included, and a delay it sets is
    // handled as after a first completion.
    executions = rt::add32(executions, 1);
    call(onComplete, this);

    // type_ is read after onComplete, so a type set by the callback takes effect now. BACKWARD is
    // masked out because it gives a direction, not a way of completing.
    switch (type_ & ~BACKWARD)
    {
    case ONESHOT:
        // Runs before the removal below, and starts the next chained tween on this tween's
        // manager.
        onEnd();
        _secondsSinceStart = duration + startDelay_;
        if (std::shared_ptr<PxTweenManager> owner = manager.lock())
            owner->remove(self);
        break;
    case LOOPING:
    case PINGPONG:
        // Without a length there is no overshoot to carry over, and the remainder and division
        // below would have a zero divisor.
        if (duration == 0)
        {
            _secondsSinceStart = _delayToUse;
            scale = 0;
        }
        else
        {
            // The overshoot past the end carries over into scale for the loop delay, not the clock.
            _secondsSinceStart = rt::fmod(_secondsSinceStart - _delayToUse, duration) + _delayToUse;
            // With duration 2, delay 0.5 and a clock of 2.7, the line above leaves 0.2 + 0.5 =
            // 0.7, and scale becomes 0.1.
            scale = atLeastZero(_secondsSinceStart - _delayToUse) / duration;
            // 0 and 1 skip the ease so the end points stay exact; expoIn, for one, would turn 0
            // into about 0.001.
            if (ease && scale > 0 && scale < 1)
                scale = ease(scale);
        }
        // Each completed run turns the direction round. The overshoot is then measured from the
        // end being left: 0.1 becomes 0.9 when the next run goes backward.
        if ((type_ & ~BACKWARD) == PINGPONG)
        {
            backward = !backward;
            if (backward)
                scale = 1 - scale;
        }
        // onComplete may have paused the tween; the next run then waits until set_active(true)
        // starts it.
        if (active)
            start();
        else
            _waitingForRestart = true;
        break;
    default:
        // PERSIST, and any type with several completion bits: one completion, then the tween
        // stops and stays listed, so it does not complete again on every later step.
        onEnd();
        _secondsSinceStart = duration + startDelay_;
        break;
    }
}

// The flags are settled first, so this tween already counts as ended when the chain starts its
// successor.
void PxTween::onEnd()
{
    setVarsOnEnd();
    processTweenChain();
}

void PxTween::setVarsOnEnd()
{
    active = false;
    _running = false;
    finished = true;
}

// A paused tween is only marked here; set_active(true) performs the restart. The execution count
// is kept either way.
void PxTween::restart()
{
    if (active)
        start();
    else
        _waitingForRestart = true;
}

// Ends the tween without calling onComplete or counting an execution. The next chained tween still
// starts, because onEnd() runs the chain; cancelChain() is the way to stop both.
void PxTween::cancel()
{
    // Keeps this object alive to the end of the call, since the manager may hold the last owning
    // pointer.
    std::shared_ptr<PxTween> self = shared_from_this();
    onEnd();
    if (std::shared_ptr<PxTweenManager> owner = manager.lock())
        owner->remove(self);
}

void PxTween::cancelChain()
{
    // The links are followed first and the tweens cancelled from the far end back, as a recursive
    // walk would. Tweens chained in a ring are each visited once.
    std::vector<std::shared_ptr<PxTween>> links{shared_from_this()};
    for (;;)
    {
        // This link is set when a chained tween is started, so the walk covers successors already
        // begun; those still queued are in _chainedTweens.
        std::shared_ptr<PxTween> next = links.back()->_nextTweenInChain.lock();
        if (!next)
            break;
        bool seen = false;
        for (const std::shared_ptr<PxTween>& link : links)
            seen = seen || link == next;
        if (seen)
            break;
        links.push_back(std::move(next));
    }
    for (size_t i = links.size(); i-- > 0;)
    {
        // Dropped before cancel(), whose onEnd() would otherwise start the next queued tween.
        links[i]->_chainedTweens = nullptr;
        links[i]->cancel();
    }
}

// Returns this tween, not the added one, so a.then(b).then(c) queues both b and c on a, to run in
// that order.
std::shared_ptr<PxTween> PxTween::then(const std::shared_ptr<PxTween>& tween)
{
    return addChainedTween(tween);
}

// The pause is a number tween from 0 to 0 lasting the delay, queued like any other. It is built on
// the global manager, which must therefore exist.
std::shared_ptr<PxTween> PxTween::wait(double delay)
{
    return addChainedTween(num(0, 0, delay));
}

std::shared_ptr<PxTween> PxTween::addChainedTween(const std::shared_ptr<PxTween>& tween)
{
    if (!tween)
        return shared_from_this();
    // Marked as ended so that it stays idle in the queue; doNextTween() starts only a tween that
    // is not active.
    tween->active = false;
    tween->_running = false;
    tween->finished = true;
    // From now on the chain holds the tween; a destroyed one has no manager to leave.
    if (std::shared_ptr<PxTweenManager> owner = tween->manager.lock())
        owner->remove(tween, false);
    if (!_chainedTweens)
        _chainedTweens = std::make_shared<TweenList>();
    _chainedTweens->push_back(tween);
    return shared_from_this();
}

// Puts the given tweens behind those already queued. With [x] queued and [c, d] given, the result
// is [x, c, d] in a new list, leaving both source lists unchanged; with nothing queued, the given
// list itself is taken over.
void PxTween::setChain(const std::shared_ptr<TweenList>& chain)
{
    if (!chain)
        return;
    if (!_chainedTweens)
    {
        _chainedTweens = chain;
        return;
    }
    auto joined = std::make_shared<TweenList>(*_chainedTweens);
    joined->insert(joined->end(), chain->begin(), chain->end());
    _chainedTweens = joined;
}

void PxTween::doNextTween(const std::shared_ptr<PxTween>& tween)
{
    // A tween that is already running is not restarted; it just receives the rest of the chain.
    if (!tween->active)
    {
        tween->start();
        if (std::shared_ptr<PxTweenManager> owner = manager.lock())
        {
            // The manager that lists the tween is the one that removes it when it ends.
            tween->manager = owner;
            owner->add(tween, false);
        }
    }
    tween->setChain(_chainedTweens);
}

// Hands the queue on one tween at a time: with [b, c] on a, b is taken off and started, and
// receives [c], so c runs when b ends.
void PxTween::processTweenChain()
{
    if (!_chainedTweens || _chainedTweens->empty())
        return;
    std::shared_ptr<PxTween> next = _chainedTweens->front();
    _chainedTweens->erase(_chainedTweens->begin());
    _nextTweenInChain = next;
    doNextTween(next);
    // The successor may now hold this very list, so keeping it here would let two tweens take
    // entries from one queue.
    _chainedTweens = nullptr;
}

std::shared_ptr<PxTween> PxTween::setDelays(double startDelay, double loopDelay)
{
    set_startDelay(startDelay);
    set_loopDelay(loopDelay);
    // The constructor calls this before any shared owner exists. shared_from_this() would throw
    // there, while this yields null.
    return weak_from_this().lock();
}

// A negative delay counts by its size. Until the first completion the change also moves the clock
// of the current run; after that it is only stored, and set_loopDelay() is the one that moves the
// clock.
double PxTween::set_startDelay(double value)
{
    double d = std::fabs(value);
    if (executions == 0)
    {
        // Must be read before _delayToUse changes, because get_percent() measures from the old
        // delay.
        double p = get_percent();
        double increase = atLeastZero(d - startDelay_);
        _delayToUse = d;
        _secondsSinceStart = duration * p + increase;
    }
    startDelay_ = d;
    return d;
}

double PxTween::set_loopDelay(double value)
{
    double d = std::fabs(value);
    if (executions > 0)
    {
        double p = get_percent();
        double increase = atLeastZero(d - loopDelay_);
        _delayToUse = d;
        _secondsSinceStart = duration * p + increase;
    }
    loopDelay_ = d;
    return d;
}

// Progress before easing and direction, measured from the delay recorded in _delayToUse, whereas
// update() asks for the delay afresh.
double PxTween::get_percent() const
{
    return progressAfter(_delayToUse);
}

// Moves only the clock; scale follows at the next update. With duration 2 and delay 0.5, a value
// of 0.25 sets the clock to 1.
double PxTween::set_percent(double value)
{
    _secondsSinceStart = duration * value + _delayToUse;
    return _secondsSinceStart;
}

// Also resets the direction, undoing any turn made by a ping-pong run. BACKWARD alone says nothing
// about completion, so it is paired with PERSIST, while 0 means a forward ONESHOT.
int32_t PxTween::set_type(int32_t value)
{
    if (value == 0)
    {
        type_ = ONESHOT;
        backward = false;
    }
    else if (value == BACKWARD)
    {
        type_ = PERSIST | BACKWARD;
        backward = true;
    }
    else
    {
        type_ = value;
        backward = (value & BACKWARD) != 0;
    }
    return type_;
}

bool PxTween::set_active(bool value)
{
    bool waiting = _waitingForRestart;
    active = value;
    // A waiting tween begins a new run from zero; one that was merely paused carries on from its
    // present clock.
    if (waiting && value)
        start();
    return value;
}

// Releases the callbacks along with whatever they captured. With the manager link gone, a later
// finish() or cancel() finds no manager and skips the removal.
void PxTween::destroy()
{
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    ease = nullptr;
    manager.reset();
    _chainedTweens = nullptr;
    _nextTweenInChain.reset();
}

// All the static helpers below go through here, so calling one before the global manager is set
// throws instead of dereferencing null.
const std::shared_ptr<PxTweenManager>& PxTween::requireGlobalManager()
{
    if (!globalManager)
        throw rt::Error("The global tween manager does not exist yet.");
    return globalManager;
}

// Here and in the helpers below, options arrives by value and is moved on, so a caller passing an
// lvalue keeps its own copy intact.
std::shared_ptr<VarTween> PxTween::tween(const std::shared_ptr<rt::Object>& object, const rt::Dynamic& values,
                                         double duration, TweenOptions options)
{
    return requireGlobalManager()->tween(object, values, duration, std::move(options));
}

std::shared_ptr<NumTween> PxTween::num(double fromValue, double toValue, double duration,
                                       TweenOptions options, std::function<void(double)> tweenFunction)
{
    return requireGlobalManager()->num(fromValue, toValue, duration, std::move(options),
                                       std::move(tweenFunction));
}

std::shared_ptr<AngleTween> PxTween::angle(const std::shared_ptr<PxObject>& sprite, double fromAngle,
                                           double toAngle, double duration, TweenOptions options)
{
    return requireGlobalManager()->angle(sprite, fromAngle, toAngle, duration, std::move(options));
}

std::shared_ptr<ColorTween> PxTween::color(const std::shared_ptr<PxObject>& sprite, double duration,
                                           int32_t fromColor, int32_t toColor, TweenOptions options)
{
    return requireGlobalManager()->color(sprite, duration, fromColor, toColor, std::move(options));
}

std::shared_ptr<LinearMotion> PxTween::linearMotion(const std::shared_ptr<PxObject>& object, double fromX,
                                                    double fromY, double toX, double toY,
                                                    double durationOrSpeed, bool useDuration,
                                                    TweenOptions options)
{
    return requireGlobalManager()->linearMotion(object, fromX, fromY, toX, toY, durationOrSpeed, useDuration,
                                                std::move(options));
}

std::shared_ptr<QuadMotion> PxTween::quadMotion(const std::shared_ptr<PxObject>& object, double fromX,
                                                double fromY, double controlX, double controlY, double toX,
                                                double toY, double durationOrSpeed, bool useDuration,
                                                TweenOptions options)
{
    return requireGlobalManager()->quadMotion(object, fromX, fromY, controlX, controlY, toX, toY,
                                              durationOrSpeed, useDuration, std::move(options));
}

std::shared_ptr<CubicMotion> PxTween::cubicMotion(const std::shared_ptr<PxObject>& object, double fromX,
                                                  double fromY, double aX, double aY, double bX, double bY,
                                                  double toX, double toY, double duration,
                                                  TweenOptions options)
{
    return requireGlobalManager()->cubicMotion(object, fromX, fromY, aX, aY, bX, bY, toX, toY, duration,
                                               std::move(options));
}

std::shared_ptr<CircularMotion> PxTween::circularMotion(const std::shared_ptr<PxObject>& object,
                                                        double centerX, double centerY, double radius,
                                                        double angle, bool clockwise, double durationOrSpeed,
                                                        bool useDuration, TweenOptions options)
{
    return requireGlobalManager()->circularMotion(object, centerX, centerY, radius, angle, clockwise,
                                                  durationOrSpeed, useDuration, std::move(options));
}

std::shared_ptr<LinearPath> PxTween::linearPath(const std::shared_ptr<PxObject>& object,
                                                const std::vector<PxPoint*>& points, double durationOrSpeed,
                                                bool useDuration, TweenOptions options)
{
    return requireGlobalManager()->linearPath(object, points, durationOrSpeed, useDuration,
                                              std::move(options));
}

std::shared_ptr<QuadPath> PxTween::quadPath(const std::shared_ptr<PxObject>& object,
                                            const std::vector<PxPoint*>& points, double durationOrSpeed,
                                            bool useDuration, TweenOptions options)
{
    return requireGlobalManager()->quadPath(object, points, durationOrSpeed, useDuration, std::move(options));
}

} // namespace pxl
