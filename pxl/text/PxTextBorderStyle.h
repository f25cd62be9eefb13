#pragma once

namespace pxl
{

// How a text's border copies are drawn; the sprite that draws the text says where the copies go.
enum class PxTextBorderStyle
{
    NONE,         // no border
    SHADOW,       // copies displaced to one side, behind the text
    OUTLINE,      // copies in all eight directions
    OUTLINE_FAST, // copies in the four diagonal directions only
};

} // namespace pxl
