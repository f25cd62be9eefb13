#pragma once
#include "displaykit/text/TextField.h"

#include <cstdint>
#include <memory>

namespace displaykit
{
class BitmapData;
}

namespace pxl
{

// The common look of the overlay's texts, and the hook every overlay icon passes through.
class DebuggerUtil
{
public:
    // A new text field set up by initTextField; the caller adds it where it belongs.
    static std::shared_ptr<displaykit::TextField>
    createTextField(double x = 0, double y = 0, uint32_t color = 0xFFFFFFFF, int32_t size = 12);

    // The debugger font at `size` in the colour's low 24 bits, the colour's top byte as the field's
    // alpha, one line, not selectable, sized to its text from the left. Returns the same field.
    template <typename T>
    static const std::shared_ptr<T>& initTextField(const std::shared_ptr<T>& textField, double x = 0,
                                                   double y = 0, uint32_t color = 0xFFFFFFFF,
                                                   int32_t size = 12)
    {
        setUp(*textField, x, y, color, size);
        return textField;
    }

    // Icons are shown at their own size: the very bitmap given comes back.
    static const std::shared_ptr<displaykit::BitmapData>&
    fixSize(const std::shared_ptr<displaykit::BitmapData>& bitmap)
    {
        return bitmap;
    }

private:
    static void setUp(displaykit::TextField& textField, double x, double y, uint32_t color, int32_t size);
};

} // namespace pxl
