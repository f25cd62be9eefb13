#pragma once
#include "tools/gameart/Canvas.h"

#include <string>

namespace gameart
{

// The capitals-only 5-pixel-high lettering painted into the game's pictures (story, buttons,
// logos). Lower-case letters draw as capitals; unknown characters as a blank. The Q's tail hangs one
// row below the line.
namespace TinyFont
{
constexpr int HEIGHT = 5;

int width(const std::string& text);
// Draws the text with its top-left corner at (x, y); with shadow each glyph also gets a
// one-pixel copy below and to the right in the shadow colour.
void draw(Canvas& canvas, int x, int y, const std::string& text, char color, char shadow = '.');
// Centred on the column cx.
void drawCentered(Canvas& canvas, int cx, int y, const std::string& text, char color, char shadow = '.');
} // namespace TinyFont

} // namespace gameart
