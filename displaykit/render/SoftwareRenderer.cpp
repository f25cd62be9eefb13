#include "displaykit/render/SoftwareRenderer.h"

#include "displaykit/display/DisplayObjectContainer.h"
#include "displaykit/display/Graphics.h"
#include "displaykit/display/Stage.h"
#include "displaykit/render/CairoGraphics.h"
#include "displaykit/render/PixelClip.h"
#include "displaykit/render/PixelOps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

void renderNode(BitmapData& target, Clip clip, const DisplayObject& o, const Matrix& m,
                const ColorTransform& ct, BlendMode mode, const Context& cx, bool isRoot);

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

void renderChildren(BitmapData& target, Clip clip, const DisplayObject& o, const Matrix& m,
                    const ColorTransform& ct, const Context& cx)
{
    if (!o.isContainer())
        return;
    auto children = static_cast<const DisplayObjectContainer&>(o).children();
    for (auto& child : children)
    {
        if (child->visible && child.get() != nullptr)
        {
            // A mask is drawn only as a mask.
            bool isMask = false;
            for (auto& other : children)
                if (other->mask == child)
                    isMask = true;
            if (isMask)
                continue;
            Matrix cm = child->getMatrix();
            cm.concat(m);
            ColorTransform cct = child->effectiveColorTransform();
            cct.concat(ct);
            renderNode(target, clip, *child, cm, cct, child->blendMode, cx, false);
        }
    }
}

void renderNode(BitmapData& target, Clip clip, const DisplayObject& o, const Matrix& m0,
                const ColorTransform& ct, BlendMode mode, const Context& cx, bool isRoot)
{
    if (!isRoot && !o.visible)
        return;
    Matrix m = m0;
    if (o.scrollRect)
    {
        const Rectangle& sr = *o.scrollRect;
        clip = intersect(clip, m.transformRect(Rectangle(0, 0, sr.width, sr.height)));
        Matrix shifted(1, 0, 0, 1, -sr.x, -sr.y);
        shifted.concat(m);
        m = shifted;
    }
    if (clip.empty())
        return;
    bool needsLayer =
        (o.mask != nullptr) || (o.isContainer() && mode != BlendMode::NORMAL && mode != BlendMode::LAYER);
    if (!needsLayer)
    {
        renderContent(target, clip, o, m, ct, mode, cx);
        renderChildren(target, clip, o, m, ct, cx);
        return;
    }
    // Draw into a transparent layer of the target's size, then mask and composite it as one picture.
    auto layer = BitmapData::create(target.width(), target.height(), true, 0);
    renderContent(*layer, clip, o, m, ColorTransform(), BlendMode::NORMAL, cx);
    renderChildren(*layer, clip, o, m, ColorTransform(), cx);
    if (o.mask)
    {
        auto maskLayer = BitmapData::create(target.width(), target.height(), true, 0);
        // The mask sits where it is on the list; relate its space to this object's through the top ancestor.
        Matrix toTarget = o.concatenatedMatrix();
        toTarget.invert();
        toTarget.concat(m0);
        Matrix mm = o.mask->concatenatedMatrix();
        mm.concat(toTarget);
        renderNode(*maskLayer, clip, *o.mask, mm, ColorTransform(), BlendMode::NORMAL, cx, true);
        uint32_t* l = layer->mutableData();
        const uint32_t* k = maskLayer->data();
        for (size_t i = 0, n = size_t(target.width()) * target.height(); i < n; ++i)
            l[i] = (l[i] & 0xFFFFFF) | ((((l[i] >> 24) * (k[i] >> 24) + 127) / 255) << 24);
    }
    blitBitmap(target, clip, *layer, Matrix(), &ct, mode, false);
}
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
    renderNode(target, clipOf(target, clipRect), source, matrix,
               colorTransform ? *colorTransform : ColorTransform(), blendMode, cx, true);
}

void SoftwareRenderer::renderStage(const Stage& stage, BitmapData& target)
{
    target.fillRect(target.rect(), 0xFF000000u | stage.color);
    Context cx{false, stage.quality != StageQuality::LOW};
    Clip clip{0, 0, target.width(), target.height()};
    renderChildren(target, clip, stage, stage.stageToWindow(), ColorTransform(), cx);
    target.markChanged();
}

} // namespace displaykit
