#include "displaykit/display/SoftwareStageRenderer.h"

#include "displaykit/display/Stage.h"
#include "displaykit/render/SoftwareRenderer.h"
#include "hostkit/Window.h"

#include <algorithm>

namespace displaykit
{

void SoftwareStageRenderer::render(const Stage& stage)
{
    // The stage maps its content to window pixels itself; the buffer is as large as the window.
    const int32_t width = std::clamp(stage.windowWidth(), 1, BitmapData::MAX_SIDE);
    const int32_t height = std::clamp(stage.windowHeight(), 1, BitmapData::MAX_SIDE);
    // A frame in which nothing changed is neither drawn nor shown, unless the window lost its picture.
    const bool changed = changes_.changed(stage, width, height);
    if (!window_.takeDamage() && !changed && buffer_)
        return;
    if (!buffer_ || buffer_->width() != width || buffer_->height() != height)
        buffer_ = BitmapData::create(width, height, false, 0xFF000000u);
    SoftwareRenderer::renderStage(stage, *buffer_);
    window_.presentPixels(buffer_->data(), width, height, width);
    ++framesShown_;
}

} // namespace displaykit
