/*
 * Turns audio bytes or an address into a playable sound, and brings streamed data back from
 * download threads to the thread that runs deliverStreams. A download thread only reads and queues
 * its result; arrive then fills the sound, starts the plays that waited and sends the id3 event.
 * The members of a sound are used without a lock, so load, play and deliverStreams belong on one
 * thread. Only the arrivals list is shared, under its mutex.
 */
#include "displaykit/media/Sound.h"

#include "displaykit/media/AudioDecoder.h"
#include "displaykit/media/SoundMixer.h"
#include "runtime/Trace.h"
#include "runtime/net/HttpClient.h"

#include <cmath>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace displaykit
{

namespace
{

// Streams that have arrived from their threads, waiting for the main thread. Each thread holds the
// hand-off it was started with, so one that ends after resetStreams reaches nobody.
struct StreamHandOff
{
    struct Arrival
    {
        // Weak, so a download does not keep its sound alive: deliverStreams drops the result if
        // the sound is gone by then.
        std::weak_ptr<Sound> sound;
        std::string url;
        StreamedSound streamed;
    };
    std::mutex lock;
    std::vector<Arrival> arrivals;
};

// Returns a reference to the pointer itself, so resetStreams can put a new queue in place while
// running threads still own the old one.
std::shared_ptr<StreamHandOff>& handOff()
{
    static std::shared_ptr<StreamHandOff> current = std::make_shared<StreamHandOff>();
    return current;
}

// The address as traced: without its query, which may carry keys.
std::string shown(const std::string& url)
{
    // Without a '?' find gives npos and substr keeps the whole text; "a.ogg?k=1" becomes "a.ogg".
    return url.substr(0, url.find('?'));
}

} // namespace

std::string Sound::streamCaFile = rt::HttpClient::SYSTEM_CA_FILE;

std::shared_ptr<Sound> Sound::fromBytes(std::string_view bytes, const std::string& name,
                                        std::shared_ptr<const void> keeper)
{
    std::string error;
    AudioData audio = loadAudio(bytes, std::move(keeper), &error);
    if (!audio)
    {
        rt::trace("Could not decode sound" + (name.empty() ? std::string() : " \"" + name + "\"") + ": " +
                  error);
        return nullptr;
    }
    return std::make_shared<Sound>(std::move(audio));
}

double Sound::get_length() const
{
    return std::round(audio_.lengthMs());
}

int32_t Sound::startMixer(double startTime, int32_t loops, const SoundTransform& t) const
{
    // Each play asks for a reader of its own, so overlapping plays do not move each other's read
    // position.
    if (audio_.encoded)
        return SoundMixer::instance().play(audio_.encoded->reader(), audio_.encoded->frames(), startTime,
                                           loops, t.volume, t.pan);
    return SoundMixer::instance().play(audio_.pcm, startTime, loops, t.volume, t.pan);
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int32_t loops, const SoundTransform* transform)
{
    const SoundTransform t = transform ? *transform : SoundTransform{};
    if (loading_)
    {
        // The caller and the list share one channel, so a stop or a new transform made while
        // waiting is seen by arrive.
        waiting_.push_back({SoundChannel::waitingAt(startTime, t), startTime, loops});
        return waiting_.back().channel;
    }
    if (!audio_)
        return nullptr;
    const int32_t id = startMixer(startTime, loops, t);
    if (!id)
        return nullptr;
    return SoundChannel::start(id, t);
}

void Sound::load(const std::string& url)
{
    if (loadAsked_ || audio_)
    {
        rt::trace("Sound already loaded, not streamed again: " + shown(url));
        return;
    }
    // Stays set after a failure too, so a failed sound cannot be loaded again.
    loadAsked_ = true;
    if (!isRemoteSoundAddress(url))
    {
        // Arrives inside this call: an id3 listener must be added before load to hear the event.
        arrive(url, readSoundStream(url, streamCaFile));
        return;
    }
    loading_ = true;
    std::shared_ptr<StreamHandOff> queue = handOff();
    // The thread gets copies, as streamCaFile may change while it runs. The weak pointer is empty
    // unless a shared_ptr owns this sound, and then the result reaches nobody.
    auto work = [queue, self = weak_from_this(), url, caFile = streamCaFile]
    {
        // Read before taking the lock, so a slow download does not hold up deliverStreams.
        StreamedSound streamed = readSoundStream(url, caFile);
        std::lock_guard<std::mutex> hold(queue->lock);
        queue->arrivals.push_back({self, url, std::move(streamed)});
    };
    try
    {
        std::thread(std::move(work)).detach();
    }
    catch (const std::system_error& error)
    {
        // No thread will queue a result, so the failure is delivered here; otherwise loading_
        // would stay set and waiting channels would never end.
        arrive(url,
               StreamedSound{{}, std::nullopt, std::string("cannot start the download: ") + error.what()});
    }
}

void Sound::arrive(const std::string& url, StreamedSound streamed)
{
    // Cleared before any listener runs, so a play made from one starts directly instead of joining
    // the waiting list.
    loading_ = false;
    if (streamed.audio)
    {
        audio_ = std::move(streamed.audio);
        id3_ = std::move(streamed.tags);
    }
    else
        rt::trace("Could not stream sound \"" + shown(url) + "\": " + streamed.error);

    // Listeners may play this sound again: the waiting list is taken first.
    for (const Waiting& waiting : std::exchange(waiting_, {}))
    {
        if (!waiting.channel->waiting())
            continue; // stopped meanwhile
        const SoundTransform t = waiting.channel->get_soundTransform();
        const int32_t id = audio_ ? startMixer(waiting.startTime, waiting.loops, t) : 0;
        if (id)
            waiting.channel->begin(id);
        else
            waiting.channel->endWaiting();
    }
    if (id3_)
    {
        Event event(Event::ID3);
        dispatchEvent(event);
    }
}

void Sound::deliverStreams()
{
    std::vector<StreamHandOff::Arrival> arrived;
    {
        std::shared_ptr<StreamHandOff> queue = handOff();
        std::lock_guard<std::mutex> hold(queue->lock);
        // Swapped out so that the lock is free while listeners run; results queued meanwhile wait
        // for the next call.
        arrived.swap(queue->arrivals);
    }
    for (StreamHandOff::Arrival& arrival : arrived)
        if (std::shared_ptr<Sound> sound = arrival.sound.lock())
            sound->arrive(arrival.url, std::move(arrival.streamed));
}

void Sound::resetStreams()
{
    handOff() = std::make_shared<StreamHandOff>();
    streamCaFile = rt::HttpClient::SYSTEM_CA_FILE;
}

} // namespace displaykit
