// The sprite scene of the peer benchmarks in bench/peers, drawn through the platform layer: a
// 160 × 120 canvas shown ×5 (nearest) in an 800 × 600 window, N 8 × 8 sprites of one picture moved,
// bounced, and merged into the canvas each frame, then the stage drawn and shown. Prints one line in
// the peers' form, so their table script reads it beside theirs:
//   zanth <software|gl>[-percall] N=<n> frames=<f> median_ms=… p95_ms=… mean_ms=… max_ms=… cpu_ms=…
// usage: bench_scene software|gl N FRAMES [percall]
//        bench_scene idle-software|idle-gl SECONDS
// The idle form shows an unchanging grey 800 × 600 stage at 60 frames a second, sleeping between
// frames like the peers' idle program, and prints the share of a core it used after 3 s of start-up.
// "percall" draws each sprite with its own copyPixels call instead of the whole-pixel merge.
// Run under xvfb-run for the X11 figures (SDL_VIDEODRIVER=dummy gives the software path without X).
#include "displaykit/display/Bitmap.h"
#include "displaykit/display/Stage.h"
#include "displaykit/display/StageRenderer.h"
#include "hostkit/Window.h"

#include "SceneTiming.h"
#include "bench/peers/peer_common.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace displaykit;

namespace
{
using scene::CH;
using scene::CW;
using scene::SPR;
constexpr int SCALE = 5;

// The peers' own scene: the same sprites, moved and bounced the same way.
using peer::Sprite;
using peer::step;

int idle(const std::string& mode, double seconds)
{
    hostkit::WindowAttributes attributes;
    attributes.context.type = mode == "gl" ? "opengl" : "software";
    hostkit::Window window(attributes);
    auto stage = Stage::create(window.width(), window.height(), 0x333333);
    auto renderer = StageRenderer::createFor(window);
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    auto run = [&](double s)
    {
        const auto end =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
        auto next = Clock::now();
        while (Clock::now() < end)
        {
            SDL_Event e;
            while (SDL_PollEvent(&e))
            {
            }
            renderer->render(*stage);
            next += frame;
            std::this_thread::sleep_until(next);
        }
    };
    run(3);
    const double cpu0 = scene::cpuMs();
    run(seconds);
    std::printf("idle zanth-%s cpu_percent=%.2f frames_shown=%lld\n", mode.c_str(),
                (scene::cpuMs() - cpu0) / (seconds * 10.0), static_cast<long long>(renderer->framesShown()));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]).rfind("idle-", 0) == 0)
        return idle(std::string(argv[1]).substr(5), std::atof(argv[2]));
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: %s software|gl N FRAMES [percall]\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    const int n = std::atoi(argv[2]), frames = std::atoi(argv[3]);
    const bool perCall = argc > 4 && std::strcmp(argv[4], "percall") == 0;
    if (n < 0 || frames < 1 || (mode != "software" && mode != "gl"))
        return 2;

    hostkit::WindowAttributes attributes;
    attributes.width = CW * SCALE;
    attributes.height = CH * SCALE;
    attributes.context.vsync = false;
    attributes.context.type = mode == "gl" ? "opengl" : "software";
    hostkit::Window window(attributes);
    if ((mode == "gl") != window.hasGLContext())
    {
        std::fprintf(stderr, "asked for %s, got the other method\n", mode.c_str());
        return 1;
    }
    auto stage = Stage::create(window.width(), window.height(), 0x000000);
    stage->scaleMode = StageScaleMode::NO_SCALE;
    auto canvas = BitmapData::create(CW, CH, false, 0xFF1E2832);
    auto shown = Bitmap::create(canvas);
    shown->scaleX = shown->scaleY = SCALE;
    stage->addChild(shown);
    auto renderer = StageRenderer::createFor(window);
    auto picture = scene::ball();
    std::vector<Sprite> sprites = peer::make_sprites(n);
    const Rectangle whole(0, 0, SPR, SPR);

    auto frame = [&]
    {
        SDL_Event e;
        while (SDL_PollEvent(&e))
        {
        }
        canvas->fillRect(canvas->rect(), 0xFF1E2832);
        step(sprites);
        if (perCall)
            for (const Sprite& s : sprites)
                canvas->copyPixels(*picture, whole, Point(int(s.x), int(s.y)), nullptr, nullptr, true);
        else
        {
#ifdef ZANTHROP_BENCH_BASELINE
            for (const Sprite& s : sprites)
                canvas->copyPixels(*picture, whole, Point(int(s.x), int(s.y)), nullptr, nullptr, true);
#else
            for (const Sprite& s : sprites)
                canvas->mergePixels(*picture, 0, 0, SPR, SPR, int(s.x), int(s.y));
#endif
        }
        // Every frame is drawn and shown, as the peers' are, also when no sprite changes the canvas.
        renderer->invalidate();
        renderer->render(*stage);
    };
    scene::timeFrames("zanth", mode + (perCall ? "-percall" : ""), n, frames, frame);
    return 0;
}
