#include "displaykit/display/GLStageRenderer.h"

#include "displaykit/display/Stage.h"
#include "hostkit/Window.h"

namespace displaykit
{

GLStageRenderer::~GLStageRenderer()
{
    // GL objects belong to the window's context: free them while it is still current.
    window_.makeCurrent();
    renderer_.releaseResources();
}

void GLStageRenderer::render(const Stage& stage)
{
    window_.makeCurrent();
    renderer_.renderStage(stage, window_.width(), window_.height());
    window_.swapBuffers();
}

} // namespace displaykit
