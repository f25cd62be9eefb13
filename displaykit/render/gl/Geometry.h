#pragma once
#include "displaykit/geom/ColorTransform.h"
#include "displaykit/geom/Matrix.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace displaykit::gl
{

// The vertices of a draw as the frame queue takes them (Geometry), the colour transform they carry
// (VertexColor), where a draw's vertices were placed in the frame's arrays (Placed), and the corners
// of a quad. Plain values, built on the drawing path once per quad or draw: everything here stays
// inline.

inline bool hasColorChange(const ColorTransform& ct)
{
    return ct.redMultiplier != 1 || ct.greenMultiplier != 1 || ct.blueMultiplier != 1 || ct.redOffset != 0 ||
           ct.greenOffset != 0 || ct.blueOffset != 0 || ct.alphaOffset != 0;
}
// offsets. The built-in program applies its alpha after the colour offsets; with a colour change the
// multiplier must come first, as on the CPU, so it travels in the colour multiplier instead.
struct VertexColor
{
    float values[9];
    VertexColor(const ColorTransform& ct, bool foldAlpha)
    {
        const bool fold = foldAlpha && hasColorChange(ct);
        const float a = float(ct.alphaMultiplier);
        const float v[9] = {fold ? 1.0f : a,          float(ct.redMultiplier), float(ct.greenMultiplier),
                            float(ct.blueMultiplier), fold ? a : 1.0f,         float(ct.redOffset),
                            float(ct.greenOffset),    float(ct.blueOffset),    float(ct.alphaOffset)};
        std::copy(std::begin(v), std::end(v), values);
    }
};

// The vertices of one draw, interleaved as the GL reads them: position and texture coordinate, and in
// a draw whose vertices differ in colour transform, that transform per vertex; otherwise one transform
// holds for the whole draw and is given as constant attributes.
struct Geometry
{
    static Geometry colored()
    {
        Geometry g;
        g.stride = kColored;
        return g;
    }
    static constexpr int kPlain = 4;
    static constexpr int kColored = 4 + 9;
    int stride = kPlain; // floats per vertex
    std::vector<float> data;
    std::vector<uint32_t> idx;
    size_t vertices() const { return data.size() / size_t(stride); }
    void clear()
    {
        data.clear();
        idx.clear();
    }
    // Room for n more vertices; the caller writes all of their floats.
    float* grow(size_t n)
    {
        const size_t at = data.size();
        data.resize(at + n * size_t(stride));
        return data.data() + at;
    }
    // Four corners (x, y, u, v each) with one colour, and the two triangles over them.
    void quad(const float (&corners)[16], const VertexColor* color)
    {
        const uint32_t n = uint32_t(vertices());
        float* out = grow(4);
        for (int k = 0; k < 4; ++k)
        {
            std::copy(corners + k * 4, corners + k * 4 + 4, out);
            out += 4;
            if (color)
            {
                std::copy(std::begin(color->values), std::end(color->values), out);
                out += 9;
            }
        }
        const uint32_t q[6] = {n, n + 1, n + 2, n + 2, n + 3, n};
        idx.insert(idx.end(), std::begin(q), std::end(q));
    }
};

// A draw's vertices and indices once placed in the frame's arrays: `base` is the first vertex's float,
// `firstIndex` the first index; indices count from the draw's first vertex.
struct Placed
{
    size_t base = 0, vertices = 0;
    int stride = 0; // floats per vertex
    size_t firstIndex = 0, indexCount = 0;
};

struct Corners
{
    float values[16];
};
// The corners of (0, 0, w, h) under m with the texture coordinates (u0, v0)-(u1, v1).
inline Corners quadCorners(const Matrix& m, double w, double h, double u0, double v0, double u1, double v1)
{
    auto x = [&](double px, double py) { return float(m.a * px + m.c * py + m.tx); };
    auto y = [&](double px, double py) { return float(m.b * px + m.d * py + m.ty); };
    return {{x(0, 0), y(0, 0), float(u0), float(v0), x(w, 0), y(w, 0), float(u1), float(v0), x(w, h), y(w, h),
             float(u1), float(v1), x(0, h), y(0, h), float(u0), float(v1)}};
}

} // namespace displaykit::gl
