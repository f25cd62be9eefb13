/*
 * Drives the score client QuorAPI against loopback TLS servers, closed ports and slot files in a
 * temporary folder, and checks its requests, answers, retries and what it keeps for later runs.
 * The client's state is static, so the fixture resets it around each test and captures its trace
 * output. A typical test calls connect() or beginRun(), starts an operation, then pumps update()
 * until a condition holds, as update() is what moves exchanges on and brings answers to callbacks.
 * beginRun() plays a new process over the same folder, and keptOnDisk() and keptAmounts() read
 * back what such a run left in its file.
 */
#include "quorlib/QuorAPI.h"
#include "runtime/Error.h"
#include "runtime/Random.h"
#include "runtime/Trace.h"
#include "support/HangingLookUp.h"
#include "support/TempStorage.h"
#include "support/TlsTestServer.h"

#include "displaykit/net/SharedObject.h"
#include "displaykit/net/SlotCodec.h"

#include <gtest/gtest.h>

#include <netdb.h>
#include <sys/file.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <regex>
#include <thread>
#include <unistd.h>

namespace
{

using quorlib::APIPacket;
using quorlib::QuorAPI;
using testsupport::TestReply;
using testsupport::TlsTestServer;

// One captured trace call, turned to text at once. A call without a position leaves line at 0, and
// method and extra empty; extra holds the position's custom parameters in their order.
struct TraceLine
{
    std::string value;
    int line = 0;
    std::string method;
    std::vector<std::string> extra;
};

// What a callback was given. A null value is a legitimate result (no answer came), so called tells
// it apart from a callback that has not run, and calls shows that it ran exactly once.
struct Answer
{
    bool called = false;
    int calls = 0;
    rt::Dynamic value;
};

class QuorAPITest : public testsupport::WithTestPki<::testing::Test>
{
protected:
    testsupport::TempStorage storage;
    // Guards traced, so that a trace may arrive from any thread while a test reads the list. It is
    // not recursive: code that holds it must not call traces() or a helper built on traces(), such
    // as tracesWith() or allTraceText().
    std::mutex traceLock;
    std::vector<TraceLine> traced;
    rt::TraceFunction previousTrace;

    void SetUp() override
    {
        QuorAPI::reset();
        previousTrace = rt::setTraceFunction(
            [this](const rt::Dynamic& value, const rt::PosInfos* pos)
            {
                // The line is built in full before the lock is taken, so the lock covers no more
                // than the append.
                TraceLine line{rt::asText(value), pos ? pos->lineNumber : 0, pos ? pos->methodName : "", {}};
                if (pos)
                    for (const rt::Dynamic& extra : pos->customParams)
                        line.extra.push_back(rt::asText(extra));
                std::lock_guard guard(traceLock);
                traced.push_back(line);
            });
    }

    void TearDown() override
    {
        // The client is reset while the capture is still installed, so whatever the reset traces
        // lands in traced. The trace function holds this fixture's address and has to be taken out
        // before the fixture goes away.
        QuorAPI::reset();
        rt::setTraceFunction(previousTrace);
    }

    // A client set up for the loopback server, with short time-outs and immediate resends.
    void connect(TlsTestServer& server, const std::string& gameID = "G1")
    {
        // The address and the limits are in place before initialize() starts the client. The
        // player ID is passed here, so request bodies carry p1 instead of a generated one. No
        // named slot is attached; tests that need one call initSave() themselves.
        QuorAPI::setBaseAddress(server.url("/api/"));
        QuorAPI::caFile = pki->caFile;
        QuorAPI::timeoutMs = 1000;
        QuorAPI::retryDelay = 0;
        QuorAPI::initialize(gameID, "p1");
    }

    // Runs frames (half a second of game time each) until done() or a few seconds have passed.
    static bool pump(const std::function<bool()>& done, double elapsed = 0.5)
    {
        // The limit is in real time, while elapsed is game time handed to the client. With an
        // elapsed of 0 the client's timer does not advance, so no resend starts however long the
        // loop runs; tests use this to look at the state right after a first failure or while an
        // exchange is under way.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline)
        {
            QuorAPI::update(elapsed);
            // Tested after the update, so at least one update runs even when the condition already
            // holds.
            if (done())
                return true;
            // The servers and the exchanges need real time to get on; without the pause the loop
            // would spin through updates.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    static bool idle()
    {
        // Speaks of exchanges alone. A packet that waits for its next try has none, so a test that
        // needs the end of the work also checks that Packets is empty, as settle() does.
        return QuorAPI::get_exchangesRunning() == 0 && QuorAPI::get_exchangesWaiting() == 0;
    }

    static APIPacket::Callback record(Answer& answer)
    {
        // The callback keeps a reference, so the Answer has to outlive the exchange, and a vector
        // of them must not grow once its elements are recorded.
        return [&answer](const rt::Dynamic& value)
        {
            answer.called = true;
            ++answer.calls;
            answer.value = value;
        };
    }

    std::vector<TraceLine> traces()
    {
        // Hands out a copy made under the lock, so callers can walk it while further lines arrive.
        std::lock_guard guard(traceLock);
        return traced;
    }

    bool traceHas(const std::string& value, int line)
    {
        for (const TraceLine& t : traces())
            if (t.value == value && t.line == line)
                return true;
        return false;
    }

    // One run of the game over the test's save folder, as a new process would start it: a fresh
    // client for the address, and the game's slot read afresh from its file.
    std::shared_ptr<pxl::PxSave> beginRun(const std::string& baseAddress, const std::string& caFile = "")
    {
        // The client is reset before the slots are closed, so it is done with the old run's save
        // first. Closing the slots makes the bind below read the file again instead of finding the
        // record still open in memory.
        QuorAPI::reset();
        displaykit::SharedObject::closeAll();
        QuorAPI::setBaseAddress(baseAddress);
        QuorAPI::caFile = caFile.empty() ? pki->caFile : caFile;
        QuorAPI::timeoutMs = 1000;
        QuorAPI::retryDelay = 0;
        // Two tries for each packet. Several tests count on it: a request that keeps failing
        // reaches the server twice, and an unreachable host is looked up twice.
        QuorAPI::maxSends = 2;
        QuorAPI::initialize("G1");
        auto save = std::make_shared<pxl::PxSave>();
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(save->bind("Zanthrop-userData"));
        QuorAPI::initSave("p1", save);
        return save;
    }

    // Runs the client until it has nothing left to do in this run.
    static bool settle()
    {
        // An empty queue does not mean that everything was delivered. Packets whose tries are
        // spent, or that are left when sending stops, leave the queue too and remain in the slot's
        // file, so tests look at keptAmounts() after this to tell the cases apart.
        return pump([] { return idle() && QuorAPI::Packets->empty() && QuorAPI::get_reportsWaiting() == 0; });
    }

    static std::string slotFile() { return displaykit::SharedObject::fileFor("", "Zanthrop-userData"); }

    // The packets the slot's file keeps, as the next run would read them.
    static rt::Dynamic keptOnDisk()
    {
        // Reads the file itself and not the open slot's memory, so it shows what has really been
        // written. No file text, or an entry that is not a map, counts as nothing kept, and
        // callers can iterate the result without a check.
        const std::string text = testsupport::TempStorage::readFile(slotFile());
        if (text.empty())
            return rt::Dynamic::object();
        rt::Dynamic packets = rt::field(displaykit::SlotCodec::decode(text), "packets");
        return packets.is_object() ? packets : rt::Dynamic::object();
    }

    // The amounts of the kept scores, oldest first.
    static std::vector<int> keptAmounts()
    {
        // A record holds its request body as text in "data", so that text is parsed a second time:
        // a body of {"game_id":"G1","amount":5,"initials":"ABC"} gives 5. It suits tests whose
        // kept packets are scores, as other requests have no amount to read.
        std::vector<int> amounts;
        const rt::Dynamic kept = keptOnDisk();
        for (const auto& [id, record] : kept.items())
            amounts.push_back(
                rt::field(rt::Dynamic::parse(record["data"].get<std::string>()), "amount").get<int>());
        return amounts;
    }

    static std::vector<std::string> bodies(TlsTestServer& server)
    {
        // The body starts after the blank line that ends the headers, hence the 4 characters
        // skipped.
        std::vector<std::string> found;
        for (const std::string& request : server.requests())
            found.push_back(request.substr(request.find("\r\n\r\n") + 4));
        return found;
    }

    // How many trace lines hold the text.
    int tracesWith(const std::string& part)
    {
        // Counts lines and not occurrences: the value and its extras are joined with "|" first, so
        // a line that holds the text in both still counts once.
        int count = 0;
        for (const TraceLine& t : traces())
        {
            std::string all = t.value;
            for (const std::string& extra : t.extra)
                all += "|" + extra;
            count += all.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    void clearTraces()
    {
        std::lock_guard guard(traceLock);
        traced.clear();
    }

    static int closedPort()
    {
        // The port number is read before the server is destroyed at the return. After that nothing
        // listens on it, and a connection to it is refused at once instead of timing out.
        TlsTestServer closed(*pki);
        return closed.port;
    }

    // Every text that went to the trace output, joined.
    std::string allTraceText()
    {
        std::string all;
        for (const TraceLine& t : traces())
        {
            all += t.value + "|";
            for (const std::string& extra : t.extra)
                all += extra + "|";
        }
        return all;
    }
};

TEST_F(QuorAPITest, IdentifiersAndDates)
{
    using namespace std::chrono;
    // Times are cut to whole seconds and not rounded: 1700000000123456 microseconds gives
    // 1700000000, and 9999999999999000, a millisecond short of the next second, still gives
    // 9999999999.
    struct DateCase
    {
        int64_t micros;
        const char* text;
    };
    for (const DateCase& c : std::vector<DateCase>{{1000000000000000, "1000000000"},
                                                   {1700000000123456, "1700000000"},
                                                   {9999999999999000, "9999999999"},
                                                   {1500000000000500, "1500000000"}})
        EXPECT_EQ(QuorAPI::getDate(sys_time<microseconds>(microseconds(c.micros))), c.text);
    EXPECT_EQ(QuorAPI::getDate().size(), 10u);

    std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    for (double r : {0.0, 0.4999, 0.5, 0.99999999})
    {
        // A constant source leaves the clock as the one changing input. The earlier source is put
        // back before anything is checked, so a failed check cannot leave the constant in place
        // for later tests.
        rt::RandomSource previous = rt::setRandomSource([r] { return r; });
        std::string guid = QuorAPI::generateGUID();
        rt::setRandomSource(previous);
        EXPECT_TRUE(std::regex_match(guid, form)) << guid;
        char head[16];
        // The first 8 hex digits of a GUID are the time in seconds. The clock is read again after
        // the GUID is made, so this value is equal to the GUID's or, past a second boundary, one
        // more; the two checks below allow just that.
        std::snprintf(head, sizeof head, "%08llx", std::stoull(QuorAPI::getDate()));
        // The clock may just have moved to the next second.
        EXPECT_LE(std::stoull(guid.substr(0, 8), nullptr, 16), std::stoull(head, nullptr, 16));
        EXPECT_GE(std::stoull(guid.substr(0, 8), nullptr, 16) + 1, std::stoull(head, nullptr, 16));
        // The digit at index 19 takes one of four values, one for each quarter of the random
        // range: 0.0 gives 8, 0.4999 gives 9, 0.5 gives a and 0.99999999 gives b.
        EXPECT_EQ(guid[19], r < 0.5 ? (r < 0.25 ? '8' : '9') : (r < 0.75 ? 'a' : 'b')) << guid;
    }
    EXPECT_NE(QuorAPI::generateGUID(), QuorAPI::generateGUID());
    EXPECT_EQ(APIPacket().toString(), "APIPacket");
}

TEST_F(QuorAPITest, InitializeOnceWithAThrowAwaySlotThatIsNeverWritten)
{
    QuorAPI::setBaseAddress("https://example.test/api/");
    QuorAPI::initialize("G1");
    EXPECT_TRUE(QuorAPI::initialized);
    // No player ID was passed, so one is generated: 32 hex digits and 4 hyphens. It also becomes
    // part of the slot's name.
    EXPECT_EQ(QuorAPI::playerID.size(), 36u);
    ASSERT_TRUE(QuorAPI::Save);
    EXPECT_EQ(QuorAPI::Save->name, "G1" + QuorAPI::playerID);
    ASSERT_TRUE(QuorAPI::Packets);
    EXPECT_TRUE(QuorAPI::Packets->empty());
    ASSERT_TRUE(QuorAPI::Timer);
    EXPECT_TRUE(QuorAPI::Timer->active);
    EXPECT_EQ(QuorAPI::Timer->loops, 0);
    EXPECT_EQ(QuorAPI::Timer->time, 0.5);
    EXPECT_EQ(QuorAPI::URL, "https://example.test/api/2.0");

    auto timer = QuorAPI::Timer;
    auto packets = QuorAPI::Packets;
    std::string player = QuorAPI::playerID;
    // A second initialize() changes nothing, not even with another game and player. Comparing the
    // pointers shows that the timer and the queue are the same objects and were not rebuilt with
    // equal contents.
    QuorAPI::initialize("G2", "other");
    EXPECT_EQ(QuorAPI::gameID, "G1");
    EXPECT_EQ(QuorAPI::playerID, player);
    EXPECT_EQ(QuorAPI::Timer, timer);
    EXPECT_EQ(QuorAPI::Packets, packets);

    (*QuorAPI::Save->data)["anything"] = 1;
    displaykit::SharedObject::flushAll();
    // Only the slot written above at exit; initialize itself wrote nothing.
    EXPECT_TRUE(std::filesystem::exists(displaykit::SharedObject::fileFor("", "G1" + player)));
}

TEST_F(QuorAPITest, InitializeWithAPlayerIdIgnoresAQueueStoredInItsSlot)
{
    // The name is the game ID followed by the player ID, the one initialize() builds for its own
    // slot. A well-formed packet waits there, yet the queue starts empty: kept packets are taken
    // up by initSave() and not by initialize().
    pxl::PxSave stored;
    ASSERT_TRUE(stored.bind("G1p1"));
    auto packet = std::make_shared<APIPacket>();
    (*stored.data)["packets"] = {{packet->ID, packet->toRecord()}};
    stored.flush();

    QuorAPI::initialize("G1", "p1");
    EXPECT_EQ(QuorAPI::playerID, "p1");
    EXPECT_EQ(QuorAPI::Save->name, "G1p1");
    EXPECT_TRUE(QuorAPI::Packets->empty());
}

TEST_F(QuorAPITest, InitSaveTakesOnlyWellFormedQueuedPackets)
{
    QuorAPI::setBaseAddress("https://example.test/api/");
    QuorAPI::initialize("G1", "p1");
    // Set to a signed-in state so that the checks after initSave() show it was cleared, and did
    // not merely find the defaults.
    QuorAPI::UserNo = 7;
    QuorAPI::LoggedIn = true;

    auto save = std::make_shared<pxl::PxSave>();
    ASSERT_TRUE(save->bind("Zanthrop-userData"));
    auto good = std::make_shared<APIPacket>();
    good->action = "set";
    good->object = "scores";
    good->data = "{}";
    good->packetStatus = APIPacket::FAILED;
    good->timeSent = 12;
    // Each damaged record is the good one with a single fault, so each rule is tested alone: a
    // text where a number belongs, a missing field, and a status beyond the 32-bit range. In the
    // map below, "d" is no record at all and "elsewhere" holds a good record under a key that is
    // not its ID. Of the six entries, one is taken.
    rt::Dynamic wrongType = good->toRecord();
    wrongType["timeSent"] = "12";
    rt::Dynamic missing = good->toRecord();
    missing.erase("usesData");
    rt::Dynamic tooLarge = good->toRecord();
    tooLarge["packetStatus"] = 5000000000LL;
    (*save->data)["user"] = {{"user_id", 3}};
    (*save->data)["jwt"] = "old";
    (*save->data)["seen"] = true;
    (*save->data)["packets"] = {
        {good->ID, good->toRecord()},   {"a", wrongType}, {"b", missing}, {"c", tooLarge}, {"d", 5},
        {"elsewhere", good->toRecord()}};
    ASSERT_TRUE(save->flush());

    QuorAPI::initSave("p2", save);
    EXPECT_EQ(QuorAPI::playerID, "p2");
    EXPECT_EQ(QuorAPI::Save, save);
    EXPECT_EQ(QuorAPI::UserNo, -1);
    EXPECT_FALSE(QuorAPI::LoggedIn);
    EXPECT_TRUE(QuorAPI::User.is_null());
    ASSERT_EQ(QuorAPI::Packets->size(), 1u);
    // The packet comes back field for field, its failed status and send time included. A callback
    // cannot be stored, so a packet from an earlier run has nobody to answer.
    const APIPacket& kept = *QuorAPI::Packets->at(good->ID);
    EXPECT_EQ(kept.toRecord(), good->toRecord());
    EXPECT_FALSE(kept.callback);

    // The slot was written, privately.
    std::string file = displaykit::SharedObject::fileFor("", "Zanthrop-userData");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(testsupport::TempStorage::modeOf(file), 0600u);
    // The user record stays; the token an earlier version kept does not, nor the damaged entries.
    EXPECT_EQ((*save->data)["user"], (rt::Dynamic{{"user_id", 3}}));
    EXPECT_TRUE((*save->data)["jwt"].is_null());
    EXPECT_EQ((*save->data)["seen"], true);
    EXPECT_EQ(rt::field(*save->data, "packets").size(), 1u);
    // Searches the raw text, so the old token is shown to be gone from the file as well as from
    // the record in memory.
    EXPECT_EQ(testsupport::TempStorage::readFile(file).find("old"), std::string::npos);

    // A queue entry that is not a map, or none at all, leaves the queue alone.
    auto queue = QuorAPI::Packets;
    for (rt::Dynamic value : {rt::Dynamic::array({1, 2}), rt::Dynamic("x"), rt::Dynamic()})
    {
        // Starts from the slot's current record and spoils the packets entry alone, then writes
        // that to the file, so initSave() has to cope with what another writer left there.
        rt::Dynamic onFile = *save->data;
        onFile["packets"] = value;
        if (value.is_null())
            onFile.erase("packets");
        testsupport::TempStorage::writeFile(file, displaykit::SlotCodec::encode(onFile));
        QuorAPI::initSave("p3", save);
        EXPECT_EQ(QuorAPI::Packets, queue);
        ASSERT_EQ(queue->size(), 1u);
    }
}

TEST_F(QuorAPITest, BaseAddressMustBeHttpsEndingInApi)
{
    struct Case
    {
        const char* address;
        const char* fault;
    };
    // Each address breaks the rule in its own way; a missing final slash is enough. The last one
    // has both a query and a fragment, and the fragment is the fault that gets named.
    for (const Case& c :
         {Case{"http://example.test/api/", "Only https"}, Case{"https://example.test/", "/api/"},
          Case{"https://example.test/api", "/api/"}, Case{"example.test/api/", "Only https"},
          Case{"https://example.test/api/?x=1", "must not hold a query"},
          Case{"https://example.test/api/#x", "must not hold a fragment"},
          Case{"https://example.test/api/?x#y", "must not hold a fragment"}})
    {
        try
        {
            QuorAPI::setBaseAddress(c.address);
            // Reached when setBaseAddress() accepts the address without throwing, which would
            // otherwise pass unnoticed.
            ADD_FAILURE() << c.address;
        }
        catch (const rt::Error& error)
        {
            EXPECT_NE(std::string(error.what()).find("must be an https address"), std::string::npos);
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
        }
    }
    // Seven refused addresses have left no trace of themselves: a refused address is not stored,
    // not even in part.
    EXPECT_TRUE(QuorAPI::URL.empty());
    QuorAPI::setBaseAddress("https://127.0.0.1:8443/api/");
    EXPECT_EQ(QuorAPI::URL, "https://127.0.0.1:8443/api/2.0");
    // Emptied so that the blocks below start without an address and take theirs from the
    // environment variable.
    QuorAPI::URL.clear();

    // An address with a fragment would send every request to the base path and take its answer
    // for success: no request leaves, and the caller hears back with no answer.
    {
        TlsTestServer server(*pki);
        QuorAPI::caFile = pki->caFile;
        setenv(QuorAPI::SERVICE_URL_VARIABLE, server.url("/api/#x").c_str(), 1);
        QuorAPI::initialize("G1");
        // The variable is set around initialize() alone. Left in the environment, it would reach
        // the tests that run after this one.
        unsetenv(QuorAPI::SERVICE_URL_VARIABLE);
        Answer answer;
        QuorAPI::sendScore(5, "ABC", record(answer));
        ASSERT_TRUE(pump([&] { return answer.called; }));
        EXPECT_TRUE(answer.value.is_null());
        EXPECT_EQ(server.connections(), 0);
        QuorAPI::reset();
    }

    setenv(QuorAPI::SERVICE_URL_VARIABLE, "https://scores.example.test:8443/v/api/", 1);
    QuorAPI::initialize("G1");
    EXPECT_EQ(QuorAPI::URL, "https://scores.example.test:8443/v/api/2.0");
    QuorAPI::reset();

    // Misconfigured: every request fails at once and its caller still hears back.
    setenv(QuorAPI::SERVICE_URL_VARIABLE, "http://scores.example.test/api/", 1);
    QuorAPI::initialize("G1");
    unsetenv(QuorAPI::SERVICE_URL_VARIABLE);
    EXPECT_TRUE(QuorAPI::URL.empty());
    // The trace has to name the variable, so that whoever set it can tell which setting was turned
    // down.
    EXPECT_NE(allTraceText().find(QuorAPI::SERVICE_URL_VARIABLE), std::string::npos);
    Answer answer;
    QuorAPI::getScores(record(answer));
    ASSERT_TRUE(pump([&] { return answer.called; }));
    EXPECT_TRUE(answer.value.is_null());
    EXPECT_TRUE(QuorAPI::Packets->empty());
}

TEST_F(QuorAPITest, EachOperationSendsItsExactRequest)
{
    TlsTestServer server(*pki);
    // The quote in the game ID has to arrive escaped, as G\"1, in each body that carries it.
    connect(server, "G\"1");
    std::string host = "Host: localhost:" + std::to_string(server.port) + "\r\n";
    auto achievement = std::make_shared<quorlib::APIPlayerAchieve>();
    achievement->ID = 9;
    achievement->earned = 0.5;

    struct Case
    {
        const char* name;
        std::function<void()> call;
        std::string path;
        std::string body; // a regular expression
    };
    // The bodies pin the order of the keys as well as their values. A password goes out as 40 hex
    // digits and not as typed. The second event's value, 1e300 * 1e10, overflows to infinity,
    // which JSON cannot express, so null is sent in its place.
    const std::vector<Case> cases = {
        {"sendScore", [] { QuorAPI::sendScore(1234, "ABC", nullptr); }, "set/scores",
         R"(\{"game_id":"G\\"1","amount":1234,"initials":"ABC"\})"},
        {"login", [] { QuorAPI::login("bob\n", "", nullptr); }, "login/user",
         R"(\{"username":"bob\\n","password":"da39a3ee5e6b4b0d3255bfef95601890afd80709"\})"},
        {"login", [] { QuorAPI::login("bob", "abc", nullptr); }, "login/user",
         R"(\{"username":"bob","password":"a9993e364706816aba3e25717850c26c9cd0d89d"\})"},
        {"checkUser", [] { QuorAPI::checkUser(std::string("t\x01\x7f", 3), nullptr); }, "check/user",
         "\\{\"token\":\"t\\\\u0001\x7f\"\\}"},
        {"getScores", [] { QuorAPI::getScores(nullptr); }, "get/scores", R"(\{"game_id":"G\\"1"\})"},
        // Signed in: without a token it would wait for one.
        {"sendAchieve",
         [&]
         {
             QuorAPI::Token = "t-9";
             QuorAPI::UserNo = 5;
             QuorAPI::sendAchieve(achievement, nullptr);
         },
         "give-achieve/user",
         R"(\{"earned":0.5,"game_id":"G\\"1","token":"t-9","achieve_id":9,"user_id":5\})"},
        {"sendEvent", [] { QuorAPI::sendEvent("start"); }, "add/event",
         R"(\{"game_id":"G\\"1","event_name":"start","event_time":"[0-9]{10}","player_id":"p1","value":0\})"},
        {"sendEvent", [] { QuorAPI::sendEvent("x", 1e300 * 1e10); }, "add/event",
         R"(\{"game_id":"G\\"1","event_name":"x","event_time":"[0-9]{10}","player_id":"p1","value":null\})"},
        {"sendDeath", [] { QuorAPI::sendDeath(3, 10, 20); }, "add/death",
         R"(\{"game_id":"G\\"1","y_pos":20,"player_id":"p1","room":3,"x_pos":10,"death_time":"[0-9]{10}"\})"},
    };
    size_t seen = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.call();
        ASSERT_EQ(QuorAPI::Packets->size(), 1u);
        // Refers to the object in the queue and has to be read before the pump below: once the
        // answer is in, the packet leaves the queue and the reference no longer holds.
        const APIPacket& packet = *QuorAPI::Packets->begin()->second;
        EXPECT_EQ(packet.packetStatus, APIPacket::SENT);
        EXPECT_NEAR(packet.timeSent, std::stoll(QuorAPI::getDate()), 1);
        EXPECT_EQ(packet.usesData, std::string(c.name) == "login" || std::string(c.name) == "checkUser" ||
                                       std::string(c.name) == "getScores");
        ASSERT_TRUE(pump([&] { return idle() && QuorAPI::Packets->empty(); }));
        auto requests = server.requests();
        ASSERT_EQ(requests.size(), ++seen);
        const std::string& request = requests.back();
        size_t split = request.find("\r\n\r\n");
        std::string head = request.substr(0, split + 4);
        std::string body = request.substr(split + 4);
        // The whole head is matched, so an extra, missing or reordered header fails the test. The
        // ref value changes with each send, so it is matched by its shape: 13 digits starting with
        // 1, with up to three decimals. Content-Length must be the body's size in bytes.
        std::regex expectedHead("POST /api/2\\.0/" + c.path +
                                "\\?ref=1[0-9]{12}(\\.[0-9]{1,3})? HTTP/1\\.1\r\n" + host +
                                "Content-Type: application/json; charset=utf-8\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n");
        EXPECT_TRUE(std::regex_match(head, expectedHead)) << head;
        EXPECT_TRUE(std::regex_match(body, std::regex(c.body))) << body;
        EXPECT_TRUE(rt::Dynamic::accept(body));
    }
    EXPECT_TRUE(traceHas("sending!", 259));
    EXPECT_EQ(traces().front().value, "sending!");
}

TEST_F(QuorAPITest, AnswersAndTheSignedInUser)
{
    // The handler reads body while the test sets it between cases, so both sides take this lock.
    std::mutex replyLock;
    std::string body;
    TlsTestServer server(*pki,
                         [&](const std::string&)
                         {
                             std::lock_guard guard(replyLock);
                             return TestReply::json(body);
                         });
    connect(server);
    auto save = std::make_shared<pxl::PxSave>();
    ASSERT_TRUE(save->bind("Zanthrop-userData"));
    (*save->data)["guid"] = "p1";
    QuorAPI::initSave("p1", save);
    std::string file = displaykit::SharedObject::fileFor("", "Zanthrop-userData");

    struct Case
    {
        const char* body;
        const char* callbackGets; // text of the parsed answer, "null" for none
        int traceLine;            // 0: no trace of the answer
        int32_t userNo;
        bool loggedIn;
    };
    // The order matters, because the signed-in user carries over from case to case. The number
    // 200.0 counts as success and the text "200" does not, so user 5 in that answer is not taken
    // and 12 stays. A user_id given as the text "17" reads as 0, and 12.9 is cut to 12. Signing in
    // needs just a token or a user in the answer.
    const std::vector<Case> cases = {
        {R"({"status":200,"data":{"scores":[{"initials":"ABC","amount":5}]}})",
         R"({"status":200,"data":{"scores":[{"initials":"ABC","amount":5}]}})", 0, -1, false},
        {R"({"status":200,"data":{"jwt":"tok-secret"}})", nullptr, 0, -1, true},
        {R"({"status":200.0,"data":{"user":{"user_id":42,"name":"Ann"}}})", nullptr, 0, 42, true},
        {R"({"status":200,"data":{"user":{"user_id":"17"}}})", nullptr, 0, 0, true},
        {R"({"status":200,"data":{"user":{"user_id":12.9}}})", nullptr, 0, 12, true},
        {R"({"status":"200","data":{"user":{"user_id":5},"jwt":"tok-secret"}})", nullptr, 186, 12, true},
        {R"({"status":500,"data":{"password":"pw-secret"}})", nullptr, 186, 12, true},
        {"5", "5", 186, 12, true},
        {R"({"status":200})", nullptr, 0, 12, true},
        {R"({"status":200,"data":null})", nullptr, 0, 12, true},
        {"null", "null", 0, 12, true},
        {"not json {\"token\":\"tok-secret\"", "null", 164, 12, true},
        {"", "null", 164, 12, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        {
            std::lock_guard guard(replyLock);
            body = c.body;
        }
        // Without the old file, finding this packet's ID below proves that the slot was written
        // for this very score.
        std::filesystem::remove(file);
        size_t tracesBefore = traces().size();
        Answer answer;
        QuorAPI::sendScore(1, "AAA", record(answer));
        // Read straight after the call, while the packet is still queued. The check that follows
        // comes before any update, so the score is already on disk before its answer can be
        // handled.
        const std::string id = QuorAPI::Packets->begin()->first;
        EXPECT_NE(testsupport::TempStorage::readFile(file).find(id), std::string::npos);
        ASSERT_TRUE(pump([&] { return answer.called && idle(); }));
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(rt::asText(answer.value), c.callbackGets ? c.callbackGets : c.body);
        EXPECT_TRUE(QuorAPI::Packets->empty());
        EXPECT_EQ(QuorAPI::UserNo, c.userNo);
        EXPECT_EQ(QuorAPI::LoggedIn, c.loggedIn);
        // Whatever the answer, its packet is no longer kept on disk.
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(testsupport::TempStorage::readFile(file).find(id), std::string::npos);

        std::vector<TraceLine> now = traces();
        // One more is skipped: the first new line is the "sending!" of this request. What remains
        // is the HTTP status, then the complaint about the answer if there is one.
        std::vector<TraceLine> added(now.begin() + static_cast<long>(tracesBefore) + 1, now.end());
        ASSERT_FALSE(added.empty());
        EXPECT_EQ(added[0].value, "200");
        EXPECT_EQ(added[0].line, 114);
        if (c.traceLine)
        {
            ASSERT_EQ(added.size(), 2u);
            EXPECT_EQ(added[1].line, c.traceLine);
            EXPECT_EQ(added[1].value, c.traceLine == 164 ? "Error Parsing Data" : "API Data Error");
            if (c.traceLine == 186)
            {
                EXPECT_EQ(added[1].extra.at(1), "APIPacket");
            }
        }
        else
            EXPECT_EQ(added.size(), 1u);
    }
    // The token is held for the run, never written to the slot.
    EXPECT_EQ(QuorAPI::Token, "tok-secret");
    EXPECT_FALSE(save->data->contains("jwt"));
    EXPECT_EQ(testsupport::TempStorage::readFile(file).find("tok-secret"), std::string::npos);
    // The user record is kept as the service gave it, 12.9 included; cutting to a whole number
    // affects UserNo alone. The later answers, with an error or without a user, left it as it was.
    EXPECT_EQ((*save->data)["user"], rt::Dynamic::parse(R"({"user_id":12.9})"));
    EXPECT_EQ(QuorAPI::User, (*save->data)["user"]);
    std::string all = allTraceText();
    EXPECT_NE(all.find("[redacted]"), std::string::npos);
    EXPECT_EQ(all.find("pw-secret"), std::string::npos);
    EXPECT_EQ(all.find("tok-secret\""), std::string::npos) << all;

    // Signing out keeps the keys, holding null, and later requests carry no token.
    QuorAPI::logout();
    EXPECT_EQ(QuorAPI::UserNo, -1);
    EXPECT_FALSE(QuorAPI::LoggedIn);
    EXPECT_TRUE(QuorAPI::User.is_null());
    EXPECT_TRUE(QuorAPI::Token.is_null());
    // The key must be present and null. Reading it with [] alone would not show that, as a missing
    // key reads as null too.
    ASSERT_TRUE(save->data->contains("jwt"));
    EXPECT_TRUE((*save->data)["jwt"].is_null());
    EXPECT_TRUE((*save->data)["user"].is_null());
}

TEST_F(QuorAPITest, TracesCutLongBodiesAndRedactNestedSecrets)
{
    // The long body is not valid JSON, so it is reported in the trace. The limit of 300 holds for
    // each extra value and leaves room for a mark on the cut.
    std::string longBody(5000, 'x');
    TlsTestServer server(*pki, [&](const std::string&) { return TestReply::json(longBody); });
    connect(server);
    Answer answer;
    QuorAPI::sendScore(1, "AAA", record(answer));
    ASSERT_TRUE(pump([&] { return answer.called; }));
    for (const TraceLine& t : traces())
        for (const std::string& extra : t.extra)
            EXPECT_LT(extra.size(), 300u);

    // Secrets are found at any depth, here in an object inside a list. A null token stays null
    // instead of being masked, so the trace still shows that there was none.
    rt::Dynamic nested = rt::Dynamic::parse(R"({"a":[{"token":"t","jwt":null}],"password":"p","b":1})");
    EXPECT_EQ(QuorAPI::redact(nested).dump(),
              R"({"a":[{"token":"[redacted]","jwt":null}],"password":"[redacted]","b":1})");
}

TEST_F(QuorAPITest, FailedExchangesAreRetriedThenGivenUpRefusedOnesAreTriedOnce)
{
    struct Case
    {
        const char* name;
        TestReply reply;
        const char* errorPart;
        // A request the service refused is tried once and not kept for the next run.
        bool refused = false;
    };
    // The 400 and 404 answers are the service's refusal: one try, and the packet is forgotten. The
    // others may pass with time, 429 and the redirect among them, so they get the second try and
    // stay kept for a later run.
    const std::vector<Case> cases = {
        {"server error", TestReply::http(500, R"({"status":200,"data":{"jwt":"tok-secret"}})"),
         "HTTP status 500"},
        {"redirect", TestReply::http(302, "", "Location: https://elsewhere.test/\r\n"), "HTTP status 302"},
        {"dropped", TestReply::drop(), "closed"},
        {"silent", TestReply::hang(), "Timed out"},
        {"too many requests", TestReply::http(429, "{}"), "HTTP status 429"},
        {"not found", TestReply::http(404, "{}"), "HTTP status 404", true},
        {"bad request", TestReply::http(400, "{}"), "HTTP status 400", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TlsTestServer server(*pki, [&](const std::string&) { return c.reply; });
        QuorAPI::reset();
        connect(server);
        QuorAPI::maxSends = 2;
        auto save = std::make_shared<pxl::PxSave>();
        ASSERT_TRUE(save->bind("Zanthrop-userData"));
        // Nothing kept by the case before.
        std::filesystem::remove(slotFile());
        QuorAPI::initSave("p1", save);

        Answer answer;
        QuorAPI::sendScore(7, "ZZZ", record(answer));
        // Taken now, because the packet is gone from the queue by the time the slot is checked for
        // it.
        std::string id = QuorAPI::Packets->begin()->first;
        if (!c.refused)
        {
            // The first failure leaves the packet queued for another try, which waits for the timer.
            ASSERT_TRUE(pump(
                [&] { return QuorAPI::Packets->count(id) && QuorAPI::Packets->at(id)->packetStatus == 3; },
                0));
            EXPECT_FALSE(answer.called);
        }
        ASSERT_TRUE(pump([&] { return answer.called && idle(); }));
        EXPECT_EQ(answer.calls, 1);
        EXPECT_TRUE(answer.value.is_null());
        EXPECT_TRUE(QuorAPI::Packets->empty());
        EXPECT_FALSE(QuorAPI::LoggedIn);
        // One connection for each try: two is maxSends, and a refusal ends it after the first.
        EXPECT_EQ(server.connections(), c.refused ? 1 : 2);
        // What the slot keeps for the next run.
        EXPECT_EQ(rt::field(rt::field(*save->data, "packets"), id).is_object(), !c.refused);

        bool sawError = false;
        for (const TraceLine& t : traces())
            if (t.line == 124)
            {
                sawError = true;
                // The extras are the error, the packet as text, and a third that is null even for
                // the 500 answer whose body holds a token.
                ASSERT_EQ(t.extra.size(), 3u);
                EXPECT_NE(t.extra[0].find(c.errorPart), std::string::npos) << t.extra[0];
                EXPECT_EQ(t.extra[1], "APIPacket");
                EXPECT_EQ(t.extra[2], "null");
            }
        EXPECT_TRUE(sawError);
        EXPECT_EQ(allTraceText().find("tok-secret"), std::string::npos);
        // Taken after the last call of allTraceText(), which locks the same mutex; taken earlier,
        // it would block the test for good. Clearing the list keeps one case's errors out of the
        // next case's checks.
        std::lock_guard guard(traceLock);
        traced.clear();
    }
}

TEST_F(QuorAPITest, AResendCarriesALaterReferenceAndItsAnswerIsTaken)
{
    // Atomic, as it is raised in the server's handler. The first request fails with 500 and the
    // later ones succeed, so the answer the caller gets belongs to the resend.
    std::atomic<int> count = 0;
    TlsTestServer server(
        *pki, [&](const std::string&)
        { return ++count == 1 ? TestReply::http(500, "") : TestReply::json(R"({"status":200})"); });
    connect(server);
    Answer answer;
    QuorAPI::getScores(record(answer));
    ASSERT_TRUE(pump([&] { return answer.called && idle(); }));
    EXPECT_EQ(rt::asText(answer.value), R"({"status":200})");
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // Takes the number after "?ref="; stod stops at the space that follows it. The resend must
    // have the larger one, so the two requests can be told apart and put in order.
    auto ref = [](const std::string& request)
    { return std::stod(request.substr(request.find("?ref=") + 5, request.find(' ', 5))); };
    EXPECT_LT(ref(requests[0]), ref(requests[1]));
}

TEST_F(QuorAPITest, ExchangesAtOnceAreCappedAndOverdueAnswersResent)
{
    TlsTestServer server(*pki, [](const std::string&) { return TestReply::hang(); });
    connect(server);
    // Two exchanges may run at once, so the third request has to wait. With a single try for each
    // and a server that does not answer, all three end with no answer once their time is up.
    QuorAPI::maxExchanges = 2;
    QuorAPI::maxSends = 1;
    // Given its full size before any callback is made: the callbacks refer to the elements, and
    // growth would move them.
    std::vector<Answer> answers(3);
    for (Answer& answer : answers)
        QuorAPI::getScores(record(answer));
    EXPECT_EQ(QuorAPI::get_exchangesRunning(), 2);
    EXPECT_EQ(QuorAPI::get_exchangesWaiting(), 1);
    ASSERT_TRUE(pump([&] { return idle() && QuorAPI::Packets->empty(); }));
    for (Answer& answer : answers)
    {
        EXPECT_EQ(answer.calls, 1);
        EXPECT_TRUE(answer.value.is_null());
    }

    // However many resend ticks pass, a packet never has a second exchange while one runs.
    QuorAPI::maxSends = 3;
    Answer single;
    QuorAPI::getScores(record(single));
    size_t before = server.requests().size();
    int most = 0;
    ASSERT_TRUE(pump(
        [&]
        {
            // Running and waiting are added together, so a resend that was merely lined up behind
            // the live exchange would show as 2 as well. It is sampled after each update.
            most = std::max(most, QuorAPI::get_exchangesRunning() + QuorAPI::get_exchangesWaiting());
            return single.called;
        }));
    EXPECT_EQ(most, 1);
    // Three sends, the full maxSends: the time-outs did lead to resends, each after the one before
    // it had ended.
    EXPECT_EQ(server.requests().size(), before + 3);
}

TEST_F(QuorAPITest, AStuckExchangeEndsByItsDeadlineAndHoldsNoOtherBack)
{
    // The first score's server sends its handshake or its answer a byte at a time, far slower
    // than any deadline; the second score goes to a healthy server through the only slot.
    struct Case
    {
        const char* name;
        bool trickleHandshake;
    };
    for (const Case& c : {Case{"handshake", true}, Case{"answer", false}})
    {
        SCOPED_TRACE(c.name);
        TlsTestServer server(*pki,
                             [](const std::string& request)
                             {
                                 TestReply reply = TestReply::json(R"({"status":200,"data":{"n":2}})");
                                 // The comma after the number keeps 1 from matching amounts such
                                 // as 10.
                                 return request.find("\"amount\":1,") != std::string::npos
                                            ? TestReply::trickle(reply, 100)
                                            : reply;
                             });
        QuorAPI::reset();
        connect(server);
        // A byte every 100 ms stays well inside the 1000 ms of timeoutMs, so waiting for the next
        // byte does not run out. The limit on the whole exchange has to end it.
        QuorAPI::exchangeTimeoutMs = 1500;
        QuorAPI::maxExchanges = 1;
        QuorAPI::maxSends = 1;
        server.handshakeByteDelayMs = c.trickleHandshake ? 100 : 0;
        auto started = std::chrono::steady_clock::now();
        Answer stuck, healthy;
        QuorAPI::sendScore(1, "AAA", record(stuck));
        // The first connection has to be in before the delay is taken off, or it would get a quick
        // handshake. The delay is then lifted for the second score's connection.
        ASSERT_TRUE(pump([&] { return server.connections() == 1; }, 0));
        server.handshakeByteDelayMs = 0;
        QuorAPI::sendScore(2, "BBB", record(healthy));
        // With one exchange allowed, the second score cannot start until the stuck one ends, so
        // its answer proves that the place was freed.
        EXPECT_EQ(QuorAPI::get_exchangesWaiting(), 1);
        ASSERT_TRUE(pump([&] { return stuck.called && healthy.called; }));
        auto took = std::chrono::steady_clock::now() - started;
        EXPECT_TRUE(stuck.value.is_null());
        EXPECT_EQ(rt::asText(healthy.value), R"({"status":200,"data":{"n":2}})");
        EXPECT_LT(took, std::chrono::seconds(8));
        EXPECT_NE(allTraceText().find("Timed out"), std::string::npos) << allTraceText();
    }
}

TEST_F(QuorAPITest, ReplacingAQueuedPacketAndLateAnswers)
{
    // No address is set and the packets are put into the queue directly, so onData() and onError()
    // can be called by hand without an exchange.
    QuorAPI::initialize("G1", "p1");
    QuorAPI::checkData(nullptr);
    auto first = std::make_shared<APIPacket>();
    Answer firstAnswer, secondAnswer;
    first->callback = record(firstAnswer);
    QuorAPI::addPacket(first);
    auto second = std::make_shared<APIPacket>();
    // The same ID on purpose: the second packet takes the first one's place in the queue, and the
    // first one's callback is not called at all.
    second->ID = first->ID;
    second->callback = record(secondAnswer);
    QuorAPI::addPacket(second);
    ASSERT_EQ(QuorAPI::Packets->size(), 1u);
    EXPECT_EQ(QuorAPI::Packets->at(first->ID), second);

    QuorAPI::onData(R"({"status":200})", first->ID);
    EXPECT_TRUE(secondAnswer.called);
    EXPECT_FALSE(firstAnswer.called);
    EXPECT_TRUE(QuorAPI::Packets->empty());
    // The packet has left the queue with its answer. Data for an unknown ID is dropped without a
    // trace, even when it cannot be parsed, while an error is still traced, with null for the
    // packet and the body it does not have.
    size_t before = traces().size();
    QuorAPI::onData("not json", first->ID);
    EXPECT_EQ(traces().size(), before);
    EXPECT_EQ(secondAnswer.calls, 1);
    QuorAPI::onError("late", first->ID, nullptr);
    ASSERT_EQ(traces().size(), before + 1);
    EXPECT_EQ(traces().back().extra, (std::vector<std::string>{"late", "null", "null"}));
}

TEST_F(QuorAPITest, OperationsBeforeInitializeAnswerNone)
{
    QuorAPI::checkData(nullptr);
    Answer answer;
    QuorAPI::getScores(record(answer));
    // Checked without an update: before initialize() the caller is answered inside the call
    // itself, and nothing is queued.
    EXPECT_TRUE(answer.called);
    EXPECT_TRUE(answer.value.is_null());
    EXPECT_EQ(QuorAPI::get_exchangesRunning(), 0);
}

// The first of two runs over one save folder, in a process of its own: the service cannot be
// reached, and the run either waits for the client to give up or quits after the first failure.
int firstRunWithoutNetwork(const std::string& saveFolder, int closedPort, bool quitEarly)
{
    // Points the save folder at the one the parent test will read, before any slot is opened. The
    // result becomes the child's exit code: 0 for success, 2 when the slot cannot be bound, 3 when
    // the awaited state did not come in time.
    setenv("XDG_DATA_HOME", saveFolder.c_str(), 1);
    QuorAPI::reset();
    QuorAPI::setBaseAddress("https://localhost:" + std::to_string(closedPort) + "/api/");
    QuorAPI::timeoutMs = 1000;
    QuorAPI::retryDelay = 0;
    QuorAPI::maxSends = 2;
    QuorAPI::initialize("G1");
    auto save = std::make_shared<pxl::PxSave>();
    if (!save->bind("Zanthrop-userData"))
        return 2;
    QuorAPI::initSave("p1", save);
    bool heard = false;
    QuorAPI::sendScore(4321, "ABC", [&](const rt::Dynamic&) { heard = true; });
    const std::string id = QuorAPI::Packets->begin()->first;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Needs the packet still in the queue, so it holds between the first failure and the next try.
    auto failedOnce = [&]
    { return QuorAPI::Packets->count(id) && QuorAPI::Packets->at(id)->packetStatus == 3; };
    // The caller hears at the first failure; the client goes on until its tries are spent.
    auto gaveUp = [&] { return heard && QuorAPI::get_stopped(); };
    while (!(quitEarly ? failedOnce() : gaveUp()) && std::chrono::steady_clock::now() < deadline)
    {
        // An elapsed of 0 keeps the timer still, so the early quit really happens with a try left.
        // The other variant needs time to pass for its second try.
        QuorAPI::update(quitEarly ? 0 : 0.5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asked again because the loop also ends at the deadline, which must count as a failure.
    if (!(quitEarly ? failedOnce() : gaveUp()))
        return 3;
    // The host writes every open slot as the program ends.
    QuorAPI::reset();
    displaykit::SharedObject::flushAll();
    return 0;
}

TEST_F(QuorAPITest, AScoreThatCouldNotBeSentIsSentByTheNextRun)
{
    int closedPort;
    {
        TlsTestServer closed(*pki);
        closedPort = closed.port;
    }
    // The child process runs this test again from the start: it must use this process's folder.
    setenv("ZANTHROP_FIRST_RUN_FOLDER", storage.root().c_str(), 0);
    // The value was set without overwriting, so the child, which inherits the environment, keeps
    // the parent's folder although its own fixture made another one. Both then agree on where the
    // save is.
    const std::string folder = std::getenv("ZANTHROP_FIRST_RUN_FOLDER");
    auto saveFolder = [&](bool quitEarly) { return folder + (quitEarly ? "/quit" : "/gave-up"); };
    // In this style the child starts the test program afresh and runs this test up to its own
    // EXPECT_EXIT, instead of going on from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Both first runs come before anything else, as the child runs this test up to its own.
    for (bool quitEarly : {false, true})
    {
        auto firstRun = [&]
        {
            int result = firstRunWithoutNetwork(saveFolder(quitEarly), closedPort, quitEarly);
            // The child ends here: what its own fixture made goes with it.
            std::error_code ignored;
            // exit() does not destroy the fixture, so the child removes its own folder by hand.
            // The comparison keeps it from deleting the parent's folder, which holds the save the
            // parent is about to read.
            if (storage.root() != folder)
                std::filesystem::remove_all(storage.root(), ignored);
            // The suite's own clean-up is not reached in the child either, so the test
            // certificates are released here.
            delete pki;
            std::exit(result);
        };
        EXPECT_EXIT(firstRun(), ::testing::ExitedWithCode(0), "") << quitEarly;
    }
    for (bool quitEarly : {false, true})
    {
        SCOPED_TRACE(quitEarly ? "quit during the retries" : "gave up");
        // The next run, in this process, which has never opened that slot: the score is queued
        // again and sent, with what is queued already.
        setenv("XDG_DATA_HOME", saveFolder(quitEarly).c_str(), 1);
        std::vector<std::string> bodies;
        TlsTestServer server(*pki);
        QuorAPI::reset();
        connect(server);
        Answer earlier;
        QuorAPI::getScores(record(earlier));
        auto save = std::make_shared<pxl::PxSave>();
        ASSERT_TRUE(save->bind("Zanthrop-userData"));
        // Makes sure the child's score is really in the file; otherwise the checks below would
        // speak about an empty slot.
        ASSERT_EQ(rt::field(*save->data, "packets").size(), 1u);
        QuorAPI::initSave("p1", save);
        // The request queued before initSave() and the kept score: taking up the slot's queue adds
        // to the current one and does not replace it.
        EXPECT_EQ(QuorAPI::Packets->size(), 2u);
        ASSERT_TRUE(pump([&] { return QuorAPI::Packets->empty() && idle(); }));
        EXPECT_TRUE(earlier.called);
        for (const std::string& request : server.requests())
            bodies.push_back(request.substr(request.find("\r\n\r\n") + 4));
        EXPECT_NE(
            std::find(bodies.begin(), bodies.end(), R"({"game_id":"G1","amount":4321,"initials":"ABC"})"),
            bodies.end());
        EXPECT_EQ(bodies.size(), 2u);
        EXPECT_TRUE(rt::field(*save->data, "packets").empty());
        std::string file = displaykit::SharedObject::fileFor("", "Zanthrop-userData");
        EXPECT_EQ(testsupport::TempStorage::readFile(file).find("4321"), std::string::npos);
    }
    // Without this, a repeat of the test in the same process would keep the old folder, as the
    // variable is set without overwriting.
    unsetenv("ZANTHROP_FIRST_RUN_FOLDER");
    setenv("XDG_DATA_HOME", storage.root().c_str(), 1);
}

TEST_F(QuorAPITest, OutsideTextIsTracedWithControlCharactersEscaped)
{
    // Clear the screen, set the window title, a forged line, an 8-bit control sequence.
    const std::string raw = "\x1b[2J\x1b]0;owned\x07\r\nforged line \xc2\x9b"
                            "31m \xff\x7f";
    const std::string json = R"("\u001b[2J\u001b]0;owned\u0007\r\nforged line \u009b31m \u007f")";
    const std::vector<std::string> bodies = {
        "not json " + raw,                       // traced as it came
        json,                                    // a JSON text: its value is traced
        R"({"status":500,"data":)" + json + "}", // inside the answer
    };
    for (const std::string& body : bodies)
    {
        SCOPED_TRACE(body);
        TlsTestServer server(*pki, [&](const std::string&) { return TestReply::json(body); });
        QuorAPI::reset();
        connect(server);
        Answer answer;
        QuorAPI::sendScore(1, "AAA", record(answer));
        ASSERT_TRUE(pump([&] { return answer.called; }));
        std::string all = allTraceText();
        // Shows that the text did reach the trace. Otherwise the byte checks below would also pass
        // for a trace that had left it out.
        EXPECT_NE(all.find("owned"), std::string::npos) << all;
        for (size_t i = 0; i < all.size(); ++i)
        {
            // Made unsigned before comparing, so that bytes from 0x80 up are not negative where
            // char is signed. Nothing but printable ASCII passes, which also rules out raw line
            // breaks and 8-bit control sequences.
            unsigned char c = static_cast<unsigned char>(all[i]);
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "byte " << i << " of " << all;
        }
        std::lock_guard guard(traceLock);
        traced.clear();
    }
}

TEST_F(QuorAPITest, ACertificateFailureKeepsEveryScoreAndOnlyTheServicesRefusalDropsOne)
{
    const int port = closedPort();
    // Three runs without a service to reach: each keeps its score.
    for (int amount : {1, 2, 3})
    {
        beginRun("https://localhost:" + std::to_string(port) + "/api/");
        QuorAPI::sendScore(amount, "ABC", nullptr);
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(keptAmounts(), (std::vector<int>{1, 2, 3}));

    // A run against a certificate that is not trusted (a portal, a proxy, an old CA bundle): the
    // queue stops after the one failure and every score stays kept, also a new one.
    {
        clearTraces();
        TlsTestServer untrusted(*pki);
        beginRun(untrusted.url("/api/"), pki->otherCaFile);
        // The stop must have come before the new score is sent. That score then causes no
        // connection, which is why the count below stays at 1, and its caller is answered with
        // null.
        ASSERT_TRUE(pump([] { return QuorAPI::get_stopped(); }));
        Answer late;
        QuorAPI::sendScore(4, "ABC", record(late));
        ASSERT_TRUE(pump([&] { return late.called && idle(); }));
        EXPECT_TRUE(late.value.is_null());
        EXPECT_EQ(QuorAPI::get_serviceState(), QuorAPI::ServiceState::Untrusted);
        EXPECT_EQ(untrusted.connections(), 1);
        EXPECT_EQ(tracesWith("certificate was refused"), 2); // the failure, and why sending stopped
        // The line is written when sending stops, before score 4 exists, so it counts three; the
        // file holds four afterwards.
        EXPECT_EQ(tracesWith("3 kept requests wait"), 1);
    }
    EXPECT_EQ(keptAmounts(), (std::vector<int>{1, 2, 3, 4}));

    // A run whose service takes three and fails the other each time: that one stays kept.
    {
        // Four scores are queued from the file. Those of 1, 3 and 4 take one request each and the
        // one of 2 takes two, as beginRun() allows two sends: five in all.
        TlsTestServer flaky(*pki,
                            [](const std::string& request)
                            {
                                return request.find("\"amount\":2,") != std::string::npos
                                           ? TestReply::http(503, "{}")
                                           : TestReply::json(R"({"status":200})");
                            });
        beginRun(flaky.url("/api/"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(bodies(flaky).size(), 5u); // the three taken, and the failing one twice
    }
    EXPECT_EQ(keptAmounts(), (std::vector<int>{2}));

    // The service's own refusal drops the one packet it answered.
    {
        TlsTestServer refusing(*pki, [](const std::string&) { return TestReply::http(400, "{}"); });
        beginRun(refusing.url("/api/"));
        ASSERT_TRUE(settle());
        // One kept score and one try: a 400 is final, so the packet leaves the slot as well.
        EXPECT_EQ(refusing.connections(), 1);
    }
    EXPECT_TRUE(keptAmounts().empty());
}

TEST_F(QuorAPITest, NoPasswordDigestOrTokenIsEverWrittenAndOnlyWhatThePlayerWouldLoseIsKept)
{
    const std::string digest = "f3bbbd66a63d4bf1747940578ec3d0103530e21d"; // SHA-1 of "hunter2"
    const int port = closedPort();
    {
        beginRun("https://localhost:" + std::to_string(port) + "/api/");
        // Set after beginRun(), whose reset starts the new run. With a token the achievement can
        // be sent at once, and the check on the file then shows that the token was left out of
        // what is kept.
        QuorAPI::Token = "tok-secret";
        auto achievement = std::make_shared<quorlib::APIPlayerAchieve>();
        achievement->ID = 7;
        QuorAPI::login("player", "hunter2", nullptr);
        QuorAPI::checkUser("tok-secret", nullptr);
        QuorAPI::getScores(nullptr);
        QuorAPI::sendScore(5, "ABC", nullptr);
        QuorAPI::sendAchieve(achievement, nullptr);
        QuorAPI::sendEvent("start", 1);
        QuorAPI::sendDeath(1, 2, 3);
        ASSERT_TRUE(settle());
    }
    std::string text = testsupport::TempStorage::readFile(slotFile());
    EXPECT_EQ(text.find(digest), std::string::npos);
    EXPECT_EQ(text.find("tok-secret"), std::string::npos);
    std::vector<std::string> kept;
    const rt::Dynamic keptFirst = keptOnDisk();
    for (const auto& [id, record] : keptFirst.items())
        kept.push_back(record["action"].get<std::string>() + "/" + record["object"].get<std::string>());
    // Seven requests were made and four are kept. The login, the token check and the score list
    // are of no use to a later run, and the first two carry secrets. The file holds the four in
    // the order they were made.
    EXPECT_EQ(kept, (std::vector<std::string>{"set/scores", "give-achieve/user", "add/event", "add/death"}));

    // A slot an earlier version wrote: it kept every packet, the sign-in's digest and token
    // included, and the token of an answer under "jwt".
    rt::Dynamic packets = rt::Dynamic::object();
    auto oldPacket = [&](const char* action, const char* object, const std::string& body)
    {
        auto packet = std::make_shared<APIPacket>();
        packet->action = action;
        packet->object = object;
        packet->data = body;
        packet->packetStatus = APIPacket::FAILED;
        // Stores the full record and not the kept form, so the digest and the tokens really are in
        // the file that the next run reads.
        packets[packet->ID] = packet->toRecord();
    };
    oldPacket("login", "user", R"({"username":"player","password":")" + digest + "\"}");
    oldPacket("get", "scores", R"({"game_id":"G1"})");
    oldPacket("set", "scores", R"({"game_id":"G1","amount":77,"initials":"OLD"})");
    oldPacket("give-achieve", "user",
              R"({"earned":1,"game_id":"G1","token":"old-token","achieve_id":3,"user_id":9})");
    rt::Dynamic record = {{"guid", "p1"},
                          {"init", "OLD"},
                          {"jwt", "old-token"},
                          {"user", {{"user_id", 9}}},
                          {"packets", packets}};
    testsupport::TempStorage::writeFile(slotFile(), displaykit::SlotCodec::encode(record));

    // Its answers sign in the user who earned the kept achievement.
    TlsTestServer server(
        *pki, [](const std::string&)
        { return TestReply::json(R"({"status":200,"data":{"jwt":"new-token","user":{"user_id":9}}})"); });
    auto save = beginRun(server.url("/api/"));
    // Read, cleaned and written back before anything is sent.
    text = testsupport::TempStorage::readFile(slotFile());
    // Checked right after beginRun() and before any update, so the cleaning cannot depend on the
    // service answering. Of the four old packets the login and the score list are dropped, which
    // leaves two.
    EXPECT_EQ(text.find(digest), std::string::npos);
    EXPECT_EQ(text.find("old-token"), std::string::npos);
    EXPECT_EQ((*save->data)["init"], "OLD");
    EXPECT_EQ(keptOnDisk().size(), 2u);
    ASSERT_TRUE(settle());
    std::vector<std::string> sent;
    // Cuts the path out of the request line, between the first space and the question mark:
    // "/api/2.0/set/scores", without the ref that changes each time. The list is sorted because
    // exchanges that run side by side may arrive in either order.
    for (const std::string& request : server.requests())
        sent.push_back(request.substr(request.find(' ') + 1, request.find('?') - request.find(' ') - 1));
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"/api/2.0/give-achieve/user", "/api/2.0/set/scores"}));
    for (const std::string& body : bodies(server))
        EXPECT_EQ(body.find("old-token"), std::string::npos) << body;
    // The answers' token is the run's alone.
    EXPECT_EQ(QuorAPI::Token, "new-token");
    // Writes the open slots first, so the search below covers what the end of the program would
    // have put in the file.
    displaykit::SharedObject::flushAll();
    text = testsupport::TempStorage::readFile(slotFile());
    EXPECT_EQ(text.find("new-token"), std::string::npos);
    EXPECT_TRUE(keptOnDisk().empty());
}

TEST_F(QuorAPITest, TheKeptQueueStaysBoundedAndAnUnreachableServiceCostsOnePacketsTries)
{
    // The look-up is a plain function pointer, so the lambda may capture nothing; a static can be
    // reached without a capture. It is set to 0 here because a static outlives one run of the
    // test.
    static std::atomic<int> lookUps;
    lookUps = 0;
    const rt::HttpClient::LookUp previous = rt::HttpClient::lookUp.exchange(
        [](const char* host, const char* port, const addrinfo* hints, addrinfo** found)
        {
            ++lookUps;
            // Goes on to the real resolver: the test counts the look-ups and changes nothing about
            // them.
            return getaddrinfo(host, port, hints, found);
        });
    const int port = closedPort();
    for (int run = 1; run <= 6; ++run)
    {
        SCOPED_TRACE(run);
        clearTraces();
        lookUps = 0;
        beginRun("https://localhost:" + std::to_string(port) + "/api/");
        // Set after beginRun(), which resets the client, and before the score that may push the
        // oldest one out.
        QuorAPI::maxKept = 3;
        Answer answer;
        QuorAPI::sendScore(run, "ABC", record(answer));
        ASSERT_TRUE(settle());
        EXPECT_TRUE(answer.called);
        EXPECT_EQ(QuorAPI::get_serviceState(), QuorAPI::ServiceState::Unreachable);
        // The new score's tries, whatever waits from earlier runs.
        EXPECT_EQ(lookUps.load(), QuorAPI::maxSends);
        EXPECT_EQ(tracesWith("API Data Error"), QuorAPI::maxSends);
        const int kept = std::min(run, 3);
        EXPECT_EQ(
            tracesWith(std::to_string(kept) + (kept == 1 ? " kept request waits" : " kept requests wait")), 1)
            << allTraceText();
        // Runs 1 to 3 fill the bound; from run 4 on, each new score pushes out one old score.
        // After run 5 the file holds 3, 4 and 5.
        EXPECT_EQ(tracesWith("the oldest 1 dropped"), run > 3 ? 1 : 0);
        std::vector<int> newest;
        for (int amount = std::max(1, run - 2); amount <= run; ++amount)
            newest.push_back(amount);
        EXPECT_EQ(keptAmounts(), newest);
    }
    rt::HttpClient::lookUp = previous;
}

// The bound limits only what the slot keeps for later runs: every score is still sent in its run,
// once, also with a bound of none, and its caller hears the service's answer.
TEST_F(QuorAPITest, TheBoundNeverTakesAScoreOutOfItsRun)
{
    for (int most : {0, 1})
    {
        SCOPED_TRACE(most);
        TlsTestServer server(*pki);
        beginRun(server.url("/api/"));
        QuorAPI::maxKept = most;
        std::vector<Answer> answers(3);
        for (int amount = 1; amount <= 3; ++amount)
            QuorAPI::sendScore(amount, "ABC", record(answers[amount - 1]));
        // Queued before any was sent: the slot keeps the newest the bound allows.
        EXPECT_EQ(keptAmounts(), most == 0 ? std::vector<int>{} : std::vector<int>{3});
        ASSERT_TRUE(settle());
        std::vector<int> sent;
        for (const std::string& body : bodies(server))
            sent.push_back(rt::Dynamic::parse(body)["amount"].get<int>());
        std::sort(sent.begin(), sent.end());
        // All three go out although at most one of them was ever in the file: dropping a score
        // from the slot does not take it out of the running queue.
        EXPECT_EQ(sent, (std::vector<int>{1, 2, 3}));
        for (const Answer& answer : answers)
        {
            EXPECT_EQ(answer.calls, 1);
            EXPECT_FALSE(answer.value.is_null());
        }
        EXPECT_TRUE(keptAmounts().empty());
    }
}

// A slot file the game cannot read whole is moved aside beside the slot, its bytes as they were,
// and the run's own record and the score it kept with no service answering go to a fresh slot:
// a stray file too large for a slot, another account's file, one damaged while the run goes on.
TEST_F(QuorAPITest, ASlotFileThatCannotBeReadWholeLosesNothingTheRunKept)
{
    const std::string address = "https://localhost:" + std::to_string(closedPort()) + "/api/";
    struct Case
    {
        const char* what;
        std::string before; // the file at the start; none when empty
        std::string during; // written over the file once the score is kept; nothing when empty
        bool theirs = false;
    };
    // The first text is one byte over the largest size a slot may have. The damaged one is written
    // in the middle of the run, so it tests the next write and not the first read.
    const std::vector<Case> cases{
        {"a stray file too large", std::string(displaykit::SlotCodec::kMaxTextBytes + 1, 'z'), ""},
        {"damaged while the run goes on", "", "oy8:progressi"},
        // Last: the storage becomes the other account's.
        {"another account's file", "oy8:progressi3g", "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(storage.folder());
        clearTraces();
        if (!c.before.empty())
            testsupport::TempStorage::writeFile(slotFile(), c.before);
        // Reports through its return value, since ASSERT cannot be used in a function that returns
        // one, and because the run may take place under another account, where just the result
        // comes back.
        auto run = [&]
        {
            std::shared_ptr<pxl::PxSave> save = beginRun(address);
            (*save->data)["progress"] = 7;
            QuorAPI::sendScore(5, "ABC", nullptr);
            if (!settle())
                return 1;
            if (!c.during.empty())
                testsupport::TempStorage::writeFile(slotFile(), c.during);
            (*save->data)["init"] = "ABC";
            // For the file damaged during the run, this write has to notice that what is on disk
            // is no longer readable, and set it aside instead of writing over it.
            save->flush();
            // The game's quit.
            displaykit::SharedObject::flushAll();
            QuorAPI::reset();
            return 0;
        };
        ASSERT_EQ(c.theirs ? storage.asAnotherAccount(slotFile(), run) : run(), 0);
        const std::vector<std::string> aside = testsupport::TempStorage::movedAside(slotFile());
        ASSERT_EQ(aside.size(), 1u);
        // The moved file may not be readable as it stands, so its mode is opened before its bytes
        // are compared.
        chmod(aside[0].c_str(), 0600);
        // What is set aside is the file that could not be read: the one put there at the start, or
        // for the damaged case the text written over the run's own file.
        EXPECT_EQ(testsupport::TempStorage::readFile(aside[0]),
                  c.theirs || c.during.empty() ? c.before : c.during);
        const rt::Dynamic record =
            displaykit::SlotCodec::decode(testsupport::TempStorage::readFile(slotFile()));
        EXPECT_EQ(rt::field(record, "progress"), 7);
        EXPECT_EQ(rt::field(record, "init"), "ABC");
        // Also in the damaged case, where the score had been kept in the very file that was
        // spoilt: the run still holds it and writes it to the fresh slot.
        EXPECT_EQ(keptAmounts(), (std::vector<int>{5}));
        // Said once, where it went; the child's trace lines stay in the child.
        if (!c.theirs)
        {
            EXPECT_EQ(tracesWith("kept as it was in " + aside[0]), 1) << allTraceText();
        }
    }
}

TEST_F(QuorAPITest, WithoutAServiceNothingIsSentQueuedOrKept)
{
    // An earlier run's kept score is left for a build that has a service.
    {
        pxl::PxSave earlier;
        ASSERT_TRUE(earlier.bind("Zanthrop-userData"));
        auto packet = std::make_shared<APIPacket>();
        packet->action = "set";
        packet->object = "scores";
        packet->data = R"({"game_id":"G1","amount":1,"initials":"ABC"})";
        (*earlier.data)["packets"] = {{packet->ID, packet->toRecord()}};
        earlier.flush();
    }
    // Three ways to have no service: an empty setting, a host under the reserved top-level name
    // "invalid", recognised in capitals and with a trailing dot, and an address that is not https.
    // All must end in the same state, with one trace line for the start.
    for (const char* configured : {"", "https://scores.zanthrop.INVALID./api/", "http://not-https/api/"})
    {
        SCOPED_TRACE(configured);
        clearTraces();
        QuorAPI::reset();
        displaykit::SharedObject::closeAll();
        setenv(QuorAPI::SERVICE_URL_VARIABLE, configured, 1);
        QuorAPI::initialize("G1");
        unsetenv(QuorAPI::SERVICE_URL_VARIABLE);
        EXPECT_TRUE(QuorAPI::URL.empty());
        EXPECT_EQ(QuorAPI::get_serviceState(), QuorAPI::ServiceState::None);
        EXPECT_EQ(traces().size(), 1u) << allTraceText();
        auto save = std::make_shared<pxl::PxSave>();
        ASSERT_TRUE(save->bind("Zanthrop-userData"));
        QuorAPI::initSave("p1", save);
        // The kept score is not taken into the queue, and the file check further down shows that
        // it was not removed either.
        EXPECT_TRUE(QuorAPI::Packets->empty());
        Answer answer;
        QuorAPI::sendScore(2, "ABC", record(answer));
        EXPECT_TRUE(QuorAPI::Packets->empty());
        // The caller is not answered inside the call but at the next update, even one in which no
        // time passes. Before initialize() it is different: there the answer comes at once.
        EXPECT_FALSE(answer.called);
        QuorAPI::update(0);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_TRUE(answer.value.is_null());
        EXPECT_EQ(keptAmounts(), (std::vector<int>{1}));
        // The score of the earlier run is still in the file, so this is the client's own count:
        // without a service it takes on no kept requests.
        EXPECT_EQ(QuorAPI::get_keptCount(), 0);
        EXPECT_EQ(traces().size(), 2u) << allTraceText(); // the start's line and "sending!"
    }
}

TEST_F(QuorAPITest, AResolverThatHangsEndsTheExchangeByItsDeadline)
{
    TlsTestServer server(*pki);
    connect(server);
    QuorAPI::exchangeTimeoutMs = 600;
    // Declared before the score is sent, so it is in effect when the exchange looks up its host.
    // The look-up does not return by itself, so the exchange has to end without waiting for it.
    testsupport::HangingLookUp hanging;
    Answer answer;
    auto started = std::chrono::steady_clock::now();
    QuorAPI::sendScore(1, "ABC", record(answer));
    ASSERT_TRUE(pump([&] { return answer.called; }, 0));
    // The worker's own report, not the main thread giving up on it.
    EXPECT_LT(std::chrono::steady_clock::now() - started,
              std::chrono::milliseconds(600 + QuorAPI::OVERDUE_GRACE_MS / 2));
    EXPECT_EQ(tracesWith("Timed out looking up the host localhost"), 1) << allTraceText();
    EXPECT_EQ(QuorAPI::get_exchangesRunning(), 0);
}

TEST_F(QuorAPITest, ASecondRunOnTheSameSaveFolderKeepsItsOwnScoresAndResendsNone)
{
    const int port = closedPort();
    beginRun("https://localhost:" + std::to_string(port) + "/api/");
    QuorAPI::sendScore(1, "ABC", nullptr);
    ASSERT_TRUE(settle());
    ASSERT_EQ(keptAmounts(), (std::vector<int>{1}));
    // Both steps are needed before the lock is taken below: the open slot holds the claim, and
    // this process would otherwise stand in its own way.
    QuorAPI::reset();
    displaykit::SharedObject::closeAll();

    // Another process of the game holds the slot's claim.
    const int other = open((slotFile() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    // A flock lock belongs to the open file and not to the process, so this separate descriptor
    // conflicts with the slot's own even inside one process. That lets it stand for another run.
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    {
        clearTraces();
        TlsTestServer server(*pki, [](const std::string&) { return TestReply::hang(); });
        beginRun(server.url("/api/"));
        EXPECT_EQ(tracesWith("in use by another run"), 1);
        // Score 1 is in the file but is left to the run that holds the claim. If both runs queued
        // it, it would be sent twice.
        EXPECT_TRUE(QuorAPI::Packets->empty());
        Answer answer;
        QuorAPI::sendScore(2, "ABC", record(answer));
        ASSERT_TRUE(pump([&] { return server.requests().size() == 1; }, 0));
        EXPECT_NE(bodies(server)[0].find("\"amount\":2,"), std::string::npos);
        // Kept at once, beside the other run's, as the first run would keep it.
        EXPECT_EQ(keptAmounts(), (std::vector<int>{1, 2}));
        // Counts the whole kept queue in the file, the other run's score included, and not just
        // this run's own.
        EXPECT_EQ(QuorAPI::get_keptCount(), 2);
        // Ends the run while its exchange still hangs, so score 2 stays kept as one whose fate is
        // unknown.
        QuorAPI::reset();
    }
    // Closing the descriptor gives up the lock, as the end of the other process would.
    close(other);

    // The next run that holds the slot sends both kept scores.
    TlsTestServer server(*pki);
    beginRun(server.url("/api/"));
    ASSERT_TRUE(settle());
    std::vector<std::string> sent = bodies(server);
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{R"({"game_id":"G1","amount":1,"initials":"ABC"})",
                                              R"({"game_id":"G1","amount":2,"initials":"ABC"})"}));
    EXPECT_TRUE(keptAmounts().empty());
}

// The first initSave found the claim taken; by a later one the other run has ended, and this run
// sends the queue it now holds, its own scores in it.
TEST_F(QuorAPITest, ALaterInitSaveAfterTheOtherRunEndedResendsTheKeptQueue)
{
    {
        pxl::PxSave earlier;
        ASSERT_TRUE(earlier.bind("Zanthrop-userData"));
        APIPacket packet;
        packet.action = "set";
        packet.object = "scores";
        packet.data = R"({"game_id":"G1","amount":1,"initials":"OLD"})";
        (*earlier.data)["packets"] = {{packet.ID, packet.toKeptRecord()}};
        ASSERT_TRUE(earlier.flush());
        // Closes the slot just written so that its claim is free for the lock taken next.
        displaykit::SharedObject::closeAll();
    }
    const int other = open((slotFile() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    // The service fails every request until the other run has ended.
    std::atomic<bool> answers = false;
    // The flag is read in the server's handler and switched by the test, hence atomic. Failing
    // with 500 and not 400 matters: the score must stay kept once its tries are spent.
    TlsTestServer server(
        *pki, [&](const std::string&)
        { return answers ? TestReply::json(R"({"status":200})") : TestReply::http(500, "{}"); });
    std::shared_ptr<pxl::PxSave> save = beginRun(server.url("/api/"));
    QuorAPI::sendScore(2, "NEW", nullptr);
    ASSERT_TRUE(settle());
    ASSERT_EQ(keptAmounts(), (std::vector<int>{1, 2}));
    // Takes the position to start from, so that the requests before and after the claim came free
    // can be checked apart. Sorted, as the order of arrival is not fixed.
    auto amountsSent = [&](size_t from)
    {
        std::vector<int> amounts;
        const std::vector<std::string> sent = bodies(server);
        for (size_t i = from; i < sent.size(); ++i)
            amounts.push_back(rt::Dynamic::parse(sent[i])["amount"].get<int>());
        std::sort(amounts.begin(), amounts.end());
        return amounts;
    };
    // Both requests are score 2, sent the two times allowed. Score 1 is kept in the same file but
    // belongs to the queue of the claim's holder.
    EXPECT_EQ(amountsSent(0), (std::vector<int>{2, 2})) << "the kept score waits while the claim is taken";

    close(other);
    answers = true;
    clearTraces();
    const size_t before = bodies(server).size();
    // The same save is passed again without a reset or a new bind, so taking the free claim and
    // reading the queue happen inside this call.
    QuorAPI::initSave("p1", save);
    EXPECT_EQ(tracesWith("in use by another run"), 0);
    ASSERT_TRUE(settle());
    // Score 2 goes again although its tries were spent earlier in this same run: taking up the
    // kept queue gives it new ones.
    EXPECT_EQ(amountsSent(before), (std::vector<int>{1, 2}));
    EXPECT_TRUE(keptAmounts().empty());
    EXPECT_EQ(QuorAPI::get_keptCount(), 0);
}

TEST_F(QuorAPITest, AScoreInFlightAtQuitIsSentAgainByTheNextRun)
{
    {
        TlsTestServer slow(*pki, [](const std::string&) { return TestReply::hang(); });
        beginRun(slow.url("/api/"));
        QuorAPI::sendScore(9, "ABC", nullptr);
        // Waits until the server has the whole request, with no game time passing, so the reset
        // below comes in the middle of an exchange and not before it.
        ASSERT_TRUE(pump([&] { return slow.requests().size() == 1; }, 0));
        // The game quits with the exchange under way; the service may or may not have stored it.
        QuorAPI::reset();
        displaykit::SharedObject::flushAll();
    }
    // The score was kept when it was sent and not when it failed, so quitting in between does not
    // lose it. A service that had already stored it would get it a second time.
    EXPECT_EQ(keptAmounts(), (std::vector<int>{9}));
    TlsTestServer server(*pki);
    beginRun(server.url("/api/"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(bodies(server).size(), 1u);
    EXPECT_EQ(bodies(server)[0], R"({"game_id":"G1","amount":9,"initials":"ABC"})");
    EXPECT_TRUE(keptAmounts().empty());
}

TEST_F(QuorAPITest, AnAchievementCarriesTheTokenAsTheServiceGaveIt)
{
    TlsTestServer server(*pki);
    connect(server);
    auto achievement = std::make_shared<quorlib::APIPlayerAchieve>();
    // Without a token it waits for one (see the stop tests).
    for (const rt::Dynamic& token : {rt::Dynamic("t-1"), rt::Dynamic(42)})
    {
        SCOPED_TRACE(token.dump());
        QuorAPI::Token = token;
        QuorAPI::sendAchieve(achievement, nullptr);
        ASSERT_TRUE(settle());
        EXPECT_EQ(rt::Dynamic::parse(bodies(server).back())["token"], token);
    }
}

TEST(QuorAPIJson, BodiesAreAlwaysValidJson)
{
    rt::Dynamic body = rt::Dynamic::object();
    // The text mixes characters that need an escape, bytes that may stand as they are (0x7f and é)
    // and six bytes that are not valid UTF-8, the last three an encoded surrogate. Each of those
    // six turns into its own replacement character.
    body["text"] = std::string("q\"b\\n\n r\r t\t b\b f\f \x01\x1f\x7f é") + "\xff\xc0\x80" + "\xed\xa0\x80!";
    body["float"] = 0.5;
    // A whole number loses its fraction, so 2.0 is written as 2, and a NaN, which JSON has no way
    // to write, becomes null.
    body["whole"] = 2.0;
    body["big"] = 1e20;
    body["nan"] = std::nan("");
    body["list"] = {1, true, nullptr};
    std::string json = QuorAPI::toJSON(body);
    EXPECT_EQ(json, "{\"text\":\"q\\\"b\\\\n\\n r\\r t\\t b\\b f\\f \\u0001\\u001f\x7f é"
                    "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD!\","
                    "\"float\":0.5,\"whole\":2,\"big\":1e+20,\"nan\":null,\"list\":[1,true,null]}");
    EXPECT_TRUE(rt::Dynamic::accept(json));
}
} // namespace
