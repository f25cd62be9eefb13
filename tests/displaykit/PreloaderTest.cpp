#include "displaykit/display/Preloader.h"
#include "displaykit/display/Sprite.h"
#include "displaykit/display/Stage.h"
#include "displaykit/events/ProgressEvent.h"
#include "displaykit/utils/MemoryAssetLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace displaykit;

namespace
{

class PreloaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        stage->addChild(root);
        library->add("a.txt", "TEXT", std::string(30, 'a'));
        library->add("b.txt", "TEXT", std::string(12, 'b'));
        display->addEventListener(ProgressEvent::PROGRESS,
                                  [this](Event& e)
                                  {
                                      auto& p = dynamic_cast<ProgressEvent&>(e);
                                      progress.emplace_back(p.bytesLoaded, p.bytesTotal);
                                      log.push_back("progress");
                                  });
        display->addEventListener(Event::COMPLETE,
                                  [this](Event& e)
                                  {
                                      EXPECT_TRUE(e.cancelable);
                                      log.push_back("complete");
                                      if (cancelComplete)
                                          e.preventDefault();
                                  });
    }

    std::shared_ptr<Preloader> make()
    {
        auto preloader = Preloader::create(display, root, [this] { log.push_back("start"); });
        preloader->addLibrary(library);
        return preloader;
    }

    std::shared_ptr<Stage> stage = Stage::create(800, 600);
    std::shared_ptr<MovieClip> root = MovieClip::create();
    std::shared_ptr<Sprite> display = Sprite::create();
    std::shared_ptr<MemoryAssetLibrary> library = std::make_shared<MemoryAssetLibrary>();
    std::vector<std::pair<double, double>> progress;
    std::vector<std::string> log;
    bool cancelComplete = false;
};

} // namespace

TEST_F(PreloaderTest, LoadedLibrariesReportFullProgressThenStartOnce)
{
    auto preloader = make();
    EXPECT_EQ(display->get_parent(), root.get());
    preloader->load();
    EXPECT_EQ(progress, (std::vector<std::pair<double, double>>{{42, 42}}));
    EXPECT_EQ(log, (std::vector<std::string>{"progress", "complete", "start"}));
    EXPECT_EQ(display->get_parent(), nullptr);
    EXPECT_TRUE(preloader->started());

    Event unload(Event::UNLOAD); // no longer heard
    display->dispatchEvent(unload);
    preloader->load();
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(PreloaderTest, CancelledCompleteWaitsForTheDisplayToUnload)
{
    cancelComplete = true;
    auto preloader = make();
    stage->set_focus(display);
    preloader->load();
    EXPECT_EQ(log, (std::vector<std::string>{"progress", "complete"}));
    EXPECT_EQ(display->get_parent(), root.get());
    EXPECT_FALSE(preloader->started());

    Event unload(Event::UNLOAD);
    display->dispatchEvent(unload);
    EXPECT_EQ(log.back(), "start");
    EXPECT_EQ(display->get_parent(), nullptr);
    EXPECT_EQ(stage->get_focus(), nullptr);
    display->dispatchEvent(unload);
    EXPECT_EQ(std::count(log.begin(), log.end(), "start"), 1);
}

TEST_F(PreloaderTest, DisplayDoneBeforeLoadingStartsWhenLoadingCompletes)
{
    auto preloader = make();
    Event unload(Event::UNLOAD);
    display->dispatchEvent(unload);
    EXPECT_EQ(display->get_parent(), nullptr);
    EXPECT_TRUE(log.empty());
    preloader->load();
    EXPECT_EQ(log, (std::vector<std::string>{"start"})); // no progress or complete to a finished display
}

TEST_F(PreloaderTest, NamedLibrariesAndNoLibrariesAtAll)
{
    auto empty = Preloader::create(display, root, [this] { log.push_back("start"); });
    empty->addLibraryName("no such library");
    empty->load();
    EXPECT_EQ(progress, (std::vector<std::pair<double, double>>{}));
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "start"}));
}

// The display may outlive its preloader: its "unload" then reaches nothing.
TEST_F(PreloaderTest, ADisplayOutlivingItsPreloaderReachesNothing)
{
    cancelComplete = true;
    auto preloader = make();
    preloader->load();
    ASSERT_TRUE(display->hasEventListener(Event::UNLOAD));
    preloader.reset();
    EXPECT_FALSE(display->hasEventListener(Event::UNLOAD));
    Event unload(Event::UNLOAD);
    display->dispatchEvent(unload);
    EXPECT_EQ(display->get_parent(), root.get());
    EXPECT_EQ(std::count(log.begin(), log.end(), "start"), 0);
}
