/*
 * Sets one look on every text field passed to it, splitting the packed colour into an RGB text
 * colour and an alpha for the whole field.
 */
#include "pxl/system/debug/DebuggerUtil.h"

#include "pxl/system/PxAssets.h"

namespace pxl
{

std::shared_ptr<displaykit::TextField> DebuggerUtil::createTextField(double x, double y, uint32_t color,
                                                                     int32_t size)
{
    return initTextField(displaykit::TextField::create(), x, y, color, size);
}

void DebuggerUtil::setUp(displaykit::TextField& textField, double x, double y, uint32_t color, int32_t size)
{
    textField.x = x;
    textField.y = y;
    textField.set_multiline(false);
    textField.set_wordWrap(false);
    textField.embedFonts = true;
    textField.selectable = false;
    displaykit::TextFormat format;
    format.font = PxAssets::FONT_DEBUGGER;
    format.size = size;
    format.color = color & 0xFFFFFF;
    textField.set_defaultTextFormat(format);
    // The top byte becomes a fraction of 255: 0x80FF0000 gives red text in a field of alpha 128 /
    // 255, about 0.5.
    textField.alpha = static_cast<double>(color >> 24) / 255;
    textField.set_autoSize(displaykit::TextFieldAutoSize::LEFT);
}

} // namespace pxl
