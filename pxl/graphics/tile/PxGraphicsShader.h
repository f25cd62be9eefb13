#pragma once
#include "displaykit/display/GraphicsShader.h"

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

    // Bound by name to the program variables of the same names; valid for the shader's life.
    displaykit::ShaderParameter* alpha = nullptr;
    displaykit::ShaderParameter* colorMultiplier = nullptr;
    displaykit::ShaderParameter* colorOffset = nullptr;
    displaykit::ShaderParameter* hasColorTransform = nullptr;
    displaykit::ShaderParameter* hasTransform = nullptr;
};

} // namespace pxl
