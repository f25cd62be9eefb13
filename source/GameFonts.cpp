/*
 * Each function hands a glyph image and its AngelCode description to fromAngelCode and keeps
 * nothing itself.
 */
#include "source/GameFonts.h"

namespace GameFonts
{
std::shared_ptr<pxl::PxBitmapFont> largeNumbers()
{
    return pxl::PxBitmapFont::fromAngelCode(
        pxl::GraphicSource(std::string("assets/images/large_numbers.png")),
        "assets/images/large_numbers.xml");
}
std::shared_ptr<pxl::PxBitmapFont> tinyDigits()
{
    return pxl::PxBitmapFont::fromAngelCode(pxl::GraphicSource(std::string("assets/images/tiny_digits.png")),
                                            "assets/images/tiny_digits.xml");
}
// GameOver loads this pair of files, and the simple pair, by paths of its own, so a change of path
// here has to be made there as well.
std::shared_ptr<pxl::PxBitmapFont> fancy()
{
    return pxl::PxBitmapFont::fromAngelCode(pxl::GraphicSource(std::string("assets/images/fancy_font.png")),
                                            "assets/images/fancy_font.xml");
}
std::shared_ptr<pxl::PxBitmapFont> simple()
{
    return pxl::PxBitmapFont::fromAngelCode(pxl::GraphicSource(std::string("assets/images/simple_font.png")),
                                            "assets/images/simple_font.xml");
}
} // namespace GameFonts
