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
    // The last frame drawn; null before the first.
    const std::shared_ptr<BitmapData>& buffer() const { return buffer_; }
    int64_t framesShown() const override { return framesShown_; }
    void invalidate() override { changes_.invalidate(); }

private:
    hostkit::Window& window_;
    std::shared_ptr<BitmapData> buffer_;
    render::FrameChanges changes_;
    int64_t framesShown_ = 0;
    // A window too large for software drawing is reported once per renderer, not every frame.
    bool toldTooLarge_ = false;
};

} // namespace displaykit
