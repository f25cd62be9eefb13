#pragma once
#include "pxl/graphics/frames/PxFrameCollectionType.h"
#include "pxl/util/IPxDestroyable.h"
#include "runtime/Make.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pxl
{

class PxFrame;
class PxGraphic;
class PxPoint;
class PxRect;

// The frames cut from one graphic, in order and by name. A collection joins its graphic's
// registry under its type when it is made (init), so a later request for the same frames finds it;
// destroy leaves it listed there, and the finders pass over destroyed collections. It owns its
// frames and its border point.
class PxFramesCollection : public IPxDestroyable, public std::enable_shared_from_this<PxFramesCollection>
{
public:
    // Takes over the border point; none means (0, 0). A null type joins no registry.
    PxFramesCollection(rt::MakeToken, std::shared_ptr<PxGraphic> parent,
                       std::optional<PxFrameCollectionType> type, PxPoint* border = nullptr);
    // Gives back the border point; the frames give back their own objects once nobody holds them.
    virtual ~PxFramesCollection();
    PxFramesCollection(const PxFramesCollection&) = delete;
    PxFramesCollection& operator=(const PxFramesCollection&) = delete;

    // Registers the collection with its graphic.
    void init();

    int32_t get_numFrames() const { return static_cast<int32_t>(frames.size()); }
    std::shared_ptr<PxFrame> getByName(const std::string& name) const;
    std::shared_ptr<PxFrame> getByIndex(int32_t index) const;
    // A missing name finds the first frame without one.
    int32_t getIndexByName(const std::optional<std::string>& name) const;
    int32_t getFrameIndex(const PxFrame* frame) const;

    // The first frame of a name wins: a later one is not added, and the holder is returned.
    std::shared_ptr<PxFrame> pushFrame(std::shared_ptr<PxFrame> frame);
    // Appended without name and without cached matrices; the size stays the caller's.
    std::shared_ptr<PxFrame> addEmptyFrame(PxRect* size);
    // Takes over the region as the new frame's rectangle.
    std::shared_ptr<PxFrame> addSpriteSheetFrame(PxRect* region);
    // Takes over the rectangle and gives the two points back to their pool, unless the name is
    // taken: then the frame holding it is returned and all three stay the caller's.
    std::shared_ptr<PxFrame> addAtlasFrame(PxRect* frame, PxPoint* sourceSize, PxPoint* offset,
                                           const std::optional<std::string>& name = std::nullopt,
                                           int32_t angle = 0, bool flipX = false, bool flipY = false);
    // Clips the rectangle in place to the graphic's bounds.
    PxRect* checkFrame(PxRect* frame, const std::optional<std::string>& name = std::nullopt) const;

    virtual std::shared_ptr<PxFramesCollection> addBorder(PxPoint* border);
    virtual std::string toString() const;
    void destroy() override;

    // Null once destroyed.
    std::vector<std::shared_ptr<PxFrame>>* get_frames() { return alive ? &frames : nullptr; }

    std::vector<std::shared_ptr<PxFrame>> frames;
    std::map<std::string, std::shared_ptr<PxFrame>> framesHash;
    std::shared_ptr<PxGraphic> parent;
    std::optional<PxFrameCollectionType> type;
    PxPoint* border = nullptr;
    // False after destroy: frames and the hash are then empty for good.
    bool alive = true;
};

} // namespace pxl
