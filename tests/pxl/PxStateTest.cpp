/*
 * Drives a parent state and its substates one step at a time and checks the order of their
 * life-cycle calls. The states, the substates and the open and close callbacks append to one
 * shared journal, which is compared as a whole, so an extra, missing or reordered entry fails a
 * test. A request to open or close a substate is carried out during tryUpdate, so a test has to
 * step before it can see the result. The last test looks at camera colours instead of the journal.
 */
#include "support/EngineFixture.h"

#include "pxl/PxG.h"
#include "pxl/PxState.h"
#include "pxl/PxSubState.h"
#include "pxl/input/keyboard/PxKeyboard.h"
#include "pxl/system/frontEnds/CameraFrontEnd.h"
#include "pxl/system/frontEnds/InputFrontEnd.h"
#include "runtime/Make.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pxl;
using ::testing::ElementsAre;

namespace
{

// Shared by all objects here and emptied in SetUp; entries pile up over several steps unless
// stepJournal or the test clears them.
std::vector<std::string> journal;

// A state or substate that writes its life into the journal under its name.
template <typename Base> class Named : public Base
{
public:
    std::string name;
    // Lets a test make a request from inside update. It may stay empty, hence the check before the
    // call: calling an empty std::function throws.
    std::function<void()> onUpdate;

    explicit Named(std::string n) : name(std::move(n)) {}
    void create() override { journal.push_back(name + ".create"); }
    void update(double) override
    {
        journal.push_back(name + ".update");
        if (onUpdate)
            onUpdate();
    }
    void draw() override
    {
        journal.push_back(name + ".draw");
        // The base draw is what reaches the open substate, so recording first gives "p.draw"
        // before "a.draw".
        Base::draw();
    }
    void destroy() override
    {
        journal.push_back(name + ".destroy");
        Base::destroy();
    }
};

using State = Named<PxState>;
using Sub = Named<PxSubState>;

std::shared_ptr<Sub> makeSub(const std::string& name)
{
    auto sub = rt::make<Sub>(name);
    // The name is captured by value because the reference parameter may be gone when the callback
    // runs. Capturing sub instead would make the substate own itself and never be freed.
    sub->openCallback = [name] { journal.push_back(name + ".open"); };
    sub->closeCallback = [name] { journal.push_back(name + ".close"); };
    return sub;
}

class PxStateTest : public testsupport::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        journal.clear();
        parent = rt::make<State>("p");
    }

    // One update step and one frame of drawing, as the game object runs them.
    void step()
    {
        parent->tryUpdate(1.0 / 60);
        parent->draw();
    }

    std::vector<std::string> stepJournal()
    {
        journal.clear();
        step();
        return journal;
    }

    std::shared_ptr<State> parent;
};

} // namespace

TEST_F(PxStateTest, NewStatesHaveTheirDefaults)
{
    PxState state;
    EXPECT_FALSE(state.persistentUpdate);
    EXPECT_TRUE(state.persistentDraw);
    EXPECT_TRUE(state.destroySubStates);
    EXPECT_EQ(state.pxlType, PxType::GROUP);
    EXPECT_FALSE(state.subState);
    EXPECT_EQ(state.get_bgColor(), 0xFF000000u); // no camera yet
    PxSubState sub;
    EXPECT_EQ(sub.get_bgColor(), 0u);
    EXPECT_FALSE(sub.openCallback);
}

TEST_F(PxStateTest, OpeningClosingAndReopeningAcrossSteps)
{
    auto a = makeSub("a");
    parent->onUpdate = [&] { parent->openSubState(a); };
    // Opened from the parent's update: created, opened and updated in the same step, and drawn.
    EXPECT_THAT(stepJournal(), ElementsAre("p.update", "a.create", "a.open", "a.update", "p.draw", "a.draw"));
    // Left in place, this would open the substate again in the last step below, when the parent
    // updates once more.
    parent->onUpdate = nullptr;
    a->onUpdate = [&] { a->close(); };
    // Closed from its own update: still drawn in that frame.
    EXPECT_THAT(stepJournal(), ElementsAre("a.update", "p.draw", "a.draw"));
    a->onUpdate = nullptr;
    // Next step: closed and destroyed; the parent does not update in that step.
    EXPECT_THAT(stepJournal(), ElementsAre("a.close", "a.destroy", "p.draw"));
    EXPECT_FALSE(parent->subState);
    EXPECT_THAT(stepJournal(), ElementsAre("p.update", "p.draw"));
}

TEST_F(PxStateTest, ReopeningTheOpenSubstateChangesNothing)
{
    auto a = makeSub("a");
    parent->openSubState(a);
    step();
    // With destroySubStates at its default of true this request is ignored; with it false, the
    // same call closes and opens the substate again.
    parent->openSubState(a);
    EXPECT_THAT(stepJournal(), ElementsAre("a.update", "p.draw", "a.draw"));
    EXPECT_EQ(parent->subState, a);
    EXPECT_TRUE(a->exists);
    // A close asked before the reopen in the same step does not cancel it either.
    parent->closeSubState();
    parent->openSubState(a);
    step();
    EXPECT_EQ(parent->subState, a);
}

TEST_F(PxStateTest, AKeptSubstateIsCreatedOnceAndOpenedEachTime)
{
    parent->destroySubStates = false;
    auto a = makeSub("a");
    parent->openSubState(a);
    step();
    parent->closeSubState();
    step();
    parent->openSubState(a);
    step();
    // The journal has not been cleared since SetUp, so the count covers both openings.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.create"), 1);
    journal.clear();
    parent->openSubState(makeSub("b"));
    step();
    EXPECT_THAT(journal, ElementsAre("a.close", "b.create", "b.open", "b.update", "p.draw", "b.draw"));
}

TEST_F(PxStateTest, AKeptSubstateReopenedWhileOpenIsClosedAndOpenedAgain)
{
    PxG::keys = PxG::inputs->add(rt::make<PxKeyboard>());
    auto key = PxG::keys->getKey(PxKey::A);
    parent->destroySubStates = false;
    auto a = makeSub("a");
    parent->openSubState(a);
    step();
    // Pressed after the first opening has been processed, so only the reopening can release it.
    key->press();
    parent->openSubState(a);
    EXPECT_THAT(stepJournal(), ElementsAre("a.close", "a.open", "a.update", "p.draw", "a.draw"));
    EXPECT_EQ(parent->subState, a);
    EXPECT_TRUE(a->exists);
    EXPECT_FALSE(key->get_pressed()); // reopening resets the inputs
}

TEST_F(PxStateTest, PersistenceDecidesWhatRunsUnderASubstate)
{
    PxG::keys = PxG::inputs->add(rt::make<PxKeyboard>());
    auto key = PxG::keys->getKey(PxKey::A);
    parent->persistentUpdate = true;
    parent->persistentDraw = false;
    key->press();
    parent->openSubState(makeSub("a"));
    // "p.draw" appears although persistentDraw is false, because Named records the call before the
    // base draw runs.
    EXPECT_THAT(stepJournal(), ElementsAre("p.update", "a.create", "a.open", "a.update", "p.draw", "a.draw"));
    EXPECT_TRUE(key->get_pressed()); // a persistent parent keeps the inputs
    parent->persistentUpdate = false;
    parent->openSubState(makeSub("b"));
    step();
    EXPECT_FALSE(key->get_pressed()); // otherwise opening resets them
}

TEST_F(PxStateTest, DestroyingTheParentDestroysTheSubstateWithoutClosingIt)
{
    auto a = makeSub("a");
    parent->openSubState(a);
    step();
    journal.clear();
    parent->destroy();
    EXPECT_THAT(journal, ElementsAre("p.destroy", "a.destroy"));
    // The local pointer keeps the substate alive after destroy, so its cleared parent link can
    // still be read.
    EXPECT_FALSE(a->get_parentState());
}

TEST_F(PxStateTest, BackgroundColourGoesToEveryCamera)
{
    PxG::cameras->reset(rt::make<PxCamera>(0, 0, 16, 12, 1));
    PxG::cameras->add(rt::make<PxCamera>(0, 0, 16, 12, 1));
    parent->set_bgColor(0xFF112233);
    EXPECT_EQ((*PxG::cameras->list)[0]->bgColor, 0xFF112233u);
    EXPECT_EQ((*PxG::cameras->list)[1]->bgColor, 0xFF112233u);
    EXPECT_EQ(parent->get_bgColor(), 0xFF112233u);

    // Blitting: a translucent substate background blends over the camera's picture.
    auto sub = makeSub("s");
    sub->set_bgColor(0x80FF0000);
    PxG::camera->fill(0xFF0000FF, false);
    sub->draw();
    // Alpha 0x80 is 128 of 255: red gives 255 * 128 / 255 = 0x80, and the blue beneath keeps 255 *
    // 127 / 255 = 0x7F.
    EXPECT_EQ(PxG::camera->buffer->getPixel32(0, 0), 0xFF80007Fu);
}
