#include "bench/pxl/EmptyStateLoad.h"

// Blitting: a software window (with SDL_VIDEODRIVER=dummy, or under X with the hardware context off).
static void BM_EmptyStateBlit(benchmark::State& state)
{
    runEmptyState(state, false);
}
BENCHMARK(BM_EmptyStateBlit)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
