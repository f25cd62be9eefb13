/*
 * Composes the default GLSL texts and turns the attribute and uniform declarations of a program
 * pair into named parameters. The constructor puts a default in place of an empty text, then
 * initGL() scans both texts through declarationsOf() and records type, kind and component count on
 * the entry that parameter() finds or makes. Scan results are cached per text pair and shared
 * between shaders, while parameter values belong to the single shader. After glVertexSource or
 * glFragmentSource is changed, initGL() has to run again before new declarations show up.
 */
#include "displaykit/display/GraphicsShader.h"

#include <map>
#include <sstream>
#include <utility>
#include <vector>

namespace displaykit
{

const char* GraphicsShader::defaultVertexHeader()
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
           "uniform vec2 displaykit_TextureSize;\n";
}

const char* GraphicsShader::defaultVertexBody()
{
    // Offsets arrive on a 0 to 255 scale and become fractions, so 51 turns into 0.2. Without a
    // color transform the two color varyings stay unwritten, which works because the fragment body
    // reads them only under the same uniform.
    return "  displaykit_Alphav = displaykit_Alpha;\n"
           "  displaykit_TextureCoordv = displaykit_TextureCoord;\n"
           "  if (displaykit_HasColorTransform) {\n"
           "    displaykit_ColorMultiplierv = displaykit_ColorMultiplier;\n"
           "    displaykit_ColorOffsetv = displaykit_ColorOffset / 255.0;\n"
           "  }\n"
           "  gl_Position = displaykit_Matrix * displaykit_Position;\n";
}

const char* GraphicsShader::defaultFragmentHeader()
{
    return "varying float displaykit_Alphav;\n"
           "varying vec4 displaykit_ColorMultiplierv;\n"
           "varying vec4 displaykit_ColorOffsetv;\n"
           "varying vec2 displaykit_TextureCoordv;\n"
           "uniform bool displaykit_HasColorTransform;\n"
           "uniform vec2 displaykit_TextureSize;\n"
           "uniform sampler2D bitmap;\n";
}

const char* GraphicsShader::defaultFragmentBody()
{
    // Texels are treated as premultiplied. With a multiplier of 1, no offset and full alpha,
    // (0.25, 0, 0, 0.5) is divided to (0.5, 0, 0, 0.5), transformed, clamped and multiplied back
    // to (0.25, 0, 0, 0.5). The early return keeps a zero alpha out of that division; it also
    // skips whatever a shader appends after this body.
    return "  vec4 color = texture2D(bitmap, displaykit_TextureCoordv);\n"
           "  if (color.a == 0.0) { gl_FragColor = vec4(0.0); return; }\n"
           "  if (displaykit_HasColorTransform) {\n"
           "    color = vec4(color.rgb / color.a, color.a);\n"
           "    color = clamp(displaykit_ColorOffsetv + color * displaykit_ColorMultiplierv, 0.0, 1.0);\n"
           "    gl_FragColor = vec4(color.rgb * color.a * displaykit_Alphav, color.a * displaykit_Alphav);\n"
           "  } else {\n"
           "    gl_FragColor = color * displaykit_Alphav;\n"
           "  }\n";
}

const char* GraphicsShader::defaultVertexSource()
{
    // Static, so the returned pointer stays valid after the call; the text is joined once, on
    // first use.
    static const std::string source =
        std::string(defaultVertexHeader()) + "void main(void) {\n" + defaultVertexBody() + "}\n";
    return source.c_str();
}

const char* GraphicsShader::defaultFragmentSource()
{
    static const std::string source =
        std::string(defaultFragmentHeader()) + "void main(void) {\n" + defaultFragmentBody() + "}\n";
    return source.c_str();
}

// Each text is defaulted on its own, so a custom fragment program can run with the default vertex
// program.
GraphicsShader::GraphicsShader(std::string vertexSource, std::string fragmentSource)
    : glVertexSource(vertexSource.empty() ? defaultVertexSource() : std::move(vertexSource)),
      glFragmentSource(fragmentSource.empty() ? defaultFragmentSource() : std::move(fragmentSource))
{
    initGL();
}

GraphicsShader::~GraphicsShader() = default;

namespace
{
// Number of values one vertex or uniform takes. Matrices count all their cells, and a type not
// listed, such as float, int or bool, counts as 1.
int componentsOf(const std::string& type)
{
    if (type == "vec2" || type == "bvec2" || type == "ivec2")
        return 2;
    if (type == "vec3" || type == "bvec3" || type == "ivec3")
        return 3;
    if (type == "vec4" || type == "bvec4" || type == "ivec4" || type == "mat2")
        return 4;
    if (type == "mat3")
        return 9;
    if (type == "mat4")
        return 16;
    return 1;
}
} // namespace

namespace
{
// One parameter declaration of a pair of program texts, in the order found.
struct Declaration
{
    std::string name, type;
    bool attribute;
};

// Splits on whitespace instead of parsing GLSL: "uniform mediump vec4 tint;" gives the name tint,
// type vec4 and attribute false. A name declared in both texts is listed twice, vertex first, so
// the fragment's type and kind win in initGL().
std::vector<Declaration> declarationsOf(const std::string& vertex, const std::string& fragment)
{
    std::vector<Declaration> out;
    for (const std::string* source : {&vertex, &fragment})
    {
        std::istringstream in(*source);
        std::string word, type, name;
        while (in >> word)
        {
            if (word != "attribute" && word != "uniform")
                continue;
            in >> type;
            // A precision qualifier stands before the type, so the real type is the next word.
            if (type == "lowp" || type == "mediump" || type == "highp")
                in >> type;
            in >> name;
            while (!name.empty() && (name.back() == ';'))
                name.pop_back();
            // Built-in inputs are fed by the renderer and samplers hold no numbers, so neither
            // becomes a parameter.
            if (name.empty() || name.rfind("displaykit_", 0) == 0 || type == "sampler2D")
                continue;
            out.push_back({name, type, word == "attribute"});
        }
    }
    return out;
}
} // namespace

void GraphicsShader::initGL()
{
    // The engine makes a shader for every graphic, some of them every frame, from a few texts: each
    // pair is read once. Shaders are made on the main thread only.
    using Texts = std::pair<std::string, std::string>;
    static std::map<Texts, std::vector<Declaration>> known;
    auto it = known.find(Texts{glVertexSource, glFragmentSource});
    if (it == known.end())
    {
        if (known.size() >= 64) // texts made on the fly are not all kept
            known.clear();
        it = known
                 .emplace(Texts{glVertexSource, glFragmentSource},
                          declarationsOf(glVertexSource, glFragmentSource))
                 .first;
    }
    for (const Declaration& d : it->second)
    {
        // Only the description is overwritten; the value set earlier survives. Parameters whose
        // declaration has gone from the texts are not removed.
        ShaderParameter& p = parameter(d.name);
        p.glslType = d.type;
        p.kind = d.attribute ? ShaderParameter::Kind::Attribute : ShaderParameter::Kind::Uniform;
        p.components = componentsOf(d.type);
    }
}

ShaderParameter& GraphicsShader::parameter(const std::string& name)
{
    // Indexing inserts an empty slot for an unknown name, which is filled below. A name the
    // program does not declare thus gets a parameter too, a one-component uniform by default.
    auto& slot = parameters_[name];
    if (!slot)
    {
        slot = std::make_unique<ShaderParameter>();
        slot->name = name;
    }
    return *slot;
}

// Unlike parameter(), adds nothing and returns null for an unknown name.
const ShaderParameter* GraphicsShader::findParameter(const std::string& name) const
{
    auto it = parameters_.find(name);
    return it == parameters_.end() ? nullptr : it->second.get();
}

} // namespace displaykit
