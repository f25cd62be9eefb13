// Two runs of the game on one save folder, each in a process of its own, as when the player starts
// the game twice.
#include "quorlib/QuorAPI.h"
#include "support/OtherRun.h"
#include "support/TempStorage.h"
#include "support/TlsTestServer.h"

#include "displaykit/net/SharedObject.h"
#include "displaykit/net/SlotCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

namespace
{

using quorlib::APIPacket;
using quorlib::QuorAPI;
using testsupport::OtherRun;
using testsupport::TempStorage;
using testsupport::TestReply;
using testsupport::TlsTestServer;

class SaveFolderTest : public testsupport::WithTestPki<::testing::Test>
{
protected:
    TempStorage storage;

    void SetUp() override { QuorAPI::reset(); }
    void TearDown() override
    {
        QuorAPI::reset();
        displaykit::SharedObject::closeAll();
    }

    // A run of the game starting in this process: a fresh client, the game's slot read afresh.
    static std::shared_ptr<pxl::PxSave> startRun(const std::string& baseAddress)
    {
        QuorAPI::reset();
        displaykit::SharedObject::closeAll();
        QuorAPI::setBaseAddress(baseAddress);
        QuorAPI::caFile = pki->caFile;
        QuorAPI::timeoutMs = 1000;
        QuorAPI::retryDelay = 0;
        QuorAPI::maxSends = 2;
        QuorAPI::initialize("G1");
        auto save = std::make_shared<pxl::PxSave>();
        if (!save->bind("Zanthrop-userData"))
            throw std::runtime_error("the game's slot cannot be bound");
        QuorAPI::initSave("p1", save);
        return save;
    }

    // The game's quit: the exit write of every slot, then the client's reset.
    static void quit()
    {
        displaykit::SharedObject::flushAll();
        QuorAPI::reset();
    }

    // The end of this process's run: its claim goes with it.
    static void endProcess()
    {
        quit();
        displaykit::SharedObject::closeAll();
    }

    // Runs the client until it has nothing left to do in this run.
    static bool settle()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline)
        {
            QuorAPI::update(0.5);
            if (QuorAPI::get_exchangesRunning() == 0 && QuorAPI::get_exchangesWaiting() == 0 &&
                QuorAPI::get_reportsWaiting() == 0 && QuorAPI::Packets->empty())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    static std::string slotFile() { return displaykit::SharedObject::fileFor("", "Zanthrop-userData"); }

    static rt::Dynamic onDisk()
    {
        const std::string text = TempStorage::readFile(slotFile());
        return text.empty() ? rt::Dynamic::object() : displaykit::SlotCodec::decode(text);
    }

    // The amounts of the scores the slot's file keeps, oldest first.
    static std::vector<int> keptAmounts()
    {
        std::vector<int> amounts;
        const rt::Dynamic kept = rt::field(onDisk(), "packets");
        if (kept.is_object())
            for (const auto& [id, record] : kept.items())
                amounts.push_back(rt::Dynamic::parse(record["data"].get<std::string>())["amount"].get<int>());
        return amounts;
    }

    static std::string closedAddress()
    {
        int port = 0;
        {
            TlsTestServer closed(*pki);
            port = closed.port;
        }
        return "https://localhost:" + std::to_string(port) + "/api/";
    }

    // The amounts kept, in order of size.
    static std::vector<int> keptSet()
    {
        std::vector<int> amounts = keptAmounts();
        std::sort(amounts.begin(), amounts.end());
        return amounts;
    }

    // A score that an earlier run kept.
    static void keepEarlierScore(int amount)
    {
        pxl::PxSave earlier;
        if (!earlier.bind("Zanthrop-userData"))
            throw std::runtime_error("the game's slot cannot be bound");
        APIPacket packet;
        packet.action = "set";
        packet.object = "scores";
        packet.data = R"({"game_id":"G1","amount":)" + std::to_string(amount) + R"(,"initials":"OLD"})";
        (*earlier.data)["packets"] = {{packet.ID, packet.toKeptRecord()}};
        earlier.flush();
        displaykit::SharedObject::closeAll();
    }

    int tracesWith(const std::string& part)
    {
        int count = 0;
        for (const std::string& line : storage.traces())
            count += line.find(part) != std::string::npos ? 1 : 0;
        return count;
    }
};

TEST_F(SaveFolderTest, TwoGamesLoseNoKeptScoreAndBringNoDeliveredOneBack)
{
    const std::string unreachable = closedAddress();
    // The service takes the score an earlier run kept and fails every other, until it takes all.
    std::atomic<bool> takesAll = false;
    TlsTestServer server(*pki,
                         [&](const std::string& request)
                         {
                             return takesAll || request.find("\"amount\":1,") != std::string::npos
                                        ? TestReply::json(R"({"status":200,"data":{}})")
                                        : TestReply::http(500, "{}");
                         });
    enum class Ending
    {
        FirstQuitsFirst,
        SecondQuitsFirst,
        Together,
        SecondKilled,
        FirstKilled,
    };
    const std::vector<std::pair<const char*, Ending>> endings{
        {"the first game quits first", Ending::FirstQuitsFirst},
        {"the second game quits first", Ending::SecondQuitsFirst},
        {"the second quits just before the first, which holds the claim", Ending::Together},
        {"the second game is killed", Ending::SecondKilled},
        {"the first game is killed", Ending::FirstKilled},
    };
    for (const auto& [what, ending] : endings)
    {
        SCOPED_TRACE(what);
        takesAll = false;
        std::filesystem::remove(slotFile());
        keepEarlierScore(1);
        const size_t requestsBefore = server.requests().size();

        // The first game takes the claim, delivers the earlier score and keeps its own while the
        // service fails it.
        OtherRun first(
            [&](OtherRun& run)
            {
                std::shared_ptr<pxl::PxSave> mine = startRun(server.url("/api/"));
                QuorAPI::sendScore(5, "AAA", nullptr);
                if (!settle())
                    return 50;
                (*mine->data)["init"] = "AAA";
                mine->flush();
                run.pause();
                quit();
                return 0;
            });
        ASSERT_TRUE(first.paused());
        ASSERT_EQ(server.requests().size(), requestsBefore + 3); // the earlier score once, its own twice
        ASSERT_EQ(keptAmounts(), (std::vector<int>{5}));

        // The second game finds no service: its own score is kept at once, beside the first's, and
        // its table says so.
        OtherRun second(
            [&](OtherRun& run)
            {
                std::shared_ptr<pxl::PxSave> mine = startRun(unreachable);
                QuorAPI::sendScore(7, "BBB", nullptr);
                if (!settle())
                    return 50;
                const int kept = QuorAPI::get_keptCount();
                (*mine->data)["init"] = "BBB";
                mine->flush();
                run.pause();
                quit();
                return (kept == 2 ? 0 : 1) + (tracesWith("in use by another run") == 1 ? 0 : 2) +
                       (tracesWith("; 2 kept requests wait for a later run") == 1 ? 0 : 4);
            });
        ASSERT_TRUE(second.paused());
        EXPECT_EQ(keptSet(), (std::vector<int>{5, 7}));

        const char* lastInitials = nullptr;
        switch (ending)
        {
        case Ending::FirstQuitsFirst:
            first.resume();
            EXPECT_EQ(first.exitCode(), 0);
            EXPECT_EQ(keptSet(), (std::vector<int>{5, 7}));
            second.resume();
            lastInitials = "BBB";
            break;
        case Ending::SecondQuitsFirst:
            second.resume();
            EXPECT_EQ(second.exitCode(), 0);
            EXPECT_EQ(keptSet(), (std::vector<int>{5, 7}));
            first.resume();
            lastInitials = "AAA";
            break;
        case Ending::Together:
            second.resume();
            first.resume();
            break;
        case Ending::SecondKilled:
            second.kill();
            first.resume();
            break;
        case Ending::FirstKilled:
            first.kill();
            second.resume();
            break;
        }
        EXPECT_EQ(first.exitCode(), ending == Ending::FirstKilled ? -1 : 0);
        EXPECT_EQ(second.exitCode(), ending == Ending::SecondKilled ? -1 : 0);
        EXPECT_EQ(keptSet(), (std::vector<int>{5, 7}));
        if (lastInitials)
        {
            EXPECT_EQ(onDisk()["init"], lastInitials);
        }

        // The next run delivers both, and the earlier score is never sent again.
        takesAll = true;
        startRun(server.url("/api/"));
        ASSERT_TRUE(settle());
        endProcess();
        std::vector<int> delivered;
        const std::vector<std::string> requests = server.requests();
        for (size_t i = requestsBefore + 3; i < requests.size(); ++i)
            delivered.push_back(
                rt::Dynamic::parse(requests[i].substr(requests[i].find("\r\n\r\n") + 4))["amount"]);
        std::sort(delivered.begin(), delivered.end());
        EXPECT_EQ(delivered, (std::vector<int>{5, 7}));
        EXPECT_TRUE(keptAmounts().empty());
    }
}

// Merged, the queue keeps its bound, and a run brings back none of its own that the other run's
// bound dropped.
TEST_F(SaveFolderTest, TheMergedQueueKeepsTheNewestWithinItsBound)
{
    const std::string unreachable = closedAddress();
    // The first game keeps a full queue.
    startRun(unreachable);
    QuorAPI::maxKept = 3;
    for (int amount = 1; amount <= 3; ++amount)
        QuorAPI::sendScore(amount, "AAA", nullptr);
    ASSERT_TRUE(settle());
    OtherRun second(
        [&](OtherRun& run)
        {
            startRun(unreachable);
            QuorAPI::maxKept = 3;
            QuorAPI::sendScore(8, "BBB", nullptr);
            QuorAPI::sendScore(9, "BBB", nullptr);
            if (!settle())
                return 50;
            run.pause();
            quit();
            return tracesWith("the oldest 1 dropped, at most 3 are kept") == 2 ? 0 : 1;
        });
    ASSERT_TRUE(second.paused());
    EXPECT_EQ(keptAmounts(), (std::vector<int>{3, 8, 9}));
    endProcess();
    EXPECT_EQ(keptAmounts(), (std::vector<int>{3, 8, 9}));
    second.resume();
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(keptAmounts(), (std::vector<int>{3, 8, 9}));
}

TEST_F(SaveFolderTest, ARunWithoutAnyLockResendsNothingAndKeepsItsOwn)
{
    keepEarlierScore(1);
    // A folder where the lock file belongs: it cannot be opened, also by root.
    std::filesystem::create_directories(slotFile() + ".lock");
    TlsTestServer server(*pki);
    startRun(server.url("/api/"));
    EXPECT_EQ(tracesWith("lock cannot be had (cannot open its lock file: Is a directory)"), 1);
    EXPECT_EQ(tracesWith("in use by another run"), 0);
    QuorAPI::sendScore(4, "ABC", nullptr);
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_NE(server.requests()[0].find("\"amount\":4,"), std::string::npos);
    EXPECT_EQ(QuorAPI::get_keptCount(), 1);
    EXPECT_EQ(keptAmounts(), (std::vector<int>{1}));
}

// A run on a folder it cannot write (a disk remounted read-only) could not drop what it delivered,
// so every later run would deliver it again: it resends nothing kept, and the score reaches the
// service once, from the first run that can write the folder.
TEST_F(SaveFolderTest, ARunThatCannotWriteTheSlotResendsNothingKept)
{
    if (!testsupport::canMountReadOnly(storage.folder()))
        GTEST_SKIP() << "a read-only bind mount needs root and mount namespaces";
    startRun(closedAddress());
    QuorAPI::sendScore(3, "OLD", nullptr);
    ASSERT_TRUE(settle());
    endProcess();
    ASSERT_EQ(keptAmounts(), (std::vector<int>{3}));

    TlsTestServer server(*pki);
    auto amountsSent = [&]
    {
        std::vector<int> amounts;
        for (const std::string& request : server.requests())
            amounts.push_back(rt::Dynamic::parse(request.substr(request.find("\r\n\r\n") + 4))["amount"]);
        return amounts;
    };
    for (int run = 2; run <= 3; ++run)
    {
        SCOPED_TRACE(run);
        OtherRun readOnly(
            [&](OtherRun&)
            {
                if (!testsupport::mountReadOnly(storage.folder()))
                    return 50;
                startRun(server.url("/api/"));
                // A score of its own still goes: it has no other chance.
                if (run == 2)
                    QuorAPI::sendScore(8, "NEW", nullptr);
                if (!settle())
                    return 51;
                return (tracesWith("the save slot cannot be written, so this run resends none") == 1 ? 0
                                                                                                     : 1) +
                       (QuorAPI::get_keptCount() == 0 ? 0 : 2);
            });
        EXPECT_EQ(readOnly.exitCode(), 0);
    }
    EXPECT_EQ(amountsSent(), (std::vector<int>{8}));
    EXPECT_EQ(keptAmounts(), (std::vector<int>{3}));

    startRun(server.url("/api/"));
    ASSERT_TRUE(settle());
    endProcess();
    EXPECT_EQ(amountsSent(), (std::vector<int>{8, 3}));
    EXPECT_TRUE(keptAmounts().empty());
}

} // namespace
