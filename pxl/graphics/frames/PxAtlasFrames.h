#pragma once
#include "pxl/graphics/GraphicSource.h"
#include "pxl/graphics/frames/PxFramesCollection.h"
#include "runtime/Dynamic.h"
#include "runtime/Make.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pxl
{

// The named frames of a sprite sheet, read from a packing tool's description: Sparrow XML,
// TexturePacker JSON and XML, SpriteSheetPacker text and LibGDX atlas text. Each reader takes the
// image as a graphic source and the description as its text or the id of a text asset.
//
// The first description read for an image decides its frames: a reader meeting an atlas collection
// without border on the graphic returns it without reading. A new collection joins the graphic's
// registry only once its description was read without error; a malformed description throws
// rt::Error and leaves nothing behind. The text formats may describe several pages, each over its
// own picture: a reader is given one, so it reads the first page and traces that it left the rest.
class PxAtlasFrames : public PxFramesCollection
{
public:
    explicit PxAtlasFrames(rt::MakeToken, std::shared_ptr<PxGraphic> parent, PxPoint* border = nullptr);

    std::shared_ptr<PxFramesCollection> addBorder(PxPoint* border) override;
    std::shared_ptr<PxAtlasFrames> addAtlasBorder(PxPoint* border);

    // The first atlas collection of the graphic with this border (each coordinate within 1e-7).
    static std::shared_ptr<PxAtlasFrames> findFrame(const std::shared_ptr<PxGraphic>& graphic,
                                                    const PxPoint* border = nullptr);

    static std::shared_ptr<PxAtlasFrames> fromSparrow(const GraphicSource& source,
                                                      const std::optional<std::string>& description);
    static std::shared_ptr<PxAtlasFrames>
    fromTexturePackerJson(const GraphicSource& source, const std::optional<std::string>& description);
    static std::shared_ptr<PxAtlasFrames> fromTexturePackerJson(const GraphicSource& source,
                                                                const std::string& description)
    {
        return fromTexturePackerJson(source, std::optional<std::string>(description));
    }
    static std::shared_ptr<PxAtlasFrames> fromTexturePackerJson(const GraphicSource& source,
                                                                const char* description)
    {
        return fromTexturePackerJson(source,
                                     description ? std::optional<std::string>(description) : std::nullopt);
    }
    // The description already parsed.
    static std::shared_ptr<PxAtlasFrames> fromTexturePackerJson(const GraphicSource& source,
                                                                const rt::Dynamic& description);
    static void texturePackerHelper(const std::optional<std::string>& frameName, const rt::Dynamic& frameData,
                                    PxAtlasFrames& frames);
    static std::shared_ptr<PxAtlasFrames> fromTexturePackerXml(const GraphicSource& source,
                                                               const std::optional<std::string>& description);
    static std::shared_ptr<PxAtlasFrames>
    fromSpriteSheetPacker(const GraphicSource& source, const std::optional<std::string>& description);
    static std::shared_ptr<PxAtlasFrames> fromLibGdx(const GraphicSource& source,
                                                     const std::optional<std::string>& description);

    // Two integers from one LibGDX line: between ":" and ",", and after ","; the array grows to two.
    static std::vector<int32_t>& getDimensions(const std::string& line, std::vector<int32_t>& dimensions);
};

} // namespace pxl
