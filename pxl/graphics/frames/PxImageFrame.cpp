/*
 * Finds or builds shared one-frame collections for a region of a graphic. The basic factories
 * search the graphic's registered image collections, return a match, and otherwise make a
 * collection and add its frame. Other sources first become a graphic through BitmapFrontEnd. The
 * bordered variants prepare a bitmap under a derived key, wrap the whole of it and pass the result
 * through addImageBorder.
 */
#include "pxl/graphics/frames/PxImageFrame.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/util/PxBitmapDataUtil.h"
#include "runtime/Make.h"

#include <cmath>

namespace pxl
{

namespace
{
constexpr double TOLERANCE = 0.0000001;

bool near(double a, double b)
{
    return std::abs(a - b) <= TOLERANCE;
}

} // namespace

PxImageFrame::PxImageFrame(rt::MakeToken token, std::shared_ptr<PxGraphic> parent, PxPoint* border)
    : PxFramesCollection(token, std::move(parent), PxFrameCollectionType::IMAGE, border)
{
}

bool PxImageFrame::equals(const PxRect* rect, const PxPoint* b) const
{
    // Compares only the stored rectangle and the border; angle, flips and source size play no
    // part. A destroyed collection has no frame and so equals nothing.
    auto frame = get_frame();
    if (!frame || !frame->frame || !border || !rect || !b)
        return false;
    const PxRect* f = frame->frame;
    return near(f->x, rect->x) && near(f->y, rect->y) && near(f->width, rect->width) &&
           near(f->height, rect->height) && near(border->get_x(), b->get_x()) &&
           near(border->get_y(), b->get_y());
}

std::shared_ptr<PxImageFrame> PxImageFrame::findFrame(const std::shared_ptr<PxGraphic>& graphic,
                                                      const PxRect* rect, const PxPoint* border)
{
    if (!graphic)
        return nullptr;
    PxPoint zero(0, 0);
    if (border == nullptr)
        border = &zero;
    for (const auto& collection : graphic->getFramesCollections(PxFrameCollectionType::IMAGE))
    {
        auto image = std::dynamic_pointer_cast<PxImageFrame>(collection);
        if (!image || !image->alive)
            continue;
        auto frame = image->get_frame();
        // Empty frames are left to findEmptyFrame, because their zero rectangle says nothing about
        // their size.
        if (frame && frame->type != PxFrameType::EMPTY && image->equals(rect, border))
            return image;
    }
    return nullptr;
}

std::shared_ptr<PxImageFrame> PxImageFrame::findEmptyFrame(const std::shared_ptr<PxGraphic>& graphic,
                                                           const PxRect* rect)
{
    if (!graphic)
        return nullptr;
    for (const auto& collection : graphic->getFramesCollections(PxFrameCollectionType::IMAGE))
    {
        auto image = std::dynamic_pointer_cast<PxImageFrame>(collection);
        if (!image || !image->alive)
            continue;
        auto frame = image->get_frame();
        // Sizes are compared exactly, without the tolerance used in equals, and the position of
        // the rectangle is ignored.
        if (frame && frame->type == PxFrameType::EMPTY && frame->sourceSize->get_x() == rect->width &&
            frame->sourceSize->get_y() == rect->height)
            return image;
    }
    return nullptr;
}

std::shared_ptr<PxImageFrame> PxImageFrame::fromGraphic(const std::shared_ptr<PxGraphic>& graphic,
                                                        PxRect* region)
{
    if (!graphic)
        return nullptr;
    // The rectangle for the search lives on the stack; a pooled one is taken only once a new
    // collection needs to own it.
    PxRect whole(0, 0, graphic->width, graphic->height);
    if (auto found = findFrame(graphic, region ? region : &whole))
        return found;
    auto collection = rt::make<PxImageFrame>(graphic);
    PxRect* rect = region;
    if (rect == nullptr)
        rect = PxRect::get(0, 0, graphic->width, graphic->height);
    else
    {
        // A zero size means up to the graphic's edge: x 30 in a graphic 100 wide gives width 70.
        // The caller's rectangle is changed in place.
        if (rect->width == 0)
            rect->width = graphic->width - rect->x;
        if (rect->height == 0)
            rect->height = graphic->height - rect->y;
    }
    collection->addSpriteSheetFrame(rect);
    return collection;
}

std::shared_ptr<PxImageFrame> PxImageFrame::fromFrame(const std::shared_ptr<PxFrame>& frame)
{
    if (!frame || !frame->frame)
        return nullptr;
    if (auto found = findFrame(frame->parent, frame->frame))
        return found;
    auto collection = rt::make<PxImageFrame>(frame->parent);
    // A copy is needed because addSpriteSheetFrame keeps and clips the rectangle it gets, while
    // this one still belongs to the given frame. The new frame starts unturned and unmirrored.
    collection->addSpriteSheetFrame(PxRect::get()->copyFrom(frame->frame));
    return collection;
}

std::shared_ptr<PxImageFrame> PxImageFrame::fromRectangle(const GraphicSource& source, PxRect* region)
{
    auto graphic = BitmapFrontEnd::instance().add(source);
    if (!graphic)
        return nullptr;
    return fromGraphic(graphic, region);
}

std::shared_ptr<PxImageFrame> PxImageFrame::fromImage(const GraphicSource& source)
{
    return fromRectangle(source, nullptr);
}

std::shared_ptr<PxImageFrame> PxImageFrame::fromEmptyFrame(const std::shared_ptr<PxGraphic>& graphic,
                                                           PxRect* rect)
{
    if (!graphic || !rect)
        return nullptr;
    if (auto found = findEmptyFrame(graphic, rect))
        return found;
    auto collection = rt::make<PxImageFrame>(graphic);
    collection->addEmptyFrame(rect);
    return collection;
}

std::shared_ptr<PxFramesCollection> PxImageFrame::addBorder(PxPoint* b)
{
    return addImageBorder(b);
}

std::shared_ptr<PxImageFrame> PxImageFrame::addImageBorder(PxPoint* b)
{
    auto frame = get_frame();
    if (!frame || !border)
        return nullptr;
    // Borders add up: 1 on this collection and 2 requested make a search for 3. The point goes
    // back to the pool on a match, otherwise the new collection takes it over.
    PxPoint* total = PxPoint::get(border->get_x() + b->get_x(), border->get_y() + b->get_y());
    if (auto found = findFrame(parent, frame->frame, total))
    {
        total->put();
        return found;
    }
    auto collection = rt::make<PxImageFrame>(parent, total);
    // Only the extra border is passed on, since the frame already reflects what was applied
    // before.
    collection->pushFrame(frame->setBorderTo(b));
    return collection;
}

std::shared_ptr<PxImageFrame> PxImageFrame::fromBitmapAddSpacesAndBorders(const GraphicSource& source,
                                                                          PxPoint* border, PxRect* region)
{
    auto graphic = BitmapFrontEnd::instance().add(source);
    if (!graphic || !graphic->bitmap)
        return nullptr;
    // The key is looked up first, so the bordered bitmap is built only when none is registered
    // under it.
    const std::string key = BitmapFrontEnd::instance().getKeyWithSpacesAndBorders(
        graphic->key.value_or("null"), nullptr, nullptr, border, region);
    auto bordered = BitmapFrontEnd::instance().get(key);
    if (!bordered)
    {
        auto bitmap =
            PxBitmapDataUtil::addSpacesAndBorders(graphic->bitmap, nullptr, nullptr, border, region);
        bordered = BitmapFrontEnd::instance().add(bitmap, false, key);
    }
    // The region was already used for the bitmap above, so the whole result is wrapped here. A
    // border is required, as addImageBorder reads it.
    auto whole = fromGraphic(bordered);
    return whole ? whole->addImageBorder(border) : nullptr;
}

std::shared_ptr<PxImageFrame>
PxImageFrame::fromFrameAddSpacesAndBorders(const std::shared_ptr<PxFrame>& frame, PxPoint* border)
{
    if (!frame)
        return nullptr;
    // Painting gives a bitmap of the frame's untrimmed size, so trimmed margins become part of the
    // bordered picture.
    return fromBitmapAddSpacesAndBorders(frame->paint(), border, nullptr);
}

} // namespace pxl
