/*
 * Checks the monster, hero and area tables, and the named counters. One fixture loads the tables
 * from the embedded files, the other from text that a test puts in a memory library before it
 * calls initData(). Tables and counters are static and shared by the tests, so each test loads or
 * clears what it needs before reading. Look-ups give an empty result when nothing matches.
 */
#include "source/Counts.h"
#include "source/EnvData.h"
#include "source/HeroData.h"
#include "source/MonsterData.h"

#include "displaykit/utils/Assets.h"
#include "displaykit/utils/EmbeddedAssetLibrary.h"
#include "displaykit/utils/MemoryAssetLibrary.h"

#include <gtest/gtest.h>

using namespace displaykit;

namespace
{
class ShippedTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The library has to be registered before the initData() calls, which read their files
        // through Assets.
        Assets::registerLibrary("default", std::make_shared<EmbeddedAssetLibrary>());
        MonsterData::initData();
        HeroData::initData();
        EnvData::initData();
    }
    void TearDown() override { Assets::reset(); }
};

// Stands in for the embedded files so the loader's parse rules can be tried.
class HandWrittenTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        library = std::make_shared<MemoryAssetLibrary>();
        Assets::registerLibrary("default", library);
    }
    void TearDown() override { Assets::reset(); }
    std::shared_ptr<MemoryAssetLibrary> library;
};
} // namespace

TEST_F(ShippedTables, LookUpsByIdAndName)
{
    auto orc = MonsterData::getFromID(8);
    ASSERT_TRUE(orc);
    EXPECT_EQ(orc->name, "orc");
    EXPECT_EQ((std::vector<int32_t>{orc->hp, orc->att, orc->def, orc->satt, orc->sdef}),
              (std::vector<int32_t>{4, 2, 0, 0, 4}));
    EXPECT_EQ(orc->color, "a3ce27");
    EXPECT_EQ(MonsterData::getFromName(std::string("bone warrior"))->id, 13);
    EXPECT_FALSE(MonsterData::getFromName(std::string("Spider"))); // case-sensitive
    // Ids run from 0, so the first one past the end equals the row count: 38 for monsters, 20 for
    // heroes.
    EXPECT_FALSE(MonsterData::getFromID(38));
    EXPECT_FALSE(HeroData::getFromID(20));
    EXPECT_FALSE(EnvData::getFromID(-1));
    EXPECT_EQ(HeroData::getFromID(19)->hp, 152);
    EXPECT_EQ(EnvData::getFromName(std::string("ruins"))->monsters.size(), 6u);
    EXPECT_EQ(MonsterData::data->size(), 38u);
    EXPECT_EQ(HeroData::count(), 20);
    EXPECT_EQ(EnvData::count(), 7);
}

TEST_F(ShippedTables, InvariantsOfTheShippedData)
{
    for (size_t i = 0; i < MonsterData::data->size(); ++i)
    {
        const auto& m = (*MonsterData::data)[i];
        EXPECT_EQ(m.id, int32_t(i));
        // Exactly one of the two attacks may be positive; a row with both at zero fails as well.
        // The orc, with att 2 and satt 0, passes.
        EXPECT_NE(m.att > 0, m.satt > 0) << *m.name; // one kind of attack each
    }
    for (size_t i = 0; i < HeroData::data->size(); ++i)
    {
        const auto& h = (*HeroData::data)[i];
        EXPECT_EQ(h.id, int32_t(i));
        EXPECT_NE(h.att > 0, h.satt > 0) << h.id;
    }
    for (const auto& area : *EnvData::data)
        for (const auto& name : area.monsters)
            EXPECT_TRUE(MonsterData::getFromName(name)) << name;
}

TEST_F(ShippedTables, RowsHandedOutAreCopiesAndReloadingRebuilds)
{
    auto gardens = EnvData::getFromID(0);
    // Changes the returned row only. The table must still give the four original names and 1 hp
    // afterwards, so callers can't alter shared data by accident.
    gardens->monsters.push_back("dragon");
    auto spider = MonsterData::getFromID(0);
    spider->hp = 99;
    EXPECT_EQ(EnvData::getFromID(0)->monsters,
              (std::vector<std::string>{"spider", "snake", "scorpion", "bear"}));
    EXPECT_EQ(MonsterData::getFromID(0)->hp, 1);

    // Loading again replaces the rows instead of appending them: the monsters stay at 38 and don't
    // grow to 76.
    MonsterData::initData();
    HeroData::initData();
    EnvData::initData();
    EXPECT_EQ(MonsterData::data->size(), 38u);
    EXPECT_EQ(HeroData::count(), 20);
    EXPECT_EQ(EnvData::count(), 7);
}

TEST_F(HandWrittenTables, NumbersParseLenientlyAndTheFirstOfTwoIdsWins)
{
    library->add("assets/data/monsters.json", "TEXT", R"({"monsters": [
        {"name": "a", "id": "1", "hp": 12, "att": " +7x", "def": "0x1F", "satt": 3.5, "sdef": "", "color": "ffffff"},
        {"name": "b", "id": "1", "att": null},
        {"id": "2"}
    ]})");
    MonsterData::initData();
    auto a = MonsterData::getFromID(1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name, "a");
    // Text is read up to the first character that doesn't fit, so " +7x" gives 7. "0x1F" is read
    // as hexadecimal, 31, the fraction of 3.5 is dropped and an empty text gives 0.
    EXPECT_EQ((std::vector<int32_t>{a->hp, a->att, a->def, a->satt, a->sdef}),
              (std::vector<int32_t>{12, 7, 31, 3, 0}));
    // The second row with id 1 is still stored, at index 1, but a look-up by id stops at the
    // first. Its missing hp and null att both become 0, while the missing colour stays unset.
    auto b = MonsterData::data->at(1);
    EXPECT_EQ(b.hp, 0);
    EXPECT_EQ(b.att, 0);
    EXPECT_FALSE(b.color);
    // A null name matches only a row without one.
    EXPECT_EQ(MonsterData::getFromName(std::nullopt)->id, 2);
}

TEST_F(HandWrittenTables, MissingOrBrokenFilesGiveEmptyTables)
{
    // The three tables meet different cases: JSON that breaks off, a valid object with an empty
    // list, and no file.
    library->add("assets/data/heroes.json", "TEXT", "{\"heroes\": ");
    library->add("assets/data/environments.json", "TEXT", "{\"areas\": []}");
    HeroData::initData();
    EnvData::initData();
    MonsterData::initData(); // no file at all
    EXPECT_EQ(HeroData::count(), 0);
    EXPECT_EQ(EnvData::count(), 0);
    // The table must exist even when loading failed, so that counting and look-ups work on an
    // empty one.
    EXPECT_TRUE(MonsterData::data && MonsterData::data->empty());
    EXPECT_FALSE(MonsterData::getFromID(0));
}

TEST(Counts, AddIncreaseAndClear)
{
    Counts::init();
    Counts::add("x", 2);
    Counts::add("x", 3);
    EXPECT_EQ(Counts::counts->at("x"), 5);
    // Adding 0 still creates the counter, which is how a counter can be listed before anything has
    // been counted.
    Counts::add("zero", 0);
    EXPECT_EQ(Counts::counts->at("zero"), 0);

    Counts::increaseIfHigher("a", 0);
    EXPECT_EQ(Counts::counts->count("a"), 1u);
    Counts::increaseIfHigher("b", -1); // not above the missing counter's -1
    EXPECT_EQ(Counts::counts->count("b"), 0u);
    Counts::increaseIfHigher("x", 5); // equal: unchanged
    Counts::increaseIfHigher("x", 4);
    EXPECT_EQ(Counts::counts->at("x"), 5);

    const auto* map = &*Counts::counts;
    Counts::clear();
    EXPECT_TRUE(Counts::counts->empty());
    EXPECT_EQ(&*Counts::counts, map); // the same map, emptied
    // Clearing an already empty map must do no harm.
    Counts::clear();
}

TEST(Counts, GameStartSeedsTheFourCountersInTheListedOrder)
{
    Counts::init();
    // The map is static, so counters left by another test would otherwise show up among the keys.
    Counts::clear();
    Counts::add("monsters_spawned", 0);
    Counts::add("heroes_defeated", 0);
    Counts::add("spells_cast", 0);
    Counts::add("highest_area", 1);
    // The order is neither that of adding nor alphabetical: highest_area was added last and comes
    // first. The game-over screen's statistics are expected in this same order.
    EXPECT_EQ(Counts::keys(), (std::vector<std::string>{"highest_area", "monsters_spawned", "spells_cast",
                                                        "heroes_defeated"}));
}
