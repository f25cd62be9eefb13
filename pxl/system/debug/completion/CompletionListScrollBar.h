#pragma once
#include "displaykit/display/Sprite.h"

#include <cstdint>
#include <memory>

namespace displaykit
{
class Bitmap;
}

namespace pxl
{

// The thin bar right of the completion list's rows; its handle is a one-pixel-high bitmap
// stretched to its height.
class CompletionListScrollBar : public displaykit::Sprite
{
public:
    static constexpr uint32_t BG_COLOR = 0xFF444444;
    static constexpr uint32_t HANDLE_COLOR = 0xFF222222;

    std::shared_ptr<displaykit::Bitmap> handle;

    CompletionListScrollBar(int32_t x, int32_t y, int32_t width, int32_t height);

    // Sizes and places the handle for the rows shown; with no items it fills the bar.
    void updateHandle(int32_t lowerVisibleIndex, int32_t itemCount, int32_t entriesCount);

private:
    std::shared_ptr<displaykit::Bitmap> background_;
};

} // namespace pxl
