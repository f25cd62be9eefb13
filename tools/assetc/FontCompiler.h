#pragma once
#include "tools/assetc/GlyphTable.h"

#include <string>

namespace assetc
{

struct TrueTypeSpec
{
    std::string family; // the family and full name ("Pxl Small")
    int unitsPerPixel = 128;
    int pixelsPerEm = 8;
    int spaceAdvance = 3; // pixels
    int spacing = 1;      // pixels after each drawing
    int monospace = 0;    // fixed advance in pixels, drawings centred in it; 0: proportional
};

// A TrueType font whose outlines are the glyphs' pixels, one square-cornered contour per run
// of set pixels in a row. Tables: head hhea maxp OS/2 name cmap(format 4) loca glyf hmtx post.
std::string buildTrueType(const GlyphSet& set, const TrueTypeSpec& settings);

// Compiles a ".ttf.glyphs" source: lines "family NAME", "glyphs TABLE SET" (the glyph table
// beside the source), and optional "space N", "spacing N", "monospace N", "unitsPerPixel N".
std::string compileGlyphFont(const std::string& sourceText, const std::string& fileName);
// The files a ".ttf.glyphs" source reads besides itself.
std::vector<std::string> glyphFontDependencies(const std::string& sourceText, const std::string& fileName);

} // namespace assetc
