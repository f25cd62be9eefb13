#include "pxl/graphics/tile/PxGraphicsShader.h"

#include <algorithm>
#include <string>

namespace pxl
{

using displaykit::GraphicsShader;

// The platform's default program with the per-vertex alpha, colour multiplier and colour offset
// added after its own steps, so a batch may carry them per quad. The sprite's own colour transform
// travels in varyings of its own: the platform's hold that of the objects above the batch (the
// camera's tint), applied after it. Without `hasTransform` the alpha is the draw's alone.
const char* PxGraphicsShader::vertexSource()
{
    static const std::string source = std::string(GraphicsShader::defaultVertexHeader()) +
                                      "attribute float alpha;\n"
                                      "attribute vec4 colorMultiplier;\n"
                                      "attribute vec4 colorOffset;\n"
                                      "uniform bool hasTransform;\n"
                                      "uniform bool hasColorTransform;\n"
                                      "varying vec4 pxl_ColorMultiplierv;\n"
                                      "varying vec4 pxl_ColorOffsetv;\n"
                                      "void main(void) {\n" +
                                      GraphicsShader::defaultVertexBody() +
                                      "  if (hasTransform) {\n"
                                      "    displaykit_Alphav = displaykit_Alpha * alpha;\n"
                                      "  }\n"
                                      "  if (hasColorTransform) {\n"
                                      "    pxl_ColorOffsetv = colorOffset / 255.0;\n"
                                      "    pxl_ColorMultiplierv = colorMultiplier;\n"
                                      "  }\n"
                                      "}\n";
    return source.c_str();
}

// The platform's declarations with the batch's own sampling in place of the default body. A batch
// that changes nothing samples its bitmap unchanged unless the draw has an alpha below 1
// (`displaykit_HasAlpha`) or a colour change (`displaykit_HasColorTransform`) of its own; the
// platform builds each combination of the switches as a program of its own, so the plain copy reads
// no alpha at all.
const char* PxGraphicsShader::fragmentSource()
{
    static const std::string source =
        std::string(GraphicsShader::defaultFragmentHeader()) +
        "uniform bool displaykit_HasAlpha;\n"
        "uniform bool hasTransform;\n"
        "uniform bool hasColorTransform;\n"
        "varying vec4 pxl_ColorMultiplierv;\n"
        "varying vec4 pxl_ColorOffsetv;\n"
        "vec4 pxl_texture2D(sampler2D bitmap, vec2 coord) {\n"
        "  vec4 color = texture2D(bitmap, coord);\n"
        "  if (!hasTransform && !displaykit_HasColorTransform) {\n"
        "    if (displaykit_HasAlpha) {\n"
        "      return color * displaykit_Alphav;\n"
        "    }\n"
        "    return color;\n"
        "  }\n"
        "  if (color.a == 0.0) {\n"
        "    return vec4(0.0, 0.0, 0.0, 0.0);\n"
        "  }\n"
        "  if (!hasColorTransform && !displaykit_HasColorTransform) {\n"
        "    return color * displaykit_Alphav;\n"
        "  }\n"
        "  color = vec4(color.rgb / color.a, color.a);\n"
        "  if (hasColorTransform) {\n"
        "    color = clamp(pxl_ColorOffsetv + color * pxl_ColorMultiplierv, 0.0, 1.0);\n"
        "  }\n"
        "  if (displaykit_HasColorTransform) {\n"
        "    color = clamp(displaykit_ColorOffsetv + color * displaykit_ColorMultiplierv, 0.0, 1.0);\n"
        "  }\n"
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
    // program then reads no per-vertex alpha, so the GL gets none to fetch and interpolate (the alpha
    // and tint of the objects above still apply, see fragmentSource). The pictures are premultiplied,
    // so a texel without alpha is already the zero the transform gives it.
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
