#include "displaykit/media/AudioDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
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

bool refuse(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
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

// Interleaved stereo at any rate to the mixer's rate, converted linearly.
std::shared_ptr<PcmBuffer> toMixerFormat(std::vector<float> stereo, long rate)
{
    auto buffer = std::make_shared<PcmBuffer>();
    if (rate == PcmBuffer::SAMPLE_RATE)
    {
        buffer->samples = std::move(stereo);
        return buffer;
    }
    const size_t inFrames = stereo.size() / 2;
    const double step = double(rate) / PcmBuffer::SAMPLE_RATE;
    const size_t outFrames = inFrames == 0 ? 0 : size_t(std::floor((inFrames - 1) / step)) + 1;
    buffer->samples.resize(outFrames * 2);
    for (size_t f = 0; f < outFrames; ++f)
    {
        const double at = f * step;
        const size_t i = size_t(at);
        const size_t j = std::min(i + 1, inFrames - 1);
        const float t = float(at - i);
        for (size_t side = 0; side < 2; ++side)
            buffer->samples[f * 2 + side] =
                stereo[i * 2 + side] + (stereo[j * 2 + side] - stereo[i * 2 + side]) * t;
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

namespace
{

bool isWav(std::string_view bytes)
{
    return bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE";
}

bool isOgg(std::string_view bytes)
{
    return bytes.size() >= 4 && bytes.substr(0, 4) == "OggS";
}

// Where a WAV file keeps its samples and how they are laid out, checked against every limit.
struct WavLayout
{
    int format = 0, channels = 0, bits = 0;
    long rate = 0;
    const unsigned char* samples = nullptr;
    size_t frames = 0;
    size_t sampleSize = 0, frameBytes = 0;

    // Frame f as stereo: channels beyond two are not played, mono is copied to both sides.
    void stereo(size_t f, float* out) const
    {
        const unsigned char* at = samples + f * frameBytes;
        out[0] = readSample(at, format, bits);
        out[1] = channels > 1 ? readSample(at + sampleSize, format, bits) : out[0];
    }
};

bool parseWav(std::string_view bytes, WavLayout& wav, std::string* error)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (!isWav(bytes))
        return refuse(error, "not a WAV file");

    size_t sampleBytes = 0;
    for (size_t at = 12; at + 8 <= size;)
    {
        const std::string_view id = bytes.substr(at, 4);
        const size_t length = le32(data + at + 4);
        const size_t body = at + 8;
        if (length > size - body)
            return refuse(error, "truncated WAV chunk");
        if (id == "fmt " && length >= 16)
        {
            wav.format = le16(data + body);
            wav.channels = le16(data + body + 2);
            wav.rate = le32(data + body + 4);
            wav.bits = le16(data + body + 14);
            if (wav.format == 0xFFFE && length >= 26)
                wav.format = le16(data + body + 24); // the sub-format of the extensible header
        }
        else if (id == "data")
        {
            wav.samples = data + body;
            sampleBytes = length;
        }
        at = body + length + (length & 1);
    }
    if (!wav.channels || !wav.samples)
        return refuse(error, "WAV without format or data");
    const int bits = wav.bits;
    const bool pcm = wav.format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = wav.format == 3 && (bits == 32 || bits == 64);
    if (!pcm && !flt)
        return refuse(error, "unsupported WAV sample format");
    if (!rateSupported(wav.rate) || wav.channels > 32)
        return refuse(error, "unsupported WAV rate or channel count");

    wav.sampleSize = size_t(bits / 8);
    wav.frameBytes = size_t(wav.channels) * wav.sampleSize;
    wav.frames = sampleBytes / wav.frameBytes;
    // Checked from the header, before anything is decoded or resampled.
    if (tooLong(double(wav.frames), wav.rate))
        return refuse(error, tooLongReason(double(wav.frames), wav.rate));
    return true;
}

} // namespace

std::shared_ptr<PcmBuffer> decodeAudio(std::string_view bytes, std::string* error)
{
    if (isWav(bytes))
        return decodeWav(bytes, error);
    if (isOgg(bytes))
        return decodeOgg(bytes, error);
    return failure(error, "not WAV or Ogg data");
}

std::shared_ptr<PcmBuffer> decodeWav(std::string_view bytes, std::string* error)
{
    WavLayout wav;
    if (!parseWav(bytes, wav, error))
        return nullptr;
    std::vector<float> interleaved(wav.frames * 2);
    for (size_t f = 0; f < wav.frames; ++f)
        wav.stereo(f, &interleaved[f * 2]);
    return toMixerFormat(std::move(interleaved), wav.rate);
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

// An open Ogg Vorbis stream in memory, decoded to stereo at its own rate. It refers to itself
// through the decoder's callbacks, so it stays where it was made.
class OggDecoder
{
public:
    explicit OggDecoder(std::string_view bytes) : file_{bytes} {}
    ~OggDecoder()
    {
        if (open_)
            ov_clear(&vf_);
    }
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    bool open(std::string* error)
    {
        const ov_callbacks callbacks{memoryRead, memorySeek, nullptr, memoryTell};
        if (ov_open_callbacks(&file_, &vf_, nullptr, 0, callbacks) != 0)
            return refuse(error, "not a readable Ogg Vorbis stream");
        open_ = true;
        const vorbis_info* info = ov_info(&vf_, -1);
        if (!info || info->channels < 1 || !rateSupported(info->rate))
            return refuse(error, "unsupported Ogg Vorbis stream");
        channels = info->channels;
        rate = info->rate;
        stated = ov_pcm_total(&vf_, -1);
        downMix_ = vorbisDownMix(channels);
        return true;
    }

    // Decodes up to maxFrames stereo frames into out: the count, 0 at the end of the stream (or of
    // the part that has the first part's layout: chained streams of another layout are not
    // played), negative for corrupt data.
    long next(float* out, long maxFrames)
    {
        for (;;)
        {
            float** pcm = nullptr;
            const long n = ov_read_float(&vf_, &pcm, int(std::min(maxFrames, 4096L)), &section_);
            if (n == OV_HOLE)
                continue; // a gap in the stream: decoding goes on after it
            if (n <= 0)
                return n;
            const vorbis_info* current = ov_info(&vf_, section_);
            if (!current || current->channels != channels || current->rate != rate)
                return 0;
            if (channels == 2)
            {
                // The down-mix of a stereo pair, with its gains of 1 and 0 written in: the same sums in
                // the same order (a zero gain still counts, as it turns -0 into +0 and infinity into
                // NaN), without a look-up per sample.
                const float* l = pcm[0];
                const float* r = pcm[1];
                for (long f = 0; f < n; ++f)
                {
                    out[f * 2] = (0.0f + l[f]) + 0.0f * r[f];
                    out[f * 2 + 1] = (0.0f + 0.0f * l[f]) + r[f];
                }
                return n;
            }
            for (long f = 0; f < n; ++f, out += 2)
            {
                if (channels == 1)
                {
                    out[0] = out[1] = pcm[0][f];
                    continue;
                }
                float left = 0, right = 0;
                for (int c = 0; c < channels; ++c)
                {
                    left += downMix_[size_t(c)].left * pcm[c][f];
                    right += downMix_[size_t(c)].right * pcm[c][f];
                }
                out[0] = left;
                out[1] = right;
            }
            return n;
        }
    }

    bool seek(size_t frame) { return ov_pcm_seek(&vf_, ogg_int64_t(frame)) == 0; }

    int channels = 0;
    long rate = 0;
    // The length the stream states (negative when it states none).
    ogg_int64_t stated = -1;

private:
    MemoryFile file_;
    OggVorbis_File vf_{};
    bool open_ = false;
    int section_ = 0;
    std::vector<SideGains> downMix_;
};

// Frames a reader hands out at once: about 23 ms, a little more than one device block.
constexpr size_t kBlockFrames = 1024;

class WavReader : public AudioReader
{
public:
    explicit WavReader(const WavLayout& wav) : wav_(wav), block_(kBlockFrames * 2) {}
    bool seek(size_t frame) override
    {
        at_ = std::min(frame, wav_.frames);
        return true;
    }
    std::span<const float> read(size_t frames) override
    {
        const size_t n = std::min({frames, kBlockFrames, wav_.frames - at_});
        for (size_t f = 0; f < n; ++f)
            wav_.stereo(at_ + f, &block_[f * 2]);
        at_ += n;
        return {block_.data(), n * 2};
    }

private:
    WavLayout wav_;
    std::vector<float> block_;
    size_t at_ = 0;
};

// Decodes ahead by a piece of kDecodeAheadFrames (about 93 ms, four device blocks) and hands it out
// in the blocks asked for: the decoder runs once every few callbacks, with its tables still warm
// from the packet before, instead of a little every time. Only the decoded samples are held, before
// any volume or pan, so a change of either, or a stop, is heard at the next block as before.
constexpr size_t kDecodeAheadFrames = 4096;

class OggReader : public AudioReader
{
public:
    OggReader(std::string_view bytes, size_t frames)
        : decoder_(bytes), frames_(frames), block_(kDecodeAheadFrames * 2)
    {
    }
    bool open() { return decoder_.open(nullptr); }
    bool seek(size_t frame) override
    {
        if (!decoder_.seek(frame))
            return false;
        at_ = frame;
        decoded_ = handed_ = 0;
        ended_ = false;
        return true;
    }
    // Never beyond the stated length: that is the length the sound was given. The data ends for good
    // where the decoder first gives nothing (its end, or data it cannot read), until a seek.
    std::span<const float> read(size_t frames) override
    {
        if (handed_ == decoded_)
            decodeAhead();
        const size_t n = std::min({frames, kBlockFrames, decoded_ - handed_});
        const float* first = block_.data() + handed_ * 2;
        handed_ += n;
        return {first, n * 2};
    }

private:
    void decodeAhead()
    {
        decoded_ = handed_ = 0;
        while (!ended_ && decoded_ < kDecodeAheadFrames)
        {
            const size_t left = frames_ - std::min(at_, frames_);
            const size_t n = std::min(kDecodeAheadFrames - decoded_, left);
            const long got = n ? decoder_.next(block_.data() + decoded_ * 2, long(n)) : 0;
            if (got <= 0)
            {
                ended_ = true;
                break;
            }
            at_ += size_t(got);
            decoded_ += size_t(got);
        }
    }

    OggDecoder decoder_;
    size_t frames_;
    std::vector<float> block_;
    // The frame the decoder is at; the piece in block_ and how much of it is handed out.
    size_t at_ = 0;
    size_t decoded_ = 0;
    size_t handed_ = 0;
    bool ended_ = false;
};

class EncodedWav : public EncodedAudio
{
public:
    EncodedWav(const WavLayout& wav, std::shared_ptr<const void> keeper)
        : wav_(wav), keeper_(std::move(keeper))
    {
        frames_ = wav.frames;
    }
    std::unique_ptr<AudioReader> reader() const override { return std::make_unique<WavReader>(wav_); }

private:
    WavLayout wav_;
    std::shared_ptr<const void> keeper_;
};

class EncodedOgg : public EncodedAudio
{
public:
    EncodedOgg(std::string_view bytes, size_t frames, std::shared_ptr<const void> keeper)
        : bytes_(bytes), keeper_(std::move(keeper))
    {
        frames_ = frames;
    }
    std::unique_ptr<AudioReader> reader() const override
    {
        auto reader = std::make_unique<OggReader>(bytes_, frames_);
        return reader->open() ? std::move(reader) : nullptr;
    }

private:
    std::string_view bytes_;
    std::shared_ptr<const void> keeper_;
};

} // namespace

std::shared_ptr<PcmBuffer> decodeOgg(std::string_view bytes, std::string* error)
{
    OggDecoder decoder(bytes);
    if (!decoder.open(error))
        return nullptr;
    const long rate = decoder.rate;
    // The length the stream states, checked before decoding; the decoded length is checked as well,
    // as the statement may lie.
    if (decoder.stated > 0 && tooLong(double(decoder.stated), rate))
        return failure(error, tooLongReason(double(decoder.stated), rate));
    std::vector<float> stereo;
    std::vector<float> block(4096 * 2);
    for (;;)
    {
        const long n = decoder.next(block.data(), 4096);
        if (n == 0)
            break;
        if (n < 0)
            return failure(error, "corrupt Ogg Vorbis data");
        const double decoded = double(stereo.size() / 2) + double(n);
        if (tooLong(decoded, rate))
            return failure(error, tooLongReason(decoded, rate));
        stereo.insert(stereo.end(), block.begin(), block.begin() + n * 2);
    }
    return toMixerFormat(std::move(stereo), rate);
}

AudioData loadAudio(std::string_view bytes, std::shared_ptr<const void> keeper, std::string* error)
{
    // Whether the sound plays from its bytes, judged before they are copied for keeping.
    WavLayout wav;
    size_t oggFrames = 0;
    if (isWav(bytes))
    {
        if (!parseWav(bytes, wav, error))
            return {};
        if (wav.rate != PcmBuffer::SAMPLE_RATE)
            wav.samples = nullptr;
    }
    else if (isOgg(bytes))
    {
        OggDecoder decoder(bytes);
        if (!decoder.open(error))
            return {};
        if (decoder.rate == PcmBuffer::SAMPLE_RATE &&
            decoder.stated > ogg_int64_t(kStreamAfterSeconds) * PcmBuffer::SAMPLE_RATE &&
            !tooLong(double(decoder.stated), decoder.rate))
            oggFrames = size_t(decoder.stated);
    }
    if (!wav.samples && !oggFrames)
        return {decodeAudio(bytes, error), nullptr};

    if (!keeper)
    {
        auto copy = std::make_shared<const std::string>(bytes);
        if (wav.samples)
            wav.samples = reinterpret_cast<const unsigned char*>(copy->data()) +
                          (wav.samples - reinterpret_cast<const unsigned char*>(bytes.data()));
        bytes = *copy;
        keeper = std::move(copy);
    }
    if (oggFrames)
        return {nullptr, std::make_shared<EncodedOgg>(bytes, oggFrames, std::move(keeper))};
    return {nullptr, std::make_shared<EncodedWav>(wav, std::move(keeper))};
}

} // namespace displaykit
