#include "GLTestContext.h"

#include "displaykit/render/PixelOps.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <vector>

using namespace displaykit;

GLTestContext* GLTestContext::get(std::string& why)
{
    static std::unique_ptr<GLTestContext> instance;
    static std::string failure;
    static bool tried = false;
    if (!tried)
    {
        tried = true;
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
    if (!framebuffer_)
    {
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &colorTexture_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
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
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    auto out = BitmapData::create(width, height, true, 0);
    uint32_t* dst = out->mutableData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            dst[size_t(y) * width + x] = pixel::unpremultiply(pixels[size_t(height - 1 - y) * width + x]);
    out->markChanged();
    return out;
}
