#pragma once
// A GL texture as the renderer keeps it: its id and size, the sampling last set on it and, for a
// bitmap's texture, the bitmap and version its pixels came from. The cache that made a texture owns it
// and deletes it (TextureCache, VectorRasters, RenderTargets); queued draws only point at it.
#include "displaykit/render/gl/GLCommon.h"

#include <memory>

namespace displaykit
{
class BitmapData;
}

namespace displaykit::gl
{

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

} // namespace displaykit::gl
