/*
 * Draws a bar with a handle whose length and position show which part of the item list is visible.
 */
#include "pxl/system/debug/completion/CompletionListScrollBar.h"

#include "displaykit/display/Bitmap.h"

#include <algorithm>

namespace pxl
{

CompletionListScrollBar::CompletionListScrollBar(int32_t x_, int32_t y_, int32_t width, int32_t height)
{
    x = x_;
    y = y_;
    background_ = displaykit::Bitmap::create(displaykit::BitmapData::create(width, height, true, BG_COLOR));
    addChild(background_);
    handle = displaykit::Bitmap::create(displaykit::BitmapData::create(width, 1, true, HANDLE_COLOR));
    addChild(handle);
}

void CompletionListScrollBar::updateHandle(int32_t lowerVisibleIndex, int32_t itemCount, int32_t entriesCount)
{
    const double barHeight = background_->get_height();
    if (itemCount <= 0)
    {
        handle->scaleY = barHeight;
        handle->y = 0;
        return;
    }
    const double perItem = barHeight / itemCount;
    // A bar of 200 with 40 items and 10 rows gives 5 per item and a handle of 50; first visible
    // item 30 puts it at 150, the lowest place it fits.
    handle->scaleY = std::min(perItem * entriesCount, barHeight);
    handle->y = std::min(std::max(perItem * lowerVisibleIndex, 0.0), barHeight - handle->scaleY);
}

} // namespace pxl
