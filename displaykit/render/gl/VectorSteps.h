#pragma once
#include "displaykit/display/Graphics.h"
#include "displaykit/render/PixelOps.h"
#include "displaykit/render/gl/GLCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace displaykit::gl
{

// Drawings that need no raster: solid rectangles on whole pixels, alone or between quads and triangles
// of bitmap and shader fills (what a batching canvas records each frame). The renderer asks here on
// every draw of vector content, before its raster cache; the scan keeps nothing.

// One solid fill of an axis-aligned rectangle on whole pixels: drawn as a plain quad of its colour.
struct SolidRect
{
    Clip rect;
    uint32_t premultiplied;
};

// The solid fill of one axis-aligned rectangle on whole pixels at cmds[i] (beginFill, moveTo and
// four lineTo: (x, y), (x + w, y), (x + w, y + h), (x, y + h), (x, y)) drawn through m; false when
// the commands there are anything else. `rect` is left empty when the fill draws nothing (no
// alpha, no area).
inline bool solidRectAt(const std::vector<GraphicsCommand>& cmds, size_t i, const Matrix& m,
                        std::optional<SolidRect>& rect)
{
    using Op = GraphicsCommand::Op;
    const GraphicsCommand& c = cmds[i];
    if (c.op != Op::BeginFill || c.fill.kind != FillStyle::Kind::Solid || i + 5 >= cmds.size() ||
        cmds[i + 1].op != Op::MoveTo)
        return false;
    const GraphicsCommand* p = &cmds[i + 1];
    for (int k = 1; k <= 4; ++k)
        if (p[k].op != Op::LineTo)
            return false;
    const double x0 = p[0].x, y0 = p[0].y, x1 = p[1].x, y1 = p[2].y;
    if (p[1].y != y0 || p[2].x != x1 || p[3].x != x0 || p[3].y != y1 || p[4].x != x0 || p[4].y != y0)
        return false;
    double ax = m.a * x0 + m.tx, bx = m.a * x1 + m.tx, ay = m.d * y0 + m.ty, by = m.d * y1 + m.ty;
    if (ax > bx)
        std::swap(ax, bx);
    if (ay > by)
        std::swap(ay, by);
    if (!(std::abs(ax) < 1e9 && std::abs(bx) < 1e9 && std::abs(ay) < 1e9 && std::abs(by) < 1e9) ||
        ax != std::floor(ax) || bx != std::floor(bx) || ay != std::floor(ay) || by != std::floor(by))
        return false;
    rect.reset();
    const double alpha = std::clamp(c.fill.alpha, 0.0, 1.0);
    const uint32_t a = uint32_t(alpha * 255 + 0.5);
    if (a > 0 && bx > ax && by > ay)
        rect = SolidRect{Clip{int(ax), int(ay), int(bx), int(by)},
                         pixel::premultiply((a << 24) | (c.fill.color & 0xFFFFFF))};
    return true;
}

// The drawing as solid rectangles on whole pixels when that is all it is (no lines, no blend
// overrides, one rectangle per fill), so it needs no rasterizing; false otherwise.
inline bool solidRects(const Graphics& g, const Matrix& m, std::vector<SolidRect>& out)
{
    out.clear();
    if (m.b != 0 || m.c != 0)
        return false;
    const auto& cmds = g.commands();
    size_t i = 0;
    while (i < cmds.size())
    {
        const GraphicsCommand& c = cmds[i];
        if (c.op == GraphicsCommand::Op::EndFill ||
            (c.op == GraphicsCommand::Op::LineStyle && !c.line.enabled))
        {
            ++i;
            continue;
        }
        std::optional<SolidRect> rect;
        if (!solidRectAt(cmds, i, m, rect))
            return false;
        // The next command must start another fill or end this one: a second path would share the fill.
        if (i + 6 < cmds.size() && cmds[i + 6].op != GraphicsCommand::Op::EndFill &&
            cmds[i + 6].op != GraphicsCommand::Op::BeginFill)
            return false;
        if (rect)
            out.push_back(*rect);
        i += 6;
    }
    return true;
}

// One step of a drawing made only of solid rectangles on whole pixels and quads or triangles of bitmap
// or shader fills (what a batching canvas records each frame): drawn without rasterizing.
struct MixedStep
{
    bool solid = false;
    SolidRect rect{};
    size_t command = 0; // geometry: the DrawQuads or DrawTriangles command
    size_t fill = 0;    // geometry: the BeginFill command in force
    std::optional<BlendMode> blend;
};

inline bool mixedSteps(const Graphics& g, const Matrix& m, std::vector<MixedStep>& out)
{
    out.clear();
    if (m.b != 0 || m.c != 0)
        return false;
    const auto& cmds = g.commands();
    std::optional<BlendMode> blend;
    constexpr size_t none = SIZE_MAX;
    size_t geometryFill = none; // the bitmap or shader fill in force
    bool geometry = false;
    for (size_t i = 0; i < cmds.size();)
    {
        const GraphicsCommand& c = cmds[i];
        using Op = GraphicsCommand::Op;
        if (c.op == Op::EndFill || (c.op == Op::LineStyle && !c.line.enabled))
        {
            geometryFill = none;
            ++i;
            continue;
        }
        if (c.op == Op::OverrideBlend)
        {
            blend = c.blend;
            ++i;
            continue;
        }
        if (c.op == Op::BeginFill &&
            (c.fill.kind == FillStyle::Kind::Shader || c.fill.kind == FillStyle::Kind::Bitmap))
        {
            geometryFill = i;
            ++i;
            continue;
        }
        if ((c.op == Op::DrawQuads || c.op == Op::DrawTriangles) && geometryFill != none)
        {
            MixedStep step;
            step.command = i;
            step.fill = geometryFill;
            step.blend = blend;
            out.push_back(step);
            geometry = true;
            ++i;
            continue;
        }
        geometryFill = none;
        std::optional<SolidRect> rect;
        if (!solidRectAt(cmds, i, m, rect))
            return false;
        if (i + 6 < cmds.size() && cmds[i + 6].op != Op::EndFill && cmds[i + 6].op != Op::BeginFill &&
            cmds[i + 6].op != Op::OverrideBlend)
            return false;
        if (rect)
        {
            MixedStep step;
            step.solid = true;
            step.rect = *rect;
            step.blend = blend;
            out.push_back(step);
        }
        i += 6;
    }
    return geometry;
}

} // namespace displaykit::gl
