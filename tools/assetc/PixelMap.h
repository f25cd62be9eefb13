#pragma once
#include "tools/assetc/Image.h"

#include <string>

namespace assetc
{

// Builds the picture described by a pixel-map text (the ".png.pxm" source format, see
// tools/README.md). Throws CompileError naming fileName and the line at fault.
Image parsePixelMap(const std::string& text, const std::string& fileName);

} // namespace assetc
