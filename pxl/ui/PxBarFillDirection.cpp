/*
 * Tests whether a fill direction is horizontal and builds its printable name.
 */
#include "pxl/ui/PxBarFillDirection.h"

namespace pxl
{

bool isHorizontal(PxBarFillDirection direction)
{
    switch (direction)
    {
    case PxBarFillDirection::LEFT_TO_RIGHT:
    case PxBarFillDirection::RIGHT_TO_LEFT:
    case PxBarFillDirection::HORIZONTAL_INSIDE_OUT:
    case PxBarFillDirection::HORIZONTAL_OUTSIDE_IN:
        return true;
    default:
        return false;
    }
}

std::string toString(PxBarFillDirection direction)
{
    // Indexed by the enum's numeric value, so the order must match the declaration: TOP_TO_BOTTOM
    // is 2 and picks names[2]. Only the eight declared values are valid.
    static const char* const names[] = {
        "LEFT_TO_RIGHT",         "RIGHT_TO_LEFT",         "TOP_TO_BOTTOM",       "BOTTOM_TO_TOP",
        "HORIZONTAL_INSIDE_OUT", "HORIZONTAL_OUTSIDE_IN", "VERTICAL_INSIDE_OUT", "VERTICAL_OUTSIDE_IN"};
    return std::string("PxBarFillDirection.") + names[static_cast<int>(direction)];
}

} // namespace pxl
