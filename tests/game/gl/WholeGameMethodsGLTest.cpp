// The whole game played twice in a real window, blitting and then with GL tiles, the same moments
// pictured in both. Each pair is left side by side in the build folder's screens/methods/, with
// the places where they differ marked.
#include "game/WholeGameRun.h"
#include "support/Png.h"
#include "support/ScreenCompare.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace
{

// One pictured moment of a run. The text areas stay with their picture because the comparison
// later needs those of both runs.
struct Shot
{
    hostkit::Image picture;
    std::vector<testsupport::ScreenArea> texts;
};

// Only the pictured frames are drawn: the GL method under a software driver is slow.
std::map<std::string, Shot> playAndShoot(testsupport::TestPki& pki, std::vector<std::string> arguments,
                                         bool expectGL)
{
    // Declared before run, whose callback holds a reference to it, so the map outlives that
    // callback.
    std::map<std::string, Shot> shots;
    gametest::WholeGameRun run(
        pki, std::move(arguments),
        [&shots](const std::string& name, const hostkit::Image& shot,
                 const std::vector<testsupport::ScreenArea>& texts) {
            // A name pictured twice keeps its later shot, so the map's size counts distinct names.
            shots[name] = {shot, texts};
        },
        false);
    // This records a failure and plays on, since an ASSERT cannot be used in a function that
    // returns a value. A missing window fails here too.
    EXPECT_TRUE(run.app->window() && run.app->window()->hasGLContext() == expectGL)
        << (expectGL ? "no GL context" : "a GL context, with hardware off");
    const auto started = std::chrono::steady_clock::now();
    run.play();
    std::printf("whole game (%s): %lld frames in %.1f s\n", expectGL ? "tiles" : "blitting",
                static_cast<long long>(run.frames),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    return shots;
}

} // namespace

TEST(WholeGameMethods, EveryScreenShowsTheSameGlyphsAndPicturesInBothMethods)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the whole game runs under the sanitizers headless; twice in a window it takes too long";
#endif
    testsupport::TestPki pki("localhost");
    // The run is local to playAndShoot, so the first window's run is destroyed before the second
    // begins.
    const auto blit = playAndShoot(pki, {"--window-hardware=false"}, false);
    // Failures noted inside playAndShoot do not stop this test by themselves; this check does.
    ASSERT_FALSE(testing::Test::HasFailure());
    const auto tiles = playAndShoot(pki, {}, true);
    ASSERT_FALSE(testing::Test::HasFailure());
    // Equal sizes, with every blit name found among the tiles below, mean that both runs pictured
    // the same moments.
    ASSERT_EQ(blit.size(), tiles.size());

    const std::string dir = std::string(ZANTHROP_SCREENS_DIR) + "/methods";
    std::filesystem::create_directories(dir);
    for (const auto& [name, b] : blit)
    {
        const auto t = tiles.find(name);
        ASSERT_NE(t, tiles.end()) << name;
        // The pairs hold pointers, which spares a copy of each picture.
        for (const auto& [method, shot] :
             {std::pair{"blit", &b.picture}, std::pair{"gl", &t->second.picture}})
        {
            std::filesystem::create_directories(dir + "/" + method);
            std::ofstream(dir + "/" + method + "/" + name + ".png", std::ios::binary)
                << testsupport::encodePng(*shot);
        }
        std::vector<testsupport::ScreenArea> texts = b.texts;
        // An area reported by just one run still takes part in the comparison.
        texts.insert(texts.end(), t->second.texts.begin(), t->second.texts.end());
        const testsupport::ScreenComparison c =
            testsupport::compareScreens(b.picture, t->second.picture, 5, texts);
        const hostkit::Image side = testsupport::sideBySide(b.picture, t->second.picture, c);
        // Written before the check, so a failing pair can be looked at; EXPECT lets the remaining
        // pairs follow.
        std::ofstream(dir + "/" + name + ".png", std::ios::binary) << testsupport::encodePng(side);
        EXPECT_TRUE(c.same()) << name << ": " << c.describe() << " (see " << dir << "/" << name << ".png)";
    }
}
