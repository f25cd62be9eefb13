/*
 * Cuts a graphic or a single frame into a grid of equal tiles, and also groups or packs existing
 * frames as tiles. fromGraphic and fromFrame first ask findFrame for a registered set with the
 * same layout, and take over the caller's objects only when they build a new one. They add tiles
 * row by row, the order getByTilePosition depends on. The spacing variants prepare a bitmap and
 * then go through fromGraphic and addTileBorder, while combineTileFrames paints several sets into
 * one new bitmap.
 */
#include "pxl/graphics/frames/PxTileFrames.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxAtlasFrames.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/util/PxBitmapDataUtil.h"
#include "pxl/util/PxDestroyUtil.h"
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <cmath>

namespace pxl
{

namespace
{

bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-7;
}

bool samePoint(const PxPoint* a, const PxPoint* b)
{
    if (!a || !b)
        return a == b;
    return near(a->get_x(), b->get_x()) && near(a->get_y(), b->get_y());
}

bool sameRect(const PxRect* a, const PxRect* b)
{
    if (!a || !b)
        return a == b;
    return near(a->x, b->x) && near(a->y, b->y) && near(a->width, b->width) && near(a->height, b->height);
}

void floorPoint(PxPoint* p)
{
    p->set_x(std::floor(p->get_x()));
    p->set_y(std::floor(p->get_y()));
}

// Rows or columns that fit whole; one when the tile size is 0.
int32_t countTiles(double tile, double length, double spacing)
{
    if (tile == 0)
        return 1;
    // n tiles need only n - 1 gaps, so one spacing is added to the length first. Length 34 with
    // tile 16 and spacing 2 gives 36 / 18 = 2; without the addition the second tile would be lost.
    return rt::toInt((length + spacing) / (tile + spacing));
}

} // namespace

PxTileFrames::PxTileFrames(rt::MakeToken token, std::shared_ptr<PxGraphic> parent, PxPoint* border)
    : PxFramesCollection(token, std::move(parent), PxFrameCollectionType::TILES, border)
{
}

std::shared_ptr<PxTileFrames> PxTileFrames::fromGraphic(const std::shared_ptr<PxGraphic>& graphic,
                                                        PxPoint* tileSize, PxRect* region,
                                                        PxPoint* tileSpacing)
{
    if (!graphic || !tileSize)
        return nullptr;
    // On a match nothing is taken over, so size, region and spacing all stay the caller's to give
    // back.
    if (auto found = findFrame(graphic, tileSize, region, nullptr, tileSpacing, nullptr))
        return found;
    if (region == nullptr)
        region = PxRect::get(0, 0, graphic->width, graphic->height);
    else
    {
        if (region->width == 0)
            region->width = graphic->width - region->x;
        if (region->height == 0)
            region->height = graphic->height - region->y;
    }
    if (tileSpacing == nullptr)
        tileSpacing = PxPoint::get(0, 0);
    // From here on the set owns region, tile size and spacing, and returns them in destroy or its
    // destructor. The rounding below therefore changes the very objects the caller passed in.
    auto set = rt::make<PxTileFrames>(graphic);
    set->region = region;
    set->tileSize = tileSize;
    set->tileSpacing = tileSpacing;
    region->set(std::floor(region->x), std::floor(region->y), std::floor(region->width),
                std::floor(region->height));
    floorPoint(tileSpacing);
    floorPoint(tileSize);
    const double stepX = tileSize->get_x() + tileSpacing->get_x();
    const double stepY = tileSize->get_y() + tileSpacing->get_y();
    set->numRows = countTiles(tileSize->get_y(), region->height, tileSpacing->get_y());
    set->numCols = countTiles(tileSize->get_x(), region->width, tileSpacing->get_x());
    // Every tile takes its own pooled rectangle because its frame keeps it. The tiles carry no
    // name, so pushFrame appends each one and the list index matches the grid. With tile 16 and
    // spacing 2, column 3 starts 54 to the right of the region's x.
    for (int32_t r = 0; r < set->numRows; ++r)
        for (int32_t c = 0; c < set->numCols; ++c)
            set->addSpriteSheetFrame(PxRect::get(region->x + c * stepX, region->y + r * stepY,
                                                 tileSize->get_x(), tileSize->get_y()));
    return set;
}

std::shared_ptr<PxTileFrames> PxTileFrames::fromFrame(const std::shared_ptr<PxFrame>& frame,
                                                      PxPoint* tileSize, PxPoint* tileSpacing)
{
    if (!frame || !frame->frame || !tileSize)
        return nullptr;
    if (auto found = findFrame(frame->parent, tileSize, nullptr, frame.get(), tileSpacing, nullptr))
        return found;
    if (tileSpacing == nullptr)
        tileSpacing = PxPoint::get(0, 0);
    auto set = rt::make<PxTileFrames>(frame->parent);
    set->atlasFrame = frame;
    // The copy lets a later request for the same frame match in equals, and gives the set a
    // rectangle of its own to return to the pool.
    set->region = PxRect::get()->copyFrom(frame->frame);
    set->tileSize = tileSize;
    set->tileSpacing = tileSpacing;
    floorPoint(tileSpacing);
    floorPoint(tileSize);
    const double stepX = tileSize->get_x() + tileSpacing->get_x();
    const double stepY = tileSize->get_y() + tileSpacing->get_y();
    // The grid covers the untrimmed picture, not the stored rectangle, so trimmed margins still
    // count as tile area.
    set->numRows = countTiles(tileSize->get_y(), frame->sourceSize->get_y(), tileSpacing->get_y());
    set->numCols = countTiles(tileSize->get_x(), frame->sourceSize->get_x(), tileSpacing->get_x());
    // One rectangle in the frame's source space serves all tiles, since subFrameTo leaves it with
    // the caller.
    PxRect* scratch = PxRect::get(0, 0, tileSize->get_x(), tileSize->get_y());
    for (int32_t r = 0; r < set->numRows; ++r)
        for (int32_t c = 0; c < set->numCols; ++c)
        {
            scratch->x = c * stepX;
            scratch->y = r * stepY;
            set->pushFrame(frame->subFrameTo(scratch));
        }
    scratch->put();
    return set;
}

std::shared_ptr<PxTileFrames> PxTileFrames::fromRectangle(const GraphicSource& source, PxPoint* tileSize,
                                                          PxRect* region, PxPoint* tileSpacing)
{
    auto graphic = BitmapFrontEnd::instance().add(source);
    if (!graphic)
        return nullptr;
    return fromGraphic(graphic, tileSize, region, tileSpacing);
}

std::shared_ptr<PxTileFrames> PxTileFrames::fromBitmapAddSpacesAndBorders(const GraphicSource& source,
                                                                          PxPoint* tileSize,
                                                                          PxPoint* tileSpacing,
                                                                          PxPoint* border, PxRect* region)
{
    auto graphic = BitmapFrontEnd::instance().add(source);
    if (!graphic || !graphic->bitmap || !tileSize)
        return nullptr;
    const std::string key = BitmapFrontEnd::instance().getKeyWithSpacesAndBorders(
        graphic->key.value_or("null"), tileSize, tileSpacing, border, region);
    auto spaced = BitmapFrontEnd::instance().get(key);
    if (!spaced)
    {
        auto bitmap =
            PxBitmapDataUtil::addSpacesAndBorders(graphic->bitmap, tileSize, tileSpacing, border, region);
        spaced = BitmapFrontEnd::instance().add(bitmap, false, key);
    }
    // Each tile in the prepared bitmap has the border on both sides: tile 16 with border 2 is cut
    // as 20, and addTileBorder brings it back to 16.
    const double borderX = border ? 2 * rt::toInt(border->get_x()) : 0;
    const double borderY = border ? 2 * rt::toInt(border->get_y()) : 0;
    PxPoint* outerSize = PxPoint::get(tileSize->get_x() + borderX, tileSize->get_y() + borderY);
    auto tiles = fromGraphic(spaced, outerSize, nullptr, tileSpacing);
    // A new set keeps this very object as its tile size; a set that was found has its own, so the
    // point returns to the pool.
    if (tiles && tiles->tileSize != outerSize)
        outerSize->put();
    if (tiles && border)
        return tiles->addTileBorder(border);
    return tiles;
}

std::shared_ptr<PxTileFrames>
PxTileFrames::fromFrameAddSpacesAndBorders(const std::shared_ptr<PxFrame>& frame, PxPoint* tileSize,
                                           PxPoint* tileSpacing, PxPoint* border)
{
    if (!frame)
        return nullptr;
    return fromBitmapAddSpacesAndBorders(frame->paint(), tileSize, tileSpacing, border, nullptr);
}

std::shared_ptr<PxTileFrames> PxTileFrames::fromFrames(const std::vector<std::shared_ptr<PxFrame>>& list)
{
    if (list.empty() || !list[0] || !list[0]->sourceSize)
        return nullptr;
    const auto& first = list[0];
    // All checks come before the set is made, since making it registers it with the graphic. A set
    // has one graphic and one tile size, so a single differing frame rejects the whole list.
    for (const auto& frame : list)
        if (!frame || frame->parent != first->parent || !frame->sourceSize ||
            !samePoint(frame->sourceSize, first->sourceSize))
            return nullptr;
    auto set = rt::make<PxTileFrames>(first->parent);
    set->ownsFrames = false;
    set->tileSize = PxPoint::get(first->sourceSize->get_x(), first->sourceSize->get_y());
    set->tileSpacing = PxPoint::get(0, 0);
    set->numRows = 1;
    set->numCols = static_cast<int32_t>(list.size());
    for (const auto& frame : list)
    {
        // Appended directly instead of through pushFrame, which would drop frames with a repeated
        // name and break the count in numCols. For a repeated name the hash keeps the last frame.
        set->frames.push_back(frame);
        if (frame->name)
            set->framesHash[*frame->name] = frame;
    }
    return set;
}

std::shared_ptr<PxTileFrames> PxTileFrames::fromAtlasByPrefix(const std::shared_ptr<PxAtlasFrames>& atlas,
                                                              const std::string& prefix)
{
    if (!atlas)
        return nullptr;
    std::vector<std::shared_ptr<PxFrame>> list;
    for (const auto& frame : atlas->frames)
        if (frame && frame->name && frame->name->starts_with(prefix))
            list.push_back(frame);
    if (list.empty())
        return nullptr;
    const std::string& firstName = *list[0]->name;
    // The text from the first dot after the prefix on is the postfix, measured on the first match
    // and used for the whole list. With prefix walk, the name walk12.png has its dot at 6 and a
    // postfix of 4, so sort compares 12.
    const size_t dot = firstName.find('.', prefix.size());
    const size_t postfix = dot == std::string::npos ? 0 : firstName.size() - dot;
    PxFrame::sort(list, static_cast<int32_t>(prefix.size()), static_cast<int32_t>(postfix));
    return fromFrames(list);
}

std::shared_ptr<PxTileFrames> PxTileFrames::combineTileSets(const std::vector<GraphicSource>& bitmaps,
                                                            const PxPoint* tileSize, const PxPoint* spacing,
                                                            const PxPoint* border)
{
    if (!tileSize)
        return nullptr;
    std::vector<std::shared_ptr<PxTileFrames>> sets;
    for (const auto& source : bitmaps)
    {
        // Each source gets its own size point, because a newly made set keeps it; the caller's
        // tileSize is only read.
        PxPoint* size = PxPoint::get(tileSize->get_x(), tileSize->get_y());
        auto set = fromRectangle(source, size);
        if (!set || set->tileSize != size)
            size->put();
        // A source that failed is kept as null, which makes combineTileFrames refuse the whole
        // request.
        sets.push_back(set);
    }
    return combineTileFrames(sets, spacing, border);
}

std::shared_ptr<PxTileFrames>
PxTileFrames::combineTileFrames(const std::vector<std::shared_ptr<PxTileFrames>>& tileSets,
                                const PxPoint* spacing, const PxPoint* border)
{
    if (tileSets.empty())
        return nullptr;
    for (const auto& set : tileSets)
        if (!set || !set->alive)
            return nullptr;
    const auto first = tileSets[0]->getByIndex(0);
    if (!first || !first->sourceSize)
        return nullptr;
    const int32_t tileWidth = rt::toInt(first->sourceSize->get_x());
    const int32_t tileHeight = rt::toInt(first->sourceSize->get_y());
    const int32_t spaceX = spacing ? rt::toInt(spacing->get_x()) : 0;
    const int32_t spaceY = spacing ? rt::toInt(spacing->get_y()) : 0;
    const int32_t borderX = border ? rt::toInt(border->get_x()) : 0;
    const int32_t borderY = border ? rt::toInt(border->get_y()) : 0;
    // A cell is a tile, sized after the first frame of the first set, plus its border on both
    // sides. Spacing is left out because it lies only between cells.
    const int64_t cellWidth = int64_t(tileWidth) + 2 * int64_t(borderX);
    const int64_t cellHeight = int64_t(tileHeight) + 2 * int64_t(borderY);
    if (cellWidth <= 0 || cellHeight <= 0 || spaceX < 0 || spaceY < 0)
        return nullptr;
    // Counted wide: a sum too large for any bitmap is refused below instead of wrapping.
    int64_t area = 0;
    for (const auto& set : tileSets)
        area += int64_t(std::max(set->numCols, 0)) * cellWidth * std::max(set->numRows, 0) * cellHeight;
    if (area <= 0 || area > displaykit::BitmapData::MAX_PIXELS)
        return nullptr;
    // At least one column: a single tile wider than high would otherwise give none.
    const int64_t numCols =
        std::max<int64_t>(1, static_cast<int64_t>(std::sqrt(double(area)) / double(cellWidth)));
    // Aims at a roughly square sheet. Eight tiles of 16 by 16 have area 2048; its root 45.25 holds
    // 2 columns, and 2048 / (16 * 2 * 16) gives 4 rows, a bitmap 32 by 64. Rounding up leaves room
    // for an incomplete last row.
    const int64_t numRows =
        static_cast<int64_t>(std::ceil(double(area) / double(cellHeight * numCols * cellWidth)));
    const int64_t width = numCols * cellWidth + (numCols - 1) * spaceX;
    const int64_t height = numRows * cellHeight + (numRows - 1) * spaceY;
    // Spacing and rounding up can push the sheet past the limits although the bare area passed, so
    // the final sides are checked before they are narrowed to 32 bits.
    if (width > displaykit::BitmapData::MAX_SIDE || height > displaykit::BitmapData::MAX_SIDE ||
        width * height > displaykit::BitmapData::MAX_PIXELS)
        return nullptr;
    auto bitmap =
        displaykit::BitmapData::create(static_cast<int32_t>(width), static_cast<int32_t>(height), true, 0);
    auto graphic = BitmapFrontEnd::instance().add(bitmap);
    auto result = rt::make<PxTileFrames>(graphic);
    result->region = PxRect::get(0, 0, double(width), double(height));
    result->tileSize = PxPoint::get(tileWidth, tileHeight);
    result->tileSpacing = PxPoint::get(spaceX, spaceY);
    result->numCols = static_cast<int32_t>(numCols);
    result->numRows = static_cast<int32_t>(numRows);
    displaykit::Point cursor(borderX, borderY);
    for (const auto& set : tileSets)
        for (const auto& frame : set->frames)
        {
            if (!frame)
                continue;
            frame->paint(bitmap, &cursor, true);
            // The objects are taken from the pool anew for each tile, as addAtlasFrame takes them
            // over; without a name it adds a frame every time.
            result->addAtlasFrame(PxRect::get(cursor.x, cursor.y, tileWidth, tileHeight),
                                  PxPoint::get(tileWidth, tileHeight), PxPoint::get(0, 0));
            cursor.x += double(cellWidth + spaceX);
            // The step past the last column lands at or beyond the bitmap's width. With 2 columns
            // of 18, border 1 and no spacing, x runs 1, 19, 37 against a width of 36 and returns
            // to 1.
            if (cursor.x >= bitmap->width())
            {
                cursor.x = borderX;
                cursor.y += double(cellHeight + spaceY);
            }
        }
    PxBitmapDataUtil::copyBorderPixels(bitmap, tileWidth, tileHeight, spaceX, spaceY, borderX, borderY,
                                       result->numCols, result->numRows);
    return result;
}

std::shared_ptr<PxTileFrames> PxTileFrames::findFrame(const std::shared_ptr<PxGraphic>& graphic,
                                                      const PxPoint* tileSize, const PxRect* region,
                                                      const PxFrame* atlasFrame, const PxPoint* tileSpacing,
                                                      const PxPoint* border)
{
    if (!graphic)
        return nullptr;
    for (const auto& collection : graphic->getFramesCollections(PxFrameCollectionType::TILES))
    {
        auto set = std::dynamic_pointer_cast<PxTileFrames>(collection);
        if (set && set->alive && set->equals(tileSize, region, atlasFrame, tileSpacing, border))
            return set;
    }
    return nullptr;
}

bool PxTileFrames::equals(const PxPoint* size, const PxRect* r, const PxFrame* frame, const PxPoint* spacing,
                          const PxPoint* b) const
{
    // Sets made by fromFrames have neither a region nor a source frame, so findFrame never hands
    // them out.
    if (!region && !atlasFrame)
        return false;
    // A given frame overrides the region argument. A missing region, spacing or border falls back
    // to the whole bitmap or zero, so an omitted argument matches a set made with the defaults.
    if (frame)
        r = frame->frame;
    PxRect whole(0, 0, parent ? parent->width : 0, parent ? parent->height : 0);
    if (!r)
        r = &whole;
    PxPoint zero(0, 0);
    if (!spacing)
        spacing = &zero;
    if (!b)
        b = &zero;
    // The source frame is compared by identity: a set cut straight from the graphic does not match
    // a request for a frame, even with an equal rectangle.
    return atlasFrame.get() == frame && sameRect(region, r) && samePoint(tileSize, size) &&
           samePoint(tileSpacing, spacing) && samePoint(border, b);
}

std::shared_ptr<PxFrame> PxTileFrames::getByTilePosition(int32_t columnIndex, int32_t rowIndex) const
{
    // Tiles are stored row by row: column 2 of row 3 in a set with 5 columns is index 17.
    // getByIndex turns an index outside the list into null.
    return getByIndex(rt::add32(rt::mul32(rowIndex, numCols), columnIndex));
}

std::shared_ptr<PxFramesCollection> PxTileFrames::addBorder(PxPoint* b)
{
    return addTileBorder(b);
}

std::shared_ptr<PxTileFrames> PxTileFrames::addTileBorder(PxPoint* b)
{
    if (!border || !tileSize)
        return nullptr;
    // Borders add up while the tile shrinks on both sides: tile 20 without border and a b of 2
    // give tile 16 with border 2. The new set takes over both points; on a match they go back to
    // the pool.
    PxPoint* total = PxPoint::get(border->get_x() + b->get_x(), border->get_y() + b->get_y());
    PxPoint* innerSize = PxPoint::get(tileSize->get_x() - 2 * b->get_x(), tileSize->get_y() - 2 * b->get_y());
    if (auto found = findFrame(parent, innerSize, region, atlasFrame.get(), tileSpacing, total))
    {
        innerSize->put();
        total->put();
        return found;
    }
    auto set = rt::make<PxTileFrames>(parent, total);
    // Region and spacing are copied, since each set returns its own to the pool; the source frame
    // is shared.
    set->region = region ? PxRect::get()->copyFrom(region) : nullptr;
    set->tileSize = innerSize;
    set->atlasFrame = atlasFrame;
    set->tileSpacing =
        tileSpacing ? PxPoint::get(tileSpacing->get_x(), tileSpacing->get_y()) : PxPoint::get(0, 0);
    set->numRows = numRows;
    set->numCols = numCols;
    for (const auto& frame : frames)
        set->pushFrame(frame->setBorderTo(b));
    return set;
}

PxTileFrames::~PxTileFrames()
{
    // The base destructor returns the border afterwards. This also runs after destroy, so both
    // store what put returns over the member.
    region = PxDestroyUtil::put(region);
    tileSize = PxDestroyUtil::put(tileSize);
    tileSpacing = PxDestroyUtil::put(tileSpacing);
}

void PxTileFrames::destroy()
{
    if (!ownsFrames)
    {
        // Emptying both containers first leaves the base destroy no frames to destroy, so borrowed
        // frames survive in the collections they came from.
        frames.clear();
        framesHash.clear();
    }
    PxFramesCollection::destroy();
    atlasFrame.reset();
    region = PxDestroyUtil::put(region);
    tileSize = PxDestroyUtil::put(tileSize);
    tileSpacing = PxDestroyUtil::put(tileSpacing);
}

} // namespace pxl
