#pragma once
#include "displaykit/media/PcmBuffer.h"

#include <memory>
#include <string>
#include <string_view>

namespace displaykit
{

// The longest sound decoded, in seconds at the mixer's rate: a sound that decodes to more samples
// than that, or becomes more at the mixer's rate, is refused (from its header where it states the
// length), as it would take more memory than a game can spare. Declared rates lie between 1000
// and 384000 Hz.
constexpr int kMaxSoundSeconds = 600;

// Decodes WAV (PCM 8/16/24/32-bit, float) or Ogg Vorbis bytes into the mixer's format, telling the
// two apart by their signature. Unreadable or truncated data gives null, with the reason in error.
std::shared_ptr<PcmBuffer> decodeAudio(std::string_view bytes, std::string* error = nullptr);
std::shared_ptr<PcmBuffer> decodeWav(std::string_view bytes, std::string* error = nullptr);
std::shared_ptr<PcmBuffer> decodeOgg(std::string_view bytes, std::string* error = nullptr);

} // namespace displaykit
