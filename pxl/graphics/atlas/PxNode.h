#pragma once
#include "pxl/util/IPxDestroyable.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pxl
{

class PxAtlas;
class PxImageFrame;
class PxPoint;
class PxRect;
class PxTileFrames;

// One node of a run-time atlas's packing tree: a rectangle of the atlas bitmap that is either split
// between up to two children, free space (an empty leaf) or one packed image (a filled leaf, also the
// handle the atlas gives back for that image). The atlas builds and tears down the tree; a node's own
// destroy never reaches its children or the atlas.
class PxNode : public IPxDestroyable
{
public:
    // Takes care of `rect` for its whole life. A missing key is the empty string.
    PxNode(PxRect* rect, PxAtlas* atlas, bool filled = false, const char* key = "", bool rotated = false);

    // Whether an image of this size fits, compared with the rectangle's unrounded size.
    bool canPlace(int32_t width, int32_t height) const;

    bool get_isEmpty() const { return !filled && !left && !right; }
    // The rectangle's values truncated towards zero.
    int32_t get_x() const;
    int32_t get_y() const;
    int32_t get_width() const;
    int32_t get_height() const;
    int32_t set_width(int32_t value);
    int32_t set_height(int32_t value);

    // The packed image of a filled node as a tile grid (inset by the border when one is given) or as
    // a one-frame collection; null for a node that holds no image.
    std::shared_ptr<PxTileFrames> getTileFrames(PxPoint* tileSize, PxPoint* tileSpacing = nullptr,
                                                PxPoint* border = nullptr);
    std::shared_ptr<PxImageFrame> getImageFrame();

    // Lets go of the key, the children, the rectangle and the atlas; the children are not destroyed
    // and the rectangle is not handed back to its pool. The node must not be used afterwards.
    void destroy() override;

    std::shared_ptr<PxNode> left;  // top or left part after a division; the old root in a wrapping root
    std::shared_ptr<PxNode> right; // the remaining part, or none
    PxRect* rect;
    std::string key;
    bool filled;
    PxAtlas* atlas;
    bool rotated; // stored turned by 90 degrees: the node's width is the image's height
};

} // namespace pxl
