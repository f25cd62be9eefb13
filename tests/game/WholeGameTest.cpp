// The whole game headless: blitting on the dummy drivers. A picture of every screen it passes is
// left in the build folder's screens/.
#include "game/WholeGameRun.h"
#include "support/Png.h"

#include "displaykit/net/SharedObject.h"
#include "displaykit/net/SlotCodec.h"
#include "pxl/PxGame.h"
#include "pxl/system/ui/PxSoundTray.h"
#include "pxl/util/PxSave.h"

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

// The volume keys' last word survives a quit right after them: the engine slot is written at exit
// before the sound tray has hidden; a run that changes nothing leaves the sound settings unwritten.
TEST_F(WholeGame, ASoundChangeJustBeforeQuittingIsKept)
{
    for (const bool change : {true, false})
    {
        SCOPED_TRACE(change ? "changed" : "unchanged");
        gametest::WholeGameRun run(*pki, {}, nullptr, false);
        run.startUp();
        ASSERT_FALSE(HasFatalFailure());
        const std::string file = pxl::PxG::save->get_sharedObject()->get_fileName();
        if (change)
        {
            for (int32_t key : {pxl::PxKey::MINUS, pxl::PxKey::MINUS, pxl::PxKey::MINUS, pxl::PxKey::ZERO})
                run.tap(key);
            ASSERT_TRUE(pxl::PxG::game->soundTray->active);
        }
        run.idle(0.2);
        run.closeWindow();

        const std::string text =
            std::filesystem::exists(file) ? testsupport::TempStorage::readFile(file) : "";
        const rt::Dynamic saved = text.empty() ? rt::Dynamic::object() : displaykit::SlotCodec::decode(text);
        if (change)
        {
            EXPECT_EQ(rt::field(saved, "mute"), true) << text;
            ASSERT_TRUE(rt::field(saved, "volume").is_number()) << text;
            EXPECT_NEAR(rt::field(saved, "volume").get<double>(), 0.7, 1e-9);
        }
        else
        {
            EXPECT_FALSE(saved.contains("mute")) << text;
            EXPECT_FALSE(saved.contains("volume")) << text;
        }
    }
}
