#include "pxl/PxG.h"
#include "runtime/Class.h"

#include <gtest/gtest.h>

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
