#pragma once
#include "displaykit/display/StageRenderer.h"
#include "displaykit/render/FrameChanges.h"
#include "displaykit/render/GLRenderer.h"

namespace displaykit
{

// Draws the stage with GL into the window's default framebuffer and shows it.
class GLStageRenderer : public StageRenderer
{
public:
    explicit GLStageRenderer(hostkit::Window& window) : window_(window) {}
    ~GLStageRenderer() override;

    void render(const Stage& stage) override;
    int64_t framesShown() const override { return framesShown_; }
    void invalidate() override { changes_.invalidate(); }

private:
    hostkit::Window& window_;
    GLRenderer renderer_;
    render::FrameChanges changes_;
    int64_t framesShown_ = 0;
};

} // namespace displaykit
