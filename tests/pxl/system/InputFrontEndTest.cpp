/*
 * Checks how a list of input managers is filled and how lifecycle calls are passed along it. Fake
 * managers write their calls into one shared journal, which makes the order across managers
 * visible, and a real keyboard stands first in the list to cover key state. Admission goes by
 * simple class name, so the fakes need classes of their own. The state switch test feeds host
 * events through the stage and relies on one update per step to move keys between states.
 */
#include "pxl/system/frontEnds/InputFrontEnd.h"

#include "displaykit/display/Stage.h"
#include "pxl/input/keyboard/PxKeyboard.h"

#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pxl::InputFrontEnd;
using pxl::IPxInputManager;

namespace
{

// Shared by all fakes, so entries from different managers keep their relative order.
std::vector<std::string> calls;

// Records every forwarded call as "<name>.<operation>".
class Logger : public IPxInputManager
{
public:
    explicit Logger(std::string name) : name(std::move(name)) {}
    std::string name;
    void destroy() override { calls.push_back(name + ".destroy"); }
    void reset() override { calls.push_back(name + ".reset"); }
    void update() override { calls.push_back(name + ".update"); }
    void onFocus() override { calls.push_back(name + ".onFocus"); }
    void onFocusLost() override { calls.push_back(name + ".onFocusLost"); }
};

// A class of its own is needed because the list takes one manager per simple class name; two plain
// Loggers would clash.
class FakeMouse : public Logger
{
public:
    FakeMouse() : Logger("mouse") {}
};

class FakePads : public Logger
{
public:
    FakePads() : Logger("pads") {}
};

namespace other
{
// Same simple name as the one above, in another namespace.
class FakeMouse : public Logger
{
public:
    FakeMouse() : Logger("other mouse") {}
};
} // namespace other

class InputFront : public ::testing::Test
{
protected:
    // The members below are built before SetUp runs, so anything they might record while being
    // added is dropped here.
    void SetUp() override { calls.clear(); }

    // Declaration order matters: the keyboard needs the stage, the three add calls need the front
    // end, and they fix the list order as keyboard, mouse, pads.
    std::shared_ptr<displaykit::Stage> stage = displaykit::Stage::create();
    InputFrontEnd inputs;
    std::shared_ptr<pxl::PxKeyboard> keys = inputs.add(rt::make<pxl::PxKeyboard>(stage));
    std::shared_ptr<FakeMouse> mouse = inputs.add(std::make_shared<FakeMouse>());
    std::shared_ptr<FakePads> pads = inputs.add(std::make_shared<FakePads>());
};

} // namespace

TEST_F(InputFront, AddRefusesASecondManagerOfTheSameSimpleName)
{
    EXPECT_EQ(inputs.add(mouse), mouse); // offered twice, as the start-up does
    auto secondKeys = rt::make<pxl::PxKeyboard>(stage);
    // A refused manager is still returned, so the list size checked below is what tells refusal
    // from acceptance.
    EXPECT_EQ(inputs.add(secondKeys), secondKeys);
    auto otherMouse = std::make_shared<other::FakeMouse>();
    EXPECT_EQ(inputs.add(otherMouse), otherMouse);
    // A null pointer is handed back as null and takes no place in the list.
    EXPECT_EQ(inputs.add(std::shared_ptr<FakePads>()), nullptr);
    ASSERT_EQ(inputs.list.size(), 3u);
    EXPECT_EQ(inputs.list[0], keys);
    EXPECT_EQ(inputs.list[1], mouse);
    EXPECT_EQ(inputs.list[2], pads);
    EXPECT_EQ(InputFrontEnd::simpleClassName(*keys), "PxKeyboard");
    // The namespace is cut off, which is why this class counts as the same as the other FakeMouse.
    EXPECT_EQ(InputFrontEnd::simpleClassName(*otherMouse), "FakeMouse");
}

TEST_F(InputFront, ForwardsInListOrder)
{
    inputs.update();
    inputs.reset();
    inputs.onFocusLost();
    inputs.onFocus();
    inputs.destroy();
    // The keyboard writes no journal entries, so every operation shows two names although three
    // managers are listed.
    EXPECT_EQ(calls, (std::vector<std::string>{"mouse.update", "pads.update", "mouse.reset", "pads.reset",
                                               "mouse.onFocusLost", "pads.onFocusLost", "mouse.onFocus",
                                               "pads.onFocus", "mouse.destroy", "pads.destroy"}));
    EXPECT_TRUE(keys->_keyListArray.empty()) << "the keyboard was destroyed too";
}

TEST_F(InputFront, ReplaceKeepsThePlace)
{
    auto newMouse = std::make_shared<FakeMouse>();
    newMouse->name = "new mouse";
    // Both mice have the same simple name, which add would refuse; replace swaps them without that
    // obstacle.
    EXPECT_EQ(inputs.replace(mouse, newMouse), newMouse);
    EXPECT_EQ(inputs.list[1], newMouse);
    EXPECT_TRUE(calls.empty()) << "the old manager is not destroyed";
    // The manager to be replaced is not in the list, so the result is null and the offered one is
    // not put in.
    EXPECT_EQ(inputs.replace(std::make_shared<FakeMouse>(), mouse), nullptr);
    EXPECT_EQ(inputs.list[1], newMouse);
    inputs.update();
    EXPECT_EQ(calls, (std::vector<std::string>{"new mouse.update", "pads.update"}));
}

TEST_F(InputFront, ManagerAddedDuringAPassIsReached)
{
    // Grows the list from inside the pass that is walking it. The walk must therefore follow the
    // current length and must not hold on to iterators, which growth can invalidate.
    class Adder : public Logger
    {
    public:
        Adder(InputFrontEnd& inputs) : Logger("adder"), inputs(inputs) {}
        InputFrontEnd& inputs;
        void update() override
        {
            Logger::update();
            // Placed behind the adder, so the same pass still reaches it. The next one has the
            // same class, Logger, and its different name text does not help it in.
            inputs.add(std::make_shared<Logger>("late"));
            inputs.add(std::make_shared<Logger>("later")); // refused by name
        }
    };
    InputFrontEnd front;
    front.add(std::make_shared<Adder>(front));
    front.update();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder.update", "late.update"}));
}

TEST_F(InputFront, StateSwitchReleasesHeldKeys)
{
    hostkit::Event e;
    e.type = hostkit::EventType::KeyDown;
    e.keyCode = pxl::PxKey::SPACE;
    stage->handleHostEvent(e);
    inputs.update();
    inputs.update();
    ASSERT_TRUE(keys->pressed->get_SPACE());

    // The host has sent no key-up yet; the switch itself releases the key, which then reads as
    // just released for one update and as plainly released after that.
    inputs.onStateSwitch();
    inputs.update(); // first step of the new state
    EXPECT_TRUE(keys->justReleased->get_SPACE());
    inputs.update();
    EXPECT_TRUE(keys->released->get_SPACE());
    EXPECT_FALSE(keys->justReleased->get_SPACE());
    e.type = hostkit::EventType::KeyUp;
    stage->handleHostEvent(e);
    inputs.update();
    EXPECT_FALSE(keys->justReleased->get_SPACE()) << "no second release";

    calls.clear();
    // The flag holds back the reset on a state switch, but a direct reset call still goes through.
    inputs.resetOnStateSwitch = false;
    inputs.onStateSwitch();
    EXPECT_TRUE(calls.empty());
    inputs.reset();
    EXPECT_EQ(calls, (std::vector<std::string>{"mouse.reset", "pads.reset"}));
}
