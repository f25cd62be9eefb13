/*
 * Translates between alignment strings and the platform's numeric constants; both directions fall
 * back to left, so an unknown value does not survive a round trip.
 */
#include "pxl/text/PxTextAlign.h"

#include "displaykit/text/TextFormat.h"

namespace pxl
{

using displaykit::TextFormatAlign;

std::string PxTextAlign::fromDisplayKit(const rt::Dynamic& align)
{
    if (!align.is_number())
        return LEFT;
    double v = align.get<double>();
    if (v == TextFormatAlign::CENTER)
        return CENTER;
    if (v == TextFormatAlign::JUSTIFY)
        return JUSTIFY;
    if (v == TextFormatAlign::RIGHT)
        return RIGHT;
    return LEFT;
}

std::string PxTextAlign::fromDisplayKit(int32_t align)
{
    // Wrapping the number lets both overloads share one mapping.
    return fromDisplayKit(rt::Dynamic(align));
}

int32_t PxTextAlign::toDisplayKit(const std::optional<std::string>& align)
{
    // A missing string equals none of the constants and falls through to LEFT.
    if (align == CENTER)
        return TextFormatAlign::CENTER;
    if (align == JUSTIFY)
        return TextFormatAlign::JUSTIFY;
    if (align == RIGHT)
        return TextFormatAlign::RIGHT;
    return TextFormatAlign::LEFT;
}

} // namespace pxl
