#include "displaykit/render/SoftwareRenderer.h"

#include "displaykit/display/DisplayObjectContainer.h"
#include "displaykit/display/Graphics.h"
#include "displaykit/display/Stage.h"
#include "displaykit/render/CairoGraphics.h"
#include "displaykit/render/DisplayListWalk.h"
#include "displaykit/render/PixelClip.h"
#include "displaykit/render/PixelOps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace displaykit
{

namespace
{
using Clip = render::PixelClip;
using render::finiteMatrix;
using render::intersect;

Clip clipOf(const BitmapData& target, const Rectangle* clipRect)
{
    Clip c{0, 0, target.width(), target.height()};
    if (clipRect)
    {
        auto lim = [](double v, int lo, int hi)
        {
            if (std::isnan(v))
                return lo;
            return int(std::clamp(std::floor(v + 0.5), double(lo), double(hi)));
        };
        c.x0 = lim(clipRect->x, 0, c.x1);
        c.y0 = lim(clipRect->y, 0, c.y1);
        c.x1 = lim(clipRect->x + clipRect->width, c.x0, c.x1);
        c.y1 = lim(clipRect->y + clipRect->height, c.y0, c.y1);
    }
    return c;
}

uint32_t sampleBilinear(const BitmapData& src, double sx, double sy)
{
    int w = src.width(), h = src.height();
    double fx = sx - 0.5, fy = sy - 0.5;
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    double tx = fx - x0, ty = fy - y0;
    double acc[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k)
    {
        int x = std::clamp(x0 + (k & 1), 0, w - 1), y = std::clamp(y0 + (k >> 1), 0, h - 1);
        double wgt = ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty);
        uint32_t p = src.data()[size_t(y) * w + x];
        if (!src.transparent())
            p |= 0xFF000000u;
        double a = (p >> 24) / 255.0;
        acc[0] += wgt * a;
        acc[1] += wgt * ((p >> 16) & 0xFF) * a;
        acc[2] += wgt * ((p >> 8) & 0xFF) * a;
        acc[3] += wgt * (p & 0xFF) * a;
    }
    if (acc[0] <= 0)
        return 0;
    auto ch = [&](double v) { return uint32_t(std::clamp(v / acc[0] + 0.5, 0.0, 255.0)); };
    return (uint32_t(std::clamp(acc[0] * 255 + 0.5, 0.0, 255.0)) << 24) | (ch(acc[1]) << 16) |
           (ch(acc[2]) << 8) | ch(acc[3]);
}

void put(BitmapData& target, uint32_t& d, uint32_t p, const ColorTransform* ct, BlendMode mode)
{
    if (ct)
        p = ct->apply(p);
    if (mode == BlendMode::NORMAL || mode == BlendMode::LAYER || mode == BlendMode::SHADER)
    {
        d = pixel::over(d, p);
        if (!target.transparent())
            d |= 0xFF000000u;
    }
    else
        d = pixel::blend(d, p, mode, target.transparent());
}

// The first n pixels from in, each written Len times in a row from out on.
template <int Len> void repeatEach(uint32_t* out, const uint32_t* in, int n, uint32_t force)
{
    for (int i = 0; i < n; ++i, out += Len)
    {
        const uint32_t p = in[i] | force;
        for (int k = 0; k < Len; ++k)
            out[k] = p;
    }
}
using RepeatEach = void (*)(uint32_t*, const uint32_t*, int, uint32_t);
// repeatEach for the whole-number scales a pixel-art game is shown at; null for other lengths.
RepeatEach repeatEachFor(int len)
{
    static constexpr RepeatEach byLength[] = {nullptr,       repeatEach<1>, repeatEach<2>,
                                              repeatEach<3>, repeatEach<4>, repeatEach<5>,
                                              repeatEach<6>, repeatEach<7>, repeatEach<8>};
    return len > 0 && len < int(std::size(byLength)) ? byLength[len] : nullptr;
}

void blitBitmap(BitmapData& target, Clip clip, const BitmapData& source, const Matrix& m,
                const ColorTransform* ct, BlendMode mode, bool smoothing)
{
    if (source.disposed() || !finiteMatrix(m))
        return;
    if (ct && ct->isIdentity())
        ct = nullptr;
    clip = intersect(clip, m.transformRect(source.rect()));
    if (clip.empty())
        return;
    Matrix inv = m;
    inv.invert();
    const int sw = source.width(), sh = source.height();
    const uint32_t* src = source.data();
    uint32_t* dst = target.mutableData();
    const int tw = target.width();
    const bool opaqueSrc = !source.transparent();
    const bool plain = !ct && mode == BlendMode::NORMAL;

    // Axis-aligned without smoothing: each target row is a series of runs, one per source column.
    if (m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0 && !smoothing)
    {
        struct Run
        {
            int sx, x0, len;
        };
        std::vector<Run> runs;
        runs.reserve(size_t(std::min(clip.x1 - clip.x0, sw)) + 1);
        for (int x = clip.x0; x < clip.x1; ++x)
        {
            int sx = int(std::floor((x + 0.5) * inv.a + inv.tx));
            if (sx < 0 || sx >= sw)
                continue;
            if (!runs.empty() && runs.back().sx == sx && runs.back().x0 + runs.back().len == x)
                ++runs.back().len;
            else
                runs.push_back({sx, x, 1});
        }
        const uint32_t force = opaqueSrc ? 0xFF000000u : 0;
        // A source opaque everywhere (as the engine's camera picture is) scaled by a whole number:
        // between the first and last runs (which the clip may cut short) every run is the next source
        // pixel repeated one length.
        size_t middle = 0; // runs after the first that repeat alike, or 0
        RepeatEach repeat = nullptr;
        if (source.knownOpaque() && plain && runs.size() > 2)
        {
            middle = runs.size() - 2;
            for (size_t i = 2; i <= middle && middle; ++i)
                if (runs[i].len != runs[1].len || runs[i].sx != runs[i - 1].sx + 1)
                    middle = 0;
            repeat = middle ? repeatEachFor(runs[1].len) : nullptr;
        }
        int lastRow = -1;
        bool lastRowCovered = false;
        for (int y = clip.y0; y < clip.y1; ++y)
        {
            int sy = int(std::floor((y + 0.5) * inv.d + inv.ty));
            if (sy < 0 || sy >= sh)
            {
                lastRow = -1;
                continue;
            }
            const uint32_t* srow = src + size_t(sy) * sw;
            uint32_t* drow = dst + size_t(y) * tw;
            // A row that only overwrote pixels repeats exactly for the next target row of the same source
            // row.
            if (sy == lastRow && lastRowCovered && !runs.empty())
            {
                int x0 = runs.front().x0, x1 = runs.back().x0 + runs.back().len;
                std::memcpy(drow + x0, drow - tw + x0, size_t(x1 - x0) * 4);
                continue;
            }
            lastRow = sy;
            lastRowCovered = plain;
            if (repeat)
            {
                const Run &first = runs.front(), &last = runs.back();
                std::fill_n(drow + first.x0, first.len, srow[first.sx] | force);
                repeat(drow + runs[1].x0, srow + runs[1].sx, int(middle), force);
                std::fill_n(drow + last.x0, last.len, srow[last.sx] | force);
                continue;
            }
            for (const Run& r : runs)
            {
                uint32_t p = srow[r.sx] | force;
                if (plain && (p >> 24) == 255)
                {
                    std::fill_n(drow + r.x0, r.len, p);
                    continue;
                }
                lastRowCovered = false;
                if (plain && (p >> 24) == 0)
                    continue;
                for (int x = r.x0; x < r.x0 + r.len; ++x)
                    put(target, drow[x], p, ct, mode);
            }
        }
        return;
    }
    for (int y = clip.y0; y < clip.y1; ++y)
        for (int x = clip.x0; x < clip.x1; ++x)
        {
            double px = x + 0.5, py = y + 0.5;
            double sx = inv.a * px + inv.c * py + inv.tx, sy = inv.b * px + inv.d * py + inv.ty;
            if (!(sx >= 0 && sy >= 0 && sx < sw && sy < sh))
                continue;
            uint32_t p =
                smoothing ? sampleBilinear(source, sx, sy) : src[size_t(int(sy)) * sw + size_t(int(sx))];
            if (opaqueSrc && !smoothing)
                p |= 0xFF000000u;
            put(target, dst[size_t(y) * tw + x], p, ct, mode);
        }
}

// Composites a premultiplied layer of the clip's size onto the target and clears it.
void compositeLayer(BitmapData& target, Clip clip, std::vector<uint32_t>& layer, const ColorTransform* ct,
                    BlendMode mode)
{
    const int w = clip.x1 - clip.x0;
    uint32_t* dst = target.mutableData();
    for (int y = clip.y0; y < clip.y1; ++y)
        for (int x = clip.x0; x < clip.x1; ++x)
        {
            uint32_t& l = layer[size_t(y - clip.y0) * w + (x - clip.x0)];
            if (l == 0)
                continue;
            put(target, dst[size_t(y) * target.width() + x], pixel::unpremultiply(l), ct, mode);
            l = 0;
        }
}

struct Context
{
    bool smoothing;
    bool antialias;
};

void renderContent(BitmapData& target, Clip clip, const DisplayObject& o, const Matrix& m,
                   const ColorTransform& ct, BlendMode mode, const Context& cx)
{
    const ColorTransform* ctp = ct.isIdentity() ? nullptr : &ct;
    if (auto bmp = o.bitmapContent())
        blitBitmap(target, clip, *bmp, m, ctp, mode, cx.smoothing || o.bitmapSmoothing());
    if (const Graphics* g = o.vectorContent(); g && !g->empty())
    {
        Clip c = intersect(clip, m.transformRect(g->bounds()));
        // Lines and antialiasing reach a little beyond the recorded bounds.
        c = {std::max(clip.x0, c.x0 - 2), std::max(clip.y0, c.y0 - 2), std::min(clip.x1, c.x1 + 2),
             std::min(clip.y1, c.y1 + 2)};
        if (c.empty())
            return;
        int w = c.x1 - c.x0, h = c.y1 - c.y0;
        std::vector<uint32_t> layer(size_t(w) * h, 0);
        Matrix lm = m;
        lm.translate(-c.x0, -c.y0);
        CairoGraphics::rasterize(*g, layer.data(), w, h, w * 4, lm, cx.antialias,
                                 [&](std::optional<BlendMode> over)
                                 { compositeLayer(target, c, layer, ctp, over.value_or(mode)); });
    }
}

// Draws the display list into one target bitmap.
class Painter : public render::DisplayListVisitor
{
public:
    Painter(BitmapData& target, const Context& cx) : target_(target), cx_(cx) {}

    void drawContent(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, BlendMode mode,
                     Clip clip) override
    {
        renderContent(target_, clip, o, m, ct, mode, cx_);
    }

    // Draws into a transparent layer of the target's size, then masks and composites it as one picture.
    void drawLayer(const DisplayObject& o, const Matrix& m0, const Matrix& m, const ColorTransform& ct,
                   BlendMode mode, Clip clip) override
    {
        auto layer = BitmapData::create(target_.width(), target_.height(), true, 0);
        Painter inLayer(*layer, cx_);
        render::walkContentAndChildren(inLayer, o, m, ColorTransform(), BlendMode::NORMAL, clip);
        if (o.mask)
        {
            auto maskLayer = BitmapData::create(target_.width(), target_.height(), true, 0);
            // The mask sits where it is on the list; relate its space to this object's through the top
            // ancestor.
            Matrix toTarget = o.concatenatedMatrix();
            toTarget.invert();
            toTarget.concat(m0);
            Matrix mm = o.mask->concatenatedMatrix();
            mm.concat(toTarget);
            Painter inMask(*maskLayer, cx_);
            render::walkNode(inMask, *o.mask, mm, ColorTransform(), BlendMode::NORMAL, clip, true);
            uint32_t* l = layer->mutableData();
            const uint32_t* k = maskLayer->data();
            for (size_t i = 0, n = size_t(target_.width()) * target_.height(); i < n; ++i)
                l[i] = (l[i] & 0xFFFFFF) | ((((l[i] >> 24) * (k[i] >> 24) + 127) / 255) << 24);
        }
        blitBitmap(target_, clip, *layer, Matrix(), &ct, mode, false);
    }

private:
    BitmapData& target_;
    const Context& cx_;
};
} // namespace

void SoftwareRenderer::drawBitmap(BitmapData& target, const BitmapData& source, const Matrix& matrix,
                                  const ColorTransform* colorTransform, BlendMode blendMode,
                                  const Rectangle* clipRect, bool smoothing)
{
    if (&source == &target)
    {
        auto copy = source.clone();
        blitBitmap(target, clipOf(target, clipRect), *copy, matrix, colorTransform, blendMode, smoothing);
        return;
    }
    blitBitmap(target, clipOf(target, clipRect), source, matrix, colorTransform, blendMode, smoothing);
}

void SoftwareRenderer::drawObject(BitmapData& target, const DisplayObject& source, const Matrix& matrix,
                                  const ColorTransform* colorTransform, BlendMode blendMode,
                                  const Rectangle* clipRect, bool smoothing)
{
    if (!finiteMatrix(matrix))
        return;
    Context cx{smoothing, smoothing};
    Painter painter(target, cx);
    render::walkNode(painter, source, matrix, colorTransform ? *colorTransform : ColorTransform(), blendMode,
                     clipOf(target, clipRect), true);
}

namespace
{
// What the first drawing of a subtree does to the target, followed the way the display-list walk goes.
enum class FirstDrawing
{
    NONE,   // the subtree draws nothing
    COVERS, // an opaque bitmap, drawn plainly over every pixel of the target, comes first
    OTHER,  // anything else may come first
};

// Whether the bitmap drawn under m writes an opaque pixel to every pixel of the target. This repeats
// what blitBitmap computes (its clip, then each pixel centre mapped back into the source), so the
// answer holds to the last pixel whatever the scale.
bool coversTarget(const BitmapData& bmp, const Matrix& m, Clip target)
{
    if (!bmp.knownOpaque() || m.b != 0 || m.c != 0 || !(m.a > 0) || !(m.d > 0))
        return false;
    if (!(intersect(target, m.transformRect(bmp.rect())) == target))
        return false;
    Matrix inv = m;
    inv.invert();
    auto inside = [](double v, int size) { return v >= 0 && v < size; };
    // The mapping grows with x and with y, so the first and last pixel centres bound all the others.
    return inside((target.x0 + 0.5) * inv.a + inv.tx, bmp.width()) &&
           inside((target.x1 - 0.5) * inv.a + inv.tx, bmp.width()) &&
           inside((target.y0 + 0.5) * inv.d + inv.ty, bmp.height()) &&
           inside((target.y1 - 0.5) * inv.d + inv.ty, bmp.height());
}

FirstDrawing firstDrawing(const DisplayObject& o, const Matrix& m0, const ColorTransform& ct, BlendMode mode,
                          Clip clip, Clip target);

// The children in walkChildren's order, masks left out as it leaves them out.
FirstDrawing firstDrawingOfChildren(const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                                    Clip clip, Clip target)
{
    if (!o.isContainer())
        return FirstDrawing::NONE;
    const auto& children = static_cast<const DisplayObjectContainer&>(o).children();
    for (const auto& child : children)
    {
        if (!child || !child->visible)
            continue;
        if (std::any_of(children.begin(), children.end(),
                        [&](auto& other) { return other && other->mask == child; }))
            continue;
        Matrix cm = child->getMatrix();
        cm.concat(m);
        ColorTransform cct = child->effectiveColorTransform();
        cct.concat(ct);
        const FirstDrawing first = firstDrawing(*child, cm, cct, child->blendMode, clip, target);
        if (first != FirstDrawing::NONE)
            return first;
    }
    return FirstDrawing::NONE;
}

// walkNode's decisions, up to the first thing it would draw.
FirstDrawing firstDrawing(const DisplayObject& o, const Matrix& m0, const ColorTransform& ct, BlendMode mode,
                          Clip clip, Clip target)
{
    if (!finiteMatrix(m0))
        return FirstDrawing::NONE;
    Matrix m = m0;
    render::applyScrollRect(o, m, clip);
    if (clip.empty())
        return FirstDrawing::NONE;
    if (o.mask || (o.isContainer() && mode != BlendMode::NORMAL && mode != BlendMode::LAYER))
        return FirstDrawing::OTHER; // drawn through a layer
    if (auto bmp = o.bitmapContent())
    {
        const bool plain = (mode == BlendMode::NORMAL || mode == BlendMode::LAYER) && ct.isIdentity();
        return plain && clip == target && coversTarget(*bmp, m, target) ? FirstDrawing::COVERS
                                                                        : FirstDrawing::OTHER;
    }
    if (const Graphics* g = o.vectorContent(); g && !g->empty())
        return FirstDrawing::OTHER;
    return firstDrawingOfChildren(o, m, ct, clip, target);
}
} // namespace

bool SoftwareRenderer::renderStage(const Stage& stage, BitmapData& target)
{
    // Under an opaque bitmap over the whole target (the engine's camera picture, scaled to the window)
    // the background never shows: filling it would only cost a pass over the frame.
    Clip clip{0, 0, target.width(), target.height()};
    const Matrix toTarget = stage.stageToWindow();
    const bool fill = !finiteMatrix(toTarget) || firstDrawingOfChildren(stage, toTarget, ColorTransform(),
                                                                        clip, clip) != FirstDrawing::COVERS;
    if (fill)
        target.fillRect(target.rect(), 0xFF000000u | stage.color);
    Context cx{false, stage.quality != StageQuality::LOW};
    Painter painter(target, cx);
    render::walkChildren(painter, stage, toTarget, ColorTransform(), clip);
    target.markChanged();
    return fill;
}

} // namespace displaykit
