#pragma once
#include "pxl/graphics/tile/PxDrawBaseItem.h"

#include "displaykit/Vector.h"

#include <optional>
#include <vector>

namespace displaykit
{
struct ShaderParameter;
}

namespace pxl
{

class PxGraphicsShader;

// A batch of textured quads of one graphic, drawn with one shader fill and one drawQuads call. Per
// quad it keeps the frame's rectangle in the bitmap, the placing matrix and, per vertex, the alpha
// multiplier; coloured items also the colour multipliers and offsets. The arrays are emptied, never
// replaced, when the item is reused.
class PxDrawQuadsItem final : public PxDrawBaseItem
{
public:
    static constexpr int32_t VERTICES_PER_QUAD = 4;

    PxDrawQuadsItem();

    // Asked for by the drawer; null draws with the graphic's own shader.
    std::shared_ptr<PxGraphicsShader> shader;
    // x, y, width, height per quad.
    displaykit::Vector<double> rects;
    // a, b, c, d, tx, ty per quad.
    displaykit::Vector<double> transforms;
    // Per vertex.
    std::vector<double> alphas;
    // Per vertex: red, green, blue multiplier, then 1; made by the first quad of a coloured item.
    std::optional<std::vector<double>> colorMultipliers;
    // Per vertex: red, green, blue, alpha offset (0..255); made with colorMultipliers.
    std::optional<std::vector<double>> colorOffsets;
    // Every quad so far is its frame's whole texels moved by whole pixels and scaled by whole numbers,
    // without rotation: drawn at the camera's own size and scaled up, it shows the same pixels.
    bool wholePixels = true;
    // The pixels the quads cover, overlaps counted again.
    double area = 0;

    void reset() override;
    void dispose() override;
    void addQuad(const PxFrame& frame, const PxMatrix& matrix,
                 const displaykit::ColorTransform* transform = nullptr) override;
    // One shader fill and one drawQuads on the camera's canvas. An empty item draws nothing; an
    // item whose graphic was destroyed since its quads were queued is skipped.
    void render(PxCamera& camera) override;

    // A bool parameter's value array: at least one long, the value at index 0.
    static void setParameterValue(displaykit::ShaderParameter& parameter, bool value);
};

} // namespace pxl
