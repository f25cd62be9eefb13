#pragma once
#include <string>
#include <vector>

// Sound files made in memory for the tests.
namespace audiotest
{

// 16-bit PCM WAV of the given interleaved samples (-1..1).
std::string wav16(const std::vector<float>& samples, int channels, int rate);
// WAV with any sample format: 8/16/24/32-bit integer (format 1) or 32-bit float (format 3).
std::string wav(const std::vector<float>& samples, int channels, int rate, int format, int bits);
// Ogg Vorbis of the given mono samples, with the comments given as "NAME=value".
std::string ogg(const std::vector<float>& samples, int rate, const std::vector<std::string>& comments = {});
// Ogg Vorbis of the given interleaved samples, channels in the format's speaker order.
std::string ogg(const std::vector<float>& samples, int channels, int rate,
                const std::vector<std::string>& comments = {});
// A constant level for so many frames.
std::vector<float> constant(float level, size_t frames, int channels = 2);

} // namespace audiotest
