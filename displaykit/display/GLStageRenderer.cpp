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
    // A frame in which nothing changed is neither drawn nor shown, unless the window lost its picture.
    const int32_t width = window_.width(), height = window_.height();
    const bool changed = changes_.changed(stage, width, height);
    if (!window_.takeDamage() && !changed && framesShown_ > 0)
        return;
    window_.makeCurrent();
    renderer_.renderStage(stage, width, height);
    window_.swapBuffers();
    ++framesShown_;
}

} // namespace displaykit
