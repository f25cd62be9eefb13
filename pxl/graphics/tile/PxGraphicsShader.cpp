#include "pxl/graphics/tile/PxGraphicsShader.h"

#include <algorithm>
#include <string>

namespace pxl
{

using displaykit::GraphicsShader;

// The platform's default program with the per-vertex alpha, colour multiplier and colour offset
// added after its own steps, so a batch may carry them per quad.
const char* PxGraphicsShader::vertexSource()
{
    static const std::string source = std::string(GraphicsShader::defaultVertexHeader()) +
                                      "attribute float alpha;\n"
                                      "attribute vec4 colorMultiplier;\n"
                                      "attribute vec4 colorOffset;\n"
                                      "uniform bool hasColorTransform;\n"
                                      "void main(void) {\n" +
                                      GraphicsShader::defaultVertexBody() +
                                      "  displaykit_Alphav = displaykit_Alpha * alpha;\n"
                                      "  if (hasColorTransform) {\n"
                                      "    displaykit_ColorOffsetv = colorOffset / 255.0;\n"
                                      "    displaykit_ColorMultiplierv = colorMultiplier;\n"
                                      "  }\n"
                                      "}\n";
    return source.c_str();
}

// The platform's declarations with the batch's own sampling in place of the default body.
const char* PxGraphicsShader::fragmentSource()
{
    static const std::string source =
        std::string(GraphicsShader::defaultFragmentHeader()) +
        "uniform bool hasTransform;\n"
        "uniform bool hasColorTransform;\n"
        "vec4 pxl_texture2D(sampler2D bitmap, vec2 coord) {\n"
        "  vec4 color = texture2D(bitmap, coord);\n"
        "  if (!hasTransform) {\n"
        "    return color;\n"
        "  }\n"
        "  if (color.a == 0.0) {\n"
        "    return vec4(0.0, 0.0, 0.0, 0.0);\n"
        "  }\n"
        "  if (!hasColorTransform) {\n"
        "    return color * displaykit_Alphav;\n"
        "  }\n"
        "  color = vec4(color.rgb / color.a, color.a);\n"
        "  mat4 colorMultiplier = mat4(0);\n"
        "  colorMultiplier[0][0] = displaykit_ColorMultiplierv.x;\n"
        "  colorMultiplier[1][1] = displaykit_ColorMultiplierv.y;\n"
        "  colorMultiplier[2][2] = displaykit_ColorMultiplierv.z;\n"
        "  colorMultiplier[3][3] = displaykit_ColorMultiplierv.w;\n"
        "  color = clamp(displaykit_ColorOffsetv + (color * colorMultiplier), 0.0, 1.0);\n"
        "  if (color.a > 0.0) {\n"
        "    return vec4(color.rgb * color.a * displaykit_Alphav, color.a * displaykit_Alphav);\n"
        "  }\n"
        "  return vec4(0.0, 0.0, 0.0, 0.0);\n"
        "}\n"
        "void main(void) {\n"
        "  gl_FragColor = pxl_texture2D(bitmap, displaykit_TextureCoordv);\n"
        "}\n";
    return source.c_str();
}

PxGraphicsShader::PxGraphicsShader() : displaykit::GraphicsShader(vertexSource(), fragmentSource())
{
    isGenerated = true;
    alpha = &parameter("alpha");
    colorMultiplier = &parameter("colorMultiplier");
    colorOffset = &parameter("colorOffset");
    hasColorTransform = &parameter("hasColorTransform");
    hasTransform = &parameter("hasTransform");
}

void PxGraphicsShader::setBool(displaykit::ShaderParameter& parameter, bool value)
{
    if (parameter.value.empty())
        parameter.value.resize(1);
    parameter.value[0] = value ? 1.0 : 0.0;
}

void PxGraphicsShader::prepareBatch(const std::shared_ptr<displaykit::BitmapData>& input, bool smooth,
                                    const std::vector<double>& alphas, bool colorTransform,
                                    const std::vector<double>* multipliers,
                                    const std::vector<double>* offsets)
{
    bitmap.input = input;
    bitmap.set_filter(smooth ? displaykit::ShaderFilter::LINEAR : displaykit::ShaderFilter::NEAREST);
    // A batch that changes no colour and keeps every alpha at 1 samples the bitmap unchanged: the
    // program then reads no alpha, so the GL gets no per-vertex alphas to fetch and interpolate. The
    // pictures are premultiplied, so a texel without alpha is already the zero the transform gives it.
    if (!colorTransform && std::all_of(alphas.begin(), alphas.end(), [](double a) { return a == 1.0; }))
    {
        alpha->value.clear();
        colorMultiplier->value.clear();
        colorOffset->value.clear();
        setBool(*hasTransform, false);
        setBool(*hasColorTransform, false);
        return;
    }
    alpha->value = alphas;
    if (colorTransform)
    {
        colorMultiplier->value = multipliers ? *multipliers : std::vector<double>{};
        colorOffset->value = offsets ? *offsets : std::vector<double>{};
    }
    else
    {
        // Unread without a colour transform; an earlier batch's values would only be copied along.
        colorMultiplier->value.clear();
        colorOffset->value.clear();
    }
    setBool(*hasTransform, true);
    setBool(*hasColorTransform, colorTransform);
}

} // namespace pxl
