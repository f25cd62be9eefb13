// Per-frame paths of the engine's pooled geometry: reported as time per operation and heap
// allocations per operation, which must be zero once the pools are warm.
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/math/PxVector.h"
#include "pxl/util/PxColor.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long> allocations{0};
}

// The replacement operators pair malloc with free on purpose; GCC cannot see that they replace
// the global ones and warns about a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{
using namespace pxl;

// Runs the body once to warm the pools, then counts the allocations of the timed loop.
template <typename Body> void measure(benchmark::State& state, Body body)
{
    body();
    long before = allocations.load();
    for (auto _ : state)
        body();
    long made = allocations.load() - before;
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

void PointGetPutWeak(benchmark::State& state)
{
    PxPoint* position = PxPoint::get(10, 20);
    measure(state,
            [&]
            {
                PxPoint* p = PxPoint::get(1, 2);
                p->addPoint(PxPoint::weak(3, 4));
                position->addPoint(PxPoint::weak(0.5, 0.25))->subtractPoint(PxPoint::weak(0.5, 0.25));
                benchmark::DoNotOptimize(p->distanceTo(PxPoint::weak(0, 0)));
                p->put();
            });
    position->put();
}
BENCHMARK(PointGetPutWeak);

void VectorChain(benchmark::State& state)
{
    PxPoint* velocity = PxVector::get(3, 4);
    PxPoint* normal = PxVector::get(0, 1);
    measure(state,
            [&]
            {
                PxPoint* v = PxVector::scaleNew(velocity, 2);
                PxVector::normalize(v);
                PxVector::rotateByDegrees(v, 15);
                PxVector::bounceWithFriction(v, normal, 0.5, 0.5);
                PxVector::truncate(v, 3);
                benchmark::DoNotOptimize(PxVector::dotProduct(v, PxVector::weak(1, 1)));
                v->put();
            });
    velocity->put();
    normal->put();
}
BENCHMARK(VectorChain);

void RectIntersection(benchmark::State& state)
{
    PxRect* a = PxRect::get(0, 0, 10, 10);
    PxRect* result = PxRect::get();
    measure(state,
            [&]
            {
                a->intersection(PxRect::weak(5, 5, 10, 10), result);
                benchmark::DoNotOptimize(a->overlaps(PxRect::weak(2, 2, 1, 1)));
            });
    a->put();
    result->put();
}
BENCHMARK(RectIntersection);

void ColorInterpolate(benchmark::State& state)
{
    int32_t c = 0;
    measure(state,
            [&]
            {
                c = PxColor::interpolate(PxColor::RED, PxColor::BLUE, 0.3);
                benchmark::DoNotOptimize(c);
            });
}
BENCHMARK(ColorInterpolate);
} // namespace

BENCHMARK_MAIN();
