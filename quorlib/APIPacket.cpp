/*
 * Turns a request into a record and back, and decides which requests may reach the disk and in
 * what form. toRecord and fromRecord cover the same fields, so one added to either belongs in
 * both. toKeptRecord admits a packet through isKeptAcrossRuns, blanks the secrets in its body and
 * puts the result into toRecord's record; KeptRequests files that and later rebuilds the packet
 * with fromRecord.
 */
#include "quorlib/APIPacket.h"

#include "quorlib/QuorAPI.h"

#include <limits>

namespace quorlib
{

APIPacket::APIPacket() : ID(QuorAPI::generateGUID()) {}

rt::Dynamic APIPacket::toRecord() const
{
    rt::Dynamic record = rt::Dynamic::object();
    record["ID"] = ID;
    record["action"] = action;
    record["object"] = object;
    record["data"] = data;
    record["packetStatus"] = packetStatus;
    record["timeSent"] = timeSent;
    record["usesData"] = usesData;
    return record;
}

std::shared_ptr<APIPacket> APIPacket::fromRecord(const rt::Dynamic& record)
{
    if (!record.is_object())
        return nullptr;
    auto text = [&](const char* key) { return rt::field(record, key).is_string(); };
    auto int32 = [&](const char* key)
    {
        const rt::Dynamic& value = rt::field(record, key);
        if (!value.is_number_integer())
            return false;
        // An unsigned value is compared as uint64_t, because a huge one wraps when read as
        // int64_t: 18446744073709551615 would become -1 and pass the range test.
        int64_t number = value.get<int64_t>();
        return value.is_number_unsigned()
                   ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                   : number >= std::numeric_limits<int32_t>::min() &&
                         number <= std::numeric_limits<int32_t>::max();
    };
    // Checks every field before the first is read, so a damaged record gives null and no
    // half-filled packet.
    if (!text("ID") || !text("action") || !text("object") || !text("data") || !int32("packetStatus") ||
        !int32("timeSent") || !rt::field(record, "usesData").is_boolean())
        return nullptr;
    auto packet = std::make_shared<APIPacket>();
    packet->ID = record["ID"].get<std::string>();
    packet->action = record["action"].get<std::string>();
    packet->object = record["object"].get<std::string>();
    packet->data = record["data"].get<std::string>();
    packet->packetStatus = record["packetStatus"].get<int32_t>();
    packet->timeSent = record["timeSent"].get<int32_t>();
    packet->usesData = record["usesData"].get<bool>();
    return packet;
}

bool APIPacket::isKeptAcrossRuns() const
{
    return (action == "set" && object == "scores") || (action == "give-achieve" && object == "user") ||
           (action == "add" && (object == "event" || object == "death"));
}

rt::Dynamic APIPacket::toKeptRecord() const
{
    if (!isKeptAcrossRuns() || !rt::Dynamic::accept(data))
        return nullptr;
    rt::Dynamic body = rt::Dynamic::parse(data);
    if (!body.is_object())
        return nullptr;
    bool changed = false;
    for (auto it = body.begin(); it != body.end(); ++it)
    {
        // The scan below sees top-level keys only, so a nested object or array, which could hide a
        // secret deeper down, rules the whole body out.
        if (it.value().is_structured())
            return nullptr;
        const std::string& key = it.key();
        if ((key == "token" || key == "jwt" || key == "password") && !it.value().is_null())
        {
            it.value() = nullptr;
            changed = true;
        }
    }
    rt::Dynamic record = toRecord();
    // An untouched body keeps its original text; only a blanked one is serialised again.
    if (changed)
        record["data"] = QuorAPI::toJSON(body);
    return record;
}

} // namespace quorlib
