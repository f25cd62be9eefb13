#pragma once
#include <string>

namespace pxl
{

// How an emitter picks a launch velocity: per axis from its velocity bounds (SQUARE), or a
// direction from its launch angle and a speed (CIRCLE).
enum class PxEmitterMode
{
    SQUARE,
    CIRCLE,
};

// The value's text form: "PxEmitterMode.CIRCLE".
inline std::string toString(PxEmitterMode value)
{
    return value == PxEmitterMode::SQUARE ? "PxEmitterMode.SQUARE" : "PxEmitterMode.CIRCLE";
}

} // namespace pxl
