#include "pxl/RegisterClasses.h"

#include "pxl/input/gamepad/PxGamepadModel.h"
#include "runtime/Class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{

// Every name the engine registers: a class renamed or left out of the list shows up here.
const char* const kEngineClasses[] = {
    "rt.Object",
    "pxl.PxG",
    "pxl.PxBasic",
    "pxl.PxCamera",
    "pxl.math.PxPoint",
    "pxl.math.PxCallbackPoint",
    "pxl.group.PxTypedGroupBase",
    "pxl.group.PxTypedGroup<PxBasic>",
    "pxl.group.PxTypedSpriteGroup<PxSprite>",
    "pxl.tile.PxTileblock",
    "pxl.tile.PxTileObject",
    "pxl.tile.PxBaseTilemap",
    "pxl.group.PxTypedGroup<PxTileblock>",
    "pxl.util.PxTimerManager",
    "pxl.addons.transition.PxTransitionableState",
    "pxl.addons.transition.Transition",
    "pxl.addons.transition.TransitionEffect",
    "pxl.addons.transition.TransitionFade",
    "pxl.addons.transition.TransitionTiles",
    "pxl.addons.transition.PxTransitionSprite",
    "pxl.effects.particles.PxParticle",
    "pxl.effects.particles.PxTypedEmitter<PxParticle>",
    "pxl.addons.effects.chainable.PxEffectSprite",
    "pxl.input.gamepad.mappings.PxGamepadMapping",
    "pxl.input.gamepad.mappings.LogitechMapping",
    "pxl.input.gamepad.mappings.MFiMapping",
    "pxl.input.gamepad.mappings.MayflashWiiRemoteMapping",
    "pxl.input.gamepad.mappings.OUYAMapping",
    "pxl.input.gamepad.mappings.PS4Mapping",
    "pxl.input.gamepad.mappings.PSVitaMapping",
    "pxl.input.gamepad.mappings.SwitchJoyconLeftMapping",
    "pxl.input.gamepad.mappings.SwitchJoyconRightMapping",
    "pxl.input.gamepad.mappings.SwitchProMapping",
    "pxl.input.gamepad.mappings.WiiRemoteMapping",
    "pxl.input.gamepad.mappings.XInputMapping",
};

// Registers and checks in the current process; the number of faults, each reported on stderr.
// A fresh process must not know the classes before.
int checkRegistration(bool fresh)
{
    int faults = 0;
    auto fault = [&](const std::string& what)
    {
        std::fprintf(stderr, "%s\n", what.c_str());
        ++faults;
    };
    if (fresh && rt::findClass("pxl.util.PxTimerManager"))
        fault("registered before registerClasses ran");
    pxl::registerClasses();
    for (const char* name : kEngineClasses)
        if (rt::Class cls = rt::findClass(name); !cls || cls->fullName != name)
            fault(std::string("not registered: ") + name);
    for (rt::Class cls : rt::registeredClasses())
        if (rt::findClass(cls->fullName) != cls)
            fault("registered but not found: " + cls->fullName);
    // Each class lists the members its header declares (generated from the headers at build time),
    // a template's instances and a class of statics included.
    struct Member
    {
        const char* cls;
        const char* name;
        bool isStatic;
    };
    for (const Member& m :
         {Member{"pxl.PxSprite", "loadGraphic", false}, Member{"pxl.PxCamera", "follow", false},
          Member{"pxl.PxState", "subState", false}, Member{"pxl.math.PxPoint", "distanceTo", false},
          Member{"pxl.group.PxTypedGroup<PxBasic>", "members", false},
          Member{"pxl.input.gamepad.mappings.XInputMapping", "getInputLabel", false},
          Member{"pxl.PxG", "switchState", true}, Member{"pxl.PxSprite", "DEFAULT_GRAPHIC", true}})
    {
        rt::Class cls = rt::findClass(m.cls);
        const auto names = !cls         ? std::vector<std::string>()
                           : m.isStatic ? rt::staticMemberNames(cls)
                                        : rt::instanceMemberNames(cls);
        if (std::find(names.begin(), names.end(), m.name) == names.end())
            fault(std::string("member not listed: ") + m.cls + " " + m.name);
    }
    // The mapping classes the gamepads look up by model are the registered ones.
    for (int m = 0; m <= static_cast<int>(pxl::PxGamepadModel::UNKNOWN); ++m)
        if (rt::Class cls = pxl::mappingClassOf(static_cast<pxl::PxGamepadModel>(m));
            !cls || rt::findClass(cls->fullName) != cls || !rt::createInstance(cls))
            fault("mapping class of model " + std::to_string(m));
    return faults;
}

} // namespace

// Run in a process of its own (the program started again for this test alone), so no other test
// has touched a class first: the names resolve because registerClasses registered them.
TEST(RegisterClasses, EveryEngineClassResolvesByNameFromTheStart)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(checkRegistration(true) == 0 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST(RegisterClasses, AgainChangesNothing)
{
    pxl::registerClasses();
    const auto before = rt::registeredClasses().size();
    pxl::registerClasses();
    EXPECT_EQ(rt::registeredClasses().size(), before);
    EXPECT_EQ(checkRegistration(false), 0);
}
