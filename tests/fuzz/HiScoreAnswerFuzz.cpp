// The service's answer to a score as the high-score screen reads it: the answer text goes through
// the service client's reader to the packet's callback, and each row of the table becomes a line
// of the screen. It must never crash or hang, however deep, large or odd the answer.
#include "quorlib/APIPacket.h"
#include "quorlib/QuorAPI.h"
#include "runtime/Dynamic.h"
#include "runtime/Trace.h"
#include "source/HiScoreState.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using quorlib::QuorAPI;
    static const bool quiet = []
    {
        rt::setTraceFunction([](const rt::Dynamic&, const rt::PosInfos*) {});
        return true;
    }();
    (void)quiet;
    QuorAPI::reset();
    QuorAPI::Packets = std::make_shared<QuorAPI::Packets_t>();
    auto packet = std::make_shared<quorlib::APIPacket>();
    packet->ID = "scores";
    size_t lines = 0;
    packet->callback = [&lines](const rt::Dynamic& answer)
    {
        const rt::Dynamic& rows = rt::field(rt::field(rt::field(answer, "data"), "scores"), "scores");
        if (!rows.is_array())
            return;
        for (const rt::Dynamic& row : rows)
        {
            lines += HiScoreState::rowText(row).size();
            lines += HiScoreState::isOwnRow(row, "AB!", 1234) ? 1 : 0;
        }
    };
    (*QuorAPI::Packets)[packet->ID] = packet;
    QuorAPI::onData(std::string(reinterpret_cast<const char*>(data), size), packet->ID);
    QuorAPI::reset();
    return 0;
}
