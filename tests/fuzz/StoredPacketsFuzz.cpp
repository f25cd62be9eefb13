// Stored packets as the service client reads them back from its save slot: the slot text is
// decoded and each entry of "packets" read as a packet. It must never crash, a packet it accepts
// is stored again as the same record, and what is kept of it for a later run is a packet of a
// kind that is kept, with no secret left in its body, kept again unchanged.
#include "displaykit/net/SlotCodec.h"
#include "quorlib/APIPacket.h"
#include "runtime/Error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{

void checkKept(const quorlib::APIPacket& packet)
{
    const rt::Dynamic kept = packet.toKeptRecord();
    if (kept.is_null())
        return;
    const auto reread = quorlib::APIPacket::fromRecord(kept);
    if (!reread || !packet.isKeptAcrossRuns() || reread->toKeptRecord() != kept)
        std::abort();
    const rt::Dynamic body = rt::Dynamic::parse(reread->data);
    for (const char* secret : {"token", "jwt", "password"})
        if (!rt::field(body, secret).is_null())
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rt::Dynamic slot;
    try
    {
        slot = displaykit::SlotCodec::decode(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    catch (const rt::Error&)
    {
        return 0;
    }
    if (!slot.is_object() || !slot.contains("packets") || !slot["packets"].is_object())
        return 0;
    for (const auto& [key, record] : slot["packets"].items())
    {
        const auto packet = quorlib::APIPacket::fromRecord(record);
        if (!packet)
            continue;
        const rt::Dynamic again = packet->toRecord();
        const auto reread = quorlib::APIPacket::fromRecord(again);
        if (!reread || reread->toRecord() != again)
            std::abort();
        checkKept(*packet);
    }
    return 0;
}
