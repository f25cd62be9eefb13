#include "quorlib/KeptRequests.h"

#include "quorlib/QuorAPI.h"
#include "runtime/Trace.h"

#include "displaykit/net/SharedObject.h"

#include <algorithm>
#include <set>
#include <utility>

namespace quorlib
{

namespace
{

constexpr const char* kKey = "packets";

// The entry as this version keeps it; null for one that is damaged, filed under another ID,
// answered or not kept across runs. An earlier version kept secrets in the bodies: they go.
rt::Dynamic cleaned(const std::string& id, const rt::Dynamic& entry)
{
    std::shared_ptr<APIPacket> packet = APIPacket::fromRecord(entry);
    return packet && packet->ID == id && packet->packetStatus != APIPacket::DONE ? packet->toKeptRecord()
                                                                                 : rt::Dynamic();
}

size_t entries(const rt::Dynamic& queue)
{
    return queue.is_object() ? queue.size() : 0;
}

// Whether this run may keep the request: what the bound dropped from the file it keeps no more.
bool keepable(const std::set<std::string>& bounded, const std::string& id)
{
    return QuorAPI::maxKept > 0 && !bounded.count(id);
}

} // namespace

struct KeptRequests::Queue
{
    // This run's own kept requests, and those it was handed to send again, by ID, oldest first.
    rt::Dynamic own = rt::Dynamic::object();
    // Those of them a write has put in the file.
    std::set<std::string> ownWritten;
    // Delivered or refused in this run.
    std::set<std::string> gone;
    // This run's requests that the bound dropped from the file.
    std::set<std::string> bounded;
    // The queue as the file held it at the last write or read.
    rt::Dynamic onFile;

    rt::Dynamic merge(const rt::Dynamic& fileQueue, bool whole)
    {
        onFile = fileQueue;
        rt::Dynamic merged = rt::Dynamic::object();
        size_t unkept = 0;
        if (fileQueue.is_object())
            for (auto it = fileQueue.begin(); it != fileQueue.end(); ++it)
            {
                if (gone.count(it.key()))
                    continue;
                rt::Dynamic record = own.contains(it.key()) ? own[it.key()] : cleaned(it.key(), it.value());
                if (record.is_null())
                    ++unkept;
                else
                    merged[it.key()] = std::move(record);
            }
        if (unkept > 0)
            rt::trace("Kept requests: " + std::to_string(unkept) + " that are not kept across runs dropped");
        std::vector<std::string> takenOut;
        for (auto it = own.begin(); it != own.end(); ++it)
            if (merged.contains(it.key()))
                continue;
            else if (whole && ownWritten.count(it.key()))
                takenOut.push_back(it.key());
            else
                merged[it.key()] = it.value();
        for (const std::string& id : takenOut)
        {
            own.erase(id);
            ownWritten.erase(id);
        }
        bound(merged);
        return merged.empty() && fileQueue.is_null() ? rt::Dynamic() : merged;
    }

    // Drops the oldest beyond maxKept from what the file keeps; the run's queue keeps them.
    void bound(rt::Dynamic& merged)
    {
        const size_t most = static_cast<size_t>(std::max(0, QuorAPI::maxKept));
        size_t count = 0;
        while (merged.size() > most)
        {
            const std::string id = merged.begin().key();
            merged.erase(merged.begin());
            if (own.erase(id) > 0)
                bounded.insert(id);
            ownWritten.erase(id);
            ++count;
        }
        if (count > 0)
            rt::trace("Kept requests: the oldest " + std::to_string(count) + " dropped, at most " +
                      std::to_string(QuorAPI::maxKept) + " are kept");
    }

    void written(const rt::Dynamic& value)
    {
        onFile = value;
        for (auto it = own.begin(); it != own.end(); ++it)
            if (value.is_object() && value.contains(it.key()))
                ownWritten.insert(it.key());
    }
};

KeptRequests::KeptRequests(std::shared_ptr<displaykit::SharedObject> slot)
    : slot_(std::move(slot)), queue_(std::make_shared<Queue>())
{
}

std::vector<std::shared_ptr<APIPacket>>
KeptRequests::open(bool withService, const std::map<std::string, std::shared_ptr<APIPacket>>& queued)
{
    Queue& queue = *queue_;
    if (withService)
        for (const auto& [id, packet] : queued)
            if (!queue.own.contains(id) && !(queue.onFile.is_object() && queue.onFile.contains(id)) &&
                keepable(queue.bounded, id))
                if (rt::Dynamic record = packet->toKeptRecord(); !record.is_null())
                    queue.own[id] = std::move(record);
    std::string why;
    const displaykit::SharedObject::Claim claim =
        withService ? slot_->claim(&why) : displaykit::SharedObject::Claim::Unavailable;
    slot_->mergeOnWrite(
        kKey, [queue = queue_](const rt::Dynamic& onFile, bool whole) { return queue->merge(onFile, whole); },
        [queue = queue_](const rt::Dynamic& value) { queue->written(value); });
    writable_ = slot_->flush() == displaykit::SharedObjectFlushStatus::FLUSHED;
    if (!withService)
        return {};
    if (!writable_)
    {
        const size_t held = entries(queue.onFile);
        rt::trace("Kept requests: the save slot cannot be written, so this run resends none of them; " +
                  std::to_string(held) + (held == 1 ? " waits" : " wait") + " for a run that can write it");
        return {};
    }
    if (claim == displaykit::SharedObject::Claim::Taken)
    {
        rt::trace("The save slot is in use by another run of the game: this run keeps its own requests in "
                  "it and resends none of those kept before");
        return {};
    }
    if (claim == displaykit::SharedObject::Claim::Unavailable)
    {
        rt::trace("Kept requests are not resent in this run: the save slot's lock cannot be had (" + why +
                  ")");
        return {};
    }
    // What it sends again it keeps as its own from now on, as written, so a file it later cannot
    // read whole does not lose it; in the file's order, so the bound still drops the oldest first.
    std::vector<std::shared_ptr<APIPacket>> resend;
    rt::Dynamic own = rt::Dynamic::object();
    if (queue.onFile.is_object())
        for (auto it = queue.onFile.begin(); it != queue.onFile.end(); ++it)
            if (std::shared_ptr<APIPacket> packet = APIPacket::fromRecord(it.value()))
            {
                own[it.key()] = queue.own.contains(it.key()) ? queue.own[it.key()] : it.value();
                queue.ownWritten.insert(it.key());
                resend.push_back(std::move(packet));
            }
    for (auto it = queue.own.begin(); it != queue.own.end(); ++it)
        if (!own.contains(it.key()))
            own[it.key()] = it.value();
    queue.own = std::move(own);
    return resend;
}

void KeptRequests::keep(const APIPacket& packet)
{
    if (!keepable(queue_->bounded, packet.ID))
        return;
    rt::Dynamic record = packet.toKeptRecord();
    if (record.is_null())
        return;
    queue_->own[packet.ID] = std::move(record);
    slot_->flush();
}

void KeptRequests::drop(const std::string& id)
{
    Queue& queue = *queue_;
    const bool kept = queue.own.erase(id) > 0 || (queue.onFile.is_object() && queue.onFile.contains(id));
    queue.ownWritten.erase(id);
    if (!kept)
        return;
    queue.gone.insert(id);
    slot_->flush();
}

int KeptRequests::waiting() const
{
    return static_cast<int>(entries(queue_->onFile));
}

bool KeptRequests::holds(const std::string& id) const
{
    const rt::Dynamic& onFile = queue_->onFile;
    return onFile.is_object() && onFile.contains(id);
}

} // namespace quorlib
