#pragma once
// The whole game driven in one render method, for the benchmarks that play the real program.
#include "game/WholeGameRun.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace benchsupport
{

// The game in the method asked for ("blit" asks for no hardware window), or null, said on stderr,
// when the machine gave the other one.
inline std::unique_ptr<gametest::WholeGameRun> startInMethod(testsupport::TestPki& pki,
                                                             const std::string& mode)
{
    const bool gl = mode == "gl";
    auto run = std::make_unique<gametest::WholeGameRun>(
        pki, gl ? std::vector<std::string>{} : std::vector<std::string>{"--window-hardware=false"}, nullptr,
        true);
    if (!run->app->window() || run->app->window()->hasGLContext() != gl)
    {
        std::fprintf(stderr, "asked for %s, got the other method\n", mode.c_str());
        return nullptr;
    }
    return run;
}

} // namespace benchsupport
