#pragma once
#include <string>
#include <vector>

namespace gameart
{

// 8 by 8 pixel maps in palette characters, without their dark outline (the pictures add it).
using PixelRows = std::vector<std::string>;

namespace Sprites
{
// The monster of a table id (0 to 37), facing right.
const PixelRows& monster(int id);
// The hero of a table id (0 to 19), facing right.
PixelRows hero(int id);
// A potion bottle in liquid colour `liquid` with highlight `shine`.
PixelRows potion(char liquid, char shine);
const PixelRows& skull();
const PixelRows& lich();
} // namespace Sprites

} // namespace gameart
