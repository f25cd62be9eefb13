// The whole game headless: blitting on the dummy drivers. A picture of every screen it passes is
// left in the build folder's screens/.
#include "game/WholeGameRun.h"
#include "support/Png.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace
{

class WholeGame : public ::testing::Test
{
protected:
    static inline testsupport::TestPki* pki = nullptr;
    static void SetUpTestSuite() { pki = new testsupport::TestPki("localhost"); }
    static void TearDownTestSuite()
    {
        delete pki;
        pki = nullptr;
    }
};

} // namespace

TEST_F(WholeGame, FromStartUpThroughAPlayedGameToTheHighScoresAndBack)
{
    const auto started = std::chrono::steady_clock::now();
    std::filesystem::create_directories(ZANTHROP_SCREENS_DIR);
    gametest::WholeGameRun run(
        *pki, {},
        [](const std::string& name, const hostkit::Image& shot, const auto&)
        {
            std::ofstream(std::string(ZANTHROP_SCREENS_DIR) + "/" + name + ".png", std::ios::binary)
                << testsupport::encodePng(shot);
        });
    run.play();

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    RecordProperty("frames", std::to_string(run.frames));
    RecordProperty("moves", std::to_string(run.moves));
    std::printf("whole game: %lld frames (%.0f s of game time) in %.1f s, %d moves\n",
                static_cast<long long>(run.frames), static_cast<double>(run.frames) / 60, wall, run.moves);
}
