#pragma once
#include "pxl/graphics/GraphicSource.h"
#include "pxl/graphics/frames/PxFramesCollection.h"
#include "runtime/Make.h"

namespace pxl
{

// A collection of one frame showing one region of a graphic (by default the whole bitmap). Shared:
// every factory first looks among the graphic's image collections for one that shows the same
// region (each value within 1e-7) with the same border.
class PxImageFrame : public PxFramesCollection
{
public:
    explicit PxImageFrame(rt::MakeToken, std::shared_ptr<PxGraphic> parent, PxPoint* border = nullptr);

    std::shared_ptr<PxFrame> get_frame() const { return frames.empty() ? nullptr : frames[0]; }
    bool equals(const PxRect* rect, const PxPoint* border) const;
    std::shared_ptr<PxFramesCollection> addBorder(PxPoint* border) override;
    std::shared_ptr<PxImageFrame> addImageBorder(PxPoint* border);

    static std::shared_ptr<PxImageFrame> findFrame(const std::shared_ptr<PxGraphic>& graphic,
                                                   const PxRect* rect, const PxPoint* border = nullptr);
    static std::shared_ptr<PxImageFrame> findEmptyFrame(const std::shared_ptr<PxGraphic>& graphic,
                                                        const PxRect* rect);
    // A new collection takes over the region as its frame's rectangle; a found one leaves it.
    static std::shared_ptr<PxImageFrame> fromGraphic(const std::shared_ptr<PxGraphic>& graphic,
                                                     PxRect* region = nullptr);
    static std::shared_ptr<PxImageFrame> fromFrame(const std::shared_ptr<PxFrame>& frame);
    static std::shared_ptr<PxImageFrame> fromRectangle(const GraphicSource& source, PxRect* region = nullptr);
    static std::shared_ptr<PxImageFrame> fromImage(const GraphicSource& source);
    static std::shared_ptr<PxImageFrame> fromEmptyFrame(const std::shared_ptr<PxGraphic>& graphic,
                                                        PxRect* rect);
    static std::shared_ptr<PxImageFrame>
    fromBitmapAddSpacesAndBorders(const GraphicSource& source, PxPoint* border, PxRect* region = nullptr);
    static std::shared_ptr<PxImageFrame> fromFrameAddSpacesAndBorders(const std::shared_ptr<PxFrame>& frame,
                                                                      PxPoint* border);
};

} // namespace pxl
