// The busiest moment of play, replayed: a full board, twenty monsters queued behind the one fighting,
// a monster in every tube, runs credited every few frames (floating numbers rising, drops arcing to
// the tubes, tubes filling and sending more monsters to the queue), and a player who swaps the best
// run whenever the board comes to rest full (the refill follows every move at once) and takes the
// meteors when a potion run opens the spell choice. The heroes are kept on their feet, so the fight never
// stops and the game never ends.
//
// The game runs in its own window on a fixed 60 Hz clock (17, 17, 16 ms), one update per frame,
// every frame drawn and shown. The figure is the main thread's time for each frame (the game's
// update, its draw and the present), not the time between frames; the driver's own work between
// frames is outside it. Prints one line:
//   game <blit|gl> frames=<f> median_ms=… p95_ms=… p99_ms=… mean_ms=… max_ms=… thread_cpu_p99_ms=…
//   followed by what the timed frames held (live pieces, queue, floating numbers, drops, pops).
// usage: bench_game blit|gl [FRAMES]   (1200 by default, after 120 untimed frames)
//   blit without a display:  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy bench_game blit
//   gl under a virtual one:  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" bench_game gl
#include "bench/support/FrameStats.h"
#include "support/GlobalServices.h"
#include "support/HostInput.h"
#include "support/TempStorage.h"
#include "support/TestPlayer.h"
#include "support/WindowedGame.h"

#include "source/Battle.h"
#include "source/Board.h"
#include "source/FloatingNumber.h"
#include "source/Globals.h"
#include "source/HeroData.h"
#include "source/Juice.h"
#include "source/PlayState.h"
#include "source/Pop.h"
#include "source/SpellCard.h"
#include "source/SpellChoice.h"
#include "source/Tube.h"

#include "displaykit/utils/Assets.h"
#include "displaykit/utils/EmbeddedAssetLibrary.h"
#include "hostkit/Event.h"
#include "pxl/PxG.h"
#include "pxl/math/PxRandom.h"
#include "runtime/Class.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int WARMUP = 120;
// Monsters kept waiting behind the fighter: the queue strip shows twenty.
constexpr size_t QUEUED = 20;
// A run is credited every this many frames, in turn at each monster piece of the board.
constexpr int CREDIT_EVERY = 3;

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// Keeps the play state at its busiest between frames, as a hurried player and a long battle would.
class BusyPlay
{
public:
    BusyPlay(testsupport::WindowedGame& game, PlayState& play) : game_(game), play_(play)
    {
        kinds_ = play_.areaKinds();
        for (size_t i = 0; i < play_.tubes.size() && !kinds_.empty(); ++i)
        {
            play_.tubes[i]->set_whichMonster(kinds_[i % kinds_.size()]);
            play_.tubes[i]->set_fillAmount(0.5);
        }
    }

    // The driver's work before a frame: input for the game, the queue and the fight kept full.
    void prepare()
    {
        if (!input_.empty())
        {
            game_.stage->handleHostEvent(input_.front());
            input_.pop_front();
            return;
        }
        auto& battle = *play_.battle;
        for (size_t i = 0; battle.monsterQueue.size() < QUEUED && !kinds_.empty(); ++i)
            battle.monsterQueue.push_back(kinds_[(battle.monsterQueue.size() + i) % kinds_.size()]);
        if (battle.thisHero && battle.heroHealth > 0)
            battle.heroHealth = battle.thisHero->hp;

        if (auto choice = std::dynamic_pointer_cast<SpellChoice>(play_.subState))
        {
            if (choice->ready)
                clickOn(*choice->cards.at(2)); // the meteors
            return;
        }
        if (++frame_ % CREDIT_EVERY == 0)
            creditARun();
        if (!gametest::TestPlayer::idle(play_))
            return;
        // The board stays full: a move that left holes is followed by the refill, which the game
        // itself starts at its next step once the refill bar is full.
        if (load().pieces < 64)
            play_.refillTimer = PlayState::REFILL_TIME;
        else if (const auto swap = gametest::TestPlayer::choose(gametest::TestPlayer::read(play_)))
        {
            const auto [first, second] = gametest::TestPlayer::ids(play_, *swap);
            play_.trySwap(first, second);
        }
    }

    struct Load
    {
        size_t pieces = 0, queued = 0, numbers = 0, drops = 0, pops = 0;
    };
    Load load() const
    {
        Load l;
        play_.board->forLiveBlocks([&l](const std::shared_ptr<Block>&) { ++l.pieces; });
        l.queued = play_.battle->monsterQueue.size();
        l.numbers = size_t(std::max(0, play_.floatingNumbers->countLiving()));
        l.drops = size_t(std::max(0, play_.juices->countLiving()));
        l.pops = size_t(std::max(0, play_.pops->countLiving()));
        return l;
    }

private:
    // A run of three to five credited at the next monster piece in board order, as a cascade does.
    void creditARun()
    {
        std::vector<std::shared_ptr<Block>> monsters;
        play_.board->forLiveBlocks(
            [&monsters](const std::shared_ptr<Block>& block)
            {
                if (!block->get_isPotion() && !block->get_skull())
                    monsters.push_back(block);
            });
        if (monsters.empty())
            return;
        const auto& block = monsters[size_t(next_++) % monsters.size()];
        play_.addToTubes(block->get_x(), block->get_y(), ::Board::kindOf(*block), 3 + next_ % 3, 0);
    }

    // The pointer onto the card's middle, the button down, then up: one event a frame.
    void clickOn(const SpellCard& card)
    {
        const double x = (card.get_x() + card.width / 2) * 5 + 2, y = (card.get_y() + card.width / 2) * 5 + 2;
        for (auto type :
             {hostkit::EventType::MouseMove, hostkit::EventType::MouseDown, hostkit::EventType::MouseUp})
            input_.push_back(testsupport::hostMouseEvent(type, x, y));
    }

    testsupport::WindowedGame& game_;
    PlayState& play_;
    std::vector<int32_t> kinds_;
    std::deque<hostkit::Event> input_;
    int64_t frame_ = 0;
    int32_t next_ = 0;
};

int usage(const char* program)
{
    std::fprintf(stderr, "usage: %s blit|gl [FRAMES]\n", program);
    return 2;
}

int run(const std::string& mode, int frames)
{
    const bool gl = mode == "gl";
    testsupport::TempStorage storage; // saves go to a private folder
    testsupport::resetGlobalServices();
    testsupport::seedRandomSource(20261218);
    pxl::PxG::boot();
    displaykit::Assets::registerLibrary("default", std::make_shared<displaykit::EmbeddedAssetLibrary>());
    pxl::PxG::random->set_initialSeed(1234);
    Globals::initGame(); // the title screen does this before any game starts

    testsupport::WindowedGame game(gl, rt::classOf<PlayState>());
    if (gl != game.window->hasGLContext() || (gl ? !pxl::PxG::renderTile : !pxl::PxG::renderBlit))
    {
        std::fprintf(stderr, "asked for %s, got the other method\n", mode.c_str());
        return 1;
    }
    int64_t count = 0;
    auto frame = [&] { game.run(1, count++ % 3 == 2 ? 16 : 17); };

    frame();
    auto play = std::dynamic_pointer_cast<PlayState>(pxl::PxG::get_state());
    for (int i = 0; i < 300 && play && !gametest::TestPlayer::idle(*play); ++i)
        frame();
    if (!play || !gametest::TestPlayer::idle(*play))
    {
        std::fprintf(stderr, "the board did not come to rest\n");
        return 1;
    }

    BusyPlay busy(game, *play);
    for (int i = 0; i < WARMUP; ++i)
    {
        busy.prepare();
        frame();
    }
    std::vector<double> wall, cpu;
    wall.reserve(size_t(frames));
    cpu.reserve(size_t(frames));
    BusyPlay::Load least{64, 1000, 1000, 1000, 1000}, total;
    for (int i = 0; i < frames; ++i)
    {
        busy.prepare();
        const double c0 = threadCpuMs();
        const auto t0 = std::chrono::steady_clock::now();
        frame();
        const auto t1 = std::chrono::steady_clock::now();
        cpu.push_back(threadCpuMs() - c0);
        wall.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        const BusyPlay::Load l = busy.load();
        least = {std::min(least.pieces, l.pieces), std::min(least.queued, l.queued),
                 std::min(least.numbers, l.numbers), std::min(least.drops, l.drops),
                 std::min(least.pops, l.pops)};
        total = {total.pieces + l.pieces, total.queued + l.queued, total.numbers + l.numbers,
                 total.drops + l.drops, total.pops + l.pops};
    }
    const bool over = play->subState && !std::dynamic_pointer_cast<SpellChoice>(play->subState);
    Globals::shutdown();

    const auto w = benchsupport::frameStats(wall);
    const auto c = benchsupport::frameStats(cpu);
    const double n = double(frames);
    std::printf("game  %-5s frames=%zu median_ms=%.3f p95_ms=%.3f p99_ms=%.3f mean_ms=%.3f max_ms=%.3f "
                "thread_cpu_median_ms=%.3f thread_cpu_p99_ms=%.3f\n",
                mode.c_str(), w.frames, w.median, w.p95, w.p99, w.mean, w.max, c.median, c.p99);
    std::printf("game  %-5s held (mean, least): pieces %.1f %zu, queued %.1f %zu, floating numbers %.1f %zu, "
                "drops %.1f %zu, pops %.1f %zu%s\n",
                mode.c_str(), double(total.pieces) / n, least.pieces, double(total.queued) / n, least.queued,
                double(total.numbers) / n, least.numbers, double(total.drops) / n, least.drops,
                double(total.pops) / n, least.pops, over ? "; a screen opened over the game" : "");
    // The busiest frame should leave most of a 60 Hz frame to everything else.
    std::printf("game  %-5s p99 %.3f ms against 1.667 ms (a tenth of a 60 Hz frame): %s\n", mode.c_str(),
                w.p99, w.p99 <= 1000.0 / 60 / 10 ? "met" : "not met");
    std::fflush(stdout);
    return over ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3)
        return usage(argv[0]);
    const std::string mode = argv[1];
    const int frames = argc > 2 ? std::atoi(argv[2]) : 1200;
    if ((mode != "blit" && mode != "gl") || frames < 1)
        return usage(argv[0]);
    return run(mode, frames);
}
