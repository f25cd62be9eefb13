#pragma once
#include "pxl/PxBasic.h"
#include "pxl/sound/PxSoundAsset.h"
#include "pxl/tweens/PxTween.h"

#include "displaykit/media/SoundTransform.h"
#include "runtime/Class.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace displaykit
{
class Event;
class Sound;
class SoundChannel;
} // namespace displaykit

namespace pxl
{

class PxObject;
class PxSoundGroup;

// One playable sound: its data, the channel of the current playback and one transform that
// carries the output volume and pan to every channel it starts. Looping is done here, by starting
// again at loopTime; the platform always plays once. Times are milliseconds, fade durations seconds.
//
// Output volume = (global mute ? 0 : 1) * global volume * group volume * own volume * proximity.
//
// Only a sound whose update runs (the sound front end's music and list) follows its channel's
// position, proximity, amplitudes and end time; any sound completes through the channel's
// "soundComplete".
//
// destroy() drops the transform: a destroyed sound is inert until it is loaded again. Volume,
// pan, group changes and a fade that outlives the load it was started on reach no channel and no
// transform then.
class PxSound : public PxBasic
{
    RT_CLASS(PxSound, PxBasic, "pxl.sound.PxSound")

public:
    using OnComplete = std::function<void()>;

    double x = 0;
    double y = 0;
    // Survives PxG::sound->destroy() without force (state switches).
    bool persist = false;
    // From the tags of a streamed sound.
    std::optional<std::string> name;
    std::optional<std::string> artist;
    double amplitude = 0;
    double amplitudeLeft = 0;
    double amplitudeRight = 0;
    // Completion and stop release the data too, leaving the sound empty (exists false).
    bool autoDestroy = false;
    // Called at every completion, before a loop restarts.
    OnComplete onComplete;
    bool looped = false;
    double loopTime = 0;
    // Reaching it while playing counts as completion; none plays to the end.
    std::optional<double> endTime = 0;
    std::shared_ptr<PxTween> fadeTween;

    // Empty: exists, active and visible false until it is loaded.
    PxSound();
    ~PxSound() override;

    // destroy, then every field back to its starting value; persist, group and fadeTween stay.
    void reset();
    void destroy() override;
    void kill() override;
    void update(double elapsed) override;

    PxSound* loadEmbedded(const PxSoundAsset& asset, bool looped = false, bool autoDestroy = false,
                          OnComplete onComplete = nullptr);
    // Streaming from an address: the platform may refuse it (the sound then has no data).
    PxSound* loadStream(const std::string& url, bool looped = false, bool autoDestroy = false,
                        OnComplete onComplete = nullptr);
    // The last step of both loads. The plain init() is the base's construction hook.
    using PxBasic::init;
    PxSound* init(bool looped, bool autoDestroy = false, OnComplete onComplete = nullptr);

    PxSound* proximity(double X, double Y, const std::shared_ptr<PxObject>& targetObject, double radius,
                       bool pan = true);
    // A playing sound is left alone unless forceRestart; a paused one resumes where it stopped.
    PxSound* play(bool forceRestart = false, double startTime = 0,
                  std::optional<double> endTime = std::nullopt);
    PxSound* resume();
    PxSound* pause();
    PxSound* stop();
    // Does not stop the sound at the end: a fade to 0 leaves it playing silently.
    PxSound* fadeOut(double duration = 1, double to = 0, PxTween::Callback onComplete = {});
    PxSound* fadeIn(double duration = 1, double from = 0, double to = 1, PxTween::Callback onComplete = {});
    double getActualVolume() const { return _volume * _volumeAdjust; }
    void setPosition(double X = 0, double Y = 0);
    void updateTransform();

    void onFocusLost();
    void onFocus();

    bool get_playing() const { return _channel != nullptr; }
    double get_volume() const { return _volume; }
    // Stores the value clamped to 0..1 (NaN as 0) and returns the argument as given.
    double set_volume(double value);
    // A volume within 0..1: infinities clamp to the ends and NaN is silence.
    static double boundVolume(double value) { return value > 0 ? std::min(value, 1.0) : 0; }
    double get_pan() const { return _transform ? _transform->pan : 0; }
    // Heard from the next updateTransform.
    double set_pan(double value);
    double get_time() const { return _time; }
    // While playing, restarts the channel there; otherwise only moves the (resume) position.
    double set_time(double value);
    double get_length() const { return _length; }
    std::shared_ptr<PxSoundGroup> get_group() const { return group_.lock(); }
    std::shared_ptr<PxSoundGroup> set_group(std::shared_ptr<PxSoundGroup> group);

    // The output volume and pan as the channel gets them; null while destroyed.
    const displaykit::SoundTransform* transform() const { return _transform.get(); }
    const std::shared_ptr<displaykit::SoundChannel>& channel() const { return _channel; }
    bool paused() const { return _paused; }

    std::string toString() const override;

protected:
    std::shared_ptr<displaykit::Sound> _sound;
    std::shared_ptr<displaykit::SoundChannel> _channel;
    std::shared_ptr<displaykit::SoundTransform> _transform;
    bool _paused = false;
    double _volume = 1;
    double _time = 0;
    double _length = 0;
    double _volumeAdjust = 1;
    std::shared_ptr<PxObject> _target;
    double _radius = 0;
    bool _proximityPan = false;
    bool _alreadyPaused = false;

    void startSound(double startTime);
    void stopped();
    void cleanup(bool destroySound, bool resetPosition = true);
    // The fade's step; does nothing once the transform it was started with is gone.
    void volumeTween(const std::weak_ptr<displaykit::SoundTransform>& transform, double value);

private:
    // Not owning: a group is kept by whoever made it (PxG::sound keeps its two).
    std::weak_ptr<PxSoundGroup> group_;

    void onSoundComplete(displaykit::Event& event);
    void gotID3(displaykit::Event& event);
    void stopChannel();
    void startFade(double from, double to, double duration, PxTween::Callback onComplete);
};

} // namespace pxl
