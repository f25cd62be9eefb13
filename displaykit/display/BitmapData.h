#pragma once
#include "displaykit/display/BlendMode.h"
#include "displaykit/geom/ColorTransform.h"
#include "displaykit/geom/Matrix.h"
#include "displaykit/geom/Point.h"
#include "displaykit/geom/Rectangle.h"
#include "displaykit/render/PixelOps.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace hostkit
{
struct Image;
}

namespace displaykit
{

class DisplayObject;

// The pixels of a bitmap: its own, or memory lent to it (a window's surface) that it draws into but
// neither frees nor shares. A copy always holds pixels of its own.
class PixelStore
{
public:
    PixelStore() = default;
    PixelStore(size_t count, uint32_t fill) : own_(count, fill), data_(own_.data()), size_(count) {}
    explicit PixelStore(std::vector<uint32_t>&& pixels)
        : own_(std::move(pixels)), data_(own_.data()), size_(own_.size())
    {
    }
    PixelStore(uint32_t* lent, size_t count) : data_(lent), size_(count), lent_(true) {}
    PixelStore(const PixelStore& other)
        : own_(other.data_, other.data_ + other.size_), data_(own_.data()), size_(other.size_)
    {
    }
    PixelStore& operator=(const PixelStore&) = delete;

    uint32_t* data() { return data_; }
    const uint32_t* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool lent() const { return lent_; }
    uint32_t& operator[](size_t i) { return data_[i]; }
    uint32_t operator[](size_t i) const { return data_[i]; }
    uint32_t* begin() { return data_; }
    uint32_t* end() { return data_ + size_; }

private:
    std::vector<uint32_t> own_;
    uint32_t* data_ = nullptr;
    size_t size_ = 0;
    bool lent_ = false;
};

// Channel bits for copyChannel.
struct BitmapDataChannel
{
    static constexpr uint32_t RED = 1;
    static constexpr uint32_t GREEN = 2;
    static constexpr uint32_t BLUE = 4;
    static constexpr uint32_t ALPHA = 8;
};

// A CPU pixel store of 32-bit ARGB values with straight (not premultiplied) alpha.
//
// Rules every operation keeps:
// - reads outside the bitmap give 0; writes outside it are dropped; rectangles are clipped;
// - a bitmap that is not transparent keeps alpha 0xFF in every pixel;
// - coordinates given as doubles are truncated toward zero; NaN lands far outside and is dropped;
// - after dispose() the size reads 0 and every pixel operation throws rt::Error("Invalid BitmapData.").
// Each change moves version(), which the GL renderer compares to re-upload lazily.
class BitmapData : public std::enable_shared_from_this<BitmapData>
{
public:
    // The largest side and area accepted.
    static constexpr int32_t MAX_SIDE = 8191;
    static constexpr int64_t MAX_PIXELS = 16777215;

    // Throws rt::Error("Invalid BitmapData.") for a side of 0 or less or a size beyond the limits.
    BitmapData(int32_t width, int32_t height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    static std::shared_ptr<BitmapData> create(int32_t width, int32_t height, bool transparent = true,
                                              uint32_t fillColor = 0xFFFFFFFF)
    {
        return std::make_shared<BitmapData>(width, height, transparent, fillColor);
    }

    // An opaque bitmap that draws into width × height pixels it does not own (a window's surface, so a
    // frame drawn there needs no copy to be shown). The caller keeps them alive, and no other code
    // writes them, for as long as the bitmap is used; a clone of it copies them. The sizes must be
    // valid ones (see the constructor).
    static std::shared_ptr<BitmapData> over(uint32_t* pixels, int32_t width, int32_t height);
    // True for a bitmap made by over(): its pixels are lent.
    bool drawsIntoLentPixels() const { return store_->lent(); }

    // The PNG picture as a new bitmap (transparent when the picture has alpha); null when the bytes
    // are no readable picture or the picture is larger than a bitmap may be.
    static std::shared_ptr<BitmapData> fromBytes(std::string_view pngBytes);
    // Replaces this bitmap's size and pixels by the PNG picture; the transparency flag stays this
    // bitmap's. False, leaving the bitmap as it was, when the bytes are no readable picture or the
    // picture is too large.
    bool decodeImage(std::string_view pngBytes);

    int32_t get_width() const { return width_; }
    int32_t get_height() const { return height_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }
    bool disposed() const { return disposed_; }
    uint64_t version() const { return version_; }
    // Whether the pixels are still those of version v: changed neither since nor inside a lock, where
    // the version moves only at unlock. What a reader that keeps a version must ask.
    bool holdsVersion(uint64_t v) const { return version_ == v && !changedWhileLocked_; }
    // Names the pixels: two keys that are equal and known (id not 0) belong to bitmaps with the same
    // size and pixels, as a bitmap and its unchanged clone, or a whole plain copy of one, have. A
    // bitmap changed inside lock() has no known key until unlock.
    struct ContentKey
    {
        uint64_t id = 0;
        uint64_t version = 0;
        bool operator==(const ContentKey&) const = default;
    };
    ContentKey contentKey() const
    {
        if (changedWhileLocked_)
            return {};
        if (version_ == derivedAt_)
            return derivedKey_;
        return {id_, version_};
    }
    // Whether every pixel is known to have alpha 0xFF: always for a bitmap that is not transparent. A
    // transparent one is known opaque from an opaque fill of all its pixels (or its creation with an
    // opaque colour) on, for as long as each change keeps every alpha at 0xFF, as merging over it or
    // drawing over it in the normal blend mode does; a change that may lower an alpha, and any write
    // through mutableData(), end it. False may be said of a bitmap that happens to be opaque.
    bool knownOpaque() const { return !transparent_ || opaque_; }

    uint32_t getPixel(int32_t x, int32_t y) const { return getPixel32(x, y) & 0xFFFFFF; }
    uint32_t getPixel32(int32_t x, int32_t y) const;
    // Sets red, green and blue; alpha stays.
    void setPixel(int32_t x, int32_t y, uint32_t rgb);
    void setPixel32(int32_t x, int32_t y, uint32_t argb);
    // The rectangle's pixels row by row, 4 bytes each in A, R, G, B order.
    std::vector<uint8_t> getPixels(const Rectangle& rect) const;
    // Writes bytes in the getPixels order; throws rt::Error("End of file was encountered.") when they run
    // out before the rectangle is full (the pixels before that point are written).
    void setPixels(const Rectangle& rect, const std::vector<uint8_t>& bytes);
    void fillRect(const Rectangle& rect, uint32_t argb);
    // Copies a source rectangle to destPoint. With mergeAlpha the source is laid over the destination;
    // without it the pixels replace the destination's. An alpha bitmap multiplies the source alpha by its
    // own alpha at alphaPoint (offset like the source rectangle).
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                    const BitmapData* alphaBitmapData = nullptr, const Point* alphaPoint = nullptr,
                    bool mergeAlpha = false);
    // copyPixels(source, Rectangle(sx, sy, w, h), Point(dx, dy), nullptr, nullptr, true) for whole-number
    // positions: the entry for the engine's blit drawing. A whole 8 × 8 tile inside both bitmaps from a
    // source whose row kinds are made (on its second copy at one version, as for copyPixels) is merged
    // here, inline; anything else takes the general way. Throws rt::Error("Invalid BitmapData.") when
    // either bitmap is disposed.
    void mergePixels(const BitmapData& source, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx,
                     int32_t dy)
    {
        if (w == 8 && h == 8 && mergeClassifiedTile(source, sx, sy, dx, dy)) [[likely]]
            markChanged();
        else
            mergePixelsAnyWay(source, sx, sy, w, h, dx, dy);
    }
    void copyChannel(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                     uint32_t sourceChannel, uint32_t destChannel);
    void colorTransform(const Rectangle& rect, const ColorTransform& transform);
    // Draws a bitmap or a display object (with its children) through the matrix, colour transform, blend
    // mode and clip rectangle (in this bitmap's pixels). Smoothing picks bilinear over nearest sampling.
    void draw(const BitmapData& source, const Matrix* matrix = nullptr,
              const ColorTransform* colorTransform = nullptr, BlendMode blendMode = BlendMode::NORMAL,
              const Rectangle* clipRect = nullptr, bool smoothing = false);
    void draw(const DisplayObject& source, const Matrix* matrix = nullptr,
              const ColorTransform* colorTransform = nullptr, BlendMode blendMode = BlendMode::NORMAL,
              const Rectangle* clipRect = nullptr, bool smoothing = false);
    // Tests each source pixel (masked) against threshold (masked) with operation "<", "<=", ">", ">=",
    // "==" or "!="; matching pixels become color, others are copied from the source when copySource.
    // Returns the number of matching pixels. Another operation throws rt::Error.
    uint32_t threshold(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                       std::string_view operation, uint32_t threshold, uint32_t color = 0,
                       uint32_t mask = 0xFFFFFFFF, bool copySource = false);
    std::shared_ptr<BitmapData> clone() const;
    // Between lock and unlock, changes count as one: version() moves once, at unlock.
    void lock();
    void unlock();
    void dispose();

    // Direct access for renderers: row-major ARGB, width × height values.
    const uint32_t* data() const { return store_->data(); }
    // Writes through it may lower any alpha, so the bitmap is no longer knownOpaque(). The pointer is
    // this bitmap's own (a clone's shared pixels are copied first) until the next clone of it.
    uint32_t* mutableData()
    {
        own();
        opaque_ = false;
        return store_->data();
    }
    // Marks the pixels changed after a write through mutableData().
    void markChanged()
    {
        if (lockDepth_ > 0)
        {
            changedWhileLocked_ = true;
            // Its readers hear of a change at once, locked or not.
            if (watched_)
                ++watchEpoch_;
        }
        else
            moveVersion();
    }

    // A watched bitmap moves watchEpoch() at every change of its version too, so a reader that keeps
    // the versions of many watched bitmaps (a sprite's own frame copy, one per sprite) learns that
    // none of them has changed from that one number, without a look at each bitmap. Watching stays
    // on for the bitmap's life. Main thread only, as every change of a bitmap.
    void watch() { watched_ = true; }
    static uint64_t watchEpoch() { return watchEpoch_; }

protected:
    // An empty bitmap of 0 by 0 pixels with the given flags, for pictures compiled into the program:
    // their classes derive from BitmapData and decode their own pixels with decodeImage in their
    // constructor. Every read of it gives 0 until then.
    struct Empty
    {
    };
    BitmapData(Empty, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);

private:
    void adopt(hostkit::Image& image);
    void copyBlock(const uint32_t* src, size_t srcStride, bool srcTransparent, int64_t clipX, int64_t clipY,
                   int64_t dx, int64_t dy, int64_t w, int64_t h, const BitmapData* alphaBitmapData,
                   const Point* alphaPoint, bool mergeAlpha);
    void copyPixelsAnyWay(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                          const BitmapData* alphaBitmapData, const Point* alphaPoint, bool mergeAlpha);
    void copyWithinFromSnapshot(int64_t sx, int64_t sy, int64_t clipX, int64_t clipY, int64_t dx, int64_t dy,
                                int64_t w, int64_t h, const BitmapData* alphaBitmapData,
                                const Point* alphaPoint, bool mergeAlpha);
    void checkValid() const
    {
        if (disposed_) [[unlikely]]
            throwInvalid();
    }
    [[noreturn]] static void throwInvalid();
    uint32_t fix(uint32_t argb) const { return transparent_ ? argb : (argb | 0xFF000000u); }

    int32_t width_ = 0;
    int32_t height_ = 0;
    bool transparent_ = true;
    bool disposed_ = false;
    int lockDepth_ = 0;
    bool changedWhileLocked_ = false;
    // For a transparent bitmap: every pixel's alpha is known to be 0xFF (see knownOpaque).
    bool opaque_ = false;
    uint64_t version_ = 1;
    // Unique to this bitmap; with the version it names the pixels, unless they were taken whole from
    // another bitmap (by clone or a whole copy) at version derivedAt_ and have not changed since: then
    // they keep that bitmap's key.
    uint64_t id_ = newId();
    uint64_t derivedAt_ = 0;
    ContentKey derivedKey_;
    static uint64_t newId();
    bool watched_ = false;
    static inline uint64_t watchEpoch_ = 1;
    void moveVersion()
    {
        ++version_;
        if (watched_)
            ++watchEpoch_;
    }
    // The merge of a transparent source at whole-number positions over this bitmap; false when nothing
    // is left after clipping.
    bool mergeInts(const BitmapData& source, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx,
                   int32_t dy);
    void mergePixelsAnyWay(const BitmapData& source, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx,
                           int32_t dy);
    // The pixels. A clone shares them with its original (both marked shared_) until either writes:
    // every write goes through own() first, which gives the writer pixels of its own when another
    // bitmap still holds them. A bitmap without pixels (disposed, or a picture not decoded yet) holds
    // one empty store shared by all.
    std::shared_ptr<PixelStore> store_;
    mutable bool shared_ = false;
    void own()
    {
        if (shared_) [[unlikely]]
            unshare();
    }
    void unshare();
    static const std::shared_ptr<PixelStore>& emptyStore();
    // Per block of 8 pixels from x = 0, a column with each row's pixel::kindOfRun there, kindStride()
    // bytes apart (the height and 8 spare bytes, so eight rows are read as one word); made for
    // kindsVersion_ (which a single copy marks instead when it first asks, see copyPixels).
    mutable std::vector<uint8_t> blockKinds_;
    mutable uint64_t kindsVersion_ = 0;
    size_t kindStride() const { return size_t(height_) + 8; }
    const uint8_t* blockKinds() const;
    // Block kinds for pixels that bitmaps taken whole from one another (clones, whole copies) hold in
    // common: with the content key they were asked for or made at. A picture cloned anew each frame
    // from the same pixels is merged once per clone; through this record the second clone's merge
    // makes the kinds and every later clone's finds them.
    struct SharedKinds
    {
        ContentKey key;
        std::vector<uint8_t> kinds; // empty while only asked for
    };
    mutable std::shared_ptr<SharedKinds> sharedKinds_;
    // The record this bitmap and a bitmap taken whole from it share (made on first need).
    const std::shared_ptr<SharedKinds>& sharedKinds() const
    {
        if (!sharedKinds_)
            sharedKinds_ = std::make_shared<SharedKinds>();
        return sharedKinds_;
    }
    // The kinds for a merge from this bitmap by way of its shared record, or null (only marked as asked
    // for, as a first merge leaves them).
    const uint8_t* kindsThroughShared() const;
    // The merge of a whole 8 × 8 tile at (sx, sy) of a transparent source whose block kinds are made for
    // its version, to (dx, dy) inside this bitmap (so neither is disposed); false, doing nothing,
    // otherwise. Does not move the version.
    bool mergeClassifiedTile(const BitmapData& source, int32_t sx, int32_t sy, int32_t dx, int32_t dy)
    {
        if (!(pixel::tileFits(sx, source.width_) && pixel::tileFits(sy, source.height_) &&
              pixel::tileFits(dx, width_) && pixel::tileFits(dy, height_) && source.transparent_ &&
              &source != this && source.lockDepth_ == 0 && source.kindsVersion_ == source.version_))
            return false;
        own();
        pixel::overClassifiedTile8(store_->data() + size_t(dy) * size_t(width_) + size_t(dx), size_t(width_),
                                   source.store_->data() + size_t(sy) * size_t(source.width_) + size_t(sx),
                                   size_t(source.width_), source.blockKinds_.data(), source.kindStride(), sx,
                                   sy);
        return true;
    }
};

} // namespace displaykit
