// One update step of property tweens on the engine's own sprites, the way the game's screens run
// them: a looping tween per sprite on a plain property, on a nested point the sprite holds, or
// both. Reported as time per step of the whole manager.
#include "pxl/PxSprite.h"
#include "pxl/tweens/PxTweenManager.h"
#include "runtime/Make.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using namespace pxl;

constexpr int SPRITES = 200;

void runTweens(benchmark::State& state, const rt::Dynamic& values)
{
    auto manager = rt::make<PxTweenManager>();
    std::vector<std::shared_ptr<PxSprite>> sprites;
    TweenOptions options;
    options.type = PxTween::PINGPONG;
    for (int i = 0; i < SPRITES; ++i)
    {
        sprites.push_back(rt::make<PxSprite>(i, i));
        manager->tween(sprites.back(), values, 1, options);
    }
    manager->update(0.001); // reads the start values
    for (auto _ : state)
        manager->update(0.001);
    benchmark::DoNotOptimize(sprites.front()->get_x());
    state.counters["tweens"] = SPRITES;
    manager->clear();
}

void PlainProperty(benchmark::State& state)
{
    runTweens(state, {{"x", 100}});
}

void HeldPoint(benchmark::State& state)
{
    runTweens(state, {{"scale.x", 2}});
}

void PlainAndHeld(benchmark::State& state)
{
    runTweens(state, {{"x", 100}, {"alpha", 0}, {"scale.x", 2}, {"scale.y", 2}});
}
} // namespace

BENCHMARK(PlainProperty);
BENCHMARK(HeldPoint);
BENCHMARK(PlainAndHeld);
