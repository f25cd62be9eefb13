/*
 * Keeps a tile map as one flat list of values, row after row, and builds, edits, tests and
 * searches it by index arithmetic on the width. Every loader sets the list and the size first,
 * then hands over to loadMapHelper, which rewrites the values and runs the concrete tilemap's
 * graphics steps in a fixed order. Collision questions go from a map position to its value, and
 * from the value to the tile object in that slot. Path finding floods step counts outward from the
 * start, walks them back from the end, then thins and reverses the points.
 */
#include "pxl/tile/PxBaseTilemap.h"

#include "displaykit/utils/Assets.h"
#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/group/PxTypedGroupBase.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRandom.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/PxAssets.h"
#include "pxl/util/PxArrayUtil.h"
#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/PxStringUtil.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Regex.h"

#include <algorithm>

namespace pxl
{

namespace
{

// Numbers the masks that can occur in ascending order and stores mask minus that position, so
// autoTileFull gets the position back with one subtraction. Masks 0, 1, 4, 5 and 7 take positions
// 0 to 4, so entry 7 holds 7 - 4 = 3; mask 255 comes last at position 46 and holds 209.
std::array<int32_t, 256> makeOffsetAutoTile()
{
    std::array<int32_t, 256> table{};
    int32_t position = 0;
    for (int32_t mask = 0; mask < 256; ++mask)
    {
        // A diagonal bit only counts together with both of its edge bits.
        const bool up = mask & 1, right = mask & 4, down = mask & 16, left = mask & 64;
        if ((mask & 2) && !(up && right))
            continue;
        if ((mask & 8) && !(right && down))
            continue;
        if ((mask & 32) && !(down && left))
            continue;
        if ((mask & 128) && !(left && up))
            continue;
        // The position advances only here, so skipped masks take no number and keep the 0 the
        // table was filled with.
        table[size_t(mask)] = mask - position++;
    }
    return table;
}

// The noreturn mark lets the operations below that have a result type end without a return
// statement.
[[noreturn]] void mustBeImplemented(const char* name)
{
    throw rt::Error(std::string(name) + " must be implemented");
}

// Keeps a missing cell apart from an empty one in the error text: null against a pair of quotes.
std::string quoted(const std::optional<std::string>& cell)
{
    return cell ? "\"" + *cell + "\"" : "null";
}

} // namespace

// Filled during static initialization, so static objects of other source files must not read it in
// their own constructors.
const std::array<int32_t, 256> PxBaseTilemap::offsetAutoTile = makeOffsetAutoTile();

PxBaseTilemap::PxBaseTilemap() : PxObject(0, 0, 0, 0)
{
    // The overlap tests cast to PxObject on the strength of this tag alone, so a tilemap without
    // it would be passed over.
    pxlType = PxType::TILEMAP;
    set_immovable(true);
    set_moves(false);
}

// --- concrete operations

void PxBaseTilemap::updateTile(int32_t)
{
    mustBeImplemented("updateTile");
}

void PxBaseTilemap::cacheGraphics(int32_t, int32_t, const GraphicSource&)
{
    mustBeImplemented("cacheGraphics");
}

void PxBaseTilemap::initTileObjects()
{
    mustBeImplemented("initTileObjects");
}

void PxBaseTilemap::updateMap()
{
    mustBeImplemented("updateMap");
}

void PxBaseTilemap::computeDimensions()
{
    mustBeImplemented("computeDimensions");
}

int32_t PxBaseTilemap::getTileIndexByCoords(PxPoint*)
{
    mustBeImplemented("getTileIndexByCoords");
}

PxPoint* PxBaseTilemap::getTileCoordsByIndex(int32_t, bool)
{
    mustBeImplemented("getTileCoordsByIndex");
}

bool PxBaseTilemap::ray(PxPoint*, PxPoint*, PxPoint*, double)
{
    mustBeImplemented("ray");
}

void PxBaseTilemap::setDirty(bool)
{
    mustBeImplemented("setDirty");
}

// --- loading

PxBaseTilemap* PxBaseTilemap::loadMapFromCSV(const std::string& mapData, const GraphicSource& tileGraphic,
                                             int32_t tileWidth, int32_t tileHeight,
                                             std::optional<PxTilemapAutoTiling> autoTile,
                                             int32_t startingIndex, int32_t drawIndex, int32_t collideIndex)
{
    // The argument itself is the map text unless it names an asset. An asset that exists but
    // yields no text leaves the name to be parsed as the map.
    std::string text = mapData;
    if (displaykit::Assets::exists(mapData))
        if (auto asset = displaykit::Assets::getText(mapData))
            text = *asset;

    // The blanks on both sides belong to the match, so cells next to a break carry none. Listing
    // the carriage return with line feed first makes that pair one break instead of two.
    static const rt::Regex lineBreak("[ \t]*((\r\n)|\r|\n)[ \t]*");
    std::vector<std::string> lines;
    size_t from = 0;
    for (const auto& m : lineBreak.searchAll(text))
    {
        lines.push_back(text.substr(from, m.start - from));
        from = m.end;
    }
    // What follows the last break is a row too; without a break the whole text is the only row.
    lines.push_back(text.substr(from));
    // Blank rows vanish here, including the one left by a closing line break, so they neither add
    // to the height nor fail as cells without a number.
    lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());

    // Starts a new list instead of clearing the old one, so a list handed out earlier by getData
    // keeps its contents.
    _data = std::make_shared<std::vector<int32_t>>();
    heightInTiles = int32_t(lines.size());
    widthInTiles = 0;
    for (size_t row = 0; row < lines.size(); ++row)
    {
        std::string line = lines[row];
        if (!line.empty() && line.back() == ',')
            line.pop_back();
        std::vector<std::string> cells;
        size_t start = 0;
        for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
            cells.push_back(line.substr(start, comma - start));
        cells.push_back(line.substr(start));
        // The width is counted after the trailing comma is gone: "1,0,1," gives 3. A later, longer
        // row loses its extra cells, while a shorter one runs into the missing-cell error below.
        if (widthInTiles == 0)
            widthInTiles = int32_t(cells.size());
        for (int32_t column = 0; column < widthInTiles; ++column)
        {
            std::optional<std::string> cell;
            std::optional<int32_t> value;
            if (size_t(column) < cells.size())
            {
                cell = cells[size_t(column)];
                value = rt::parseInt(*cell);
            }
            if (!value)
                throw rt::Error("String in row " + std::to_string(row) + ", column " +
                                std::to_string(column) + " is not a valid integer: " + quoted(cell));
            _data->push_back(*value);
        }
    }
    loadMapHelper(tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
    return this;
}

PxBaseTilemap* PxBaseTilemap::loadMapFromArray(const std::vector<int32_t>& mapData, int32_t width,
                                               int32_t height, const GraphicSource& tileGraphic,
                                               int32_t tileWidth, int32_t tileHeight,
                                               std::optional<PxTilemapAutoTiling> autoTile,
                                               int32_t startingIndex, int32_t drawIndex, int32_t collideIndex)
{
    widthInTiles = width;
    heightInTiles = height;
    // Works on a copy, since auto-tiling, remapping and randomizing rewrite the values in place
    // and would otherwise change the caller's list.
    _data = std::make_shared<std::vector<int32_t>>(mapData);
    loadMapHelper(tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
    return this;
}

PxBaseTilemap* PxBaseTilemap::loadMapFrom2DArray(const std::vector<std::vector<int32_t>>& mapData,
                                                 const GraphicSource& tileGraphic, int32_t tileWidth,
                                                 int32_t tileHeight,
                                                 std::optional<PxTilemapAutoTiling> autoTile,
                                                 int32_t startingIndex, int32_t drawIndex,
                                                 int32_t collideIndex)
{
    // The flattened list carries no row borders, so tiles land in their places only when every row
    // is as long as the first.
    widthInTiles = mapData.empty() ? 0 : int32_t(mapData.front().size());
    heightInTiles = int32_t(mapData.size());
    _data = std::make_shared<std::vector<int32_t>>(PxArrayUtil::flatten2DArray(mapData));
    loadMapHelper(tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex, collideIndex);
    return this;
}

PxBaseTilemap* PxBaseTilemap::loadMapFromGraphic(const GraphicSource& mapGraphic, bool invert, int32_t scale,
                                                 std::vector<int32_t>* colorMap,
                                                 const GraphicSource& tileGraphic, int32_t tileWidth,
                                                 int32_t tileHeight,
                                                 std::optional<PxTilemapAutoTiling> autoTile,
                                                 int32_t startingIndex, int32_t drawIndex,
                                                 int32_t collideIndex)
{
    auto bitmap = PxAssets::resolveBitmapData(mapGraphic);
    // The image becomes text first, so the CSV loader sets the size and applies its own checks to
    // this route as well.
    const std::string csv = PxStringUtil::bitmapToCSV(bitmap, invert, scale, colorMap);
    return loadMapFromCSV(csv, tileGraphic, tileWidth, tileHeight, autoTile, startingIndex, drawIndex,
                          collideIndex);
}

void PxBaseTilemap::loadMapHelper(const GraphicSource& tileGraphic, int32_t tileWidth, int32_t tileHeight,
                                  std::optional<PxTilemapAutoTiling> autoTile, int32_t startingIndex,
                                  int32_t drawIndex, int32_t collideIndex)
{
    // Called directly before any loader has run, this gives the steps below an empty map instead
    // of a null list.
    if (!_data)
        _data = std::make_shared<std::vector<int32_t>>();
    startingIndex = std::max(startingIndex, 0);
    for (auto& v : *_data)
        if (v < 0)
            v = 0;
    // Set before the passes below, which use it as their bound and, in auto-tiling, as the bottom
    // edge of the map.
    totalTiles = int32_t(_data->size());
    _startingIndex = startingIndex;
    auto_ = autoTile.value_or(PxTilemapAutoTiling::OFF);
    // Auto-tiling writes values from 1 up and leaves 0 as empty, so the three index settings given
    // by the caller are replaced by 1.
    if (auto_ != PxTilemapAutoTiling::OFF)
    {
        _startingIndex = 1;
        drawIndex = 1;
        collideIndex = 1;
    }
    _drawIndex = drawIndex;
    _collideIndex = collideIndex;

    // The order matters: auto-tiling reads values as filled or empty and overwrites them, the
    // custom table is then looked up with those results, and the random choices match values the
    // table has produced. The graphics steps come last, when the values are final.
    applyAutoTile();
    if (customTileRemap)
        applyCustomRemap();
    randomizeIndices();
    cacheGraphics(tileWidth, tileHeight, tileGraphic);
    postGraphicLoad();
}

void PxBaseTilemap::setCustomTileMappings(std::shared_ptr<std::vector<int32_t>> mappings,
                                          std::shared_ptr<std::vector<int32_t>> randomIndices,
                                          std::shared_ptr<std::vector<std::vector<int32_t>>> randomChoices,
                                          RandomSource randomLambda)
{
    // The lists are held by shared pointer, so a change the caller makes to them afterwards still
    // reaches the next load.
    customTileRemap = std::move(mappings);
    _randomIndices = std::move(randomIndices);
    _randomChoices = std::move(randomChoices);
    _randomLambda = std::move(randomLambda);
    if (_randomIndices && (!_randomChoices || _randomChoices->empty()))
        throw rt::Error(
            "You must provide valid 'randomChoices' if you wish to randomize tilemap indices, please "
            "read documentation of 'setCustomTileMappings' function.");
}

// Without simple the caller holds the live list: writing to it changes the map with no call to
// setDirty and no auto-tiling.
std::shared_ptr<std::vector<int32_t>> PxBaseTilemap::getData(bool simple)
{
    if (!simple || !_data)
        return _data;
    auto result = std::make_shared<std::vector<int32_t>>(_data->size(), 0);
    for (size_t i = 0; i < _data->size(); ++i)
    {
        const int32_t v = (*_data)[i];
        if (v >= 0 && size_t(v) < _tileObjects.size() && _tileObjects[size_t(v)] &&
            _tileObjects[size_t(v)]->get_allowCollisions() > 0)
            (*result)[i] = 1;
    }
    return result;
}

void PxBaseTilemap::postGraphicLoad()
{
    // Until this has filled the tile objects, setTileProperties throws for every tile from 0 up
    // and getTileCollisions answers 0, so tile properties are set after a load.
    initTileObjects();
    computeDimensions();
    updateMap();
}

void PxBaseTilemap::applyAutoTile()
{
    if (auto_ == PxTilemapAutoTiling::OFF || !_data)
        return;
    // A map without width has no neighbours to read: refused before any entry changes.
    if (widthInTiles == 0 && std::any_of(_data->begin(), _data->end(), [](int32_t v) { return v != 0; }))
        requireWidth();
    // Entries are rewritten in place, so those above and to the left have already changed when one
    // is read. That does no harm: the tests only ask whether a neighbour is above 0, and a filled
    // entry gets at least 1 while an empty one stays 0.
    for (int32_t i = 0; i < totalTiles; ++i)
        autoTile(i);
}

void PxBaseTilemap::applyCustomRemap()
{
    if (!customTileRemap || !_data)
        return;
    const auto& table = *customTileRemap;
    // Each entry is looked up once, so results do not chain. With the table 0, 2, 3 a value of 1
    // becomes 2 and stays 2, while a value of 7 lies past the table and is kept.
    for (int32_t i = 0; i < totalTiles && size_t(i) < _data->size(); ++i)
    {
        int32_t& v = (*_data)[size_t(i)];
        if (v < 0)
            v = 0;
        else if (size_t(v) < table.size())
            v = table[size_t(v)];
    }
}

void PxBaseTilemap::randomizeIndices()
{
    if (!_randomIndices || !_data)
        return;
    // A custom source is expected to return numbers from 0 up to, but not including, 1; a result
    // that leads outside the list of choices yields 0.
    RandomSource random = _randomLambda ? _randomLambda : RandomSource([] { return PxG::random->float_(); });
    const auto& indices = *_randomIndices;
    for (int32_t i = 0; i < totalTiles && size_t(i) < _data->size(); ++i)
    {
        const int32_t before = (*_data)[size_t(i)];
        int32_t value = before;
        // Every slot is compared with the value held before the loop, so a choice just made cannot
        // match again, and for a value listed twice the last listing wins. Each match draws one
        // random number, even when it has no choices.
        for (size_t k = 0; k < indices.size(); ++k)
        {
            if (indices[k] != before)
                continue;
            // No list of choices for this entry reads as an empty one: the candidate is 0.
            const std::vector<int32_t>* choices =
                _randomChoices && k < _randomChoices->size() ? &(*_randomChoices)[k] : nullptr;
            const size_t count = choices ? choices->size() : 0;
            // With three choices a draw of 0.5 gives 1.5 and so picks position 1.
            const int32_t j = rt::toInt(random() * double(count));
            value = j >= 0 && size_t(j) < count ? (*choices)[size_t(j)] : 0;
        }
        (*_data)[size_t(i)] = value;
    }
}

int32_t PxBaseTilemap::at(int64_t index) const
{
    // Reading off the data yields 0, the empty value, so callers may ask for neighbours past
    // either end. The 64-bit index keeps their sums from wrapping round before this test.
    if (!_data || index < 0 || index >= int64_t(_data->size()))
        return 0;
    return (*_data)[size_t(index)];
}

void PxBaseTilemap::requireWidth() const
{
    // Called before dividing by the width, so a map without columns fails with an error that can
    // be caught instead of an integer division by zero.
    if (widthInTiles == 0)
        throw rt::Error("Mod by 0 Error.");
}

void PxBaseTilemap::autoTile(int32_t index)
{
    // Empty entries leave before the width is checked, which is why an all-empty map without width
    // passes.
    if (!_data || index < 0 || size_t(index) >= _data->size() || (*_data)[size_t(index)] == 0)
        return;
    if (auto_ == PxTilemapAutoTiling::FULL)
    {
        autoTileFull(index);
        return;
    }
    requireWidth();
    const int64_t w = widthInTiles, i = index, total = totalTiles;
    // The column is needed because index arithmetic alone crosses rows: at column 0, index - 1 is
    // the last tile of the row above.
    const int64_t column = rt::mod32(index, widthInTiles);
    // Each filled side adds its bit: up 1, right 2, down 4, left 8, and the edge of the map counts
    // as filled. The sum plus 1 is stored, giving 1 to 16, so a filled tile never turns into 0. A
    // tile with nothing around it gets 1; one with only up and right filled gets 1 + 2 + 1 = 4.
    int32_t value = 0;
    if (i - w < 0 || at(i - w) > 0)
        value += 1;
    if (column >= w - 1 || at(i + 1) > 0)
        value += 2;
    if (i + w >= total || at(i + w) > 0)
        value += 4;
    if (column <= 0 || at(i - 1) > 0)
        value += 8;
    // With all four sides filled, only the corners can still tell tiles apart. Each empty corner
    // replaces the value, so with several the last test wins: if down-left and up-right are empty
    // and the other two filled, 1 is replaced by 4 and 5 is stored.
    if (auto_ == PxTilemapAutoTiling::ALT && value == 15)
    {
        // The column and row tests keep the lookup inside the map, so a corner beyond the edge
        // counts as filled.
        if (column > 0 && i + w < total && at(i + w - 1) <= 0)
            value = 1;
        if (column > 0 && i - w >= 0 && at(i - w - 1) <= 0)
            value = 2;
        if (column < w - 1 && i - w >= 0 && at(i - w + 1) <= 0)
            value = 4;
        if (column < w - 1 && i + w < total && at(i + w + 1) <= 0)
            value = 8;
    }
    (*_data)[size_t(index)] = value + 1;
}

void PxBaseTilemap::autoTileFull(int32_t index)
{
    // autoTile turns empty entries away before coming here; a direct call writes a value of at
    // least 1 over an empty entry too.
    if (!_data || index < 0 || size_t(index) >= _data->size())
        return;
    requireWidth();
    const int64_t w = widthInTiles, i = index, total = totalTiles;
    const int64_t column = rt::mod32(index, widthInTiles);
    // Worked out first because a lookup across an edge would find a tile of another row or an
    // empty 0, while everything beyond the edge has to count as filled.
    const bool wallUp = i - w < 0, wallRight = column >= w - 1, wallDown = i + w >= total,
               wallLeft = column <= 0;

    const bool up = wallUp || at(i - w) > 0;
    const bool upRight = wallUp || wallRight || at(i - w + 1) > 0;
    const bool right = wallRight || at(i + 1) > 0;
    const bool downRight = wallDown || wallRight || at(i + w + 1) > 0;
    const bool down = wallDown || at(i + w) > 0;
    const bool downLeft = wallDown || wallLeft || at(i + w - 1) > 0;
    const bool left = wallLeft || at(i - 1) > 0;
    const bool upLeft = wallUp || wallLeft || at(i - w - 1) > 0;

    // The bits run clockwise from up. A corner is added only together with both sides next to it,
    // as makeOffsetAutoTile assumes; any other mask would read an entry that was never filled. Up,
    // right and their corner make 1 + 2 + 4 = 7, and 7 - 3 + 1 stores 5. All eight give 255 - 209
    // + 1 = 47, none gives 1.
    int32_t mask = 0;
    if (up)
        mask += 1;
    if (upRight && up && right)
        mask += 2;
    if (right)
        mask += 4;
    if (downRight && right && down)
        mask += 8;
    if (down)
        mask += 16;
    if (downLeft && down && left)
        mask += 32;
    if (left)
        mask += 64;
    if (upLeft && left && up)
        mask += 128;
    (*_data)[size_t(index)] = mask - offsetAutoTile[size_t(mask)] + 1;
}

// --- tiles

void PxBaseTilemap::setTileProperties(int32_t tile, int32_t allowCollisions, PxTileObject::Callback callback,
                                      rt::Class callbackFilter, int32_t range)
{
    if (range < 1)
        range = 1;
    // Computed in 64 bits and checked before any object is touched, so a failed call changes
    // nothing. Tile 3 with range 2 ends at 5, covers slots 3 and 4, and needs at least five slots.
    const int64_t end = int64_t(tile) + range;
    const int64_t count = int64_t(_tileObjects.size());
    if (end > count)
        throw rt::Error("Index " + std::to_string(end) + " exceeds the maximum tile index of " +
                        std::to_string(count) + ". Please verify the Tile (" + std::to_string(tile) +
                        ") and Range (" + std::to_string(range) + ") parameters.");
    // A negative tile starts at slot 0 but keeps its end: tile -1 with range 3 covers slots 0 and
    // 1.
    for (int64_t v = std::max<int64_t>(tile, 0); v < end; ++v)
    {
        const auto& object = _tileObjects[size_t(v)];
        if (!object)
            continue;
        object->set_allowCollisions(allowCollisions);
        object->callbackFunction = callback;
        object->filter = callbackFilter;
    }
}

int32_t PxBaseTilemap::getTile(int32_t x, int32_t y) const
{
    // The product is taken in 64 bits, so a very large row cannot overflow into a valid position.
    return at(int64_t(y) * widthInTiles + x);
}

int32_t PxBaseTilemap::getTileByIndex(int32_t index) const
{
    return at(index);
}

int32_t PxBaseTilemap::getTileCollisions(int32_t index) const
{
    // The index here is a tile value, the slot of a tile object, not a position in the map. A
    // value without an object has no collisions and so counts as open in path finding.
    if (index < 0 || size_t(index) >= _tileObjects.size() || !_tileObjects[size_t(index)])
        return 0;
    return _tileObjects[size_t(index)]->get_allowCollisions();
}

std::shared_ptr<std::vector<int32_t>> PxBaseTilemap::getTileInstances(int32_t index) const
{
    std::shared_ptr<std::vector<int32_t>> result;
    // The index is again a tile value. The search stops at the grid size or at the list's length,
    // whichever comes first, since the two may differ.
    const int64_t size = int64_t(widthInTiles) * heightInTiles;
    for (int64_t i = 0; i < size && _data && i < int64_t(_data->size()); ++i)
        if ((*_data)[size_t(i)] == index)
        {
            if (!result)
                result = std::make_shared<std::vector<int32_t>>();
            result->push_back(int32_t(i));
        }
    return result;
}

bool PxBaseTilemap::setTile(int32_t x, int32_t y, int32_t tile, bool updateGraphics)
{
    // Both coordinates are tested because a column past the width would land in a later row: with
    // width 5, column 5 of row 0 is position 5, the start of row 1.
    if (x < 0 || y < 0 || x >= widthInTiles || y >= heightInTiles)
        return false;
    return setTileByIndex(rt::wrap32(int64_t(y) * widthInTiles + x), tile, updateGraphics);
}

bool PxBaseTilemap::setTileByIndex(int32_t index, int32_t tile, bool updateGraphics)
{
    if (!_data || index < 0 || size_t(index) >= _data->size())
        return false;
    // Checked before the write, so a throw leaves the entry as it was.
    if (updateGraphics && auto_ != PxTilemapAutoTiling::OFF)
        requireWidth();
    (*_data)[size_t(index)] = tile;
    // Only the value is stored on this route: setDirty is not called, and neither the entry nor
    // its neighbours are auto-tiled.
    if (!updateGraphics)
        return true;
    setDirty(true);
    if (auto_ == PxTilemapAutoTiling::OFF)
    {
        // updateTile receives the tile value found at the position, not the position itself.
        updateTile((*_data)[size_t(index)]);
        return true;
    }
    // An auto-tile value depends on direct neighbours alone, so a change reaches no further than
    // the 3 × 3 block around it. In a map 5 wide, index 12 is row 2, column 2, so rows and columns
    // 1 to 3 are redone.
    const int32_t startRow = index / widthInTiles - 1;
    const int32_t startColumn = index % widthInTiles - 1;
    for (int32_t row = startRow; row < startRow + 3; ++row)
        for (int32_t column = startColumn; column < startColumn + 3; ++column)
        {
            // At the border part of the block lies outside the map; an unchecked column of -1
            // would address the end of the row above.
            if (row < 0 || row >= heightInTiles || column < 0 || column >= widthInTiles)
                continue;
            const int32_t i = row * widthInTiles + column;
            autoTile(i);
            updateTile(at(i));
        }
    return true;
}

bool PxBaseTilemap::tileAtPointAllowsCollisions(PxPoint* point)
{
    // Goes from the point to a map position and from there to the tile value; a negative position
    // means there is no tile to collide with.
    const int32_t index = getTileIndexByCoords(point);
    if (index < 0 || !_data || size_t(index) >= _data->size())
        return false;
    return getTileCollisions((*_data)[size_t(index)]) > 0;
}

// --- overlaps

bool PxBaseTilemap::overlapsPoint(PxPoint* point, bool inScreenSpace, const std::shared_ptr<PxCamera>& camera)
{
    // Leaves before the guard below exists, whose destructor uses the point without a test.
    if (!point)
        return false;
    // The shift is made in the given point itself, so a caller that keeps the point sees it moved.
    // Without a camera argument the global camera is used.
    if (inScreenSpace)
    {
        const auto& cam = camera ? camera : PxG::camera;
        if (cam && cam->scroll)
            point->subtractPoint(cam->scroll);
    }
    // Released even when the concrete test throws.
    struct Release
    {
        PxPoint* p;
        ~Release() { p->putWeak(); }
    } release{point};
    return tileAtPointAllowsCollisions(point);
}

bool PxBaseTilemap::overlaps(const std::shared_ptr<PxBasic>& objectOrGroup, bool inScreenSpace,
                             const std::shared_ptr<PxCamera>& camera)
{
    // A group is tested through a callback for its members. For a member that is neither an object
    // nor a tilemap the callback returns to this method, which is how nested groups are followed.
    // The zeros only fill the position parameters, which that callback ignores.
    if (auto group = PxTypedGroupBase::resolveGroup(objectOrGroup))
        return PxTypedGroupBase::overlaps([this](const std::shared_ptr<PxBasic>& member, double x, double y,
                                                 bool screen, const std::shared_ptr<PxCamera>& cam)
                                          { return tilemapOverlapsCallback(member, x, y, screen, cam); },
                                          group, 0, 0, inScreenSpace, camera);
    // The tag is tested first because the static cast makes no check of its own. Basic objects of
    // other kinds do not overlap.
    if (objectOrGroup &&
        (objectOrGroup->pxlType == PxType::OBJECT || objectOrGroup->pxlType == PxType::TILEMAP))
        return overlapsWithCallback(std::static_pointer_cast<PxObject>(objectOrGroup), nullptr);
    return false;
}

bool PxBaseTilemap::overlapsAt(double X, double Y, const std::shared_ptr<PxBasic>& objectOrGroup,
                               bool inScreenSpace, const std::shared_ptr<PxCamera>& camera)
{
    if (auto group = PxTypedGroupBase::resolveGroup(objectOrGroup))
        return PxTypedGroupBase::overlaps([this](const std::shared_ptr<PxBasic>& member, double x, double y,
                                                 bool screen, const std::shared_ptr<PxCamera>& cam)
                                          { return tilemapOverlapsAtCallback(member, x, y, screen, cam); },
                                          group, X, Y, inScreenSpace, camera);
    if (objectOrGroup &&
        (objectOrGroup->pxlType == PxType::OBJECT || objectOrGroup->pxlType == PxType::TILEMAP))
    {
        // A scratch point taken from the pool on first use and kept. raySimplifyPath uses it too,
        // so it is set right before each use.
        if (!_point)
            _point = PxPoint::get();
        _point->set(X, Y);
        return overlapsWithCallback(std::static_pointer_cast<PxObject>(objectOrGroup), nullptr, false,
                                    _point);
    }
    return false;
}

bool PxBaseTilemap::tilemapOverlapsCallback(const std::shared_ptr<PxBasic>& objectOrGroup, double, double,
                                            bool inScreenSpace, const std::shared_ptr<PxCamera>& camera)
{
    if (!objectOrGroup)
        return false;
    if (objectOrGroup->pxlType == PxType::OBJECT || objectOrGroup->pxlType == PxType::TILEMAP)
        return overlapsWithCallback(std::static_pointer_cast<PxObject>(objectOrGroup), nullptr);
    return overlaps(objectOrGroup, inScreenSpace, camera);
}

bool PxBaseTilemap::tilemapOverlapsAtCallback(const std::shared_ptr<PxBasic>& objectOrGroup, double X,
                                              double Y, bool inScreenSpace,
                                              const std::shared_ptr<PxCamera>& camera)
{
    if (!objectOrGroup)
        return false;
    if (objectOrGroup->pxlType == PxType::OBJECT || objectOrGroup->pxlType == PxType::TILEMAP)
    {
        if (!_point)
            _point = PxPoint::get();
        // Set again for each member rather than counting on the scratch point still holding the
        // position from the test before.
        _point->set(X, Y);
        return overlapsWithCallback(std::static_pointer_cast<PxObject>(objectOrGroup), nullptr, false,
                                    _point);
    }
    return overlapsAt(X, Y, objectOrGroup, inScreenSpace, camera);
}

// --- path finding

namespace
{

// The neighbour of p in one of the eight directions (up, right, down, left, up-right, down-right,
// down-left, up-left), or -1 when it lies off the map.
int64_t neighbour(int64_t p, int direction, int64_t w, int64_t h)
{
    // These tests stop a step from wrapping into another row. In a map 4 wide and 3 high, tile 7
    // is in column 3, so right is refused although 8 is a valid index; tile 5 steps down-right to
    // 5 + 4 + 1 = 10.
    const bool up = p >= w, down = p<(h - 1) * w, left = p % w> 0, right = p % w < w - 1;
    switch (direction)
    {
    case 0:
        return up ? p - w : -1;
    case 1:
        return right ? p + 1 : -1;
    case 2:
        return down ? p + w : -1;
    case 3:
        return left ? p - 1 : -1;
    case 4:
        return up && right ? p - w + 1 : -1;
    case 5:
        return down && right ? p + w + 1 : -1;
    case 6:
        return down && left ? p + w - 1 : -1;
    default:
        return up && left ? p - w - 1 : -1;
    }
}

// The two orthogonal directions a diagonal passes between.
constexpr int sides[4][2] = {{0, 1}, {2, 1}, {2, 3}, {0, 3}};

} // namespace

std::shared_ptr<PxBaseTilemap::Path> PxBaseTilemap::findPath(PxPoint* start, PxPoint* end, bool simplify,
                                                             bool raySimplify, int32_t diagonalPolicy)
{
    const int32_t startIndex = getTileIndexByCoords(start);
    const int32_t endIndex = getTileIndexByCoords(end);
    if (startIndex < 0 || endIndex < 0)
        return nullptr;
    if (getTileCollisions(at(startIndex)) > 0 || getTileCollisions(at(endIndex)) > 0)
        return nullptr;
    auto distances = computePathDistance(startIndex, endIndex, diagonalPolicy);
    if (!distances)
        return nullptr;

    Path points;
    // The walk begins at the end tile, so the list runs backwards, with the end in front and the
    // start at the back, until the copy below reverses it.
    walkPath(*distances, endIndex, points);
    if (points.empty())
        return nullptr;
    // The tile points at both ends give way to the exact ones. With start and end in the same tile
    // the list holds a single point, and the end, written second, is what stays.
    points.back()->set(start->get_x(), start->get_y());
    start->putWeak();
    points.front()->set(end->get_x(), end->get_y());
    end->putWeak();

    // The simplifications write null into points without shifting it, so this copy still has each
    // dropped pointer at the same index for the release loop below.
    const Path all = points;
    if (simplify)
        simplifyPath(points);
    if (raySimplify)
        raySimplifyPath(points);

    auto path = std::make_shared<Path>();
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        if (*it)
            path->push_back(*it);
    // Points in the result now belong to the caller, so only the dropped ones go back to the pool.
    for (size_t i = 0; i < all.size(); ++i)
        if (!points[i] && all[i])
            all[i]->put();
    return path;
}

std::shared_ptr<std::vector<int32_t>> PxBaseTilemap::computePathDistance(int32_t startIndex, int32_t endIndex,
                                                                         int32_t diagonalPolicy,
                                                                         bool stopOnEnd)
{
    requireWidth();
    const int64_t w = widthInTiles, h = std::max(heightInTiles, 0);
    const int64_t size = w > 0 ? w * h : 0;
    auto distances = std::make_shared<std::vector<int32_t>>(size_t(size), -1);
    // Walls are marked before the flood starts, so label, which accepts only -1, never enters
    // them.
    for (int64_t i = 0; i < size; ++i)
        if (getTileCollisions(at(i)) != 0)
            (*distances)[size_t(i)] = -2;
    if (startIndex < 0 || startIndex >= size)
        return nullptr;

    auto& d = *distances;
    d[size_t(startIndex)] = 0;
    // One pass of the outer loop handles the tiles of one step count and gives the next ring this
    // number, so a tile's first label is also its smallest. A diagonal step counts 1, the same as
    // a straight one.
    int32_t distance = 1;
    std::vector<int64_t> frontier{startIndex};
    bool found = false;
    while (!frontier.empty())
    {
        std::vector<int64_t> current;
        current.swap(frontier);
        for (int64_t p : current)
        {
            // The end is noticed when it is taken up, not when it is labelled. By then every tile
            // with a smaller count has its label, which walkPath relies on. Without stopOnEnd the
            // flood goes on over all reachable tiles.
            if (p == endIndex)
            {
                found = true;
                if (stopOnEnd)
                {
                    frontier.clear();
                    break;
                }
            }
            auto label = [&](int64_t n)
            {
                // Taking only unlabelled tiles puts each one in the frontier at most once, so the
                // flood comes to an end.
                if (n >= 0 && n < size && d[size_t(n)] == -1)
                {
                    d[size_t(n)] = distance;
                    frontier.push_back(n);
                }
            };
            for (int direction = 0; direction < 4; ++direction)
                label(neighbour(p, direction, w, h));
            if (diagonalPolicy == 0)
                continue;
            for (int k = 0; k < 4; ++k)
            {
                const int64_t n = neighbour(p, 4 + k, w, h);
                if (n < 0)
                    continue;
                if (diagonalPolicy == 2)
                {
                    // Entry k of sides belongs to direction 4 + k: up-right passes between up and
                    // right. Both indices are valid because the diagonal neighbour exists, and a
                    // count below -1 marks a wall.
                    const int64_t a = neighbour(p, sides[k][0], w, h), b = neighbour(p, sides[k][1], w, h);
                    if (d[size_t(a)] < -1 || d[size_t(b)] < -1)
                        continue;
                }
                label(n);
            }
        }
        ++distance;
    }
    return found ? distances : nullptr;
}

void PxBaseTilemap::walkPath(const std::vector<int32_t>& data, int32_t start, Path& points)
{
    requireWidth();
    const int64_t w = widthInTiles, h = std::max(heightInTiles, 0), size = int64_t(data.size());
    int64_t p = start;
    // Each step goes to a strictly smaller count, so the walk ends within the list's length.
    for (int64_t steps = 0; steps <= size; ++steps)
    {
        // Added before any test, so the list gets at least one point and the start tile, whose
        // count is 0, is included.
        points.push_back(getTileCoordsByIndex(int32_t(p)));
        if (p < 0 || p >= size || data[size_t(p)] == 0)
            return;
        const int32_t here = data[size_t(p)];
        int64_t next = -1;
        // Straight directions are tried before diagonal ones, so a diagonal is taken only when no
        // straight neighbour has a lower count. Counts made under policy 0 always offer a straight
        // one, so such a path has no diagonal steps.
        for (int direction = 0; direction < 8 && next < 0; ++direction)
        {
            const int64_t n = neighbour(p, direction, w, h);
            if (n >= 0 && n < size && data[size_t(n)] >= 0 && data[size_t(n)] < here)
                next = n;
        }
        if (next < 0)
            return;
        p = next;
    }
}

void PxBaseTilemap::simplifyPath(Path& points)
{
    if (points.size() < 3)
        return;
    // This is the latest kept point, not simply the previous one, so a long straight run collapses
    // onto its first point. The loop leaves out the first and the final entry, which keeps both
    // ends of the path.
    PxPoint* last = points[0];
    for (size_t i = 1; i + 1 < points.size(); ++i)
    {
        PxPoint* node = points[i];
        PxPoint* next = points[i + 1];
        if (!last || !node || !next)
            continue;
        const double lx = last->get_x(), ly = last->get_y(), nx = node->get_x(), ny = node->get_y();
        // A shared x or y covers upright and level runs; otherwise slopes are compared. Points
        // (8,8), (24,24), (40,40) give 16/16 and -16/-16, both 1, so the middle one is dropped. At
        // the bend (8,8), (24,8), (24,24) the quotients are infinity and zero, so it is kept.
        if (lx == next->get_x() || ly == next->get_y() ||
            (nx - lx) / (ny - ly) == (nx - next->get_x()) / (ny - next->get_y()))
            points[i] = nullptr;
        else
            last = node;
    }
}

void PxBaseTilemap::raySimplifyPath(Path& points)
{
    if (points.empty() || !points[0])
        return;
    if (!_point)
        _point = PxPoint::get();
    PxPoint* source = points[0];
    // Index of the latest visited point that is still kept, unset until the second point is done.
    // Take A, B, C, D where A sees B and C but not D: reaching C drops B, reaching D makes C the
    // new source, and A, C, D remain.
    std::optional<size_t> lastIndex;
    for (size_t i = 1; i < points.size(); ++i)
    {
        PxPoint* node = points[i];
        if (!node)
            continue;
        if (ray(source, node, _point))
        {
            if (lastIndex)
                points[*lastIndex] = nullptr;
        }
        else if (lastIndex)
            // Blocked right after the first point: there is no earlier kept point to restart from,
            // so the source stays the first point.
            source = points[*lastIndex];
        lastIndex = i;
    }
}

PxRect* PxBaseTilemap::getBounds(PxRect* bounds)
{
    if (!bounds)
        bounds = PxRect::get();
    bounds->set(get_x(), get_y(), get_width(), get_height());
    return bounds;
}

void PxBaseTilemap::destroy()
{
    // Gives up only this map's share: a list obtained from getData lives on with its holder. From
    // here on, reads of tile values return 0.
    _data = nullptr;
    // The tile objects hold pooled points and rectangles of their own.
    PxDestroyUtil::destroyArray(&_tileObjects);
    PxObject::destroy();
}

} // namespace pxl
