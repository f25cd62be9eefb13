#pragma once
#include <string>

namespace pxl
{

// The eight ways a value bar fills; the first two and the HORIZONTAL_ ones are horizontal.
enum class PxBarFillDirection
{
    LEFT_TO_RIGHT,
    RIGHT_TO_LEFT,
    TOP_TO_BOTTOM,
    BOTTOM_TO_TOP,
    HORIZONTAL_INSIDE_OUT,
    HORIZONTAL_OUTSIDE_IN,
    VERTICAL_INSIDE_OUT,
    VERTICAL_OUTSIDE_IN
};

bool isHorizontal(PxBarFillDirection direction);
// "PxBarFillDirection.LEFT_TO_RIGHT" and so on.
std::string toString(PxBarFillDirection direction);

} // namespace pxl
