#pragma once
#include "displaykit/display/BitmapData.h"
#include "displaykit/display/StageRenderer.h"
#include "displaykit/render/FrameChanges.h"

#include <memory>

namespace displaykit
{

// Draws the stage on the CPU into a pixel buffer of the window's size and shows it in the window.
// Only a window without a GL context can show the buffer.
class SoftwareStageRenderer : public StageRenderer
{
public:
    explicit SoftwareStageRenderer(hostkit::Window& window) : window_(window) {}

    void render(const Stage& stage) override;
    // A copy of the last frame drawn; null before the first.
    std::shared_ptr<BitmapData> lastFrame() const { return buffer_ ? buffer_->clone() : nullptr; }
    int64_t framesShown() const override { return framesShown_; }
    void invalidate() override { changes_.invalidate(); }

private:
    hostkit::Window& window_;
    // What frames are drawn into: the window's surface itself where it can be (see
    // hostkit::Window::surfacePixels), else a bitmap of the renderer's own that is copied into it.
    std::shared_ptr<BitmapData> buffer_;
    render::FrameChanges changes_;
    int64_t framesShown_ = 0;
    // A window too large for software drawing is reported once per renderer, not every frame.
    bool toldTooLarge_ = false;
};

} // namespace displaykit
