#pragma once
#include "displaykit/display/DisplayObject.h"
#include "displaykit/render/gl/Texture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace displaykit::gl
{

// The offscreen picture of an object with a render target, kept from frame to frame.
struct TargetCache
{
    std::weak_ptr<const DisplayObject> owner;
    GLuint framebuffer = 0;
    Texture picture;
    bool failed = false; // the driver refused the framebuffer: the object is drawn directly
    uint64_t lastUsed = 0;
};

// The render targets' pictures.
//
// Caching: one picture and its framebuffer per object, found by the object's address and remembering
// it weakly; the picture is made again when the target's size changes, and the entry starts afresh when
// another object now lives at the address. A framebuffer the driver refuses is remembered as failed
// while its entry is kept, and the object is then drawn directly. An entry is freed at the end of a
// frame (evict) once its object is gone or it has not been drawn for kKeepFrames frames.
// Ownership: this owns the framebuffers and their pictures; a queued draw of a picture points at it
// until the queue is sent. Threading: the GL context's thread, as for the whole renderer.
class RenderTargets
{
public:
    // The object's picture and framebuffer, made or resized to w × h and marked used in `frame`; null
    // when the driver cannot draw into it (then the object is drawn directly). `bound` is the
    // framebuffer bound now, bound again after a framebuffer is made.
    TargetCache* targetFor(const DisplayObject& o, int w, int h, uint64_t frame, GLuint bound);

    // Framebuffer objects are core from GL 3.0 and an extension before.
    static bool framebuffersAvailable();

    // Frees the entries whose object is gone or that have not been drawn lately, at the end of `frame`.
    void evict(uint64_t frame);
    // Frees every picture and framebuffer (the context must be current).
    void release();
    // Pictures held.
    size_t count() const;

private:
    static void deleteTarget(TargetCache& t);

    std::unordered_map<const DisplayObject*, TargetCache> targets_;
};

} // namespace displaykit::gl
