// The kept queue of two runs of the game on one save slot, each through a slot object of its own
// on the same file, as two processes have them.
#include "quorlib/KeptRequests.h"

#include "quorlib/QuorAPI.h"
#include "support/TempStorage.h"

#include "displaykit/net/SharedObject.h"
#include "displaykit/net/SlotCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{

using displaykit::SharedObject;
using quorlib::APIPacket;
using quorlib::KeptRequests;
using quorlib::QuorAPI;
using testsupport::TempStorage;

// One run: its own slot object on the game's file, its kept queue, and the requests it may see
// delivered (its own, and those it was handed to send again).
struct GameRun
{
    std::shared_ptr<SharedObject> slot;
    std::unique_ptr<KeptRequests> kept;
    std::vector<std::string> sendable;

    void start()
    {
        // A fresh opening reads the file again, as a new process does.
        SharedObject::closeAll();
        slot = SharedObject::getLocal("Zanthrop-userData");
        kept = std::make_unique<KeptRequests>(slot);
        sendable.clear();
        for (const auto& packet : kept->open(true, {}))
            sendable.push_back(packet->ID);
    }
};

std::set<std::string> keptOnFile(const std::string& file)
{
    std::set<std::string> ids;
    const std::string text = TempStorage::readFile(file);
    if (text.empty())
        return ids; // nothing written yet
    const rt::Dynamic record = displaykit::SlotCodec::decode(text);
    if (const rt::Dynamic& queue = rt::field(record, "packets"); queue.is_object())
        for (auto it = queue.begin(); it != queue.end(); ++it)
            ids.insert(it.key());
    return ids;
}

class KeptRequestsTest : public ::testing::Test
{
protected:
    TempStorage storage;
    int savedMaxKept = QuorAPI::maxKept;

    void TearDown() override
    {
        QuorAPI::maxKept = savedMaxKept;
        SharedObject::closeAll();
    }
};

// Random turns of two runs: each keeps requests, sees some of them delivered, writes the slot
// for its own reasons, and the second one ends abruptly and starts again. Within the bound the
// file always holds exactly what either run kept and neither saw delivered. With a small bound
// it holds no more than the bound, always the request just kept, nothing delivered, and nothing
// that once left it.
TEST_F(KeptRequestsTest, TwoRunsInAnyOrderLoseNothingAndBringNothingBack)
{
    std::mt19937 random(20261229);
    for (int round = 0; round < 60; ++round)
    {
        const bool bounded = round % 2 == 1;
        QuorAPI::maxKept = bounded ? 3 : 1000;
        // Each round starts from no save at all.
        std::filesystem::remove(SharedObject::fileFor("", "Zanthrop-userData"));
        GameRun a, b;
        a.start();
        b.start();
        const std::string file = a.slot->get_fileName();
        std::set<std::string> alive, delivered, left, onFile;
        std::string log;
        for (int turn = 0; turn < 30; ++turn)
        {
            GameRun& run = random() % 2 == 0 ? a : b;
            const char* who = &run == &a ? "A" : "B";
            std::string justKept;
            switch (random() % 5)
            {
            case 0:
            case 1:
            {
                APIPacket packet;
                packet.action = "set";
                packet.object = "scores";
                packet.data = "{\"amount\":" + std::to_string(turn) + "}";
                run.kept->keep(packet);
                run.sendable.push_back(packet.ID);
                alive.insert(packet.ID);
                justKept = packet.ID;
                log += std::string(who) + " keeps; ";
                break;
            }
            case 2:
                if (!run.sendable.empty())
                {
                    const size_t at = random() % run.sendable.size();
                    const std::string id = run.sendable[at];
                    run.sendable.erase(run.sendable.begin() + static_cast<long>(at));
                    run.kept->drop(id);
                    alive.erase(id);
                    delivered.insert(id);
                    log += std::string(who) + " delivers; ";
                }
                break;
            case 3:
                (*run.slot->data)["progress"] = turn;
                run.slot->flush();
                log += std::string(who) + " saves; ";
                break;
            default:
                // Killed: no last write, and a new run on the same file.
                b.kept.reset();
                b.slot.reset();
                b.start();
                log += "B starts again; ";
                break;
            }
            SCOPED_TRACE(log);
            const std::set<std::string> now = keptOnFile(file);
            if (!bounded)
            {
                ASSERT_EQ(now, alive);
            }
            else
            {
                ASSERT_LE(now.size(), 3u);
                if (!justKept.empty())
                {
                    ASSERT_TRUE(now.count(justKept));
                }
                for (const std::string& id : now)
                {
                    ASSERT_TRUE(alive.count(id)) << "a delivered request on file";
                    ASSERT_FALSE(left.count(id)) << "a request that left the file came back";
                }
            }
            for (const std::string& id : onFile)
                if (!now.count(id))
                    left.insert(id);
            onFile = now;
            ASSERT_TRUE(std::none_of(now.begin(), now.end(),
                                     [&](const std::string& id) { return delivered.count(id); }));
        }
    }
}

} // namespace
