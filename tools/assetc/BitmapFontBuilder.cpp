/*
 * Turns a glyph set into an atlas picture and the XML that describes it. The glyphs to keep are
 * first wrapped with their drawn width, then given positions, then painted pixel by pixel with
 * checks for bounds and overlap. The XML is written last from the same positions and the final
 * image size, so packing must be complete before either is produced. The wrapped glyphs point into
 * the caller's set and live only during the call.
 */
#include "tools/assetc/BitmapFontBuilder.h"

#include "tools/assetc/CompileError.h"

#include <algorithm>
#include <sstream>

namespace assetc
{

namespace
{

constexpr uint32_t kWhite = 0xFFFFFFFF;

// A glyph with its place in the atlas. `width` is the drawn width, one more than the glyph's own
// when bold.
struct Placed
{
    const Glyph* glyph;
    int width;
    int x = 0;
    int y = 0;
    // Bold also inks the pixel to the right of each inked one. For a glyph 3 wide, column 3 lies
    // past the drawing and takes its ink from column 2 alone, hence the width test before the
    // first lookup.
    bool ink(int px, int py, bool bold) const
    {
        bool own = px < glyph->width && glyph->pixel(px, py);
        return own || (bold && px > 0 && glyph->pixel(px - 1, py));
    }
};

// Glyphs with a fixed place keep it and do not move the row cursor; the others fill rows from left
// to right in set order. A size of 0 grows to fit, while a fixed size stays as given and is
// checked by the caller.
void pack(std::vector<Placed>& glyphs, const BitmapFontSpec& settings, int& width, int& height)
{
    int x = 0, y = 0, rowHeight = 0;
    width = settings.atlasWidth;
    height = settings.atlasHeight;
    for (Placed& p : glyphs)
    {
        if (p.glyph->placed)
        {
            p.x = p.glyph->atX;
            p.y = p.glyph->atY;
        }
        else
        {
            int limit = settings.atlasWidth > 0 ? settings.atlasWidth : settings.packWidth;
            // With a limit of 128 and three glyphs 60 wide, the first two sit at x 0 and 61; the
            // third would reach 122 + 60, so it opens a new row. The x > 0 test keeps a glyph
            // wider than the limit from leaving an empty row.
            if (x > 0 && x + p.width > limit)
            {
                x = 0;
                y += rowHeight + 1;
                rowHeight = 0;
            }
            p.x = x;
            p.y = y;
            x += p.width + 1;
            rowHeight = std::max(rowHeight, p.glyph->height);
        }
        if (settings.atlasWidth == 0)
            width = std::max(width, p.x + p.width);
        if (settings.atlasHeight == 0)
            height = std::max(height, p.y + p.glyph->height);
    }
}

void writeChar(std::ostringstream& xml, int code, const Placed* p, int xoffset, int yoffset, int advance)
{
    xml << "    <char id=\"" << code << "\" x=\"" << (p ? p->x : 0) << "\" y=\"" << (p ? p->y : 0)
        << "\" width=\"" << (p ? p->width : 0) << "\" height=\"" << (p ? p->glyph->height : 0)
        << "\" xoffset=\"" << xoffset << "\" yoffset=\"" << yoffset << "\" xadvance=\"" << advance
        << "\" page=\"0\" chnl=\"15\"/>\n";
}

std::string xmlEscape(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

} // namespace

BitmapFont buildBitmapFont(const GlyphSet& set, const BitmapFontSpec& settings, const std::string& fileName)
{
    std::vector<Placed> glyphs;
    for (const Glyph& g : set.glyphs)
        if (!settings.asciiOnly || g.code <= 126)
            glyphs.push_back({&g, g.width + (settings.bold ? 1 : 0)});

    BitmapFont font;
    int width = 0, height = 0;
    pack(glyphs, settings, width, height);
    // An empty set still gives a picture of 1 by 1 pixel.
    font.image = Image(std::max(width, 1), std::max(height, 1), 0);
    for (const Placed& p : glyphs)
    {
        if (p.x + p.width > font.image.width || p.y + p.glyph->height > font.image.height)
            throw CompileError(fileName, 0,
                               "glyph '" + encodeUtf8(p.glyph->code) + "' falls outside the " +
                                   std::to_string(font.image.width) + " by " +
                                   std::to_string(font.image.height) + " atlas");
        for (int y = 0; y < p.glyph->height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.ink(x, y, settings.bold))
                {
                    // Only inked pixels count as overlap, so the boxes of fixed glyphs may cross
                    // as long as their drawings do not.
                    if (font.image.at(p.x + x, p.y + y) != 0)
                        throw CompileError(fileName, 0,
                                           "glyph '" + encodeUtf8(p.glyph->code) + "' overlaps another");
                    font.image.set(p.x + x, p.y + y, kWhite);
                }
    }

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\"?>\n<font>\n";
    xml << "  <info face=\"" << xmlEscape(settings.face) << "\" size=\"" << settings.size << "\" bold=\""
        << (settings.bold ? 1 : 0) << "\" italic=\"0\"/>\n";
    xml << "  <common lineHeight=\"" << settings.lineHeight << "\" scaleW=\"" << font.image.width
        << "\" scaleH=\"" << font.image.height << "\" pages=\"1\"/>\n";
    xml << "  <pages>\n    <page id=\"0\" file=\"" << xmlEscape(settings.imageFile) << "\"/>\n  </pages>\n";
    // The two extra entries are the space (32) and the tab (9), which have an advance but no
    // picture.
    xml << "  <chars count=\"" << glyphs.size() + 2 << "\">\n";
    writeChar(xml, 32, nullptr, 0, 0, settings.spaceAdvance);
    writeChar(xml, 9, nullptr, 0, 0, settings.tabAdvance);
    for (const Placed& p : glyphs)
    {
        // A bold glyph 5 wide has a drawn width of 6, so with a spacing of 1 it advances by 7.
        int advance = settings.advance > 0 ? settings.advance : p.width + settings.spacing;
        writeChar(xml, static_cast<int>(p.glyph->code), &p, p.glyph->xOffset, p.glyph->yOffset, advance);
    }
    xml << "  </chars>\n  <kernings count=\"0\"/>\n</font>\n";
    font.xml = xml.str();
    font.glyphCount = static_cast<int>(glyphs.size());
    return font;
}

} // namespace assetc
