#pragma once
#include "tools/assetc/Synth.h"

#include <string>

namespace assetc
{

// RIFF WAVE, 16-bit PCM, 44-byte header.
std::string encodeWav(const Pcm& pcm);
// Ogg Vorbis (variable bit rate at `quality`, -0.1 .. 1). The stream serial number is given so the
// same sound always encodes to the same bytes.
std::string encodeOgg(const Pcm& pcm, double quality, int serial);

} // namespace assetc
