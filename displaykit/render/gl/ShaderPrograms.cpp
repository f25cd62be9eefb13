/*
 * Turns pairs of shader texts into GL programs, with one shared state per distinct pair.
 * programFor finds or makes that state and collects its boolean switches by scanning the texts;
 * variantFor and generalOf in the header then call link, which compiles the texts with the
 * switches of a key rewritten as constants. setUniform sends a parameter's values to the program
 * in use. evict and release both go through forgetProgram, which clears the state's owner so that
 * programFor gives a shader still holding it a new one.
 */
#include "displaykit/render/gl/ShaderPrograms.h"

#include "runtime/Trace.h"

#include <cctype>
#include <cstring>

namespace displaykit::gl
{

namespace
{
bool identifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Calls fn(begin, end, name) for each declaration `uniform bool NAME;` in a shader text (any spacing),
// [begin, end) being the declaration's characters.
template <typename Fn> void forEachBoolUniform(const std::string& text, Fn&& fn)
{
    auto space = [&](size_t& i)
    {
        const size_t start = i;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        return i > start;
    };
    auto word = [&](size_t& i, const char* w)
    {
        const size_t n = std::strlen(w);
        // compare throws when i is past the end, but i never passes text.size(). The second test
        // wants a whole word, so `bool` does not match the start of `boolean`.
        if (text.compare(i, n, w) != 0 || (i + n < text.size() && identifierChar(text[i + n])))
            return false;
        i += n;
        return true;
    };
    for (size_t at = text.find("uniform"); at != std::string::npos; at = text.find("uniform", at + 1))
    {
        if (at > 0 && identifierChar(text[at - 1]))
            continue;
        size_t i = at;
        if (!word(i, "uniform") || !space(i) || !word(i, "bool") || !space(i))
            continue;
        const size_t nameAt = i;
        if (i >= text.size() || std::isdigit(static_cast<unsigned char>(text[i])))
            continue;
        while (i < text.size() && identifierChar(text[i]))
            ++i;
        if (i == nameAt)
            continue;
        const std::string name = text.substr(nameAt, i - nameAt);
        space(i);
        // Only a single plain name counts: `uniform bool a, b;` and `uniform bool a[2];` stop at
        // `,` and `[`, so they are not reported and stay uniforms. The end passed is one beyond
        // the semicolon, which lets link replace the whole declaration.
        if (i < text.size() && text[i] == ';')
            fn(at, i + 1, name);
    }
}

GLuint compile(GLenum type, const std::string& source, std::string& log)
{
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char buffer[1024] = {};
        glGetShaderInfoLog(s, sizeof buffer - 1, nullptr, buffer);
        log += buffer;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

std::shared_ptr<ShaderProgramState> ShaderPrograms::programFor(GraphicsShader& shader, uint64_t frame)
{
    auto& st = shader.glState;
    // A state is replaced when there is none, when its owner is another ShaderPrograms or was
    // cleared, or when the shader's texts have changed since.
    if (!st || st->owner != this || st->vertexSource != shader.glVertexSource ||
        st->fragmentSource != shader.glFragmentSource)
    {
        auto& shared = programs_[{shader.glVertexSource, shader.glFragmentSource}];
        if (!shared)
        {
            shared = std::make_shared<ShaderProgramState>();
            shared->owner = this;
            shared->vertexSource = shader.glVertexSource;
            shared->fragmentSource = shader.glFragmentSource;
            for (const std::string* text : {&shared->vertexSource, &shared->fragmentSource})
                forEachBoolUniform(*text,
                                   [&](size_t, size_t, const std::string& name)
                                   {
                                       auto& names = shared->switches;
                                       // A name in both texts takes one slot, so both get the same
                                       // value. Four switches use eight bits of the key; a further
                                       // name is not listed, so link leaves it a uniform.
                                       if (names.size() < ShaderProgramState::kMaxSwitches &&
                                           std::find(names.begin(), names.end(), name) == names.end())
                                           names.push_back(name);
                                   });
            // Without switches the general program is all there is: a failure shows at once.
            if (shared->switches.empty())
                generalOf(*shared);
        }
        st = shared;
    }
    st->lastUsed = frame;
    // Null only once the general program has been tried and failed. The shader keeps the state
    // even then, so the next call finds the failure recorded instead of linking again.
    auto general = st->variants.find(0);
    return general != st->variants.end() && general->second.failed ? nullptr : st;
}

void ShaderPrograms::evict(uint64_t frame)
{
    // A program outlives its last shader by the same frames, so a screen made again soon after
    // finds it linked.
    for (auto it = programs_.begin(); it != programs_.end();)
    {
        // A count of 1 means that just the map holds the state, so no shader or queued draw still
        // needs it. Last used in frame 10, it stays through frame 10 + kKeepFrames and can go from
        // the frame after that.
        if (it->second.use_count() == 1 && it->second->lastUsed + kKeepFrames < frame)
        {
            forgetProgram(*it->second, true);
            it = programs_.erase(it);
        }
        else
            ++it;
    }
}

void ShaderPrograms::release(bool contextCurrent)
{
    for (auto& [texts, state] : programs_)
        forgetProgram(*state, contextCurrent);
    programs_.clear();
}

void ShaderPrograms::forgetProgram(ShaderProgramState& st, bool contextCurrent)
{
    for (auto& [key, linked] : st.variants)
        if (contextCurrent && linked.program)
            glDeleteProgram(linked.program);
    st.variants.clear();
    st.owner = nullptr;
}

// Runs once per variant, as the callers link only a newly made entry. It leaves st either with a
// program and its locations or marked failed, which keeps the entry from being tried again.
void ShaderPrograms::link(ShaderProgramState& state, LinkedProgram& st, uint32_t key)
{
    std::string log;
    auto specialised = [&](const std::string& text)
    {
        if (key == 0)
            return text;
        std::string out;
        size_t from = 0;
        forEachBoolUniform(text,
                           [&](size_t begin, size_t end, const std::string& name)
                           {
                               auto at = std::find(state.switches.begin(), state.switches.end(), name);
                               // Switch n sits in bits 2n and 2n + 1. With switches {A, B} and key
                               // 6 (binary 0110), A reads 6 & 3 = 2, true, and B reads (6 >> 2) &
                               // 3 = 1, false; a name that is not listed reads 0.
                               const uint32_t value =
                                   at == state.switches.end()
                                       ? 0
                                       : (key >> (2 * size_t(at - state.switches.begin()))) & 3;
                               if (value == 0)
                                   return;
                               out.append(text, from, begin - from);
                               out += "const bool " + name + (value == 2 ? " = true;" : " = false;");
                               from = end;
                           });
        out.append(text, from, std::string::npos);
        return out;
    };
    GLuint vs = compile(GL_VERTEX_SHADER, specialised(state.vertexSource), log);
    GLuint fs = compile(GL_FRAGMENT_SHADER, specialised(state.fragmentSource), log);
    GLuint program = 0;
    if (vs && fs)
    {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        // Attribute 0 must be an array on some drivers: make it the position.
        glBindAttribLocation(program, 0, "displaykit_Position");
        // Attribute bindings take effect only at linking, so the one above must come first.
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok)
        {
            char buffer[1024] = {};
            glGetProgramInfoLog(program, sizeof buffer - 1, nullptr, buffer);
            log += buffer;
            glDeleteProgram(program);
            program = 0;
        }
    }
    if (vs)
        glDeleteShader(vs);
    if (fs)
        glDeleteShader(fs);
    if (!program)
    {
        st.failed = true;
        if (key == 0)
            rt::trace(rt::Dynamic("GraphicsShader: the GL program could not be built: " + log));
        return;
    }
    st.program = program;
    st.position = glGetAttribLocation(program, "displaykit_Position");
    st.textureCoord = glGetAttribLocation(program, "displaykit_TextureCoord");
    st.alpha = glGetAttribLocation(program, "displaykit_Alpha");
    st.colorMultiplier = glGetAttribLocation(program, "displaykit_ColorMultiplier");
    st.colorOffset = glGetAttribLocation(program, "displaykit_ColorOffset");
    st.matrix = glGetUniformLocation(program, "displaykit_Matrix");
    st.hasColorTransform = glGetUniformLocation(program, "displaykit_HasColorTransform");
    st.hasAlpha = glGetUniformLocation(program, "displaykit_HasAlpha");
    st.textureSize = glGetUniformLocation(program, "displaykit_TextureSize");
    st.bitmap = glGetUniformLocation(program, "bitmap");
}

// The program must be the one in use, because glUniform calls write to the current program.
void ShaderPrograms::setUniform(const LinkedProgram& st, const ShaderParameter& p)
{
    if (p.kind != ShaderParameter::Kind::Uniform)
        return;
    const auto& v = p.value;
    const int comps = std::max(1, p.components);
    const GLint loc = st.uniform(p.name);
    if (loc < 0)
        return;
    float f[16] = {};
    // With fewer values than components f stays all zero and is still sent, overwriting what an
    // earlier draw left in the shared program.
    if (v.size() >= size_t(comps))
        std::transform(v.begin(), v.begin() + std::min(comps, 16), f, [](double x) { return float(x); });
    const std::string& t = p.glslType;
    if (t == "bool" || t == "int" || t.rfind("bvec", 0) == 0 || t.rfind("ivec", 0) == 0)
    {
        GLint i[4] = {};
        // The conversion drops the fraction, so 0.5 becomes 0, or false. switchValue converts the
        // same way, so a switch has the same value as a constant and as a uniform.
        std::transform(f, f + std::min(comps, 4), i, [](float x) { return GLint(x); });
        if (comps == 1)
            glUniform1iv(loc, 1, i);
        else if (comps == 2)
            glUniform2iv(loc, 1, i);
        else if (comps == 3)
            glUniform3iv(loc, 1, i);
        else
            glUniform4iv(loc, 1, i);
    }
    else if (t == "mat2")
        glUniformMatrix2fv(loc, 1, GL_FALSE, f);
    else if (t == "mat3")
        glUniformMatrix3fv(loc, 1, GL_FALSE, f);
    else if (t == "mat4")
        glUniformMatrix4fv(loc, 1, GL_FALSE, f);
    else if (comps == 1)
        glUniform1fv(loc, 1, f);
    else if (comps == 2)
        glUniform2fv(loc, 1, f);
    else if (comps == 3)
        glUniform3fv(loc, 1, f);
    else
        glUniform4fv(loc, 1, f);
}

} // namespace displaykit::gl
