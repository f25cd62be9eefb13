#pragma once
#include "tools/assetc/Image.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace assetc
{

struct SheetItem
{
    std::string label;
    Image image;
};

// Lays the pictures out in rows, each magnified `scale` times over a checkerboard (so
// transparency shows) with its label underneath.
Image makeContactSheet(const std::vector<SheetItem>& items, int scale = 4, int maxWidth = 1024);

// Compiles every picture source among `inputs` (files, or folders searched recursively: pixel
// maps, generated pictures and plain PNGs) and writes their contact sheet as a PNG. Faults go to
// `err`; returns false when any input failed.
bool writeContactSheet(const std::string& outPath, const std::vector<std::string>& inputs, std::ostream& err);

} // namespace assetc
