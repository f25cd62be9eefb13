#pragma once
#include "pxl/graphics/frames/PxBitmapFont.h"

#include <memory>

// The play screen's AngelCode fonts, made once per image (asking again gives the same font).
namespace GameFonts
{
std::shared_ptr<pxl::PxBitmapFont> largeNumbers();
std::shared_ptr<pxl::PxBitmapFont> tinyDigits();
std::shared_ptr<pxl::PxBitmapFont> fancy();
std::shared_ptr<pxl::PxBitmapFont> simple();
} // namespace GameFonts
