/*
 * Checks what Globals::initGame takes from the save slot and sets up, how sounds and music play by
 * short name, how a Block changes between potion and skull, and which assets are embedded. The
 * StartUp fixture brings up a game over temporary storage but leaves initGame to the tests, so a
 * test can first write the slot or change its name. Globals, Counts, Sounds and PxG are static and
 * outlive a test, which is why teardown shuts the globals down. The block tests borrow the fixture
 * for its running game and assets; the asset count needs no game at all.
 */
#include "support/GameHarness.h"
#include "support/TempStorage.h"

#include "source/Block.h"
#include "source/Counts.h"
#include "source/Globals.h"
#include "source/Sounds.h"

#include "displaykit/events/Event.h"
#include "displaykit/net/SharedObject.h"
#include "displaykit/utils/Assets.h"
#include "displaykit/utils/EmbeddedAssetLibrary.h"
#include "displaykit/utils/MemoryAssetLibrary.h"
#include "pxl/PxG.h"
#include "pxl/PxGame.h"
#include "pxl/animation/PxAnimationController.h"
#include "pxl/input/mouse/PxMouse.h"
#include "pxl/sound/PxSound.h"
#include "pxl/system/frontEnds/SoundFrontEnd.h"
#include "pxl/util/PxSave.h"
#include "quorlib/QuorAPI.h"
#include "runtime/Dynamic.h"
#include "runtime/Error.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{

class StartUp : public testsupport::GameHarness
{
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        storage = std::make_unique<testsupport::TempStorage>();
        displaykit::Assets::registerLibrary("default", std::make_shared<displaykit::EmbeddedAssetLibrary>());
        start();
    }
    void TearDown() override
    {
        // A second initGame changes nothing while the globals are up, so without this the next
        // test would keep this test's save and player id.
        Globals::shutdown();
        // ARefusedSlotFallsBackToARecordInMemory changes the name; stored() and onDisk() count on
        // this one.
        Globals::saveName = "Zanthrop-userData";
        GameHarness::TearDown();
        // Goes last, so the temporary storage outlives the game that may still use it.
        storage.reset();
    }
    // Writes a record into the game's slot before start-up reads it.
    void stored(const rt::Dynamic& record)
    {
        auto slot = rt::make<pxl::PxSave>();
        // A failed ASSERT leaves only this helper; the calling test would run on without its
        // record.
        ASSERT_TRUE(slot->bind("Zanthrop-userData"));
        *slot->data = record;
        slot->flush();
    }
    // Returns the raw text of the slot's file, so a test can check what was really written and not
    // just the record in memory.
    std::string onDisk() const
    {
        return testsupport::TempStorage::readFile(displaykit::SharedObject::fileFor("", "Zanthrop-userData"));
    }
    std::unique_ptr<testsupport::TempStorage> storage;
};

} // namespace

TEST_F(StartUp, FirstRunWritesTheBlankInitialsAndPicksANewPlayerId)
{
    Globals::initGame();
    ASSERT_TRUE(Globals::Save);
    EXPECT_EQ((*Globals::Save->data)["init"], "   ");
    EXPECT_FALSE(Globals::Save->data->contains("guid")); // the new id is not stored
    EXPECT_EQ(quorlib::QuorAPI::playerID.size(), 36u);
    EXPECT_EQ(quorlib::QuorAPI::Save, Globals::Save);
    EXPECT_FALSE(Globals::SeenTut);
    // A stored string is y, its length, a colon and its URL-encoded text. The length counts
    // encoded characters: three spaces become %20%20%20, hence 9.
    EXPECT_NE(onDisk().find("y4:inity9:%20%20%20"), std::string::npos) << onDisk();
    EXPECT_FALSE(pxl::PxG::autoPause);
    EXPECT_TRUE(Counts::counts);
    EXPECT_TRUE(Sounds::sounds && Sounds::sounds->count("click"));
    EXPECT_FALSE(pxl::PxG::mouse->get_visible());

    // A later call changes nothing.
    auto save = Globals::Save;
    const std::string player = quorlib::QuorAPI::playerID;
    (*Counts::counts)["kept"] = 1;
    Globals::initGame();
    EXPECT_EQ(Globals::Save, save);
    EXPECT_EQ(quorlib::QuorAPI::playerID, player);
    // A rebuilt table would not hold this 1, so the check shows that the counts were not reset.
    EXPECT_EQ((*Counts::counts)["kept"], 1);
}

TEST_F(StartUp, ReadsTheStoredRecord)
{
    stored({{"guid", ""}, {"init", "ABC"}, {"seenTut", true}});
    Globals::initGame();
    EXPECT_EQ(quorlib::QuorAPI::playerID.size(), 36u); // an empty id gets a new one for the run
    EXPECT_EQ((*Globals::Save->data)["guid"], "");
    EXPECT_EQ((*Globals::Save->data)["init"], "ABC");
    EXPECT_TRUE(Globals::SeenTut);
}

TEST_F(StartUp, ReadsTheTutorialFlagAndPlayerIdLeniently)
{
    struct Case
    {
        rt::Dynamic seenTut;
        bool expected;
    };
    // A number counts as true when its whole part is not zero: 0.5 gives 0 and so false, -2.7
    // gives true. Text and null are false, even "yes".
    const std::vector<Case> cases = {{true, true}, {false, false}, {1, true},       {0.5, false},
                                     {-2.7, true}, {"yes", false}, {nullptr, false}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.seenTut.dump());
        // The id is stored as a number on purpose; it must come out as the text "12345".
        stored({{"guid", 12345}, {"seenTut", k.seenTut}});
        Globals::initGame();
        EXPECT_EQ(Globals::SeenTut, k.expected);
        EXPECT_EQ(quorlib::QuorAPI::playerID, "12345");
        // Lets the next round's initGame read the slot again; otherwise the first case's flag
        // would stand for all of them.
        Globals::shutdown();
    }
}

// The platform refusing the slot must not stop the game: the record lives in memory for the run.
TEST_F(StartUp, ARefusedSlotFallsBackToARecordInMemory)
{
    Globals::saveName = "no good";
    Globals::initGame();
    ASSERT_TRUE(Globals::Save && Globals::Save->data);
    EXPECT_EQ((*Globals::Save->data)["init"], "   ");
    (*Globals::Save->data)["init"] = "XYZ";
    // With no slot behind the record there is nowhere to write, so flush reports failure, yet the
    // value set above must survive it.
    EXPECT_FALSE(Globals::Save->flush());
    EXPECT_EQ((*Globals::Save->data)["init"], "XYZ");
    EXPECT_TRUE(Sounds::sounds);
}

TEST_F(StartUp, CursorHidesOutsideTheWindowAndShowsOnTheNextMove)
{
    Globals::initGame();
    auto& mouse = *pxl::PxG::mouse;
    EXPECT_FALSE(mouse.get_visible());
    displaykit::Event leave("mouseLeave");
    stage->dispatchEvent(leave); // not listening yet
    EXPECT_FALSE(mouse.get_visible());
    displaykit::Event move("mouseMove");
    stage->dispatchEvent(move);
    EXPECT_TRUE(mouse.get_visible());
    stage->dispatchEvent(move);
    EXPECT_TRUE(mouse.get_visible());
    stage->dispatchEvent(leave);
    EXPECT_FALSE(mouse.get_visible());
    stage->dispatchEvent(move);
    EXPECT_TRUE(mouse.get_visible());
}

TEST_F(StartUp, SoundsPlayByShortName)
{
    Globals::initGame();
    for (const char* name : {"block", "boop_04", "click", "meteor_impact_03", "to_skull", "thunder_02"})
        EXPECT_TRUE(Sounds::sounds->count(name)) << name;
    // Equals the assets/sounds/ count in HoldsTheGamesAssetsByTypeAndFolder; a new sound changes
    // both.
    EXPECT_EQ(Sounds::sounds->size(), 29u);
    EXPECT_EQ(Sounds::music->at("gameloop"), "assets/music/gameloop.ogg");

    auto click = Sounds::sounds->at("click");
    Sounds::play("click");
    // No volume given means 0.5. The table's own sound object is the one played, so its volume can
    // be read here; a volume above 1 is cut to 1, as the 3 below shows.
    EXPECT_EQ(click->get_volume(), 0.5);
    Sounds::play("click", 0.2);
    EXPECT_EQ(click->get_volume(), 0.2);
    Sounds::play("click", 3);
    EXPECT_EQ(click->get_volume(), 1);

    // Caught by hand because the message matters too; EXPECT_THROW would compare only the type.
    try
    {
        Sounds::play("no_such");
        FAIL();
    }
    catch (const rt::Error& e)
    {
        EXPECT_STREQ(e.what(), "Unknown sound: 'no_such'");
    }
    EXPECT_THROW(Sounds::switchMusicTo("nothing"), rt::Error);

    // Also shows that the name refused just above did not become the current music.
    EXPECT_FALSE(Sounds::currentMusic);
    Sounds::playMusic("gameloop");
    EXPECT_EQ(Sounds::currentMusic, "gameloop");
    auto music = pxl::PxG::sound->music;
    ASSERT_TRUE(music);
    EXPECT_EQ(music->get_volume(), 0.5);
    // Neither the default 0.5 nor the 1 asked for next, so a restart or a volume change would
    // show.
    music->set_volume(0.3);
    Sounds::playMusic("gameloop", 1); // the same music plays on, even at its own volume
    EXPECT_EQ(music->get_volume(), 0.3);
}

TEST_F(StartUp, ADifferentMusicStartsAfterTheOldOneFadedOut)
{
    // Two music names over the same track, so a change of music can be heard out.
    const std::string track(*displaykit::Assets::getBytes("assets/music/gameloop.ogg"));
    // Copied out while the embedded library is still registered; the memory library then takes
    // over the name "default".
    const std::string click(*displaykit::Assets::getBytes("assets/sounds/click.wav"));
    auto library = std::make_shared<displaykit::MemoryAssetLibrary>();
    library->add("assets/sounds/click.wav", "SOUND", click);
    library->add("assets/music/title.ogg", "SOUND", track);
    library->add("assets/music/gameloop.ogg", "SOUND", track);
    displaykit::Assets::registerLibrary("default", library);
    // initGame is not called in this test, so the sound tables are filled directly, once the new
    // library is in place.
    Sounds::preloadSounds();

    Sounds::playMusic("title"); // the first music starts at once
    auto music = pxl::PxG::sound->music;
    ASSERT_TRUE(music);
    EXPECT_EQ(Sounds::currentMusic, "title");
    EXPECT_EQ(music->get_volume(), 0.5);
    Sounds::playMusic("gameloop", 0.8);
    double last = music->get_volume();
    for (int32_t i = 0; i < 27; ++i) // 0.45 s
    {
        game->step();
        EXPECT_EQ(Sounds::currentMusic, "title");
        EXPECT_LE(music->get_volume(), last);
        last = music->get_volume();
    }
    // The old track started at 0.5; a straight fade over half a second would stand near 0.05 here.
    // The six steps that follow reach 0.55 s, so the change must fall between 0.45 and 0.55 s.
    EXPECT_LT(last, 0.1);
    for (int32_t i = 0; i < 6; ++i)
        game->step();
    EXPECT_EQ(Sounds::currentMusic, "gameloop");
    EXPECT_EQ(pxl::PxG::sound->music, music); // the engine's one music sound, restarted
    // The volume given to playMusic waits out the fade and applies to the new track only.
    EXPECT_EQ(music->get_volume(), 0.8);
}

// Empty on purpose: it gives the block tests a suite name of their own on the same fixture.
class BlockPiece : public StartUp
{
};

TEST_F(BlockPiece, SettersKeepPotionsAndSkullsApart)
{
    auto block = rt::make<Block>();
    EXPECT_EQ(block->numFrames, 50);
    EXPECT_EQ(block->baseX, -1);
    block->animation->set_frameIndex(47);
    block->set_skull(true);
    // A marker frame: if the second set_skull acted again, it would put 47 back.
    block->animation->set_frameIndex(5);
    block->set_skull(true); // already a skull: the frame stays
    EXPECT_EQ(block->animation->get_frameIndex(), 5);
    block->set_isPotion(true);
    EXPECT_FALSE(block->get_skull());
    EXPECT_EQ(block->animation->get_frameIndex(), 40);
    block->set_skull(true);
    EXPECT_EQ(block->animation->get_frameIndex(), 47);
    block->set_isPotion(true);
    // Neither 40 nor 47, the frames the setters choose, so it shows that kill and revive clear the
    // potion flag without touching the picture.
    block->animation->set_frameIndex(44);
    block->kill();
    block->revive();
    EXPECT_FALSE(block->get_isPotion());
    EXPECT_EQ(block->animation->get_frameIndex(), 44); // the board gives it a kind
    block->set_y(30);
    block->set_falling(true);
    EXPECT_EQ(block->baseY, 30);
    block->set_y(35);
    // Setting the flag again while already falling still takes the current y as the new base, 35
    // in place of 30.
    block->set_falling(true);
    EXPECT_EQ(block->baseY, 35);
    block->set_x(12);
    block->set_shifting(true);
    EXPECT_EQ(block->baseX, 12);
    block->revive();
    EXPECT_FALSE(block->get_falling());
    // -1 means no base is set, as on a new block.
    EXPECT_EQ(block->baseY, -1);
}

TEST_F(BlockPiece, PotionsCycleWithTheGameClock)
{
    auto first = rt::make<Block>();
    auto second = rt::make<Block>();
    first->set_isPotion(true);
    second->set_isPotion(true);
    struct Case
    {
        int32_t ticks, frame;
    };
    // The frame is 40 + (ticks / 250) % 7 in whole numbers: 1500 gives 6 and frame 46, while 1750
    // and 1999 both give 7, which wraps to 40.
    for (const Case& k : std::vector<Case>{{0, 40}, {249, 40}, {250, 41}, {1500, 46}, {1750, 40}, {1999, 40}})
    {
        game->ticks = k.ticks;
        first->draw();
        second->draw();
        EXPECT_EQ(first->animation->get_frameIndex(), k.frame) << k.ticks;
        // The frame comes from the game's clock and not from a block's own timer, so all potions
        // on the board change together.
        EXPECT_EQ(second->animation->get_frameIndex(), k.frame);
    }
}

// What the game ships, by type and by folder: every image, sheet, font, sound, track and table the
// game names, and nothing else.
TEST(EmbeddedLibrary, HoldsTheGamesAssetsByTypeAndFolder)
{
    const auto entries = displaykit::EmbeddedAssetLibrary().entries();
    std::map<std::string, int> byType, byFolder;
    for (const auto& entry : entries)
    {
        ++byType[entry.type];
        // The key keeps its last slash. An id without a slash would land under the empty key,
        // since npos + 1 wraps to 0.
        ++byFolder[entry.id.substr(0, entry.id.rfind('/') + 1)];
    }
    // Both tables below add up to this total, so adding an asset means raising three numbers: the
    // total, its type and its folder.
    EXPECT_EQ(entries.size(), 117u);
    EXPECT_EQ(byType, (std::map<std::string, int>{{"FONT", 2}, {"IMAGE", 72}, {"SOUND", 34}, {"TEXT", 9}}));
    EXPECT_EQ(byFolder, (std::map<std::string, int>{{"assets/data/", 3},
                                                    {"assets/icons/", 1},
                                                    {"assets/images/", 72},
                                                    {"assets/music/", 2},
                                                    {"assets/sounds/", 29},
                                                    {"pxl/fonts/", 2},
                                                    {"pxl/images/logo/", 1},
                                                    {"pxl/images/ui/", 1},
                                                    {"pxl/sounds/", 2},
                                                    {"quorlib/images/", 3},
                                                    {"quorlib/sounds/", 1}}));
}
