#pragma once
#include "displaykit/display/GraphicsShader.h"

#include <memory>
#include <vector>

namespace displaykit
{
class BitmapData;
}

namespace pxl
{

// The program that draws the quad batches: the platform's texture sampling plus a per-vertex alpha,
// colour multiplier and colour offset, switched on per batch by `hasColorTransform`; `hasTransform`
// false samples the bitmap unchanged. Every graphic owns one.
class PxGraphicsShader : public displaykit::GraphicsShader
{
public:
    static const char* vertexSource();
    static const char* fragmentSource();

    PxGraphicsShader();

    // A bool parameter's value array: at least one long, the value at index 0.
    static void setBool(displaykit::ShaderParameter& parameter, bool value);

    // Readies the program for one batch sampled from `input`: its filtering, the per-vertex alphas
    // and, with `colorTransform`, the colour multipliers and offsets (null is none). A list shorter
    // than one value per vertex gives its first value to every vertex. Without a colour transform and
    // with every alpha 1, `hasTransform` is switched off and no alphas are kept.
    void prepareBatch(const std::shared_ptr<displaykit::BitmapData>& input, bool smooth,
                      const std::vector<double>& alphas, bool colorTransform,
                      const std::vector<double>* multipliers, const std::vector<double>* offsets);

    // Bound by name to the program variables of the same names; valid for the shader's life.
    displaykit::ShaderParameter* alpha = nullptr;
    displaykit::ShaderParameter* colorMultiplier = nullptr;
    displaykit::ShaderParameter* colorOffset = nullptr;
    displaykit::ShaderParameter* hasColorTransform = nullptr;
    displaykit::ShaderParameter* hasTransform = nullptr;
};

} // namespace pxl
