// GL drawing costs under whatever GL the X display offers (llvmpipe under xvfb-run).
#include "displaykit/display/GraphicsShader.h"
#include "displaykit/display/Shape.h"
#include "displaykit/display/Stage.h"
#include "displaykit/render/GLRenderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

using namespace displaykit;

namespace
{
// A hidden window with a current GL 2.1 context for the whole run; false when there is none.
bool makeContext()
{
    // Static, so window and context are tried for once per process: the library may call the
    // benchmark function several times, and a failure is remembered as 2 rather than retried.
    static int state = 0; // 0 untried, 1 ready, 2 failed
    if (state == 0)
    {
        // SDL reads this variable in SDL_Init, so it has to be set first; the final 1 replaces a
        // value already in the environment.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        SDL_Window* window = nullptr;
        if (SDL_Init(SDL_INIT_VIDEO) == 0)
        {
            // The version attributes apply to contexts created afterwards, so they precede
            // SDL_GL_CreateContext, which also makes the new context current.
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
            window = SDL_CreateWindow("bench", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        }
        state = window && SDL_GL_CreateContext(window) ? 1 : 2;
    }
    return state == 1;
}
} // namespace

// 10,000 quads of one sheet in a single shader-filled drawQuads, drawn into an 800 × 600 frame.
static void DrawQuadsBatch(benchmark::State& state)
{
    if (!makeContext())
    {
        state.SkipWithError("no GL context (run under xvfb-run)");
        return;
    }
    GLuint fbo = 0, color = 0;
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    // A null pointer allocates the 800 × 600 storage without uploading pixels.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 800, 600, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);

    const int quads = 10000;
    auto sheet = BitmapData::create(64, 64, true, 0xFF336699);
    auto shader = std::make_shared<GraphicsShader>();
    shader->bitmap.input = sheet;
    std::vector<double> rects, transforms;
    for (int i = 0; i < quads; ++i)
    {
        // Walks the sheet's 64 tiles row by row, then repeats: i = 13 gives x = 40, y = 8.
        rects.insert(rects.end(), {double(i % 8) * 8, double(i / 8 % 8) * 8, 8, 8});
        // Identity matrix plus a position; the moduli are 800 - 8 and 600 - 8, so every quad lies
        // wholly inside the frame (i = 100 lands at 700, 116).
        transforms.insert(transforms.end(), {1, 0, 0, 1, double(i * 7 % 792), double(i * 13 % 592)});
    }
    auto stage = Stage::create(800, 600, 0);
    auto canvas = Shape::create();
    canvas->graphics->beginShaderFill(shader);
    canvas->graphics->drawQuads(rects, {}, transforms);
    stage->addChild(canvas);
    GLRenderer renderer;
    for (auto _ : state)
    {
        renderer.renderStage(*stage, 800, 600);
        // Waits until the drawing is complete; otherwise an iteration could end with commands
        // still queued.
        glFinish();
    }
    // The library multiplies by the iterations and divides by the time: 100 iterations in 0.5 s
    // report 2,000,000.
    state.counters["quads_per_second"] =
        benchmark::Counter(double(quads), benchmark::Counter::kIsIterationInvariantRate);
    renderer.releaseResources();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &color);
}
BENCHMARK(DrawQuadsBatch)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
