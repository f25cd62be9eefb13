#pragma once
#include "tools/assetc/GlyphTable.h"
#include "tools/assetc/Image.h"

#include <string>

namespace assetc
{

// How one AngelCode font is cut from a glyph set.
struct BitmapFontSpec
{
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int spaceAdvance = 0;
    int tabAdvance = 0;
    bool bold = false;      // every drawing thickened one pixel to the right
    bool asciiOnly = false; // leave out glyphs above code 126
    int advance = 0;        // fixed advance of every glyph; 0: its width plus `spacing`
    int spacing = 1;
    int packWidth = 128; // atlas width when the glyphs carry no fixed places
    int atlasWidth = 0;  // fixed atlas size (0: as small as the packing allows)
    int atlasHeight = 0;
    std::string imageFile; // the page's file name written into the description
};

struct BitmapFont
{
    Image image;     // white glyphs on transparent
    std::string xml; // AngelCode BMFont XML
    int glyphCount = 0;
};

// Lays the glyphs out and writes the picture and its description together, so the two always
// agree. Throws CompileError on `fileName` when a glyph falls outside a fixed atlas.
BitmapFont buildBitmapFont(const GlyphSet& set, const BitmapFontSpec& settings, const std::string& fileName);

} // namespace assetc
