#pragma once
#include "runtime/Dynamic.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quorlib
{

// One request to the web service and its progress in QuorAPI's queue.
class APIPacket
{
public:
    using Callback = std::function<void(const rt::Dynamic& answer)>;

    static constexpr int32_t NEW = 0;
    static constexpr int32_t SENT = 1;
    static constexpr int32_t DONE = 2;
    static constexpr int32_t FAILED = 3;

    std::string ID;
    std::string action;
    std::string object;
    // The JSON body.
    std::string data;
    int32_t packetStatus = NEW;
    // Unix time in whole seconds of the last send; -1 before the first.
    int32_t timeSent = -1;
    // Receives the parsed answer, or null when there was none to parse.
    Callback callback;
    bool usesData = false;

    // Takes a fresh identifier from QuorAPI::generateGUID.
    APIPacket();

    // Never the fields: the body may hold a password digest or a token.
    std::string toString() const { return "APIPacket"; }

    // The packet as a save-slot record (every field but the callback).
    rt::Dynamic toRecord() const;
    // A packet from a record of toRecord's shape; null when any field is missing or of another
    // type. The packet has no callback.
    static std::shared_ptr<APIPacket> fromRecord(const rt::Dynamic& record);
};

} // namespace quorlib
