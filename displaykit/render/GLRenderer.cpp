#include "displaykit/render/GLRenderer.h"

#include "displaykit/display/DisplayObjectContainer.h"
#include "displaykit/display/Graphics.h"
#include "displaykit/display/GraphicsShader.h"
#include "displaykit/display/Stage.h"
#include "displaykit/render/DisplayListWalk.h"
#include "displaykit/render/PixelClip.h"
#include "displaykit/render/SoftwareRenderer.h"
#include "displaykit/render/UnsetVector.h"
#include "displaykit/render/gl/DrawState.h"
#include "displaykit/render/gl/FrameQueue.h"
#include "displaykit/render/gl/GLCommon.h"
#include "displaykit/render/gl/Geometry.h"
#include "displaykit/render/gl/RenderTargets.h"
#include "displaykit/render/gl/ShaderPrograms.h"
#include "displaykit/render/gl/Texture.h"
#include "displaykit/render/gl/TextureCache.h"
#include "displaykit/render/gl/VectorRasters.h"
#include "displaykit/render/gl/VectorSteps.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace displaykit
{

using gl::Clip;
using gl::DrawState;
using gl::Geometry;
using gl::hasColorChange;
using gl::MixedStep;
using gl::mixedSteps;
using gl::Piece;
using gl::Placed;
using gl::quadCorners;
using gl::SolidRect;
using gl::solidRects;
using gl::TargetCache;
using gl::Texture;
using gl::VectorCache;
using gl::VertexColor;
using render::finiteMatrix;

// The GL renderer proper: the walk of the display list, and how each kind of content becomes draws
// (bitmaps, vector drawings, quads and triangles of bitmap and shader fills, render targets, subtrees
// drawn in software). What it keeps lives in gl/, one part per concern: the shader programs
// (ShaderPrograms), bitmap textures (TextureCache), vector rasters (VectorRasters), render targets'
// pictures (RenderTargets) and the frame's draws (FrameQueue). The renderer owns one of each, marks
// what it draws with the frame's number, and has each free what went unused at the end of the frame.
struct GLRenderer::Impl : render::DisplayListVisitor
{
    uint64_t frame = 0;
    bool antialias = true;
    GLuint framebuffer = 0;       // the one drawn into now: the caller's, or a target's
    std::vector<SolidRect> solid; // scratch
    std::vector<MixedStep> mixed; // scratch
    gl::ShaderPrograms programs;
    gl::FrameQueue queue{programs};
    gl::TextureCache textures{queue};
    gl::VectorRasters vectors{queue};
    gl::RenderTargets targets;
    std::shared_ptr<BitmapData> scratch; // software-drawn subtrees
    Geometry streams;                    // scratch for geometry commands

    ~Impl() override = default;

    void release()
    {
        queue.discardQueue();
        textures.release();
        vectors.release();
        targets.release();
        programs.release(true);
        queue.releaseBuffers();
    }

    // ---- drawing

    // A solid rectangle on whole pixels. An opaque one drawn normally over whatever is below is a
    // clear of its pixels, which costs the GL far less than a blended quad.
    void solidQuad(const SolidRect& r, BlendMode mode, Clip clip, const ColorTransform& ct)
    {
        if ((r.premultiplied >> 24) == 0xFF && mode == BlendMode::NORMAL && !hasColorChange(ct) &&
            ct.alphaMultiplier == 1)
        {
            queue.queueClear(r.rect, clip, r.premultiplied);
            return;
        }
        Texture* t = textures.colorTexture(r.premultiplied, frame);
        DrawState d{t, false, false, mode, clip, hasColorChange(ct)};
        queue.batchQuad(d, Matrix(1, 0, 0, 1, r.rect.x0, r.rect.y0), r.rect.x1 - r.rect.x0,
                        r.rect.y1 - r.rect.y0, 0, 0, 1, 1, ct);
    }

    void drawBitmap(const BitmapData& b, const Matrix& m, const ColorTransform& ct, BlendMode mode, Clip clip,
                    bool smooth)
    {
        Texture* t = textures.textureFor(b, frame);
        if (!t || !finiteMatrix(m))
            return;
        DrawState d{t, smooth, false, mode, clip, hasColorChange(ct)};
        queue.batchQuad(d, m, b.width(), b.height(), 0, 0, 1, 1, ct);
    }

    void drawVector(const DisplayObject& o, const Graphics& g, const Matrix& m, const ColorTransform& ct,
                    BlendMode mode, Clip clip)
    {
        if (solidRects(g, m, solid))
        {
            for (const SolidRect& r : solid)
                solidQuad(r, mode, clip, ct);
            return;
        }
        if (mixedSteps(g, m, mixed))
        {
            for (const MixedStep& step : mixed)
            {
                BlendMode stepMode = step.blend.value_or(mode);
                if (step.solid)
                    solidQuad(step.rect, stepMode, clip, ct);
                else
                    drawGeometry(g.commands()[step.command], g.commands()[step.fill].fill, m, ct, stepMode,
                                 clip);
            }
            return;
        }
        // A translation too far out to count in pixels stays in the linear part.
        const double originX = std::abs(m.tx) < 1e9 ? std::floor(m.tx) : 0;
        const double originY = std::abs(m.ty) < 1e9 ? std::floor(m.ty) : 0;
        Matrix linear = m;
        linear.tx = m.tx - originX;
        linear.ty = m.ty - originY;
        VectorCache& cache = vectors.rastersFor(o, g, m, linear, originX, originY, clip, antialias, frame);
        for (Piece& p : cache.pieces)
        {
            BlendMode pieceMode = p.blend.value_or(mode);
            if (p.raster.id)
            {
                DrawState d{&p.raster, false, false, pieceMode, clip, hasColorChange(ct)};
                Matrix at(1, 0, 0, 1, p.rect.x0 + originX, p.rect.y0 + originY);
                queue.batchQuad(d, at, p.rect.x1 - p.rect.x0, p.rect.y1 - p.rect.y0, 0, 0, 1, 1, ct);
            }
            else if (p.command < g.commands().size())
                drawGeometry(g.commands()[p.command], p.fill, m, ct, pieceMode, clip);
        }
    }

    // Writes `quads` quads into the frame's arrays: per quad a rectangle of the bitmap (x, y, w, h) placed
    // by its matrix (a, b, c, d, tx, ty) and then by m; four corners (x, y, u, v), then six indices from
    // `first` on. The numbers are those of Matrix::concat and transformPoint, a corner's x and y (and its
    // u and v) side by side in one register: the same operations in the same order, so the same floats.
    static void writePlacedQuads(const double* rects, const double* transforms, size_t quads, const Matrix& m,
                                 double bw, double bh, float* out, uint32_t* idx, uint32_t first = 0)
    {
#if defined(__SSE2__)
        const __m128d size = _mm_set_pd(bh, bw);
        const __m128i steps = _mm_set_epi32(2, 2, 1, 0);
        for (size_t q = 0; q < quads; ++q, rects += 4, transforms += 6, out += 4 * Geometry::kPlain, idx += 6)
        {
            const double rx = rects[0], ry = rects[1], rw = rects[2], rh = rects[3];
            const double* t = transforms;
            const double a = t[0] * m.a + t[1] * m.c, b = t[0] * m.b + t[1] * m.d;
            const double c = t[2] * m.a + t[3] * m.c, d = t[2] * m.b + t[3] * m.d;
            const double tx = t[4] * m.a + t[5] * m.c + m.tx, ty = t[4] * m.b + t[5] * m.d + m.ty;
            const __m128d ab = _mm_set_pd(b, a), cd = _mm_set_pd(d, c), txy = _mm_set_pd(ty, tx);
            const __m128d origin = _mm_set_pd(ry, rx);
            auto corner = [&](float* at, double x, double y)
            {
                const __m128d p = _mm_add_pd(
                    _mm_add_pd(_mm_mul_pd(ab, _mm_set1_pd(x)), _mm_mul_pd(cd, _mm_set1_pd(y))), txy);
                const __m128d uv = _mm_div_pd(_mm_add_pd(origin, _mm_set_pd(y, x)), size);
                _mm_storeu_ps(at, _mm_movelh_ps(_mm_cvtpd_ps(p), _mm_cvtpd_ps(uv)));
            };
            corner(out, 0, 0);
            corner(out + 4, rw, 0);
            corner(out + 8, rw, rh);
            corner(out + 12, 0, rh);
            const uint32_t n = first + uint32_t(q * 4);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(idx), _mm_add_epi32(_mm_set1_epi32(int(n)), steps));
            idx[4] = n + 3;
            idx[5] = n;
        }
#else
        for (size_t q = 0; q < quads; ++q, rects += 4, transforms += 6)
        {
            const double rx = rects[0], ry = rects[1], rw = rects[2], rh = rects[3];
            Matrix qm(transforms[0], transforms[1], transforms[2], transforms[3], transforms[4],
                      transforms[5]);
            qm.concat(m);
            auto corner = [&](double x, double y)
            {
                out[0] = float(qm.a * x + qm.c * y + qm.tx);
                out[1] = float(qm.b * x + qm.d * y + qm.ty);
                out[2] = float((rx + x) / bw);
                out[3] = float((ry + y) / bh);
                out += Geometry::kPlain;
            };
            corner(0, 0);
            corner(rw, 0);
            corner(rw, rh);
            corner(0, rh);
            const uint32_t n = first + uint32_t(q * 4);
            const uint32_t corners[6] = {n, n + 1, n + 2, n + 2, n + 3, n};
            idx = std::copy(std::begin(corners), std::end(corners), idx);
        }
#endif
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
        Texture* t = textures.textureFor(*b, frame);
        if (!t)
            return;
        // The running batch goes first: the geometry is placed after its vertices.
        queue.flush();
        streams.clear();
        const double bw = b->width(), bh = b->height();
        bool repeat = false;
        Placed placed;
        if (c.op == GraphicsCommand::Op::DrawQuads)
        {
            // Written straight into the frame's arrays.
            const size_t quads = c.indices.empty() ? c.rects.size() / 4 : c.indices.size();
            placed.base = queue.frameVertices.size();
            placed.vertices = quads * 4;
            placed.stride = Geometry::kPlain;
            placed.firstIndex = queue.frameIndices.size();
            placed.indexCount = quads * 6;
            float* out = render::growUnset(queue.frameVertices, quads * 4 * Geometry::kPlain);
            uint32_t* idx = render::growUnset(queue.frameIndices, quads * 6);
            if (c.indices.empty() && c.transforms.size() >= quads * 6)
                writePlacedQuads(c.rects.data(), c.transforms.data(), quads, m, bw, bh, out, idx);
            else
                for (size_t q = 0; q < quads; ++q)
                {
                    size_t ri = c.indices.empty() ? q : size_t(std::max(0, c.indices[q]));
                    bool valid = ri * 4 + 3 < c.rects.size();
                    // A quad without a rectangle keeps its place, so per-vertex values stay aligned.
                    double r[4] = {valid ? c.rects[ri * 4] : 0, valid ? c.rects[ri * 4 + 1] : 0,
                                   valid ? c.rects[ri * 4 + 2] : 0, valid ? c.rects[ri * 4 + 3] : 0};
                    double t[6] = {1, 0, 0, 1, r[0], r[1]};
                    if (c.transforms.size() >= q * 6 + 6)
                        std::copy_n(c.transforms.data() + q * 6, 6, t);
                    writePlacedQuads(r, t, 1, m, bw, bh, out + q * 4 * Geometry::kPlain, idx + q * 6,
                                     uint32_t(q * 4));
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
            float* out = streams.grow(count);
            for (size_t i = 0; i < count; ++i, out += Geometry::kPlain)
            {
                out[0] = float(m.a * v[i * 2] + m.c * v[i * 2 + 1] + m.tx);
                out[1] = float(m.b * v[i * 2] + m.d * v[i * 2 + 1] + m.ty);
                out[2] = float(c.transforms[i * uvStride]);
                out[3] = float(c.transforms[i * uvStride + 1]);
            }
            const size_t triangles = c.triangleCount(count);
            streams.idx.resize(triangles * 3);
            uint32_t* idxOut = streams.idx.data();
            const float* p = streams.data.data();
            constexpr int S = Geometry::kPlain;
            for (size_t tr = 0; tr < triangles; ++tr)
            {
                size_t idx[3];
                if (!c.triangleCorners(tr, count, idx))
                    continue;
                if (c.culling != TriangleCulling::NONE)
                {
                    double cross = (double(p[idx[1] * S]) - p[idx[0] * S]) *
                                       (double(p[idx[2] * S + 1]) - p[idx[0] * S + 1]) -
                                   (double(p[idx[1] * S + 1]) - p[idx[0] * S + 1]) *
                                       (double(p[idx[2] * S]) - p[idx[0] * S]);
                    if ((c.culling == TriangleCulling::POSITIVE && cross > 0) ||
                        (c.culling == TriangleCulling::NEGATIVE && cross < 0))
                        continue;
                }
                *idxOut++ = uint32_t(idx[0]);
                *idxOut++ = uint32_t(idx[1]);
                *idxOut++ = uint32_t(idx[2]);
            }
            streams.idx.resize(size_t(idxOut - streams.idx.data()));
        }
        GraphicsShader& program = shader ? *shader : *programs.defaultShader;
        auto st = programs.programFor(program, frame);
        const VertexColor color(ct, shader == nullptr);
        DrawState d{t, smooth, repeat, mode, clip, hasColorChange(ct)};
        d.alpha = color.values[0] != 1.0f;
        if (c.op != GraphicsCommand::Op::DrawQuads)
        {
            if (st)
                queue.queueDraw(st, shader, streams, d, color, &c.shaderParameters);
        }
        else if (st)
            queue.queuePlaced(st, shader, placed, d, color, &c.shaderParameters);
        else
        {
            queue.frameVertices.resize(placed.base);
            queue.frameIndices.resize(placed.firstIndex);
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
        if (o.renderTargetExact && !showsWholePixels(m, area, o.renderTargetSmoothing))
        {
            render::walkContentAndChildren(*this, o, m, ct, mode, clip);
            return;
        }
        const double wide = std::ceil(area.width), high = std::ceil(area.height);
        // Queued draws go to the framebuffer bound now, and may read an earlier picture of this target.
        queue.submit();
        TargetCache* t =
            gl::RenderTargets::framebuffersAvailable() && wide <= gl::maxSide() && high <= gl::maxSide()
                ? targets.targetFor(o, int(wide), int(high), frame, framebuffer)
                : nullptr;
        if (!t)
        {
            render::walkContentAndChildren(*this, o, m, ct, mode, clip);
            return;
        }
        const int w = t->picture.width, h = t->picture.height;
        const int outerWidth = queue.width, outerHeight = queue.height;
        const GLuint outer = framebuffer;
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
        framebuffer = t->framebuffer;
        queue.width = w;
        queue.height = h;
        glViewport(0, 0, w, h);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        queue.batchState = DrawState();
        const bool outerOpaque = queue.targetOpaque;
        queue.targetUntouched = true;
        queue.targetOpaque = false;
        // The object's own blend mode applies when the picture is shown, not inside it.
        render::walkContentAndChildren(*this, o, Matrix(1, 0, 0, 1, -area.x, -area.y), ct, BlendMode::NORMAL,
                                       Clip{0, 0, w, h});
        const bool opaque = queue.targetOpaque;
        queue.targetUntouched = false;
        queue.targetOpaque = outerOpaque;
        queue.submit();
        glBindFramebuffer(GL_FRAMEBUFFER, outer);
        framebuffer = outer;
        queue.width = outerWidth;
        queue.height = outerHeight;
        glViewport(0, 0, queue.width, queue.height);
        queue.batchState = DrawState();
        Matrix at(1, 0, 0, 1, area.x, area.y);
        at.concat(m);
        if (!finiteMatrix(at))
            return;
        // The picture's first row is the bottom one, as GL stores framebuffers.
        DrawState d{&t->picture, o.renderTargetSmoothing, false, mode, clip, false};
        d.replaces = opaque && mode == BlendMode::NORMAL;
        auto program = programs.programFor(*programs.copyShader, frame);
        if (!program)
        {
            queue.batchQuad(d, at, w, h, 0, 1, 1, 0, ColorTransform());
            return;
        }
        streams.clear();
        streams.quad(quadCorners(at, w, h, 0, 1, 1, 0).values, nullptr);
        queue.queueDraw(program, nullptr, streams, d, VertexColor(ColorTransform(), false));
    }

    // Whether the picture of `area` shown under m puts every one of its pixels on a block of whole
    // window pixels, as many on every row and column: a whole-number scale without rotation or skew,
    // moved by whole pixels, sampled nearest. Then each window pixel samples the picture's pixel whose
    // centre the direct draw would have sampled through, and the two pictures agree.
    static bool showsWholePixels(const Matrix& m, const Rectangle& area, bool smooth)
    {
        auto whole = [](double v) { return std::abs(v) < 1e9 && v == std::floor(v); };
        return !smooth && m.b == 0 && m.c == 0 && m.a >= 1 && m.d >= 1 && whole(m.a) && whole(m.d) &&
               whole(m.tx) && whole(m.ty) && whole(area.x) && whole(area.y) && whole(area.width) &&
               whole(area.height);
    }

    // Masks and layered blending: the software renderer draws the subtree, GL composites the result.
    void drawInSoftware(const DisplayObject& o, const Matrix& m, const ColorTransform& ct, BlendMode mode,
                        Clip clip)
    {
        queue.flush();
        if (!scratch || scratch->width() != queue.width || scratch->height() != queue.height)
            scratch = BitmapData::create(queue.width, queue.height, true, 0);
        else
            scratch->fillRect(scratch->rect(), 0);
        Rectangle area(clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0);
        SoftwareRenderer::drawObject(*scratch, o, m, &ct, BlendMode::NORMAL, &area, false);
        drawBitmap(*scratch, Matrix(), ColorTransform(), mode, clip, false);
        queue.flush();
    }

    void evict()
    {
        textures.evict(frame);
        targets.evict(frame);
        programs.evict(frame);
        vectors.evict(frame);
    }
};

GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {}

GLRenderer::~GLRenderer()
{
    if (SDL_GL_GetCurrentContext())
        impl_->release();
    else
        // The context is gone and took our objects with it; shaders must not reuse the old ids.
        impl_->programs.release(false);
}

int32_t GLRenderer::maxTextureSize()
{
    return gl::maxTextureSize();
}

void GLRenderer::renderStage(const Stage& stage, int32_t width, int32_t height)
{
    Impl& r = *impl_;
    if (width <= 0 || height <= 0)
        return;
    ++r.frame;
    r.queue.beginFrame(r.frame, width, height);
    r.antialias = stage.quality != StageQuality::LOW;
    GLint bound = 0;
    if (gl::RenderTargets::framebuffersAvailable())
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
    r.queue.submit();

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
    return impl_->textures.count() + impl_->targets.count() + impl_->vectors.count();
}

size_t GLRenderer::programCount() const
{
    return impl_->programs.count();
}

int64_t GLRenderer::vectorRasterizations() const
{
    return impl_->vectors.rasterizations();
}

int32_t GLRenderer::drawCalls() const
{
    return impl_->queue.drawCalls;
}

int32_t GLRenderer::vertexUploads() const
{
    return impl_->queue.vertexUploads;
}

} // namespace displaykit
