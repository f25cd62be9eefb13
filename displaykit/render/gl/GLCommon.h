#pragma once
#include "displaykit/render/PixelClip.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace displaykit::gl
{

// What every part of the GL renderer shares: the GL's own header, the clip rectangle and how long an
// unused GL object is kept.
//
// The headers of this folder are the GL renderer's own: only its source files include them (they bring
// in the GL's header, which the rest of the code never sees). Every part runs on the thread whose GL
// context is current during GLRenderer's calls, and none of them locks.

using Clip = render::PixelClip;

// Textures, cached rasters, render targets and programs not drawn for this many frames are freed.
constexpr uint64_t kKeepFrames = 60;

} // namespace displaykit::gl
