// Stored packets as the service client reads them back from its save slot: the slot text is
// decoded and each entry of "packets" read as a packet. It must never crash, and a packet it
// accepts is stored again as the same record.
#include "displaykit/net/SlotCodec.h"
#include "quorlib/APIPacket.h"
#include "runtime/Error.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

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
    }
    return 0;
}
