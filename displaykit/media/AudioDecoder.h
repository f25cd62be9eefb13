#pragma once
#include "displaykit/media/PcmBuffer.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace displaykit
{

// The longest sound decoded, in seconds at the mixer's rate: a sound that decodes to more samples
// than that, or becomes more at the mixer's rate, is refused (from its header where it states the
// length), as it would take more memory than a game can spare. Declared rates lie between 1000
// and 384000 Hz.
constexpr int kMaxSoundSeconds = 600;

// An Ogg Vorbis sound longer than this (in seconds) is not decoded whole: it is decoded a block at a
// time while it plays.
constexpr int kStreamAfterSeconds = 5;

// Decodes WAV (PCM 8/16/24/32-bit, float) or Ogg Vorbis bytes into the mixer's format, telling the
// two apart by their signature. Unreadable or truncated data gives null, with the reason in error.
std::shared_ptr<PcmBuffer> decodeAudio(std::string_view bytes, std::string* error = nullptr);
std::shared_ptr<PcmBuffer> decodeWav(std::string_view bytes, std::string* error = nullptr);
std::shared_ptr<PcmBuffer> decodeOgg(std::string_view bytes, std::string* error = nullptr);

// One playback's way through encoded audio: blocks of interleaved stereo float at the mixer's rate,
// the same samples decodeAudio gives. Used by one thread at a time.
class AudioReader
{
public:
    virtual ~AudioReader() = default;
    // Moves to a frame (at the mixer's rate); false when the data cannot be read from there.
    virtual bool seek(size_t frame) = 0;
    // The next frames, at most `frames` of them (and at most a block); empty at the end of the data
    // or where it cannot be read further.
    virtual std::span<const float> read(size_t frames) = 0;
};

// A sound kept as its encoded bytes and read while it plays, when that is as exact as decoding it
// whole and saves memory: WAV at the mixer's rate (its samples are only converted) and Ogg Vorbis at
// the mixer's rate longer than kStreamAfterSeconds. Every playback has a reader of its own.
class EncodedAudio
{
public:
    virtual ~EncodedAudio() = default;
    // Length in frames at the mixer's rate, as the data states it.
    size_t frames() const { return frames_; }
    double lengthMs() const { return frames_ * 1000.0 / PcmBuffer::SAMPLE_RATE; }
    // A reader at the first frame; null when the data cannot be opened.
    virtual std::unique_ptr<AudioReader> reader() const = 0;

protected:
    size_t frames_ = 0;
};

// What a sound plays: its samples decoded whole, or its encoded bytes (one of the two, or neither
// for data that cannot be played).
struct AudioData
{
    std::shared_ptr<const PcmBuffer> pcm;
    std::shared_ptr<const EncodedAudio> encoded;

    explicit operator bool() const { return pcm || encoded; }
    double lengthMs() const { return pcm ? pcm->lengthMs() : encoded ? encoded->lengthMs() : 0; }
};

// The bytes as a sound plays them, refused (with the reason in error) as decodeAudio refuses them.
// Bytes read while playing are the ones given: keeper holds them for as long as it lives (an asset
// library); without a keeper they are copied.
AudioData loadAudio(std::string_view bytes, std::shared_ptr<const void> keeper = nullptr,
                    std::string* error = nullptr);

} // namespace displaykit
