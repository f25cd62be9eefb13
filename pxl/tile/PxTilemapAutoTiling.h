#pragma once
#include <cstdint>
#include <string>

namespace pxl
{

// How a tilemap load turns solid entries into tile values: OFF keeps the values; AUTO picks one of
// 16 from the four edge neighbours; ALT as AUTO, with an open inner corner for a tile solid on all
// four edges; FULL one of 47 from the eight neighbours.
enum class PxTilemapAutoTiling : int32_t
{
    OFF,
    AUTO,
    ALT,
    FULL
};

// "PxTilemapAutoTiling." followed by the value's name.
inline std::string toString(PxTilemapAutoTiling mode)
{
    static const char* const names[] = {"OFF", "AUTO", "ALT", "FULL"};
    return std::string("PxTilemapAutoTiling.") + names[static_cast<int32_t>(mode) & 3];
}

} // namespace pxl
