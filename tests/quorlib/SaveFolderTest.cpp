// Two runs of the game on one save folder, each in a process of its own, as when the player starts
// the game twice.
#include "quorlib/QuorAPI.h"
#include "support/TempStorage.h"
#include "support/TlsTestServer.h"

#include "displaykit/net/SharedObject.h"
#include "displaykit/net/SlotCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

using quorlib::APIPacket;
using quorlib::QuorAPI;
using testsupport::TempStorage;
using testsupport::TestReply;
using testsupport::TlsTestServer;

// Another run of the game, in a child process: body runs there, and pause() hands control to the
// test until it calls resume(). The body's result is the child's exit code.
class OtherRun
{
public:
    explicit OtherRun(const std::function<int(OtherRun&)>& body)
    {
        if (pipe(up_) != 0 || pipe(down_) != 0)
            throw std::runtime_error("no pipe");
        pid_ = fork();
        if (pid_ == 0)
        {
            close(up_[0]);
            close(down_[1]);
            _exit(body(*this));
        }
        close(up_[1]);
        close(down_[0]);
    }
    ~OtherRun() { exitCode(); }
    OtherRun(const OtherRun&) = delete;
    OtherRun& operator=(const OtherRun&) = delete;

    // In the child.
    void pause()
    {
        char c = 0;
        if (write(up_[1], &c, 1) != 1 || read(down_[0], &c, 1) != 1)
            _exit(90);
    }
    // In the test: whether the child paused (false when it ended instead).
    bool paused()
    {
        char c = 0;
        return read(up_[0], &c, 1) == 1;
    }
    void resume()
    {
        char c = 0;
        ASSERT_EQ(write(down_[1], &c, 1), 1);
    }
    // Lets the child run to its end; its exit code, -1 when it did not exit.
    int exitCode()
    {
        if (pid_ <= 0)
            return code_;
        close(down_[1]);
        int status = 0;
        waitpid(pid_, &status, 0);
        close(up_[0]);
        pid_ = -1;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return code_;
    }

private:
    pid_t pid_ = -1;
    int up_[2] = {-1, -1};
    int down_[2] = {-1, -1};
    int code_ = -1;
};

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
    // The service takes the score an earlier run kept and fails every other.
    TlsTestServer server(*pki,
                         [](const std::string& request)
                         {
                             return request.find("\"amount\":1,") != std::string::npos
                                        ? TestReply::json(R"({"status":200,"data":{}})")
                                        : TestReply::http(500, "{}");
                         });
    for (const bool secondQuitsFirst : {false, true})
    {
        SCOPED_TRACE(secondQuitsFirst ? "the second game quits first" : "the first game quits first");
        std::filesystem::remove(slotFile());
        {
            pxl::PxSave earlier;
            ASSERT_TRUE(earlier.bind("Zanthrop-userData"));
            APIPacket packet;
            packet.action = "set";
            packet.object = "scores";
            packet.data = R"({"game_id":"G1","amount":1,"initials":"OLD"})";
            (*earlier.data)["packets"] = {{packet.ID, packet.toKeptRecord()}};
            ASSERT_TRUE(earlier.flush());
            displaykit::SharedObject::closeAll();
        }

        // The first game, here: it takes the claim and, queued, the earlier score.
        std::shared_ptr<pxl::PxSave> first = startRun(server.url("/api/"));
        (*first->data)["init"] = "AAA";
        OtherRun second(
            [&](OtherRun& run)
            {
                // The second game finds no service; its own score waits in memory.
                std::shared_ptr<pxl::PxSave> mine = startRun(unreachable);
                QuorAPI::sendScore(7, "BBB", nullptr);
                if (!settle())
                    return 50;
                (*mine->data)["init"] = "BBB";
                mine->flush();
                run.pause();
                quit();
                return tracesWith("of this run lost") + (tracesWith("in use by another run") == 1 ? 0 : 10);
            });
        ASSERT_TRUE(second.paused());
        EXPECT_EQ(keptAmounts(), (std::vector<int>{1})); // its start and its initials kept the queue

        // The first game delivers the earlier score and keeps its own while the service fails it.
        const size_t requestsBefore = server.requests().size();
        QuorAPI::sendScore(5, "AAA", nullptr);
        ASSERT_TRUE(settle());
        ASSERT_EQ(server.requests().size(), requestsBefore + 3); // the earlier score once, this one twice
        ASSERT_EQ(keptAmounts(), (std::vector<int>{5}));

        if (secondQuitsFirst)
        {
            second.resume();
            // The first game still holds the claim: the second's score is lost, with a trace line.
            EXPECT_EQ(second.exitCode(), 1);
            EXPECT_EQ(keptAmounts(), (std::vector<int>{5}));
            EXPECT_EQ(onDisk()["init"], "BBB");
            endProcess();
            EXPECT_EQ(keptAmounts(), (std::vector<int>{5}));
            EXPECT_EQ(onDisk()["init"], "AAA");
        }
        else
        {
            endProcess();
            EXPECT_EQ(keptAmounts(), (std::vector<int>{5}));
            second.resume();
            // The claim is free at the second game's quit: its score joins the queue.
            EXPECT_EQ(second.exitCode(), 0);
            EXPECT_EQ(keptAmounts(), (std::vector<int>{5, 7}));
            EXPECT_EQ(onDisk()["init"], "BBB");
        }
    }
}

TEST_F(SaveFolderTest, AtQuitTheOwnScoresJoinAFullQueueWithinItsBound)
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
            return tracesWith("the oldest 2 dropped, at most 3 are kept") +
                   2 * tracesWith("of this run lost");
        });
    ASSERT_TRUE(second.paused());
    endProcess();
    ASSERT_EQ(keptAmounts(), (std::vector<int>{1, 2, 3}));
    second.resume();
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_EQ(keptAmounts(), (std::vector<int>{3, 8, 9}));
}

TEST_F(SaveFolderTest, ALockFileThatCannotBeOpenedIsNoOtherRun)
{
    // A folder where the lock file belongs: it cannot be opened, also by root.
    std::filesystem::create_directories(slotFile() + ".lock");
    startRun(closedAddress());
    QuorAPI::sendScore(4, "ABC", nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(tracesWith("cannot open its lock file: Is a directory; the claim is granted"), 1);
    EXPECT_EQ(tracesWith("in use by another run"), 0);
    EXPECT_EQ(QuorAPI::get_keptCount(), 1);
    EXPECT_EQ(keptAmounts(), (std::vector<int>{4}));
}

} // namespace
