/*
 * Takes loading screens from construction through their frames to unloading, with a hand-driven
 * clock and stage. A recording subclass shows when the base class calls its hooks, and the
 * engine's own screen is checked for layout and animation. Control starts when the screen joins
 * the stage; from then on enterFrame drives the updates until the full fraction is reached, when
 * UNLOAD is dispatched and the screen is destroyed. The platform preloader waits for that before
 * it starts the program.
 */
#include "support/EngineFixture.h"

#include "pxl/PxG.h"
#include "pxl/system/PxBasePreloader.h"
#include "pxl/system/PxPreloader.h"

#include "displaykit/Lib.h"
#include "displaykit/display/Bitmap.h"
#include "displaykit/display/Preloader.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/display/Stage.h"
#include "displaykit/events/ProgressEvent.h"
#include "displaykit/text/TextField.h"
#include "runtime/Make.h"
#include "runtime/Random.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pxl;

namespace
{

// A loading screen that writes down what its hooks hear.
class RecordingPreloader : public PxBasePreloader
{
public:
    using PxBasePreloader::PxBasePreloader;
    std::vector<double> updates;
    int creates = 0;
    int destroys = 0;
    void create() override { ++creates; }
    void update(double percent) override { updates.push_back(percent); }
    void destroy() override { ++destroys; }
};

class PreloaderTest : public testsupport::EngineTest
{
protected:
    // The stage size feeds the layout test: 800 by 600 at scale two gives a buffer of 400 by 300.
    void SetUp() override
    {
        EngineTest::SetUp();
        stage = displaykit::Stage::create(800, 600);
        top = displaykit::MovieClip::create();
        stage->addChild(top);
        displaykit::Lib::current = top;
    }

    // The screen gets its time from a lambda that reads the member, so a test moves time by
    // changing the clock. The listener counts UNLOAD, the signal that ends the loading screen.
    template <typename T> std::shared_ptr<T> make(double minDisplayTime = 0)
    {
        auto preloader = rt::make<T>(minDisplayTime, [this] { return clock; });
        preloader->addEventListener(
            displaykit::Event::UNLOAD,
            rt::Delegate<void(displaykit::Event&)>([this](displaykit::Event&) { ++unloads; }));
        return preloader;
    }

    // In milliseconds. A double holds whole numbers of this size exactly, so fractions such as
    // 1999 / 2000 can be compared without a tolerance.
    double clock = 1.7e12;
    int unloads = 0;
    std::shared_ptr<displaykit::Stage> stage;
    std::shared_ptr<displaykit::MovieClip> top;
};

} // namespace

TEST_F(PreloaderTest, WithoutAMinimumTimeItDrawsOnceAtFullAndEndsOnItsFirstFrame)
{
    auto preloader = make<RecordingPreloader>();
    EXPECT_TRUE(preloader->_loaded) << "loaded from its construction";
    EXPECT_EQ(preloader->_percent, 1);
    EXPECT_EQ(unloads, 0) << "onLoaded of the base does not unload";

    top->addChild(preloader);
    EXPECT_EQ(preloader->creates, 1);
    EXPECT_EQ(stage->scaleMode, displaykit::StageScaleMode::NO_SCALE);
    EXPECT_EQ(stage->align, displaykit::StageAlign::TOP_LEFT);

    // Ten bytes of 1000 would mean 0.01, yet the fraction is still 1 afterwards: a progress event
    // does not pull a loaded screen back.
    displaykit::ProgressEvent progress(displaykit::ProgressEvent::PROGRESS, false, false, 10, 1000);
    preloader->dispatchEvent(progress);
    // The last argument makes the event cancelable; without it preventing the default would have
    // no effect.
    displaykit::Event complete(displaykit::Event::COMPLETE, false, true);
    preloader->dispatchEvent(complete);
    EXPECT_TRUE(complete.isDefaultPrevented()) << "the platform is made to wait";
    EXPECT_EQ(unloads, 0) << "\"complete\" never ends the preloader";
    EXPECT_EQ(preloader->_percent, 1);

    stage->enterFrame();
    EXPECT_EQ(preloader->updates, std::vector<double>{1});
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(preloader->destroys, 1);
    EXPECT_TRUE(preloader->_destroyed);
    // A further frame adds neither an update nor an UNLOAD, so the screen has stopped reacting to
    // frames.
    stage->enterFrame();
    EXPECT_EQ(preloader->updates.size(), 1u);
    EXPECT_EQ(unloads, 1);
}

TEST_F(PreloaderTest, AMinimumTimeHoldsTheFractionBackUntilItHasPassed)
{
    auto preloader = make<RecordingPreloader>(2);
    top->addChild(preloader);
    clock += 500;
    stage->enterFrame();
    clock += 1499;
    stage->enterFrame();
    EXPECT_EQ(unloads, 0);
    clock += 1;
    stage->enterFrame();
    // With a minimum of 2000 ms the fractions are 500 / 2000, 1999 / 2000 and 2000 / 2000. One
    // missing millisecond is enough to keep the screen up.
    EXPECT_EQ(preloader->updates, (std::vector<double>{0.25, 0.9995, 1}));
    EXPECT_EQ(unloads, 1);
}

TEST_F(PreloaderTest, ReachingTheStageAgainDoesNotBuildTheScreenTwice)
{
    auto preloader = make<RecordingPreloader>();
    top->addChild(preloader);
    // Leaving and rejoining the stage announces the screen a second time, and building it again
    // would double its children.
    top->removeChild(preloader);
    top->addChild(preloader);
    EXPECT_EQ(preloader->creates, 1);
}

// The platform shows the engine's loading screen, which ends itself on the first frame; only then
// does the program start.
TEST_F(PreloaderTest, ThePlatformStartsTheProgramAfterTheLoadingScreensFirstFrame)
{
    int starts = 0;
    auto screen = make<PxPreloader>();
    auto platform = displaykit::Preloader::create(screen, top, [&] { ++starts; });
    platform->load();
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(screen->get_parent(), top.get());
    // One frame is enough, as there is no minimum time: the screen reports full, unloads and frees
    // its buffer, and the platform then removes it and starts the program.
    stage->enterFrame();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(screen->get_parent(), nullptr);
    EXPECT_EQ(screen->_buffer, nullptr);
    EXPECT_EQ(screen->get_numChildren(), 0);
}

TEST_F(PreloaderTest, TheEngineScreenIsLaidOutInBufferPixelsAtScaleTwo)
{
    auto screen = make<PxPreloader>();
    top->addChild(screen);
    EXPECT_EQ(screen->_width, 400);
    EXPECT_EQ(screen->_height, 300);
    ASSERT_TRUE(screen->_buffer);
    EXPECT_EQ(screen->_buffer->scaleX, 2);
    // The position among the eight children is the drawing order; the lookups at 1, 6 and 7 below
    // depend on it.
    ASSERT_EQ(screen->_buffer->get_numChildren(), 8);
    const auto light = std::dynamic_pointer_cast<displaykit::Bitmap>(screen->_buffer->getChildAt(1));
    ASSERT_TRUE(light);
    EXPECT_EQ(light->get_width(), 300);
    EXPECT_EQ(light->get_height(), 300);
    // Centred across the buffer: (400 - 300) / 2 = 50.
    EXPECT_EQ(light->x, 50);
    EXPECT_TRUE(light->smoothing);
    EXPECT_EQ(screen->_bmpBar->x, 4);
    EXPECT_EQ(screen->_bmpBar->y, 289);
    EXPECT_EQ(screen->_text->x, 2);
    EXPECT_EQ(screen->_text->y, 278);
    EXPECT_EQ(screen->_text->get_width(), 200);
    for (const auto& logo : {screen->_logo, screen->_logoGlow})
    {
        EXPECT_DOUBLE_EQ(logo->get_width(), 150);
        // Centred like the light: (400 - 150) / 2 = 125, and 75 from the top is (300 - 150) / 2.
        EXPECT_DOUBLE_EQ(logo->x, 125);
        EXPECT_DOUBLE_EQ(logo->y, 75);
    }
    EXPECT_EQ(screen->_logoGlow->blendMode, displaykit::BlendMode::SCREEN);
    const auto corners = std::dynamic_pointer_cast<displaykit::Bitmap>(screen->_buffer->getChildAt(6));
    ASSERT_TRUE(corners);
    EXPECT_EQ(corners->get_width(), 400);
    EXPECT_EQ(corners->get_height(), 300);
    // Scanlines: even rows black, odd rows white, laid over at a quarter.
    const auto scanlines = std::dynamic_pointer_cast<displaykit::Bitmap>(screen->_buffer->getChildAt(7));
    ASSERT_TRUE(scanlines);
    EXPECT_EQ(scanlines->blendMode, displaykit::BlendMode::OVERLAY);
    EXPECT_DOUBLE_EQ(double(scanlines->alpha), 0.25);
    // The first and last rows are among the samples, so a pattern that stops short of the full
    // height shows up.
    for (int32_t row : {0, 1, 2, 298, 299})
        EXPECT_EQ(scanlines->bitmapData->getPixel(17, row), row % 2 ? 0xFFFFFFu : 0u) << row;
}

TEST_F(PreloaderTest, UpdateGrowsTheBarWritesTheLabelAndAnimatesTheLogos)
{
    // Two phases flicker with random alpha; a fixed source makes them exactly 0.375, for the glow
    // at 0.12 and for the logo at 0.22.
    rt::setRandomSource([] { return 0.375; });
    auto screen = make<PxPreloader>();
    top->addChild(screen);
    const std::string version = PxG::VERSION.toString();
    // What the screen should look like after one update. The alphas persist between updates, so
    // the rows depend on those before them and must run in order.
    struct Step
    {
        double percent;
        double bar;
        const char* label;
        double glow, logo, buffer;
    };
    // The bar is 392 times the fraction, the buffer width less 4 pixels at either end: 0.05 gives
    // 19.6. Labels cut off decimals, so 0.999 reads 99%. From 0.9 on the whole buffer fades: at
    // 0.999 its alpha is 1 - 0.099 / 0.1, about 0.01.
    const Step steps[] = {
        {0.05, 19.6, "5%", 0, 0, 1},
        {0.12, 47.04, "12%", 0.375, 0, 1},
        {0.22, 86.24, "22%", 0, 0.375, 1},
        {0.5, 196, "50%", (0.5 - 0.45) / 0.45, 1, 1},
        {0.75, 294, "75%", (0.5 - 0.45) / 0.45, 1, 1}, // 0.7 to 0.8 changes no alpha
        {0.85, 333.2, "85%", 1 - (0.85 - 0.8) / 0.1, 0, 1},
        {0.999, 391.608, "99%", 1 - (0.85 - 0.8) / 0.1, 0, 1 - (0.999 - 0.9) / 0.1},
        {1, 392, "100%", 1 - (0.85 - 0.8) / 0.1, 0, 1 - (1 - 0.9) / 0.1},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.percent);
        screen->update(s.percent);
        EXPECT_NEAR(screen->_bmpBar->scaleX, s.bar, 1e-9);
        EXPECT_EQ(screen->_text->get_text(), version + " " + s.label);
        EXPECT_NEAR(double(screen->_logoGlow->alpha), s.glow, 1e-12);
        EXPECT_NEAR(double(screen->_logo->alpha), s.logo, 1e-12);
        EXPECT_NEAR(double(screen->_buffer->alpha), s.buffer, 1e-12);
    }
    // In floating point 1 - 0.9 is slightly less than 0.1, so the fade does not reach zero exactly
    // and must not be compared with it.
    EXPECT_GT(double(screen->_buffer->alpha), 0) << "about 2.2e-16 at 1";

    screen->destroy();
    // The second call finds the buffer gone already and must leave things as they are.
    screen->destroy();
    EXPECT_EQ(screen->_buffer, nullptr);
    EXPECT_EQ(screen->get_numChildren(), 0);
}
