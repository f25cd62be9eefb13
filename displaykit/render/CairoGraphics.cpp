/*
 * Replays a recorded list of vector drawing commands through Cairo, either into a caller's
 * premultiplied ARGB buffer or as a geometric test of one point. Both uses run a Replayer, which
 * gathers path commands until something forces a flush, then fills the gathered shape and strokes
 * its outlines on top. Quads and triangles flush first, so that stacking order is kept, and may be
 * handed to a hook instead of being drawn by Cairo. Blend overrides cut the output into segments,
 * and a callback gets the mode that was in force for the pixels drawn since its previous call.
 */
#include "displaykit/render/CairoGraphics.h"

#include "displaykit/display/GraphicsShader.h"
#include "displaykit/render/PixelOps.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace displaykit
{

namespace
{
// One path step in the graphics' own coordinates. cx and cy hold the control point and are read
// only for CurveTo; the other steps store zeros or unused values there.
struct PathOp
{
    GraphicsCommand::Op op;
    double x, y, cx, cy;
};

// Drops one reference rather than freeing outright: a surface that a pattern or context still
// refers to lives on until that reference goes too.
struct SurfaceDeleter
{
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Also drops just one reference, so a pattern may be released right after cairo_set_source, which
// takes its own.
struct PatternDeleter
{
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// The order of the six values matters: Cairo's struct is laid out as xx, yx, xy, yy, x0, y0, which
// matches a, b, c, d, tx, ty.
cairo_matrix_t toCairo(const Matrix& m)
{
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

// A premultiplied copy of a bitmap, optionally colour-transformed, for use as a Cairo source.
SurfacePtr surfaceOf(const BitmapData& bitmap, const ColorTransform* ct = nullptr)
{
    int w = bitmap.width(), h = bitmap.height();
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards,
    // or it may go on using stale contents.
    cairo_surface_flush(s.get());
    auto* dst = reinterpret_cast<unsigned char*>(cairo_image_surface_get_data(s.get()));
    int stride = cairo_image_surface_get_stride(s.get());
    const uint32_t* src = bitmap.data();
    for (int y = 0; y < h; ++y)
    {
        // The stride is in bytes and may exceed w * 4, so rows are found through it, while the
        // source rows are packed at exactly w pixels.
        auto* row = reinterpret_cast<uint32_t*>(dst + size_t(y) * stride);
        for (int x = 0; x < w; ++x)
        {
            // The alpha of an opaque bitmap is forced to 255 before the transform, so the
            // transform can still change it. Premultiplying comes last because the transform works
            // on straight colour.
            uint32_t p = src[size_t(y) * w + x];
            if (!bitmap.transparent())
                p |= 0xFF000000u;
            if (ct)
                p = ct->apply(p);
            row[x] = pixel::premultiply(p);
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

// The standard sRGB decoding curve for a channel in 0..1; 0.5 becomes about 0.214. toSrgb is its
// inverse.
double toLinear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double toSrgb(double c)
{
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// Takes the colour as 0xRRGGBB and ignores any top byte, since opacity comes from alpha alone.
// Offset and alpha are clamped to 0..1.
void addStop(cairo_pattern_t* p, double offset, uint32_t rgb, double alpha)
{
    cairo_pattern_add_color_stop_rgba(p, std::clamp(offset, 0.0, 1.0), ((rgb >> 16) & 0xFF) / 255.0,
                                      ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                                      std::clamp(alpha, 0.0, 1.0));
}

// Builds the gradient in its own fixed space, 819.2 units to each side of the origin, and lets the
// matrix place it. ratios and alphas are indexed alongside colors, so they must be at least as
// long. Ratios run from 0 to 255.
PatternPtr gradientPattern(const GradientStyle& g)
{
    // The radial form starts from a circle of radius zero at the focal point, which lies on the x
    // axis at a fraction of the radius, and ends at the full circle around the origin.
    PatternPtr p(g.type == GradientType::LINEAR
                     ? cairo_pattern_create_linear(-819.2, 0, 819.2, 0)
                     : cairo_pattern_create_radial(g.focalPointRatio * 819.2, 0, 0, 0, 0, 819.2));
    for (size_t i = 0; i < g.colors.size(); ++i)
    {
        double offset = g.ratios[i] / 255.0;
        if (g.interpolation == InterpolationMethod::LINEAR_RGB && i > 0)
        {
            // Cairo blends in sRGB: approximate linear-light blending with stops in between.
            double o0 = g.ratios[i - 1] / 255.0;
            uint32_t c0 = g.colors[i - 1], c1 = g.colors[i];
            // Fifteen stops go between each pair. Halfway from black to white, k = 8 gives 0.5 in
            // linear light, which encodes to about 0.735, or 188, where a plain sRGB blend would
            // give about 128. Alpha is interpolated directly, without the curve.
            for (int k = 1; k < 16; ++k)
            {
                double t = k / 16.0;
                uint32_t rgb = 0;
                for (int shift = 16; shift >= 0; shift -= 8)
                {
                    double a = toLinear(((c0 >> shift) & 0xFF) / 255.0),
                           b = toLinear(((c1 >> shift) & 0xFF) / 255.0);
                    rgb |= uint32_t(std::lround(toSrgb(a + (b - a) * t) * 255)) << shift;
                }
                addStop(p.get(), o0 + (offset - o0) * t, rgb,
                        g.alphas[i - 1] + (g.alphas[i] - g.alphas[i - 1]) * t);
            }
        }
        addStop(p.get(), offset, g.colors[i], g.alphas[i]);
    }
    cairo_pattern_set_extend(p.get(), g.spread == SpreadMethod::PAD       ? CAIRO_EXTEND_PAD
                                      : g.spread == SpreadMethod::REFLECT ? CAIRO_EXTEND_REFLECT
                                                                          : CAIRO_EXTEND_REPEAT);
    // A Cairo pattern matrix maps user space to pattern space, the opposite of the fill's matrix,
    // hence the inversion. setSource does the same for bitmaps.
    Matrix inv = g.matrix;
    inv.invert();
    cairo_matrix_t cm = toCairo(inv);
    cairo_pattern_set_matrix(p.get(), &cm);
    return p;
}

// Returns a borrowed pointer that is valid only while the fill holds its bitmap. Solid, gradient
// and empty fills give null, as does a shader fill without a shader or input; callers must also
// check disposed().
const BitmapData* fillBitmap(const FillStyle& f)
{
    if (f.kind == FillStyle::Kind::Bitmap)
        return f.bitmap.get();
    if (f.kind == FillStyle::Kind::Shader && f.shader)
        return f.shader->bitmap.input.get();
    return nullptr;
}

// Walks the commands once, holding the current fill, line style, blend mode and pen position. With
// hitOnly it paints nothing and tests the point (hx, hy) against the same geometry, setting hit at
// the first match.
class Replayer
{
public:
    Replayer(cairo_t* cr, bool hitOnly, double hx = 0, double hy = 0)
        : cr_(cr), hitOnly_(hitOnly), hx_(hx), hy_(hy)
    {
    }

    bool hit = false;
    // Called with the mode that was in force until now, at each blend override, before the
    // geometry hook and at the end of the run. It may be empty.
    std::function<void(std::optional<BlendMode>)> segment;
    // Offered each quad or triangle command that has a bitmap or shader fill. Returning true means
    // the command is done; false leaves it to Cairo.
    CairoGraphics::GeometryHook geometry;

    void run(const Graphics& g)
    {
        for (auto& c : g.commands())
        {
            using Op = GraphicsCommand::Op;
            switch (c.op)
            {
            case Op::BeginFill:
                // The previous fill must be painted before fill_ is replaced, since flush reads
                // the style that is current when it runs.
                flush();
                fill_ = c.fill;
                fillPath_.clear();
                fillPath_.push_back({Op::MoveTo, penX_, penY_, 0, 0});
                break;
            case Op::EndFill:
                flush();
                fill_ = FillStyle();
                break;
            case Op::LineStyle:
                // A new line style does not flush, so one filled shape can have edges in several
                // styles. Each style gets its own entry in strokes_, starting at the pen, and all
                // of them are stroked after the fill.
                line_ = c.line;
                if (line_.enabled)
                    strokes_.push_back({line_, {{Op::MoveTo, penX_, penY_, 0, 0}}});
                break;
            case Op::MoveTo:
            case Op::LineTo:
            case Op::CurveTo:
            {
                PathOp op{c.op, c.x, c.y, c.cx, c.cy};
                if (fill_.kind != FillStyle::Kind::None)
                    fillPath_.push_back(op);
                if (line_.enabled && !strokes_.empty())
                    strokes_.back().second.push_back(op);
                // The pen moves even with no fill or line active, because the next path to begin
                // starts from here.
                penX_ = c.x;
                penY_ = c.y;
                break;
            }
            case Op::DrawQuads:
            case Op::DrawTriangles:
                // Pending paths go out first, so that the quads or triangles land on top of shapes
                // recorded before them.
                flush();
                if (takenByHook(c))
                    break;
                if (c.op == Op::DrawQuads)
                    drawQuads(c);
                else
                    drawTriangles(c);
                break;
            case Op::OverrideBlend:
                flush();
                // The callback gets the old mode, which belongs to the pixels already drawn, so it
                // must run before blend_ is replaced.
                if (segment)
                    segment(blend_);
                blend_ = c.blend;
                break;
            }
        }
        // The last path and the last segment have no later command to push them out.
        flush();
        if (segment)
            segment(blend_);
    }

private:
    bool takenByHook(const GraphicsCommand& c)
    {
        if (!geometry || (fill_.kind != FillStyle::Kind::Bitmap && fill_.kind != FillStyle::Kind::Shader))
            return false;
        // The pixels drawn so far are delivered before the hook runs, so whatever the hook draws
        // comes after them. This happens even if the hook then declines the command.
        if (segment)
            segment(blend_);
        return geometry(c, fill_, blend_);
    }

    // Replaces Cairo's current path with these steps. Cairo transforms points by the matrix in
    // force as they are added, so a later matrix change does not move the path.
    void buildPath(const std::vector<PathOp>& ops)
    {
        cairo_new_path(cr_);
        for (auto& op : ops)
        {
            // Steps with a NaN or infinite end point are dropped and the rest of the path is kept.
            if (!std::isfinite(op.x) || !std::isfinite(op.y))
                continue;
            switch (op.op)
            {
            case GraphicsCommand::Op::MoveTo:
                cairo_move_to(cr_, op.x, op.y);
                break;
            case GraphicsCommand::Op::LineTo:
                cairo_line_to(cr_, op.x, op.y);
                break;
            default:
            {
                // Quadratic to cubic.
                double x0, y0;
                // With no current point, as when the opening MoveTo was dropped, the curve starts
                // at its own end point.
                if (!cairo_has_current_point(cr_))
                    cairo_move_to(cr_, op.x, op.y);
                cairo_get_current_point(cr_, &x0, &y0);
                // Each cubic control point lies two thirds of the way from an end to the quadratic
                // one. From (0,0) by (30,60) to (60,0), they are (20,40) and (40,40).
                cairo_curve_to(cr_, x0 + 2.0 / 3 * (op.cx - x0), y0 + 2.0 / 3 * (op.cy - y0),
                               op.x + 2.0 / 3 * (op.cx - op.x), op.y + 2.0 / 3 * (op.cy - op.y), op.x, op.y);
            }
            }
        }
    }

    // Makes the fill the current Cairo source. A fill with nothing to show, such as an empty
    // gradient or a disposed bitmap, becomes fully transparent. keep receives the pixel copy made
    // for a bitmap; other fills leave it alone.
    void setSource(const FillStyle& f, SurfacePtr& keep)
    {
        switch (f.kind)
        {
        case FillStyle::Kind::Solid:
            cairo_set_source_rgba(cr_, ((f.color >> 16) & 0xFF) / 255.0, ((f.color >> 8) & 0xFF) / 255.0,
                                  (f.color & 0xFF) / 255.0, f.alpha);
            break;
        case FillStyle::Kind::Gradient:
        {
            if (f.gradient.colors.empty())
            {
                cairo_set_source_rgba(cr_, 0, 0, 0, 0);
                break;
            }
            PatternPtr p = gradientPattern(f.gradient);
            cairo_set_source(cr_, p.get());
            break;
        }
        default:
        {
            const BitmapData* b = fillBitmap(f);
            if (!b || b->disposed())
            {
                cairo_set_source_rgba(cr_, 0, 0, 0, 0);
                break;
            }
            keep = surfaceOf(*b);
            PatternPtr p(cairo_pattern_create_for_surface(keep.get()));
            cairo_pattern_set_extend(p.get(), f.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
            cairo_pattern_set_filter(p.get(), f.smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
            Matrix inv = f.matrix;
            inv.invert();
            cairo_matrix_t cm = toCairo(inv);
            cairo_pattern_set_matrix(p.get(), &cm);
            cairo_set_source(cr_, p.get());
        }
        }
    }

    // Paints or tests the gathered fill, then its strokes in recorded order, so outlines lie over
    // the fill. Afterwards both paths are reseeded at the pen, which lets a fill or line that is
    // still active carry on after an interruption.
    void flush()
    {
        // The first step is the seed MoveTo, so a path with a single step has nothing drawn in it.
        // The same holds for the strokes below.
        if (fill_.kind != FillStyle::Kind::None && fillPath_.size() > 1)
        {
            buildPath(fillPath_);
            // With the even-odd rule, a shape drawn inside another within the same fill cuts a
            // hole.
            cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
            if (hitOnly_)
                hit = hit || cairo_in_fill(cr_, hx_, hy_);
            else
            {
                SurfacePtr keep;
                setSource(fill_, keep);
                cairo_fill(cr_);
            }
        }
        fillPath_.clear();
        fillPath_.push_back({GraphicsCommand::Op::MoveTo, penX_, penY_, 0, 0});
        for (auto& [style, ops] : strokes_)
        {
            if (ops.size() < 2)
                continue;
            buildPath(ops);
            cairo_set_line_cap(cr_, style.caps == CapsStyle::NONE     ? CAIRO_LINE_CAP_BUTT
                                    : style.caps == CapsStyle::SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                                      : CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr_, style.joints == JointStyle::MITER   ? CAIRO_LINE_JOIN_MITER
                                     : style.joints == JointStyle::BEVEL ? CAIRO_LINE_JOIN_BEVEL
                                                                         : CAIRO_LINE_JOIN_ROUND);
            cairo_set_miter_limit(cr_, style.miterLimit);
            // The width is measured through the matrix in force when stroking, so the identity set
            // for a hairline must last through the stroke and be undone before the next style.
            cairo_save(cr_);
            if (style.thickness <= 0 || thinnerThanAPixel(style.thickness))
            {
                // A hairline is one pixel wide whatever the scale. Without antialiasing a line
                // thinner than a pixel is drawn as one too: sampled at pixel centres, a 0.9-wide
                // line on a whole-pixel position would cover none and vanish.
                cairo_identity_matrix(cr_);
                cairo_set_line_width(cr_, 1);
            }
            else
                cairo_set_line_width(cr_, style.thickness);
            if (hitOnly_)
                hit = hit || cairo_in_stroke(cr_, hx_, hy_);
            else
            {
                cairo_set_source_rgba(cr_, ((style.color >> 16) & 0xFF) / 255.0,
                                      ((style.color >> 8) & 0xFF) / 255.0, (style.color & 0xFF) / 255.0,
                                      style.alpha);
                cairo_stroke(cr_);
            }
            cairo_restore(cr_);
        }
        strokes_.clear();
        if (line_.enabled)
            strokes_.push_back({line_, {{GraphicsCommand::Op::MoveTo, penX_, penY_, 0, 0}}});
    }

    // Whether a stroke of this width covers less than a pixel across, when drawn without
    // antialiasing (with it, a thin line still shows as partly covered pixels).
    bool thinnerThanAPixel(double thickness) const
    {
        if (cairo_get_antialias(cr_) != CAIRO_ANTIALIAS_NONE)
            return false;
        // Measures the width along both axes in device pixels, and both must be under one. A width
        // of 3 at a uniform scale of 0.25 gives 0.75 and counts as thin; scaled by 0.25 in x only,
        // it gives 0.75 and 3 and does not.
        double ax = thickness, ay = 0, bx = 0, by = thickness;
        cairo_user_to_device_distance(cr_, &ax, &ay);
        cairo_user_to_device_distance(cr_, &bx, &by);
        return std::hypot(ax, ay) < 1 && std::hypot(bx, by) < 1;
    }

    // Per-quad alpha and colour change, as the batch shader's parameters give them.
    void quadColor(size_t q, double& alpha, ColorTransform& ct, bool& colored) const
    {
        // Alpha 1 and no colour change are the results whenever the fill is no shader or a
        // parameter is missing or too short. ct is written only when colored becomes true.
        alpha = 1;
        colored = false;
        if (fill_.kind != FillStyle::Kind::Shader || !fill_.shader)
            return;
        const GraphicsShader& s = *fill_.shader;
        auto flag = [&](const char* name)
        {
            auto* p = s.findParameter(name);
            return p && !p->value.empty() && p->value[0] != 0;
        };
        // A hasTransform parameter that is present but zero turns off both alpha and colour; if it
        // is absent altogether, they are still read.
        auto* hasTransform = s.findParameter("hasTransform");
        if (hasTransform && !flag("hasTransform"))
            return;
        // Parameters hold one entry per vertex, four vertices to a quad, and the first vertex
        // speaks for the whole quad. Quad 2 reads alpha at 8 and its colour values from 32, for
        // which the colour arrays need at least 36 entries.
        if (auto* a = s.findParameter("alpha"); a && a->value.size() > q * 4)
            alpha = a->value[q * 4];
        if (flag("hasColorTransform"))
        {
            auto* m = s.findParameter("colorMultiplier");
            auto* o = s.findParameter("colorOffset");
            if (m && m->value.size() >= q * 16 + 4)
            {
                ct.redMultiplier = m->value[q * 16];
                ct.greenMultiplier = m->value[q * 16 + 1];
                ct.blueMultiplier = m->value[q * 16 + 2];
                colored = true;
            }
            if (o && o->value.size() >= q * 16 + 4)
            {
                ct.redOffset = o->value[q * 16];
                ct.greenOffset = o->value[q * 16 + 1];
                ct.blueOffset = o->value[q * 16 + 2];
                ct.alphaOffset = o->value[q * 16 + 3];
                colored = true;
            }
        }
    }

    // Draws rectangles cut from the fill's bitmap, or plain rectangles for a solid fill. Without
    // indices, each four numbers in rects make one quad, so 8 numbers give 2; with them, each
    // index picks a rectangle.
    void drawQuads(const GraphicsCommand& c)
    {
        const BitmapData* b = fillBitmap(fill_);
        size_t quads = c.indices.empty() ? c.rects.size() / 4 : c.indices.size();
        SurfacePtr plain;
        for (size_t q = 0; q < quads; ++q)
        {
            // A negative index is treated as 0, while one past the end skips that quad.
            size_t ri = c.indices.empty() ? q : size_t(std::max(0, c.indices[q]));
            if (ri * 4 + 3 >= c.rects.size())
                continue;
            double rx = c.rects[ri * 4], ry = c.rects[ri * 4 + 1], rw = c.rects[ri * 4 + 2],
                   rh = c.rects[ri * 4 + 3];
            // Without six transform values for this quad, it is drawn at the rectangle's own
            // position, so the rectangle serves as both source area and destination.
            Matrix m(1, 0, 0, 1, rx, ry);
            if (c.transforms.size() >= q * 6 + 6)
                m = Matrix(c.transforms[q * 6], c.transforms[q * 6 + 1], c.transforms[q * 6 + 2],
                           c.transforms[q * 6 + 3], c.transforms[q * 6 + 4], c.transforms[q * 6 + 5]);
            cairo_save(cr_);
            cairo_matrix_t cm = toCairo(m);
            cairo_transform(cr_, &cm);
            cairo_rectangle(cr_, 0, 0, rw, rh);
            if (hitOnly_)
            {
                hit = hit || cairo_in_fill(cr_, hx_, hy_);
                cairo_restore(cr_);
                continue;
            }
            if (fill_.kind == FillStyle::Kind::Solid)
            {
                SurfacePtr none;
                setSource(fill_, none);
                cairo_fill(cr_);
                cairo_restore(cr_);
                continue;
            }
            if (!b || b->disposed())
            {
                cairo_restore(cr_);
                continue;
            }
            double alpha;
            ColorTransform ct;
            bool colored;
            quadColor(q, alpha, ct, colored);
            // A colour change needs its own converted copy of the whole bitmap for each such quad.
            // The untinted copy is made on first use and shared by the remaining quads of the
            // command.
            SurfacePtr tinted;
            if (colored)
                tinted = surfaceOf(*b, &ct);
            else if (!plain)
                plain = surfaceOf(*b);
            // Painting covers the whole clip area, so the clip limits it to this quad; the restore
            // below lifts it again.
            cairo_clip(cr_);
            // The shift brings the rectangle's corner to the quad's origin: for a rectangle at
            // (32,0), texel (32,0) lands at (0,0).
            cairo_set_source_surface(cr_, colored ? tinted.get() : plain.get(), -rx, -ry);
            cairo_pattern_set_filter(
                cairo_get_source(cr_),
                (fill_.kind == FillStyle::Kind::Shader ? fill_.shader->bitmap.smooth : fill_.smooth)
                    ? CAIRO_FILTER_BILINEAR
                    : CAIRO_FILTER_NEAREST);
            cairo_paint_with_alpha(cr_, std::clamp(alpha, 0.0, 1.0));
            cairo_restore(cr_);
        }
    }

    // Draws each triangle with its own affine texture mapping. Here c.rects holds vertex x, y
    // pairs and c.transforms the texture coordinates as fractions of the bitmap's size.
    void drawTriangles(const GraphicsCommand& c)
    {
        const auto& v = c.rects;
        size_t vertexCount = v.size() / 2;
        // Exactly three values per vertex selects a stride of 3, whose third value is not used;
        // otherwise pairs are assumed. For 4 vertices, 12 values give 3 and 8 values give 2.
        size_t uvStride = (c.transforms.size() >= vertexCount * 3 && vertexCount > 0 &&
                           c.transforms.size() % 3 == 0 && c.transforms.size() / 3 == vertexCount)
                              ? 3
                              : 2;
        size_t triangles = c.triangleCount(vertexCount);
        const BitmapData* b = fillBitmap(fill_);
        SurfacePtr src;
        if (!hitOnly_ && b && !b->disposed() && fill_.kind != FillStyle::Kind::Solid)
            src = surfaceOf(*b);
        cairo_matrix_t device;
        cairo_get_matrix(cr_, &device);
        for (size_t t = 0; t < triangles; ++t)
        {
            size_t idx[3];
            if (!c.triangleCorners(t, vertexCount, idx))
                continue;
            double x[3], y[3];
            for (int k = 0; k < 3; ++k)
            {
                x[k] = v[idx[k] * 2];
                y[k] = v[idx[k] * 2 + 1];
            }
            // The winding is judged in device space, so a mirroring matrix swaps which side is
            // dropped. Corners (0,0), (10,0), (0,10) in device space give a cross product of 100,
            // which POSITIVE culls and NEGATIVE keeps.
            if (c.culling != TriangleCulling::NONE)
            {
                double dx[3], dy[3];
                for (int k = 0; k < 3; ++k)
                {
                    dx[k] = x[k];
                    dy[k] = y[k];
                    cairo_matrix_transform_point(&device, &dx[k], &dy[k]);
                }
                double cross = (dx[1] - dx[0]) * (dy[2] - dy[0]) - (dy[1] - dy[0]) * (dx[2] - dx[0]);
                if ((c.culling == TriangleCulling::POSITIVE && cross > 0) ||
                    (c.culling == TriangleCulling::NEGATIVE && cross < 0))
                    continue;
            }
            cairo_new_path(cr_);
            cairo_move_to(cr_, x[0], y[0]);
            cairo_line_to(cr_, x[1], y[1]);
            cairo_line_to(cr_, x[2], y[2]);
            cairo_close_path(cr_);
            if (hitOnly_)
            {
                hit = hit || cairo_in_fill(cr_, hx_, hy_);
                continue;
            }
            // With no bitmap or too few texture coordinates, the triangle is filled as an ordinary
            // shape with the fill's own colour, gradient or matrix.
            if (!src || c.transforms.size() < vertexCount * uvStride)
            {
                SurfacePtr none;
                setSource(fill_, none);
                cairo_fill(cr_);
                continue;
            }
            double u[3], w[3];
            for (int k = 0; k < 3; ++k)
            {
                u[k] = c.transforms[idx[k] * uvStride] * b->width();
                w[k] = c.transforms[idx[k] * uvStride + 1] * b->height();
            }
            // The affine map from texture pixels to triangle space, inverted for the pattern.
            double du1 = u[1] - u[0], dv1 = w[1] - w[0], du2 = u[2] - u[0], dv2 = w[2] - w[0];
            double det = du1 * dv2 - du2 * dv1;
            // Texture corners that coincide or lie on one line define no mapping, so the triangle
            // is skipped before the divisions by det.
            if (det == 0 || !std::isfinite(det))
                continue;
            double dx1 = x[1] - x[0], dy1 = y[1] - y[0], dx2 = x[2] - x[0], dy2 = y[2] - y[0];
            Matrix tex;
            // For corners (0,0), (20,0), (0,20) over texels (0,0), (10,0), (0,10), det is 100, a
            // and d are 2 and b and c are 0. Inverted, that is a scale of 0.5, so x = 20 reads
            // texel 10.
            tex.a = (dx1 * dv2 - dx2 * dv1) / det;
            tex.c = (dx2 * du1 - dx1 * du2) / det;
            tex.b = (dy1 * dv2 - dy2 * dv1) / det;
            tex.d = (dy2 * du1 - dy1 * du2) / det;
            tex.tx = x[0] - tex.a * u[0] - tex.c * w[0];
            tex.ty = y[0] - tex.b * u[0] - tex.d * w[0];
            tex.invert();
            PatternPtr p(cairo_pattern_create_for_surface(src.get()));
            // Only a bitmap fill with repeat off holds its edge pixels; shader fills wrap whatever
            // fill_.repeat says.
            cairo_pattern_set_extend(p.get(), fill_.kind == FillStyle::Kind::Bitmap && !fill_.repeat
                                                  ? CAIRO_EXTEND_PAD
                                                  : CAIRO_EXTEND_REPEAT);
            bool smooth = fill_.kind == FillStyle::Kind::Shader ? fill_.shader->bitmap.smooth : fill_.smooth;
            cairo_pattern_set_filter(p.get(), smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
            cairo_matrix_t cm = toCairo(tex);
            cairo_pattern_set_matrix(p.get(), &cm);
            cairo_set_source(cr_, p.get());
            cairo_fill(cr_);
        }
    }

    // Borrowed: the caller creates the context and destroys it after the run.
    cairo_t* cr_;
    bool hitOnly_;
    double hx_, hy_;
    FillStyle fill_;
    LineStyle line_;
    // Empty until the first blend override, so the first segment may be reported without a mode.
    std::optional<BlendMode> blend_;
    std::vector<PathOp> fillPath_;
    // One entry per line style since the last flush. While a line is enabled, new steps go to the
    // last entry.
    std::vector<std::pair<LineStyle, std::vector<PathOp>>> strokes_;
    double penX_ = 0, penY_ = 0;
};
} // namespace

void CairoGraphics::rasterize(const Graphics& graphics, uint32_t* premultiplied, int width, int height,
                              int stride, const Matrix& matrix, bool antialias,
                              const std::function<void(std::optional<BlendMode>)>& segment)
{
    rasterize(graphics, premultiplied, width, height, stride, matrix, antialias, segment, nullptr);
}

// Draws straight into the caller's memory, which must stay valid throughout; the stride is in
// bytes. A matrix that cannot be inverted draws nothing and calls neither callback.
void CairoGraphics::rasterize(const Graphics& graphics, uint32_t* premultiplied, int width, int height,
                              int stride, const Matrix& matrix, bool antialias,
                              const std::function<void(std::optional<BlendMode>)>& segment,
                              const GeometryHook& geometry)
{
    SurfacePtr surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(premultiplied),
                                                           CAIRO_FORMAT_ARGB32, width, height, stride));
    cairo_t* cr = cairo_create(surface.get());
    cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_matrix_t cm = toCairo(matrix);
    if (cairo_matrix_invert(&cm) == CAIRO_STATUS_SUCCESS)
    {
        // The test above overwrote cm with the inverse, so it is built again.
        cm = toCairo(matrix);
        cairo_set_matrix(cr, &cm);
        Replayer r(cr, false);
        r.geometry = geometry;
        r.segment = [&](std::optional<BlendMode> mode)
        {
            // The callback may read or change the pixel buffer, so Cairo's pending drawing is
            // written out first and its view of the pixels is refreshed afterwards.
            cairo_surface_flush(surface.get());
            if (segment)
                segment(mode);
            cairo_surface_mark_dirty(surface.get());
        };
        r.run(graphics);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
}

// The point is in the graphics' own coordinates, as no matrix is set. Only geometry counts:
// transparent colours and pixels still hit.
bool CairoGraphics::hitTest(const Graphics& graphics, double x, double y)
{
    // The surface exists only because a context needs one; Cairo's fill and stroke tests ignore
    // its size, so one pixel is enough.
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    cairo_t* cr = cairo_create(surface.get());
    Replayer r(cr, true, x, y);
    r.run(graphics);
    cairo_destroy(cr);
    return r.hit;
}

} // namespace displaykit
