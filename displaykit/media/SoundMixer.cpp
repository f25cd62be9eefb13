#include "displaykit/media/SoundMixer.h"

#include "displaykit/media/Sound.h"
#include "displaykit/media/SoundChannel.h"
#include "hostkit/Application.h"
#include "runtime/Trace.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace displaykit
{
namespace
{

void audioCallback(void* mixer, Uint8* stream, int length)
{
    static_cast<SoundMixer*>(mixer)->mix(reinterpret_cast<float*>(stream), length / int(2 * sizeof(float)));
}

extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// SDL loads libasound itself, whose default error handler prints several lines to stderr for each
// device it cannot open (on a machine without a sound card, before the game goes on silently). The
// library is loaded here first, sharing its state with SDL's copy, and its messages are dropped: the
// mixer reports one line of its own instead. Without the library there is nothing to quiet.
void quietAlsa()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    void* alsa = SDL_LoadObject("libasound.so.2"); // kept loaded, so the handler stays
    if (!alsa)
    {
        SDL_ClearError();
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler")))
        set(ignoreAlsaError);
    SDL_ClearError();
}

} // namespace

SoundMixer& SoundMixer::instance()
{
    static SoundMixer mixer;
    return mixer;
}

SoundMixer::SoundMixer() = default;

SoundMixer::~SoundMixer()
{
    closeDevice();
}

bool SoundMixer::start(hostkit::Application& application)
{
    application.addFrameService(
        []
        {
            Sound::deliverStreams();
            SoundChannel::deliverCompletions();
        });
    return openDevice();
}

bool SoundMixer::openDevice()
{
    if (device_)
        return true;
    quietAlsa();
    SDL_AudioSpec want{};
    want.freq = PcmBuffer::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = audioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    std::string problem;
    if (SDL_WasInit(SDL_INIT_AUDIO) || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
    {
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0); // SDL converts to what the device takes
        if (device_)
        {
            SDL_PauseAudioDevice(device_, 0);
            return true;
        }
    }
    problem = SDL_GetError();
    // No usable sound device: the silent driver keeps sounds running on time, so their ends are
    // still reported.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::string(driver) != "dummy")
    {
        if (SDL_WasInit(SDL_INIT_AUDIO))
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    rt::trace(std::string("No sound device (") + (problem.empty() ? "none found" : problem) +
              "): the game runs without sound.");
    if (!device_)
        return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SoundMixer::closeDevice()
{
    if (device_)
    {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
}

void SoundMixer::setDriven(bool driven)
{
    std::lock_guard lock(mutex_);
    driven_ = driven;
}

bool SoundMixer::available() const
{
    return device_ != 0 || driven_;
}

SoundMixer::Channel* SoundMixer::find(int32_t id)
{
    if (id <= 0)
        return nullptr;
    for (Channel& c : channels_)
        if (c.id == id)
            return &c;
    return nullptr;
}

const SoundMixer::Channel* SoundMixer::find(int32_t id) const
{
    return const_cast<SoundMixer*>(this)->find(id);
}

int32_t SoundMixer::play(std::shared_ptr<const PcmBuffer> pcm, double startMs, int32_t plays, double volume,
                         double pan)
{
    if (!pcm)
        return 0;
    const size_t frames = pcm->frames();
    return start(std::move(pcm), nullptr, frames, startMs, plays, volume, pan);
}

int32_t SoundMixer::play(std::unique_ptr<AudioReader> reader, size_t frames, double startMs, int32_t plays,
                         double volume, double pan)
{
    if (!reader)
        return 0;
    return start(nullptr, std::move(reader), frames, startMs, plays, volume, pan);
}

int32_t SoundMixer::start(std::shared_ptr<const PcmBuffer> pcm, std::unique_ptr<AudioReader> reader,
                          size_t frames, double startMs, int32_t plays, double volume, double pan)
{
    const double start = std::isfinite(startMs) && startMs > 0 ? startMs : 0;
    const size_t startFrame = std::min(frames, size_t(start * PcmBuffer::SAMPLE_RATE / 1000.0));
    // Seeking reads the data: done here, before the audio thread can see the channel. A reader that
    // cannot go there plays nothing and completes at once.
    if (reader && startFrame > 0 && !reader->seek(startFrame))
        frames = startFrame;
    std::lock_guard lock(mutex_); // an unused reader is freed after it, with the parameters
    if (device_ == 0 && !driven_)
        return 0;
    for (Channel& c : channels_)
    {
        if (c.id != 0)
            continue;
        c.id = nextId_++;
        if (nextId_ <= 0)
            nextId_ = 1;
        c.frames = frames;
        c.startFrame = startFrame;
        c.frame = c.startFrame;
        c.pcm = std::move(pcm);
        c.reader = std::move(reader);
        c.playsLeft = std::max(1, plays);
        c.volume = std::isfinite(volume) ? float(std::max(0.0, volume)) : 0.0f;
        c.pan = std::isfinite(pan) ? float(std::clamp(pan, -1.0, 1.0)) : 0.0f;
        c.leftPeak = c.rightPeak = 0;
        c.playing = true;
        return c.id;
    }
    return 0;
}

SoundMixer::Released SoundMixer::release(Channel& channel)
{
    Released released{std::move(channel.pcm), std::move(channel.reader)};
    channel = Channel{};
    return released;
}

void SoundMixer::stop(int32_t id)
{
    Released released; // freed after the lock, on this thread
    std::lock_guard lock(mutex_);
    if (Channel* c = find(id))
        released = release(*c);
    // A stopped channel reports no completion, even if it finished just before.
    auto end = std::remove(completed_.begin(), completed_.begin() + completedCount_, id);
    completedCount_ = size_t(end - completed_.begin());
}

void SoundMixer::setTransform(int32_t id, double volume, double pan)
{
    std::lock_guard lock(mutex_);
    if (Channel* c = find(id))
    {
        c->volume = std::isfinite(volume) ? float(std::max(0.0, volume)) : 0.0f;
        c->pan = std::isfinite(pan) ? float(std::clamp(pan, -1.0, 1.0)) : 0.0f;
    }
}

double SoundMixer::position(int32_t id) const
{
    std::lock_guard lock(mutex_);
    const Channel* c = find(id);
    return c ? c->frame * 1000.0 / PcmBuffer::SAMPLE_RATE : 0;
}

double SoundMixer::leftPeak(int32_t id) const
{
    std::lock_guard lock(mutex_);
    const Channel* c = find(id);
    return c ? c->leftPeak : 0;
}

double SoundMixer::rightPeak(int32_t id) const
{
    std::lock_guard lock(mutex_);
    const Channel* c = find(id);
    return c ? c->rightPeak : 0;
}

int32_t SoundMixer::activeChannels() const
{
    std::lock_guard lock(mutex_);
    return int32_t(
        std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.playing; }));
}

void SoundMixer::renderChannel(Channel& c, float* out, int32_t frames)
{
    const float left = c.volume * (c.pan > 0 ? 1 - c.pan : 1);
    const float right = c.volume * (c.pan < 0 ? 1 + c.pan : 1);
    float peakL = 0, peakR = 0;
    for (int32_t f = 0; f < frames && c.playing;)
    {
        if (c.frame >= c.frames)
        {
            if (--c.playsLeft > 0 && c.startFrame < c.frames)
            {
                // A reader that cannot go back ends the sound where it is.
                if (c.reader && !c.reader->seek(c.startFrame))
                    c.frames = c.frame;
                else
                    c.frame = c.startFrame;
                continue;
            }
            c.playing = false;
            completed_[completedCount_++] = c.id; // each channel completes once: never overflows
            break;
        }
        size_t n = std::min<size_t>(frames - f, c.frames - c.frame);
        const float* in = nullptr;
        if (c.reader)
        {
            const std::span<const float> block = c.reader->read(n);
            n = block.size() / 2;
            if (n == 0)
            {
                c.frames = c.frame; // the data ends before its stated length
                continue;
            }
            in = block.data();
        }
        else
            in = c.pcm->samples.data() + c.frame * 2;
        float* o = out + size_t(f) * 2;
        for (size_t i = 0; i < n; ++i)
        {
            const float l = in[i * 2] * left, r = in[i * 2 + 1] * right;
            o[i * 2] += l;
            o[i * 2 + 1] += r;
            peakL = std::max(peakL, std::fabs(l));
            peakR = std::max(peakR, std::fabs(r));
        }
        c.frame += n;
        f += int32_t(n);
    }
    c.leftPeak = std::min(peakL, 1.0f);
    c.rightPeak = std::min(peakR, 1.0f);
}

void SoundMixer::mix(float* out, int32_t frames)
{
    if (!out || frames <= 0)
        return;
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (Channel& c : channels_)
        if (c.playing)
            renderChannel(c, out, frames);
    for (int32_t i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::vector<SoundMixer::Completion> SoundMixer::takeCompleted()
{
    std::vector<Completion> done;
    std::vector<Released> released;
    std::lock_guard lock(mutex_);
    // Finished channels keep their slot (and final state) until the main thread frees them here.
    for (size_t i = 0; i < completedCount_; ++i)
        if (Channel* c = find(completed_[i]))
        {
            done.push_back({c->id, c->frame * 1000.0 / PcmBuffer::SAMPLE_RATE, c->leftPeak, c->rightPeak});
            released.push_back(release(*c));
        }
    completedCount_ = 0;
    return done;
}

} // namespace displaykit
