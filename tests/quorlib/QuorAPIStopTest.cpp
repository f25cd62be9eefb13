#include "quorlib/QuorAPI.h"
#include "support/TempStorage.h"
#include "support/TlsTestServer.h"

#include "displaykit/net/SharedObject.h"
#include "displaykit/net/SlotCodec.h"

#include <gtest/gtest.h>

#include <netdb.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

// What the client does once it has stopped sending for the run, and what it sends again.
namespace
{

using quorlib::APIPacket;
using quorlib::QuorAPI;
using testsupport::TestReply;
using testsupport::TlsTestServer;

struct Heard
{
    int calls = 0;
    rt::Dynamic answer;
};

int noName(const char*, const char*, const addrinfo*, addrinfo**)
{
    return EAI_NONAME;
}

class QuorAPIStop : public testsupport::WithTestPki<::testing::Test>
{
protected:
    // A private save folder; it also takes the trace output.
    testsupport::TempStorage storage;
    // Put back after each test, whatever a test put in its place.
    const rt::HttpClient::LookUp lookUp = rt::HttpClient::lookUp;

    void SetUp() override
    {
        QuorAPI::reset();
        displaykit::SharedObject::closeAll();
    }

    void TearDown() override
    {
        rt::HttpClient::lookUp = lookUp;
        QuorAPI::reset();
        displaykit::SharedObject::closeAll();
    }

    // The game's start-up against the address, with the game's slot.
    static void beginRun(const std::string& baseAddress, const std::string& caFile)
    {
        QuorAPI::setBaseAddress(baseAddress);
        QuorAPI::caFile = caFile;
        QuorAPI::timeoutMs = 1000;
        QuorAPI::retryDelay = 0;
        QuorAPI::initialize("G1");
        auto save = std::make_shared<pxl::PxSave>();
        ASSERT_TRUE(save->bind("Zanthrop-userData"));
        QuorAPI::initSave("p1", save);
    }

    // Runs frames of half a second until done() or a few seconds have passed.
    static bool pump(const std::function<bool()>& done)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline)
        {
            QuorAPI::update(0.5);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    static bool settled()
    {
        return QuorAPI::get_exchangesRunning() == 0 && QuorAPI::get_exchangesWaiting() == 0 &&
               QuorAPI::Packets->empty() && QuorAPI::get_reportsWaiting() == 0;
    }

    static APIPacket::Callback record(Heard& heard)
    {
        return [&heard](const rt::Dynamic& answer)
        {
            ++heard.calls;
            heard.answer = answer;
        };
    }

    // How many trace lines start with the text (their extra values are not read).
    int tracesStartingWith(const std::string& start)
    {
        const std::vector<std::string> lines = storage.traces();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); }));
    }

    static std::string slotFile() { return displaykit::SharedObject::fileFor("", "Zanthrop-userData"); }

    // The bodies the slot's file keeps for the next run, oldest first.
    static std::vector<rt::Dynamic> keptOnDisk()
    {
        std::vector<rt::Dynamic> bodies;
        const std::string text = testsupport::TempStorage::readFile(slotFile());
        if (text.empty())
            return bodies;
        const rt::Dynamic packets = rt::field(displaykit::SlotCodec::decode(text), "packets");
        if (packets.is_object())
            for (const auto& [id, record] : packets.items())
                bodies.push_back(rt::Dynamic::parse(record["data"].get<std::string>()));
        return bodies;
    }

    static std::vector<std::string> keptInitials()
    {
        std::vector<std::string> initials;
        for (const rt::Dynamic& body : keptOnDisk())
            initials.push_back(rt::asText(rt::field(body, "initials")));
        return initials;
    }

    static std::vector<rt::Dynamic> bodies(TlsTestServer& server)
    {
        std::vector<rt::Dynamic> found;
        for (const std::string& request : server.requests())
            found.push_back(rt::Dynamic::parse(request.substr(request.find("\r\n\r\n") + 4)));
        return found;
    }
};

TEST_F(QuorAPIStop, AStopKeepsItsStateAndACallerWhoseExchangeRunsHearsThatExchange)
{
    const std::string rows = R"({"status":200,"data":{"scores":[{"initials":"RUN","amount":1}]}})";
    struct Stop
    {
        const char* why;
        QuorAPI::ServiceState state;
        // Makes the next exchange end sending for the run; the exchange already running is not
        // touched.
        std::function<void()> begin;
    };
    const std::vector<Stop> stops{
        {"untrusted certificate", QuorAPI::ServiceState::Untrusted,
         [] { QuorAPI::caFile = pki->otherCaFile; }},
        {"no CA bundle", QuorAPI::ServiceState::Untrusted, [] { QuorAPI::caFile = "/nonexistent/ca.pem"; }},
        {"tries spent without a name", QuorAPI::ServiceState::Unreachable,
         []
         {
             QuorAPI::maxSends = 1;
             rt::HttpClient::lookUp = &noName;
         }},
    };
    struct Late
    {
        const char* what;
        TestReply reply;
        bool delivered;
    };
    const std::vector<Late> lates{
        {"answer", TestReply::json(rows), true},
        {"server error", TestReply::http(503, "{}"), false},
    };
    for (const Stop& stop : stops)
        for (const Late& late : lates)
        {
            SCOPED_TRACE(std::string(stop.why) + ", then the running exchange's " + late.what);
            QuorAPI::reset();
            displaykit::SharedObject::closeAll();
            std::filesystem::remove(slotFile());
            // The score's answer comes a byte at a time: long enough for the stop to come first.
            TlsTestServer server(*pki,
                                 [&](const std::string& request)
                                 {
                                     return request.find("RUN") != std::string::npos
                                                ? TestReply::trickle(late.reply, 15)
                                                : TestReply::json(rows);
                                 });
            beginRun(server.url("/api/"), pki->caFile);
            Heard running, stopper;
            QuorAPI::sendScore(1, "RUN", record(running));
            ASSERT_TRUE(pump([&] { return server.requests().size() == 1; }));

            stop.begin();
            QuorAPI::sendScore(2, "BRK", record(stopper));
            ASSERT_TRUE(pump([] { return QuorAPI::get_stopped(); }));
            rt::HttpClient::lookUp = lookUp;
            EXPECT_EQ(stopper.calls, 1);
            EXPECT_TRUE(stopper.answer.is_null());
            EXPECT_EQ(running.calls, 0) << "a caller whose exchange runs waits for it";
            EXPECT_EQ(QuorAPI::get_serviceState(), stop.state);
            EXPECT_EQ(keptInitials(), (std::vector<std::string>{"RUN", "BRK"}));

            ASSERT_TRUE(pump(settled));
            EXPECT_EQ(running.calls, 1);
            EXPECT_EQ(running.answer.is_null(), !late.delivered) << rt::asText(running.answer);
            if (late.delivered)
            {
                EXPECT_EQ(running.answer, rt::Dynamic::parse(rows));
            }
            EXPECT_EQ(QuorAPI::get_serviceState(), stop.state) << "the state stays what stopped sending";
            const std::vector<std::string> stillKept =
                late.delivered ? std::vector<std::string>{"BRK"} : std::vector<std::string>{"RUN", "BRK"};
            EXPECT_EQ(keptInitials(), stillKept);
            EXPECT_EQ(server.requests().size(), 1u);
        }
}

TEST_F(QuorAPIStop, ACaBundleThatCannotBeLoadedStopsSendingAndKeepsEveryScore)
{
    TlsTestServer server(*pki);
    beginRun(server.url("/api/"), "/nonexistent/ca.pem");
    Heard first, after;
    QuorAPI::sendScore(1, "ABC", record(first));
    ASSERT_TRUE(pump([&] { return first.calls == 1 && settled(); }));
    EXPECT_TRUE(first.answer.is_null());
    EXPECT_TRUE(QuorAPI::get_stopped());
    EXPECT_EQ(QuorAPI::get_serviceState(), QuorAPI::ServiceState::Untrusted);
    EXPECT_EQ(server.connections(), 0);
    // The one failure, and one line that says why sending stopped, naming the file, in the
    // singular.
    EXPECT_EQ(tracesStartingWith("API Data Error"), 1);
    const std::string stopLine =
        "Nothing more is sent to the service in this run (Cannot load the certificate "
        "authorities from /nonexistent/ca.pem: ";
    ASSERT_EQ(tracesStartingWith(stopLine), 1);
    const std::vector<std::string> lines = storage.traces();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& line) {
                                return line.starts_with(stopLine) &&
                                       line.ends_with("); 1 kept request waits for a later run");
                            }));

    // A later score is kept beside it and its caller hears back at the next update.
    QuorAPI::sendScore(2, "DEF", record(after));
    ASSERT_TRUE(pump([&] { return after.calls == 1; }));
    EXPECT_TRUE(after.answer.is_null());
    EXPECT_EQ(keptInitials(), (std::vector<std::string>{"ABC", "DEF"}));
    EXPECT_EQ(server.connections(), 0);
}

// An achievement goes only with the token of the user who earned it, so the service never refuses
// it (and forgets it) for want of one.
TEST_F(QuorAPIStop, AnAchievementGoesOnlyWithTheTokenOfTheUserWhoEarnedIt)
{
    // An earlier run kept user 9's achievement (without its token, as everything kept) and a score.
    const std::string achievement = R"({"earned":1,"game_id":"G1","token":null,"achieve_id":3,"user_id":9})";
    {
        auto kept = [](const char* action, const char* object, const std::string& body)
        {
            auto packet = std::make_shared<APIPacket>();
            packet->action = action;
            packet->object = object;
            packet->data = body;
            packet->packetStatus = APIPacket::FAILED;
            return std::pair(packet->ID, packet->toRecord());
        };
        rt::Dynamic packets = rt::Dynamic::object();
        for (auto [id, record] : {kept("give-achieve", "user", achievement),
                                  kept("set", "scores", R"({"game_id":"G1","amount":5,"initials":"ABC"})")})
            packets[id] = record;
        testsupport::TempStorage::writeFile(
            slotFile(), displaykit::SlotCodec::encode({{"guid", "p1"}, {"packets", packets}}));
    }
    // A service that refuses an achievement without a token, as a real one does; its other answers
    // sign in the user that signIn names, none while it is 0.
    std::atomic<int> signIn = 0;
    TlsTestServer server(*pki,
                         [&](const std::string& request)
                         {
                             if (request.find("give-achieve") != std::string::npos)
                                 return request.find("\"token\":null") != std::string::npos
                                            ? TestReply::http(401, "{}")
                                            : TestReply::json(R"({"status":200})");
                             const std::string user = std::to_string(signIn.load());
                             return TestReply::json(signIn == 0
                                                        ? R"({"status":200})"
                                                        : R"({"status":200,"data":{"jwt":"tok-)" + user +
                                                              R"(","user":{"user_id":)" + user + "}}}");
                         });
    beginRun(server.url("/api/"), pki->caFile);
    auto achievementsSent = [&]
    {
        std::vector<std::string> sent;
        for (const std::string& request : server.requests())
            if (request.find("give-achieve") != std::string::npos)
                sent.push_back(request.substr(request.find("\r\n\r\n") + 4));
        return sent;
    };
    auto idleTicks = []
    {
        for (int tick = 0; tick < 20; ++tick)
        {
            QuorAPI::update(0.5);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };

    // Without a token: the score goes; the kept achievement waits, kept, however many ticks pass,
    // and so does one earned now, before any sign-in.
    auto earnedNow = std::make_shared<quorlib::APIPlayerAchieve>();
    earnedNow->ID = 4;
    QuorAPI::sendAchieve(earnedNow, nullptr);
    ASSERT_TRUE(pump([&] { return server.requests().size() == 1 && QuorAPI::Packets->size() == 2; }));
    idleTicks();
    ASSERT_EQ(bodies(server).size(), 1u);
    EXPECT_EQ(rt::field(bodies(server)[0], "initials"), "ABC");
    EXPECT_EQ(keptOnDisk().size(), 2u);
    EXPECT_EQ(keptOnDisk()[0], rt::Dynamic::parse(achievement));

    // User 7 signs in: the achievement earned before the sign-in goes as theirs; user 9's waits.
    signIn = 7;
    QuorAPI::getScores(nullptr);
    ASSERT_TRUE(pump([&] { return QuorAPI::Packets->size() == 1 && QuorAPI::get_exchangesRunning() == 0; }));
    idleTicks();
    EXPECT_EQ(achievementsSent(),
              (std::vector<std::string>{
                  R"({"earned":0,"game_id":"G1","token":"tok-7","achieve_id":4,"user_id":7})"}));
    ASSERT_EQ(keptOnDisk().size(), 1u);
    EXPECT_EQ(keptOnDisk()[0], rt::Dynamic::parse(achievement));

    // Once user 9 is signed in, theirs goes with their token and is no longer kept.
    signIn = 9;
    QuorAPI::getScores(nullptr);
    ASSERT_TRUE(pump(settled));
    EXPECT_EQ(QuorAPI::Token, "tok-9");
    ASSERT_EQ(achievementsSent().size(), 2u);
    EXPECT_EQ(achievementsSent()[1],
              R"({"earned":1,"game_id":"G1","token":"tok-9","achieve_id":3,"user_id":9})");
    EXPECT_TRUE(keptOnDisk().empty());
    displaykit::SharedObject::flushAll();
    EXPECT_EQ(testsupport::TempStorage::readFile(slotFile()).find("tok-"), std::string::npos);
}

} // namespace
