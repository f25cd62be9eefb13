// Memory over a long session: the whole game played again and again (title, help, credits, a game
// with swaps, pause and the quit prompt, spell choices, game over, high scores, back to the title)
// on a fixed 60 Hz clock, every frame drawn, frames stepped as fast as they run. Every game minute
// (3600 frames) it prints the process's resident memory, the anonymous part of it, and what the C
// heap holds in use; at the end, the growth from the end of the warm-up to the last minute, and the
// highest figures of the first and the second half of the minutes after the warm-up.
//
// usage: bench_memory blit|gl MINUTES [--idle] [--warmup=MINUTES]
//   --idle: start up to the title and leave it there, no input at all.
//   --warmup: the minutes not counted in the growth (10 by default: a round of play takes about
//   8.5 game minutes, and the game-over and score screens first come near its end, so a shorter
//   warm-up counts their first showing as growth).
//   blit without a display:  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy bench_memory blit 60
//   gl under a virtual one:  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" bench_memory gl 20
// Exits 1 when the run itself failed (a screen did not come, the game did not end).
#include "bench/support/WholeGameMethod.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{

constexpr int64_t FRAMES_PER_MINUTE = 60 * 60;

// Thrown after the last frame asked for, to leave a round part way through.
struct TimeUp
{
};

struct Sample
{
    double rss = 0, anon = 0, heap = 0; // MB
};

// VmRSS and RssAnon from /proc/self/status, and the allocator's bytes in use.
Sample sample()
{
    Sample s;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        const auto kb = [&line] { return std::atof(line.c_str() + line.find(':') + 1) / 1024; };
        if (line.rfind("VmRSS:", 0) == 0)
            s.rss = kb();
        else if (line.rfind("RssAnon:", 0) == 0)
            s.anon = kb();
    }
    const struct mallinfo2 info = mallinfo2();
    s.heap = double(info.uordblks + info.hblkhd) / (1024 * 1024);
    return s;
}

int usage(const char* program)
{
    std::fprintf(stderr, "usage: %s blit|gl MINUTES [--idle] [--warmup=MINUTES]\n", program);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv); // the run reports its failures through gtest's assertions
    if (argc < 3)
        return usage(argv[0]);
    const std::string mode = argv[1];
    const int64_t minutes = std::atoll(argv[2]);
    bool idle = false;
    int64_t warmup = 10;
    for (int i = 3; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--idle")
            idle = true;
        else if (option.rfind("--warmup=", 0) == 0)
            warmup = std::atoll(option.c_str() + 9);
        else
            return usage(argv[0]);
    }
    if ((mode != "blit" && mode != "gl") || minutes < 1 || warmup < 0)
        return usage(argv[0]);
    const int64_t target = minutes * FRAMES_PER_MINUTE;

    testsupport::TestPki pki("localhost");
    const auto game = benchsupport::startInMethod(pki, mode);
    if (!game)
        return 1;
    gametest::WholeGameRun& run = *game;

    const auto started = std::chrono::steady_clock::now();
    std::vector<Sample> perMinute{sample()};
    std::printf("memory %-4s minute    wall_s   rss_mb  anon_mb  heap_mb\n", mode.c_str());
    auto print = [&](int64_t minute, const Sample& s)
    {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("memory %-4s %6lld %9.1f %8.1f %8.1f %8.1f\n", mode.c_str(),
                    static_cast<long long>(minute), wall, s.rss, s.anon, s.heap);
        std::fflush(stdout);
    };
    print(0, perMinute[0]);
    run.afterFrame = [&]
    {
        if (run.frames % FRAMES_PER_MINUTE != 0)
            return;
        perMinute.push_back(sample());
        print(run.frames / FRAMES_PER_MINUTE, perMinute.back());
        if (run.frames >= target)
            throw TimeUp();
    };

    int64_t rounds = 0;
    try
    {
        run.startUp();
        while (!testing::Test::HasFatalFailure())
        {
            if (idle)
                run.idle(double(target));
            else
                run.playRound(rounds == 0);
            ++rounds;
        }
    }
    catch (const TimeUp&)
    {
    }
    const bool failed = testing::Test::HasFailure();

    const auto last = perMinute.size() - 1;
    if (int64_t(last) > warmup)
    {
        const Sample& from = perMinute[size_t(warmup)];
        const Sample& to = perMinute[last];
        const double span = double(int64_t(last) - warmup);
        std::printf(
            "memory %-4s %s: %lld rounds begun, minutes %lld to %zu: rss %+.1f MB (%+.2f MB a minute), "
            "anon %+.1f MB, heap %+.1f MB\n",
            mode.c_str(), idle ? "idle at the title" : "played", static_cast<long long>(rounds) + 1,
            static_cast<long long>(warmup), last, to.rss - from.rss, (to.rss - from.rss) / span,
            to.anon - from.anon, to.heap - from.heap);
        // Play rises and falls with each round, so one minute against another depends on where in
        // a round each falls; a leak shows as the later half's highest above the earlier half's.
        const size_t middle = size_t(warmup) + (last - size_t(warmup)) / 2;
        auto highest = [&](size_t first, size_t end)
        {
            Sample top;
            for (size_t m = first; m <= end; ++m)
            {
                top.rss = std::max(top.rss, perMinute[m].rss);
                top.anon = std::max(top.anon, perMinute[m].anon);
                top.heap = std::max(top.heap, perMinute[m].heap);
            }
            return top;
        };
        const Sample early = highest(size_t(warmup), middle), late = highest(middle, last);
        std::printf(
            "memory %-4s highest: minutes %lld to %zu rss %.1f anon %.1f heap %.1f MB; minutes %zu to %zu "
            "rss %.1f anon %.1f heap %.1f MB\n",
            mode.c_str(), static_cast<long long>(warmup), middle, early.rss, early.anon, early.heap, middle,
            last, late.rss, late.anon, late.heap);
    }
    std::fflush(stdout);
    return failed ? 1 : 0;
}
