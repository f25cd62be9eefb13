#pragma once
#include "source/integration/BitmapTextStandIn.h"

#include <memory>

// The play screen's AngelCode fonts, made once per image (asking again gives the same font).
namespace GameFonts
{
std::shared_ptr<BitmapFontStandIn> largeNumbers();
std::shared_ptr<BitmapFontStandIn> tinyDigits();
std::shared_ptr<BitmapFontStandIn> fancy();
std::shared_ptr<BitmapFontStandIn> simple();
} // namespace GameFonts
