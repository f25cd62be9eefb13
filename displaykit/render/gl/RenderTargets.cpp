/*
 * Keeps an offscreen picture and framebuffer per display object, looked up by address. targetFor
 * fills or resizes an entry and stamps it with the frame, evict judges entries by that stamp and
 * their weak owner, and GL objects are freed through deleteTarget, which also zeroes their names
 * so that an entry can be filled again.
 */
#include "displaykit/render/gl/RenderTargets.h"

namespace displaykit::gl
{

TargetCache* RenderTargets::targetFor(const DisplayObject& o, int w, int h, uint64_t frame, GLuint bound)
{
    TargetCache& t = targets_[&o];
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
    // At an unchanged size the picture is returned with its earlier contents.
    if (t.framebuffer && t.picture.width == w && t.picture.height == h)
        return &t;
    if (!t.framebuffer)
        glGenFramebuffers(1, &t.framebuffer);
    if (!t.picture.id)
        glGenTextures(1, &t.picture.id);
    glBindTexture(GL_TEXTURE_2D, t.picture.id);
    // Null data reserves storage without defining its pixels, so a new or resized picture holds
    // nothing usable until drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    t.picture.width = w;
    t.picture.height = h;
    t.picture.filter = t.picture.wrap = 0;
    setSampling(t.picture, false, false);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.picture.id, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, bound);
    if (!complete)
    {
        deleteTarget(t);
        // Later calls stop at the failed check above, before any GL work.
        t.failed = true;
        return nullptr;
    }
    return &t;
}

bool RenderTargets::framebuffersAvailable()
{
    static const bool available =
        epoxy_gl_version() >= 30 || epoxy_has_gl_extension("GL_ARB_framebuffer_object");
    return available;
}

void RenderTargets::evict(uint64_t frame)
{
    for (auto it = targets_.begin(); it != targets_.end();)
    {
        // An entry last used in frame 100 survives frame 160 and goes in 161.
        if (it->second.owner.expired() || it->second.lastUsed + kKeepFrames < frame)
        {
            deleteTarget(it->second);
            it = targets_.erase(it);
        }
        else
            ++it;
    }
}

void RenderTargets::release()
{
    for (auto& [key, t] : targets_)
        deleteTarget(t);
    targets_.clear();
}

size_t RenderTargets::count() const
{
    size_t n = 0;
    for (auto& [key, t] : targets_)
        n += t.picture.id ? 1 : 0;
    return n;
}

void RenderTargets::deleteTarget(TargetCache& t)
{
    if (t.framebuffer)
        glDeleteFramebuffers(1, &t.framebuffer);
    if (t.picture.id)
        glDeleteTextures(1, &t.picture.id);
    t.framebuffer = 0;
    t.picture = Texture();
}

} // namespace displaykit::gl
