/*
 * Renders a stage through OpenGL into an off-screen texture, reads the pixels back and compares
 * them with what the software renderer draws. One hidden window and its context are made on the
 * first request and then shared, while the framebuffer and its texture wait for the first render.
 * A render binds that target first, since both the drawing and the read-back act on whichever
 * framebuffer is bound.
 */
#include "GLTestContext.h"

#include "displaykit/render/PixelOps.h"
#include "displaykit/render/SoftwareRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <sstream>
#include <vector>

using namespace displaykit;

GLTestContext* GLTestContext::get(std::string& why)
{
    static std::unique_ptr<GLTestContext> instance;
    static std::string failure;
    static bool tried = false;
    // A failed attempt counts as tried too: later calls return null with the same stored reason
    // and do not start SDL again.
    if (!tried)
    {
        tried = true;
        // Must come before SDL_Init, which reads the variable; the 1 replaces a value already set.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        auto ctx = std::make_unique<GLTestContext>();
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            failure = std::string("SDL_Init: ") + SDL_GetError();
        else
        {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
            SDL_Window* window =
                SDL_CreateWindow("gl test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            // Creating the context also makes it current, which epoxy_gl_version() below relies
            // on. That call gives 10 * major + minor, so GL 2.1 reads as 21.
            SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
            if (!window)
                failure = std::string("SDL_CreateWindow: ") + SDL_GetError();
            else if (!context)
                failure = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
            else if (epoxy_gl_version() < 21)
                failure = "the context offers GL " + std::to_string(epoxy_gl_version()) + ", 21 is needed";
            else
            {
                ctx->window_ = window;
                ctx->context_ = context;
                instance = std::move(ctx);
            }
        }
    }
    why = failure;
    return instance.get();
}

void GLTestContext::bindTarget(int width, int height)
{
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
    if (!framebuffer_)
    {
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &colorTexture_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The size starts at 0 × 0, so the first real size allocates the texture and attaches it.
    // Later calls with the same size reuse both, as the framebuffer object remembers its
    // attachment.
    if (width != width_ || height != height_)
    {
        glBindTexture(GL_TEXTURE_2D, colorTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
        width_ = width;
        height_ = height;
    }
}

std::shared_ptr<BitmapData> GLTestContext::render(GLRenderer& renderer, const Stage& stage, int width,
                                                  int height)
{
    bindTarget(width, height);
    renderer.renderStage(stage, width, height);
    return readBack(width, height);
}

std::shared_ptr<BitmapData> GLTestContext::readBack(int width, int height)
{
    std::vector<uint32_t> pixels(size_t(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // This format and type pair puts alpha in the top byte of each uint32_t, giving 0xAARRGGBB
    // whatever the machine's byte order.
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    auto out = BitmapData::create(width, height, true, 0);
    uint32_t* dst = out->mutableData();
    // GL's row 0 is the bottom one, so rows are flipped: with height 3, y = 0 takes row 2.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            dst[size_t(y) * width + x] = pixel::unpremultiply(pixels[size_t(height - 1 - y) * width + x]);
    out->markChanged();
    return out;
}

void GLTestContext::expectSameAsSoftware(const Stage& stage, int width, int height, int tolerance,
                                         const Stage* softwareStage)
{
    GLRenderer renderer;
    auto gl = render(renderer, stage, width, height);
    BitmapData sw(width, height, true, 0);
    SoftwareRenderer::renderStage(softwareStage ? *softwareStage : stage, sw);
    int bad = 0;
    std::ostringstream first;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint32_t a = gl->getPixel32(x, y), b = sw.getPixel32(x, y);
            for (int s = 0; s < 32; s += 8)
            {
                // Both channels become int before the subtraction, as an unsigned difference below
                // zero would wrap.
                int d = std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF));
                if (d > tolerance)
                {
                    if (bad++ == 0)
                        first << std::hex << "at (" << std::dec << x << ", " << y << ") gl " << std::hex << a
                              << " software " << b;
                    // Leaves the channel loop only, so a pixel counts once however many of its
                    // channels differ.
                    break;
                }
            }
        }
    EXPECT_EQ(bad, 0) << "pixels differ, first " << first.str();
}

std::shared_ptr<BitmapData> colourPattern(uint32_t alpha, bool transparent)
{
    auto b = BitmapData::create(4, 3, transparent, 0);
    const uint32_t colors[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF,
                               0x804020, 0x208040, 0x402080, 0xFFFFFF, 0x000000, 0x808080};
    // Fills row by row: i = 6 lands at (2, 1), and alpha 0x80 makes it 0x80804020.
    for (int i = 0; i < 12; ++i)
        b->setPixel32(i % 4, i / 4, (alpha << 24) | colors[i]);
    return b;
}
