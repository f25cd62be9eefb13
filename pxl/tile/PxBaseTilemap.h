#pragma once
#include "pxl/PxObject.h"
#include "pxl/graphics/GraphicSource.h"
#include "pxl/tile/PxTileObject.h"
#include "pxl/tile/PxTilemapAutoTiling.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pxl
{

class PxRect;

// The base of maps of tiles on a grid: the map as a flat list of tile values (row after row), its
// loaders (CSV text, flat and 2D lists, images), auto-tiling, remapping and randomizing of values,
// tile reads and writes, tile collision properties and overlap tests. Drawing, tile objects, sizes
// and the geometric queries belong to a concrete tilemap: in the base those ten operations throw
// "<name> must be implemented".
//
// After a load totalTiles is the number of entries and no entry is negative. A failed load keeps
// what it wrote before the failure.
class PxBaseTilemap : public PxObject
{
    RT_CLASS(PxBaseTilemap, PxObject, "pxl.tile.PxBaseTilemap")

public:
    using RandomSource = std::function<double()>;

    // Mask of the eight neighbours -> mask minus the tile value's position among the 47 masks that
    // can occur (0 for the other 209).
    static const std::array<int32_t, 256> offsetAutoTile;

    PxTilemapAutoTiling auto_ = PxTilemapAutoTiling::OFF;
    int32_t widthInTiles = 0;
    int32_t heightInTiles = 0;
    int32_t totalTiles = 0;
    std::shared_ptr<std::vector<int32_t>> customTileRemap;

    PxBaseTilemap();

    // --- what a concrete tilemap supplies
    virtual void updateTile(int32_t index);
    virtual void cacheGraphics(int32_t tileWidth, int32_t tileHeight, const GraphicSource& tileGraphic);
    virtual void initTileObjects();
    virtual void updateMap();
    virtual void computeDimensions();
    virtual int32_t getTileIndexByCoords(PxPoint* coord);
    // A point of its own for each call, kept by the caller.
    virtual PxPoint* getTileCoordsByIndex(int32_t index, bool midpoint = true);
    virtual bool ray(PxPoint* start, PxPoint* end, PxPoint* result = nullptr, double resolution = 1);
    virtual void setDirty(bool dirty = true);

    // --- loading; every loader returns this tilemap
    // Text, or the name of a text asset: rows split at line breaks (with the blanks around them),
    // one trailing comma dropped, cells read leniently ("12abc" is 12, "0x1F" is 31). The first row
    // sets the width; a cell that is no integer, or missing, throws.
    PxBaseTilemap* loadMapFromCSV(const std::string& mapData, const GraphicSource& tileGraphic,
                                  int32_t tileWidth = 0, int32_t tileHeight = 0,
                                  std::optional<PxTilemapAutoTiling> autoTile = std::nullopt,
                                  int32_t startingIndex = 0, int32_t drawIndex = 1, int32_t collideIndex = 1);
    PxBaseTilemap* loadMapFromArray(const std::vector<int32_t>& mapData, int32_t widthInTiles,
                                    int32_t heightInTiles, const GraphicSource& tileGraphic,
                                    int32_t tileWidth = 0, int32_t tileHeight = 0,
                                    std::optional<PxTilemapAutoTiling> autoTile = std::nullopt,
                                    int32_t startingIndex = 0, int32_t drawIndex = 1,
                                    int32_t collideIndex = 1);
    // No rows gives an empty map of 0 by 0.
    PxBaseTilemap* loadMapFrom2DArray(const std::vector<std::vector<int32_t>>& mapData,
                                      const GraphicSource& tileGraphic, int32_t tileWidth = 0,
                                      int32_t tileHeight = 0,
                                      std::optional<PxTilemapAutoTiling> autoTile = std::nullopt,
                                      int32_t startingIndex = 0, int32_t drawIndex = 1,
                                      int32_t collideIndex = 1);
    // One cell per pixel (scale × scale with a scale above 1): with a colour map the colour's place
    // in it (absent: 0), otherwise 1 for black (with invert: for anything but black).
    PxBaseTilemap* loadMapFromGraphic(const GraphicSource& mapGraphic, bool invert, int32_t scale,
                                      std::vector<int32_t>* colorMap, const GraphicSource& tileGraphic,
                                      int32_t tileWidth = 0, int32_t tileHeight = 0,
                                      std::optional<PxTilemapAutoTiling> autoTile = std::nullopt,
                                      int32_t startingIndex = 0, int32_t drawIndex = 1,
                                      int32_t collideIndex = 1);
    // The second half of every load: clean, auto-tile, remap, randomize, then the concrete steps.
    void loadMapHelper(const GraphicSource& tileGraphic, int32_t tileWidth = 0, int32_t tileHeight = 0,
                       std::optional<PxTilemapAutoTiling> autoTile = std::nullopt, int32_t startingIndex = 0,
                       int32_t drawIndex = 1, int32_t collideIndex = 1);
    // Stored for the next load. Random indices without a list of choices throw (after storing).
    void setCustomTileMappings(std::shared_ptr<std::vector<int32_t>> mappings,
                               std::shared_ptr<std::vector<int32_t>> randomIndices = nullptr,
                               std::shared_ptr<std::vector<std::vector<int32_t>>> randomChoices = nullptr,
                               RandomSource randomLambda = nullptr);
    // The map itself; with simple a new list of 1 (the value's tile collides) and 0 (also for a
    // value without a tile object).
    std::shared_ptr<std::vector<int32_t>> getData(bool simple = false);

    void postGraphicLoad();
    void applyAutoTile();
    void applyCustomRemap();
    void randomizeIndices();
    // Re-tiles one entry from its neighbours (AUTO, ALT; FULL goes to autoTileFull). An empty entry
    // stays empty. A map without width throws "Mod by 0 Error." before the entry changes.
    void autoTile(int32_t index);
    void autoTileFull(int32_t index);

    // --- tiles
    // Throws when tile + range passes the last tile object.
    void setTileProperties(int32_t tile, int32_t allowCollisions = ANY,
                           PxTileObject::Callback callback = nullptr, rt::Class callbackFilter = nullptr,
                           int32_t range = 1);
    // 0 off the data (a column past the width reads a later row).
    int32_t getTile(int32_t x, int32_t y) const;
    int32_t getTileByIndex(int32_t index) const;
    int32_t getTileCollisions(int32_t index) const;
    // The entries holding the value, ascending; null when none does.
    std::shared_ptr<std::vector<int32_t>> getTileInstances(int32_t index) const;
    // False off the map (negative columns and rows included).
    bool setTile(int32_t x, int32_t y, int32_t tile, bool updateGraphics = true);
    // False for an index off the data; with updateGraphics the tile (auto-tiled: its 3 × 3 block) is
    // refreshed through the concrete operations.
    bool setTileByIndex(int32_t index, int32_t tile, bool updateGraphics = true);
    bool tileAtPointAllowsCollisions(PxPoint* point);

    // --- overlaps (tile objects decide through overlapsWithCallback)
    bool overlapsPoint(PxPoint* point, bool inScreenSpace = false,
                       const std::shared_ptr<PxCamera>& camera = nullptr) override;
    bool overlaps(const std::shared_ptr<PxBasic>& objectOrGroup, bool inScreenSpace = false,
                  const std::shared_ptr<PxCamera>& camera = nullptr) override;
    bool overlapsAt(double X, double Y, const std::shared_ptr<PxBasic>& objectOrGroup,
                    bool inScreenSpace = false, const std::shared_ptr<PxCamera>& camera = nullptr) override;
    bool tilemapOverlapsCallback(const std::shared_ptr<PxBasic>& objectOrGroup, double X, double Y,
                                 bool inScreenSpace, const std::shared_ptr<PxCamera>& camera);
    bool tilemapOverlapsAtCallback(const std::shared_ptr<PxBasic>& objectOrGroup, double X, double Y,
                                   bool inScreenSpace, const std::shared_ptr<PxCamera>& camera);

    // --- path finding over open tiles (tiles whose object does not collide)
    using Path = std::vector<PxPoint*>;
    // Start to end: the exact start and end points with the centres of the tiles between (points the
    // caller owns). Null when either point is off the map or on a solid tile, or no route exists.
    // Diagonal policy: 0 none, 2 only between two open tiles, anything else whenever the diagonal
    // tile is open. Points dropped by the simplifications go back to the point pool.
    std::shared_ptr<Path> findPath(PxPoint* start, PxPoint* end, bool simplify = true,
                                   bool raySimplify = false, int32_t diagonalPolicy = 2);
    // Breadth-first step counts from the start tile: -2 walls, -1 unreached. Null when the end is not
    // reached.
    std::shared_ptr<std::vector<int32_t>> computePathDistance(int32_t startIndex, int32_t endIndex,
                                                              int32_t diagonalPolicy, bool stopOnEnd = true);
    // Appends the tile points from the position back along falling step counts to the start.
    void walkPath(const std::vector<int32_t>& data, int32_t start, Path& points);
    // Drops (sets to null) points in line with the last kept one and the next.
    void simplifyPath(Path& points);
    // Drops points that a ray from the last kept point passes freely.
    void raySimplifyPath(Path& points);

    // The given rectangle (a pooled one when null) set to the tilemap's box.
    PxRect* getBounds(PxRect* bounds = nullptr);
    void destroy() override;

protected:
    std::shared_ptr<std::vector<int32_t>> _randomIndices;
    std::shared_ptr<std::vector<std::vector<int32_t>>> _randomChoices;
    RandomSource _randomLambda;
    // One per tile value, at the value's position; filled by the concrete initTileObjects.
    std::vector<std::shared_ptr<PxTileObject>> _tileObjects;
    int32_t _startingIndex = 0;
    std::shared_ptr<std::vector<int32_t>> _data;
    int32_t _drawIndex = 0;
    int32_t _collideIndex = 0;

private:
    int32_t at(int64_t index) const;
    void requireWidth() const;
};

} // namespace pxl
