// The sprite scene of the peer benchmarks in ../shared/peers, played by the engine itself: a 160 × 120
// game zoomed ×5 into an 800 × 600 window, N 8 × 8 ball sprites (PxSprite) in one group on the one
// camera, moved and bounced in their update, drawn and shown through the real PxGame frame (update,
// draw, present). Blitting draws each sprite into the camera's buffer; tiles batch them into the
// camera's draw stack. Prints one line in the peers' form, so their table script reads it:
//   pxl <blit|gl> N=<n> frames=<f> median_ms=… p95_ms=… mean_ms=… max_ms=… cpu_ms=…
// usage: bench_pxl_scene blit|gl N FRAMES     (run under xvfb-run)
#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "pxl/group/PxTypedGroup.h"
#include "pxl/math/PxPoint.h"
#include "pxl/system/frontEnds/CameraFrontEnd.h"

#include "displaykit/Lib.h"
#include "displaykit/display/BitmapData.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/display/Stage.h"
#include "displaykit/display/StageRenderer.h"
#include "hostkit/Application.h"
#include "runtime/Make.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace
{
constexpr int CW = 160, CH = 120, SPR = 8, WARMUP = 60;
// The fake clock's step: one update per frame with PxG.elapsed = 0.016.
constexpr int STEP_MS = 16;

struct Rng // xorshift32, the peers' sequence
{
    uint32_t s;
    uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float uni() { return float(next() >> 8) * (1.0f / 16777216.0f); }
};

// The peers' ball: transparent corners, dark outline, coloured body, one half-transparent highlight.
std::shared_ptr<displaykit::BitmapData> ball()
{
    auto b = displaykit::BitmapData::create(SPR, SPR, true, 0);
    for (int y = 0; y < SPR; ++y)
        for (int x = 0; x < SPR; ++x)
        {
            float dx = float(x) - 3.5f, dy = float(y) - 3.5f, d2 = dx * dx + dy * dy;
            if (d2 > 16.0f)
                continue;
            if (d2 > 9.0f)
            {
                b->setPixel32(x, y, 0xFF14143Cu);
                continue;
            }
            b->setPixel32(x, y,
                          0xFF000000u | uint32_t(200 - 20 * y) << 16 | uint32_t(60 + 20 * x) << 8 | 90u);
        }
    b->setPixel32(2, 2, 0x80FFFFFFu);
    return b;
}

// A ball moving by its velocity (canvas pixels per frame, as the peers) and bouncing at the edges.
class Ball : public pxl::PxSprite
{
public:
    using PxSprite::PxSprite;

    void update(double elapsed) override
    {
        PxSprite::update(elapsed);
        const double mx = CW - SPR, my = CH - SPR;
        double x = x_, y = y_;
        if (x < 0)
        {
            set_x(-x);
            velocity->set_x(-velocity->get_x());
        }
        else if (x > mx)
        {
            set_x(2 * mx - x);
            velocity->set_x(-velocity->get_x());
        }
        if (y < 0)
        {
            set_y(-y);
            velocity->set_y(-velocity->get_y());
        }
        else if (y > my)
        {
            set_y(2 * my - y);
            velocity->set_y(-velocity->get_y());
        }
    }
};

int sprites = 0;

class SceneState : public pxl::PxState
{
    RT_CLASS(SceneState, pxl::PxState, "bench.SpriteSceneState")

public:
    void create() override
    {
        set_bgColor(0xFF1E2832);
        auto picture = ball();
        auto group = rt::make<pxl::PxTypedGroup<pxl::PxSprite>>();
        Rng r{12345u};
        // Velocities per second that move the peers' distance per frame at PxG.elapsed = STEP_MS.
        const double perFrame = 1000.0 / STEP_MS;
        for (int i = 0; i < sprites; ++i)
        {
            const float x = r.uni() * (CW - SPR);
            const float y = r.uni() * (CH - SPR);
            float sp = 0.25f + 0.75f * r.uni();
            const float vx = (r.next() & 1) ? sp : -sp;
            sp = 0.25f + 0.75f * r.uni();
            const float vy = (r.next() & 1) ? sp : -sp;
            auto s = rt::make<Ball>(x, y, picture);
            s->velocity->set(vx * perFrame, vy * perFrame);
            group->add(s);
        }
        add(group);
    }
};

double cpuMs()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: %s blit|gl N FRAMES\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    sprites = std::atoi(argv[2]);
    const int frames = std::atoi(argv[3]);
    if (sprites < 0 || frames < 1 || (mode != "blit" && mode != "gl"))
        return 2;

    pxl::PxG::boot();
    hostkit::Application application;
    hostkit::WindowAttributes attributes;
    attributes.title = "Zanthrop sprite scene";
    attributes.width = 800;
    attributes.height = 600;
    attributes.context.vsync = false;
    attributes.context.hardware = mode == "gl";
    hostkit::Window* window = application.createWindow(attributes);
    if ((mode == "gl") != window->hasGLContext())
    {
        std::fprintf(stderr, "asked for %s, got the other method\n", mode.c_str());
        return 1;
    }
    auto stage = displaykit::Stage::create(window->width(), window->height(), 0x000000);
    stage->contextType = window->hasGLContext() ? "opengl" : "software";
    auto renderer = displaykit::StageRenderer::createFor(*window);
    auto top = displaykit::MovieClip::create();
    stage->addChild(top);
    displaykit::Lib::current = top;
    int32_t now = 0;
    displaykit::Lib::setClock([&now] { return now; });
    pxl::PxG::fixedTimestep = false;
    auto game = rt::make<pxl::PxGame>(CW, CH, rt::classOf<SceneState>());
    top->addChild(game);
    pxl::PxG::fixedTimestep = false;

    auto frame = [&]
    {
        SDL_Event e;
        while (SDL_PollEvent(&e))
        {
        }
        now += STEP_MS;
        stage->enterFrame();
        // Every frame is drawn and shown, as the peers' are, also when no sprite changes the picture.
        renderer->invalidate();
        renderer->render(*stage);
    };
    for (int i = 0; i < WARMUP; ++i)
        frame();
    std::vector<double> ms;
    ms.reserve(size_t(frames));
    const double cpu0 = cpuMs();
    auto last = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
    {
        frame();
        auto t = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t - last).count());
        last = t;
    }
    const double cpu = (cpuMs() - cpu0) / double(ms.size());
    std::vector<double> s = ms;
    std::sort(s.begin(), s.end());
    const size_t k = s.size();
    const double median = (k % 2) ? s[k / 2] : 0.5 * (s[k / 2 - 1] + s[k / 2]);
    const size_t r = size_t(std::ceil(0.95 * double(k) - 1e-9));
    const double p95 = s[std::min(k, std::max<size_t>(r, 1)) - 1];
    double sum = 0;
    for (double d : s)
        sum += d;
    std::printf(
        "pxl   %-9s N=%-6d frames=%zu median_ms=%.3f p95_ms=%.3f mean_ms=%.3f max_ms=%.3f cpu_ms=%.3f\n",
        mode.c_str(), sprites, k, median, p95, sum / double(k), s.back(), cpu);
    std::fflush(stdout);
    renderer.reset();
    game = nullptr;
    pxl::PxG::shutdown();
    displaykit::Lib::resetServices();
    return 0;
}
