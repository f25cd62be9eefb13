#pragma once
#include <cstdint>

namespace pxl
{

// What a basic object is, for containers and overlap tests that branch without a type test.
// Only the numbers matter: they are compared as integers.
enum class PxType : int32_t
{
    NONE = 0,        // plain basic objects, cameras, sounds, managers
    OBJECT = 1,      // objects and sprites
    GROUP = 2,       // groups, states, substates (only PxTypedGroup and its subclasses)
    TILEMAP = 3,     // the tilemap base
    SPRITEGROUP = 4, // sprite groups (only they)
};

} // namespace pxl
