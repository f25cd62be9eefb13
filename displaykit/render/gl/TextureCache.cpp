/*
 * Frees the GL textures of both maps: stale ones when a frame ends, or all of them on release.
 */
#include "displaykit/render/gl/TextureCache.h"

namespace displaykit::gl
{

void TextureCache::evict(uint64_t frame)
{
    for (auto it = textures_.begin(); it != textures_.end();)
    {
        auto owner = it->second.owner.lock();
        // An anchored texture goes as soon as its bitmap cannot be locked or is disposed; an
        // unanchored one has no bitmap to ask, so missing a single frame frees it.
        bool gone = it->second.anchored ? (!owner || owner->disposed()) : it->second.lastUsed != frame;
        if (gone || it->second.lastUsed + kKeepFrames < frame)
        {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        }
        else
            ++it;
    }
    for (auto it = colors_.begin(); it != colors_.end();)
    {
        if (it->second.lastUsed + kKeepFrames < frame)
        {
            glDeleteTextures(1, &it->second.id);
            it = colors_.erase(it);
        }
        else
            ++it;
    }
}

void TextureCache::release()
{
    for (auto& [key, t] : textures_)
        glDeleteTextures(1, &t.id);
    textures_.clear();
    for (auto& [key, t] : colors_)
        glDeleteTextures(1, &t.id);
    colors_.clear();
}

} // namespace displaykit::gl
