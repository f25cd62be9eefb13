// The service address (as the environment gives it) on arbitrary bytes: it must never crash, a
// refused address leaves the address in use as it was, and an accepted one is an https address
// whose path ends in "/api/", which the client can split up.
#include "quorlib/QuorAPI.h"
#include "runtime/Error.h"
#include "runtime/net/HttpClient.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using quorlib::QuorAPI;
    const std::string text(reinterpret_cast<const char*>(data), size);
    QuorAPI::URL = "unchanged";
    try
    {
        QuorAPI::setBaseAddress(text);
    }
    catch (const rt::Error&)
    {
        if (QuorAPI::URL != "unchanged")
            std::abort();
        return 0;
    }
    const auto address = rt::HttpClient::parseAddress(text);
    if (!address || !address->target.ends_with("/api/") || QuorAPI::URL != text + QuorAPI::VERSION ||
        !rt::HttpClient::parseAddress(QuorAPI::URL))
        std::abort();
    return 0;
}
