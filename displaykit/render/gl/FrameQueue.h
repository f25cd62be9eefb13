#pragma once
#include "displaykit/render/UnsetVector.h"
#include "displaykit/render/gl/DrawState.h"
#include "displaykit/render/gl/GLCommon.h"
#include "displaykit/render/gl/Geometry.h"
#include "displaykit/render/gl/ShaderPrograms.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace displaykit::gl
{

// A vertex array of a queued draw: where its values lie in the frame's vertex buffer (bytes).
struct Attribute
{
    GLint location;
    int components;
    size_t offset;
    GLsizei stride;
};

// A vertex input that holds one value over a whole draw.
struct Constant
{
    GLint location;
    float value[4];
};

// A draw waiting for the frame's vertex data to be sent: triangles through a program, or (without a
// program) a clear of a rectangle to an opaque colour.
struct QueuedDraw
{
    std::shared_ptr<ShaderProgramState> program; // keeps `linked` alive
    const LinkedProgram* linked = nullptr;
    DrawState state;
    // Where the program's own uniforms are read: the values recorded with the geometry, or the shader.
    const std::vector<ShaderParameter>* parameters = nullptr;
    const GraphicsShader* shader = nullptr;
    size_t firstAttribute = 0, attributeCount = 0;
    size_t firstConstant = 0, constantCount = 0;
    size_t firstIndex = 0, indexCount = 0;
    Clip clear{0, 0, 0, 0};
    uint32_t color = 0; // premultiplied ARGB
};

// The draws of a frame, queued and sent to the GL together.
//
// Quads of equal state drawn in a row join the running batch, queued as one draw (flush) before a quad
// of another state or any other draw (geometry through a program, a clear of an opaque rectangle);
// every queued draw's vertices and indices go into the frame's two arrays. submit() sends those arrays
// in one upload and issues the queued draws, setting only the GL state that differs from the draw
// before. Whatever changes what a queued draw would read (a texture's pixels, a raster, the
// framebuffer) submits first, and so does the end of the frame.
// Ownership: this owns the vertex and index buffers (their storage only grows); a queued draw holds its
// program's state and points at its texture, its shader and its recorded parameters, which live until
// the queue is sent. Threading: the GL context's thread, as for the whole renderer (GLCommon.h).
class FrameQueue
{
public:
    explicit FrameQueue(ShaderPrograms& programs) : programs_(programs) {}

    // The size of the framebuffer drawn into now: the window's, or a render target's picture.
    int width = 0, height = 0;
    // Draw calls issued and vertex uploads made since the frame began.
    int32_t drawCalls = 0;
    int32_t vertexUploads = 0;
    // Inside a render target: nothing drawn into its picture yet, and whether the first thing drawn
    // was an opaque clear of all of it. Every blend mode keeps an opaque picture opaque, so such a
    // picture is shown without blending.
    bool targetUntouched = false, targetOpaque = false;
    // The state of the running batch.
    DrawState batchState;
    // The vertex data and indices the queued draws read; geometry draws write their own straight in.
    render::UnsetVector<float> frameVertices;
    render::UnsetVector<uint32_t> frameIndices;

    // Starts frame `frame` on a framebuffer of w × h pixels, dropping anything a frame that failed
    // part way left.
    void beginFrame(uint64_t frame, int w, int h);

    // A textured quad of (0, 0, w, h) under m, sampling (u0, v0)-(u1, v1), added to the running batch.
    void batchQuad(const DrawState& d, const Matrix& m, double w, double h, double u0, double v0, double u1,
                   double v1, const ColorTransform& ct)
    {
        targetUntouched = false;
        if (!(d == batchState) || batch_.vertices() > 60000)
        {
            flush();
            batchState = d;
        }
        const VertexColor color(ct, true);
        batch_.quad(quadCorners(m, w, h, u0, v0, u1, v1).values, &color);
    }

    // Closes the running batch of quads into the queue.
    void flush();

    // Queues indexed triangles drawn with a program; `shader` (or the parameters recorded with the
    // geometry) supplies the program's own parameters. Vertex data goes into the frame's buffer, sent
    // to the GL once when the queue is submitted.
    void queueDraw(const std::shared_ptr<ShaderProgramState>& st, const GraphicsShader* shader,
                   const Geometry& g, const DrawState& d, const VertexColor& color,
                   const std::vector<ShaderParameter>* recorded = nullptr);

    // Queues a draw of geometry already placed at the end of the frame's arrays; takes it back out
    // when the draw cannot be made.
    void queuePlaced(const std::shared_ptr<ShaderProgramState>& st, const GraphicsShader* shader,
                     const Placed& g, const DrawState& d, const VertexColor& color,
                     const std::vector<ShaderParameter>* recorded = nullptr);

    // Queues a fill of the rectangle (within the clip) with one opaque premultiplied colour.
    void queueClear(Clip rect, Clip clip, uint32_t premultiplied)
    {
        flush();
        QueuedDraw q;
        q.clear = {std::max(rect.x0, clip.x0), std::max(rect.y0, clip.y0), std::min(rect.x1, clip.x1),
                   std::min(rect.y1, clip.y1)};
        q.color = premultiplied;
        if (q.clear.empty())
            return;
        if (targetUntouched && q.clear == Clip{0, 0, width, height} && (premultiplied >> 24) == 0xFF)
            targetOpaque = true;
        targetUntouched = false;
        queue_.push_back(std::move(q));
    }

    // Sends the frame's queued vertex data to the GL in one upload and issues the queued draws, setting
    // only the state that differs from the draw before. Called before anything that changes what a
    // queued draw would read (a texture's pixels, the framebuffer) and at the end of the frame.
    void submit();

    // Drops the queued draws and the frame's arrays, unsent.
    void discardQueue()
    {
        enabled_.clear();
        queue_.clear();
        attributes_.clear();
        constants_.clear();
        frameVertices.clear();
        frameIndices.clear();
    }

    // Frees the vertex and index buffers (the context must be current).
    void releaseBuffers();

private:
    // Writes `bytes` at the start of the bound buffer, whose storage (`held` bytes) only grows. Resizing
    // storage every submit (a frame's two submits rarely send the same amount) costs a software driver
    // a fresh allocation, cleared, each time.
    static void sendBuffer(GLenum target, size_t& held, const void* data, size_t bytes);
    static void applyBlend(BlendMode mode);

    ShaderPrograms& programs_;
    uint64_t frame_ = 0;
    GLuint vbo_ = 0, ibo_ = 0;
    // Bytes the GL holds for the frame's vertex and index buffers: they only grow, so a frame's data
    // is written into storage the driver already has instead of storage made (and cleared) anew.
    size_t vboBytes_ = 0, iboBytes_ = 0;
    Geometry batch_ = Geometry::colored();
    // The draws queued since the last submit.
    std::vector<QueuedDraw> queue_;
    std::vector<Attribute> attributes_;
    std::vector<Constant> constants_;
    std::vector<GLint> enabled_, wanted_; // vertex arrays on while submitting
};

} // namespace displaykit::gl
