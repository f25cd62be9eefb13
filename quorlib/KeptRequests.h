#pragma once
#include "quorlib/APIPacket.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace displaykit
{
class SharedObject;
}

namespace quorlib
{

// The requests that the game's save slot keeps for later runs, and every rule of keeping them.
// QuorAPI hands it the game's slot at initSave, each request it queues, and each one the service
// has taken or refused; it hands back the kept requests that the run is to send again.
//
// - Keeping: a request that carries something the player would lose (APIPacket::isKeptAcrossRuns)
//   is kept, without its secrets, from the moment it is queued until the service takes or refuses
//   it, in the slot's "packets" record, written at once. Every run of the game keeps its own so,
//   also one that shares the save folder with another run.
// - Merging: every write of the slot (these, the game's own, the exit write) takes "packets" as the
//   file holds it at that moment, read under the slot's write lock, adds what this run keeps and
//   takes out what this run has seen delivered or refused. A request this run kept (its own, and
//   those it was handed to send again) that has been written and is gone from the file was taken
//   out by another run (delivered, or dropped by the bound) and is not brought back. So neither of
//   two runs on one folder erases the other's requests or brings back a delivered one, whichever
//   quits first, and also when one is killed. When the file could not be read whole (damaged, too
//   large, not readable: the slot moved it aside), nothing is known to be taken out, and this
//   run's requests are written again; those only another run kept are in the file moved aside.
// - Cleaning and the bound: entries that are damaged, filed under another request's ID, answered or
//   not kept across runs are dropped with a trace line. The bound limits what the file keeps for
//   later runs: at most QuorAPI::maxKept stay, the newest, and a trace line counts what it dropped.
//   A request of this run that it dropped from the file is not kept again by this run, but stays
//   in the run's queue and is sent in this run; with maxKept 0 nothing is kept.
// - Resending: only the run that holds the slot's claim (the lock on its lock file) sends the kept
//   requests again: they join its queue at initSave, and at a later initSave on the same slot
//   (the claim may have come free meanwhile). A run resends none of them when another run holds
//   the claim, when no lock can be had at all, or when the slot cannot be written at initSave (a
//   read-only folder): that run could not drop what it delivers, and every later run would deliver
//   it again. Each of these says so in one trace line; the kept requests wait for a run that can.
//   A run's own new requests are always sent: it is their only chance.
// - Without a service nothing is kept or resent, and the queue is still merged, not overwritten.
class KeptRequests
{
public:
    explicit KeptRequests(std::shared_ptr<displaykit::SharedObject> slot);
    KeptRequests(const KeptRequests&) = delete;
    KeptRequests& operator=(const KeptRequests&) = delete;

    // At each initSave with this slot: keeps the requests queued so far as this run's own, claims
    // the slot when a service is configured, makes every write of the slot merge the queue and
    // writes it. The kept requests this run is to send again, oldest first; none without a service.
    std::vector<std::shared_ptr<APIPacket>>
    open(bool withService, const std::map<std::string, std::shared_ptr<APIPacket>>& queued);
    // A request queued by this run; a write of the slot keeps it.
    void keep(const APIPacket& packet);
    // A request the service took or refused: no longer kept by this run or in the file.
    void drop(const std::string& id);

    // The requests the slot's file keeps, as this run last wrote or read it.
    int waiting() const;
    // Whether the slot's file, as this run last wrote or read it, keeps the request.
    bool holds(const std::string& id) const;
    // Whether the slot could be written at the last open.
    bool writable() const { return writable_; }
    const std::shared_ptr<displaykit::SharedObject>& slot() const { return slot_; }

private:
    struct Queue;

    std::shared_ptr<displaykit::SharedObject> slot_;
    // Shared with the slot's merge, which outlives this object: the exit write comes after the
    // client's reset, and still merges what this run kept and delivered.
    std::shared_ptr<Queue> queue_;
    bool writable_ = true;
};

} // namespace quorlib
