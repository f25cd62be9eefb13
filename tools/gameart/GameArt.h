#pragma once
#include "tools/gameart/Canvas.h"

#include <string>
#include <vector>

namespace gameart
{

// Draws the game picture of this name (the file name without ".png", e.g. "monsters",
// "map_path_3"). Throws std::runtime_error for a name it does not know.
Canvas drawPicture(const std::string& name);
std::vector<std::string> pictureNames();

} // namespace gameart
