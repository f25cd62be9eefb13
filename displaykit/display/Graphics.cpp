/*
 * Records drawing calls as a list of commands and keeps the local bounds of what they cover.
 * Shapes are broken down into moveTo, lineTo and curveTo, which share a pen position and the half
 * width of the current line. Each recorded command passes through push, which also gives the
 * drawing a new version. Quads are measured late, by settleBounds, and fillShader_ remembers the
 * current shader so that quads and triangles can copy its parameters as they are recorded.
 */
#include "displaykit/display/Graphics.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace displaykit
{

namespace
{
bool finite(double v)
{
    return std::isfinite(v);
}

// Versions are unique across all drawings, so a drawing made where a freed one lived never shows
// the freed one's version.
uint64_t nextVersion()
{
    static std::atomic<uint64_t> counter{0};
    // The first value handed out is 1, so 0 remains the version of a drawing that was never
    // touched.
    return ++counter;
}
} // namespace

void Graphics::push(GraphicsCommand command)
{
    commands_.push_back(std::move(command));
    version_ = nextVersion();
}

void Graphics::include(double x, double y, double pad)
{
    settleBounds();
    includeSettled(x, y, pad);
}

void Graphics::includeSettled(double x, double y, double pad) const
{
    // One NaN or infinite coordinate would spoil the whole box, so such a point is left out; its
    // command is still recorded.
    if (!finite(x) || !finite(y))
        return;
    Rectangle r(x - pad, y - pad, 2 * pad, 2 * pad);
    // The first point sets the box by itself; merging it with the empty default would wrongly pull
    // in the origin.
    if (!hasBounds_)
    {
        bounds_ = r;
        hasBounds_ = true;
        return;
    }
    // Worked on edges, then turned back into a size: (10, 10) and (30, 20) with pad 2 span 8..32
    // by 8..22, giving 24 by 14.
    double l = std::min(bounds_.x, r.x), t = std::min(bounds_.y, r.y);
    double rr = std::max(bounds_.right(), r.right()), b = std::max(bounds_.bottom(), r.bottom());
    bounds_ = {l, t, rr - l, b - t};
}

void Graphics::clear()
{
    commands_.clear();
    fillShader_.reset();
    // A cleared drawing takes a fresh version too, so a cache made from the old commands no longer
    // matches.
    version_ = nextVersion();
    bounds_ = {};
    hasBounds_ = false;
    // The pending index pointed into the list just emptied, so it has to go with it.
    quadsUnsettled_ = kNoQuadsUnsettled;
    lineHalf_ = 0;
    penX_ = penY_ = 0;
}

void Graphics::beginFill(uint32_t color, double alpha)
{
    fillShader_.reset();
    GraphicsCommand c{GraphicsCommand::Op::BeginFill};
    c.fill.kind = FillStyle::Kind::Solid;
    c.fill.color = color & 0xFFFFFF;
    // NaN is replaced first because clamp would let it through; a NaN alpha counts as opaque.
    c.fill.alpha = std::clamp(std::isnan(alpha) ? 1.0 : alpha, 0.0, 1.0);
    push(std::move(c));
}

void Graphics::beginGradientFill(GradientType type, const std::vector<uint32_t>& colors,
                                 const std::vector<double>& alphas, const std::vector<double>& ratios,
                                 const Matrix* matrix, SpreadMethod spreadMethod,
                                 InterpolationMethod interpolationMethod, double focalPointRatio)
{
    fillShader_.reset();
    GraphicsCommand c{GraphicsCommand::Op::BeginFill};
    c.fill.kind = FillStyle::Kind::Gradient;
    auto& g = c.fill.gradient;
    g.type = type;
    // Only as many stops as all three lists describe.
    size_t n = std::min({colors.size(), alphas.size(), ratios.size()});
    // With 3 colors, 2 alphas and 3 ratios, two stops are kept.
    g.colors.assign(colors.begin(), colors.begin() + n);
    g.alphas.assign(alphas.begin(), alphas.begin() + n);
    g.ratios.assign(ratios.begin(), ratios.begin() + n);
    if (matrix)
        g.matrix = *matrix;
    else
        g.matrix.createGradientBox(1638.4, 1638.4, 0, -819.2, -819.2);
    g.spread = spreadMethod;
    g.interpolation = interpolationMethod;
    g.focalPointRatio = std::clamp(std::isnan(focalPointRatio) ? 0.0 : focalPointRatio, -1.0, 1.0);
    push(std::move(c));
}

void Graphics::beginBitmapFill(const std::shared_ptr<BitmapData>& bitmap, const Matrix* matrix, bool repeat,
                               bool smooth)
{
    // Returning before the reset leaves the previous fill, and its shader if it had one, in force.
    if (!bitmap)
        return;
    fillShader_.reset();
    GraphicsCommand c{GraphicsCommand::Op::BeginFill};
    c.fill.kind = FillStyle::Kind::Bitmap;
    c.fill.bitmap = bitmap;
    if (matrix)
        c.fill.matrix = *matrix;
    c.fill.repeat = repeat;
    c.fill.smooth = smooth;
    push(std::move(c));
}

void Graphics::beginShaderFill(const std::shared_ptr<GraphicsShader>& shader, const Matrix* matrix)
{
    if (!shader)
        return;
    GraphicsCommand c{GraphicsCommand::Op::BeginFill};
    c.fill.kind = FillStyle::Kind::Shader;
    c.fill.shader = shader;
    // Kept beside the command because the parameters are read later, at each drawQuads or
    // drawTriangles, not when the fill begins.
    fillShader_ = shader;
    if (matrix)
        c.fill.matrix = *matrix;
    push(std::move(c));
}

void Graphics::endFill()
{
    fillShader_.reset();
    push(GraphicsCommand{GraphicsCommand::Op::EndFill});
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, bool pixelHinting, CapsStyle caps,
                         JointStyle joints, double miterLimit)
{
    GraphicsCommand c{GraphicsCommand::Op::LineStyle};
    c.line.enabled = !std::isnan(thickness);
    c.line.thickness = c.line.enabled ? std::clamp(thickness, 0.0, 255.0) : 0;
    c.line.color = color & 0xFFFFFF;
    c.line.alpha = std::clamp(std::isnan(alpha) ? 1.0 : alpha, 0.0, 1.0);
    c.line.pixelHinting = pixelHinting;
    c.line.caps = caps;
    c.line.joints = joints;
    c.line.miterLimit = miterLimit;
    // Half the stroke, used to pad later segments, with a floor so a hairline still has extent:
    // thickness 0 gives 0.5, 10 gives 5, and 300 is first cut to 255 and gives 127.5.
    lineHalf_ = c.line.enabled ? std::max(0.5, c.line.thickness / 2) : 0;
    push(std::move(c));
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, bool pixelHinting,
                         std::optional<LineScaleMode> scaleMode, std::optional<CapsStyle> caps,
                         std::optional<JointStyle> joints, double miterLimit)
{
    lineStyle(thickness, color, alpha, pixelHinting, caps.value_or(CapsStyle::ROUND),
              joints.value_or(JointStyle::ROUND), miterLimit);
    // The shorter overload records exactly one command, so the last one is the line style to
    // complete.
    commands_.back().line.scaleMode = scaleMode.value_or(LineScaleMode::NORMAL);
}

std::string toString(TriangleCulling culling)
{
    switch (culling)
    {
    case TriangleCulling::POSITIVE:
        return "positive";
    case TriangleCulling::NEGATIVE:
        return "negative";
    default:
        return "none";
    }
}

std::string toString(LineScaleMode mode)
{
    switch (mode)
    {
    case LineScaleMode::NONE:
        return "none";
    case LineScaleMode::VERTICAL:
        return "vertical";
    case LineScaleMode::HORIZONTAL:
        return "horizontal";
    default:
        return "normal";
    }
}

// Leaves the bounds alone: a move draws nothing, and the next line or curve takes in its starting
// point.
void Graphics::moveTo(double x, double y)
{
    GraphicsCommand c{GraphicsCommand::Op::MoveTo};
    c.x = x;
    c.y = y;
    penX_ = x;
    penY_ = y;
    push(std::move(c));
}

void Graphics::lineTo(double x, double y)
{
    GraphicsCommand c{GraphicsCommand::Op::LineTo};
    c.x = x;
    c.y = y;
    // Must come before the pen moves, since this is where the segment starts.
    include(penX_, penY_, lineHalf_);
    include(x, y, lineHalf_);
    penX_ = x;
    penY_ = y;
    push(std::move(c));
}

void Graphics::curveTo(double controlX, double controlY, double anchorX, double anchorY)
{
    GraphicsCommand c{GraphicsCommand::Op::CurveTo};
    c.cx = controlX;
    c.cy = controlY;
    c.x = anchorX;
    c.y = anchorY;
    // The control point bounds the curve, which is close enough for hit areas and layer sizes.
    include(penX_, penY_, lineHalf_);
    // A curve from (0, 0) to (100, 0) with its control at (50, 100) only reaches y = 50, yet the
    // box extends to 100.
    include(controlX, controlY, lineHalf_);
    include(anchorX, anchorY, lineHalf_);
    penX_ = anchorX;
    penY_ = anchorY;
    push(std::move(c));
}

void Graphics::drawRect(double x, double y, double width, double height)
{
    moveTo(x, y);
    lineTo(x + width, y);
    lineTo(x + width, y + height);
    lineTo(x, y + height);
    lineTo(x, y);
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight)
{
    if (ellipseHeight < 0 || std::isnan(ellipseHeight))
        ellipseHeight = ellipseWidth;
    // The ellipse sizes are full diameters, and a radius never exceeds half the side: an
    // ellipseWidth of 40 on a width of 100 gives 20, on a width of 30 it gives 15.
    double rx = std::min(std::abs(ellipseWidth) / 2, std::abs(width) / 2);
    double ry = std::min(std::abs(ellipseHeight) / 2, std::abs(height) / 2);
    // Written as negations so that a NaN radius also falls back to the plain rectangle.
    if (!(rx > 0) || !(ry > 0))
    {
        drawRect(x, y, width, height);
        return;
    }
    // Quarter ellipses as two quadratic curves each, at 45 degrees.
    const double k = std::tan(M_PI / 8), s = std::sin(M_PI / 4);
    double r = x + width, b = y + height;
    moveTo(x + rx, y);
    lineTo(r - rx, y);
    // Top right corner. With both radii 20, the control lies about 8.28 along the top edge and the
    // two curves meet about 14.14 across and 5.86 down; the other corners mirror this.
    curveTo(r - rx + rx * k, y, r - rx + rx * s, y + ry - ry * s);
    curveTo(r, y + ry - ry * k, r, y + ry);
    lineTo(r, b - ry);
    curveTo(r, b - ry + ry * k, r - rx + rx * s, b - ry + ry * s);
    curveTo(r - rx + rx * k, b, r - rx, b);
    lineTo(x + rx, b);
    curveTo(x + rx - rx * k, b, x + rx - rx * s, b - ry + ry * s);
    curveTo(x, b - ry + ry * k, x, b - ry);
    lineTo(x, y + ry);
    curveTo(x, y + ry - ry * k, x + rx - rx * s, y + ry - ry * s);
    curveTo(x + rx - rx * k, y, x + rx, y);
}

void Graphics::drawCircle(double x, double y, double radius)
{
    drawEllipse(x - radius, y - radius, radius * 2, radius * 2);
}

void Graphics::drawEllipse(double x, double y, double width, double height)
{
    double rx = width / 2, ry = height / 2, cx = x + rx, cy = y + ry;
    // Eight quadratic segments; each control point lies on the tangents at the segment's ends.
    const double step = M_PI / 4, cr = 1 / std::cos(step / 2);
    moveTo(cx + rx, cy);
    // Starts at the rightmost point and comes back to it at i = 8. For radius 100 the first
    // control point is (100, 41.4) from the centre; no control point leaves the ellipse's box, so
    // the bounds stay tight.
    for (int i = 1; i <= 8; ++i)
    {
        double a = i * step, m = a - step / 2;
        curveTo(cx + std::cos(m) * rx * cr, cy + std::sin(m) * ry * cr, cx + std::cos(a) * rx,
                cy + std::sin(a) * ry);
    }
}

void Graphics::drawQuads(std::vector<double> rectsIn, std::vector<int32_t> indicesIn,
                         std::vector<double> transformsIn)
{
    GraphicsCommand c{GraphicsCommand::Op::DrawQuads};
    c.rects = std::move(rectsIn);
    c.indices = std::move(indicesIn);
    c.transforms = std::move(transformsIn);
    recordShaderParameters(c);
    // Only the first pending command is marked, and before push, while the list size is still the
    // index this command will get.
    if (quadsUnsettled_ == kNoQuadsUnsettled)
        quadsUnsettled_ = commands_.size();
    push(std::move(c));
}

void Graphics::settleBounds() const
{
    if (quadsUnsettled_ == kNoQuadsUnsettled)
        return;
    const size_t from = quadsUnsettled_;
    quadsUnsettled_ = kNoQuadsUnsettled;
    for (size_t i = from; i < commands_.size(); ++i)
    {
        const GraphicsCommand& c = commands_[i];
        // Fills, moves and other commands may sit between the pending quads; they have no quads to
        // add.
        if (c.op != GraphicsCommand::Op::DrawQuads)
            continue;
        const auto& rects = c.rects;
        const auto& indices = c.indices;
        const auto& transforms = c.transforms;
        // Without indices, each complete group of four numbers is a quad: 10 numbers make 2 quads
        // and the last two are ignored.
        size_t quads = indices.empty() ? rects.size() / 4 : indices.size();
        for (size_t q = 0; q < quads; ++q)
        {
            // A negative index is measured as rectangle 0; one past the end is skipped by the next
            // test.
            size_t ri = indices.empty() ? q : size_t(std::max(0, indices[q]));
            if (ri * 4 + 3 >= rects.size())
                continue;
            // Only the size comes from the source rectangle; the matrix alone decides the place,
            // which is why the box starts at the origin.
            Rectangle r(0, 0, rects[ri * 4 + 2], rects[ri * 4 + 3]);
            Matrix m(1, 0, 0, 1, rects[ri * 4], rects[ri * 4 + 1]);
            // Tested per quad: with 6 numbers for two quads, the first uses its matrix and the
            // second stays at its rectangle's own position.
            if (transforms.size() >= q * 6 + 6)
                m = Matrix(transforms[q * 6], transforms[q * 6 + 1], transforms[q * 6 + 2],
                           transforms[q * 6 + 3], transforms[q * 6 + 4], transforms[q * 6 + 5]);
            Rectangle t = m.transformRect(r);
            includeSettled(t.x, t.y, 0);
            includeSettled(t.right(), t.bottom(), 0);
        }
    }
}

void Graphics::drawTriangles(std::vector<double> vertices, std::vector<int32_t> indices,
                             std::vector<double> uvtData, TriangleCulling culling)
{
    GraphicsCommand c{GraphicsCommand::Op::DrawTriangles};
    c.rects = std::move(vertices);
    c.indices = std::move(indices);
    c.transforms = std::move(uvtData);
    c.culling = culling;
    // Has to run before the command is moved into the list.
    recordShaderParameters(c);
    // The box of the finite vertices, taken in at once: batches hold thousands.
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    // Every finite vertex counts, whether or not an index uses it; an odd trailing number is
    // ignored.
    for (size_t i = 0; i + 1 < c.rects.size(); i += 2)
    {
        const double x = c.rects[i], y = c.rects[i + 1];
        if (!finite(x) || !finite(y))
            continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    // Fails when no vertex was finite, as the limits are then still infinite and reversed. The
    // command is recorded all the same.
    if (x0 <= x1)
    {
        include(x0, y0);
        include(x1, y1);
    }
    push(std::move(c));
}

void Graphics::recordShaderParameters(GraphicsCommand& command) const
{
    if (!fillShader_)
        return;
    // Tells a shader without parameters apart from geometry recorded under no shader fill.
    command.shaderRecorded = true;
    command.shaderBitmap = fillShader_->bitmap;
    command.shaderParameters.reserve(fillShader_->parameters().size());
    // Copies the values, so changing the shader afterwards does not alter batches already
    // recorded.
    for (const auto& [name, parameter] : fillShader_->parameters())
        command.shaderParameters.push_back(*parameter);
}

// Recorded in sequence like any other command, so it affects only what follows; a nullopt is
// recorded too, as that is what ends an override.
void Graphics::overrideBlendMode(std::optional<BlendMode> mode)
{
    GraphicsCommand c{GraphicsCommand::Op::OverrideBlend};
    c.blend = mode;
    push(std::move(c));
}

} // namespace displaykit
