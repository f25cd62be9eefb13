/*
 * Ties a bitmap to a cache key and to what is derived from it: frames, a shader and a record of
 * where the pixels came from. Factories such as fromAssetKey work out a final key with
 * BitmapFrontEnd, return the graphic already stored under it, and otherwise pass new pixels to
 * createGraphic, which stores the result in the cache. Bitmaps enter a graphic through set_bitmap,
 * which keeps a count of holders per bitmap, shared by the whole program. destroy reads that count
 * to decide whether the pixels may be disposed, and a null frameCollections tells later calls that
 * the graphic is gone.
 */
#include "pxl/graphics/PxGraphic.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/utils/Assets.h"
#include "pxl/graphics/frames/PxAtlasFrames.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxFramesCollection.h"
#include "pxl/graphics/frames/PxImageFrame.h"
#include "pxl/graphics/tile/PxGraphicsShader.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/util/LabelValuePair.h"
#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/PxStringUtil.h"
#include "runtime/Make.h"

#include <unordered_map>

namespace pxl
{

namespace
{

// The table is keyed by address and does not keep a bitmap alive. release erases an entry at zero,
// so a later bitmap at the same address starts from nothing.
std::unordered_map<const displaykit::BitmapData*, int32_t>& holders()
{
    static std::unordered_map<const displaykit::BitmapData*, int32_t> counts;
    return counts;
}

// Builds the cache key of a picture painted from one frame: the parent graphic's key, or the text
// null without one, then the frame's name. A frame named run in a graphic keyed hero gives
// hero:run.
std::optional<std::string> keyOfFrame(const PxFrame& frame)
{
    const std::string parentKey = frame.parent && frame.parent->key ? *frame.parent->key : "null";
    if (frame.name)
        return parentKey + ":" + *frame.name;
    // An unnamed frame is told apart by its rectangle, with zeros where it has none, so two
    // unnamed frames of one parent covering the same area share a key.
    const PxRect* r = frame.frame;
    return parentKey + ":" +
           PxStringUtil::getDebugString(
               {LabelValuePair::weak("x", r ? r->x : 0), LabelValuePair::weak("y", r ? r->y : 0),
                LabelValuePair::weak("w", r ? r->width : 0), LabelValuePair::weak("h", r ? r->height : 0)});
}

} // namespace

// The registry must exist from the start, since a null one means a destroyed graphic. A null
// bitmap is allowed and leaves the size at 0 by 0.
PxGraphic::PxGraphic(std::optional<std::string> key, std::shared_ptr<displaykit::BitmapData> bitmap,
                     std::optional<bool> persist)
    : key(std::move(key)), persist(persist.value_or(defaultPersist))
{
    frameCollections = std::make_unique<decltype(frameCollections)::element_type>();
    if (bitmap)
        set_bitmap(std::move(bitmap));
}

// Gives up this graphic's count but leaves the disposing of pixels to destroy. After destroy held_
// is null, so the bitmap is not counted down twice.
PxGraphic::~PxGraphic()
{
    release(held_);
}

void PxGraphic::hold(const std::shared_ptr<displaykit::BitmapData>& b)
{
    // One graphic counts once for its bitmap, however often the same one is set.
    if (b == held_)
        return;
    // The answer is ignored: a replaced bitmap loses this graphic's count, but its pixels are not
    // disposed here.
    release(held_);
    held_ = b;
    if (b)
        ++holders()[b.get()];
}

// Takes one holder off. With two graphics on one bitmap, the first call brings 2 down to 1 and
// answers false; the second reaches 0, erases the entry and answers true. A null or uncounted
// bitmap also answers true, as no other holder is on record.
bool PxGraphic::release(const std::shared_ptr<displaykit::BitmapData>& b)
{
    if (!b)
        return true;
    auto it = holders().find(b.get());
    if (it == holders().end())
        return true;
    if (--it->second > 0)
        return false;
    holders().erase(it);
    return true;
}

void PxGraphic::set_bitmap(std::shared_ptr<displaykit::BitmapData> value)
{
    if (!value)
        return;
    // Counting comes before the move, which leaves value empty.
    hold(value);
    bitmap = std::move(value);
    width = bitmap->width();
    height = bitmap->height();
}

// Needs a graphic owned by a shared_ptr, because shared_from_this throws otherwise. The removal
// runs before the new count is stored, so code called from it still reads the old count.
int32_t PxGraphic::set_useCount(int32_t value)
{
    if (value < 1 && _destroyOnNoUse && !persist)
        BitmapFrontEnd::instance().remove(shared_from_this());
    _useCount = value;
    return _useCount;
}

bool PxGraphic::set_destroyOnNoUse(bool value)
{
    // Unlike set_useCount this also asks for a key: a graphic made outside the cache has none to
    // be removed by.
    if (value && _useCount < 1 && key && !persist)
        BitmapFrontEnd::instance().remove(shared_from_this());
    _destroyOnNoUse = value;
    return _destroyOnNoUse;
}

std::shared_ptr<PxImageFrame> PxGraphic::get_imageFrame()
{
    // A graphic given to the cache is itself (no unique copy asked): its whole-image frame is found or
    // made on it directly.
    if (!_imageFrame)
        _imageFrame =
            PxImageFrame::fromGraphic(shared_from_this(), PxRect::get(0, 0, bitmap ? bitmap->width() : 0,
                                                                      bitmap ? bitmap->height() : 0));
    return _imageFrame;
}

const std::shared_ptr<PxGraphicsShader>& PxGraphic::get_shader()
{
    // The frame collections go at destroy: a destroyed graphic makes no shader.
    if (!shader_ && frameCollections)
        shader_ = std::make_shared<PxGraphicsShader>();
    return shader_;
}

std::shared_ptr<PxAtlasFrames> PxGraphic::get_atlasFrames()
{
    return PxAtlasFrames::findFrame(shared_from_this());
}

// Files the collection under its type, starting a list when the type is new. One without a type,
// or one that arrives after destroy, is dropped silently.
void PxGraphic::addFrameCollection(const std::shared_ptr<PxFramesCollection>& collection)
{
    if (!collection || !collection->type || !frameCollections)
        return;
    (*frameCollections)[*collection->type].push_back(collection);
}

std::vector<std::shared_ptr<PxFramesCollection>>&
PxGraphic::getFramesCollections(const PxFrameCollectionType& type)
{
    // A destroyed graphic has no registry: it answers with an empty list that is never kept.
    static thread_local std::vector<std::shared_ptr<PxFramesCollection>> none;
    if (!frameCollections)
    {
        // Emptied at each request, because callers get a writable reference and may have added to
        // it.
        none.clear();
        return none;
    }
    // Asking for an unknown type enters an empty list in the map, so what the caller adds through
    // the reference is kept.
    return (*frameCollections)[type];
}

std::shared_ptr<PxFrame> PxGraphic::getEmptyFrame(PxPoint* size)
{
    auto frame = rt::make<PxFrame>(shared_from_this());
    frame->type = PxFrameType::EMPTY;
    frame->set_frame(PxRect::get(0, 0, 0, 0));
    // The numbers are copied before putWeak, so the frame does not depend on the point afterwards.
    // size must not be null.
    frame->sourceSize->set(size->get_x(), size->get_y());
    size->putWeak();
    return frame;
}

// Fetches the pixels again from their source. The class goes before the asset id, and a graphic
// with neither gets null.
std::shared_ptr<displaykit::BitmapData> PxGraphic::getBitmapFromSystem()
{
    std::shared_ptr<displaykit::BitmapData> result;
    if (assetsClass)
        result = assetsClass->create ? assetsClass->create(0, 0) : nullptr;
    else if (assetsKey && displaykit::Assets::exists(*assetsKey))
        result = displaykit::Assets::getBitmapData(*assetsKey, false);
    // A unique graphic has pixels of its own, so the fetched bitmap is cloned instead of being
    // shared with other users of the source.
    if (result && unique)
        result = result->clone();
    return result;
}

// When the source yields nothing the present bitmap stays, yet the mark is cleared, so onContext
// does not try again.
void PxGraphic::undump()
{
    auto fresh = getBitmapFromSystem();
    if (fresh)
        set_bitmap(fresh);
    isDumped = false;
}

void PxGraphic::onContext()
{
    if (isDumped)
        undump();
}

// Fetches new pixels whether or not isDumped is set; a graphic without a source keeps what it has.
void PxGraphic::onAssetsReload()
{
    if (get_canBeDumped())
        undump();
}

void PxGraphic::destroy()
{
    // Pixels another graphic still holds stay; the last holder disposes them.
    if (bitmap && release(held_))
        PxDestroyUtil::dispose(bitmap);
    // Reset after release has dropped the count, so the destructor finds nothing to drop. Clearing
    // the source records below makes get_canBeDumped false, and a later asset reload passes this
    // graphic by.
    held_.reset();
    shader_.reset();
    key.reset();
    assetsKey.reset();
    assetsClass.reset();
    _imageFrame.reset();
    if (frameCollections)
    {
        for (const auto& type : frameCollectionTypes)
        {
            auto it = frameCollections->find(type);
            if (it != frameCollections->end())
                PxDestroyUtil::destroyArray(&it->second);
        }
        frameCollections.reset();
        frameCollectionTypes.clear();
    }
}

// Factories

std::shared_ptr<PxGraphic> PxGraphic::createGraphic(std::shared_ptr<displaykit::BitmapData> bitmap,
                                                    std::optional<std::string> key, bool unique, bool cacheIt)
{
    // No search for an existing graphic happens here; callers that want one look under the key
    // first.
    bitmap = getBitmap(std::move(bitmap), unique);
    if (!cacheIt)
        return rt::make<PxGraphic>(std::nullopt, bitmap);
    auto graphic = rt::make<PxGraphic>(key, bitmap);
    // Remembered so that getBitmapFromSystem clones again when the pixels are fetched anew.
    graphic->unique = unique;
    BitmapFrontEnd::instance().addGraphic(graphic);
    return graphic;
}

std::shared_ptr<displaykit::BitmapData> PxGraphic::getBitmap(std::shared_ptr<displaykit::BitmapData> bitmap,
                                                             bool unique)
{
    if (unique && bitmap)
        return bitmap->clone();
    return bitmap;
}

std::shared_ptr<PxGraphic> PxGraphic::fromAssetKey(const std::string& source, bool unique,
                                                   std::optional<std::string> key, bool cacheIt)
{
    if (!cacheIt)
    {
        if (!displaykit::Assets::exists(source))
            return nullptr;
        auto bitmap = displaykit::Assets::getBitmapData(source, false);
        if (!bitmap)
            return nullptr;
        return createGraphic(bitmap, key, unique, false);
    }
    auto finalKey = BitmapFrontEnd::instance().generateKey(source, key, unique);
    // A hit is returned before the asset is looked at, so a cached graphic is found even if its
    // asset is no longer there.
    if (auto cached = BitmapFrontEnd::instance().get(finalKey))
        return cached;
    if (!displaykit::Assets::exists(source))
        return nullptr;
    auto bitmap = displaykit::Assets::getBitmapData(source, false);
    if (!bitmap)
        return nullptr;
    auto graphic = createGraphic(bitmap, finalKey, unique);
    graphic->assetsKey = source;
    return graphic;
}

std::shared_ptr<PxGraphic> PxGraphic::fromClass(const BitmapClass& source, bool unique,
                                                std::optional<std::string> key, bool cacheIt)
{
    if (!cacheIt)
        return createGraphic(source.create ? source.create(0, 0) : nullptr, key, unique, false);
    auto finalKey = BitmapFrontEnd::instance().generateKey(source.name, key, unique);
    if (auto cached = BitmapFrontEnd::instance().get(finalKey))
        return cached;
    // A class that yields no bitmap still gives a graphic, one without pixels.
    auto graphic = createGraphic(source.create ? source.create(0, 0) : nullptr, finalKey, unique);
    graphic->assetsClass = source;
    return graphic;
}

std::shared_ptr<PxGraphic> PxGraphic::fromBitmapData(std::shared_ptr<displaykit::BitmapData> source,
                                                     bool unique, std::optional<std::string> key,
                                                     bool cacheIt)
{
    if (!cacheIt)
        return createGraphic(source, key, unique, false);
    std::optional<std::string> assetsKey;
    std::optional<BitmapClass> assetsClass;
    // The bitmap may already belong to a cached graphic. That graphic's key becomes the base of
    // the new one, and its source records are copied so that the new graphic can reload its pixels
    // too.
    auto found = BitmapFrontEnd::instance().findKeyForBitmap(source.get());
    if (found)
    {
        if (auto holder = BitmapFrontEnd::instance().get(found))
        {
            assetsKey = holder->assetsKey;
            assetsClass = holder->assetsClass;
        }
    }
    auto finalKey = BitmapFrontEnd::instance().generateKey(found, key, unique);
    if (auto cached = BitmapFrontEnd::instance().get(finalKey))
        return cached;
    auto graphic = createGraphic(source, finalKey, unique);
    graphic->assetsKey = assetsKey;
    graphic->assetsClass = assetsClass;
    return graphic;
}

// Without unique the source itself is the answer and the key is ignored. With it, the result has
// cloned pixels and a key of its own but the same source records.
std::shared_ptr<PxGraphic> PxGraphic::fromGraphic(std::shared_ptr<PxGraphic> source, bool unique,
                                                  std::optional<std::string> key)
{
    if (!unique || !source)
        return source;
    auto finalKey = BitmapFrontEnd::instance().generateKey(source->key, key, true);
    auto graphic = createGraphic(source->bitmap, finalKey, true);
    graphic->assetsClass = source->assetsClass;
    graphic->assetsKey = source->assetsKey;
    BitmapFrontEnd::instance().addGraphic(graphic);
    return graphic;
}

std::shared_ptr<PxGraphic> PxGraphic::fromFrames(const std::shared_ptr<PxFramesCollection>& source,
                                                 bool unique, std::optional<std::string> key)
{
    return source ? fromGraphic(source->parent, unique, key) : nullptr;
}

std::shared_ptr<PxGraphic> PxGraphic::fromRectangle(int32_t width, int32_t height, uint32_t color,
                                                    bool unique, std::optional<std::string> key)
{
    // The colour is written as a signed number: 10 by 20 in 0xFFFFFFFF gives 10x20:-1.
    const std::string systemKey = std::to_string(width) + "x" + std::to_string(height) + ":" +
                                  std::to_string(static_cast<int32_t>(color));
    auto finalKey = BitmapFrontEnd::instance().generateKey(systemKey, key, unique);
    if (auto cached = BitmapFrontEnd::instance().get(finalKey))
        return cached;
    auto bitmap = displaykit::BitmapData::create(width, height, true, color);
    // The bitmap was created just above and has no other user, so no clone is asked for; unique
    // matters here for the key alone.
    return createGraphic(bitmap, finalKey);
}

std::shared_ptr<PxGraphic> PxGraphic::fromFrame(const std::shared_ptr<PxFrame>& source, bool unique,
                                                std::optional<std::string> key, bool cacheIt)
{
    if (!source)
        return nullptr;
    // The cache is searched even when cacheIt is false; that flag decides whether a newly painted
    // graphic is stored.
    auto finalKey = BitmapFrontEnd::instance().generateKey(keyOfFrame(*source), key, unique);
    if (auto cached = BitmapFrontEnd::instance().get(finalKey))
        return cached;
    auto bitmap = source->paint();
    auto graphic = createGraphic(bitmap, finalKey, unique, cacheIt);
    // The whole-image frame of the painted picture takes over the name of the frame it was painted
    // from.
    auto image = PxImageFrame::fromGraphic(graphic);
    if (image && image->get_frame())
        image->get_frame()->name = source->name;
    return graphic;
}

} // namespace pxl
