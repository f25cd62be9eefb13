#include "source/RegisterClasses.h"
#include "source/TitleState.h"

#include "pxl/PxG.h"
#include "runtime/Class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

// The program entry boots the engine before anything else; from then on every class the game
// or the engine looks up by name resolves, in a process where nothing has touched them before.
TEST(RegisteredClasses, BootRegistersEveryClassBeforeFirstUse)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool unknownBefore = rt::findClass("pxl.PxBasic") == nullptr;
            pxl::PxG::boot();
            bool all = !rt::registeredClasses().empty();
            for (const char* name :
                 {"rt.Object", "pxl.PxBasic", "pxl.util.PxTimerManager", "pxl.group.PxTypedGroup<PxBasic>",
                  "pxl.input.gamepad.mappings.XInputMapping"})
                all = all && rt::findClass(name) != nullptr;
            std::exit(unknownBefore && all ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The maker's splash makes the title screen by its class; the game's list registers the screens
// before anything has touched them.
TEST(RegisteredClasses, GameListNamesItsScreens)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool unknownBefore = rt::findClass("TitleState") == nullptr;
            pxl::PxG::boot();
            ::registerClasses();
            bool all = true;
            for (const char* name : {"quorlib.DissolveState", "PlayState", "TitleState", "HelpState",
                                     "CreditsState", "ConfirmQuit", "RainbowText", "Block"})
                all = all && rt::findClass(name) != nullptr;
            // The game's classes list their members too (generated from the game's headers).
            const auto names = rt::instanceMemberNames(rt::findClass("PlayState"));
            all = all && std::find(names.begin(), names.end(), "board") != names.end();
            auto title = rt::createInstance(rt::findClass("TitleState"));
            all = all && std::dynamic_pointer_cast<TitleState>(title) != nullptr;
            std::exit(unknownBefore && all ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
