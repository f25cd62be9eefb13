/*
 * Runs one sound from loading to completion. A load wipes the earlier state, stores the data and
 * finishes in init; playing then opens a channel in startSound, and every way of ending playback
 * goes through cleanup, which either keeps the data or resets the whole sound. A channel exists
 * only while the sound is playing, so its presence is the playing state, and a paused sound has
 * just a remembered position. Volume and pan live in one transform that is replaced at each reset,
 * which is also how an old fade notices that its load is over.
 */
#include "pxl/sound/PxSound.h"

#include "pxl/PxG.h"
#include "pxl/PxObject.h"
#include "pxl/math/PxPoint.h"
#include "pxl/sound/PxSoundGroup.h"
#include "pxl/system/frontEnds/SoundFrontEnd.h"
#include "pxl/tweens/misc/NumTween.h"
#include "pxl/util/LabelValuePair.h"
#include "pxl/util/PxStringUtil.h"

#include "displaykit/events/Event.h"
#include "displaykit/media/Sound.h"
#include "displaykit/media/SoundChannel.h"
#include "displaykit/net/URLRequest.h"
#include "displaykit/utils/Assets.h"

#include <algorithm>

namespace pxl
{

namespace
{

using Listener = displaykit::EventListener;

// Tries ready data, then the maker, then the asset id. An unknown id gives null, and the sound
// then loads with length 0 and startSound does nothing.
std::shared_ptr<displaykit::Sound> soundOf(const PxSoundAsset& asset)
{
    if (const auto* sound = std::get_if<std::shared_ptr<displaykit::Sound>>(&asset.value))
        return *sound;
    if (const auto* soundClass = std::get_if<PxSoundAsset::SoundClass>(&asset.value))
        return (*soundClass)();
    if (const std::string* id = asset.id())
    {
        if (displaykit::Assets::exists(*id, "SOUND") || displaykit::Assets::exists(*id, "MUSIC"))
            return displaykit::Assets::getSound(*id, true);
    }
    return nullptr;
}

} // namespace

PxSound::PxSound()
{
    // At this point there is no channel and no data, so the listener removals in destroy, which
    // need a shared owner, are skipped.
    reset();
}

PxSound::~PxSound()
{
    // Leaves nothing playing for a sound nobody holds any more.
    if (_channel)
        _channel->stop();
}

void PxSound::reset()
{
    // Comes first because it drops the old transform, so a new one is made below and fades holding
    // the old one no longer match.
    destroy();
    x = y = 0;
    _volume = 1;
    _volumeAdjust = 1;
    _time = 0;
    _paused = false;
    looped = false;
    loopTime = 0;
    endTime = 0;
    _target = nullptr;
    _radius = 0;
    _proximityPan = false;
    visible = false;
    amplitude = amplitudeLeft = amplitudeRight = 0;
    autoDestroy = false;
    if (!_transform)
        _transform = std::make_shared<displaykit::SoundTransform>(1, 0);
    _transform->pan = 0;
}

void PxSound::destroy()
{
    _transform = nullptr;
    exists = false;
    active = false;
    _target = nullptr;
    name = std::nullopt;
    artist = std::nullopt;
    stopChannel();
    if (_sound)
    {
        _sound->removeEventListener(displaykit::Event::ID3,
                                    Listener::bind(weak_from_this(), &PxSound::gotID3));
        _sound = nullptr;
    }
    onComplete = nullptr;
    PxBasic::destroy();
}

void PxSound::stopChannel()
{
    if (!_channel)
        return;
    // The member is emptied and the listener removed before the stop, so code run by the stop sees
    // a sound that is not playing, and the stop is not taken for a completion.
    const std::shared_ptr<displaykit::SoundChannel> channel = std::move(_channel);
    _channel = nullptr;
    channel->removeEventListener(displaykit::Event::SOUND_COMPLETE,
                                 Listener::bind(weak_from_this(), &PxSound::onSoundComplete));
    channel->stop();
}

// Stops and rewinds but keeps the loaded data.
void PxSound::kill()
{
    PxBasic::kill();
    cleanup(false, true);
}

void PxSound::update(double)
{
    if (!_channel)
        return;
    _time = _channel->get_position();

    if (_target)
    {
        PxPoint* targetPosition = _target->getPosition();
        // The distance is taken before the target's pooled position goes back.
        const double distance = targetPosition->distanceTo(PxPoint::weak(x, y));
        targetPosition->put();
        // A radius of 0 (or below, or NaN) is a point: heard fully on it and nowhere else.
        const bool point = !(_radius > 0);
        // With radius 200 a distance of 50 gives 0.75; beyond the radius the result is negative
        // and is clamped to 0.
        _volumeAdjust = boundVolume(point ? (distance == 0 ? 1 : 0) : 1 - distance / _radius);
        if (_proximityPan && _transform)
        {
            // Only the horizontal offset counts: a sound at x 300 and a target at 200 with radius
            // 200 give 0.5.
            const double pan = point ? 0 : (x - _target->get_x()) / _radius;
            _transform->pan = pan > -1 ? std::min(pan, 1.0) : -1;
        }
    }
    else
        _volumeAdjust = 1;

    updateTransform();
    // updateTransform may not stop the channel, but stay safe against a listener that did.
    if (!_channel)
        return;

    const double outVolume = _transform ? _transform->volume : 0;
    if (outVolume > 0)
    {
        // Dividing takes the output volume out of the peaks: 0.2 at volume 0.5 gives 0.4. Silence
        // is handled apart to avoid dividing by zero.
        amplitudeLeft = _channel->get_leftPeak() / outVolume;
        amplitudeRight = _channel->get_rightPeak() / outVolume;
        amplitude = (amplitudeLeft + amplitudeRight) * 0.5;
    }
    else
        amplitudeLeft = amplitudeRight = amplitude = 0;

    // Checked last, because stopped may restart the sound or reset it.
    if (endTime && _time >= *endTime)
        stopped();
}

// An empty asset leaves the current load untouched, while a given one resets the sound even if no
// data is found. Volume, pan and proximity set earlier are lost in that reset, so set them after
// loading.
PxSound* PxSound::loadEmbedded(const PxSoundAsset& asset, bool looped_, bool autoDestroy_,
                               OnComplete onComplete_)
{
    if (!asset.given())
        return this;
    cleanup(true);
    _sound = soundOf(asset);
    return init(looped_, autoDestroy_, std::move(onComplete_));
}

PxSound* PxSound::loadStream(const std::string& url, bool looped_, bool autoDestroy_, OnComplete onComplete_)
{
    cleanup(true);
    _sound = std::make_shared<displaykit::Sound>();
    // Listening starts before the load so that early tags are not missed.
    _sound->addEventListener(displaykit::Event::ID3, Listener::bind(weak_from_this(), &PxSound::gotID3));
    _sound->load(displaykit::URLRequest(url));
    return init(looped_, autoDestroy_, std::move(onComplete_));
}

PxSound* PxSound::init(bool looped_, bool autoDestroy_, OnComplete onComplete_)
{
    looped = looped_;
    autoDestroy = autoDestroy_;
    updateTransform();
    exists = true;
    onComplete = std::move(onComplete_);
    // The length is read once, at loading. The endTime taken from it lasts until play, which puts
    // its own argument there.
    _length = _sound ? _sound->get_length() : 0;
    endTime = _length;
    return this;
}

// Only stores the settings; the next update applies them. The target is kept alive until it is
// replaced or the sound is reset or destroyed.
PxSound* PxSound::proximity(double X, double Y, const std::shared_ptr<PxObject>& targetObject, double radius,
                            bool pan)
{
    x = X;
    y = Y;
    _target = targetObject;
    _radius = radius;
    _proximityPan = pan;
    return this;
}

PxSound* PxSound::play(bool forceRestart, double startTime, std::optional<double> endTime_)
{
    if (!exists)
        return this;
    // A forced restart also clears the pause, so it begins at startTime; without it a paused sound
    // continues from its saved position and startTime is ignored.
    if (forceRestart)
        cleanup(false, true);
    else if (get_playing())
        return this;

    if (_paused)
        startSound(_time);
    else
        startSound(startTime);
    // Replaces any earlier end time even when a paused sound continues; resume leaves it alone.
    endTime = endTime_;
    return this;
}

PxSound* PxSound::resume()
{
    if (_paused)
        startSound(_time);
    return this;
}

PxSound* PxSound::pause()
{
    if (!_channel)
        return this;
    // The position must be read before cleanup drops the channel, and cleanup is told to keep it
    // for resume.
    _time = _channel->get_position();
    _paused = true;
    cleanup(false, false);
    return this;
}

PxSound* PxSound::stop()
{
    cleanup(autoDestroy, true);
    return this;
}

void PxSound::startFade(double from, double to, double duration, PxTween::Callback onComplete_)
{
    // Two running fades would both write the volume.
    if (fadeTween)
        fadeTween->cancel();
    TweenOptions options;
    options.onComplete = std::move(onComplete_);
    // The tween holds the sound weakly and so does not keep it alive. The sound itself must
    // already be owned by a shared_ptr.
    const std::weak_ptr<PxSound> self = std::static_pointer_cast<PxSound>(shared_from_this());
    const std::weak_ptr<displaykit::SoundTransform> transform = _transform;
    fadeTween = PxTween::num(from, to, duration, std::move(options),
                             [self, transform](double value)
                             {
                                 if (const auto sound = self.lock())
                                     sound->volumeTween(transform, value);
                             });
}

PxSound* PxSound::fadeOut(double duration, double to, PxTween::Callback onComplete_)
{
    startFade(_volume, to, duration, std::move(onComplete_));
    return this;
}

PxSound* PxSound::fadeIn(double duration, double from, double to, PxTween::Callback onComplete_)
{
    // A paused sound continues from where it stopped rather than from the beginning.
    if (!get_playing())
        play();
    startFade(from, to, duration, std::move(onComplete_));
    return this;
}

void PxSound::volumeTween(const std::weak_ptr<displaykit::SoundTransform>& transform, double value)
{
    // A fade belongs to the load it was started on: after a destroy (and any later load) it is
    // silent.
    if (!_transform || transform.lock() != _transform)
        return;
    set_volume(value);
}

void PxSound::setPosition(double X, double Y)
{
    x = X;
    y = Y;
}

void PxSound::updateTransform()
{
    if (!_transform)
        return;
    const std::shared_ptr<SoundFrontEnd>& front = PxG::sound;
    const double mute = front && front->muted ? 0 : 1;
    const double globalVolume = front ? front->volume : 1;
    const std::shared_ptr<PxSoundGroup> group = group_.lock();
    const double groupVolume = group ? group->get_volume() : 1;
    // For example 1 * 0.5 * 0.8 * 0.5 * 0.75 = 0.15. A missing front end or group counts as full
    // volume.
    _transform->volume = mute * globalVolume * groupVolume * _volume * _volumeAdjust;
    if (_channel)
        _channel->set_soundTransform(*_transform);
}

// Callers must have ended any earlier playback, because the channel is overwritten without being
// stopped.
void PxSound::startSound(double startTime)
{
    if (!_sound)
        return;
    _paused = false;
    _time = startTime;
    _channel = _sound->play(startTime, 0, _transform.get());
    if (_channel)
    {
        _channel->addEventListener(displaykit::Event::SOUND_COMPLETE,
                                   Listener::bind(weak_from_this(), &PxSound::onSoundComplete));
        active = true;
    }
    else
    {
        // No channel was given, so the sound is marked as not existing and later play calls return
        // at once.
        exists = false;
        active = false;
    }
}

void PxSound::onSoundComplete(displaykit::Event&)
{
    stopped();
}

void PxSound::stopped()
{
    // Kept alive through the callback, which may drop the last reference elsewhere.
    const std::shared_ptr<PxBasic> self = shared_from_this();
    if (onComplete)
    {
        // Copied because the callback may load or destroy this sound, which replaces onComplete
        // while it is running.
        const OnComplete callback = onComplete;
        callback();
    }
    // Read after the callback, which can therefore end the loop by clearing it.
    if (looped)
    {
        cleanup(false, true);
        // The cleanup above is needed, as play ignores a sound that still has a channel. Passing
        // endTime on keeps it for the next round: loopTime 2000 and endTime 5000 repeat that
        // stretch. If the callback destroyed the sound, play does nothing.
        play(false, loopTime, endTime);
    }
    else
        cleanup(autoDestroy, true);
}

// With destroySound the whole sound is reset and resetPosition has no effect.
void PxSound::cleanup(bool destroySound, bool resetPosition)
{
    if (destroySound)
    {
        reset();
        return;
    }
    stopChannel();
    active = false;
    if (resetPosition)
    {
        _time = 0;
        _paused = false;
    }
}

void PxSound::gotID3(displaykit::Event&)
{
    if (!_sound)
        return;
    if (const auto& id3 = _sound->get_id3())
    {
        name = id3->songName;
        artist = id3->artist;
    }
    // Only the first tags that arrive are taken.
    _sound->removeEventListener(displaykit::Event::ID3, Listener::bind(weak_from_this(), &PxSound::gotID3));
}

void PxSound::onFocusLost()
{
    // Remembers a pause made before the focus was lost, so that onFocus does not undo it.
    _alreadyPaused = _paused;
    pause();
}

void PxSound::onFocus()
{
    if (!_alreadyPaused)
        resume();
}

double PxSound::set_volume(double value)
{
    _volume = boundVolume(value);
    updateTransform();
    return value;
}

// Dropped while the sound is destroyed, and overwritten by the next update when proximity panning
// has a target.
double PxSound::set_pan(double value)
{
    if (_transform)
        _transform->pan = value;
    return value;
}

double PxSound::set_time(double value)
{
    if (get_playing())
    {
        cleanup(false, true);
        startSound(value);
    }
    // For a paused sound this is where resume will start; a stopped one begins at the startTime
    // given to play instead.
    _time = value;
    return value;
}

std::shared_ptr<PxSoundGroup> PxSound::set_group(std::shared_ptr<PxSoundGroup> group)
{
    const std::shared_ptr<PxSoundGroup> old = group_.lock();
    // Also ends the recursion when the group calls back with itself.
    if (old == group)
        return group;
    // Stored first: the group calls back into this setter and must see the new group.
    group_ = group;
    const auto self = std::static_pointer_cast<PxSound>(shared_from_this());
    if (old)
        old->remove(self);
    if (group)
        group->add(self);
    // Brings in the new group's volume at once, without waiting for an update.
    updateTransform();
    return group;
}

std::string PxSound::toString() const
{
    // The volume shown is the sound's own, not the output volume.
    return PxStringUtil::getDebugString(
        {LabelValuePair::weak("playing", get_playing()), LabelValuePair::weak("time", _time),
         LabelValuePair::weak("length", _length), LabelValuePair::weak("volume", _volume)});
}

} // namespace pxl
