/*
 * Pushes the plain public settings into the base text before each measurement or drawing, so a
 * caller may change them at any time.
 */
#include "source/integration/BitmapTextStandIn.h"

#include "pxl/graphics/frames/PxBitmapFont.h"

BitmapTextStandIn::BitmapTextStandIn(std::shared_ptr<pxl::PxBitmapFont> font)
    : pxl::PxBitmapText(std::move(font))
{
}

// Const because the const getters call it. The cast lets it reach the base setters, so an object
// of this class must not itself be declared const.
void BitmapTextStandIn::apply() const
{
    // The setters only raise the pending flags when a value changes.
    auto& text = const_cast<BitmapTextStandIn&>(*this);
    text.set_alignment(alignment);
    text.set_autoSize(autoSize);
    if (!autoSize)
        text.set_fieldWidth(fieldWidth);
    text.set_multiLine(multiLine);
    text.set_borderStyle(borderStyle);
    text.set_borderColor(static_cast<int32_t>(borderColor));
    text.set_borderSize(borderSize);
    text.set_padding(padding);
}

double BitmapTextStandIn::get_width() const
{
    apply();
    return pxl::PxBitmapText::get_width();
}

double BitmapTextStandIn::get_height() const
{
    apply();
    return pxl::PxBitmapText::get_height();
}

void BitmapTextStandIn::draw()
{
    apply();
    pxl::PxBitmapText::draw();
}
