#pragma once
#include <string>

namespace displaykit
{

enum class GradientType
{
    LINEAR,
    RADIAL
};
enum class SpreadMethod
{
    PAD,
    REFLECT,
    REPEAT
};
enum class InterpolationMethod
{
    RGB,
    LINEAR_RGB
};
// NONE draws every triangle; POSITIVE and NEGATIVE drop those facing that way.
enum class TriangleCulling
{
    NONE = 1,
    POSITIVE = 2,
    NEGATIVE = 3
};
enum class CapsStyle
{
    ROUND,
    NONE,
    SQUARE
};
enum class JointStyle
{
    ROUND,
    MITER,
    BEVEL
};
// How a line's thickness follows the object's scale. Lines are drawn as NORMAL (thickness scales with
// the object); the mode is recorded for callers that read it back.
enum class LineScaleMode
{
    NORMAL,
    NONE,
    VERTICAL,
    HORIZONTAL
};

std::string toString(TriangleCulling culling);
std::string toString(LineScaleMode mode);

struct PixelSnapping
{
    static constexpr const char* NEVER = "never";
    static constexpr const char* AUTO = "auto";
    static constexpr const char* ALWAYS = "always";
};

} // namespace displaykit
