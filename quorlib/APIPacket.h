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

    // Whether the packet carries something the player would lose if it were never sent (a score,
    // an achievement, a counted event or death), and so is kept for a later run. Sign-ins, token
    // checks and table queries are not: they mean nothing in a later run, and a sign-in carries a
    // password digest.
    bool isKeptAcrossRuns() const;
    // The record kept in the save slot: toRecord's, with any "token", "jwt" or "password" in the
    // body set to null, since no secret is ever written to disk. Null for a packet that is not
    // kept across runs, or whose body is not a flat JSON object.
    rt::Dynamic toKeptRecord() const;
};

} // namespace quorlib
