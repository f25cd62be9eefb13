#pragma once
#include "displaykit/display/BitmapData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace displaykit
{

// A value the program reads by name: a vertex attribute (one value set per vertex, in draw order;
// a single set applies to every vertex) or a uniform (the first values).
struct ShaderParameter
{
    enum class Kind
    {
        Attribute,
        Uniform
    };
    std::string name;
    std::string glslType; // "float", "vec4", "bool", ...
    Kind kind = Kind::Uniform;
    int components = 1;
    std::vector<double> value;
};

// The texture the program samples as "bitmap".
enum class ShaderFilter
{
    NEAREST,
    LINEAR
};

struct ShaderInput
{
    std::shared_ptr<BitmapData> input;
    bool smooth = false; // LINEAR when set, NEAREST otherwise

    ShaderFilter get_filter() const { return smooth ? ShaderFilter::LINEAR : ShaderFilter::NEAREST; }
    ShaderFilter set_filter(ShaderFilter filter)
    {
        smooth = filter == ShaderFilter::LINEAR;
        return filter;
    }
};

// GL state of a compiled program, owned by the GL renderer.
struct ShaderProgramState;

// A GLSL 1.20 program pair used by shader fills. It can be made without a GL context; the GL renderer
// compiles it the first time it draws with it. Attributes and uniforms named "displaykit_*" are fed by
// the renderer; every other declaration becomes a parameter found by name.
class GraphicsShader
{
public:
    // The default programs, each its header (the declarations the renderer feeds) followed by
    // "void main(void) {", its body and "}". A shader of its own composes its text from these
    // parts, so it declares and computes the built-in values exactly as the default does.
    static const char* defaultVertexHeader();
    static const char* defaultVertexBody();
    static const char* defaultFragmentHeader();
    static const char* defaultFragmentBody();
    static const char* defaultVertexSource();
    static const char* defaultFragmentSource();

    GraphicsShader(std::string vertexSource = "", std::string fragmentSource = "");
    virtual ~GraphicsShader();

    std::string glVertexSource;
    std::string glFragmentSource;
    ShaderInput bitmap;
    bool isGenerated = false;

    // Reads the declarations of both program texts (again) into parameters; keeps values already set.
    void initGL();
    // The parameter of that name, made on first use; its address stays valid for the shader's life.
    ShaderParameter& parameter(const std::string& name);
    const ShaderParameter* findParameter(const std::string& name) const;
    const std::map<std::string, std::unique_ptr<ShaderParameter>>& parameters() const { return parameters_; }

    std::shared_ptr<ShaderProgramState> glState; // set by the GL renderer

private:
    std::map<std::string, std::unique_ptr<ShaderParameter>> parameters_;
};

} // namespace displaykit
