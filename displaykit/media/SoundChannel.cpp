/*
 * Ties the channel objects that callers hold to the mixer's numeric ids. A channel is waiting
 * (waiting_ set, id 0), playing (nonzero id, listed in the registry) or ended (id 0). Without an
 * id, position and peaks come from the stored final values. deliverCompletions moves channels that
 * the mixer has finished to the ended state and tells their listeners.
 */
#include "displaykit/media/SoundChannel.h"

#include "displaykit/media/SoundMixer.h"

#include <unordered_map>

namespace displaykit
{
namespace
{

// Playing channels by mixer id. A playing channel is kept alive here, so a sound started and
// forgotten still plays to its end.
std::unordered_map<int32_t, std::shared_ptr<SoundChannel>>& playingChannels()
{
    static std::unordered_map<int32_t, std::shared_ptr<SoundChannel>> map;
    return map;
}

} // namespace

SoundChannel::SoundChannel(int32_t mixerId, const SoundTransform& transform)
    : mixerId_(mixerId), transform_(transform)
{
}

std::shared_ptr<SoundChannel> SoundChannel::start(int32_t mixerId, const SoundTransform& transform)
{
    auto channel = std::make_shared<SoundChannel>(mixerId, transform);
    playingChannels()[mixerId] = channel;
    return channel;
}

std::shared_ptr<SoundChannel> SoundChannel::waitingAt(double startMs, const SoundTransform& transform)
{
    auto channel = std::make_shared<SoundChannel>(0, transform);
    channel->waiting_ = true;
    // While the channel waits its id is 0, so get_position reports this start time.
    channel->finalPosition_ = startMs;
    return channel;
}

void SoundChannel::begin(int32_t mixerId)
{
    waiting_ = false;
    mixerId_ = mixerId;
    // shared_from_this needs the channel to be owned by a shared_ptr already, as waitingAt makes
    // it.
    playingChannels()[mixerId] = shared_from_this();
}

void SoundChannel::endWaiting()
{
    // A channel that was stopped, has begun or has already ended sends no completion from here.
    if (!waiting_)
        return;
    waiting_ = false;
    Event event(Event::SOUND_COMPLETE);
    dispatchEvent(event);
}

// Only reached for a playing channel when the program ends and the registry goes away.
SoundChannel::~SoundChannel()
{
    if (mixerId_)
        SoundMixer::instance().stop(mixerId_);
}

double SoundChannel::get_position() const
{
    return mixerId_ ? SoundMixer::instance().position(mixerId_) : finalPosition_;
}

double SoundChannel::get_leftPeak() const
{
    return mixerId_ ? SoundMixer::instance().leftPeak(mixerId_) : finalLeftPeak_;
}

double SoundChannel::get_rightPeak() const
{
    return mixerId_ ? SoundMixer::instance().rightPeak(mixerId_) : finalRightPeak_;
}

SoundTransform SoundChannel::set_soundTransform(const SoundTransform& transform)
{
    transform_ = transform;
    // A waiting channel only stores the transform; Sound::arrive reads it when the sound starts.
    if (mixerId_)
        SoundMixer::instance().setTransform(mixerId_, transform.volume, transform.pan);
    return transform;
}

void SoundChannel::stop()
{
    // Enough to end a waiting channel: arrive skips it, and no completion event is sent.
    waiting_ = false;
    if (!mixerId_)
        return;
    // Read while the id is still in use, since get_position turns to this value once the id is 0.
    finalPosition_ = SoundMixer::instance().position(mixerId_);
    finalLeftPeak_ = finalRightPeak_ = 0;
    SoundMixer::instance().stop(mixerId_);
    const int32_t id = mixerId_;
    // Cleared before the erase: if that destroys the channel, the destructor sees 0 and does not
    // stop the mixer a second time.
    mixerId_ = 0;
    playingChannels().erase(id); // may release this channel: nothing may follow
}

void SoundChannel::finish(double position, double leftPeak, double rightPeak)
{
    finalPosition_ = position;
    finalLeftPeak_ = leftPeak;
    finalRightPeak_ = rightPeak;
    const int32_t id = mixerId_;
    mixerId_ = 0;
    playingChannels().erase(id);
}

void SoundChannel::deliverCompletions()
{
    for (const SoundMixer::Completion& done : SoundMixer::instance().takeCompleted())
    {
        auto it = playingChannels().find(done.id);
        // A listener called earlier in this loop may have stopped this channel, which removed its
        // entry.
        if (it == playingChannels().end())
            continue;
        std::shared_ptr<SoundChannel> channel = it->second; // held through the dispatch
        // Finished before the event, so listeners read the final position and peaks.
        channel->finish(done.position, done.leftPeak, done.rightPeak);
        Event event(Event::SOUND_COMPLETE);
        channel->dispatchEvent(event);
    }
}

} // namespace displaykit
