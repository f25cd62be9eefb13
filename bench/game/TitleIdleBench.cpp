// The title screen left alone: the real program from start-up to its title (the tests' whole-game
// driver, a fixed 60 Hz clock and seed, a private save folder), then WARMUP seconds more so that the
// waves, the strikes and the fading buttons have all come to rest, then the timed frames, every one
// drawn and shown. The figure is each frame's time on the main thread from the end of one frame to
// the end of the next (the game's update, its draw and the present); under callgrind only the timed
// frames count, so instructions per frame are the dump's total over the frames.
// Prints one line:
//   title <blit|gl> frames=<f> median_ms=… p95_ms=… p99_ms=… mean_ms=… max_ms=…
// usage: bench_title blit|gl [FRAMES]   (600 by default)
//   blit without a display:  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy bench_title blit
//   gl under a virtual one:  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" bench_title gl
//   instructions:            valgrind --tool=callgrind ... bench_title blit 300 (the second dump)
#include "bench/support/FrameStats.h"
#include "bench/support/WholeGameMethod.h"

#include <gtest/gtest.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

constexpr double WARMUP = 5;

int usage(const char* program)
{
    std::fprintf(stderr, "usage: %s blit|gl [FRAMES]\n", program);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv); // the driver reports its failures through gtest's assertions
    if (argc < 2)
        return usage(argv[0]);
    const std::string mode = argv[1];
    const int64_t frames = argc > 2 ? std::atoll(argv[2]) : 600;
    if ((mode != "blit" && mode != "gl") || frames < 1)
        return usage(argv[0]);

    testsupport::TestPki pki("localhost");
    const auto game = benchsupport::startInMethod(pki, mode);
    if (!game)
        return 1;
    gametest::WholeGameRun& run = *game;
    run.startUp();
    if (testing::Test::HasFatalFailure())
        return 1;
    run.idle(WARMUP);

    std::vector<double> ms;
    ms.reserve(size_t(frames));
    auto last = std::chrono::steady_clock::now();
    run.afterFrame = [&]
    {
        const auto now = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    };
    CALLGRIND_ZERO_STATS;
    last = std::chrono::steady_clock::now();
    run.idle((double(frames) + 0.5) / 60); // whole frames: the driver truncates
    CALLGRIND_DUMP_STATS_AT("timed frames");
    run.afterFrame = nullptr;
    const auto s = benchsupport::frameStats(ms);
    std::printf("title %-5s frames=%zu median_ms=%.3f p95_ms=%.3f p99_ms=%.3f mean_ms=%.3f max_ms=%.3f\n",
                mode.c_str(), s.frames, s.median, s.p95, s.p99, s.mean, s.max);
    return testing::Test::HasFailure() ? 1 : 0;
}
