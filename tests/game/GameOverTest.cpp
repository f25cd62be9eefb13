#include "support/PlayFixture.h"
#include "support/TempStorage.h"
#include "support/TlsTestServer.h"

#include "source/GameOver.h"
#include "source/HiScoreState.h"
#include "source/RainbowText.h"
#include "source/Sounds.h"

#include "displaykit/net/SharedObject.h"
#include "displaykit/net/SlotCodec.h"
#include "hostkit/Event.h"
#include "pxl/animation/PxAnimation.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/input/keyboard/PxKey.h"
#include "pxl/text/PxBitmapText.h"
#include "pxl/util/PxSave.h"
#include "quorlib/APIPacket.h"
#include "quorlib/QuorAPI.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <sys/resource.h>
#include <thread>

using gametest::PlayFixture;
using pxl::PxKey;
using quorlib::QuorAPI;
using testsupport::TestReply;
using testsupport::TlsTestServer;

namespace
{

// While it lives, every write of a file fails as on a full disk.
class FullDisk
{
public:
    FullDisk() : signal_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &limit_);
        rlimit none = limit_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &limit_);
        std::signal(SIGXFSZ, signal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit limit_ = {};
    void (*signal_)(int);
};

// The amounts of the scores the slot's file keeps.
std::vector<int32_t> keptAmounts(const std::string& file)
{
    std::vector<int32_t> amounts;
    const std::string text = testsupport::TempStorage::readFile(file);
    const rt::Dynamic kept =
        text.empty() ? rt::Dynamic() : rt::field(displaykit::SlotCodec::decode(text), "packets");
    if (kept.is_object())
        for (const auto& [id, record] : kept.items())
            amounts.push_back(
                rt::field(rt::Dynamic::parse(record["data"].get<std::string>()), "amount").get<int32_t>());
    return amounts;
}

// The play state with a game-over screen over it, and the service client pointed at a loopback
// server. The game clock only moves through step(); the client's reports are applied only by
// awaitAnswer(), so time-outs are counted in game time alone.
class GameOverScreen : public testsupport::WithTestPki<PlayFixture>
{
protected:
    std::unique_ptr<TlsTestServer> server;
    std::vector<std::pair<std::string, double>> sounds;
    std::shared_ptr<GameOver> over;

    void SetUp() override
    {
        PlayFixture::SetUp();
        QuorAPI::reset();
        server = std::make_unique<TlsTestServer>(*pki);
        QuorAPI::setBaseAddress(server->url("/api/"));
        QuorAPI::caFile = pki->caFile;
        QuorAPI::timeoutMs = 2000;
        QuorAPI::retryDelay = 0;
        startPlay();
        Sounds::onPlay = [this](const std::string& name, double volume)
        { sounds.emplace_back(name, volume); };
    }

    void TearDown() override
    {
        Sounds::onPlay = nullptr;
        over = nullptr;
        PlayFixture::TearDown();
        server.reset();
    }

    void open(bool won, int32_t score)
    {
        over = rt::make<GameOver>(won, score);
        play->openSubState(over);
        step();
        ASSERT_EQ(play->subState, over);
    }
    // Opens the screen and runs its opening until the entry takes keys.
    void openReady(bool won = false, int32_t score = 1234)
    {
        open(won, score);
        for (int32_t i = 0; i < 600 && !over->ready; ++i)
            step();
        ASSERT_TRUE(over->ready);
        sounds.clear();
    }

    void key(hostkit::EventType type, int32_t code)
    {
        hostkit::Event e;
        e.type = type;
        e.keyCode = code;
        e.charCode = (code >= 'A' && code <= 'Z') ? code : 0;
        stage->handleHostEvent(e);
    }
    // The keys go down together in one step and come up in the next.
    void press(const std::vector<int32_t>& codes)
    {
        for (int32_t code : codes)
            key(hostkit::EventType::KeyDown, code);
        step();
        for (int32_t code : codes)
            key(hostkit::EventType::KeyUp, code);
        step();
    }

    std::string shown() const
    {
        std::string letters;
        for (const auto& field : over->txtInits)
            letters += field->get_text();
        return letters;
    }

    // Applies the client's reports (without moving the game clock) until the screen has its answer.
    bool awaitAnswer()
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!over->get_leaving() && std::chrono::steady_clock::now() < deadline)
        {
            QuorAPI::update(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return over->get_leaving();
    }

    // A fresh game for the next case of a table, once its opening has passed; false without one.
    bool nextGame()
    {
        pxl::PxG::switchState(rt::make<PlayState>());
        step();
        play = std::dynamic_pointer_cast<PlayState>(pxl::PxG::get_state());
        if (!play)
            return false;
        seconds(1.8);
        return true;
    }

    // The table once the white flash has ended and the switch has happened.
    std::shared_ptr<HiScoreState> table()
    {
        seconds(0.2);
        return std::dynamic_pointer_cast<HiScoreState>(pxl::PxG::get_state());
    }

    static std::vector<std::string> texts(const HiScoreState& screen)
    {
        std::vector<std::string> lines;
        for (const auto& line : screen.messages)
            lines.push_back(line->get_text());
        return lines;
    }

    // The body of the only request the server has read.
    rt::Dynamic sentBody()
    {
        auto requests = server->requests();
        EXPECT_EQ(requests.size(), 1u);
        if (requests.empty())
            return {};
        const std::string& request = requests.front();
        EXPECT_EQ(request.rfind("POST /api/2.0/set/scores?ref=", 0), 0u) << request;
        return rt::Dynamic::parse(request.substr(request.find("\r\n\r\n") + 4));
    }

    // The texts that are neither the title, the letters nor the cursor, in drawing order.
    std::vector<std::shared_ptr<pxl::PxBitmapText>> lines() const
    {
        std::vector<std::shared_ptr<pxl::PxBitmapText>> found;
        for (const auto& member : *over->members)
        {
            auto line = std::dynamic_pointer_cast<pxl::PxBitmapText>(member);
            if (!line || line == over->text || line == over->cursor ||
                std::find(over->txtInits.begin(), over->txtInits.end(), line) != over->txtInits.end())
                continue;
            found.push_back(line);
        }
        return found;
    }
};

} // namespace

TEST_F(GameOverScreen, OpeningSequenceShowsTitleStatisticsAndEntryBeforeTakingKeys)
{
    struct Case
    {
        bool won;
        const char* title;
        int32_t frames;
        double readyAt;
    };
    for (const Case& c : {Case{true, "~ Victory ~", 22, 3.85}, Case{false, "~ Game Over ~", 30, 4.85}})
    {
        SCOPED_TRACE(c.title);
        open(c.won, 25431);
        EXPECT_EQ(over->whichText, c.title);
        EXPECT_EQ(over->scene->animation->getByName("play")->get_numFrames(), c.frames);
        EXPECT_DOUBLE_EQ(over->scene->get_x(), 25);
        EXPECT_DOUBLE_EQ(over->scene->get_y(), 6);
        EXPECT_DOUBLE_EQ(over->frame->get_x(), 4);
        EXPECT_DOUBLE_EQ(over->text->get_y(), 36);
        EXPECT_DOUBLE_EQ(over->text->get_x() + over->text->get_fieldWidth() / 2.0, 81);

        seconds(1.9);
        EXPECT_EQ(over->text->get_text(), "~"); // typing starts at 1.76 s, one step each 0.33 s
        seconds(c.readyAt - 0.1 - 1.9);
        EXPECT_FALSE(over->ready);
        ASSERT_TRUE(over->cursor);
        // Keys before the picture's animation has ended do nothing.
        press({PxKey::DOWN});
        EXPECT_EQ(shown(), "   ");
        seconds(0.4);
        EXPECT_TRUE(over->ready);
        EXPECT_TRUE(over->cursor->visible);
        seconds(0.5);
        EXPECT_EQ(over->text->get_text(), c.title);

        const std::vector<std::string> expected{"highest area: 1",    "monsters spawned: 0",
                                                "spells cast: 0",     "heroes defeated: 0",
                                                "Final Score: 25431", "Enter Initials:"};
        const auto shownLines = lines();
        ASSERT_EQ(shownLines.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            EXPECT_EQ(shownLines[i]->get_text(), expected[i]);
            EXPECT_DOUBLE_EQ(shownLines[i]->get_y(), 48 + 9.0 * static_cast<double>(i));
            const bool yellow = i == 4;
            EXPECT_EQ(shownLines[i]->get_color() & 0xFFFFFF, yellow ? 0xFFFF00 : 0xFFFFFF);
        }
        // Label and letters are centred together; the cursor sits under the first letter.
        const auto& label = shownLines.back();
        EXPECT_DOUBLE_EQ(label->get_x(), 80 - (label->get_width() + 27) / 2);
        EXPECT_DOUBLE_EQ(over->txtInits[0]->get_x(), label->get_x() + label->get_width() + 4);
        EXPECT_DOUBLE_EQ(over->txtInits[2]->get_x(), over->txtInits[0]->get_x() + 18);
        EXPECT_DOUBLE_EQ(over->cursor->get_x(), over->txtInits[0]->get_x());
        EXPECT_DOUBLE_EQ(over->cursor->get_y(), 101);
        EXPECT_EQ(shown(), "   ");

        play->closeSubState();
        step();
    }
}

TEST_F(GameOverScreen, KeysPickLettersAndMoveTheCursor)
{
    openReady();
    struct Move
    {
        std::vector<int32_t> keys;
        const char* letters;
        int32_t sel;
        const char* sound;
    };
    const std::vector<Move> moves{
        {{PxKey::DOWN}, "A  ", 0, "click"},
        {{PxKey::UP}, "   ", 0, "click"},
        {{PxKey::W}, "!  ", 0, "click"},
        {{PxKey::S}, "   ", 0, "click"}, // one step past "!" is the blank
        {{PxKey::LEFT}, "   ", 2, "swap"},
        {{PxKey::A}, "   ", 1, "swap"},
        {{PxKey::D}, "   ", 2, "swap"},
        {{PxKey::RIGHT}, "   ", 0, "swap"},
        {{PxKey::X}, "   ", 1, "swap"}, // accepting before the last letter only moves on
        {{PxKey::SPACE}, "   ", 2, "swap"},
        {{PxKey::UP}, "  !", 2, "click"},
        {{PxKey::UP}, "  9", 2, "click"},
        {{PxKey::DOWN, PxKey::RIGHT}, "  !", 2, "click"}, // only the first group acts
        {{PxKey::LEFT, PxKey::ENTER}, "  !", 1, "swap"},
    };
    for (const Move& move : moves)
    {
        sounds.clear();
        press(move.keys);
        SCOPED_TRACE(move.letters);
        EXPECT_EQ(shown(), move.letters);
        EXPECT_EQ(over->sel, move.sel);
        EXPECT_DOUBLE_EQ(over->cursor->get_x(), over->txtInits[static_cast<size_t>(move.sel)]->get_x());
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].first, move.sound);
        EXPECT_DOUBLE_EQ(sounds[0].second, 0.2);
    }
    // The screen takes no mouse input: a click on a letter changes nothing.
    sounds.clear();
    clickAt(over->txtInits[0]->get_x() + 2, over->txtInits[0]->get_y() + 3);
    EXPECT_EQ(shown(), "  !");
    EXPECT_EQ(over->sel, 1);
    EXPECT_TRUE(sounds.empty());
}

// A key pressed and released between two steps (a quick tap) acts once, as a held key does.
TEST_F(GameOverScreen, QuickKeyTapsPickLettersOnce)
{
    openReady();
    const std::pair<int32_t, const char*> taps[] = {
        {PxKey::DOWN, "A  "}, {PxKey::DOWN, "B  "}, {PxKey::RIGHT, "B  "}, {PxKey::UP, "B! "}};
    for (const auto& [code, letters] : taps)
    {
        SCOPED_TRACE(letters);
        sounds.clear();
        key(hostkit::EventType::KeyDown, code);
        key(hostkit::EventType::KeyUp, code);
        for (int i = 0; i < 3; ++i)
            step();
        EXPECT_EQ(shown(), letters);
        EXPECT_EQ(sounds.size(), 1u);
    }
    EXPECT_EQ(over->sel, 1);
}

TEST_F(GameOverScreen, SavedInitialsOutsideTheAlphabetStartOnTheBlank)
{
    struct Case
    {
        rt::Dynamic saved;
        const char* start;
    };
    const std::vector<Case> cases{
        {"ZA9", "ZA9"},
        {"   ", "   "},
        {"", "   "},
        {"Q", "Q  "},
        {"a#C", "  C"},
        {"\xC3\x89"
         "AB",
         " AB"},
        {"ABCD", "ABC"},
        {12, "   "},
        {rt::Dynamic(), "   "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.saved.dump());
        (*Globals::Save->data)["init"] = c.saved;
        auto screen = rt::make<GameOver>(true, 0);
        EXPECT_EQ(screen->initials(), c.start);
        for (int32_t value : screen->initVals)
        {
            EXPECT_GE(value, 0);
            EXPECT_LT(value, 38);
        }
        screen->destroy();
    }
    EXPECT_EQ(rt::make<GameOver>(true, 0)->getVal(""), -1);
}

TEST_F(GameOverScreen, ConfirmingStoresAndSendsTheInitialsAndShowsTheServicesTable)
{
    server->setHandler(
        [](const std::string&)
        {
            return TestReply::json(R"({"status":200,"data":{"scores":{"scores":[
                {"initials":"ZED","amount":90000},{"initials":"A!B","amount":"1234"},
                {"initials":"A!B","amount":77}]}}})");
        });
    (*Globals::Save->data)["init"] = "A B";
    openReady(false, 1234);
    press({PxKey::RIGHT});
    press({PxKey::UP});
    press({PxKey::RIGHT});
    sounds.clear();
    press({PxKey::ENTER});
    EXPECT_EQ(sounds, (std::vector<std::pair<std::string, double>>{{"match", 0.5}}));
    EXPECT_FALSE(over->ready);
    EXPECT_FALSE(over->cursor->visible);
    EXPECT_TRUE(over->get_sending());
    ASSERT_TRUE(over->get_sendingText());
    EXPECT_EQ(over->get_sendingText()->get_text(), "Sending score...");
    EXPECT_DOUBLE_EQ(over->get_sendingText()->get_y(), over->cursor->get_y());
    EXPECT_EQ((*Globals::Save->data)["init"], "A!B");
    // Flushed: the slot read afresh holds them too.
    auto reread = rt::make<pxl::PxSave>();
    ASSERT_TRUE(reread->bind(Globals::saveName));
    EXPECT_EQ(rt::field(*reread->data, "init"), "A!B");

    // No key acts while the answer is awaited.
    press({PxKey::DOWN});
    press({PxKey::ENTER});
    EXPECT_EQ(shown(), "A!B");
    EXPECT_EQ(sounds.size(), 1u);

    ASSERT_TRUE(awaitAnswer());
    const rt::Dynamic body = sentBody();
    EXPECT_EQ(body, (rt::Dynamic{{"game_id", Globals::GAME_ID}, {"amount", 1234}, {"initials", "A!B"}}));

    auto hiScores = table();
    ASSERT_TRUE(hiScores);
    const std::string dots(16, '.');
    EXPECT_EQ(texts(*hiScores),
              (std::vector<std::string>{"Hi Scores", "", "ZED " + dots + " 090000", "A!B " + dots + " 001234",
                                        "A!B " + dots + " 000077"}));
    EXPECT_FALSE(std::dynamic_pointer_cast<RainbowText>(hiScores->messages[2]));
    EXPECT_TRUE(std::dynamic_pointer_cast<RainbowText>(hiScores->messages[3]));
    EXPECT_FALSE(std::dynamic_pointer_cast<RainbowText>(hiScores->messages[4]));

    // The next game over starts from the stored initials.
    EXPECT_EQ(rt::make<GameOver>(true, 0)->initials(), "A!B");
}

// The table says the score is kept only when its request is in the slot as last written: not when
// the write that would keep it failed, however many of another run's scores the slot holds, nor
// when the game keeps nothing for later runs.
TEST_F(GameOverScreen, WithoutAReachableServiceTheTableSaysWhatBecameOfTheScore)
{
    int closedPort;
    {
        TlsTestServer closed(*pki);
        closedPort = closed.port;
    }
    const std::string unreachable = "https://localhost:" + std::to_string(closedPort) + "/api/";
    struct Case
    {
        const char* what;
        std::string address; // empty: the built-in one, which names no service
        std::vector<std::string> note;
        bool kept;
        std::string caFile = pki->caFile;
        bool diskFull = false; // every file write fails from the confirmation to the answer
        int32_t maxKept = 32;
    };
    const std::vector<Case> cases{
        {"no service", "", {"No online table"}, false},
        {"unreachable", unreachable, {"Can't reach the service", "Score kept, sent later"}, true},
        {"no CA bundle",
         server->url("/api/"),
         {"Can't reach the service", "Score kept, sent later"},
         true,
         "/nonexistent/ca.pem"},
        {"unreachable, the disk full",
         unreachable,
         {"Can't reach the service", "Score not kept"},
         false,
         pki->caFile,
         true},
        {"unreachable, nothing kept for later runs",
         unreachable,
         {"Can't reach the service", "Score not kept"},
         false,
         pki->caFile,
         false,
         0},
    };
    // Another run's score, which waits in the slot whatever becomes of this one.
    quorlib::APIPacket theirs;
    theirs.action = "set";
    theirs.object = "scores";
    theirs.data = R"({"game_id":"G1","amount":999,"initials":"OLD"})";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The client as the start-up sets it up for this address.
        QuorAPI::reset();
        if (!c.address.empty())
            QuorAPI::setBaseAddress(c.address);
        QuorAPI::caFile = c.caFile;
        QuorAPI::initialize(Globals::GAME_ID);
        QuorAPI::maxKept = c.maxKept;
        // Each case starts with only the other run's score kept: the queue kept is the file's.
        Globals::Save->data->erase("packets");
        const std::string file = Globals::Save->get_sharedObject()->get_fileName();
        testsupport::TempStorage::writeFile(
            file, displaykit::SlotCodec::encode({{"packets", {{theirs.ID, theirs.toKeptRecord()}}}}));
        QuorAPI::initSave("p1", Globals::Save);

        openReady();
        std::optional<FullDisk> full;
        if (c.diskFull)
            full.emplace();
        for (int32_t i = 0; i < 3; ++i)
            press({PxKey::ENTER});
        const bool sending = static_cast<bool>(over->get_sendingText());
        // Within a few seconds, not after the client's every try.
        auto started = std::chrono::steady_clock::now();
        const bool answered = awaitAnswer();
        const auto waited = std::chrono::steady_clock::now() - started;
        full.reset();
        EXPECT_EQ(sending, !c.address.empty());
        ASSERT_TRUE(answered);
        EXPECT_LT(waited, std::chrono::seconds(5));
        auto hiScores = table();
        ASSERT_TRUE(hiScores);
        std::vector<std::string> expected{"Hi Scores", ""};
        expected.insert(expected.end(), c.note.begin(), c.note.end());
        EXPECT_EQ(texts(*hiScores), expected);
        const std::vector<int32_t> onFile = keptAmounts(file);
        EXPECT_EQ(std::count(onFile.begin(), onFile.end(), 1234), c.kept ? 1 : 0);
        EXPECT_TRUE(server->requests().empty());

        ASSERT_TRUE(nextGame());
    }
}

TEST_F(GameOverScreen, WhenSendingStopsWhileTheScoreIsUnderWayTheTableSaysWhatItsExchangeBrought)
{
    const std::string rows = R"({"status":200,"data":{"scores":[{"initials":"   ","amount":1234}]}})";
    struct Case
    {
        const char* what;
        TestReply reply;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"the score arrives",
         TestReply::json(rows),
         {"Hi Scores", "", "    " + std::string(16, '.') + " 001234"}},
        {"the score fails",
         TestReply::http(503, "{}"),
         {"Hi Scores", "", "Can't reach the service", "Score kept, sent later"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        QuorAPI::reset();
        QuorAPI::setBaseAddress(server->url("/api/"));
        QuorAPI::caFile = pki->caFile;
        QuorAPI::initialize(Globals::GAME_ID);
        Globals::Save->data->erase("packets");
        std::filesystem::remove(Globals::Save->get_sharedObject()->get_fileName());
        QuorAPI::initSave("p1", Globals::Save);
        // The score's answer comes a byte at a time, so another request ends sending first: its
        // certificate is refused.
        server->setHandler([reply = c.reply](const std::string&) { return TestReply::trickle(reply, 15); });
        openReady();
        for (int32_t i = 0; i < 3; ++i)
            press({PxKey::ENTER});
        for (int32_t i = 0; i < 10000 && server->requests().empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        QuorAPI::caFile = pki->otherCaFile;
        QuorAPI::sendEvent("stopper", 1);
        for (int32_t i = 0; i < 10000 && !QuorAPI::get_stopped(); ++i)
        {
            QuorAPI::update(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(QuorAPI::get_stopped());
        EXPECT_FALSE(over->get_leaving());

        ASSERT_TRUE(awaitAnswer());
        EXPECT_EQ(QuorAPI::get_serviceState(), QuorAPI::ServiceState::Untrusted);
        auto hiScores = table();
        ASSERT_TRUE(hiScores);
        EXPECT_EQ(texts(*hiScores), c.lines);
        EXPECT_EQ(server->requests().size(), 1u);

        ASSERT_TRUE(nextGame());
        server = std::make_unique<TlsTestServer>(*pki);
    }
}

TEST_F(GameOverScreen, TheTableTakesTheRowsAtEitherDepth)
{
    const std::string rows = R"([{"initials":"ZED","amount":90000},{"initials":"AAA","amount":1234}])";
    for (const std::string& scores : {rows, R"({"scores":)" + rows + "}"})
    {
        SCOPED_TRACE(scores);
        server->setHandler([answer = R"({"status":200,"data":{"scores":)" + scores + "}}"](const std::string&)
                           { return TestReply::json(answer); });
        openReady();
        for (int32_t i = 0; i < 3; ++i)
            press({PxKey::ENTER});
        ASSERT_TRUE(awaitAnswer());
        auto hiScores = table();
        ASSERT_TRUE(hiScores);
        const std::string dots(16, '.');
        EXPECT_EQ(texts(*hiScores), (std::vector<std::string>{"Hi Scores", "", "ZED " + dots + " 090000",
                                                              "AAA " + dots + " 001234"}));

        ASSERT_TRUE(nextGame());
    }
}

TEST_F(GameOverScreen, WithoutAUsableAnswerTheTableShowsNoRows)
{
    struct Case
    {
        const char* what;
        TestReply reply;
        // Whether the screen gives up waiting rather than hearing from the client.
        bool timesOut;
    };
    const std::vector<Case> cases{
        {"server error", TestReply::http(500, R"({"status":500})"), false},
        {"dropped", TestReply::drop(), false},
        {"not JSON", TestReply::json("<html>busy</html>"), false},
        {"no rows", TestReply::json(R"({"status":200,"data":{"scores":{}}})"), false},
        {"rows not an array", TestReply::json(R"({"status":200,"data":{"scores":{"scores":{"a":1}}}})"),
         false},
        {"silent", TestReply::hang(), true},
    };
    QuorAPI::maxSends = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        server->setHandler([reply = c.reply](const std::string&) { return reply; });
        openReady();
        press({PxKey::ENTER});
        press({PxKey::ENTER});
        press({PxKey::ENTER});
        ASSERT_TRUE(over->get_sending());
        if (c.timesOut)
        {
            // Wait until the request has reached the server, then let game time run out.
            for (int32_t i = 0; i < 10000 && server->requests().empty(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            seconds(GameOver::ANSWER_TIMEOUT - 0.5);
            EXPECT_FALSE(over->get_leaving());
            seconds(1);
            EXPECT_TRUE(over->get_leaving());
        }
        else
            ASSERT_TRUE(awaitAnswer());
        auto hiScores = table();
        ASSERT_TRUE(hiScores);
        EXPECT_EQ(texts(*hiScores), (std::vector<std::string>{"Hi Scores", ""}));

        ASSERT_TRUE(nextGame());
        server->setHandler(nullptr);
        QuorAPI::update(0);
    }
}

TEST_F(GameOverScreen, AnAnswerAfterTheTimeOutIsIgnored)
{
    server->setHandler(
        [](const std::string&) {
            return TestReply::json(
                R"({"status":200,"data":{"scores":{"scores":[{"initials":"X","amount":1}]}}})");
        });
    openReady();
    for (int32_t i = 0; i < 3; ++i)
        press({PxKey::X});
    seconds(GameOver::ANSWER_TIMEOUT + 0.1);
    auto hiScores = table();
    ASSERT_TRUE(hiScores);
    // The late answer reaches a screen that is gone: nothing happens.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        QuorAPI::update(0);
    } while ((QuorAPI::get_exchangesRunning() > 0 || !QuorAPI::Packets->empty()) &&
             std::chrono::steady_clock::now() < deadline);
    EXPECT_TRUE(QuorAPI::Packets->empty());
    step();
    EXPECT_EQ(pxl::PxG::get_state(), hiScores);
    EXPECT_EQ(hiScores->messages.size(), 2u);
}
