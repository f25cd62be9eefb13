// The HTTP answer reader on arbitrary bytes, without a connection: the first byte sets how many
// bytes each read gives (1 to 256), so heads and chunks split at every place are met. It must never
// crash or hang, reports the status once for an answer it accepts, and holds to its size limits.
#include "runtime/net/HttpClient.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t step = size_t(data[0]) + 1;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const rt::HttpClient::ReadMore more = [&](std::string& buffer, std::string&)
    {
        const size_t n = std::min(step, rest.size());
        buffer.append(rest.substr(0, n));
        rest.remove_prefix(n);
        return int(n);
    };
    std::string why;
    int statuses = 0;
    const auto answer = rt::HttpClient::readAnswer(more, why, [&](int) { ++statuses; });
    if (!answer)
    {
        if (why.empty())
            std::abort();
        return 0;
    }
    if (statuses != 1 || answer->status < 100 || answer->status > 999 ||
        answer->body.size() > rt::HttpClient::MAX_BODY_BYTES)
        std::abort();
    return 0;
}
