#include "displaykit/display/SoftwareStageRenderer.h"

#include "displaykit/display/Stage.h"
#include "displaykit/render/SoftwareRenderer.h"
#include "hostkit/Window.h"
#include "runtime/Trace.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace displaykit
{

void SoftwareStageRenderer::render(const Stage& stage)
{
    // The stage maps its content to window pixels itself; the buffer is as large as the window.
    // A window larger than a bitmap can hold is drawn at the largest size that fits, in the same
    // proportions, and stretched to the window.
    const int32_t windowWidth = std::max(stage.windowWidth(), 1),
                  windowHeight = std::max(stage.windowHeight(), 1);
    const double fit = std::min(
        {1.0, double(BitmapData::MAX_SIDE) / windowWidth, double(BitmapData::MAX_SIDE) / windowHeight,
         std::sqrt(double(BitmapData::MAX_PIXELS) / (double(windowWidth) * windowHeight))});
    int32_t width = std::max(int32_t(windowWidth * fit), 1),
            height = std::max(int32_t(windowHeight * fit), 1);
    while (int64_t(width) * height > BitmapData::MAX_PIXELS) // rounding of the square root
    {
        if (width > height)
            --width;
        else
            --height;
    }
    if (fit < 1)
    {
        if (!toldTooLarge_)
            rt::trace("The window (" + std::to_string(windowWidth) + "x" + std::to_string(windowHeight) +
                      ") is larger than software drawing supports; drawing at " + std::to_string(width) +
                      "x" + std::to_string(height) + " and stretching");
        toldTooLarge_ = true;
    }
    // A frame in which nothing changed is neither drawn nor shown, unless the window lost its picture.
    const bool changed = changes_.changed(stage, width, height);
    if (!window_.takeDamage() && !changed && buffer_)
        return;
    const bool fullSize = width == windowWidth && height == windowHeight;
    // Drawn straight into the window's surface where it holds the frame as it is: no copy to show it.
    uint32_t* surface = fullSize ? window_.surfacePixels(width, height) : nullptr;
    const bool reusable = buffer_ && buffer_->width() == width && buffer_->height() == height &&
                          (surface ? buffer_->data() == surface : !buffer_->drawsIntoLentPixels());
    if (!reusable)
        buffer_ = surface ? BitmapData::over(surface, width, height)
                          : BitmapData::create(width, height, false, 0xFF000000u);
    if (fullSize)
        SoftwareRenderer::renderStage(stage, *buffer_);
    else
    {
        buffer_->fillRect(buffer_->rect(), 0xFF000000u | stage.color);
        Matrix toBuffer = stage.stageToWindow();
        toBuffer.scale(double(width) / windowWidth, double(height) / windowHeight);
        SoftwareRenderer::drawObject(*buffer_, stage, toBuffer, nullptr, BlendMode::NORMAL, nullptr,
                                     stage.quality != StageQuality::LOW);
    }
    if (surface)
        window_.showSurfacePixels();
    else
        window_.presentPixels(buffer_->data(), width, height, width);
    ++framesShown_;
}

} // namespace displaykit
