#pragma once

namespace pxl
{

// The kind of a camera draw item: a batch of quads or of triangles.
enum class PxDrawItemType
{
    TILES = 0,
    TRIANGLES = 1
};

} // namespace pxl
