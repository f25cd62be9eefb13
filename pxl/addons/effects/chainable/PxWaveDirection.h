#pragma once
#include <string>

namespace pxl
{

// Rows shifted sideways (HORIZONTAL) or columns shifted up and down (VERTICAL).
enum class PxWaveDirection
{
    HORIZONTAL,
    VERTICAL,
};

// The value's text form: "PxWaveDirection.VERTICAL".
inline std::string toString(PxWaveDirection value)
{
    return value == PxWaveDirection::HORIZONTAL ? "PxWaveDirection.HORIZONTAL" : "PxWaveDirection.VERTICAL";
}

} // namespace pxl
