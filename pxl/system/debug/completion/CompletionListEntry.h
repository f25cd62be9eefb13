#pragma once
#include "displaykit/display/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace displaykit
{
class Bitmap;
class BitmapData;
class TextField;
} // namespace displaykit

namespace pxl
{

// One row of the completion list. Every row of every list shares the two background pictures;
// the highlight is a swap of the background's picture.
class CompletionListEntry : public displaykit::Sprite
{
public:
    static constexpr int32_t WIDTH = 150;
    static constexpr int32_t HEIGHT = 20;
    static constexpr uint32_t COLOR_NORMAL = 0xFF5F5F5F;
    static constexpr uint32_t COLOR_HIGHLIGHT = 0xFF6D6D6D;
    static constexpr int32_t GUTTER = 4;
    static inline std::shared_ptr<displaykit::BitmapData> normalBitmapData;
    static inline std::shared_ptr<displaykit::BitmapData> highlightBitmapData;

    std::shared_ptr<displaykit::Bitmap> background;
    std::shared_ptr<displaykit::TextField> label;

    CompletionListEntry();

    static void initBitmapDatas();
    // Labels wider than a row are cut to the row's width, and stay that wide for later texts.
    void setItem(const std::string& item);
    bool get_selected() const { return selected_; }
    bool set_selected(bool value);

private:
    bool selected_ = false;
};

} // namespace pxl
