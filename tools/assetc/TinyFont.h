#pragma once
#include "tools/assetc/Image.h"

#include <string>

namespace assetc
{

// A 3x5 pixel font for labels on contact sheets. Letters are upper case only; characters it
// lacks show as a hollow box.
class TinyFont
{
public:
    static constexpr int kGlyphWidth = 3;
    static constexpr int kGlyphHeight = 5;
    static constexpr int kAdvance = 4;

    // Width in pixels of `text` at `scale`.
    static int measure(const std::string& text, int scale);
    // Draws `text` with its top-left corner at (x, y), clipped to the picture.
    static void draw(Image& image, const std::string& text, int x, int y, int scale, uint32_t argb);
};

} // namespace assetc
