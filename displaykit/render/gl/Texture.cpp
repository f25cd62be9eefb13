/*
 * Uploads pixels into a texture, making or resizing it as needed, and asks the GL how large a
 * texture may be.
 */
#include "displaykit/render/gl/Texture.h"

#include <SDL.h>

#include <algorithm>

namespace displaykit::gl
{

void uploadPixels(Texture& t, const uint32_t* premultiplied, int w, int h)
{
    if (!t.id)
        glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    if (t.width != w || t.height != h)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     premultiplied);
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, premultiplied);
    t.width = w;
    t.height = h;
}

int32_t maxTextureSize()
{
    if (!SDL_GL_GetCurrentContext())
        return 0;
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

int maxSide()
{
    // Kept for the whole process, so the first call needs a current context: without one,
    // maxTextureSize gives 0 and the side would stay 1.
    static int side = 0;
    if (!side)
        side = std::max(1, int(maxTextureSize()));
    return side;
}

} // namespace displaykit::gl
