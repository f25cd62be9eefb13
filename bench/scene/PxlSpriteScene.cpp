// The sprite scene of the peer benchmarks in bench/peers, played by the engine itself: a 160 × 120
// game zoomed ×5 into an 800 × 600 window, N 8 × 8 ball sprites (PxSprite) in one group on the one
// camera, moved and bounced in their update, drawn and shown through the real PxGame frame (update,
// draw, present). Blitting draws each sprite into the camera's buffer; tiles batch them into the
// camera's draw stack. The camera snaps sprites to whole pixels, as a pixel-art game's does and as the
// peers place theirs, so tiles draw the frame at the game's size and scale it up once; "gl-window"
// keeps tiles at the window's resolution (the path of a frame off whole game pixels). Prints one line
// in the peers' form, so their table script reads it:
//   pxl <blit|gl|gl-window> N=<n> frames=<f> median_ms=… p95_ms=… mean_ms=… max_ms=… cpu_ms=…
// usage: bench_pxl_scene blit|gl|gl-window N FRAMES     (run under xvfb-run)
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

#include "SceneTiming.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
using scene::CH;
using scene::CW;
using scene::SPR;
// The fake clock's step: one update per frame with PxG.elapsed = 0.016.
constexpr int STEP_MS = 16;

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
        pxl::PxG::camera->pixelPerfectRender = true;
        auto picture = scene::ball();
        auto group = rt::make<pxl::PxTypedGroup<pxl::PxSprite>>();
        scene::Rng r{12345u};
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

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: %s blit|gl|gl-window N FRAMES\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[1];
    sprites = std::atoi(argv[2]);
    const int frames = std::atoi(argv[3]);
    if (sprites < 0 || frames < 1 || (mode != "blit" && mode != "gl" && mode != "gl-window"))
        return 2;
    const bool gl = mode != "blit";

    pxl::PxG::boot();
    hostkit::Application application;
    hostkit::WindowAttributes attributes;
    attributes.title = "Zanthrop sprite scene";
    attributes.width = 800;
    attributes.height = 600;
    attributes.context.vsync = false;
    attributes.context.hardware = gl;
    hostkit::Window* window = application.createWindow(attributes);
    if (gl != window->hasGLContext())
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
    pxl::PxCamera::tileGamePixels = mode != "gl-window";
    auto game = rt::make<pxl::PxGame>(CW, CH, rt::classOf<SceneState>(), 1, 60, 60,
                                      true); // no splash: the scene from the first frame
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
    scene::timeFrames("pxl", mode, sprites, frames, frame);
    renderer.reset();
    game = nullptr;
    pxl::PxG::shutdown();
    displaykit::Lib::resetServices();
    return 0;
}
