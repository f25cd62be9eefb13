/*
 * Checks how the tween manager keeps its list, walks it on update and finishes tweens after the
 * walk. Most tweens are made through the fixture's manager, and their callbacks write to a shared
 * call log, so the tests can compare the order of events as well as the list and the values. The
 * manager also listens to the state switch signal, which empties its list, and it has to let go of
 * that signal when destroyed or released.
 */
#include "pxl/tweens/PxTweenManager.h"

#include "TweenFixture.h"
#include "runtime/Error.h"

using namespace pxl;

namespace
{

class PxTweenManagerTest : public TweenFixture
{
protected:
    // The list as raw pointers, in its current order and with duplicates kept, to compare by
    // identity. The pointers own nothing, so the tests hold their own handles to the tweens.
    std::vector<PxTween*> order() const
    {
        std::vector<PxTween*> result;
        for (const auto& tween : manager->get_tweens())
            result.push_back(tween.get());
        return result;
    }
};

TEST_F(PxTweenManagerTest, EmptyManagerDoesNothingAndIsAnInvisiblePlugin)
{
    EXPECT_FALSE(manager->visible);
    EXPECT_TRUE(manager->active);
    manager->update(1);
    manager->completeAll();
    // No error on an empty list, because the function would be called only for a tween; with
    // tweens listed the same call throws.
    manager->forEach(nullptr);
    manager->clear();
    EXPECT_TRUE(manager->get_tweens().empty());
    EXPECT_EQ(manager->add<PxTween>(nullptr), nullptr);
    EXPECT_EQ(manager->remove(nullptr), nullptr);
}

TEST_F(PxTweenManagerTest, RemovalDuringThePassMovesTheLastTweenIntoTheSlot)
{
    auto a = manager->num(0, 1, 10, logged("a"));
    auto b = manager->num(0, 1, 10, logged("b"));
    auto c = manager->num(0, 1, 10, logged("c"));
    auto d = manager->num(0, 1, 10, logged("d"));
    b->onUpdate = [&](PxTween*)
    {
        calls.push_back("b.update");
        // b updates again in the later passes, when a has already been cancelled.
        if (a->active)
            a->cancel();
    };
    manager->update(1);
    // a (earlier, not finished) is gone; d moved into its slot and missed this step.
    EXPECT_EQ(order(), (std::vector<PxTween*>{d.get(), b.get(), c.get()}));
    EXPECT_EQ(d->get_percent(), 0);
    EXPECT_EQ(c->get_percent(), 0.1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "d.update"), 0);
    manager->update(1);
    // d is now one step behind c, which has had two.
    EXPECT_EQ(d->get_percent(), 0.1);

    // A tween that cancels itself in its own callback is finished in that pass without effect.
    c->onUpdate = [](PxTween* t) { t->cancel(); };
    // c is last in the list, so its removal moves no other tween.
    manager->update(1);
    EXPECT_EQ(order(), (std::vector<PxTween*>{d.get(), b.get()}));
}

TEST_F(PxTweenManagerTest, FinishingFollowsThePassInTheOrderOfFinishing)
{
    // Declared out here so that the tween made inside the callback can be examined after the pass.
    std::shared_ptr<NumTween> late;
    auto a = manager->num(0, 1, 1, logged("a"));
    auto b = manager->num(0, 1, 1, logged("b"));
    a->onComplete = [&](PxTween*)
    {
        calls.push_back("a.complete");
        late = manager->num(0, 1, 1, logged("late"));
    };
    // Added while the walk runs: updated in the same pass.
    TweenOptions builder = logged("builder");
    // The new start callback and the cleared update callback keep builder's own entries out of the
    // log. It lasts 5, so it does not finish in this pass either.
    builder.onStart = [&](PxTween*) { manager->num(0, 1, 1, logged("early")); };
    builder.onUpdate = nullptr;
    manager->num(0, 1, 5, builder);

    // a, b and early all finish here, but their complete callbacks wait until the walk is over. A
    // tween made in one of them, like late, therefore gets no time until the next update.
    manager->update(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "b.start", "early.start", "a.complete",
                                               "b.complete", "early.complete"}));
    EXPECT_EQ(late->get_percent(), 0);
}

TEST_F(PxTweenManagerTest, AddTwiceListsTwiceAndRemoveTakesTheFirst)
{
    auto t = manager->num(0, 1, 4);
    // num() has listed the tween already. With two entries one update(1) advances it twice, 2 of 4
    // seconds, so the percent is 0.5.
    manager->add(t);
    manager->update(1);
    EXPECT_EQ(t->get_percent(), 0.5);
    // With false the tween is deactivated and loses one entry but is not destroyed; the second
    // entry stays in the list.
    EXPECT_EQ(manager->remove(t, false), t);
    EXPECT_EQ(manager->get_tweens().size(), 1u);
    EXPECT_FALSE(t->active);
    EXPECT_TRUE(t->manager.lock()); // not destroyed

    // Removal of a tween not listed still deactivates and destroys it.
    auto loose = rt::make<NumTween>(logged("loose"), manager);
    loose->tween(0, 1, 1);
    manager->remove(loose);
    EXPECT_FALSE(loose->active);
    EXPECT_FALSE(loose->onComplete);
}

TEST_F(PxTweenManagerTest, CompleteAllAdvancesOneShotAndPersistOnly)
{
    auto oneShot = manager->num(0, 100, 1);
    TweenOptions looping;
    looping.type = PxTween::LOOPING;
    auto loop = manager->num(0, 100, 1, looping);
    TweenOptions persist;
    // The type is a set of flags. BACKWARD runs the value from 100 down to 0, so completing this
    // tween leaves it at 0.
    persist.type = PxTween::PERSIST | PxTween::BACKWARD;
    auto back = manager->num(0, 100, 1, persist);
    auto idle = manager->num(0, 100, 1);
    idle->active = false;

    // Puts the looping tween at 0.2 * 100 = 20, the value it must still have after completeAll.
    manager->update(0.2);
    manager->completeAll();
    EXPECT_EQ(oneShot->value, 100);
    EXPECT_TRUE(oneShot->finished);
    // completeAll only advances the tween to its end. It stays active and listed until the next
    // update finishes it.
    EXPECT_TRUE(oneShot->active);
    EXPECT_EQ(back->value, 0);
    EXPECT_EQ(loop->value, 20);
    EXPECT_EQ(idle->value, 0);
    EXPECT_EQ(manager->get_tweens().size(), 4u);

    // Only the one-shot leaves the list, 4 - 1 = 3. The persisting tween is deactivated but stays
    // listed.
    manager->update(0.1);
    EXPECT_EQ(manager->get_tweens().size(), 3u);
    EXPECT_FALSE(back->active);
}

TEST_F(PxTweenManagerTest, ForEachVisitsEveryTweenAndNeedsAFunction)
{
    auto a = manager->num(0, 1, 1);
    auto b = manager->num(0, 1, 1);
    // An inactive tween is still visited.
    b->active = false;
    std::vector<PxTween*> seen;
    manager->forEach([&](PxTween* t) { seen.push_back(t); });
    EXPECT_EQ(seen, (std::vector<PxTween*>{a.get(), b.get()}));
    try
    {
        manager->forEach(nullptr);
        FAIL() << "no error";
    }
    catch (const rt::Error& error)
    {
        EXPECT_STREQ(error.what(), "Null Function Pointer");
    }
}

TEST_F(PxTweenManagerTest, StateSwitchDestroysEveryTweenWithoutCompletingIt)
{
    TweenOptions persist = logged("p", PxTween::PERSIST);
    auto a = manager->num(0, 1, 1, logged("a"));
    auto p = manager->num(0, 1, 1, persist);
    manager->update(0.5);
    // Start and update entries from the half-way step are dropped, so anything logged later would
    // come from the switch or the update after it.
    calls.clear();

    PxG::signals->preStateSwitch.dispatch();
    EXPECT_TRUE(manager->get_tweens().empty());
    EXPECT_FALSE(a->active);
    EXPECT_FALSE(a->onComplete);
    manager->update(1);
    EXPECT_TRUE(calls.empty());

    // A tween kept by its maker can be set up and listed again after the switch.
    p->manager = manager;
    p->tween(0, 1, 1);
    manager->add(p);
    manager->update(1);
    EXPECT_EQ(p->value, 1);

    // A destroyed manager no longer listens: its tweens stay.
    manager->destroy();
    auto kept = manager->num(0, 1, 1);
    PxG::signals->preStateSwitch.dispatch();
    // The two are p, which persists after finishing, and kept. Destroying the manager did not
    // empty its list.
    EXPECT_EQ(manager->get_tweens().size(), 2u);
    EXPECT_FALSE(manager->exists);
}

TEST_F(PxTweenManagerTest, ManagerReleasedWithoutDestroyStopsListening)
{
    // Counted relative to the listeners already connected, such as the fixture's own manager.
    size_t before = PxG::signals->preStateSwitch.handlers->size();
    {
        // The inner scope drops the only handle. The destructor must disconnect the listener, or
        // the dispatch below would call into a manager that is gone.
        auto temporary = rt::make<PxTweenManager>();
        EXPECT_EQ(PxG::signals->preStateSwitch.handlers->size(), before + 1);
    }
    EXPECT_EQ(PxG::signals->preStateSwitch.handlers->size(), before);
    EXPECT_NO_THROW(PxG::signals->preStateSwitch.dispatch());
}

TEST_F(PxTweenManagerTest, ShortcutsNeedTheGlobalManager)
{
    auto t = PxTween::num(0, 1);
    EXPECT_EQ(t->duration, 1);
    EXPECT_EQ(manager->get_tweens().size(), 1u);
    // The static shortcuts have no manager to add to without this pointer, so they throw.
    PxTween::globalManager = nullptr;
    EXPECT_THROW(PxTween::num(0, 1), rt::Error);
}

} // namespace
