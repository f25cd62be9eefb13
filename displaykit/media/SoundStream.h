#pragma once
#include "displaykit/media/AudioDecoder.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace displaykit
{

// Tags of a streamed sound.
struct ID3Info
{
    std::string songName;
    std::string artist;
};

// What reading a sound from an address gave: the samples, or the reason there are none.
struct StreamedSound
{
    AudioData audio;
    std::optional<ID3Info> tags;
    std::string error;
};

// A sound read for a stream, from a local file or over HTTPS alike, may not be larger than this;
// a sound too long to decode is refused from its header before that, like an embedded one.
constexpr size_t kMaxStreamFileBytes = size_t{128} << 20;

// Whether the address is fetched over the network ("https:", any case) rather than read from disk.
bool isRemoteSoundAddress(const std::string& url);

// The bytes and decoded samples of a sound address: a local path, a "file:" URL (no host, or
// "localhost"; %-escapes decoded) or an "https:" address fetched with rt::HttpClient, verified
// against caFile. Decoded as an embedded sound (WAV or Ogg Vorbis, same limits); an Ogg stream's
// TITLE and ARTIST comments become its tags. Blocks until done: safe to run on any thread.
StreamedSound readSoundStream(const std::string& url, const std::string& caFile);

// TITLE and ARTIST of an Ogg Vorbis stream's comments; nothing for other data or when it has neither.
std::optional<ID3Info> readVorbisTags(std::string_view bytes);

} // namespace displaykit
