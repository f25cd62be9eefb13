#pragma once
// The real program played from start-up to the high-score table and back to the title: a fixed
// clock and seed, frames stepped as fast as they run, input pushed through the window system's
// event queue as a player's would come, and a picture of every screen it passes handed to a sink.
// Which render method draws follows the program's arguments and the video driver.
#include "source/ApplicationMain.h"
#include "source/Board.h"
#include "source/ConfirmQuit.h"
#include "source/Counts.h"
#include "source/CreditsState.h"
#include "source/GameOver.h"
#include "source/Globals.h"
#include "source/HelpState.h"
#include "source/HiScoreState.h"
#include "source/PauseScreen.h"
#include "source/PlayState.h"
#include "source/RainbowText.h"
#include "source/SpellCard.h"
#include "source/SpellChoice.h"
#include "source/TitleState.h"
#include "support/CellIndexCheck.h"
#include "support/EngineFixture.h"
#include "support/HostInput.h"
#include "support/ScreenCompare.h"
#include "support/SdlInput.h"
#include "support/TempStorage.h"
#include "support/TestPlayer.h"
#include "support/TlsTestServer.h"

#include "displaykit/Lib.h"
#include "hostkit/Application.h"
#include "hostkit/Window.h"
#include "pxl/PxG.h"
#include "pxl/group/PxTypedGroupBase.h"
#include "pxl/input/keyboard/PxKey.h"
#include "pxl/math/PxPoint.h"
#include "pxl/system/PxSplash.h"
#include "pxl/text/PxBitmapText.h"
#include "pxl/ui/PxSpriteButton.h"
#include "quorlib/DissolveState.h"
#include "quorlib/QuorAPI.h"
#include "runtime/Random.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace gametest
{

class WholeGameRun
{
public:
    // A screen's picture and where it shows texts drawn unscaled and unturned (window pixels).
    using Sink = std::function<void(const std::string& name, const hostkit::Image& shot,
                                    const std::vector<testsupport::ScreenArea>& texts)>;

    // arguments: the program's command line (e.g. "--window-hardware=false"); sink: receives each
    // screen's picture under its name ("03_title").
    // drawAll: every frame is drawn, not only the pictured ones (slower, the game as it is shown).
    WholeGameRun(testsupport::TestPki& pki, std::vector<std::string> arguments, Sink sink,
                 bool drawAll = true)
        : sink(std::move(sink)), drawAll(drawAll)
    {
        using quorlib::QuorAPI;
        testsupport::resetGlobalServices();
        storage = std::make_unique<testsupport::TempStorage>();
        server = std::make_unique<testsupport::TlsTestServer>(pki, &WholeGameRun::answer);
        // A seeded source for every random draw of the run, the engine's seed included.
        testsupport::seedRandomSource(20261217);
        displaykit::Lib::setClock([this] { return now; });
        QuorAPI::reset();
        QuorAPI::setBaseAddress(server->url("/api/"));
        QuorAPI::caFile = pki.caFile;
        QuorAPI::timeoutMs = 5000;
        QuorAPI::retryDelay = 0;
        ApplicationMain::arguments = std::move(arguments);
        app = &ApplicationMain::setUp(nullptr);
        ApplicationMain::drawFrames = drawAll;
    }

    ~WholeGameRun()
    {
        ApplicationMain::tearDown();
        ApplicationMain::arguments.clear();
        quorlib::QuorAPI::reset();
        server.reset();
        testsupport::resetGlobalServices();
        storage.reset();
    }

    WholeGameRun(const WholeGameRun&) = delete;
    WholeGameRun& operator=(const WholeGameRun&) = delete;

    // Plays the whole game; failures are reported through the test's assertions.
    void play()
    {
        startUp();
        if (!testing::Test::HasFatalFailure())
            playRound(true);
    }

    // From the program's start to the first title whose buttons have come in (kept in title).
    void startUp()
    {
        // The loading screen ends on the first frame; the engine splash hands over to the maker's.
        frame();
        auto engineSplash = current<pxl::PxSplash>();
        ASSERT_TRUE(engineSplash);
        ASSERT_TRUE(stays(engineSplash, 0.7));
        shoot("01_engine_splash");
        auto makerSplash = waitFor<quorlib::DissolveState>(10);
        ASSERT_TRUE(makerSplash);
        ASSERT_TRUE(stays(makerSplash, 2.5));
        shoot("02_maker_splash");

        // Title: nothing acts until the buttons have come in.
        title = waitFor<TitleState>(20);
        ASSERT_TRUE(title);
        ASSERT_TRUE(Globals::Save);
        EXPECT_FALSE(Globals::SeenTut);
        ASSERT_TRUE(runUntil([&] { return title->ready; }, 5));
        EXPECT_EQ(title->buttonPlay->get_alpha(), 1);
        shoot("03_title");
    }

    // One round from a ready title: help, credits, a game played to its end, the high scores, and
    // back to a new title (kept in title). The first round of a save goes through the tutorial and
    // enters the initials; later ones find them saved.
    void playRound(bool firstRun)
    {
        using pxl::PxKey;

        // Help, and back to a new title.
        clickOn(*title->buttonHelp);
        auto help = waitFor<HelpState>(3);
        ASSERT_TRUE(help);
        EXPECT_FALSE(help->forced);
        ASSERT_TRUE(runUntil([&] { return help->ready; }, 2));
        hold(PxKey::DOWN, 0.5); // scrolls down a little, two pixels a step
        EXPECT_LT(help->story->get_y(), -40);
        shoot("04_help");
        clickOn(*help->exitButton);
        title = titleReady(title);
        ASSERT_TRUE(title);

        // Credits, and back.
        clickOn(*title->buttonCredits);
        auto credits = waitFor<CreditsState>(3);
        ASSERT_TRUE(credits);
        ASSERT_TRUE(runUntil([&] { return credits->ready; }, 4));
        shoot("05_credits");
        clickOn(*credits->buttonQuit);
        title = titleReady(title);
        ASSERT_TRUE(title);

        // Play on a first run goes through the tutorial, whose exit records it as seen.
        clickOn(*title->buttonPlay);
        if (firstRun)
        {
            auto tutorial = waitFor<HelpState>(3);
            ASSERT_TRUE(tutorial);
            EXPECT_TRUE(tutorial->forced);
            ASSERT_TRUE(runUntil([&] { return tutorial->ready; }, 2));
            clickOn(*tutorial->exitButton);
        }
        auto play = waitFor<PlayState>(3);
        ASSERT_TRUE(play);
        EXPECT_TRUE(Globals::SeenTut);
        EXPECT_EQ((*Globals::Save->data)["seenTut"], true);
        ASSERT_TRUE(runUntil([&] { return gametest::TestPlayer::idle(*play); }, 5));
        EXPECT_EQ(play->board->blocks->members->size(), 64u);
        shoot("06_play");
        pauseAndAskToQuit(play);
        ASSERT_FALSE(testing::Test::HasFatalFailure());

        // The player swaps until a spell is cast, then lets the heroes walk through the realm.
        const int32_t moves = playUntilASpellIsCast(play);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        EXPECT_GE(moves, 1);
        this->moves = moves;
        EXPECT_EQ((*Counts::counts)["spells_cast"], 1);
        EXPECT_TRUE(play->castingSpell); // the meteors are on their way
        // A spell can strike potions, which opens the next choice: each is answered with a shuffle.
        std::shared_ptr<GameOver> over;
        for (int64_t i = 0; i < 900 * 60 && !over && !testing::Test::HasFatalFailure(); ++i)
        {
            if (auto choice = std::dynamic_pointer_cast<SpellChoice>(play->subState))
                choose(*play, choice, 0);
            over = std::dynamic_pointer_cast<GameOver>(play->subState);
            if (!over)
                frame();
        }
        ASSERT_TRUE(over) << "the game did not end";
        EXPECT_EQ(current<PlayState>(), play);
        const int32_t score = over->score;
        EXPECT_EQ(score, play->score);
        ASSERT_TRUE(runUntil([&] { return over->ready; }, 8));
        EXPECT_EQ(over->whichText, over->gameOverText); // the heroes crossed the last area
        shoot("10_game_over");

        // Initials "AB!": one step forward, two steps forward, one step back from the blank. Later
        // games show them saved: the cursor only moves to the last letter.
        if (firstRun)
        {
            key(PxKey::DOWN);
            key(PxKey::RIGHT);
            key(PxKey::DOWN);
            key(PxKey::DOWN);
            key(PxKey::RIGHT);
            key(PxKey::UP);
        }
        else
        {
            key(PxKey::RIGHT);
            key(PxKey::RIGHT);
        }
        EXPECT_EQ(over->initials(), "AB!");
        key(PxKey::ENTER);
        EXPECT_TRUE(over->get_sending());
        EXPECT_EQ((*Globals::Save->data)["init"], "AB!");

        // The answer comes from another thread. The game waits for it without a frame, so the run
        // takes the same frames whatever the exchange's speed; then the table opens.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!current<HiScoreState>() && quorlib::QuorAPI::get_reportsWaiting() == 0 &&
               std::chrono::steady_clock::now() < deadline)
        {
            if (quorlib::QuorAPI::get_exchangesRunning() == 0)
                frame(); // nothing under way yet: a frame starts it
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        runUntil([] { return current<HiScoreState>() != nullptr; }, 5);
        auto hiScores = current<HiScoreState>();
        ASSERT_TRUE(hiScores) << "no high-score table";
        const auto requests = server->requests();
        ASSERT_EQ(requests.size(), ++scoresSent);
        const std::string& request = requests.back();
        EXPECT_EQ(request.rfind("POST /api/2.0/set/scores", 0), 0u) << request;
        const auto body = rt::Dynamic::parse(request.substr(request.find("\r\n\r\n") + 4));
        EXPECT_EQ(body, (rt::Dynamic{{"game_id", Globals::GAME_ID}, {"amount", score}, {"initials", "AB!"}}));

        ASSERT_TRUE(runUntil([&] { return hiScores->ready; }, 5));
        std::vector<std::string> lines;
        for (const auto& line : hiScores->messages)
            lines.push_back(line->get_text());
        char own[16];
        std::snprintf(own, sizeof own, "%06d", score);
        const std::string dots = std::string(16, '.');
        EXPECT_EQ(lines, (std::vector<std::string>{"Hi Scores", "", "TOP " + dots + " 099999",
                                                   "AB! " + dots + " " + own, "LOW " + dots + " 000012"}));
        ASSERT_EQ(hiScores->messages.size(), 5u);
        EXPECT_TRUE(std::dynamic_pointer_cast<RainbowText>(hiScores->messages[3]));
        EXPECT_FALSE(std::dynamic_pointer_cast<RainbowText>(hiScores->messages[2]));
        shoot("11_high_scores");

        clickOn(*hiScores->buttonQuit);
        title = titleReady(title);
        ASSERT_TRUE(title);
        shoot("12_title_again");
    }

    hostkit::Application* app = nullptr;
    int64_t frames = 0;
    int32_t moves = 0;
    std::shared_ptr<TitleState> title;
    // Called after every frame (the long-play driver samples memory from it).
    std::function<void()> afterFrame;
    // Frames with no input on whatever screen shows.
    void idle(double seconds) { run(seconds); }
    // A key down in one frame and up in the next, as a player taps it.
    void tap(int32_t keyCode) { key(keyCode); }
    // The window closed by the player: the program exits, its exit write included.
    void closeWindow()
    {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        push(quit);
        EXPECT_FALSE(app->step());
        EXPECT_FALSE(app->window());
    }

private:
    // The service: the posted score and initials come back among two rows of its own.
    static testsupport::TestReply answer(const std::string& request)
    {
        const auto body = rt::Dynamic::parse(request.substr(request.find("\r\n\r\n") + 4), nullptr, false);
        rt::Dynamic rows = rt::Dynamic::array();
        rows.push_back({{"initials", "TOP"}, {"amount", 99999}});
        if (body.is_object())
            rows.push_back({{"initials", body.value("initials", "")}, {"amount", body.value("amount", 0)}});
        rows.push_back({{"initials", "LOW"}, {"amount", "12"}});
        rt::Dynamic reply = {{"status", 200}, {"data", {{"scores", {{"scores", rows}}}}}};
        return testsupport::TestReply::json(reply.dump());
    }

    // One frame of the program at 60 frames a second of the fixed clock.
    // On the play screen each frame also checks the board's cell index against the piece sprites
    // (the first disagreement is reported, not every frame after it).
    void frame()
    {
        now += (frames % 3 == 2) ? 16 : 17;
        ++frames;
        ASSERT_TRUE(app->step());
        if (auto play = current<PlayState>(); play && !indexFaulty)
        {
            const std::string fault = testsupport::cellIndexFault(*play->board);
            indexFaulty = !fault.empty();
            EXPECT_EQ(fault, "") << "frame " << frames;
        }
        if (afterFrame)
            afterFrame();
    }
    // Frames until the condition holds, at most the given seconds of game time.
    bool runUntil(const std::function<bool()>& condition, double limit)
    {
        for (int64_t i = 0; i < static_cast<int64_t>(limit * 60); ++i)
        {
            if (condition())
                return true;
            frame();
            if (testing::Test::HasFatalFailure())
                return false;
        }
        return condition();
    }
    void run(double seconds)
    {
        for (int64_t i = 0; i < static_cast<int64_t>(seconds * 60); ++i)
            frame();
    }

    // Runs the seconds while the state stays current; false when it left earlier.
    bool stays(const std::shared_ptr<pxl::PxState>& state, double seconds)
    {
        return !runUntil([&] { return pxl::PxG::get_state() != state; }, seconds);
    }

    template <typename T> static std::shared_ptr<T> current()
    {
        return std::dynamic_pointer_cast<T>(pxl::PxG::get_state());
    }
    template <typename T> std::shared_ptr<T> waitFor(double limit)
    {
        runUntil([] { return current<T>() != nullptr; }, limit);
        return current<T>();
    }

    void push(SDL_Event event)
    {
        if (app->window())
            event.key.windowID = app->window()->id(); // same place in every event kind
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void mouse(Uint32 type, double gameX, double gameY)
    {
        push(testsupport::sdlMouseEvent(type, static_cast<int>(gameX * 5 + 2),
                                        static_cast<int>(gameY * 5 + 2)));
    }
    // Pointer onto the game pixel, button down, button up: a frame after each.
    void click(double gameX, double gameY)
    {
        for (Uint32 type : {Uint32(SDL_MOUSEMOTION), Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)})
        {
            mouse(type, gameX, gameY);
            frame();
        }
    }
    void clickOn(const pxl::PxSprite& sprite)
    {
        click(sprite.get_x() + sprite.get_width() / 2, sprite.get_y() + sprite.get_height() / 2);
    }
    void keyEvent(Uint32 type, int32_t keyCode)
    {
        const testsupport::HostKey host = testsupport::hostKeyFor(keyCode);
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = host.sym;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(host.scancode);
        push(e);
    }
    // A key down in one frame and up in the next.
    void key(int32_t keyCode) { hold(keyCode, 0); }
    void hold(int32_t keyCode, double seconds)
    {
        keyEvent(SDL_KEYDOWN, keyCode);
        frame();
        run(seconds);
        keyEvent(SDL_KEYUP, keyCode);
        frame();
    }

    // Draws the frame now on show and hands the picture to the run's sink.
    void shoot(const std::string& name)
    {
        ApplicationMain::drawFrames = true;
        frame();
        ApplicationMain::drawFrames = drawAll;
        const hostkit::Image shot = app->window()->snapshot();
        ASSERT_EQ(shot.width, 800);
        ASSERT_EQ(shot.height, 600);
        // Every screen draws something: a frame of one colour would be a blank screen.
        const uint32_t first = shot.pixels.front() & 0xFFFFFF;
        EXPECT_TRUE(std::any_of(shot.pixels.begin(), shot.pixels.end(),
                                [first](uint32_t p) { return (p & 0xFFFFFF) != first; }))
            << name << " is blank";
        if (sink)
            sink(name, shot, textAreas());
    }

    // The texts of the state and its substates that show, drawn unscaled and unturned, in window
    // pixels (the game is drawn five times larger, unscrolled).
    static std::vector<testsupport::ScreenArea> textAreas()
    {
        std::vector<testsupport::ScreenArea> areas;
        auto take = [&areas](const std::shared_ptr<pxl::PxBasic>& basic)
        {
            auto text = std::dynamic_pointer_cast<pxl::PxBitmapText>(basic);
            if (!text || !text->visible || text->get_alpha() <= 0 || text->get_angle() != 0 ||
                (text->scale && (text->scale->get_x() != 1 || text->scale->get_y() != 1)))
                return;
            areas.push_back({static_cast<int32_t>(std::floor(text->get_x() * 5)),
                             static_cast<int32_t>(std::floor(text->get_y() * 5)),
                             static_cast<int32_t>(std::ceil(text->get_width() * 5)) + 5,
                             static_cast<int32_t>(std::ceil(text->get_height() * 5)) + 5});
        };
        std::shared_ptr<pxl::PxState> state = pxl::PxG::get_state();
        while (state)
        {
            state->forEachBasic(pxl::PxTypedGroupBase::MemberFilter::Exists, take, true);
            state = state->subState;
        }
        return areas;
    }

    // Waits for a new title screen whose buttons have come in.
    std::shared_ptr<TitleState> titleReady(const std::shared_ptr<TitleState>& previous)
    {
        EXPECT_TRUE(runUntil(
            [&]
            {
                auto title = current<TitleState>();
                return title && title != previous && title->ready;
            },
            15));
        return current<TitleState>();
    }

    // P pauses: the cards and the legend; the quit button asks first, and the prompt's resume
    // button and then the pause screen's lead back to the board.
    void pauseAndAskToQuit(const std::shared_ptr<PlayState>& play)
    {
        key(pxl::PxKey::P);
        ASSERT_TRUE(
            runUntil([&] { return std::dynamic_pointer_cast<PauseScreen>(play->subState) != nullptr; }, 2));
        auto pause = std::dynamic_pointer_cast<PauseScreen>(play->subState);
        ASSERT_TRUE(runUntil([&] { return pause->ready; }, 2));
        shoot("07_pause");
        clickOn(*pause->quit);
        ASSERT_TRUE(
            runUntil([&] { return std::dynamic_pointer_cast<ConfirmQuit>(pause->subState) != nullptr; }, 2));
        auto prompt = std::dynamic_pointer_cast<ConfirmQuit>(pause->subState);
        ASSERT_TRUE(runUntil([&] { return prompt->ready; }, 2));
        shoot("08_quit_prompt");
        clickOn(*prompt->resumeButton);
        ASSERT_TRUE(runUntil([&] { return pause->subState == nullptr && pause->ready; }, 2));
        clickOn(*pause->unpause);
        ASSERT_TRUE(
            runUntil([&] { return play->subState == nullptr && gametest::TestPlayer::idle(*play); }, 3));
    }

    // Plays matching swaps until the first spell choice has been answered; returns the moves made.
    int32_t playUntilASpellIsCast(const std::shared_ptr<PlayState>& play)
    {
        int32_t moves = 0;
        while (moves < MOVE_LIMIT && !testing::Test::HasFatalFailure())
        {
            if (auto choice = std::dynamic_pointer_cast<SpellChoice>(play->subState))
            {
                EXPECT_TRUE(runUntil([&] { return choice->ready; }, 3));
                shoot("09_spell_choice");
                choose(*play, choice, 2); // three meteors
                return moves;
            }
            if (play->subState)
                ADD_FAILURE() << "an unexpected screen opened over the game";
            if (!gametest::TestPlayer::idle(*play))
            {
                frame();
                continue;
            }
            const auto swap = gametest::TestPlayer::choose(gametest::TestPlayer::read(*play));
            if (!swap)
            {
                frame(); // no run to be made: the refill will bring new pieces
                continue;
            }
            click(PlayState::cellX(swap->column) + 4, PlayState::cellY(swap->row) + 4);
            click(PlayState::cellX(swap->otherColumn()) + 4, PlayState::cellY(swap->otherRow()) + 4);
            EXPECT_TRUE(play->swapping || play->subState) << "the swap was not taken";
            ++moves;
            // The move runs to its end (or to the spell choice it opens).
            runUntil([&] { return gametest::TestPlayer::idle(*play) || play->subState; }, 20);
        }
        ADD_FAILURE() << "no spell choice within " << MOVE_LIMIT << " moves";
        return moves;
    }

    // Clicks the card once the cards have come in, and waits for the choice to close.
    void choose(const PlayState& play, const std::shared_ptr<SpellChoice>& choice, size_t card)
    {
        ASSERT_TRUE(runUntil([&] { return choice->ready; }, 3));
        const auto& target = choice->cards.at(card);
        click(target->get_x() + target->width / 2, target->get_y() + target->width / 2);
        ASSERT_TRUE(runUntil([&] { return play.subState != choice; }, 3));
    }

    static constexpr int32_t MOVE_LIMIT = 200;

    Sink sink;
    bool drawAll = true;
    bool indexFaulty = false;
    size_t scoresSent = 0;
    std::unique_ptr<testsupport::TempStorage> storage;
    std::unique_ptr<testsupport::TlsTestServer> server;
    int32_t now = 1000;
};

} // namespace gametest
