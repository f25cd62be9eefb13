#include "displaykit/media/AudioDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace displaykit
{
namespace
{

std::shared_ptr<PcmBuffer> failure(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return nullptr;
}

uint32_t le32(const unsigned char* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// How many mixer frames inFrames at rate become.
double mixerFrames(double inFrames, long rate)
{
    return inFrames * PcmBuffer::SAMPLE_RATE / double(rate);
}

// The rates a sound may declare. Decoding makes samples at the declared rate before converting
// them, so a rate far above any real one would make a short file decode to gigabytes.
constexpr long kMinRate = 1000;
constexpr long kMaxRate = 384000;

bool rateSupported(long rate)
{
    return rate >= kMinRate && rate <= kMaxRate;
}

// The cap counts samples, both those decoded and those they become at the mixer's rate: the
// limit is what the longest sound makes at the mixer's rate, whatever the declared rate.
bool tooLong(double inFrames, long rate)
{
    const double limit = double(kMaxSoundSeconds) * PcmBuffer::SAMPLE_RATE;
    return inFrames > limit || mixerFrames(inFrames, rate) > limit;
}

std::string tooLongReason(double inFrames, long rate)
{
    return "sound too long (" + std::to_string(int64_t(inFrames)) + " samples, " +
           std::to_string(int64_t(inFrames / double(rate))) + " s at " + std::to_string(rate) +
           " Hz); at most " + std::to_string(kMaxSoundSeconds) + " s at " +
           std::to_string(PcmBuffer::SAMPLE_RATE) + " Hz";
}

// Interleaved input of one or two channels at any rate to stereo at the mixer's rate: mono is
// copied to both sides, the rate is converted linearly.
std::shared_ptr<PcmBuffer> toMixerFormat(const std::vector<float>& interleaved, int channels, long rate)
{
    auto buffer = std::make_shared<PcmBuffer>();
    const size_t inFrames = interleaved.size() / channels;
    auto sample = [&](size_t frame, int side)
    { return interleaved[frame * channels + (channels > 1 ? side : 0)]; };
    if (rate == PcmBuffer::SAMPLE_RATE)
    {
        buffer->samples.resize(inFrames * 2);
        for (size_t f = 0; f < inFrames; ++f)
        {
            buffer->samples[f * 2] = sample(f, 0);
            buffer->samples[f * 2 + 1] = sample(f, 1);
        }
        return buffer;
    }
    const double step = double(rate) / PcmBuffer::SAMPLE_RATE;
    const size_t outFrames = inFrames == 0 ? 0 : size_t(std::floor((inFrames - 1) / step)) + 1;
    buffer->samples.resize(outFrames * 2);
    for (size_t f = 0; f < outFrames; ++f)
    {
        const double at = f * step;
        const size_t i = size_t(at);
        const size_t j = std::min(i + 1, inFrames - 1);
        const float t = float(at - i);
        for (int side = 0; side < 2; ++side)
            buffer->samples[f * 2 + side] = sample(i, side) + (sample(j, side) - sample(i, side)) * t;
    }
    return buffer;
}

float readSample(const unsigned char* p, int format, int bits)
{
    if (format == 3)
    {
        if (bits == 32)
        {
            float f;
            std::memcpy(&f, p, 4);
            return std::isfinite(f) ? f : 0.0f;
        }
        double d;
        std::memcpy(&d, p, 8);
        return std::isfinite(d) ? float(d) : 0.0f;
    }
    switch (bits)
    {
    case 8:
        return (p[0] - 128) / 128.0f;
    case 16:
        return int16_t(le16(p)) / 32768.0f;
    case 24:
        return float(int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) /
                     2147483648.0);
    default:
        return float(int32_t(le32(p)) / 2147483648.0);
    }
}

} // namespace

std::shared_ptr<PcmBuffer> decodeAudio(std::string_view bytes, std::string* error)
{
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE")
        return decodeWav(bytes, error);
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS")
        return decodeOgg(bytes, error);
    return failure(error, "not WAV or Ogg data");
}

std::shared_ptr<PcmBuffer> decodeWav(std::string_view bytes, std::string* error)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return failure(error, "not a WAV file");

    int format = 0, channels = 0, bits = 0;
    long rate = 0;
    const unsigned char* samples = nullptr;
    size_t sampleBytes = 0;
    for (size_t at = 12; at + 8 <= size;)
    {
        const std::string_view id = bytes.substr(at, 4);
        const size_t length = le32(data + at + 4);
        const size_t body = at + 8;
        if (length > size - body)
            return failure(error, "truncated WAV chunk");
        if (id == "fmt " && length >= 16)
        {
            format = le16(data + body);
            channels = le16(data + body + 2);
            rate = le32(data + body + 4);
            bits = le16(data + body + 14);
            if (format == 0xFFFE && length >= 26)
                format = le16(data + body + 24); // the sub-format of the extensible header
        }
        else if (id == "data")
        {
            samples = data + body;
            sampleBytes = length;
        }
        at = body + length + (length & 1);
    }
    if (!channels || !samples)
        return failure(error, "WAV without format or data");
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && (bits == 32 || bits == 64);
    if (!pcm && !flt)
        return failure(error, "unsupported WAV sample format");
    if (!rateSupported(rate) || channels > 32)
        return failure(error, "unsupported WAV rate or channel count");

    const size_t sampleSize = size_t(bits / 8);
    const size_t frameBytes = size_t(channels) * sampleSize;
    const size_t frames = sampleBytes / frameBytes;
    // Checked from the header, before anything is decoded or resampled.
    if (tooLong(double(frames), rate))
        return failure(error, tooLongReason(double(frames), rate));
    // Channels beyond two are not played: they are not kept either.
    const int kept = std::min(channels, 2);
    std::vector<float> interleaved(frames * kept);
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < kept; ++c)
            interleaved[f * kept + c] = readSample(samples + f * frameBytes + c * sampleSize, format, bits);
    return toMixerFormat(interleaved, kept, rate);
}

namespace
{

struct MemoryFile
{
    std::string_view bytes;
    size_t at = 0;
};

size_t memoryRead(void* out, size_t size, size_t count, void* source)
{
    auto* file = static_cast<MemoryFile*>(source);
    if (size == 0)
        return 0;
    const size_t n = std::min(count, (file->bytes.size() - file->at) / size);
    std::memcpy(out, file->bytes.data() + file->at, n * size);
    file->at += n * size;
    return n;
}

int memorySeek(void* source, ogg_int64_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? ogg_int64_t(file->at)
                                            : ogg_int64_t(file->bytes.size());
    ogg_int64_t target = base + offset;
    if (target < 0 || target > ogg_int64_t(file->bytes.size()))
        return -1;
    file->at = size_t(target);
    return 0;
}

long memoryTell(void* source)
{
    return long(static_cast<MemoryFile*>(source)->at);
}

struct SideGains
{
    float left, right;
};

// How much of each channel of a Vorbis stream goes to the left and to the right side. The format
// fixes the speaker order for up to eight channels: front left, centre, front right, then the
// surrounds, the low-frequency channel last. Centre and surrounds join the fronts 3 dB down (the
// usual ITU down-mix), a single rear centre joins both surrounds so, and the low-frequency channel
// is left out. Beyond eight channels the order is the application's: the first two are the sides.
std::vector<SideGains> vorbisDownMix(int channels)
{
    constexpr float h = 0.70710678f;
    constexpr SideGains L{1, 0}, R{0, 1}, C{h, h}, SL{h, 0}, SR{0, h}, RC{0.5f, 0.5f}, OFF{0, 0};
    switch (channels)
    {
    case 1:
        return {{1, 1}};
    case 2:
        return {L, R};
    case 3:
        return {L, C, R};
    case 4:
        return {L, R, SL, SR};
    case 5:
        return {L, C, R, SL, SR};
    case 6:
        return {L, C, R, SL, SR, OFF};
    case 7:
        return {L, C, R, SL, SR, RC, OFF};
    case 8:
        return {L, C, R, SL, SR, SL, SR, OFF};
    default:
    {
        std::vector<SideGains> gains(size_t(channels), OFF);
        gains[0] = L;
        gains[1] = R;
        return gains;
    }
    }
}

} // namespace

std::shared_ptr<PcmBuffer> decodeOgg(std::string_view bytes, std::string* error)
{
    MemoryFile file{bytes};
    ov_callbacks callbacks{memoryRead, memorySeek, nullptr, memoryTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0)
        return failure(error, "not a readable Ogg Vorbis stream");
    const vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || !rateSupported(info->rate))
    {
        ov_clear(&vf);
        return failure(error, "unsupported Ogg Vorbis stream");
    }
    const int channels = info->channels;
    const long rate = info->rate;
    // The length the stream states, checked before decoding; the decoded length is checked as well,
    // as the statement may lie.
    if (const ogg_int64_t stated = ov_pcm_total(&vf, -1); stated > 0 && tooLong(double(stated), rate))
    {
        ov_clear(&vf);
        return failure(error, tooLongReason(double(stated), rate));
    }
    const int kept = std::min(channels, 2);
    const std::vector<SideGains> downMix = vorbisDownMix(channels);
    std::vector<float> interleaved;
    int section = 0;
    for (;;)
    {
        float** pcm = nullptr;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0)
            break;
        if (n == OV_HOLE)
            continue; // a gap in the stream: decoding goes on after it
        if (n < 0)
        {
            ov_clear(&vf);
            return failure(error, "corrupt Ogg Vorbis data");
        }
        const vorbis_info* current = ov_info(&vf, section);
        if (!current || current->channels != channels || current->rate != rate)
            break; // chained streams of another layout are not played
        const double decoded = double(interleaved.size() / kept) + double(n);
        if (tooLong(decoded, rate))
        {
            ov_clear(&vf);
            return failure(error, tooLongReason(decoded, rate));
        }
        for (long f = 0; f < n; ++f)
        {
            if (kept == 1)
            {
                interleaved.push_back(pcm[0][f]);
                continue;
            }
            float left = 0, right = 0;
            for (int c = 0; c < channels; ++c)
            {
                left += downMix[size_t(c)].left * pcm[c][f];
                right += downMix[size_t(c)].right * pcm[c][f];
            }
            interleaved.push_back(left);
            interleaved.push_back(right);
        }
    }
    ov_clear(&vf);
    return toMixerFormat(interleaved, kept, rate);
}

} // namespace displaykit
