/*
 * Picks the drawing back end for a window by asking whether it has a GL context; the caller owns
 * the renderer it gets.
 */
#include "displaykit/display/StageRenderer.h"

#include "displaykit/display/GLStageRenderer.h"
#include "displaykit/display/SoftwareStageRenderer.h"
#include "hostkit/Window.h"

namespace displaykit
{

std::unique_ptr<StageRenderer> StageRenderer::createFor(hostkit::Window& window)
{
    if (window.hasGLContext())
        return std::make_unique<GLStageRenderer>(window);
    return std::make_unique<SoftwareStageRenderer>(window);
}

} // namespace displaykit
