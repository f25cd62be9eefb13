// The kept queue of two runs of the game on one save slot, each in a process of its own, as when
// the player starts the game twice.
#include "quorlib/KeptRequests.h"

#include "quorlib/QuorAPI.h"
#include "runtime/Random.h"
#include "support/OtherRun.h"
#include "support/TempStorage.h"

#include "displaykit/net/SharedObject.h"
#include "displaykit/net/SlotCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using displaykit::SharedObject;
using quorlib::APIPacket;
using quorlib::KeptRequests;
using quorlib::QuorAPI;
using testsupport::OtherRun;
using testsupport::TempStorage;

// One run of the game in a process of its own, opening the game's slot as the game's initSave
// does: it claims the slot unless the other run holds the claim, and keeps, delivers and saves one
// step at a time as the test tells it. Killed, it ends with no last write, its claim with it.
class GameRun
{
public:
    // Whether it took the slot's claim at its start.
    bool holdsClaim = false;
    // The requests it may see delivered: its own, and those it was handed to send again.
    std::vector<std::string> sendable;

    GameRun() = default;
    ~GameRun() { kill(); }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    bool alive() const { return run_ && run_->running(); }

    void start()
    {
        kill();
        run_ = std::make_unique<OtherRun>(&GameRun::serve);
        sendable.clear();
        opened(run_->receive());
    }

    // A later initSave on the same slot: the claim may have come free meanwhile.
    void openAgain() { opened(ask("open")); }

    // What it answers to one step: "open", "keep", "deliver ID" or "save N".
    std::string ask(const std::string& step)
    {
        run_->send(step);
        return run_->receive();
    }

    void kill()
    {
        if (run_)
            run_->kill();
        run_.reset();
        holdsClaim = false;
    }

private:
    // The claim it holds after an opening and the requests it was handed to send again.
    void opened(const std::string& answer)
    {
        std::istringstream words(answer);
        std::string claim;
        words >> claim;
        holdsClaim = claim == "held";
        for (std::string id; words >> id;)
            if (std::find(sendable.begin(), sendable.end(), id) == sendable.end())
                sendable.push_back(id);
    }

    static int serve(OtherRun& test)
    {
        // A new process has no slot open, holds no claim, and draws request IDs of its own: the
        // random source's state it took from the test would give both runs the same.
        SharedObject::closeAll();
        rt::setRandomSource([engine = std::mt19937_64(std::random_device()())]() mutable
                            { return static_cast<double>(engine() >> 11) * 0x1.0p-53; });
        std::shared_ptr<SharedObject> slot = SharedObject::getLocal("Zanthrop-userData");
        KeptRequests kept(slot);
        auto open = [&]
        {
            std::string resend;
            for (const auto& packet : kept.open(true, {}))
                resend += " " + packet->ID;
            test.send((slot->claim() == SharedObject::Claim::Held ? "held" : "taken") + resend);
        };
        open();
        for (std::istringstream step(test.receive()); !step.str().empty();
             step = std::istringstream(test.receive()))
        {
            std::string what, argument;
            step >> what >> argument;
            if (what == "open")
                open();
            else if (what == "keep")
            {
                APIPacket packet;
                packet.action = "set";
                packet.object = "scores";
                packet.data = "{\"amount\":1}";
                kept.keep(packet);
                test.send(packet.ID);
            }
            else if (what == "deliver")
            {
                kept.drop(argument);
                test.send("done");
            }
            else
            {
                (*slot->data)["progress"] = argument;
                slot->flush();
                test.send("done");
            }
        }
        return 0;
    }

    std::unique_ptr<OtherRun> run_;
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
// for its own reasons, opens it again, or is killed and later starts again. One of them at most
// holds the slot's claim and resends what the file keeps; once the holder is killed, the other
// takes the claim at its next opening. Within the bound the file always holds exactly what either
// run kept and neither saw delivered. With a small bound it holds no more than the bound, always
// the request just kept, nothing delivered, and nothing that once left it.
TEST_F(KeptRequestsTest, TwoRunsInAnyOrderLoseNothingAndBringNothingBack)
{
    std::mt19937 random(20261229);
    int claimsPassed = 0;
    for (int round = 0; round < 60; ++round)
    {
        const bool bounded = round % 2 == 1;
        QuorAPI::maxKept = bounded ? 3 : 1000;
        // Each round starts from no save at all.
        const std::string file = SharedObject::fileFor("", "Zanthrop-userData");
        std::filesystem::remove(file);
        GameRun a, b;
        std::set<std::string> alive, delivered, left, onFile;
        std::string log;
        for (int turn = 0; turn < 30; ++turn)
        {
            GameRun& run = random() % 2 == 0 ? a : b;
            GameRun& other = &run == &a ? b : a;
            const std::string who = &run == &a ? "A" : "B";
            const bool otherHolds = other.holdsClaim;
            std::string justKept;
            switch (run.alive() ? random() % 6 : 6)
            {
            case 0:
            case 1:
                justKept = run.ask("keep");
                run.sendable.push_back(justKept);
                alive.insert(justKept);
                log += who + " keeps; ";
                break;
            case 2:
                if (!run.sendable.empty())
                {
                    const size_t at = random() % run.sendable.size();
                    const std::string id = run.sendable[at];
                    run.sendable.erase(run.sendable.begin() + static_cast<long>(at));
                    ASSERT_EQ(run.ask("deliver " + id), "done");
                    alive.erase(id);
                    delivered.insert(id);
                    log += who + " delivers; ";
                }
                break;
            case 3:
                ASSERT_EQ(run.ask("save " + std::to_string(turn)), "done");
                log += who + " saves; ";
                break;
            case 4:
            {
                const bool held = run.holdsClaim;
                run.openAgain();
                ASSERT_EQ(run.holdsClaim, !otherHolds) << log;
                claimsPassed += run.holdsClaim && !held ? 1 : 0;
                log += who + " opens the slot again" + (run.holdsClaim ? " holding the claim; " : "; ");
                break;
            }
            case 5:
                run.kill();
                log += who + " is killed; ";
                break;
            default:
                run.start();
                ASSERT_EQ(run.holdsClaim, !otherHolds) << log;
                log += who + " starts" + (run.holdsClaim ? " holding the claim; " : "; ");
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
    // The turns reached a claim that came free while the other run went on.
    EXPECT_GT(claimsPassed, 0);
}

} // namespace
