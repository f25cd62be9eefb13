#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace displaykit
{

class Stage;

// Draws the display list with OpenGL 2.1 (the "tiles" render method).
//
// Every call needs the caller's GL context current on this thread; the renderer owns the textures,
// buffers and shader programs it makes in that context and frees them in releaseResources() or its
// destructor, so destroy it before the context. Bitmaps become textures uploaded lazily and again
// when their version moves; vector content is rasterized on the CPU into cached textures, except
// solid rectangles on whole pixels, drawn as plain quads, and quads and triangles of bitmap and
// shader fills, which are drawn as batched GL geometry through the fill's shader program. An object
// with a render target is drawn into an offscreen picture of its own size and shown as one quad.
// Opaque solid rectangles drawn normally become clears of their pixels. Draws are queued with their
// vertices in one buffer for the frame, and sent when the frame ends.
class GLRenderer
{
public:
    GLRenderer();
    ~GLRenderer();
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // The largest texture side the current context accepts; 0 without a current GL context.
    static int32_t maxTextureSize();

    // Draws the stage, background first, into the bound framebuffer of width × height pixels
    // (the window's size: the stage is placed by its scale mode and alignment).
    void renderStage(const Stage& stage, int32_t width, int32_t height);

    // Frees every GL object made so far (the context must still be current).
    void releaseResources();

    // Textures held for bitmaps and vector content.
    size_t textureCount() const;
    // Linked shader programs held: one per pair of program texts, however many shaders share it,
    // freed once no shader holds it and it has not drawn for a while.
    size_t programCount() const;
    // Vector drawings rasterized on the CPU since the renderer was made. A drawing is rasterized
    // again only when it changes, its scale, rotation, skew or sub-pixel position changes, or (for
    // drawings too large to keep whole) its clip or position changes; solid rectangles on whole
    // pixels are drawn as plain quads and never rasterized.
    int64_t vectorRasterizations() const;
    // GL draw calls issued by the last renderStage.
    int32_t drawCalls() const;
    // Times the last renderStage sent vertex data to the GL: once for the whole frame, plus once
    // before each change that queued draws must not see (a bitmap whose pixels changed after it was
    // drawn, a render target, a subtree drawn in software).
    int32_t vertexUploads() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace displaykit
