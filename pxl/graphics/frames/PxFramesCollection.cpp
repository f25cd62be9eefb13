/*
 * Keeps the frames of one graphic in a list, with a lookup by name beside it, and builds new
 * frames from plain rectangles or atlas data. The sprite sheet and atlas builders clip their
 * rectangle with checkFrame, fill in a frame and hand it to pushFrame, which catches duplicate
 * names and has the matrices computed. Empty frames go straight into the list. List and hash share
 * ownership of a named frame, so destroy has to empty both.
 */
#include "pxl/graphics/frames/PxFramesCollection.h"

#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/util/LabelValuePair.h"
#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/PxStringUtil.h"
#include "runtime/Error.h"
#include "runtime/Make.h"

namespace pxl
{

PxFramesCollection::PxFramesCollection(rt::MakeToken, std::shared_ptr<PxGraphic> parent,
                                       std::optional<PxFrameCollectionType> type, PxPoint* border)
    : parent(std::move(parent)), type(std::move(type)), border(border ? border : PxPoint::get(0, 0))
{
}

PxFramesCollection::~PxFramesCollection()
{
    border = PxDestroyUtil::put(border);
}

void PxFramesCollection::init()
{
    // shared_from_this works only once a shared_ptr owns the object, so registration cannot happen
    // in the constructor.
    if (parent)
        parent->addFrameCollection(shared_from_this());
}

std::shared_ptr<PxFrame> PxFramesCollection::getByName(const std::string& name) const
{
    auto it = framesHash.find(name);
    return it == framesHash.end() ? nullptr : it->second;
}

std::shared_ptr<PxFrame> PxFramesCollection::getByIndex(int32_t index) const
{
    if (index < 0 || index >= get_numFrames())
        return nullptr;
    return frames[static_cast<size_t>(index)];
}

int32_t PxFramesCollection::getIndexByName(const std::optional<std::string>& name) const
{
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i] && frames[i]->name == name)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t PxFramesCollection::getFrameIndex(const PxFrame* frame) const
{
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].get() == frame)
            return static_cast<int32_t>(i);
    return -1;
}

std::shared_ptr<PxFrame> PxFramesCollection::pushFrame(std::shared_ptr<PxFrame> frame)
{
    // The name is checked before anything changes, so a rejected frame leaves list and hash as
    // they were. Callers must go on with the returned frame, not the one they passed.
    if (frame->name)
    {
        auto it = framesHash.find(*frame->name);
        if (it != framesHash.end())
            return it->second;
    }
    frames.push_back(frame);
    // Needs the rectangle and offset in place, so the builders set them before they push.
    frame->cacheFrameMatrix();
    if (frame->name)
        framesHash[*frame->name] = frame;
    return frame;
}

std::shared_ptr<PxFrame> PxFramesCollection::addEmptyFrame(PxRect* size)
{
    auto frame = rt::make<PxFrame>(parent);
    frame->type = PxFrameType::EMPTY;
    // The zero rectangle stands for no pixels; the requested size lives on in sourceSize, which
    // PxImageFrame::findEmptyFrame compares.
    frame->set_frame(PxRect::get(0, 0, 0, 0));
    frame->sourceSize->set(size->width, size->height);
    frames.push_back(frame);
    return frame;
}

std::shared_ptr<PxFrame> PxFramesCollection::addSpriteSheetFrame(PxRect* region)
{
    auto frame = rt::make<PxFrame>(parent);
    // set_frame keeps the region object itself and checkFrame clips it in place, so the size read
    // next is the clipped one: a region 32 wide at x 90 in a graphic 100 wide gives a source width
    // of 10.
    frame->set_frame(checkFrame(region));
    frame->sourceSize->set(region->width, region->height);
    frame->offset->set(0, 0);
    return pushFrame(frame);
}

std::shared_ptr<PxFrame> PxFramesCollection::addAtlasFrame(PxRect* frameRect, PxPoint* sourceSize,
                                                           PxPoint* offset,
                                                           const std::optional<std::string>& name,
                                                           int32_t angle, bool flipX, bool flipY)
{
    if (name)
    {
        auto it = framesHash.find(*name);
        if (it != framesHash.end())
        {
            // The caller handed over its pooled objects: give them back, as a new frame would.
            PxDestroyUtil::put(frameRect);
            PxDestroyUtil::put(sourceSize);
            PxDestroyUtil::put(offset);
            return it->second;
        }
    }
    auto frame = rt::make<PxFrame>(parent, angle, flipX, flipY);
    frame->name = name;
    // Copies the values into the frame's own points, so both arguments can go back to the pool
    // below. Here the source size comes from the caller and is not reduced by clipping.
    frame->sourceSize->set(sourceSize->get_x(), sourceSize->get_y());
    frame->offset->set(offset->get_x(), offset->get_y());
    frame->set_frame(checkFrame(frameRect, name));
    PxDestroyUtil::put(sourceSize);
    PxDestroyUtil::put(offset);
    return pushFrame(frame);
}

PxRect* PxFramesCollection::checkFrame(PxRect* frame, const std::optional<std::string>&) const
{
    const double w = parent ? parent->width : 0;
    const double h = parent ? parent->height : 0;
    auto bound = [](double v, double lo, double hi)
    {
        if (v < lo)
            v = lo;
        if (v > hi)
            v = hi;
        return v;
    };
    // Clamps both edges and derives the size from them. In a graphic 100 wide, x -5 with width 20
    // becomes x 0 with width 15, and x 120 becomes x 100 with width 0. Without a parent everything
    // collapses to 0.
    const double left = bound(frame->x, 0, w);
    const double top = bound(frame->y, 0, h);
    const double right = bound(frame->x + frame->width, 0, w);
    const double bottom = bound(frame->y + frame->height, 0, h);
    frame->set(left, top, right - left, bottom - top);
    return frame;
}

std::shared_ptr<PxFramesCollection> PxFramesCollection::addBorder(PxPoint*)
{
    throw rt::Error("To be overriden in subclasses");
}

std::string PxFramesCollection::toString() const
{
    std::vector<std::string> texts;
    for (const auto& frame : frames)
        texts.push_back(frame ? frame->toString() : "null");
    std::string list = "[";
    for (size_t i = 0; i < texts.size(); ++i)
        list += (i > 0 ? "," : "") + texts[i];
    list += "]";
    return PxStringUtil::getDebugString({LabelValuePair::weak("frames", list),
                                         LabelValuePair::weak("type", type ? type->toString() : "null")});
}

void PxFramesCollection::destroy()
{
    for (auto& frame : frames)
        PxDestroyUtil::destroy(frame);
    frames.clear();
    alive = false;
    border = PxDestroyUtil::put(border);
    framesHash.clear();
    parent.reset();
    type.reset();
}

} // namespace pxl
