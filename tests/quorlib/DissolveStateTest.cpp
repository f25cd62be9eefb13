/*
 * Drives the logo splash through its stages, by whole frames or by direct calls to shiftColors,
 * colorStroke and draw. Particles fall into place, a colour wave runs through the outline, the
 * particles leave again, and the splash then asks for the state named in QuorAPI::firstState. A
 * small title class stands in for that state and counts its constructions, which shows when and
 * how often the hand-over happens. The last tests cover the engine splash that comes before and
 * the white fade that comes after.
 */
#include "quorlib/DissolveState.h"

#include "support/GameHarness.h"

#include "quorlib/QuorAPI.h"

#include "pxl/addons/transition/Transition.h"
#include "pxl/addons/transition/TransitionFade.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/PxSprite.h"
#include "pxl/input/mouse/PxMouse.h"
#include "pxl/math/PxRandom.h"
#include "pxl/system/PxSplash.h"
#include "pxl/system/frontEnds/SoundFrontEnd.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/utils/Assets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using quorlib::DissolveState;

namespace
{

// Raised by the TitleStandIn constructor and zeroed in SetUp, so a test sees only its own
// hand-overs.
int titlesMade = 0;

class TitleStandIn : public pxl::PxState
{
    RT_CLASS(TitleStandIn, pxl::PxState, "tests.TitleStandIn")

public:
    TitleStandIn() { ++titlesMade; }
};

constexpr uint32_t K = DissolveState::BLACK;

class DissolveStateTest : public testsupport::GameHarness
{
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        titlesMade = 0;
        // firstState is static: it is set before a test starts the splash and cleared again in
        // TearDown, so it does not leak into other tests.
        quorlib::QuorAPI::firstState = rt::classOf<TitleStandIn>();
    }
    void TearDown() override
    {
        quorlib::QuorAPI::firstState = nullptr;
        GameHarness::TearDown();
    }

    // Null once the current state is of another class, which lets loops use it to wait for the
    // splash.
    std::shared_ptr<DissolveState> state() const
    {
        return std::dynamic_pointer_cast<DissolveState>(pxl::PxG::get_state());
    }

    // Frames of 1000 / 60 ms (16 and 17 alternating): one update step and one draw each.
    void frames(int count)
    {
        // The steps run 17, 17, 16, which is 50 ms for three frames and so exactly 60 a second on
        // average. frameNo carries over between calls to keep that pattern unbroken.
        for (int i = 0; i < count; ++i)
            frame(++frameNo % 3 == 0 ? 16 : 17);
    }

    int frameNo = 0;
};

} // namespace

TEST_F(DissolveStateTest, CreateMakesOneParticlePerVisibleLogoPixelAndPlacesTheSprites)
{
    start(rt::classOf<DissolveState>());
    auto s = state();
    ASSERT_TRUE(s);
    EXPECT_FALSE(pxl::PxG::autoPause);
    EXPECT_FALSE(pxl::PxG::mouse->get_visible());

    const auto logo = displaykit::Assets::getBitmapData(DissolveState::LOGO, false);
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->width(), 38);
    EXPECT_EQ(logo->height(), 27);
    size_t visible = 0;
    for (int32_t y = 0; y < logo->height(); ++y)
        for (int32_t x = 0; x < logo->width(); ++x)
        {
            const uint32_t p = logo->getPixel32(x, y);
            // Fully transparent and BLACK pixels get no particle, so the expected count leaves
            // both out.
            if ((p >> 24) != 0 && p != K)
                ++visible;
        }
    EXPECT_GT(visible, 0u);
    EXPECT_EQ(s->parts.size(), visible);
    for (const auto& part : s->parts)
    {
        // The 27 logo rows sit 50 rows down in the display image, so destinations run from 50 to
        // 50 + 26 = 76. A particle starts no lower than a quarter of its destination, e.g. row 19
        // for 76.
        EXPECT_GE(part.destY, 50);
        EXPECT_LE(part.destY, 76);
        EXPECT_LE(part.y, std::trunc(part.destY * 0.25));
    }

    // 38 / 160 is 0.2375, so the scale is about 1.053 and the logo's 38 pixels become 40, a
    // quarter of 160.
    EXPECT_NEAR(s->get_camera()->scaleX, 0.25 / (38.0 / 160), 1e-12);
    EXPECT_NEAR(s->get_camera()->scaleY, 0.25 / (38.0 / 160), 1e-12);
    EXPECT_EQ(s->displayImage->get_pixels()->width(), 38);
    EXPECT_EQ(s->displayImage->get_pixels()->height(), 77);
    EXPECT_EQ(s->displayImage->get_x(), s->baseImage->get_x());
    // Display row 50 lies over row 0 of the base image. The 50 extra rows above the logo make the
    // height 77 and give the particles room to fall.
    EXPECT_EQ(s->displayImage->get_y(), s->baseImage->get_y() - 50);
    EXPECT_EQ(s->zovidodudovivu->get_y(), s->displayImage->get_y() + 77 + 20);
    EXPECT_EQ(s->zovidodudovivu->get_alpha(), 0);
    EXPECT_EQ(s->strokeColors, std::vector<uint32_t>(6, K));
}

TEST_F(DissolveStateTest, TheStrokeColoursRunAWaveAndBackThenStartTheRise)
{
    start(rt::classOf<DissolveState>());
    auto s = state();
    const auto& b = s->baseColors;
    using Colors = std::vector<uint32_t>;
    // Each shift pushes one colour in at the front and drops the last. Shifts 1 to 6 push b[0] up
    // to b[5], 7 to 12 push b[5] back down to b[0], and 13 to 18 push BLACK until the outline is
    // dark.
    const std::vector<std::pair<int, Colors>> after = {
        {1, {b[0], K, K, K, K, K}},
        {6, {b[5], b[4], b[3], b[2], b[1], b[0]}},
        {7, {b[5], b[5], b[4], b[3], b[2], b[1]}},
        {12, {b[0], b[1], b[2], b[3], b[4], b[5]}},
        {13, {K, b[0], b[1], b[2], b[3], b[4]}},
        {18, {K, K, K, K, K, K}},
    };
    int done = 0;
    for (const auto& [shifts, colors] : after)
    {
        // done carries over from row to row, so the table's numbers are running totals, not
        // separate runs.
        while (done < shifts)
        {
            s->shiftColors();
            ++done;
        }
        SCOPED_TRACE(shifts);
        EXPECT_EQ(s->strokeColors, colors);
        EXPECT_EQ(s->shiftNo, shifts);
    }
    EXPECT_EQ(s->stage, 0);
    // The 19th call moves the stage on to 2; a further call changes nothing, so shiftNo stays at
    // 19.
    s->shiftColors();
    EXPECT_EQ(s->shiftNo, 19);
    EXPECT_EQ(s->stage, 2);
    EXPECT_EQ(s->strokeColors, Colors(6, K)) << "the 19th call paints nothing";
    s->shiftColors();
    EXPECT_EQ(s->shiftNo, 19);
}

TEST_F(DissolveStateTest, ColorStrokePaintsEachOutlinePixelInItsRegionsColour)
{
    start(rt::classOf<DissolveState>());
    auto s = state();
    // Six distinct marker colours show which region a display pixel was painted from.
    s->strokeColors = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005, 0xFF000006};
    s->colorStroke();
    const auto& stroke = *s->strokeBitmapData;
    const auto& display = *s->displayImage->get_pixels();
    int painted = 0;
    for (int32_t y = 0; y < stroke.height(); ++y)
        for (int32_t x = 0; x < stroke.width(); ++x)
        {
            const uint32_t p = stroke.getPixel32(x, y);
            // The stroke bitmap works as a map: a pixel holding baseColors[k] belongs to region k
            // and must show strokeColors[k], 50 rows lower in the display image.
            for (size_t k = 0; k < 6; ++k)
                if ((p >> 24) != 0 && p == s->baseColors[k])
                {
                    EXPECT_EQ(display.getPixel32(x, y + 50), s->strokeColors[k]);
                    ++painted;
                }
        }
    // Without this the test would pass even if no stroke pixel matched a base colour.
    EXPECT_GT(painted, 0);
}

// The whole splash at 60 frames a second: the fall, the colour wave, the rise, the hand-over once,
// after the white fade.
TEST_F(DissolveStateTest, RunsItsStagesAndHandsOverToTheFirstStateOnce)
{
    pxl::PxG::random->set_initialSeed(7);
    start(rt::classOf<DissolveState>());
    auto s = state();
    // 14 frames come to 234 ms and 17 to 284 ms, so the fall ends between them. After 22 frames,
    // 367 ms, the sound's 0.33 s have passed.
    frames(14);
    EXPECT_EQ(s->stage, 0);
    EXPECT_TRUE(pxl::PxG::sound->list->get_length() == 0) << "the badge sound waits 0.33 s";
    frames(3);
    EXPECT_EQ(s->stage, 1);
    frames(5);
    EXPECT_EQ(pxl::PxG::sound->list->get_length(), 1) << "the badge sound";

    // The 14 + 3 + 5 frames already run. The limit of 400 ends the loop if the stage never
    // changes.
    int frame = 22;
    while (s->stage < 2 && frame < 400)
    {
        frames(1);
        ++frame;
    }
    EXPECT_EQ(s->shiftNo, 19);
    // 19 shifts two frames apart span 18 gaps, or 36 frames, plus one for the first shift.
    EXPECT_NEAR(frame, 60 + 37, 3) << "one second's wait, then a shift every second frame";
    frames(1);
    EXPECT_EQ(s->stage, 3);
    for (const auto& part : s->parts)
        EXPECT_FALSE(part.modeIn);

    // 89 frames are just under the 1.5 s wait, so the stage must still be 3.
    frames(89);
    EXPECT_EQ(s->stage, 3);
    EXPECT_EQ(s->zovidodudovivu->get_alpha(), 1) << "the badge has faded in during the wait";
    // The 89 frames were not added to frame, which from here on serves only as a cap on the loop.
    while (s->stage < 4 && frame < 2000)
    {
        frames(1);
        ++frame;
    }
    ASSERT_EQ(s->stage, 4);
    for (const auto& part : s->parts)
        EXPECT_TRUE(part.done || part.alpha <= 0);
    // 21 frames are about 350 ms, just past the 0.33 s wait of stage 4. The title is built at this
    // point but becomes current only after the fade.
    frames(21);
    EXPECT_EQ(s->stage, 5);
    EXPECT_EQ(titlesMade, 1);
    EXPECT_EQ(pxl::PxG::get_state(), s) << "the white fade plays first";
    frames(45);
    EXPECT_TRUE(std::dynamic_pointer_cast<TitleStandIn>(pxl::PxG::get_state()));
    EXPECT_EQ(titlesMade, 1) << "one request, one state";
}

TEST_F(DissolveStateTest, WithoutParticlesTheRiseEndsAfterItsWait)
{
    start(rt::classOf<DissolveState>());
    auto s = state();
    s->parts.clear();
    s->stage = 2;
    s->timer3 = 100;
    // draw is called directly, so this fixed step is what its timers count down by: three draws in
    // stage 3 make 3 * 0.5 = 1.5 s.
    pxl::PxG::elapsed = 0.5;
    s->draw();
    EXPECT_EQ(s->stage, 3);
    s->draw();
    s->draw();
    EXPECT_EQ(s->stage, 3);
    s->draw(); // 1.5 s have run out: one pass with nothing running
    EXPECT_EQ(s->stage, 4);
    EXPECT_EQ(s->timer, 0.33);
}

// The program's start-up chain: the engine splash, then the maker's splash, then the first state.
TEST_F(DissolveStateTest, TheEngineSplashHandsOverToTheMakersSplash)
{
    start(rt::classOf<DissolveState>(), "software", 800, 600, false);
    EXPECT_TRUE(std::dynamic_pointer_cast<pxl::PxSplash>(pxl::PxG::get_state()));
    // Allows the engine splash up to 400 * 10 ms = 4 s to hand over.
    for (int i = 0; i < 400 && !state(); ++i)
        frame(10);
    ASSERT_TRUE(state());
    EXPECT_FALSE(pxl::PxG::autoPause) << "the maker's splash keeps auto-pause off";
    for (int i = 0; i < 2000 && !std::dynamic_pointer_cast<TitleStandIn>(pxl::PxG::get_state()); ++i)
        frames(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<TitleStandIn>(pxl::PxG::get_state()));
}

// The hand-over waits for the white out-transition: the request opens a fade host over the splash,
// and the next state is made only once the fade has covered the screen.
TEST_F(DissolveStateTest, TheHandOverWaitsForTheWhiteOutTransition)
{
    start(rt::classOf<DissolveState>());
    auto s = state();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->get_hasTransIn());
    ASSERT_TRUE(s->get_hasTransOut());
    EXPECT_EQ(s->transOut->type, "fade");
    // color is a signed integer, so opaque white has to be cast before comparing.
    EXPECT_EQ(s->transOut->color, static_cast<int32_t>(0xFFFFFFFF));
    EXPECT_EQ(s->transOut->duration, 0.66);

    // Requests the switch directly, without waiting for the splash's own stages, so the fade is
    // tested alone.
    pxl::PxG::switchState(rt::make<TitleStandIn>());
    frames(1);
    auto host = std::dynamic_pointer_cast<pxl::Transition>(s->subState);
    ASSERT_TRUE(host);
    auto fade = std::dynamic_pointer_cast<pxl::TransitionFade>(host->_effect);
    ASSERT_TRUE(fade);
    // The sprite's pixels are solid white from the start; its alpha is what rises during the fade.
    EXPECT_EQ(fade->back->get_pixels()->getPixel32(0, 0), 0xFFFFFFFFu);
    // With the frame above this is about 617 of the 660 ms, so the cover is nearly opaque and the
    // splash is still current. The loop below allows eight more frames for the switch.
    frames(36);
    EXPECT_EQ(pxl::PxG::get_state(), s);
    EXPECT_GT(fade->back->get_alpha(), 0.85);
    EXPECT_LT(fade->back->get_alpha(), 1);
    for (int i = 0; i < 8 && pxl::PxG::get_state() == s; ++i)
        frames(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<TitleStandIn>(pxl::PxG::get_state()));
}
