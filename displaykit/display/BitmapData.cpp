#include "displaykit/display/BitmapData.h"

#include "displaykit/render/PixelOps.h"
#include "displaykit/render/SoftwareRenderer.h"
#include "hostkit/Image.h"
#include "runtime/Error.h"
#include "runtime/Number.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>

namespace displaykit
{

namespace
{
// A pixel span [x0, x1) × [y0, y1) with 64-bit ends, so huge or NaN inputs cannot overflow.
struct Span
{
    int64_t x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Truncation toward zero that saturates instead of wrapping, so a huge rectangle still covers the
// bitmap; NaN gives `nanValue`.
int64_t truncSat(double v, int64_t nanValue)
{
    constexpr double limit = 1099511627776.0; // 2^40
    if (std::isnan(v))
        return nanValue;
    return int64_t(std::clamp(v, -limit, limit)); // the conversion truncates toward zero
}

constexpr int64_t kFarAway = -(int64_t(1) << 42);

Span spanOf(const Rectangle& r)
{
    int64_t x = truncSat(r.x, kFarAway), y = truncSat(r.y, kFarAway);
    return {x, y, x + truncSat(r.width, 0), y + truncSat(r.height, 0)};
}

int64_t coord(double v)
{
    return truncSat(v, kFarAway);
}

Span clip(Span s, int64_t w, int64_t h)
{
    return {std::max<int64_t>(s.x0, 0), std::max<int64_t>(s.y0, 0), std::min(s.x1, w), std::min(s.y1, h)};
}

// Clips a copy of a w × h block from (sx, sy) in a source of sw × sh to (dx, dy) in a destination of
// dw × dh; false when nothing remains.
inline bool clipCopy(int64_t& sx, int64_t& sy, int64_t& dx, int64_t& dy, int64_t& w, int64_t& h, int64_t sw,
                     int64_t sh, int64_t dw, int64_t dh)
{
    auto fit = [&](int64_t& s, int64_t& d, int64_t& len, int64_t slim, int64_t dlim)
    {
        if (s < 0)
        {
            d -= s;
            len += s;
            s = 0;
        }
        if (d < 0)
        {
            s -= d;
            len += d;
            d = 0;
        }
        len = std::min({len, slim - s, dlim - d});
    };
    fit(sx, dx, w, sw, dw);
    fit(sy, dy, h, sh, dh);
    return w > 0 && h > 0;
}

constexpr int channelShift(uint32_t channel)
{
    switch (channel)
    {
    case BitmapDataChannel::RED:
        return 16;
    case BitmapDataChannel::GREEN:
        return 8;
    case BitmapDataChannel::BLUE:
        return 0;
    case BitmapDataChannel::ALPHA:
        return 24;
    default:
        return -1;
    }
}
} // namespace

BitmapData::BitmapData(int32_t width, int32_t height, bool transparent, uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent)
{
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE ||
        int64_t(width) * height > MAX_PIXELS)
        throw rt::Error("Invalid BitmapData.");
    store_ = std::make_shared<PixelStore>(size_t(width) * size_t(height), fix(fillColor));
    opaque_ = (fillColor >> 24) == 0xFF;
}

std::shared_ptr<BitmapData> BitmapData::over(uint32_t* pixels, int32_t width, int32_t height)
{
    if (!pixels || width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE ||
        int64_t(width) * height > MAX_PIXELS)
        throw rt::Error("Invalid BitmapData.");
    auto bitmap = std::shared_ptr<BitmapData>(new BitmapData(Empty{}, false, 0));
    bitmap->width_ = width;
    bitmap->height_ = height;
    bitmap->store_ = std::make_shared<PixelStore>(pixels, size_t(width) * size_t(height));
    bitmap->shared_ = false;
    return bitmap;
}

BitmapData::BitmapData(Empty, bool transparent, uint32_t fillColor)
    : transparent_(transparent), store_(emptyStore()), shared_(true)
{
    (void)fillColor; // there is no pixel to fill until a picture arrives
}

const std::shared_ptr<PixelStore>& BitmapData::emptyStore()
{
    // Never freed: bitmaps may outlive static destruction.
    static const auto* empty = new std::shared_ptr<PixelStore>(std::make_shared<PixelStore>());
    return *empty;
}

uint64_t BitmapData::newId()
{
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void BitmapData::unshare()
{
    if (store_.use_count() > 1)
        store_ = std::make_shared<PixelStore>(*store_);
    shared_ = false;
}

namespace
{
std::optional<hostkit::Image> decodeFitting(std::string_view pngBytes)
{
    auto image = hostkit::decodePng(pngBytes);
    if (!image || image->width <= 0 || image->height <= 0 || image->width > BitmapData::MAX_SIDE ||
        image->height > BitmapData::MAX_SIDE ||
        int64_t(image->width) * image->height > BitmapData::MAX_PIXELS)
        return std::nullopt;
    return image;
}
} // namespace

std::shared_ptr<BitmapData> BitmapData::fromBytes(std::string_view pngBytes)
{
    auto image = decodeFitting(pngBytes);
    if (!image)
        return nullptr;
    std::shared_ptr<BitmapData> bitmap(new BitmapData(Empty{}, image->transparent, 0));
    bitmap->adopt(*image);
    return bitmap;
}

bool BitmapData::decodeImage(std::string_view pngBytes)
{
    checkValid();
    auto image = decodeFitting(pngBytes);
    if (!image)
        return false;
    adopt(*image);
    return true;
}

void BitmapData::adopt(hostkit::Image& image)
{
    width_ = image.width;
    height_ = image.height;
    store_ = std::make_shared<PixelStore>(std::move(image.pixels));
    shared_ = false;
    PixelStore& pixels = *store_;
    if (!transparent_)
        for (uint32_t& p : pixels)
            p |= 0xFF000000u;
    opaque_ = std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
    markChanged();
}

void BitmapData::throwInvalid()
{
    throw rt::Error("Invalid BitmapData.");
}

uint32_t BitmapData::getPixel32(int32_t x, int32_t y) const
{
    checkValid();
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return (*store_)[size_t(y) * width_ + x];
}

void BitmapData::setPixel(int32_t x, int32_t y, uint32_t rgb)
{
    checkValid();
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    own();
    uint32_t& p = (*store_)[size_t(y) * width_ + x];
    p = fix((p & 0xFF000000u) | (rgb & 0xFFFFFF));
    markChanged();
}

void BitmapData::setPixel32(int32_t x, int32_t y, uint32_t argb)
{
    checkValid();
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    own();
    (*store_)[size_t(y) * width_ + x] = fix(argb);
    opaque_ = opaque_ && (argb >> 24) == 0xFF;
    markChanged();
}

std::vector<uint8_t> BitmapData::getPixels(const Rectangle& rect) const
{
    checkValid();
    Span s = clip(spanOf(rect), width_, height_);
    std::vector<uint8_t> out;
    if (s.empty())
        return out;
    out.reserve(size_t((s.x1 - s.x0) * (s.y1 - s.y0) * 4));
    for (int64_t y = s.y0; y < s.y1; ++y)
        for (int64_t x = s.x0; x < s.x1; ++x)
        {
            uint32_t p = (*store_)[size_t(y) * width_ + size_t(x)];
            out.insert(out.end(), {uint8_t(p >> 24), uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        }
    return out;
}

void BitmapData::setPixels(const Rectangle& rect, const std::vector<uint8_t>& bytes)
{
    checkValid();
    Span s = clip(spanOf(rect), width_, height_);
    if (s.empty())
        return;
    own();
    size_t i = 0;
    for (int64_t y = s.y0; y < s.y1; ++y)
        for (int64_t x = s.x0; x < s.x1; ++x)
        {
            if (i + 4 > bytes.size())
            {
                markChanged();
                throw rt::Error("End of file was encountered.");
            }
            uint32_t p = uint32_t(bytes[i]) << 24 | uint32_t(bytes[i + 1]) << 16 |
                         uint32_t(bytes[i + 2]) << 8 | bytes[i + 3];
            opaque_ = opaque_ && bytes[i] == 0xFF;
            (*store_)[size_t(y) * width_ + size_t(x)] = fix(p);
            i += 4;
        }
    markChanged();
}

void BitmapData::fillRect(const Rectangle& rect, uint32_t argb)
{
    checkValid();
    Span s = clip(spanOf(rect), width_, height_);
    if (s.empty())
        return;
    uint32_t v = fix(argb);
    const bool opaqueFill = (argb >> 24) == 0xFF;
    opaque_ = opaqueFill && (opaque_ || (s.x0 == 0 && s.y0 == 0 && s.x1 == width_ && s.y1 == height_));
    // One row by hand, the others copied from it: the library copy is much faster than a fill loop.
    own();
    uint32_t* first = store_->data() + s.y0 * width_ + s.x0;
    const size_t n = size_t(s.x1 - s.x0);
    std::fill_n(first, n, v);
    for (int64_t y = s.y0 + 1; y < s.y1; ++y)
        std::memcpy(first + (y - s.y0) * width_, first, n * 4);
    markChanged();
}

namespace
{
// A double read on its own. Callers have just written the rectangle and point field by field, and a
// read of two fields at once (which the compiler would otherwise make) waits until both writes have
// reached the cache, far longer than reads served from the writes themselves.
inline double readAlone(const double& field)
{
    double v = field;
    asm("" : "+x"(v));
    return v;
}

// The rectangle and point truncated toward zero, when all six are finite and far inside the int32
// range (false otherwise, NaN included): then plain conversions give what the saturating ones would.
// Tiles and sprites always come this way.
inline bool plainInts(const Rectangle& r, const Point& p, int32_t out[6])
{
    const double v[6] = {readAlone(r.x),      readAlone(r.y), readAlone(r.width),
                         readAlone(r.height), readAlone(p.x), readAlone(p.y)};
    bool inRange = true;
    for (int i = 0; i < 6; ++i)
        inRange &= std::fabs(v[i]) < 1073741824.0;
    if (!inRange) [[unlikely]]
        return false;
    for (int i = 0; i < 6; ++i)
        out[i] = int32_t(v[i]);
    return true;
}

// The tag a single copy leaves in a source's kindsVersion_ when it asked for block kinds it did not
// have; versions never come near it.
constexpr uint64_t kAskedOnce = uint64_t(1) << 63;

// The clipped merge of a w × h block of a transparent source (the block's first pixel at src, the
// source's rows srcStride apart) to dst, over another bitmap. With the source's block kinds (columns of
// kindStride bytes, see blockKinds), rows are skipped, copied, selected or blended as they need;
// without, all are blended. A whole 8 × 8 tile that is all clear or all opaque is decided by one word of
// kinds and done here, without a call. over() keeps an opaque destination opaque, so nothing needs
// fixing afterwards.
inline void mergeBlock(uint32_t* dst, size_t dstStride, const uint32_t* src, size_t srcStride,
                       const uint8_t* kinds, size_t kindStride, int64_t sx, int64_t sy, int64_t w, int64_t h)
{
    if (!kinds) [[unlikely]]
        return pixel::overRows(dst, dstStride, src, srcStride, size_t(w), size_t(h));
    const size_t b0 = size_t(sx) / 8, blocks = size_t(sx + w - 1) / 8 - b0 + 1;
    const uint8_t* column = kinds + b0 * kindStride + size_t(sy);
    if (w == 8 && h == 8)
    {
        const uint64_t word = pixel::kindsOf8Rows(column, kindStride, blocks);
        if (pixel::everyRow(word, pixel::kRunClear))
            return;
        if (pixel::everyRow(word, pixel::kRunOpaque))
        {
            for (int row = 0; row < 8; ++row)
                std::memcpy(dst + size_t(row) * dstStride, src + size_t(row) * srcStride,
                            8 * sizeof(uint32_t));
            return;
        }
    }
    pixel::overKnownRows(dst, dstStride, src, srcStride, size_t(w), size_t(h), column, kindStride, blocks);
}
} // namespace

// The clipped copy of a w × h block read from src (srcStride pixels a row) to (dx, dy); (clipX, clipY)
// is how far clipping moved the block's corner, which the alpha bitmap's point moves by too.
void BitmapData::copyBlock(const uint32_t* src, size_t srcStride, bool srcTransparent, int64_t clipX,
                           int64_t clipY, int64_t dx, int64_t dy, int64_t w, int64_t h,
                           const BitmapData* alphaBitmapData, const Point* alphaPoint, bool mergeAlpha)
{
    own();
    uint32_t* dstBlock = store_->data() + dy * width_ + dx;
    const bool srcOpaque = !srcTransparent;
    if (!alphaBitmapData && mergeAlpha && !srcOpaque)
    {
        // over() keeps an opaque destination opaque, so fix() has nothing to add.
        pixel::overRows(dstBlock, size_t(width_), src, srcStride, size_t(w), size_t(h));
        markChanged();
        return;
    }
    int64_t ax = 0, ay = 0;
    if (alphaBitmapData)
    {
        ax = (alphaPoint ? coord(alphaPoint->x) : 0) + clipX;
        ay = (alphaPoint ? coord(alphaPoint->y) : 0) + clipY;
    }
    for (int64_t row = 0; row < h; ++row)
    {
        const uint32_t* s = src + row * int64_t(srcStride);
        uint32_t* d = dstBlock + row * width_;
        if (!alphaBitmapData && (!mergeAlpha || srcOpaque))
        {
            if (srcOpaque || !transparent_)
                for (int64_t i = 0; i < w; ++i)
                    d[i] = s[i] | 0xFF000000u;
            else
                std::memcpy(d, s, size_t(w) * 4);
            continue;
        }

        for (int64_t i = 0; i < w; ++i)
        {
            uint32_t p = srcOpaque ? (s[i] | 0xFF000000u) : s[i];
            if (alphaBitmapData)
            {
                int64_t px = ax + i, py = ay + row;
                uint32_t m = 0;
                if (px >= 0 && py >= 0 && px < alphaBitmapData->width_ && py < alphaBitmapData->height_)
                    m = (*alphaBitmapData->store_)[size_t(py * alphaBitmapData->width_ + px)] >> 24;
                p = (p & 0xFFFFFF) | (((p >> 24) * m + 127) / 255 << 24);
            }
            d[i] = mergeAlpha ? fix(pixel::over(d[i], p)) : fix(p);
        }
    }
    markChanged();
}

// Copying within one bitmap reads from a snapshot of the source block, so overlapping rows are not read
// after being written.
void BitmapData::copyWithinFromSnapshot(int64_t sx, int64_t sy, int64_t clipX, int64_t clipY, int64_t dx,
                                        int64_t dy, int64_t w, int64_t h, const BitmapData* alphaBitmapData,
                                        const Point* alphaPoint, bool mergeAlpha)
{
    std::vector<uint32_t> snapshot(size_t(w * h));
    for (int64_t row = 0; row < h; ++row)
        std::memcpy(snapshot.data() + row * w, store_->data() + (sy + row) * width_ + sx, size_t(w) * 4);
    copyBlock(snapshot.data(), size_t(w), transparent_, clipX, clipY, dx, dy, w, h, alphaBitmapData,
              alphaPoint, mergeAlpha);
}

__attribute__((always_inline)) inline bool BitmapData::mergeInts(const BitmapData& source, int32_t sx32,
                                                                 int32_t sy32, int32_t w32, int32_t h32,
                                                                 int32_t dx32, int32_t dy32)
{
    if (w32 == 8 && h32 == 8 && mergeClassifiedTile(source, sx32, sy32, dx32, dy32)) [[likely]]
        return true;
    int64_t sx = sx32, sy = sy32, w = w32, h = h32, dx = dx32, dy = dy32;
    if (!clipCopy(sx, sy, dx, dy, w, h, source.width_, source.height_, width_, height_))
        return false;
    // The source's block kinds are made when a second copy reads the same version: a picture drawn
    // again and again is classified once, a source rewritten between copies never is.
    const uint8_t* kinds = nullptr;
    if (source.lockDepth_ == 0) [[likely]]
    {
        if (source.kindsVersion_ == source.version_) [[likely]]
            kinds = source.blockKinds_.data();
        else if (source.sharedKinds_)
            kinds = source.kindsThroughShared();
        else if (source.kindsVersion_ == (source.version_ | kAskedOnce))
            kinds = source.blockKinds();
        else
            source.kindsVersion_ = source.version_ | kAskedOnce;
    }
    own();
    mergeBlock(store_->data() + dy * width_ + dx, size_t(width_),
               source.store_->data() + sy * source.width_ + sx, size_t(source.width_), kinds,
               source.kindStride(), sx, sy, w, h);
    return true;
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                            const BitmapData* alphaBitmapData, const Point* alphaPoint, bool mergeAlpha)
{
    checkValid();
    source.checkValid();
    // Sprites and tiles: a transparent source over this bitmap at whole-number coordinates. This path
    // stays small so the call costs little beside the pixels; everything else takes copyPixelsAnyWay.
    int32_t v[6];
    if (!alphaBitmapData && mergeAlpha && source.transparent_ && &source != this &&
        plainInts(sourceRect, destPoint, v)) [[likely]]
    {
        if (mergeInts(source, v[0], v[1], v[2], v[3], v[4], v[5]))
            markChanged();
        return;
    }
    copyPixelsAnyWay(source, sourceRect, destPoint, alphaBitmapData, alphaPoint, mergeAlpha);
}

const uint8_t* BitmapData::blockKinds() const
{
    // Inside lock() the version stands still while pixels change: classify nothing then.
    if (lockDepth_ > 0)
        return nullptr;
    if (kindsVersion_ == version_)
        return blockKinds_.data();
    const size_t blocks = (size_t(width_) + 7) / 8, stride = kindStride();
    blockKinds_.assign(blocks * stride, 0);
    for (int32_t y = 0; y < height_; ++y)
    {
        const uint32_t* row = store_->data() + size_t(y) * size_t(width_);
        for (size_t b = 0; b < blocks; ++b)
        {
            const size_t x0 = b * 8, x1 = std::min(x0 + 8, size_t(width_));
            // A bitmap that is not transparent is opaque whatever its stored alpha.
            blockKinds_[b * stride + size_t(y)] =
                transparent_ ? pixel::kindOfRun(row + x0, x1 - x0) : pixel::kRunOpaque | pixel::kRunBinary;
        }
    }
    kindsVersion_ = version_;
    return blockKinds_.data();
}

const uint8_t* BitmapData::kindsThroughShared() const
{
    // Pixels changed inside lock() have no key to name them: then only this bitmap's own ask counts.
    const ContentKey key = contentKey();
    const bool keyed = key.id != 0;
    SharedKinds& shared = *sharedKinds_;
    if (keyed && shared.key == key && !shared.kinds.empty())
    {
        // Equal keys mean the same size and pixels, and the bitmaps that share a record are alike in
        // transparency: the kinds are this bitmap's too.
        blockKinds_ = shared.kinds;
        kindsVersion_ = version_;
        return blockKinds_.data();
    }
    if (kindsVersion_ == (version_ | kAskedOnce) || (keyed && shared.key == key))
    {
        const uint8_t* kinds = blockKinds();
        if (keyed)
        {
            shared.key = key;
            shared.kinds = blockKinds_;
        }
        return kinds;
    }
    kindsVersion_ = version_ | kAskedOnce;
    if (keyed)
    {
        shared.key = key;
        shared.kinds.clear();
    }
    return nullptr;
}

void BitmapData::mergePixelsAnyWay(const BitmapData& source, int32_t sx, int32_t sy, int32_t w, int32_t h,
                                   int32_t dx, int32_t dy)
{
    if (disposed_ || source.disposed_) [[unlikely]]
        throwInvalid();
    if (!source.transparent_ || &source == this) [[unlikely]]
    {
        // An opaque source has its alpha forced and a copy within one bitmap reads from a snapshot: the
        // general path, which moves the version itself.
        copyPixelsAnyWay(source, Rectangle(sx, sy, w, h), Point(dx, dy), nullptr, nullptr, true);
        return;
    }
    if (mergeInts(source, sx, sy, w, h, dx, dy))
        markChanged();
}

__attribute__((noinline)) void
BitmapData::copyPixelsAnyWay(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             const BitmapData* alphaBitmapData, const Point* alphaPoint, bool mergeAlpha)
{
    if (alphaBitmapData)
        alphaBitmapData->checkValid();
    int64_t sx, sy, w, h, dx, dy;
    if (int32_t v[6]; plainInts(sourceRect, destPoint, v))
    {
        sx = v[0], sy = v[1], w = v[2], h = v[3], dx = v[4], dy = v[5];
    }
    else
    {
        Span sr = spanOf(sourceRect);
        sx = sr.x0, sy = sr.y0, w = sr.x1 - sr.x0, h = sr.y1 - sr.y0;
        dx = coord(destPoint.x), dy = coord(destPoint.y);
    }
    const int64_t origSx = sx, origSy = sy;
    if (!clipCopy(sx, sy, dx, dy, w, h, source.width_, source.height_, width_, height_))
        return;
    // A merge keeps opaque pixels opaque; a plain copy gives them the source's alpha, which an alpha bitmap
    // may lower.
    if (!mergeAlpha)
        opaque_ = opaque_ && source.knownOpaque() && !alphaBitmapData;
    // A plain copy of all of another transparent bitmap of the same size over all of this one (a
    // sprite's frame copy of a whole picture) takes the source's pixels as a clone does, shared
    // until either writes.
    if (!alphaBitmapData && !mergeAlpha && &source != this && sx == 0 && sy == 0 && dx == 0 && dy == 0 &&
        w == width_ && h == height_ && source.width_ == width_ && source.height_ == height_ && transparent_ &&
        source.transparent_ && !source.store_->lent())
    {
        store_ = source.store_;
        shared_ = true;
        source.shared_ = true;
        markChanged();
        derivedKey_ = source.contentKey();
        derivedAt_ = version_;
        sharedKinds_ = source.sharedKinds();
        return;
    }
    if (&source == this)
        copyWithinFromSnapshot(sx, sy, sx - origSx, sy - origSy, dx, dy, w, h, alphaBitmapData, alphaPoint,
                               mergeAlpha);
    else
        copyBlock(source.store_->data() + sy * source.width_ + sx, size_t(source.width_), source.transparent_,
                  sx - origSx, sy - origSy, dx, dy, w, h, alphaBitmapData, alphaPoint, mergeAlpha);
}

void BitmapData::copyChannel(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             uint32_t sourceChannel, uint32_t destChannel)
{
    checkValid();
    source.checkValid();
    int ss = channelShift(sourceChannel), ds = channelShift(destChannel);
    if (ss < 0 || ds < 0 || (ds == 24 && !transparent_))
        return;
    if (ds == 24)
        opaque_ = false;
    Span sr = spanOf(sourceRect);
    int64_t sx = sr.x0, sy = sr.y0, w = sr.x1 - sr.x0, h = sr.y1 - sr.y0;
    int64_t dx = coord(destPoint.x), dy = coord(destPoint.y);
    if (!clipCopy(sx, sy, dx, dy, w, h, source.width_, source.height_, width_, height_))
        return;
    std::vector<uint32_t> snapshot;
    const uint32_t* src = source.store_->data();
    if (&source == this)
    {
        snapshot.assign(store_->begin(), store_->end());
        src = snapshot.data();
    }
    own();
    for (int64_t row = 0; row < h; ++row)
        for (int64_t i = 0; i < w; ++i)
        {
            uint32_t v = (src[(sy + row) * source.width_ + sx + i] >> ss) & 0xFF;
            uint32_t& d = (*store_)[size_t((dy + row) * width_ + dx + i)];
            d = fix((d & ~(0xFFu << ds)) | (v << ds));
        }
    markChanged();
}

void BitmapData::colorTransform(const Rectangle& rect, const ColorTransform& transform)
{
    checkValid();
    Span s = clip(spanOf(rect), width_, height_);
    if (s.empty())
        return;
    // The alpha channel is transformed on its own, so one opaque pixel tells for all.
    opaque_ = opaque_ && (transform.apply(0xFF000000u) >> 24) == 0xFF;
    own();
    for (int64_t y = s.y0; y < s.y1; ++y)
        for (int64_t x = s.x0; x < s.x1; ++x)
        {
            uint32_t& p = (*store_)[size_t(y * width_ + x)];
            p = fix(transform.apply(p));
        }
    markChanged();
}

void BitmapData::draw(const BitmapData& source, const Matrix* matrix, const ColorTransform* colorTransform,
                      BlendMode blendMode, const Rectangle* clipRect, bool smoothing)
{
    checkValid();
    source.checkValid();
    // Pixels of its own before the renderer reads any: a bitmap drawn into itself reads what it writes.
    own();
    // Laid over with over(), every opaque pixel stays opaque; other modes may lower alpha.
    const bool staysOpaque = opaque_ && (blendMode == BlendMode::NORMAL || blendMode == BlendMode::LAYER ||
                                         blendMode == BlendMode::SHADER);
    SoftwareRenderer::drawBitmap(*this, source, matrix ? *matrix : Matrix(), colorTransform, blendMode,
                                 clipRect, smoothing);
    opaque_ = staysOpaque;
    markChanged();
}

void BitmapData::draw(const DisplayObject& source, const Matrix* matrix, const ColorTransform* colorTransform,
                      BlendMode blendMode, const Rectangle* clipRect, bool smoothing)
{
    checkValid();
    own();
    SoftwareRenderer::drawObject(*this, source, matrix ? *matrix : Matrix(), colorTransform, blendMode,
                                 clipRect, smoothing);
    markChanged();
}

uint32_t BitmapData::threshold(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                               std::string_view operation, uint32_t thresholdValue, uint32_t color,
                               uint32_t mask, bool copySource)
{
    checkValid();
    source.checkValid();
    using Test = bool (*)(uint32_t, uint32_t);
    Test test = nullptr;
    if (operation == "<")
        test = [](uint32_t a, uint32_t b) { return a < b; };
    else if (operation == "<=")
        test = [](uint32_t a, uint32_t b) { return a <= b; };
    else if (operation == ">")
        test = [](uint32_t a, uint32_t b) { return a > b; };
    else if (operation == ">=")
        test = [](uint32_t a, uint32_t b) { return a >= b; };
    else if (operation == "==")
        test = [](uint32_t a, uint32_t b) { return a == b; };
    else if (operation == "!=")
        test = [](uint32_t a, uint32_t b) { return a != b; };
    else
        throw rt::Error("Invalid threshold operation: " + std::string(operation));

    Span sr = spanOf(sourceRect);
    int64_t sx = sr.x0, sy = sr.y0, w = sr.x1 - sr.x0, h = sr.y1 - sr.y0;
    int64_t dx = coord(destPoint.x), dy = coord(destPoint.y);
    if (!clipCopy(sx, sy, dx, dy, w, h, source.width_, source.height_, width_, height_))
        return 0;
    std::vector<uint32_t> snapshot;
    const uint32_t* src = source.store_->data();
    if (&source == this)
    {
        snapshot.assign(store_->begin(), store_->end());
        src = snapshot.data();
    }
    own();
    uint32_t count = 0;
    const uint32_t limit = thresholdValue & mask;
    opaque_ = opaque_ && (color >> 24) == 0xFF && (!copySource || source.knownOpaque());
    for (int64_t row = 0; row < h; ++row)
        for (int64_t i = 0; i < w; ++i)
        {
            uint32_t s = src[(sy + row) * source.width_ + sx + i];
            if (!source.transparent_)
                s |= 0xFF000000u;
            uint32_t& d = (*store_)[size_t((dy + row) * width_ + dx + i)];
            if (test(s & mask, limit))
            {
                d = fix(color);
                ++count;
            }
            else if (copySource)
                d = fix(s);
        }
    markChanged();
    return count;
}

std::shared_ptr<BitmapData> BitmapData::clone() const
{
    checkValid();
    if (store_->empty()) // an empty picture bitmap whose picture never arrived
        return std::shared_ptr<BitmapData>(new BitmapData(Empty{}, transparent_, 0));
    // The copy shares the pixels until either bitmap writes (see own()): a clone that is only read,
    // or whose original is only read before it goes, never copies them.
    auto copy = std::shared_ptr<BitmapData>(new BitmapData(Empty{}, transparent_, 0));
    copy->width_ = width_;
    copy->height_ = height_;
    if (store_->lent()) // lent pixels are drawn over by their owner: the clone keeps this moment's
        copy->store_ = std::make_shared<PixelStore>(*store_);
    else
    {
        copy->store_ = store_;
        copy->shared_ = true;
        shared_ = true;
    }
    copy->derivedKey_ = contentKey();
    copy->derivedAt_ = copy->version_;
    copy->opaque_ = opaque_;
    copy->sharedKinds_ = sharedKinds();
    return copy;
}

void BitmapData::lock()
{
    ++lockDepth_;
}

void BitmapData::unlock()
{
    if (lockDepth_ == 0)
        return;
    if (--lockDepth_ == 0 && changedWhileLocked_)
    {
        changedWhileLocked_ = false;
        moveVersion();
    }
}

void BitmapData::dispose()
{
    disposed_ = true;
    opaque_ = false;
    width_ = height_ = 0;
    store_ = emptyStore();
    shared_ = true;
    moveVersion();
}

} // namespace displaykit
