#pragma once
#include "displaykit/display/BlendMode.h"
#include "displaykit/display/Graphics.h"
#include "displaykit/geom/Matrix.h"

#include <cstdint>
#include <functional>

namespace displaykit
{

// Replays a Graphics with Cairo, the software rasterizer of vector content.
class CairoGraphics
{
public:
    // Draws into a premultiplied ARGB surface (Cairo's form) of width × height, stride in bytes, with
    // `matrix` from local space to surface pixels. When the commands switch blend modes, `segment` is
    // called with the mode of what has been drawn so far; it composites the surface and clears it.
    // It is called once more at the end.
    static void rasterize(const Graphics& graphics, uint32_t* premultiplied, int width, int height,
                          int stride, const Matrix& matrix, bool antialias,
                          const std::function<void(std::optional<BlendMode>)>& segment);
    // Called for each quad or triangle command drawn with a bitmap or shader fill, with the fill and blend
    // mode in force. Returning true means the caller drew it: `segment` has then already been called for
    // what came before, so the caller's drawing lands between the two raster segments.
    using GeometryHook =
        std::function<bool(const GraphicsCommand&, const FillStyle&, std::optional<BlendMode>)>;
    static void rasterize(const Graphics& graphics, uint32_t* premultiplied, int width, int height,
                          int stride, const Matrix& matrix, bool antialias,
                          const std::function<void(std::optional<BlendMode>)>& segment,
                          const GeometryHook& geometry);
    // Whether a local point lies on a filled area or a line.
    static bool hitTest(const Graphics& graphics, double x, double y);
};

} // namespace displaykit
