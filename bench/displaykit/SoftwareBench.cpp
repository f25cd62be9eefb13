// Software drawing costs, each reported beside a memcpy of the same bytes in the same run
// ("ratio_to_memcpy" counter: the best CPU time of the work over the best of the memcpy).
#include "displaykit/display/Bitmap.h"
#include "displaykit/display/Stage.h"
#include "displaykit/render/SoftwareRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

using namespace displaykit;

namespace
{
// CPU time of this thread: the machine may be shared, and time spent waiting for a core is no cost
// of the code measured.
double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The work's CPU time against a memcpy of `bytes` measured right after it, each the best of all the
// benchmark's iterations, so both see the same caches and neither counts an interruption.
class MemcpyRatio
{
public:
    explicit MemcpyRatio(size_t bytes) : from_(bytes, 1), to_(bytes) {}
    // Both are repeated between clock readings, which are system calls of their own.
    template <class Work> void measure(Work&& work, int repeats = 20)
    {
        const double start = threadSeconds();
        for (int i = 0; i < repeats; ++i)
            work();
        const double mid = threadSeconds();
        for (int i = 0; i < repeats; ++i)
        {
            std::memcpy(to_.data(), from_.data(), from_.size());
            benchmark::DoNotOptimize(to_.data());
            benchmark::ClobberMemory();
        }
        bestWork_ = std::min(bestWork_, (mid - start) / repeats);
        bestCopy_ = std::min(bestCopy_, (threadSeconds() - mid) / repeats);
    }
    double ratio() const { return bestWork_ / bestCopy_; }

private:
    std::vector<char> from_, to_;
    double bestWork_ = 1e9, bestCopy_ = 1e9;
};

// Three 8 × 8 tiles side by side: the peers' ball (mixed rows), an opaque tile and a clear one.
std::shared_ptr<BitmapData> tileSheet()
{
    auto sheet = BitmapData::create(24, 8, true, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            double dx = x - 3.5, dy = y - 3.5;
            if (dx * dx + dy * dy <= 16)
                sheet->setPixel32(x, y, 0xFF2040A0u);
        }
    sheet->setPixel32(2, 2, 0x80FFFFFFu);
    sheet->fillRect(Rectangle(8, 0, 8, 8), 0xFF00FF00);
    return sheet;
}
} // namespace

// A 160 × 120 picture scaled by 5 into the 800 × 600 frame (target: at most 3 × memcpy of the frame).
static void PresentScaledBuffer(benchmark::State& state)
{
    auto stage = Stage::create(800, 600, 0);
    stage->scaleMode = StageScaleMode::NO_SCALE;
    auto picture = BitmapData::create(160, 120, true, 0xFF336699);
    auto shown = Bitmap::create(picture);
    shown->scaleX = shown->scaleY = 5;
    stage->addChild(shown);
    BitmapData frame(800, 600, true, 0);
    MemcpyRatio ratio(800 * 600 * 4);
    for (auto _ : state)
        ratio.measure([&] { SoftwareRenderer::renderStage(*stage, frame); }, 2);
    state.counters["ratio_to_memcpy"] = ratio.ratio();
}
BENCHMARK(PresentScaledBuffer);

// 8 × 8 frames merged into a 160 × 120 buffer (target: at most 4 × memcpy per byte).
static void CopyPixelsMergeAlpha(benchmark::State& state)
{
    auto sheet = BitmapData::create(64, 64, true, 0x80FF0000);
    sheet->fillRect(Rectangle(0, 0, 8, 4), 0xFF00FF00);
    BitmapData buffer(160, 120, true, 0xFF000000);
    Rectangle src(0, 0, 8, 8);
    const int frames = 300; // one buffer's worth of 8 × 8 tiles
    MemcpyRatio ratio(size_t(frames) * 8 * 8 * 4);
    for (auto _ : state)
        ratio.measure(
            [&]
            {
                for (int i = 0; i < frames; ++i)
                    buffer.copyPixels(*sheet, src, Point((i % 20) * 8, (i / 20) * 8), nullptr, nullptr, true);
            });
    state.counters["ratio_to_memcpy"] = ratio.ratio();
}
BENCHMARK(CopyPixelsMergeAlpha);

// The same tiles through the whole-pixel merge (the engine's drawing entry), from a sheet whose tiles are
// the peers' ball (mixed rows), an opaque tile and a clear one, in turn (target: at most 4 × memcpy).
static void MergePixelsTiles(benchmark::State& state)
{
    auto sheet = tileSheet();
    BitmapData buffer(160, 120, true, 0xFF000000);
    const int frames = 300;
    const int kind = int(state.range(0)); // 0 ball, 1 opaque, 2 clear, 3 the three in turn
    MemcpyRatio ratio(size_t(frames) * 8 * 8 * 4);
    for (auto _ : state)
        ratio.measure(
            [&]
            {
                for (int i = 0; i < frames; ++i)
                    buffer.mergePixels(*sheet, (kind == 3 ? i % 3 : kind) * 8, 0, 8, 8, (i % 20) * 8,
                                       (i / 20) * 8);
            });
    state.counters["ratio_to_memcpy"] = ratio.ratio();
}
BENCHMARK(MergePixelsTiles)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// The per-call entry on the same tiles, for comparison with MergePixelsTiles.
static void CopyPixelsTiles(benchmark::State& state)
{
    auto sheet = tileSheet();
    BitmapData buffer(160, 120, true, 0xFF000000);
    const int frames = 300;
    const int kind = int(state.range(0));
    MemcpyRatio ratio(size_t(frames) * 8 * 8 * 4);
    for (auto _ : state)
        ratio.measure(
            [&]
            {
                for (int i = 0; i < frames; ++i)
                    buffer.copyPixels(*sheet, Rectangle((kind == 3 ? i % 3 : kind) * 8, 0, 8, 8),
                                      Point((i % 20) * 8, (i / 20) * 8), nullptr, nullptr, true);
            });
    state.counters["ratio_to_memcpy"] = ratio.ratio();
}
BENCHMARK(CopyPixelsTiles)->Arg(0)->Arg(1)->Arg(2)->Arg(3);
// Sprites as the engine's blit path draws them: each 8 × 8 copy from a bitmap of its own (the ball, an
// opaque tile and a clear one, by the argument as in MergePixelsTiles), through the whole-pixel merge, or
// (second argument 1) through copyPixels one call each (target: at most 4 × memcpy).
static void SpriteCopies(benchmark::State& state)
{
    auto sheet = tileSheet();
    const int frames = 300;
    const int kind = int(state.range(0));
    const bool perCall = state.range(1) != 0;
    std::vector<std::shared_ptr<BitmapData>> sprites;
    for (int i = 0; i < frames; ++i)
    {
        auto sprite = BitmapData::create(8, 8, true, 0);
        sprite->copyPixels(*sheet, Rectangle((kind == 3 ? i % 3 : kind) * 8, 0, 8, 8), Point());
        sprites.push_back(sprite);
    }
    BitmapData buffer(160, 120, true, 0xFF000000);
    MemcpyRatio ratio(size_t(frames) * 8 * 8 * 4);
    const Rectangle whole(0, 0, 8, 8);
    for (auto _ : state)
        ratio.measure(
            [&]
            {
                if (perCall)
                    for (int i = 0; i < frames; ++i)
                        buffer.copyPixels(*sprites[size_t(i)], whole, Point((i % 20) * 8, (i / 20) * 8),
                                          nullptr, nullptr, true);
                else
                    for (int i = 0; i < frames; ++i)
                        buffer.mergePixels(*sprites[size_t(i)], 0, 0, 8, 8, (i % 20) * 8, (i / 20) * 8);
            });
    state.counters["ratio_to_memcpy"] = ratio.ratio();
}
BENCHMARK(SpriteCopies)->ArgsProduct({{0, 1, 2, 3}, {0, 1}});
BENCHMARK_MAIN();
