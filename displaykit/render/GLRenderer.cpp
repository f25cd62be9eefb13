#include "displaykit/render/GLRenderer.h"

#include "displaykit/display/DisplayObjectContainer.h"
#include "displaykit/display/Graphics.h"
#include "displaykit/display/GraphicsShader.h"
#include "displaykit/display/Stage.h"
#include "displaykit/render/CairoGraphics.h"
#include "displaykit/render/DisplayListWalk.h"
#include "displaykit/render/PixelClip.h"
#include "displaykit/render/PixelOps.h"
#include "displaykit/render/SoftwareRenderer.h"
#include "runtime/Trace.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace displaykit
{

// The GL side of a GraphicsShader: its linked program and where its inputs live.
struct ShaderProgramState
{
    const void* owner = nullptr; // the renderer whose context holds the program
    GLuint program = 0;
    bool failed = false;
    std::string vertexSource, fragmentSource;
    GLint position = -1, textureCoord = -1, alpha = -1, colorMultiplier = -1, colorOffset = -1;
    GLint matrix = -1, hasColorTransform = -1, textureSize = -1, bitmap = -1;
    std::map<std::string, GLint> attributes, uniforms; // the shader's own parameters
};

namespace
{
// Textures and cached rasters not drawn for this many frames are freed.
constexpr uint64_t kKeepFrames = 60;

using Clip = render::PixelClip;
using render::finiteMatrix;
using render::intersect;

bool sameMatrix(const Matrix& a, const Matrix& b)
{
    return a.equals(b);
}

bool hasColorChange(const ColorTransform& ct)
{
    return ct.redMultiplier != 1 || ct.greenMultiplier != 1 || ct.blueMultiplier != 1 || ct.redOffset != 0 ||
           ct.greenOffset != 0 || ct.blueOffset != 0 || ct.alphaOffset != 0;
}

// Per-vertex data in the order of the built-in attributes.
struct Streams
{
    std::vector<float> pos, uv, alpha, mult, off;
    std::vector<uint32_t> idx;
    // The built-in program applies its alpha after the colour offsets; with a colour change the
    // multiplier must come first, as on the CPU, so it travels in the colour multiplier instead.
    bool foldAlpha = true;
    size_t vertices() const { return pos.size() / 2; }
    void clear()
    {
        pos.clear();
        uv.clear();
        alpha.clear();
        mult.clear();
        off.clear();
        idx.clear();
    }
    void vertex(double x, double y, double u, double v, const ColorTransform& ct)
    {
        pos.insert(pos.end(), {float(x), float(y)});
        uv.insert(uv.end(), {float(u), float(v)});
        bool fold = foldAlpha && hasColorChange(ct);
        alpha.push_back(fold ? 1.0f : float(ct.alphaMultiplier));
        mult.insert(mult.end(), {float(ct.redMultiplier), float(ct.greenMultiplier), float(ct.blueMultiplier),
                                 fold ? float(ct.alphaMultiplier) : 1.0f});
        off.insert(off.end(),
                   {float(ct.redOffset), float(ct.greenOffset), float(ct.blueOffset), float(ct.alphaOffset)});
    }
    // Two triangles over the last four vertices.
    void quadIndices()
    {
        uint32_t n = uint32_t(vertices()) - 4;
        idx.insert(idx.end(), {n, n + 1, n + 2, n + 2, n + 3, n});
    }
};

struct Texture
{
    GLuint id = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
    GLint filter = 0, wrap = 0;
    uint64_t lastUsed = 0;
    bool anchored = false; // owner is a real weak reference
    std::weak_ptr<const BitmapData> owner;
};

// What is needed to draw one batch.
struct DrawState
{
    Texture* texture = nullptr;
    bool smooth = false;
    bool repeat = false;
    BlendMode blend = BlendMode::NORMAL;
    Clip clip{0, 0, 0, 0};
    bool colorTransform = false;
    bool operator==(const DrawState&) const = default;
};

// One step of a cached vector drawing: a rasterized segment, or a geometry command drawn live.
struct Piece
{
    Texture raster; // id 0 for geometry
    Clip rect{0, 0, 0, 0};
    std::optional<BlendMode> blend;
    size_t command = 0;
    FillStyle fill;
};

// Rasters are kept in pixels relative to the whole-pixel part of the matrix's translation, so a
// shape that moves by whole pixels draws from the same textures. A shape too large to rasterize
// whole is rasterized within its clip only, and then the clip and the translation are part of the key.
struct VectorCache
{
    std::weak_ptr<const DisplayObject> owner;
    uint64_t version = 0;
    Matrix linear; // the matrix with only the fraction of its translation
    bool antialias = false;
    bool clipped = false;
    Clip clip{0, 0, 0, 0};
    double originX = 0, originY = 0; // the whole-pixel translation (part of the key when clipped)
    uint64_t lastUsed = 0;
    std::vector<Piece> pieces;
};

// The offscreen picture of an object with a render target, kept from frame to frame.
struct TargetCache
{
    std::weak_ptr<const DisplayObject> owner;
    GLuint framebuffer = 0;
    Texture picture;
    bool failed = false; // the driver refused the framebuffer: the object is drawn directly
    uint64_t lastUsed = 0;
};

// The largest raster made of a whole shape regardless of its clip.
constexpr double kWholeRasterPixels = 2048.0 * 2048.0;

// One solid fill of an axis-aligned rectangle on whole pixels: drawn as a plain quad of its colour.
struct SolidRect
{
    Clip rect;
    uint32_t premultiplied;
};

// The solid fill of one axis-aligned rectangle on whole pixels at cmds[i] (beginFill, moveTo and
// four lineTo: (x, y), (x + w, y), (x + w, y + h), (x, y + h), (x, y)) drawn through m; false when
// the commands there are anything else. `rect` is left empty when the fill draws nothing (no
// alpha, no area).
bool solidRectAt(const std::vector<GraphicsCommand>& cmds, size_t i, const Matrix& m,
                 std::optional<SolidRect>& rect)
{
    using Op = GraphicsCommand::Op;
    const GraphicsCommand& c = cmds[i];
    if (c.op != Op::BeginFill || c.fill.kind != FillStyle::Kind::Solid || i + 5 >= cmds.size() ||
        cmds[i + 1].op != Op::MoveTo)
        return false;
    const GraphicsCommand* p = &cmds[i + 1];
    for (int k = 1; k <= 4; ++k)
        if (p[k].op != Op::LineTo)
            return false;
    const double x0 = p[0].x, y0 = p[0].y, x1 = p[1].x, y1 = p[2].y;
    if (p[1].y != y0 || p[2].x != x1 || p[3].x != x0 || p[3].y != y1 || p[4].x != x0 || p[4].y != y0)
        return false;
    double ax = m.a * x0 + m.tx, bx = m.a * x1 + m.tx, ay = m.d * y0 + m.ty, by = m.d * y1 + m.ty;
    if (ax > bx)
        std::swap(ax, bx);
    if (ay > by)
        std::swap(ay, by);
    if (!(std::abs(ax) < 1e9 && std::abs(bx) < 1e9 && std::abs(ay) < 1e9 && std::abs(by) < 1e9) ||
        ax != std::floor(ax) || bx != std::floor(bx) || ay != std::floor(ay) || by != std::floor(by))
        return false;
    rect.reset();
    const double alpha = std::clamp(c.fill.alpha, 0.0, 1.0);
    const uint32_t a = uint32_t(alpha * 255 + 0.5);
    if (a > 0 && bx > ax && by > ay)
        rect = SolidRect{Clip{int(ax), int(ay), int(bx), int(by)},
                         pixel::premultiply((a << 24) | (c.fill.color & 0xFFFFFF))};
    return true;
}

// The drawing as solid rectangles on whole pixels when that is all it is (no lines, no blend
// overrides, one rectangle per fill), so it needs no rasterizing; false otherwise.
bool solidRects(const Graphics& g, const Matrix& m, std::vector<SolidRect>& out)
{
    out.clear();
    if (m.b != 0 || m.c != 0)
        return false;
    const auto& cmds = g.commands();
    size_t i = 0;
    while (i < cmds.size())
    {
        const GraphicsCommand& c = cmds[i];
        if (c.op == GraphicsCommand::Op::EndFill ||
            (c.op == GraphicsCommand::Op::LineStyle && !c.line.enabled))
        {
            ++i;
            continue;
        }
        std::optional<SolidRect> rect;
        if (!solidRectAt(cmds, i, m, rect))
            return false;
        // The next command must start another fill or end this one: a second path would share the fill.
        if (i + 6 < cmds.size() && cmds[i + 6].op != GraphicsCommand::Op::EndFill &&
            cmds[i + 6].op != GraphicsCommand::Op::BeginFill)
            return false;
        if (rect)
            out.push_back(*rect);
        i += 6;
    }
    return true;
}

// One step of a drawing made only of solid rectangles on whole pixels and quads or triangles of bitmap
// or shader fills (what a batching canvas records each frame): drawn without rasterizing.
struct MixedStep
{
    bool solid = false;
    SolidRect rect{};
    size_t command = 0; // geometry: the DrawQuads or DrawTriangles command
    size_t fill = 0;    // geometry: the BeginFill command in force
    std::optional<BlendMode> blend;
};

bool mixedSteps(const Graphics& g, const Matrix& m, std::vector<MixedStep>& out)
{
    out.clear();
    if (m.b != 0 || m.c != 0)
        return false;
    const auto& cmds = g.commands();
    std::optional<BlendMode> blend;
    constexpr size_t none = SIZE_MAX;
    size_t geometryFill = none; // the bitmap or shader fill in force
    bool geometry = false;
    for (size_t i = 0; i < cmds.size();)
    {
        const GraphicsCommand& c = cmds[i];
        using Op = GraphicsCommand::Op;
        if (c.op == Op::EndFill || (c.op == Op::LineStyle && !c.line.enabled))
        {
            geometryFill = none;
            ++i;
            continue;
        }
        if (c.op == Op::OverrideBlend)
        {
            blend = c.blend;
            ++i;
            continue;
        }
        if (c.op == Op::BeginFill &&
            (c.fill.kind == FillStyle::Kind::Shader || c.fill.kind == FillStyle::Kind::Bitmap))
        {
            geometryFill = i;
            ++i;
            continue;
        }
        if ((c.op == Op::DrawQuads || c.op == Op::DrawTriangles) && geometryFill != none)
        {
            MixedStep step;
            step.command = i;
            step.fill = geometryFill;
            step.blend = blend;
            out.push_back(step);
            geometry = true;
            ++i;
            continue;
        }
        geometryFill = none;
        std::optional<SolidRect> rect;
        if (!solidRectAt(cmds, i, m, rect))
            return false;
        if (i + 6 < cmds.size() && cmds[i + 6].op != Op::EndFill && cmds[i + 6].op != Op::BeginFill &&
            cmds[i + 6].op != Op::OverrideBlend)
            return false;
        if (rect)
        {
            MixedStep step;
            step.solid = true;
            step.rect = *rect;
            step.blend = blend;
            out.push_back(step);
        }
        i += 6;
    }
    return geometry;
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

struct GLRenderer::Impl : render::DisplayListVisitor
{
    int width = 0, height = 0;
    uint64_t frame = 0;
    int32_t drawCalls = 0;
    bool antialias = true;
    GLuint vbo = 0, ibo = 0;
    std::unordered_map<const BitmapData*, Texture> textures;
    std::unordered_map<const DisplayObject*, VectorCache> vectors;
    std::unordered_map<uint32_t, Texture> colors; // solid rectangle colours
    std::unordered_map<const DisplayObject*, TargetCache> targets;
    GLuint framebuffer = 0;       // the one drawn into now: the caller's, or a target's
    std::vector<SolidRect> solid; // scratch
    std::vector<MixedStep> mixed; // scratch
    int64_t rasterizations = 0;
    std::vector<std::pair<std::weak_ptr<ShaderProgramState>, GLuint>> programs;
    std::shared_ptr<GraphicsShader> defaultShader = std::make_shared<GraphicsShader>();
    std::shared_ptr<BitmapData> scratch; // software-drawn subtrees
    Streams batch;
    DrawState batchState;
    Streams streams; // scratch for geometry commands
    std::vector<uint32_t> upload;

    ~Impl() override = default;

    void release()
    {
        for (auto& [key, t] : textures)
            glDeleteTextures(1, &t.id);
        textures.clear();
        for (auto& [key, t] : colors)
            glDeleteTextures(1, &t.id);
        colors.clear();
        for (auto& [key, v] : vectors)
            for (auto& p : v.pieces)
                if (p.raster.id)
                    glDeleteTextures(1, &p.raster.id);
        vectors.clear();
        for (auto& [key, t] : targets)
            deleteTarget(t);
        targets.clear();
        for (auto& [weak, id] : programs)
        {
            glDeleteProgram(id);
            if (auto state = weak.lock())
            {
                state->program = 0;
                state->owner = nullptr;
            }
        }
        programs.clear();
        if (vbo)
            glDeleteBuffers(1, &vbo);
        if (ibo)
            glDeleteBuffers(1, &ibo);
        vbo = ibo = 0;
    }

    // ---- programs

    ShaderProgramState* programFor(GraphicsShader& shader)
    {
        auto& st = shader.glState;
        if (!st || st->owner != this || st->vertexSource != shader.glVertexSource ||
            st->fragmentSource != shader.glFragmentSource)
        {
            st = std::make_shared<ShaderProgramState>();
            st->owner = this;
            st->vertexSource = shader.glVertexSource;
            st->fragmentSource = shader.glFragmentSource;
            link(*st, shader);
        }
        return st->failed ? nullptr : st.get();
    }

    void link(ShaderProgramState& st, GraphicsShader& shader)
    {
        std::string log;
        GLuint vs = compile(GL_VERTEX_SHADER, st.vertexSource, log);
        GLuint fs = compile(GL_FRAGMENT_SHADER, st.fragmentSource, log);
        GLuint program = 0;
        if (vs && fs)
        {
            program = glCreateProgram();
            glAttachShader(program, vs);
            glAttachShader(program, fs);
            // Attribute 0 must be an array on some drivers: make it the position.
            glBindAttribLocation(program, 0, "displaykit_Position");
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
        st.textureSize = glGetUniformLocation(program, "displaykit_TextureSize");
        st.bitmap = glGetUniformLocation(program, "bitmap");
        for (auto& [name, p] : shader.parameters())
        {
            if (p->kind == ShaderParameter::Kind::Attribute)
                st.attributes[name] = glGetAttribLocation(program, name.c_str());
            else
                st.uniforms[name] = glGetUniformLocation(program, name.c_str());
        }
        // Programs are freed by the renderer; a shader dropped meanwhile leaves its id here.
        programs.erase(std::remove_if(programs.begin(), programs.end(),
                                      [](auto& e)
                                      {
                                          if (!e.first.expired())
                                              return false;
                                          glDeleteProgram(e.second);
                                          return true;
                                      }),
                       programs.end());
        programs.emplace_back(shader.glState, program);
    }

    // ---- textures

    void setSampling(Texture& t, bool smooth, bool repeat)
    {
        GLint filter = smooth ? GL_LINEAR : GL_NEAREST, wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glBindTexture(GL_TEXTURE_2D, t.id);
        if (t.filter != filter)
        {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            t.filter = filter;
        }
        if (t.wrap != wrap)
        {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            t.wrap = wrap;
        }
    }

    // Premultiplied pixels in the byte order GL reads a native 32-bit ARGB value in.
    void uploadPixels(Texture& t, const uint32_t* premultiplied, int w, int h)
    {
        if (!t.id)
            glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        if (t.width != w || t.height != h)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                         premultiplied);
        else
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                            premultiplied);
        t.width = w;
        t.height = h;
    }

    Texture* textureFor(const BitmapData& b)
    {
        if (b.disposed() || b.width() > maxSide() || b.height() > maxSide())
            return nullptr;
        Texture& t = textures[&b];
        auto self = b.weak_from_this();
        if (t.id && (t.anchored ? t.owner.lock().get() != &b : true))
        {
            // A different bitmap now lives at this address, or it cannot be told apart: upload again.
            t.version = 0;
        }
        t.owner = self;
        t.anchored = !self.expired();
        t.lastUsed = frame;
        if (t.id && t.version == b.version())
            return &t;
        flush(); // the batch may still sample the old pixels
        size_t n = size_t(b.width()) * b.height();
        upload.resize(n);
        const uint32_t* src = b.data();
        const uint32_t force = b.transparent() ? 0 : 0xFF000000u;
        for (size_t i = 0; i < n; ++i)
            upload[i] = pixel::premultiply(src[i] | force);
        uploadPixels(t, upload.data(), b.width(), b.height());
        t.version = b.version();
        return &t;
    }

    int maxSide()
    {
        static int side = 0;
        if (!side)
            side = std::max(1, int(GLRenderer::maxTextureSize()));
        return side;
    }

    // ---- drawing

    void applyBlend(BlendMode mode)
    {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        // Premultiplied source over an opaque picture; modes GL cannot express fall back to normal.
        switch (mode)
        {
        case BlendMode::ADD:
            glBlendFunc(GL_ONE, GL_ONE);
            break;
        case BlendMode::MULTIPLY:
            glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::SCREEN:
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::SUBTRACT:
            glBlendEquationSeparate(GL_FUNC_REVERSE_SUBTRACT, GL_FUNC_ADD);
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::LIGHTEN:
            glBlendEquationSeparate(GL_MAX, GL_FUNC_ADD);
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        default:
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        }
    }

    // Draws indexed triangles with a program; `shader` supplies the program's own parameters.
    void drawStreams(ShaderProgramState& st, const GraphicsShader* shader, const Streams& s,
                     const DrawState& d, const std::vector<ShaderParameter>* recorded = nullptr)
    {
        if (s.idx.empty() || !d.texture)
            return;
        glUseProgram(st.program);
        applyBlend(d.blend);
        glScissor(d.clip.x0, height - d.clip.y1, d.clip.x1 - d.clip.x0, d.clip.y1 - d.clip.y0);
        glActiveTexture(GL_TEXTURE0);
        setSampling(*d.texture, d.smooth, d.repeat);
        const float projection[16] = {2.0f / width, 0, 0, 0, 0, -2.0f / height, 0, 0, 0, 0, 1, 0,
                                      -1,           1, 0, 1};
        if (st.matrix >= 0)
            glUniformMatrix4fv(st.matrix, 1, GL_FALSE, projection);
        if (st.hasColorTransform >= 0)
            glUniform1i(st.hasColorTransform, d.colorTransform ? 1 : 0);
        if (st.textureSize >= 0)
            glUniform2f(st.textureSize, float(d.texture->width), float(d.texture->height));
        if (st.bitmap >= 0)
            glUniform1i(st.bitmap, 0);

        // One buffer holds every stream, the shader's own attribute arrays after the built-in ones.
        const size_t n = s.vertices();
        std::vector<std::pair<GLint, std::vector<float>>> own;
        std::vector<GLint> enabled;
        if (recorded && !recorded->empty())
            for (const ShaderParameter& p : *recorded)
                setParameter(st, p, n, own);
        else if (shader)
            for (const auto& [name, p] : shader->parameters())
                setParameter(st, *p, n, own);
        size_t total =
            (s.pos.size() + s.uv.size() + s.alpha.size() + s.mult.size() + s.off.size()) * sizeof(float);
        for (auto& [loc, values] : own)
            total += values.size() * sizeof(float);
        if (!vbo)
            glGenBuffers(1, &vbo);
        if (!ibo)
            glGenBuffers(1, &ibo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(total), nullptr, GL_STREAM_DRAW);
        size_t offset = 0;
        auto put = [&](GLint location, int components, const std::vector<float>& data)
        {
            glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(data.size() * sizeof(float)),
                            data.data());
            if (location >= 0)
            {
                glEnableVertexAttribArray(GLuint(location));
                glVertexAttribPointer(GLuint(location), components, GL_FLOAT, GL_FALSE, 0,
                                      reinterpret_cast<const void*>(offset));
                enabled.push_back(location);
            }
            offset += data.size() * sizeof(float);
        };
        put(st.position, 2, s.pos);
        put(st.textureCoord, 2, s.uv);
        put(st.alpha, 1, s.alpha);
        put(st.colorMultiplier, 4, s.mult);
        put(st.colorOffset, 4, s.off);
        for (auto& [loc, values] : own)
            put(loc, int(values.size() / n), values);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(s.idx.size() * sizeof(uint32_t)), s.idx.data(),
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, GLsizei(s.idx.size()), GL_UNSIGNED_INT, nullptr);
        for (GLint loc : enabled)
            glDisableVertexAttribArray(GLuint(loc));
        ++drawCalls;
    }

    // Uniforms take their first values; an attribute with a value per vertex becomes an array,
    // one with a single value set applies to every vertex.
    void setParameter(ShaderProgramState& st, const ShaderParameter& parameter, size_t vertices,
                      std::vector<std::pair<GLint, std::vector<float>>>& arrays)
    {
        const ShaderParameter* p = &parameter;
        const std::string& name = p->name;
        {
            const auto& v = p->value;
            const int comps = std::max(1, p->components);
            if (p->kind == ShaderParameter::Kind::Attribute)
            {
                auto it = st.attributes.find(name);
                if (it == st.attributes.end() || it->second < 0)
                    return;
                GLuint loc = GLuint(it->second);
                if (comps <= 4 && v.size() >= vertices * comps)
                    arrays.emplace_back(it->second,
                                        std::vector<float>(v.begin(), v.begin() + vertices * comps));
                else
                {
                    float c[4] = {0, 0, 0, 1};
                    for (size_t i = 0; i < std::min<size_t>(4, v.size()); ++i)
                        c[i] = float(v[i]);
                    glVertexAttrib4fv(loc, c);
                }
                return;
            }
            auto it = st.uniforms.find(name);
            if (it == st.uniforms.end() || it->second < 0 || v.size() < size_t(comps))
                return;
            GLint loc = it->second;
            std::vector<float> f(v.begin(), v.begin() + comps);
            const std::string& t = p->glslType;
            if (t == "bool" || t == "int" || t.rfind("bvec", 0) == 0 || t.rfind("ivec", 0) == 0)
            {
                std::vector<GLint> i(f.begin(), f.end());
                if (comps == 1)
                    glUniform1iv(loc, 1, i.data());
                else if (comps == 2)
                    glUniform2iv(loc, 1, i.data());
                else if (comps == 3)
                    glUniform3iv(loc, 1, i.data());
                else
                    glUniform4iv(loc, 1, i.data());
            }
            else if (t == "mat2")
                glUniformMatrix2fv(loc, 1, GL_FALSE, f.data());
            else if (t == "mat3")
                glUniformMatrix3fv(loc, 1, GL_FALSE, f.data());
            else if (t == "mat4")
                glUniformMatrix4fv(loc, 1, GL_FALSE, f.data());
            else if (comps == 1)
                glUniform1fv(loc, 1, f.data());
            else if (comps == 2)
                glUniform2fv(loc, 1, f.data());
            else if (comps == 3)
                glUniform3fv(loc, 1, f.data());
            else
                glUniform4fv(loc, 1, f.data());
        }
    }

    void flush()
    {
        if (batch.idx.empty())
            return;
        if (ShaderProgramState* st = programFor(*defaultShader))
            drawStreams(*st, nullptr, batch, batchState);
        batch.clear();
    }

    // A textured quad of (0, 0, w, h) under m, sampling (u0, v0)-(u1, v1), added to the running batch.
    void batchQuad(const DrawState& d, const Matrix& m, double w, double h, double u0, double v0, double u1,
                   double v1, const ColorTransform& ct)
    {
        if (!(d == batchState) || batch.vertices() > 60000)
        {
            flush();
            batchState = d;
        }
        auto corner = [&](double x, double y, double u, double v)
        { batch.vertex(m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty, u, v, ct); };
        corner(0, 0, u0, v0);
        corner(w, 0, u1, v0);
        corner(w, h, u1, v1);
        corner(0, h, u0, v1);
        batch.quadIndices();
    }

    void drawBitmap(const BitmapData& b, const Matrix& m, const ColorTransform& ct, BlendMode mode, Clip clip,
                    bool smooth)
    {
        Texture* t = textureFor(b);
        if (!t || !finiteMatrix(m))
            return;
        DrawState d{t, smooth, false, mode, clip, hasColorChange(ct)};
        batchQuad(d, m, b.width(), b.height(), 0, 0, 1, 1, ct);
    }

    void drawVector(const DisplayObject& o, const Graphics& g, const Matrix& m, const ColorTransform& ct,
                    BlendMode mode, Clip clip)
    {
        if (solidRects(g, m, solid))
        {
            for (const SolidRect& r : solid)
            {
                Texture* t = colorTexture(r.premultiplied);
                DrawState d{t, false, false, mode, clip, hasColorChange(ct)};
                batchQuad(d, Matrix(1, 0, 0, 1, r.rect.x0, r.rect.y0), r.rect.x1 - r.rect.x0,
                          r.rect.y1 - r.rect.y0, 0, 0, 1, 1, ct);
            }
            return;
        }
        if (mixedSteps(g, m, mixed))
        {
            for (const MixedStep& step : mixed)
            {
                BlendMode stepMode = step.blend.value_or(mode);
                if (step.solid)
                {
                    Texture* t = colorTexture(step.rect.premultiplied);
                    DrawState d{t, false, false, stepMode, clip, hasColorChange(ct)};
                    batchQuad(d, Matrix(1, 0, 0, 1, step.rect.rect.x0, step.rect.rect.y0),
                              step.rect.rect.x1 - step.rect.rect.x0, step.rect.rect.y1 - step.rect.rect.y0, 0,
                              0, 1, 1, ct);
                }
                else
                    drawGeometry(g.commands()[step.command], g.commands()[step.fill].fill, m, ct, stepMode,
                                 clip);
            }
            return;
        }
        VectorCache& cache = vectors[&o];
        auto self = o.weak_from_this();
        // A translation too far out to count in pixels stays in the linear part.
        const double originX = std::abs(m.tx) < 1e9 ? std::floor(m.tx) : 0;
        const double originY = std::abs(m.ty) < 1e9 ? std::floor(m.ty) : 0;
        Matrix linear = m;
        linear.tx = m.tx - originX;
        linear.ty = m.ty - originY;
        bool same =
            !cache.owner.expired() && cache.owner.lock().get() == &o && cache.version == g.version() &&
            sameMatrix(cache.linear, linear) && cache.antialias == antialias &&
            (!cache.clipped || (cache.clip == clip && cache.originX == originX && cache.originY == originY));
        if (!same)
            rasterize(cache, g, m, linear, originX, originY, clip);
        cache.owner = self;
        cache.lastUsed = frame;
        for (Piece& p : cache.pieces)
        {
            BlendMode pieceMode = p.blend.value_or(mode);
            if (p.raster.id)
            {
                DrawState d{&p.raster, false, false, pieceMode, clip, hasColorChange(ct)};
                Matrix at(1, 0, 0, 1, p.rect.x0 + originX, p.rect.y0 + originY);
                batchQuad(d, at, p.rect.x1 - p.rect.x0, p.rect.y1 - p.rect.y0, 0, 0, 1, 1, ct);
            }
            else if (p.command < g.commands().size())
                drawGeometry(g.commands()[p.command], p.fill, m, ct, pieceMode, clip);
        }
    }

    // A 1 × 1 texture of one premultiplied colour, for solid rectangles.
    Texture* colorTexture(uint32_t premultiplied)
    {
        Texture& t = colors[premultiplied];
        t.lastUsed = frame;
        if (!t.id)
            uploadPixels(t, &premultiplied, 1, 1);
        return &t;
    }

    // Rasters the drawing, whole when it is small enough (see VectorCache), else within the clip.
    void rasterize(VectorCache& cache, const Graphics& g, const Matrix& m, const Matrix& linear,
                   double originX, double originY, Clip clip)
    {
        flush(); // the batch may still sample the old rasters
        for (auto& p : cache.pieces)
            if (p.raster.id)
                glDeleteTextures(1, &p.raster.id);
        cache.pieces.clear();
        cache.version = g.version();
        cache.linear = linear;
        cache.antialias = antialias;
        cache.clip = clip;
        cache.originX = originX;
        cache.originY = originY;
        ++rasterizations;

        // In pixels relative to the origin. Lines and antialiasing reach a little beyond the recorded
        // bounds.
        Rectangle b = linear.transformRect(g.bounds());
        const Clip unbounded{-1000000000, -1000000000, 1000000000, 1000000000};
        Clip c = intersect(unbounded, b);
        c = {c.x0 - 2, c.y0 - 2, c.x1 + 2, c.y1 + 2};
        cache.clipped = !std::isfinite(b.width) || !std::isfinite(b.height) ||
                        double(c.x1 - c.x0) * double(c.y1 - c.y0) > kWholeRasterPixels ||
                        c.x1 - c.x0 > maxSide() || c.y1 - c.y0 > maxSide();
        if (cache.clipped)
        {
            Clip w = intersect(clip, m.transformRect(g.bounds()));
            w = {std::max(clip.x0, w.x0 - 2), std::max(clip.y0, w.y0 - 2), std::min(clip.x1, w.x1 + 2),
                 std::min(clip.y1, w.y1 + 2)};
            c = {int(w.x0 - originX), int(w.y0 - originY), int(w.x1 - originX), int(w.y1 - originY)};
        }
        if (c.empty())
            return;
        const int w = c.x1 - c.x0, h = c.y1 - c.y0;
        std::vector<uint32_t> layer(size_t(w) * h, 0);
        Matrix lm = linear;
        lm.translate(-c.x0, -c.y0);
        auto segment = [&](std::optional<BlendMode> over)
        {
            if (std::all_of(layer.begin(), layer.end(), [](uint32_t p) { return p == 0; }))
                return;
            Piece p;
            p.rect = c;
            p.blend = over;
            // Cairo's premultiplied ARGB is already the texture's layout.
            uploadPixels(p.raster, layer.data(), w, h);
            cache.pieces.push_back(std::move(p));
            std::fill(layer.begin(), layer.end(), 0u);
        };
        auto geometry = [&](const GraphicsCommand& cmd, const FillStyle& fill, std::optional<BlendMode> over)
        {
            Piece p;
            p.command = size_t(&cmd - g.commands().data());
            p.fill = fill;
            p.blend = over;
            cache.pieces.push_back(std::move(p));
            return true;
        };
        CairoGraphics::rasterize(g, layer.data(), w, h, w * 4, lm, antialias, segment, geometry);
    }

    // Quads or triangles of a bitmap or shader fill, as one draw through the fill's program.
    void drawGeometry(const GraphicsCommand& c, const FillStyle& fill, const Matrix& m,
                      const ColorTransform& ct, BlendMode mode, Clip clip)
    {
        GraphicsShader* shader = fill.kind == FillStyle::Kind::Shader ? fill.shader.get() : nullptr;
        const ShaderInput* input = !shader ? nullptr : c.shaderRecorded ? &c.shaderBitmap : &shader->bitmap;
        const BitmapData* b = input ? input->input.get() : fill.bitmap.get();
        if (!b || !finiteMatrix(m))
            return;
        bool smooth = input ? input->smooth : fill.smooth;
        Texture* t = textureFor(*b);
        if (!t)
            return;
        streams.clear();
        streams.foldAlpha = shader == nullptr;
        const double bw = b->width(), bh = b->height();
        bool repeat = false;
        if (c.op == GraphicsCommand::Op::DrawQuads)
        {
            size_t quads = c.indices.empty() ? c.rects.size() / 4 : c.indices.size();
            for (size_t q = 0; q < quads; ++q)
            {
                size_t ri = c.indices.empty() ? q : size_t(std::max(0, c.indices[q]));
                bool valid = ri * 4 + 3 < c.rects.size();
                // A quad without a rectangle keeps its place, so per-vertex values stay aligned.
                double rx = valid ? c.rects[ri * 4] : 0, ry = valid ? c.rects[ri * 4 + 1] : 0;
                double rw = valid ? c.rects[ri * 4 + 2] : 0, rh = valid ? c.rects[ri * 4 + 3] : 0;
                Matrix qm(1, 0, 0, 1, rx, ry);
                if (c.transforms.size() >= q * 6 + 6)
                    qm = Matrix(c.transforms[q * 6], c.transforms[q * 6 + 1], c.transforms[q * 6 + 2],
                                c.transforms[q * 6 + 3], c.transforms[q * 6 + 4], c.transforms[q * 6 + 5]);
                qm.concat(m);
                auto corner = [&](double x, double y)
                {
                    streams.vertex(qm.a * x + qm.c * y + qm.tx, qm.b * x + qm.d * y + qm.ty, (rx + x) / bw,
                                   (ry + y) / bh, ct);
                };
                corner(0, 0);
                corner(rw, 0);
                corner(rw, rh);
                corner(0, rh);
                streams.quadIndices();
            }
        }
        else
        {
            repeat = fill.kind == FillStyle::Kind::Shader || fill.repeat;
            const auto& v = c.rects;
            size_t count = v.size() / 2;
            size_t uvStride = (count > 0 && c.transforms.size() == count * 3) ? 3 : 2;
            if (c.transforms.size() < count * uvStride)
                return;
            for (size_t i = 0; i < count; ++i)
                streams.vertex(m.a * v[i * 2] + m.c * v[i * 2 + 1] + m.tx,
                               m.b * v[i * 2] + m.d * v[i * 2 + 1] + m.ty, c.transforms[i * uvStride],
                               c.transforms[i * uvStride + 1], ct);
            size_t triangles = c.triangleCount(count);
            for (size_t tr = 0; tr < triangles; ++tr)
            {
                size_t idx[3];
                if (!c.triangleCorners(tr, count, idx))
                    continue;
                if (c.culling != TriangleCulling::NONE)
                {
                    const float* p = streams.pos.data();
                    double cross = (double(p[idx[1] * 2]) - p[idx[0] * 2]) *
                                       (double(p[idx[2] * 2 + 1]) - p[idx[0] * 2 + 1]) -
                                   (double(p[idx[1] * 2 + 1]) - p[idx[0] * 2 + 1]) *
                                       (double(p[idx[2] * 2]) - p[idx[0] * 2]);
                    if ((c.culling == TriangleCulling::POSITIVE && cross > 0) ||
                        (c.culling == TriangleCulling::NEGATIVE && cross < 0))
                        continue;
                }
                streams.idx.insert(streams.idx.end(), {uint32_t(idx[0]), uint32_t(idx[1]), uint32_t(idx[2])});
            }
        }
        flush();
        GraphicsShader& program = shader ? *shader : *defaultShader;
        if (ShaderProgramState* st = programFor(program))
        {
            DrawState d{t, smooth, repeat, mode, clip, hasColorChange(ct)};
            drawStreams(*st, shader, streams, d, &c.shaderParameters);
        }
    }

    // ---- the display list

    void drawContent(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, BlendMode mode,
                     Clip clip) override
    {
        if (auto bmp = o.bitmapContent())
            drawBitmap(*bmp, m, ct, mode, clip, o.bitmapSmoothing());
        if (const Graphics* g = o.vectorContent(); g && !g->empty())
            drawVector(o, *g, m, ct, mode, clip);
    }

    void drawLayer(const DisplayObject& o, const Matrix& m0, const Matrix&, const ColorTransform& ct,
                   BlendMode mode, Clip clip) override
    {
        drawInSoftware(o, m0, ct, mode, clip);
    }

    // Draws the subtree into the object's picture at one pixel per unit of its own space, then that
    // picture under the object's matrix as one quad.
    void drawTarget(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, BlendMode mode,
                    Clip clip) override
    {
        const Rectangle area = *o.renderTarget;
        if (!(area.width > 0) || !(area.height > 0) || !std::isfinite(area.x) || !std::isfinite(area.y))
            return;
        const double wide = std::ceil(area.width), high = std::ceil(area.height);
        TargetCache* t = framebuffersAvailable() && wide <= maxSide() && high <= maxSide()
                             ? targetFor(o, int(wide), int(high))
                             : nullptr;
        if (!t)
        {
            render::walkContentAndChildren(*this, o, m, ct, mode, clip);
            return;
        }
        flush();
        const int w = t->picture.width, h = t->picture.height;
        const int outerWidth = width, outerHeight = height;
        const GLuint outer = framebuffer;
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
        framebuffer = t->framebuffer;
        width = w;
        height = h;
        glViewport(0, 0, w, h);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        batchState = DrawState();
        // The object's own blend mode applies when the picture is shown, not inside it.
        render::walkContentAndChildren(*this, o, Matrix(1, 0, 0, 1, -area.x, -area.y), ct, BlendMode::NORMAL,
                                       Clip{0, 0, w, h});
        flush();
        glBindFramebuffer(GL_FRAMEBUFFER, outer);
        framebuffer = outer;
        width = outerWidth;
        height = outerHeight;
        glViewport(0, 0, width, height);
        batchState = DrawState();
        Matrix at(1, 0, 0, 1, area.x, area.y);
        at.concat(m);
        if (!finiteMatrix(at))
            return;
        // The picture's first row is the bottom one, as GL stores framebuffers.
        DrawState d{&t->picture, o.renderTargetSmoothing, false, mode, clip, false};
        batchQuad(d, at, w, h, 0, 1, 1, 0, ColorTransform());
    }

    // The object's picture and framebuffer, made or resized to w × h; null when the driver cannot
    // draw into it (then the object is drawn directly).
    TargetCache* targetFor(const DisplayObject& o, int w, int h)
    {
        TargetCache& t = targets[&o];
        auto self = o.weak_from_this();
        if (t.framebuffer && (t.owner.expired() || t.owner.lock().get() != &o))
        {
            // Another object now lives at this address: start afresh.
            deleteTarget(t);
            t = TargetCache();
        }
        t.owner = self;
        t.lastUsed = frame;
        if (t.failed)
            return nullptr;
        if (t.framebuffer && t.picture.width == w && t.picture.height == h)
            return &t;
        if (!t.framebuffer)
            glGenFramebuffers(1, &t.framebuffer);
        if (!t.picture.id)
            glGenTextures(1, &t.picture.id);
        glBindTexture(GL_TEXTURE_2D, t.picture.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
        t.picture.width = w;
        t.picture.height = h;
        t.picture.filter = t.picture.wrap = 0;
        setSampling(t.picture, false, false);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.picture.id, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        if (!complete)
        {
            deleteTarget(t);
            t.failed = true;
            return nullptr;
        }
        return &t;
    }

    // Framebuffer objects are core from GL 3.0 and an extension before.
    static bool framebuffersAvailable()
    {
        static const bool available =
            epoxy_gl_version() >= 30 || epoxy_has_gl_extension("GL_ARB_framebuffer_object");
        return available;
    }

    static void deleteTarget(TargetCache& t)
    {
        if (t.framebuffer)
            glDeleteFramebuffers(1, &t.framebuffer);
        if (t.picture.id)
            glDeleteTextures(1, &t.picture.id);
        t.framebuffer = 0;
        t.picture = Texture();
    }

    // Masks and layered blending: the software renderer draws the subtree, GL composites the result.
    void drawInSoftware(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, BlendMode mode,
                        Clip clip)
    {
        flush();
        if (!scratch || scratch->width() != width || scratch->height() != height)
            scratch = BitmapData::create(width, height, true, 0);
        else
            scratch->fillRect(scratch->rect(), 0);
        Rectangle area(clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0);
        SoftwareRenderer::drawObject(*scratch, o, m, &ct, BlendMode::NORMAL, &area, false);
        drawBitmap(*scratch, Matrix(), ColorTransform(), mode, clip, false);
        flush();
    }

    void evict()
    {
        for (auto it = textures.begin(); it != textures.end();)
        {
            auto owner = it->second.owner.lock();
            bool gone = it->second.anchored ? (!owner || owner->disposed()) : it->second.lastUsed != frame;
            if (gone || it->second.lastUsed + kKeepFrames < frame)
            {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            }
            else
                ++it;
        }
        for (auto it = colors.begin(); it != colors.end();)
        {
            if (it->second.lastUsed + kKeepFrames < frame)
            {
                glDeleteTextures(1, &it->second.id);
                it = colors.erase(it);
            }
            else
                ++it;
        }
        for (auto it = targets.begin(); it != targets.end();)
        {
            if (it->second.owner.expired() || it->second.lastUsed + kKeepFrames < frame)
            {
                deleteTarget(it->second);
                it = targets.erase(it);
            }
            else
                ++it;
        }
        for (auto it = vectors.begin(); it != vectors.end();)
        {
            if (it->second.owner.expired() || it->second.lastUsed + kKeepFrames < frame)
            {
                for (auto& p : it->second.pieces)
                    if (p.raster.id)
                        glDeleteTextures(1, &p.raster.id);
                it = vectors.erase(it);
            }
            else
                ++it;
        }
    }
};

GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {}

GLRenderer::~GLRenderer()
{
    if (SDL_GL_GetCurrentContext())
        impl_->release();
    else
        // The context is gone and took our objects with it; shaders must not reuse the old ids.
        for (auto& [weak, id] : impl_->programs)
            if (auto state = weak.lock())
                state->owner = nullptr;
}

int32_t GLRenderer::maxTextureSize()
{
    if (!SDL_GL_GetCurrentContext())
        return 0;
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

void GLRenderer::renderStage(const Stage& stage, int32_t width, int32_t height)
{
    Impl& r = *impl_;
    if (width <= 0 || height <= 0)
        return;
    ++r.frame;
    r.drawCalls = 0;
    r.width = width;
    r.height = height;
    r.antialias = stage.quality != StageQuality::LOW;
    r.batch.clear();
    r.batchState = DrawState();
    GLint bound = 0;
    if (Impl::framebuffersAvailable())
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    r.framebuffer = GLuint(bound);

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glClearColor(((stage.color >> 16) & 0xFF) / 255.0f, ((stage.color >> 8) & 0xFF) / 255.0f,
                 (stage.color & 0xFF) / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);

    render::walkChildren(r, stage, stage.stageToWindow(), ColorTransform(), Clip{0, 0, width, height});
    r.flush();

    glDisable(GL_SCISSOR_TEST);
    glUseProgram(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    r.evict();
}

void GLRenderer::releaseResources()
{
    impl_->release();
}

size_t GLRenderer::textureCount() const
{
    size_t n = impl_->textures.size() + impl_->colors.size();
    for (auto& [key, t] : impl_->targets)
        n += t.picture.id ? 1 : 0;
    for (auto& [key, v] : impl_->vectors)
        for (auto& p : v.pieces)
            n += p.raster.id ? 1 : 0;
    return n;
}

int64_t GLRenderer::vectorRasterizations() const
{
    return impl_->rasterizations;
}

int32_t GLRenderer::drawCalls() const
{
    return impl_->drawCalls;
}

} // namespace displaykit
