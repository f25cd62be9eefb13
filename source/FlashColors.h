#pragma once
#include <array>
#include <cstdint>

// The seven colours that flashing texts and tubes step through, one every 100 ms of game clock.
namespace FlashColors
{
inline constexpr std::array<uint32_t, 7> COLORS = {0xFFFF0000, 0xFFFFFF00, 0xFF008000, 0xFF00FFFF,
                                                   0xFF0000FF, 0xFFFF00FF, 0xFFFFFFFF};
// The colour index shown at the game clock's present tick.
int32_t indexNow();
} // namespace FlashColors
