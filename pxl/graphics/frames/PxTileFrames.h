#pragma once
#include "pxl/graphics/GraphicSource.h"
#include "pxl/graphics/frames/PxFramesCollection.h"
#include "runtime/Make.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pxl
{

class PxAtlasFrames;

// A grid of equal tiles cut from a graphic, a region of it, or one frame of another collection,
// with optional gaps between tiles; the tiles are `frames` in row order. Each factory first looks
// for a tile set with the same parameters among the graphic's registered ones. The factories take
// over the tile size, region and spacing objects given to them (and may floor them).
class PxTileFrames : public PxFramesCollection
{
public:
    explicit PxTileFrames(rt::MakeToken, std::shared_ptr<PxGraphic> parent, PxPoint* border = nullptr);

    static std::shared_ptr<PxTileFrames> fromGraphic(const std::shared_ptr<PxGraphic>& graphic,
                                                     PxPoint* tileSize, PxRect* region = nullptr,
                                                     PxPoint* tileSpacing = nullptr);
    static std::shared_ptr<PxTileFrames> fromFrame(const std::shared_ptr<PxFrame>& frame, PxPoint* tileSize,
                                                   PxPoint* tileSpacing = nullptr);
    static std::shared_ptr<PxTileFrames> fromRectangle(const GraphicSource& source, PxPoint* tileSize,
                                                       PxRect* region = nullptr,
                                                       PxPoint* tileSpacing = nullptr);
    static std::shared_ptr<PxTileFrames> fromBitmapAddSpacesAndBorders(const GraphicSource& source,
                                                                       PxPoint* tileSize,
                                                                       PxPoint* tileSpacing = nullptr,
                                                                       PxPoint* border = nullptr,
                                                                       PxRect* region = nullptr);
    static std::shared_ptr<PxTileFrames> fromFrameAddSpacesAndBorders(const std::shared_ptr<PxFrame>& frame,
                                                                      PxPoint* tileSize,
                                                                      PxPoint* tileSpacing = nullptr,
                                                                      PxPoint* border = nullptr);
    // A one-row set sharing the given frames; null unless they share graphic and source size.
    static std::shared_ptr<PxTileFrames> fromFrames(const std::vector<std::shared_ptr<PxFrame>>& frames);
    static std::shared_ptr<PxTileFrames> fromAtlasByPrefix(const std::shared_ptr<PxAtlasFrames>& frames,
                                                           const std::string& prefix);
    static std::shared_ptr<PxTileFrames> combineTileSets(const std::vector<GraphicSource>& bitmaps,
                                                         const PxPoint* tileSize,
                                                         const PxPoint* spacing = nullptr,
                                                         const PxPoint* border = nullptr);
    // Null for an empty list, a null entry or a first set without tiles.
    static std::shared_ptr<PxTileFrames>
    combineTileFrames(const std::vector<std::shared_ptr<PxTileFrames>>& tileSets,
                      const PxPoint* spacing = nullptr, const PxPoint* border = nullptr);
    static std::shared_ptr<PxTileFrames> findFrame(const std::shared_ptr<PxGraphic>& graphic,
                                                   const PxPoint* tileSize, const PxRect* region = nullptr,
                                                   const PxFrame* atlasFrame = nullptr,
                                                   const PxPoint* tileSpacing = nullptr,
                                                   const PxPoint* border = nullptr);

    std::shared_ptr<PxFrame> getByTilePosition(int32_t columnIndex, int32_t rowIndex) const;
    bool equals(const PxPoint* tileSize, const PxRect* region = nullptr, const PxFrame* atlasFrame = nullptr,
                const PxPoint* tileSpacing = nullptr, const PxPoint* border = nullptr) const;
    std::shared_ptr<PxFramesCollection> addBorder(PxPoint* border) override;
    std::shared_ptr<PxTileFrames> addTileBorder(PxPoint* border);
    void destroy() override;
    ~PxTileFrames() override;
    PxTileFrames(const PxTileFrames&) = delete;
    PxTileFrames& operator=(const PxTileFrames&) = delete;

    std::shared_ptr<PxFrame> atlasFrame;
    PxRect* region = nullptr;
    PxPoint* tileSize = nullptr;
    PxPoint* tileSpacing = nullptr;
    int32_t numRows = 0;
    int32_t numCols = 0;
    // False for a set made by fromFrames: its frames belong to the collection they came from.
    bool ownsFrames = true;
};

} // namespace pxl
