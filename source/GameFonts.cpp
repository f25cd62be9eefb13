#include "source/GameFonts.h"

namespace GameFonts
{
std::shared_ptr<BitmapFontStandIn> largeNumbers()
{
    return BitmapFontStandIn::fromAngelCode("assets/images/large_numbers.png",
                                            "assets/images/large_numbers.xml");
}
std::shared_ptr<BitmapFontStandIn> tinyDigits()
{
    return BitmapFontStandIn::fromAngelCode("assets/images/tiny_digits.png", "assets/images/tiny_digits.xml");
}
std::shared_ptr<BitmapFontStandIn> fancy()
{
    return BitmapFontStandIn::fromAngelCode("assets/images/fancy_font.png", "assets/images/fancy_font.xml");
}
std::shared_ptr<BitmapFontStandIn> simple()
{
    return BitmapFontStandIn::fromAngelCode("assets/images/simple_font.png", "assets/images/simple_font.xml");
}
} // namespace GameFonts
