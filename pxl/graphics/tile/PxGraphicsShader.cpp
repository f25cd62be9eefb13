#include "pxl/graphics/tile/PxGraphicsShader.h"

namespace pxl
{

const char* PxGraphicsShader::vertexSource()
{
    return "attribute float displaykit_Alpha;\n"
           "attribute vec4 displaykit_ColorMultiplier;\n"
           "attribute vec4 displaykit_ColorOffset;\n"
           "attribute vec4 displaykit_Position;\n"
           "attribute vec2 displaykit_TextureCoord;\n"
           "varying float displaykit_Alphav;\n"
           "varying vec4 displaykit_ColorMultiplierv;\n"
           "varying vec4 displaykit_ColorOffsetv;\n"
           "varying vec2 displaykit_TextureCoordv;\n"
           "uniform mat4 displaykit_Matrix;\n"
           "uniform bool displaykit_HasColorTransform;\n"
           "uniform vec2 displaykit_TextureSize;\n"
           "attribute float alpha;\n"
           "attribute vec4 colorMultiplier;\n"
           "attribute vec4 colorOffset;\n"
           "uniform bool hasColorTransform;\n"
           "void main(void) {\n"
           "  displaykit_Alphav = displaykit_Alpha;\n"
           "  displaykit_TextureCoordv = displaykit_TextureCoord;\n"
           "  if (displaykit_HasColorTransform) {\n"
           "    displaykit_ColorMultiplierv = displaykit_ColorMultiplier;\n"
           "    displaykit_ColorOffsetv = displaykit_ColorOffset / 255.0;\n"
           "  }\n"
           "  gl_Position = displaykit_Matrix * displaykit_Position;\n"
           "  displaykit_Alphav = displaykit_Alpha * alpha;\n"
           "  if (hasColorTransform) {\n"
           "    displaykit_ColorOffsetv = colorOffset / 255.0;\n"
           "    displaykit_ColorMultiplierv = colorMultiplier;\n"
           "  }\n"
           "}\n";
}

const char* PxGraphicsShader::fragmentSource()
{
    return "varying float displaykit_Alphav;\n"
           "varying vec4 displaykit_ColorMultiplierv;\n"
           "varying vec4 displaykit_ColorOffsetv;\n"
           "varying vec2 displaykit_TextureCoordv;\n"
           "uniform bool displaykit_HasColorTransform;\n"
           "uniform vec2 displaykit_TextureSize;\n"
           "uniform sampler2D bitmap;\n"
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

} // namespace pxl
