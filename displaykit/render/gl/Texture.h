#pragma once
#include "displaykit/render/gl/GLCommon.h"

#include <memory>

namespace displaykit
{
class BitmapData;
}

namespace displaykit::gl
{

// A GL texture as the renderer keeps it: its id and size, the sampling last set on it and, for a
// bitmap's texture, the bitmap and version its pixels came from. The cache that made a texture owns it
// and deletes it (TextureCache, VectorRasters, RenderTargets); queued draws only point at it. Every
// call here needs the renderer's GL context current.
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

// Binds the texture and sets how it is sampled, sending only what differs from its last settings.
inline void setSampling(Texture& t, bool smooth, bool repeat)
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

// Premultiplied pixels in the byte order GL reads a native 32-bit ARGB value in, made the texture's
// picture (the texture is made on first upload).
void uploadPixels(Texture& t, const uint32_t* premultiplied, int w, int h);

// The largest texture side the current context accepts; 0 without a current GL context.
int32_t maxTextureSize();
// The largest texture side the renderer makes, asked of the first context only (at least 1).
int maxSide();

} // namespace displaykit::gl
