/*
 * Checks the tilemap base class through a small concrete subclass that logs the operations the
 * base calls. Loading fills the tile data, applies auto-tiling or remapping, and then calls the
 * subclass to cache graphics, make tile objects, compute the size and update the map. Later tests
 * write single tiles, set collision properties, return pooled objects and search paths over the
 * loaded data. Path tests depend on the collision flags that the subclass gives its tile objects
 * while loading, so a map must be loaded first.
 */
#include "support/EngineFixture.h"
#include "support/PooledObjects.h"

#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/tile/PxBaseTilemap.h"
#include "runtime/Error.h"
#include "runtime/Make.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace pxl;

namespace
{

// A small concrete tilemap: tiles of 8 by 8 pixels, 64 tile objects, and a log of the concrete
// operations the base called.
class GridTilemap : public PxBaseTilemap
{
public:
    static constexpr int32_t TILE = 8;
    std::vector<std::string> calls;
    // Holds what updateTile was given, which is the tile's value and not its place in the map:
    // writing 7 at position 4 logs 7.
    std::vector<int32_t> updatedTiles;

    void updateTile(int32_t index) override { updatedTiles.push_back(index); }
    void cacheGraphics(int32_t, int32_t, const GraphicSource&) override { calls.push_back("cacheGraphics"); }
    void initTileObjects() override
    {
        calls.push_back("initTileObjects");
        // A map can be loaded again, so the old objects go first and the list stays at 64 entries.
        _tileObjects.clear();
        for (int32_t i = 0; i < 64; ++i)
        {
            auto tile = rt::make<PxTileObject>(0, 0, TILE, TILE);
            // Tiles numbered below the collide index are open and the others are solid. With a
            // collide index of 1, tile 0 is open and 1 to 63 collide.
            tile->set_allowCollisions(i >= _collideIndex ? ANY : NONE);
            _tileObjects.push_back(tile);
        }
    }
    void updateMap() override { calls.push_back("updateMap"); }
    void computeDimensions() override
    {
        calls.push_back("computeDimensions");
        // Relies on the base having set the size in tiles before this call: 2 tiles make 16
        // pixels.
        set_width(widthInTiles * TILE);
        set_height(heightInTiles * TILE);
    }
    int32_t getTileIndexByCoords(PxPoint* p) override
    {
        // floor keeps points just left of or above the map outside it: -1 / 8 gives -1, where
        // cutting the fraction would give column 0.
        const double cx = std::floor((p->get_x() - get_x()) / TILE),
                     cy = std::floor((p->get_y() - get_y()) / TILE);
        if (cx < 0 || cy < 0 || cx >= widthInTiles || cy >= heightInTiles)
            return -1;
        // Rows are stored one after another: in a map 2 wide, the point (12, 12) is column 1 of
        // row 1, so index 3.
        return int32_t(cy) * widthInTiles + int32_t(cx);
    }
    void setDirty(bool) override { calls.push_back("setDirty"); }
    PxPoint* getTileCoordsByIndex(int32_t index, bool) override
    {
        // Gives the centre of the tile, in a point taken from the pool. In a map 3 wide, index 4
        // is column 1 of row 1, so (12, 12) for a map at the origin.
        return PxPoint::get(get_x() + (index % widthInTiles) * TILE + TILE / 2,
                            get_y() + (index / widthInTiles) * TILE + TILE / 2);
    }
    // Free when every pixel step along the segment lies on a tile that does not collide.
    bool ray(PxPoint* start, PxPoint* end, PxPoint*, double) override
    {
        const double dx = end->get_x() - start->get_x(), dy = end->get_y() - start->get_y();
        // Samples are at most one pixel apart on the longer axis: 16 pixels give 17 steps. The
        // extra step also keeps the divisor above zero when both ends coincide.
        const int steps = int(std::ceil(std::max(std::abs(dx), std::abs(dy)))) + 1;
        for (int i = 0; i <= steps; ++i)
        {
            PxPoint p(start->get_x() + dx * i / steps, start->get_y() + dy * i / steps);
            const int32_t index = getTileIndexByCoords(&p);
            // Samples outside the map have index -1 and count as free, so a ray may leave the map
            // and come back.
            if (index >= 0 && getTileCollisions(getTileByIndex(index)) > 0)
                return false;
        }
        return true;
    }

    // Returns a copy, so a result kept by a test does not change with later writes. A map must
    // have been loaded.
    std::vector<int32_t> data() const { return *_data; }
    int32_t startingIndex() const { return _startingIndex; }
    int32_t drawIndex() const { return _drawIndex; }
    int32_t collideIndex() const { return _collideIndex; }
    const std::vector<std::shared_ptr<PxTileObject>>& tileObjects() const { return _tileObjects; }
    const std::shared_ptr<std::vector<int32_t>>& randomIndices() const { return _randomIndices; }
};

class PxBaseTilemapTest : public testsupport::EngineTest
{
protected:
    std::shared_ptr<GridTilemap> map = rt::make<GridTilemap>();

    // The height follows from the cell count, so the width must not be 0: 9 cells of width 3 make
    // 3 rows.
    std::vector<int32_t> loadAuto(const std::vector<int32_t>& cells, int32_t width, PxTilemapAutoTiling mode)
    {
        map->loadMapFromArray(cells, width, int32_t(cells.size()) / width, nullptr, 0, 0, mode);
        return map->data();
    }

    // Turns a thrown rt::Error into its message and gives an empty string when nothing is thrown.
    // Other exceptions pass through and fail the test.
    static std::string errorOf(const std::function<void()>& f)
    {
        try
        {
            f();
        }
        catch (const rt::Error& e)
        {
            return e.what();
        }
        return "";
    }
};

TEST_F(PxBaseTilemapTest, TheBaseLeavesTheConcreteOperationsToSubclasses)
{
    auto base = rt::make<PxBaseTilemap>();
    EXPECT_EQ(base->pxlType, PxType::TILEMAP);
    EXPECT_TRUE(base->get_immovable());
    EXPECT_FALSE(base->get_moves());
    PxPoint p;
    auto object = rt::make<PxObject>();
    // Pairs each call with the operation its error must name. The two differ where the base does
    // part of the work itself: overlaps ends in overlapsWithCallback, and overlapsPoint in
    // getTileIndexByCoords.
    const std::vector<std::pair<std::string, std::function<void()>>> ops{
        {"updateTile", [&] { base->updateTile(0); }},
        {"cacheGraphics", [&] { base->cacheGraphics(0, 0, nullptr); }},
        {"initTileObjects", [&] { base->initTileObjects(); }},
        {"updateMap", [&] { base->updateMap(); }},
        {"computeDimensions", [&] { base->computeDimensions(); }},
        {"getTileIndexByCoords", [&] { base->getTileIndexByCoords(&p); }},
        {"getTileCoordsByIndex", [&] { base->getTileCoordsByIndex(0); }},
        {"ray", [&] { base->ray(&p, &p); }},
        {"overlapsWithCallback", [&] { base->overlapsWithCallback(object, nullptr); }},
        {"setDirty", [&] { base->setDirty(); }},
        {"overlapsWithCallback", [&] { base->overlaps(object); }},
        {"getTileIndexByCoords", [&] { base->overlapsPoint(&p); }},
    };
    for (const auto& [name, op] : ops)
        EXPECT_EQ(errorOf(op), name + " must be implemented");

    // A load completes the data before it reaches the first concrete operation.
    EXPECT_EQ(errorOf([&] { base->loadMapFromCSV("1,-2\n3,4", nullptr); }),
              "cacheGraphics must be implemented");
    // The negative cell -2 is stored as 0.
    EXPECT_EQ(*base->getData(), (std::vector<int32_t>{1, 0, 3, 4}));
    EXPECT_EQ(base->totalTiles, 4);
}

TEST_F(PxBaseTilemapTest, CsvRowsAndCells)
{
    // The comma at the end of a row and the blank lines at the end add neither cells nor rows.
    map->loadMapFromCSV("1,2,\n3,4,\n\n", nullptr);
    EXPECT_EQ(map->data(), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(map->widthInTiles, 2);
    EXPECT_EQ(map->heightInTiles, 2);
    // The order matters: the size is computed before the map is updated, and the tile objects
    // exist by then.
    EXPECT_EQ(map->calls, (std::vector<std::string>{"cacheGraphics", "initTileObjects", "computeDimensions",
                                                    "updateMap"}));
    EXPECT_EQ(map->get_width(), 16);

    // Rows may end in any of the usual line breaks, and blanks around cells and rows are ignored.
    map->loadMapFromCSV("1,2 \t\r\n\t 3,4\r5,6", nullptr);
    EXPECT_EQ(map->data(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(map->heightInTiles, 3);

    // The first row sets the width to 5, so the sixth cell of the second row is dropped. A cell is
    // read up to its first unusable character, 7abc as 7, and hexadecimal is accepted, 0x1F as 31.
    map->loadMapFromCSV(" 5,7abc,0x1F,-4,9\n1,2,3,4,5,6", nullptr);
    EXPECT_EQ(map->data(), (std::vector<int32_t>{5, 7, 31, 0, 9, 1, 2, 3, 4, 5}));

    // A row shorter than the first has a missing cell, reported as null. Rows and columns in the
    // message count from 0.
    EXPECT_EQ(errorOf([&] { map->loadMapFromCSV("1,2,3\n4,5", nullptr); }),
              "String in row 1, column 2 is not a valid integer: null");
    EXPECT_EQ(errorOf([&] { map->loadMapFromCSV("1,abc", nullptr); }),
              "String in row 0, column 1 is not a valid integer: \"abc\"");
}

TEST_F(PxBaseTilemapTest, OtherLoaders)
{
    map->loadMapFrom2DArray({{1, 2, 3}, {4, -5, 6}}, nullptr);
    EXPECT_EQ(map->data(), (std::vector<int32_t>{1, 2, 3, 4, 0, 6}));
    EXPECT_EQ(map->widthInTiles, 3);
    EXPECT_EQ(map->heightInTiles, 2);
    map->loadMapFrom2DArray({}, nullptr);
    EXPECT_EQ(map->totalTiles, 0);

    std::vector<int32_t> cells{1, 2, 3, 4};
    map->loadMapFromArray(cells, 2, 2, nullptr);
    map->setTileByIndex(0, 9, false);
    // The map keeps its own copy of the cells, so writing 9 into it leaves the caller's array
    // alone.
    EXPECT_EQ(cells[0], 1);

    auto image = displaykit::BitmapData::create(3, 1, true, 0xFF000000);
    image->setPixel32(1, 0, 0xFFFF0000);
    image->setPixel32(2, 0, 0x80123456);
    // A pixel's tile number is the place of its colour in this list. Red is entry 0 and black
    // entry 1, and a colour not listed gives 0.
    std::vector<int32_t> colours{int32_t(0xFFFF0000), 0x000000};
    map->loadMapFromGraphic(image, false, 1, &colours, nullptr);
    EXPECT_EQ(map->data(), (std::vector<int32_t>{1, 0, 0}));
    // The loader strips the alpha byte in the caller's own list, so the list is changed after the
    // call.
    EXPECT_EQ(colours[0], 0xFF0000);
    // Without a colour list black becomes 1 and other colours 0. Scale 2 turns each pixel into 2
    // by 2 tiles, so 3 by 1 pixels become 6 by 2 tiles.
    map->loadMapFromGraphic(image, false, 2, nullptr, nullptr);
    EXPECT_EQ(map->data(), (std::vector<int32_t>{1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(map->widthInTiles, 6);
}

TEST_F(PxBaseTilemapTest, AutoTilingModes)
{
    // Indices become 1 whatever was passed.
    map->loadMapFromArray({0}, 1, 1, nullptr, 0, 0, PxTilemapAutoTiling::AUTO, 5, 7, 9);
    EXPECT_EQ(map->startingIndex(), 1);
    EXPECT_EQ(map->drawIndex(), 1);
    EXPECT_EQ(map->collideIndex(), 1);

    const std::vector<int32_t> single{0, 0, 0, 0, 1, 0, 0, 0, 0};
    const std::vector<int32_t> full(9, 1);
    const std::vector<int32_t> openUpLeft{0, 1, 1, 1, 1, 1, 1, 1, 1};
    struct Case
    {
        PxTilemapAutoTiling mode;
        std::vector<int32_t> cells;
        int32_t width, index, expected;
    };
    // The AUTO numbers fit weights of 1 for up, 2 for right, 4 for down and 8 for left, plus 1,
    // with places outside the map counted as filled. A lone tile in the top left corner has up and
    // left: 1 + 8 + 1 = 10. ALT and FULL also look at the corners: opening only the upper left one
    // changes 16 to 3 and 47 to 34.
    for (const Case& c : {
             Case{PxTilemapAutoTiling::AUTO, single, 3, 4, 1},
             Case{PxTilemapAutoTiling::AUTO, {1, 0, 0, 0}, 2, 0, 10},
             Case{PxTilemapAutoTiling::AUTO, full, 3, 4, 16},
             Case{PxTilemapAutoTiling::ALT, full, 3, 4, 16},
             Case{PxTilemapAutoTiling::ALT, openUpLeft, 3, 4, 3},
             Case{PxTilemapAutoTiling::ALT, {1, 1, 1, 1, 1, 1, 1, 1, 0}, 3, 4, 9},
             Case{PxTilemapAutoTiling::FULL, full, 3, 4, 47},
             Case{PxTilemapAutoTiling::FULL, single, 3, 4, 1},
             Case{PxTilemapAutoTiling::FULL, openUpLeft, 3, 4, 34},
             Case{PxTilemapAutoTiling::FULL, {1, 1, 1, 1, 1, 1, 0, 0, 0}, 3, 4, 37},
         })
    {
        auto out = loadAuto(c.cells, c.width, c.mode);
        EXPECT_EQ(out[size_t(c.index)], c.expected) << toString(c.mode) << " case " << c.expected;
        // Empty cells must stay 0 in all modes, since only filled cells get a tile number.
        for (size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_TRUE(c.cells[i] != 0 || out[i] == 0) << i;
    }
    for (auto [mask, entry] : {std::pair{0, 0},
                               {4, 2},
                               {7, 3},
                               {16, 11},
                               {31, 19},
                               {64, 51},
                               {127, 94},
                               {193, 159},
                               {255, 209},
                               {2, 0}})
        EXPECT_EQ(PxBaseTilemap::offsetAutoTile[size_t(mask)], entry) << mask;
}

TEST_F(PxBaseTilemapTest, AMapWithoutWidthIsRefusedBeforeAnyEntryChanges)
{
    EXPECT_EQ(errorOf(
                  [&] {
                      map->loadMapFromArray({0, 3, 1}, 0, 1, nullptr, 0, 0, PxTilemapAutoTiling::AUTO);
                  }),
              "Mod by 0 Error.");
    // The cells were stored before the error, and none of them has been re-tiled.
    EXPECT_EQ(map->data(), (std::vector<int32_t>{0, 3, 1}));
    // Set by hand so that the write below takes the auto-tiling route, which needs the width.
    map->auto_ = PxTilemapAutoTiling::AUTO;
    EXPECT_EQ(errorOf([&] { map->setTileByIndex(0, 5); }), "Mod by 0 Error.");
    // The error comes before the write, so tile 0 still has its old value and not 5.
    EXPECT_EQ(map->getTileByIndex(0), 0);
}

TEST_F(PxBaseTilemapTest, RemapAndRandomIndices)
{
    // Each value is a place in the mapping: 0 becomes 7, 1 becomes 8 and 2 becomes 9. The values 3
    // and 4 lie past its end and stay as they are.
    map->setCustomTileMappings(std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{7, 8, 9}));
    map->loadMapFromArray({0, 1, 2, 3, 4}, 5, 1, nullptr);
    EXPECT_EQ(map->data(), (std::vector<int32_t>{7, 8, 9, 3, 4}));

    // Values compare as they were before the step: 1 becomes 2, which is not randomized again.
    auto choices = std::make_shared<std::vector<std::vector<int32_t>>>(
        std::vector<std::vector<int32_t>>{{2, 3}, {5, 6}, {}});
    // Each listed index goes with the choices at the same place. A random value of 0 picks the
    // first, so 1 becomes 2 and 2 becomes 5. The list for 4 is empty, which gives 0, and 3 is not
    // listed and stays.
    map->setCustomTileMappings(nullptr, std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1, 2, 4}),
                               choices, [] { return 0.0; });
    map->loadMapFromArray({1, 2, 3, 4}, 4, 1, nullptr);
    EXPECT_EQ(map->data(), (std::vector<int32_t>{2, 5, 3, 0}));
    // A random value of 0.99 picks the last of two choices: 0.99 * 2 cut to a whole number is 1,
    // so the result is 3.
    map->setCustomTileMappings(nullptr, std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{1}),
                               choices, [] { return 0.99; });
    map->loadMapFromArray({1}, 1, 1, nullptr);
    EXPECT_EQ(map->data(), (std::vector<int32_t>{3}));

    auto indices = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{5});
    EXPECT_EQ(errorOf([&] { map->setCustomTileMappings(nullptr, indices); }),
              "You must provide valid 'randomChoices' if you wish to randomize tilemap indices, please read "
              "documentation of 'setCustomTileMappings' function.");
    // The indices are stored before the missing choices are noticed, so they remain set after the
    // error.
    EXPECT_EQ(map->randomIndices(), indices);
}

TEST_F(PxBaseTilemapTest, ReadingAndWritingTiles)
{
    map->loadMapFromArray({1, 0, 2, 0, 0, 3}, 3, 2, nullptr);
    EXPECT_EQ(map->getTile(0, 5), 0);
    EXPECT_EQ(map->getTile(3, 0), 0); // a column past the width reads the next row
    EXPECT_EQ(map->getTile(2, 1), 3);
    EXPECT_EQ(map->getTileByIndex(-1), 0);
    // A tile that does not occur gives a null pointer, not an empty list.
    EXPECT_EQ(map->getTileInstances(9), nullptr);
    EXPECT_EQ(*map->getTileInstances(0), (std::vector<int32_t>{1, 3, 4}));
    // The simplified form has only 0 and 1: the tiles 1, 2 and 3 all become 1.
    EXPECT_EQ(*map->getData(true), (std::vector<int32_t>{1, 0, 1, 0, 0, 1}));

    // Unlike getTile, setTile checks the column as well. (3, 0) and (-1, 1) would come to indices
    // 3 and 2, both inside the data, and are still refused.
    for (auto [x, y] : {std::pair{3, 0}, {0, 2}, {-1, 1}, {1, -1}})
        EXPECT_FALSE(map->setTile(x, y, 7)) << x << "," << y;
    EXPECT_FALSE(map->setTileByIndex(6, 7));
    EXPECT_FALSE(map->setTileByIndex(-1, 7));
    EXPECT_EQ(map->data(), (std::vector<int32_t>{1, 0, 2, 0, 0, 3}));

    // Forgets the calls made by loading, so only those of the write are compared.
    map->calls.clear();
    EXPECT_TRUE(map->setTile(1, 1, 7));
    EXPECT_EQ(map->calls, std::vector<std::string>{"setDirty"});
    EXPECT_EQ(map->updatedTiles, std::vector<int32_t>{7});
}

TEST_F(PxBaseTilemapTest, WritingIntoAnAutoTiledMapRetilesTheBlockInsideTheMap)
{
    loadAuto({1, 1, 0, 1, 1, 0, 0, 0, 0}, 3, PxTilemapAutoTiling::AUTO);
    map->calls.clear();
    // With graphics updating off, the write succeeds but neither marks the map dirty nor reports a
    // tile.
    EXPECT_TRUE(map->setTileByIndex(8, 0, false));
    EXPECT_TRUE(map->calls.empty());
    EXPECT_TRUE(map->updatedTiles.empty());

    // Emptying the corner tile re-tiles the four places of its block that lie inside the map.
    EXPECT_TRUE(map->setTileByIndex(0, 0));
    // The block is visited row by row at positions 0, 1, 3 and 4, each reporting its new value.
    // Position 1 keeps only down and the map's edge above: 1 + 4 + 1 = 6.
    EXPECT_EQ(map->updatedTiles, (std::vector<int32_t>{0, 6, 11, 10}));
    EXPECT_EQ(map->data(), (std::vector<int32_t>{0, 6, 0, 11, 10, 0, 0, 0, 0}));
}

TEST_F(PxBaseTilemapTest, TilePropertiesAndPoints)
{
    map->loadMapFromArray({0, 1, 0, 2}, 2, 2, nullptr);
    // The range counts tiles from the first one, so 60 with 4 covers 60 to 63 and just fits the 64
    // objects.
    map->setTileProperties(60, PxObject::NONE, nullptr, nullptr, 4);
    EXPECT_EQ(map->getTileCollisions(63), PxObject::NONE);
    EXPECT_EQ(errorOf([&] { map->setTileProperties(61, PxObject::ANY, nullptr, nullptr, 4); }),
              "Index 65 exceeds the maximum tile index of 64. Please verify the Tile (61) and Range (4) "
              "parameters.");
    // The bounds are checked before any tile changes: 61 keeps the NONE from the earlier call
    // although it lies in the refused range.
    EXPECT_EQ(map->getTileCollisions(61), PxObject::NONE);

    bool called = false;
    // A range of 0 still reaches tile 2 itself.
    map->setTileProperties(
        2, PxObject::UP, [&](auto&, auto&) { called = true; }, rt::classOf<PxObject>(), 0);
    EXPECT_EQ(map->getTileCollisions(2), PxObject::UP);
    ASSERT_TRUE(map->tileObjects()[2]->callbackFunction);
    map->tileObjects()[2]->callbackFunction(nullptr, nullptr);
    EXPECT_TRUE(called);
    EXPECT_EQ(map->tileObjects()[2]->filter, rt::classOf<PxObject>());

    // The three points lie on tile 2 at position 3, on the open tile at position 0, and outside
    // the map. Outside counts as no overlap.
    PxPoint solid(12, 12), open(4, 4), off(-1, 4);
    EXPECT_TRUE(map->overlapsPoint(&solid));
    EXPECT_FALSE(map->overlapsPoint(&open));
    EXPECT_FALSE(map->overlapsPoint(&off));

    PxG::camera = rt::make<PxCamera>(0, 0, 160, 120, 1);
    // With the scroll at -8, screen x 4 becomes 4 - (-8) = 12 in the world, which lies on the
    // solid tile.
    PxG::camera->scroll->set(-8, 0);
    PxPoint screen(4, 12);
    EXPECT_TRUE(map->overlapsPoint(&screen, true));
    // The conversion is written into the caller's point, which holds world coordinates afterwards.
    EXPECT_EQ(screen.get_x(), 12);

    PxRect own;
    // A rectangle passed in is filled and returned. Without one the result comes from the pool,
    // and the caller must put it back.
    EXPECT_EQ(map->getBounds(&own), &own);
    EXPECT_EQ(own.width, 16);
    PxRect* pooled = map->getBounds();
    EXPECT_EQ(pooled->height, 16);
    pooled->put();

    map->destroy();
    EXPECT_EQ(map->getData(), nullptr);
    // After destroy a read gives 0, as for a place outside the map.
    EXPECT_EQ(map->getTile(0, 0), 0);
}

// The tile objects are engine objects with pooled points of their own: destroying the map gives
// every one back.
TEST_F(PxBaseTilemapTest, DestroyGivesBackWhatTheTileObjectsHold)
{
    // Must be created before the map, so that its starting counts do not include the map's pooled
    // objects.
    const testsupport::PooledObjectsCheck before;
    auto other = rt::make<GridTilemap>();
    other->loadMapFromArray(std::vector<int32_t>(16, 1), 4, 4, nullptr);
    ASSERT_EQ(other->tileObjects().size(), 64u);
    // This extra reference keeps one tile alive after the map lets go, so its state can still be
    // read.
    const auto tile = other->tileObjects()[3];
    other->destroy();
    EXPECT_TRUE(other->tileObjects().empty());
    EXPECT_FALSE(tile->exists);
    before.expectBack("after destroy");
}

class PxBaseTilemapPathTest : public PxBaseTilemapTest
{
protected:
    // Open cells are 0; cells of value 1 are walls.
    void load(const std::vector<int32_t>& cells, int32_t width)
    {
        map->loadMapFromArray(cells, width, int32_t(cells.size()) / width, nullptr);
    }

    // Copies the coordinates out so a path can be compared with a literal. The path must not be
    // null.
    static std::vector<std::pair<double, double>> coords(const std::shared_ptr<PxBaseTilemap::Path>& path)
    {
        std::vector<std::pair<double, double>> out;
        for (auto* p : *path)
            out.emplace_back(p->get_x(), p->get_y());
        return out;
    }
};

TEST_F(PxBaseTilemapPathTest, DistancesUnderEachDiagonalPolicy)
{
    load(std::vector<int32_t>(9, 0), 3);
    // Policy 2 allows diagonals over open ground, so the far corner is 2 steps away. Policy 0
    // allows none, and the same corner is 4 steps away.
    EXPECT_EQ(*map->computePathDistance(0, 8, 2), (std::vector<int32_t>{0, 1, 2, 1, 1, 2, 2, 2, 2}));
    EXPECT_EQ(*map->computePathDistance(0, 8, 0), (std::vector<int32_t>{0, 1, 2, 1, 2, 3, 2, 3, 4}));
    // The end counts when taken from the frontier: with stopping, the rest of its layer stays unlabelled.
    EXPECT_EQ(*map->computePathDistance(0, 1, 0), (std::vector<int32_t>{0, 1, -1, 1, -1, -1, -1, -1, -1}));
    // With stopping turned off, the search labels the whole map even after it has reached the end.
    EXPECT_EQ(*map->computePathDistance(0, 1, 0, false), (std::vector<int32_t>{0, 1, 2, 1, 2, 3, 2, 3, 4}));

    // A wall beside the step blocks the diagonal under policy 2 only.
    load({0, 1, 0, 0, 0, 0, 0, 0, 0}, 3);
    // Policy 2 goes round through cell 3, which takes 2 steps, while policies 1 and 7 step
    // diagonally past the wall in cell 1.
    EXPECT_EQ((*map->computePathDistance(0, 8, 2))[4], 2);
    EXPECT_EQ((*map->computePathDistance(0, 8, 1))[4], 1);
    EXPECT_EQ((*map->computePathDistance(0, 8, 7))[4], 1);

    // All three neighbours of the start are walls, so the end cannot be reached and the result is
    // null, not a list of distances.
    load({0, 1, 0, 1, 1, 0, 0, 0, 0}, 3);
    EXPECT_EQ(map->computePathDistance(0, 8, 1), nullptr);

    map->widthInTiles = 0;
    EXPECT_EQ(errorOf([&] { map->computePathDistance(0, 0, 2); }), "Mod by 0 Error.");
}

TEST_F(PxBaseTilemapPathTest, FindPath)
{
    load(std::vector<int32_t>(9, 0), 3);
    PxPoint start(1, 2), end(22, 21);
    auto path = map->findPath(&start, &end, false);
    ASSERT_TRUE(path);
    // The first and last points are exactly those passed in, and only the points between are tile
    // centres.
    EXPECT_EQ(coords(path), (std::vector<std::pair<double, double>>{{1, 2}, {12, 12}, {22, 21}}));

    // Without diagonals and simplification the path lists each tile entered: cells 0, 1, 2, 5 and
    // 8.
    auto orthogonal = map->findPath(&start, &end, false, false, 0);
    EXPECT_EQ(coords(orthogonal),
              (std::vector<std::pair<double, double>>{{1, 2}, {12, 4}, {20, 4}, {20, 12}, {22, 21}}));
    // Simplified, the straight runs lose their inner points.
    PxPoint centreStart(4, 4), centreEnd(20, 20);
    auto simplified = map->findPath(&centreStart, &centreEnd, true, false, 0);
    EXPECT_EQ(coords(simplified), (std::vector<std::pair<double, double>>{{4, 4}, {20, 4}, {20, 20}}));

    // Start and end share a tile, so the path is the end point alone.
    PxPoint near(5, 5);
    EXPECT_EQ(coords(map->findPath(&start, &near)), (std::vector<std::pair<double, double>>{{5, 5}}));

    PxPoint off(-3, 0);
    EXPECT_EQ(map->findPath(&start, &off), nullptr);

    // Around a wall, the ray simplification keeps only the corner the ray cannot pass.
    load({0, 1, 0, 0, 1, 0, 0, 0, 0}, 3);
    PxPoint a(4, 4), b(20, 4);
    // The way runs through cells 0, 3, 6, 7, 8, 5 and 2, and the inner points (4, 12), (12, 20)
    // and (20, 12) drop out.
    EXPECT_EQ(coords(map->findPath(&a, &b, false, true, 0)),
              (std::vector<std::pair<double, double>>{{4, 4}, {4, 20}, {20, 20}, {20, 4}}));
    PxPoint wall(12, 4);
    // A wall tile gives no path, whether it is the end or the start.
    EXPECT_EQ(map->findPath(&a, &wall), nullptr);
    EXPECT_EQ(map->findPath(&wall, &a), nullptr);
}

TEST_F(PxBaseTilemapPathTest, SimplifyPathDropsPointsInLineWithTheLastKeptOne)
{
    // Each entry of kept says whether the point at the same place in the input survives.
    struct Case
    {
        std::vector<std::pair<double, double>> in;
        std::vector<bool> kept;
    };
    // Points are in line when the slope is the same: (1, 2) and (2, 4) both have 1 across for 2
    // down, while (5, 3) does not, so there the middle point stays.
    for (const Case& c : {
             Case{{{0, 0}, {0, 5}, {0, 9}}, {true, false, true}},
             Case{{{0, 0}, {5, 0}, {9, 0}}, {true, false, true}},
             Case{{{0, 0}, {1, 2}, {2, 4}}, {true, false, true}},
             Case{{{0, 0}, {1, 2}, {5, 3}}, {true, true, true}},
             Case{{{0, 0}, {9, 9}}, {true, true}},
             // Compared with the last kept point, not the previous entry.
             Case{{{0, 0}, {0, 3}, {0, 6}, {5, 0}}, {true, false, false, true}},
         })
    {
        std::vector<PxPoint> storage;
        // The path holds addresses of these elements, so the storage must not grow and move them.
        storage.reserve(c.in.size());
        PxBaseTilemap::Path points;
        for (auto [x, y] : c.in)
            points.push_back(&storage.emplace_back(x, y));
        map->simplifyPath(points);
        std::vector<bool> kept;
        for (auto* p : points)
            kept.push_back(p != nullptr);
        EXPECT_EQ(kept, c.kept) << c.in.size() << " points ending at " << c.in.back().first;
    }
}

} // namespace
