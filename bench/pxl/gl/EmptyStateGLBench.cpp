#include "bench/pxl/EmptyStateLoad.h"

// Tiles: a GL window (run under xvfb-run).
static void BM_EmptyStateTiles(benchmark::State& state)
{
    runEmptyState(state, true);
}
BENCHMARK(BM_EmptyStateTiles)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK_MAIN();
