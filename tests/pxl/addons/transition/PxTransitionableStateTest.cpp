#include "support/GameHarness.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/PxState.h"
#include "pxl/addons/transition/PxTransitionableState.h"
#include "pxl/addons/transition/Transition.h"
#include "pxl/addons/transition/TransitionFade.h"
#include "pxl/math/PxPoint.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace pxl;

namespace
{

std::shared_ptr<TransitionData> fade(double duration)
{
    return std::make_shared<TransitionData>("fade", static_cast<int32_t>(0xFFFFFFFF), duration);
}

// Counts its own updates; its transitions are set by the test before the first step.
class CountingState : public PxTransitionableState
{
    RT_CLASS(CountingState, PxTransitionableState, "tests.transition.CountingState")

public:
    int updates = 0;
    void update(double elapsed) override
    {
        ++updates;
        PxTransitionableState::update(elapsed);
    }
};

class OutFadeState : public CountingState
{
    RT_CLASS(OutFadeState, CountingState, "tests.transition.OutFadeState")

public:
    OutFadeState() { transOut = fade(0.1); }
};

class InFadeState : public CountingState
{
    RT_CLASS(InFadeState, CountingState, "tests.transition.InFadeState")

public:
    InFadeState() { transIn = fade(0.05); }
};

class PxTransitionableStateTest : public testsupport::GameHarness
{
protected:
    template <typename S> std::shared_ptr<S> startWith()
    {
        start(rt::classOf<S>());
        auto state = std::dynamic_pointer_cast<S>(PxG::get_state());
        EXPECT_TRUE(state);
        return state;
    }

    static std::shared_ptr<TransitionFade> fadeOf(const std::shared_ptr<PxState>& state)
    {
        auto host = std::dynamic_pointer_cast<Transition>(state->subState);
        return host ? std::dynamic_pointer_cast<TransitionFade>(host->_effect) : nullptr;
    }

    // Steps until the fade's cover has reached the given alpha (at most a hundred steps).
    void stepUntilAlpha(const std::shared_ptr<TransitionFade>& effect, double alpha)
    {
        for (int i = 0; i < 100 && effect->back->get_alpha() != alpha; ++i)
            frame(17);
    }
};

} // namespace

TEST_F(PxTransitionableStateTest, OutTransitionHoldsTheSwitchUntilItsFinishIsReported)
{
    auto a = startWith<OutFadeState>();
    auto b = rt::make<PxState>();
    auto c = rt::make<PxState>();
    frame(17);

    PxG::switchState(b);
    EXPECT_EQ(game->_requestedState, a); // nothing new recorded
    EXPECT_TRUE(a->_exiting);
    PxG::switchState(c);                 // dropped while the out-transition plays
    EXPECT_EQ(game->_requestedState, a); // nothing new recorded

    const int updatesBefore = a->updates;
    frame(17); // the host opens in the state's next update pass
    auto effect = fadeOf(a);
    ASSERT_TRUE(effect);
    stepUntilAlpha(effect, 1);
    EXPECT_EQ(effect->back->get_alpha(), 1);
    // The tween completed in this step; its finish comes in the next one.
    EXPECT_FALSE(effect->finished);
    EXPECT_FALSE(a->transOutFinished);
    EXPECT_EQ(game->_requestedState, a);      // nothing new recorded
    EXPECT_EQ(a->updates, updatesBefore + 1); // the state stops updating under its host

    frame(17);
    EXPECT_TRUE(effect->finished);
    EXPECT_TRUE(a->transOutFinished);
    EXPECT_EQ(game->_requestedState, b);
    EXPECT_TRUE(a->subState); // the host stays open: the screen stays covered

    frame(17);
    EXPECT_EQ(PxG::get_state(), b);
    EXPECT_TRUE(a->switchTo(c)); // a finished exit agrees to anything
}

TEST_F(PxTransitionableStateTest, InTransitionPlaysFromCreateAndClosesItsHostWhenFinished)
{
    auto state = startWith<InFadeState>();
    EXPECT_EQ(state->updates, 0);
    frame(17); // own update first, then the host opens and updates in the same pass
    EXPECT_EQ(state->updates, 1);
    auto effect = fadeOf(state);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->_endStatus, TransitionStatus::EMPTY);
    stepUntilAlpha(effect, 0);
    EXPECT_EQ(state->updates, 1);
    EXPECT_TRUE(state->subState);

    // The finish comes in the next step, before the state's pass, which closes the host without
    // an update of the state.
    frame(17);
    EXPECT_TRUE(effect->finished);
    EXPECT_FALSE(state->subState);
    EXPECT_EQ(state->updates, 1);
    frame(17);
    EXPECT_EQ(state->updates, 2);
}

// Without a playable out-transition a switch is recorded at once, and create opens nothing.
TEST_F(PxTransitionableStateTest, NoneMissingAndUnknownTypesPlayNothing)
{
    startWith<CountingState>();
    frame(17);
    for (const char* type : {"", "none", "None", "wipe"})
    {
        SCOPED_TRACE(type);
        auto state = rt::make<CountingState>();
        state->transIn = std::make_shared<TransitionData>(type);
        state->transOut = state->transIn;
        EXPECT_FALSE(state->get_hasTransIn());
        EXPECT_FALSE(state->get_hasTransOut());
        PxG::switchState(state);
        frame(17);
        ASSERT_EQ(PxG::get_state(), state);
        frame(17);
        EXPECT_FALSE(state->subState);
        EXPECT_EQ(state->updates, 2);
        auto next = rt::make<PxState>();
        PxG::switchState(next);
        EXPECT_EQ(game->_requestedState, next);
    }
}

// A state made while a default is set takes it; the record is shared, not copied.
TEST_F(PxTransitionableStateTest, DefaultsAreSharedByTheStatesMadeWithoutTheirOwn)
{
    PxTransitionableState::defaultTransOut = fade(1);
    auto a = rt::make<PxTransitionableState>();
    auto b = rt::make<PxTransitionableState>(nullptr, fade(2));
    EXPECT_EQ(a->transOut, PxTransitionableState::defaultTransOut);
    EXPECT_EQ(b->transOut->duration, 2);
    EXPECT_FALSE(a->transIn);
}

TEST_F(PxTransitionableStateTest, SkipMarksAreConsumedOnlyByAStateThatHasTheTransition)
{
    PxTransitionableState::skipNextTransIn = true;
    PxTransitionableState::skipNextTransOut = true;
    auto plain = startWith<CountingState>();
    frame(17);
    EXPECT_TRUE(PxTransitionableState::skipNextTransIn);

    auto fading = rt::make<OutFadeState>();
    fading->transIn = fade(1);
    PxG::switchState(fading);
    frame(17);
    ASSERT_EQ(PxG::get_state(), fading);
    EXPECT_FALSE(PxTransitionableState::skipNextTransIn);
    EXPECT_TRUE(PxTransitionableState::skipNextTransOut);
    frame(17);
    EXPECT_FALSE(fading->subState); // the skipped in-transition opened nothing

    auto next = rt::make<PxState>();
    PxG::switchState(next);
    EXPECT_FALSE(PxTransitionableState::skipNextTransOut);
    EXPECT_TRUE(fading->transOutFinished);
    EXPECT_EQ(game->_requestedState, next);
    frame(17);
    EXPECT_EQ(PxG::get_state(), next);
}

// The out-host replaces the in-host; the in-host's finish never closes the out-host.
TEST_F(PxTransitionableStateTest, SwitchDuringTheInTransitionLeadsToTheFirstTarget)
{
    auto state = startWith<InFadeState>();
    state->transOut = fade(0.05);
    frame(17);
    auto inEffect = fadeOf(state);
    ASSERT_TRUE(inEffect);
    auto b = rt::make<PxState>();
    PxG::switchState(b);
    frame(17);
    auto outEffect = fadeOf(state);
    ASSERT_TRUE(outEffect);
    EXPECT_NE(outEffect, inEffect);
    EXPECT_FALSE(inEffect->finishCallback);
    for (int i = 0; i < 20 && PxG::get_state() != b; ++i)
    {
        frame(17);
        if (PxG::get_state() == state)
        {
            EXPECT_TRUE(state->subState);
        }
    }
    EXPECT_EQ(PxG::get_state(), b);
}

// Called directly, the out-transition closes its host when done and then runs the callback.
TEST_F(PxTransitionableStateTest, TransitionOutOutsideASwitchClosesItsHost)
{
    auto state = startWith<OutFadeState>();
    int exits = 0;
    state->transitionOut([&exits] { ++exits; });
    frame(17);
    auto effect = fadeOf(state);
    ASSERT_TRUE(effect);
    stepUntilAlpha(effect, 1);
    EXPECT_EQ(exits, 0);
    frame(17);
    EXPECT_EQ(exits, 1);
    frame(17);
    EXPECT_FALSE(state->subState);
    auto next = rt::make<PxState>();
    PxG::switchState(next);
    EXPECT_EQ(game->_requestedState, next);
}

// The host draws its cover over the state by blitting: a white fade, then white tiles, end with
// the whole view covered.
TEST_F(PxTransitionableStateTest, CoverIsDrawnOverTheState)
{
    auto state = startWith<OutFadeState>();
    state->set_bgColor(0xFF000000);
    frame(17);
    // Read afresh each time: the camera takes a new buffer when its screen graphic is remade.
    auto buffer = [] { return PxG::camera->buffer; };
    ASSERT_TRUE(buffer());
    EXPECT_EQ(buffer()->getPixel32(80, 60), 0xFF000000u);
    PxG::switchState(rt::make<PxState>());
    frame(17);
    frame(17);
    const uint32_t grey = buffer()->getPixel32(80, 60) & 0xFF;
    EXPECT_GT(grey, 0x10u);
    EXPECT_LT(grey, 0xF0u);
    stepUntilAlpha(fadeOf(state), 1);
    EXPECT_EQ(buffer()->getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(buffer()->getPixel32(159, 119), 0xFFFFFFFFu);

    for (int i = 0; i < 5 && PxG::get_state() == state; ++i)
        frame(17);
    auto tiled = rt::make<CountingState>();
    tiled->transOut = std::make_shared<TransitionData>("tiles", static_cast<int32_t>(0xFFFFFFFF), 0.0);
    PxG::switchState(tiled);
    for (int i = 0; i < 5 && PxG::get_state() != tiled; ++i)
        frame(17);
    ASSERT_EQ(PxG::get_state(), tiled);
    tiled->set_bgColor(0xFF000000);
    PxG::switchState(rt::make<PxState>());
    frame(17);
    frame(17);
    EXPECT_EQ(buffer()->getPixel32(80, 60), 0xFF000000u); // the tiles start from empty
    for (int i = 0; i < 60 && !tiled->transOutFinished; ++i)
        frame(17);
    ASSERT_TRUE(tiled->transOutFinished);
    for (int32_t x : {0, 31, 32, 100, 159})
        EXPECT_EQ(buffer()->getPixel32(x, 119), 0xFFFFFFFFu) << x;
}

// The host fixes its effect to the screen through the effect's scroll factor, which the sprite
// group passes on to the cover: with the camera scrolled the cover still fills the view.
TEST_F(PxTransitionableStateTest, CoverStaysOnTheScreenWhenTheCameraScrolls)
{
    auto state = startWith<OutFadeState>();
    state->set_bgColor(0xFF000000);
    frame(17);
    PxG::camera->scroll->set(50, 30);
    PxG::switchState(rt::make<PxState>());
    frame(17);
    auto effect = fadeOf(state);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->scrollFactor->get_x(), 0);
    EXPECT_EQ(effect->back->scrollFactor->get_x(), 0);
    EXPECT_EQ(effect->back->scrollFactor->get_y(), 0);
    stepUntilAlpha(effect, 1);
    EXPECT_EQ(PxG::camera->buffer->getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(PxG::camera->buffer->getPixel32(159, 119), 0xFFFFFFFFu);
}
