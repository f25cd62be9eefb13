/*
 * Turns a sound address into decoded audio plus optional tags. The address picks one of two
 * sources, a local file or an HTTPS fetch, and both give the whole content as one string under the
 * same size limit. That string is then decoded, and only audio that decoded is searched for Vorbis
 * comments. Helpers return an empty optional on failure and put the reason in an error string,
 * which ends up in the result, so callers get a message rather than an exception from the fetch.
 */
#include "displaykit/media/SoundStream.h"

#include "displaykit/media/AudioDecoder.h"
#include "runtime/Number.h"
#include "runtime/net/HttpClient.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace displaykit
{

namespace
{

// Only text is folded to lower case, so prefix must already be lower case. The folding covers
// ASCII letters alone and does not depend on the locale.
bool startsWithNoCase(const std::string& text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
    {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// The local path a "file:" URL names, or nothing with the reason in error.
std::optional<std::string> filePath(const std::string& url, std::string& error)
{
    // Drops the five characters of "file:", which the caller has already matched.
    std::string rest = url.substr(5);
    // Cut before the escapes are decoded, so a "%23" in a file name stays part of the name as "#".
    if (const size_t end = rest.find_first_of("?#"); end != std::string::npos)
        rest.resize(end);
    if (rest.starts_with("//"))
    {
        // For "//localhost/tmp/a.ogg" the slash is at 11, the host is "localhost" and the rest
        // becomes "/tmp/a.ogg". With "///tmp/a.ogg" the host is empty.
        const size_t slash = rest.find('/', 2);
        const std::string host = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        if (!host.empty() && host != "localhost")
        {
            error = "a file URL may only name this machine";
            return std::nullopt;
        }
        rest = slash == std::string::npos ? std::string() : rest.substr(slash);
    }
    if (!rest.starts_with("/"))
    {
        error = "a file URL needs an absolute path";
        return std::nullopt;
    }
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i)
    {
        if (rest[i] != '%')
        {
            path += rest[i];
            continue;
        }
        const int high = i + 2 < rest.size() ? rt::hexDigitValue(rest[i + 1]) : -1;
        const int low = high >= 0 ? rt::hexDigitValue(rest[i + 2]) : -1;
        // A bad or cut-off escape leaves low at -1. "%00" is refused too, as a NUL byte would end
        // the path early at the system call.
        if (low < 0 || (high == 0 && low == 0))
        {
            error = "the file URL has a malformed escape";
            return std::nullopt;
        }
        // "%20" gives 2 * 16 + 0 = 32, a space.
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return path;
}

// Whether the address starts with a scheme other than a one-letter one ("C:" is a drive, not a scheme).
bool hasScheme(const std::string& url)
{
    const size_t colon = url.find(':');
    // A slash before the colon means a path, as in "music/a:b.ogg". Without a slash, find gives
    // npos, which is never below colon.
    if (colon == std::string::npos || colon < 2 || url.find('/') < colon)
        return false;
    for (size_t i = 0; i < colon; ++i)
    {
        const char c = url[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')))
            return false;
    }
    return true;
}

// Checks type and size before reading, so a folder or an oversized file is refused without loading
// its content.
std::optional<std::string> readFile(const std::string& path, std::string& error)
{
    std::error_code failure;
    if (!std::filesystem::is_regular_file(path, failure))
    {
        error = "no such file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, failure);
    if (failure || size > kMaxStreamFileBytes)
    {
        error = failure ? "cannot read the file" : "the file is larger than a sound may be";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
    {
        error = "cannot read the file";
        return std::nullopt;
    }
    return bytes;
}

// Exceptions become the error text here. The handlers capture locals by reference, so they are
// valid only until this function returns.
std::optional<std::string> fetch(const std::string& url, const std::string& caFile, std::string& error)
{
    std::optional<std::string> body;
    try
    {
        rt::HttpClient http(url);
        http.caFile = caFile;
        http.maxBodyBytes = kMaxStreamFileBytes;
        // Each call replaces the body instead of appending to it.
        http.onData = [&](const std::string& data) { body = data; };
        http.onError = [&](const std::string& message) { error = message; };
        http.request();
    }
    catch (const std::exception& failure)
    {
        error = failure.what();
        return std::nullopt;
    }
    // Fills in a reason only when no handler gave one.
    if (!body && error.empty())
        error = "the exchange ended without an answer";
    return body;
}

// Index 0 takes the first value when a name is repeated. The text is copied, because the pointer
// belongs to the comments, which ov_clear frees.
std::string tag(vorbis_comment* comments, const char* name)
{
    const char* value = vorbis_comment_query(comments, name, 0);
    return value ? std::string(value) : std::string();
}

} // namespace

bool isRemoteSoundAddress(const std::string& url)
{
    return startsWithNoCase(url, "https:");
}

StreamedSound readSoundStream(const std::string& url, const std::string& caFile)
{
    StreamedSound result;
    std::optional<std::string> bytes;
    if (isRemoteSoundAddress(url))
        bytes = fetch(url, caFile, result.error);
    else if (startsWithNoCase(url, "file:"))
    {
        if (const auto path = filePath(url, result.error))
            bytes = readFile(*path, result.error);
    }
    else if (url.empty() || hasScheme(url))
        result.error = url.empty() ? "no address" : "only local files and https addresses can be streamed";
    else
        bytes = readFile(url, result.error);
    // The reason is already in result.error.
    if (!bytes)
        return result;

    // A long sound plays from these bytes: they are kept with it.
    auto kept = std::make_shared<const std::string>(std::move(*bytes));
    result.audio = loadAudio(*kept, kept, &result.error);
    if (result.audio)
        result.tags = readVorbisTags(*kept);
    return result;
}

std::optional<ID3Info> readVorbisTags(std::string_view bytes)
{
    // Turns away WAV and empty data before a memory file is opened.
    if (!bytes.starts_with("OggS"))
        return std::nullopt;
    // The comment header is read through a read-only memory file; ov_clear closes it.
    FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    if (!file)
        return std::nullopt;
    OggVorbis_File vf;
    // After a failed ov_open the file still belongs to the caller, so it is closed here and
    // ov_clear is not used.
    if (ov_open(file, &vf, nullptr, 0) != 0)
    {
        std::fclose(file);
        return std::nullopt;
    }
    std::optional<ID3Info> tags;
    if (vorbis_comment* comments = ov_comment(&vf, -1))
    {
        ID3Info info{tag(comments, "TITLE"), tag(comments, "ARTIST")};
        if (!info.songName.empty() || !info.artist.empty())
            tags = std::move(info);
    }
    ov_clear(&vf);
    return tags;
}

} // namespace displaykit
