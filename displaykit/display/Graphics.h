#pragma once
#include "displaykit/display/BitmapData.h"
#include "displaykit/display/BlendMode.h"
#include "displaykit/display/GraphicsShader.h"
#include "displaykit/display/GraphicsTypes.h"
#include "displaykit/geom/Matrix.h"
#include "displaykit/geom/Rectangle.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace displaykit
{

struct GradientStyle
{
    GradientType type = GradientType::LINEAR;
    std::vector<uint32_t> colors;
    std::vector<double> alphas;
    std::vector<double> ratios; // 0..255
    Matrix matrix;              // maps the gradient square (-819.2..819.2) to shape space
    SpreadMethod spread = SpreadMethod::PAD;
    InterpolationMethod interpolation = InterpolationMethod::RGB;
    double focalPointRatio = 0;
};

struct FillStyle
{
    enum class Kind
    {
        None,
        Solid,
        Gradient,
        Bitmap,
        Shader
    };
    Kind kind = Kind::None;
    uint32_t color = 0; // RGB
    double alpha = 1;
    GradientStyle gradient;
    std::shared_ptr<BitmapData> bitmap;
    Matrix matrix; // bitmap and shader fills: maps bitmap pixels to shape space
    bool repeat = true;
    bool smooth = false;
    std::shared_ptr<GraphicsShader> shader;
};

struct LineStyle
{
    bool enabled = false;
    double thickness = 0; // 0 is a hairline of one pixel
    uint32_t color = 0;
    double alpha = 1;
    bool pixelHinting = false;
    CapsStyle caps = CapsStyle::ROUND;
    JointStyle joints = JointStyle::ROUND;
    double miterLimit = 3;
    LineScaleMode scaleMode = LineScaleMode::NORMAL;
};

// One recorded drawing call. Shapes (rectangles, circles, ...) are recorded as the moves, lines and
// curves they are made of.
struct GraphicsCommand
{
    enum class Op
    {
        BeginFill,
        EndFill,
        LineStyle,
        MoveTo,
        LineTo,
        CurveTo,
        DrawQuads,
        DrawTriangles,
        OverrideBlend
    };
    explicit GraphicsCommand(Op o) : op(o) {}
    Op op;
    double x = 0, y = 0, cx = 0, cy = 0; // MoveTo/LineTo: x, y; CurveTo: control cx, cy then anchor x, y
    FillStyle fill;
    LineStyle line;
    std::vector<double> rects; // DrawQuads: x, y, w, h per quad; DrawTriangles: vertices
    std::vector<int32_t>
        indices; // DrawQuads: rect index per quad (empty: in order); DrawTriangles: 3 per triangle
    std::vector<double> transforms; // DrawQuads: a, b, c, d, tx, ty per quad (empty: identity);
                                    // DrawTriangles: u, v per vertex (or u, v, t)
    TriangleCulling culling = TriangleCulling::NONE;
    std::optional<BlendMode> blend;
    // DrawQuads and DrawTriangles under a shader fill: the shader's parameters as they were when the
    // geometry was recorded, so one shader can fill several batches with different values in a frame.
    std::vector<ShaderParameter> shaderParameters;
    // With them, the shader's bitmap input and its sampling.
    bool shaderRecorded = false;
    ShaderInput shaderBitmap;

    // DrawTriangles over vertexCount vertices: how many triangles there are, and the vertices of
    // triangle t. A triangle with an index that names no vertex is skipped by every renderer
    // (triangleCorners returns false).
    size_t triangleCount(size_t vertexCount) const
    {
        return indices.empty() ? vertexCount / 3 : indices.size() / 3;
    }
    bool triangleCorners(size_t t, size_t vertexCount, size_t (&corners)[3]) const
    {
        for (size_t k = 0; k < 3; ++k)
        {
            const int64_t i = indices.empty() ? int64_t(t * 3 + k) : indices[t * 3 + k];
            if (i < 0 || size_t(i) >= vertexCount)
                return false;
            corners[k] = size_t(i);
        }
        return true;
    }
};

// A vector canvas: records drawing calls and replays them in the renderers.
class Graphics
{
public:
    void clear();
    void beginFill(uint32_t color = 0, double alpha = 1);
    void beginGradientFill(GradientType type, const std::vector<uint32_t>& colors,
                           const std::vector<double>& alphas, const std::vector<double>& ratios,
                           const Matrix* matrix = nullptr, SpreadMethod spreadMethod = SpreadMethod::PAD,
                           InterpolationMethod interpolationMethod = InterpolationMethod::RGB,
                           double focalPointRatio = 0);
    // A null bitmap is ignored (no fill begins).
    void beginBitmapFill(const std::shared_ptr<BitmapData>& bitmap, const Matrix* matrix = nullptr,
                         bool repeat = true, bool smooth = false);
    void beginShaderFill(const std::shared_ptr<GraphicsShader>& shader, const Matrix* matrix = nullptr);
    void endFill();
    // NaN thickness turns lines off.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), uint32_t color = 0,
                   double alpha = 1, bool pixelHinting = false, CapsStyle caps = CapsStyle::ROUND,
                   JointStyle joints = JointStyle::ROUND, double miterLimit = 3);
    // The full form, with the line scale mode; an absent scale mode, caps or joints takes the default
    // (NORMAL, ROUND, ROUND).
    void lineStyle(double thickness, uint32_t color, double alpha, bool pixelHinting,
                   std::optional<LineScaleMode> scaleMode, std::optional<CapsStyle> caps = std::nullopt,
                   std::optional<JointStyle> joints = std::nullopt, double miterLimit = 3);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = -1);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    // Quads of the current bitmap or shader fill: per quad a rectangle of the source (x, y, w, h) placed by
    // a matrix (a, b, c, d, tx, ty). Empty indices use the rectangles in order; empty transforms place
    // each rectangle at its own position. The vectors are kept as given: pass them with std::move to
    // hand them over without a copy.
    void drawQuads(std::vector<double> rects, std::vector<int32_t> indices = {},
                   std::vector<double> transforms = {});
    // Triangles of the current fill; uvtData holds u, v (or u, v, t) per vertex, normalised to the bitmap.
    void drawTriangles(std::vector<double> vertices, std::vector<int32_t> indices = {},
                       std::vector<double> uvtData = {}, TriangleCulling culling = TriangleCulling::NONE);
    // The blend mode for what is drawn after this call; nullopt returns to the object's own mode.
    void overrideBlendMode(std::optional<BlendMode> mode);

    const std::vector<GraphicsCommand>& commands() const { return commands_; }
    // Moves on each change to a value no drawing had before; renderers cache what they made from the
    // commands against it.
    uint64_t version() const { return version_; }
    // Local bounds of everything drawn (strokes widened by half their thickness); empty when nothing is.
    Rectangle bounds() const
    {
        settleBounds();
        return bounds_;
    }
    bool empty() const { return commands_.empty(); }

private:
    void push(GraphicsCommand command);
    void include(double x, double y, double pad = 0);
    // include without settling first.
    void includeSettled(double x, double y, double pad) const;
    // Takes in the quads recorded since quadsUnsettled_, in their order among the other drawings.
    void settleBounds() const;
    void recordShaderParameters(GraphicsCommand& command) const;

    std::vector<GraphicsCommand> commands_;
    // The shader of the fill in force, whose parameters geometry records.
    std::shared_ptr<GraphicsShader> fillShader_;
    uint64_t version_ = 0;
    // Quads are taken into the bounds when the bounds are next read or grown by other drawing, not as
    // they are recorded: a frame of thousands of sprites rarely asks. Until then quadsUnsettled_ is the
    // index of the first command whose quads are not in (kNoQuadsUnsettled when none is).
    static constexpr size_t kNoQuadsUnsettled = SIZE_MAX;
    mutable Rectangle bounds_;
    mutable bool hasBounds_ = false;
    mutable size_t quadsUnsettled_ = kNoQuadsUnsettled;
    double lineHalf_ = 0;
    double penX_ = 0, penY_ = 0;
};

} // namespace displaykit
