/*
 * Answers size questions about one rectangle of the atlas bitmap and publishes the image packed
 * there as tiles or as a single frame. Both publishing methods go through one lookup, which hands
 * the atlas bitmap to the bitmap front end, asks the atlas for its frames and searches them by the
 * node's key. They therefore depend on the atlas pointer and key that destroy() drops.
 */
#include "pxl/graphics/atlas/PxNode.h"

#include "pxl/PxG.h"
#include "pxl/graphics/atlas/PxAtlas.h"
#include "pxl/graphics/frames/PxAtlasFrames.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxImageFrame.h"
#include "pxl/graphics/frames/PxTileFrames.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/util/PxDestroyUtil.h"
#include "runtime/Number.h"

namespace pxl
{

// A null key is replaced first, because a std::string must not be built from a null pointer.
PxNode::PxNode(PxRect* rect, PxAtlas* atlas, bool filled, const char* key, bool rotated)
    : rect(rect), key(key ? key : ""), filled(filled), atlas(atlas), rotated(rotated)
{
}

bool PxNode::canPlace(int32_t width, int32_t height) const
{
    // An exact fit counts. A rectangle 63.5 wide refuses an image of 64, and get_width() reports
    // 63 for it.
    return rect->width >= width && rect->height >= height;
}

int32_t PxNode::get_x() const
{
    return rt::toInt(rect->x);
}
int32_t PxNode::get_y() const
{
    return rt::toInt(rect->y);
}
int32_t PxNode::get_width() const
{
    return rt::toInt(rect->width);
}
int32_t PxNode::get_height() const
{
    return rt::toInt(rect->height);
}

int32_t PxNode::set_width(int32_t value)
{
    rect->width = value;
    return value;
}

int32_t PxNode::set_height(int32_t value)
{
    rect->height = value;
    return value;
}

namespace
{
// The frame the atlas published for a node's image.
std::shared_ptr<PxFrame> frameOf(PxAtlas* atlas, const std::string& key)
{
    if (atlas == nullptr)
        return nullptr;
    if (PxG::bitmap)
        PxG::bitmap->add(atlas->bitmapData, false, atlas->name);
    auto collection = atlas->getAtlasFrames();
    if (!collection)
        return nullptr;
    // find() leaves the hash unchanged for an unknown key, where operator[] would add an empty
    // entry.
    auto it = collection->framesHash.find(key);
    return it == collection->framesHash.end() ? nullptr : it->second;
}
} // namespace

std::shared_ptr<PxTileFrames> PxNode::getTileFrames(PxPoint* tileSize, PxPoint* tileSpacing, PxPoint* border)
{
    auto frame = frameOf(atlas, key);
    if (!frame)
        return nullptr;
    auto tiles = PxTileFrames::fromFrame(frame, tileSize, tileSpacing);
    if (tiles && border)
        return tiles->addTileBorder(border);
    return tiles;
}

std::shared_ptr<PxImageFrame> PxNode::getImageFrame()
{
    auto frame = frameOf(atlas, key);
    return frame ? PxImageFrame::fromFrame(frame) : nullptr;
}

void PxNode::destroy()
{
    key.clear();
    left.reset();
    right.reset();
    rect = PxDestroyUtil::put(rect);
    atlas = nullptr;
}

} // namespace pxl
