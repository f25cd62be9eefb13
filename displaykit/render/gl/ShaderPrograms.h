#pragma once
#include "displaykit/display/GraphicsShader.h"
#include "displaykit/render/gl/DrawState.h"
#include "displaykit/render/gl/GLCommon.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace displaykit
{

// One linked program and where its inputs live.
struct LinkedProgram
{
    GLuint program = 0;
    bool failed = false;
    GLint position = -1, textureCoord = -1, alpha = -1, colorMultiplier = -1, colorOffset = -1;
    GLint matrix = -1, hasColorTransform = -1, hasAlpha = -1, textureSize = -1, bitmap = -1;

    // Where a shader's own parameter lives (-1: not in the program), asked of the GL once per name.
    GLint attribute(const std::string& name) const { return find(attributes, name, glGetAttribLocation); }
    GLint uniform(const std::string& name) const { return find(uniforms, name, glGetUniformLocation); }

private:
    template <typename Lookup>
    GLint find(std::map<std::string, GLint>& known, const std::string& name, Lookup lookup) const
    {
        auto it = known.find(name);
        if (it == known.end())
            it = known.emplace(name, program ? lookup(program, name.c_str()) : -1).first;
        return it->second;
    }
    mutable std::map<std::string, GLint> attributes, uniforms;
};

// The GL side of a GraphicsShader. Every shader with the same two texts shares one (a program costs the
// driver far more than a shader object does), so each draw sets all the uniforms of its own shader.
// A boolean uniform whose value a draw knows (its shader sets it, or it is one of the built-in switches:
// `displaykit_HasColorTransform`, and `displaykit_HasAlpha`, true when the draw's `displaykit_Alpha` is
// not 1) is built into a variant of the program as a constant: a software driver runs both
// sides of every branch on every pixel, and a constant lets the compiler drop the side not taken and
// the inputs only it reads. The program of the texts as written is linked when a draw leaves a switch
// unset, or when the driver refuses a variant (then its failure, if any, is the one reported).
struct ShaderProgramState
{
    static constexpr size_t kMaxSwitches = 4;
    const void* owner = nullptr; // the ShaderPrograms whose context holds the programs
    uint64_t lastUsed = 0;       // the renderer's frame
    std::string vertexSource, fragmentSource;
    // The names declared `uniform bool NAME;` in either text, in order of appearance.
    std::vector<std::string> switches;
    // By the switches' values, two bits each (0: left a uniform, 1: false, 2: true); 0 is the general one.
    std::map<uint32_t, LinkedProgram> variants;
};

} // namespace displaykit

namespace displaykit::gl
{

// The GL programs of the shaders drawn: the GL side of GraphicsShader (see ShaderProgramState).
//
// Caching: the programs are held here by their two texts, and by each shader that drew with one
// (GraphicsShader::glState). A program is linked on first use and each of its variants on the first
// draw that needs it; one that failed is not tried again while it is held. It is freed once no shader
// holds it and it has not drawn for kKeepFrames frames (evict), and with all the others in release. A
// state names the ShaderPrograms it was linked for (`owner`): a shader drawn by another renderer, or
// by this one after release, links again.
// Ownership: this owns the GL programs; a queued draw holds its program's state until it is sent, so
// the program it points at stays. Threading: the GL context's thread, as for the whole renderer.
class ShaderPrograms
{
public:
    // The shader of batched quads and of bitmap fills.
    std::shared_ptr<GraphicsShader> defaultShader = std::make_shared<GraphicsShader>();
    // Shows a render target's picture as it is: a window-sized copy must not pay for colour inputs.
    std::shared_ptr<GraphicsShader> copyShader =
        std::make_shared<GraphicsShader>("attribute vec4 displaykit_Position;\n"
                                         "attribute vec2 displaykit_TextureCoord;\n"
                                         "varying vec2 displaykit_TextureCoordv;\n"
                                         "uniform mat4 displaykit_Matrix;\n"
                                         "void main(void) {\n"
                                         "  displaykit_TextureCoordv = displaykit_TextureCoord;\n"
                                         "  gl_Position = displaykit_Matrix * displaykit_Position;\n"
                                         "}\n",
                                         "varying vec2 displaykit_TextureCoordv;\n"
                                         "uniform sampler2D bitmap;\n"
                                         "void main(void) {\n"
                                         "  gl_FragColor = texture2D(bitmap, displaykit_TextureCoordv);\n"
                                         "}\n");

    // The shader's program, linked on first use and marked used in `frame`. Shaders of the same texts
    // share one program, kept for a while after its last use (an engine graphic made anew every frame
    // brings a new shader each time); a program that failed is not tried again meanwhile.
    std::shared_ptr<ShaderProgramState> programFor(GraphicsShader& shader, uint64_t frame);

    // The program to draw with: the variant for the values the draw gives the switches, linked on
    // first use, or the general program.
    LinkedProgram* variantFor(ShaderProgramState& st, const DrawState& d, const GraphicsShader* shader,
                              const std::vector<ShaderParameter>* recorded)
    {
        uint32_t key = 0;
        for (size_t i = 0; i < st.switches.size(); ++i)
            key |= switchValue(st.switches[i], d, shader, recorded) << (2 * i);
        if (key == 0)
            return generalOf(st);
        if (auto general = st.variants.find(0); general != st.variants.end() && general->second.failed)
            return nullptr;
        auto [it, made] = st.variants.try_emplace(key);
        if (made)
            link(st, it->second, key);
        return it->second.failed ? generalOf(st) : &it->second;
    }

    // A uniform of the shader's own takes its first values; one without enough values is zero, as in
    // a program of its own (the program is shared, so nothing is left from another shader's draw).
    static void setUniform(const LinkedProgram& st, const ShaderParameter& p);

    // Frees the programs no shader holds that have not drawn since kKeepFrames before `frame`.
    void evict(uint64_t frame);
    // Forgets every program, deleting them when the context is current (it must be the one they were
    // made in); shaders still holding a state link again when they next draw.
    void release(bool contextCurrent);
    // Linked programs held: one per pair of texts.
    size_t count() const { return programs_.size(); }

private:
    // The program of the texts as written, linked on first need (a draw whose switches all have
    // values never needs it); null when it cannot be built.
    LinkedProgram* generalOf(ShaderProgramState& st)
    {
        auto [it, made] = st.variants.try_emplace(0);
        if (made)
            link(st, it->second, 0);
        return it->second.failed ? nullptr : &it->second;
    }

    // A switch's value in a draw, as a variant's key holds it: the built-in colour transform switch
    // from the draw, a shader's own from the parameter the draw sets it from (as setUniform reads it);
    // 0 when the draw does not set it.
    static uint32_t switchValue(const std::string& name, const DrawState& d, const GraphicsShader* shader,
                                const std::vector<ShaderParameter>* recorded)
    {
        if (name == "displaykit_HasColorTransform")
            return d.colorTransform ? 2 : 1;
        if (name == "displaykit_HasAlpha")
            return d.alpha ? 2 : 1;
        const ShaderParameter* p = nullptr;
        if (recorded && !recorded->empty())
        {
            for (const ShaderParameter& r : *recorded)
                if (r.name == name)
                    p = &r;
        }
        else if (shader)
            p = shader->findParameter(name);
        if (!p || p->kind != ShaderParameter::Kind::Uniform)
            return 0;
        const bool on =
            p->value.size() >= size_t(std::max(1, p->components)) && GLint(float(p->value[0])) != 0;
        return on ? 2 : 1;
    }

    // Frees the programs; shaders still holding the state link again when they next draw.
    static void forgetProgram(ShaderProgramState& st, bool contextCurrent);
    // Links the program with the switches of `key` made constants; only the general program's
    // failure is reported (a variant's falls back to it).
    void link(ShaderProgramState& state, LinkedProgram& st, uint32_t key);

    // Linked programs by their vertex and fragment texts.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<ShaderProgramState>> programs_;
};

} // namespace displaykit::gl
