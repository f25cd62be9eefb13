#pragma once
#include "displaykit/Lib.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/display/Stage.h"
#include "displaykit/display/StageRenderer.h"
#include "hostkit/Application.h"
#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "runtime/Make.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

// The program's loop on an empty state for a few seconds of real time at 60 frames per second:
// the share of one core it costs, as the process's CPU time (all threads, the GL driver's included)
// over the wall time.
inline void runEmptyState(benchmark::State& state, bool hardware)
{
    for (auto _ : state)
    {
        pxl::PxG::boot();
        hostkit::Application app;
        hostkit::WindowAttributes attributes;
        attributes.title = "Zanthrop bench";
        attributes.context.hardware = hardware;
        hostkit::Window& window = *app.createWindow(attributes);
        if (hardware && !window.hasGLContext())
        {
            state.SkipWithError("no GL context");
            return;
        }
        auto stage = displaykit::Stage::create(window.width(), window.height(), 0x333333);
        stage->contextType = window.hasGLContext() ? "opengl" : "software";
        auto renderer = displaykit::StageRenderer::createFor(window);
        auto top = displaykit::MovieClip::create();
        stage->addChild(top);
        displaykit::Lib::current = top;
        // The splash screens are skipped: they animate, and the figure is that of a game at rest.
        top->addChild(rt::make<pxl::PxGame>(160, 120, nullptr, 1, 60, 60, true));

        int frames = 0;
        const auto wallStart = std::chrono::steady_clock::now();
        timespec cpuStart{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuStart);
        app.setFrameHandler(
            [&]
            {
                stage->enterFrame();
                app.setFrameRate(stage->frameRate);
                renderer->render(*stage);
                if (++frames == 240)
                    app.exit(0);
            });
        // The renderer's GL objects live in the window's context: they go before the window does.
        int64_t shown = 0;
        app.addExitListener(
            [&](int)
            {
                shown = renderer->framesShown();
                renderer.reset();
            });
        app.exec();
        timespec cpuEnd{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuEnd);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const double cpu =
            double(cpuEnd.tv_sec - cpuStart.tv_sec) + double(cpuEnd.tv_nsec - cpuStart.tv_nsec) * 1e-9;
        state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
        state.counters["frames_per_second"] = frames / wall;
        // Frames drawn into the window and presented: after the first few, an empty state shows none.
        state.counters["frames_shown"] = double(shown);

        renderer.reset();
        displaykit::Lib::resetServices();
        pxl::PxG::shutdown();
    }
}
