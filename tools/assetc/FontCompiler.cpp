/*
 * Turns pixel glyphs into a complete TrueType file held in a string. The source text is parsed
 * into settings plus the name of a glyph table and set; buildTrueType then converts the drawings
 * it keeps to rectangles in font units, serialises them and assembles the tables. A glyph's
 * position in the glyph vector is its glyph id, so outline offsets, metrics and character map must
 * all follow that one order. Bounds and maxima gathered while the outlines are written feed the
 * header tables, and the whole-file checksum is patched in last.
 */
#include "tools/assetc/FontCompiler.h"

#include "tools/assetc/CompileError.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <sstream>

namespace assetc
{

namespace
{

// Big-endian byte writer for the font tables.
struct Bytes
{
    std::string data;
    // Keeps only the low byte, so the wider writers can pass a shifted value without masking it.
    void u8(uint32_t v) { data += static_cast<char>(v & 0xFF); }
    void u16(uint32_t v)
    {
        u8(v >> 8);
        u8(v);
    }
    // Goes through 16-bit two's complement, so -128 is written as FF 80.
    void i16(int v) { u16(static_cast<uint16_t>(static_cast<int16_t>(v))); }
    void u32(uint32_t v)
    {
        u16(v >> 16);
        u16(v & 0xFFFF);
    }
    void tag(const char* t) { data.append(t, 4); }
    void zeros(size_t n) { data.append(n, '\0'); }
    void pad4()
    {
        while (data.size() % 4)
            u8(0);
    }
};

struct Rect
{
    int x0, y0, x1, y1; // font units, y up
};

// One glyph ready for writing. Empty rects mean a blank glyph that still has an advance, such as
// the space.
struct OutlineGlyph
{
    char32_t code = 0;
    int advance = 0;
    std::vector<Rect> rects;
};

// Sums the table as big-endian 32-bit words, wrapping on overflow. A short last word is filled
// with zero bytes, so the two bytes 41 42 count as 41420000 and the result is the same before and
// after pad4.
uint32_t checksum(const std::string& table)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < table.size(); i += 4)
    {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < table.size() ? static_cast<unsigned char>(table[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// Makes one rectangle per run of set pixels, so a row "##.#" gives two, spanning x 0 to 2 and 3 to
// 4 before scaling. Runs are not merged across rows.
OutlineGlyph outline(const Glyph& g, const GlyphSet& set, const TrueTypeSpec& settings)
{
    const int u = settings.unitsPerPixel;
    OutlineGlyph out;
    out.code = g.code;
    int shift = g.xOffset;
    // Monospace ignores xOffset and centres the drawing in the cell less its spacing: with
    // monospace 8, spacing 1 and width 4, shift is 3 / 2 = 1. A drawing too wide for that room
    // starts at 0, and the advance stays fixed.
    if (settings.monospace > 0)
    {
        out.advance = settings.monospace * u;
        shift = std::max(0, (settings.monospace - settings.spacing - g.width) / 2);
    }
    else
        out.advance = (g.xOffset + g.width + settings.spacing) * u;
    for (int row = 0; row < g.height; ++row)
    {
        // Flips rows counted downwards into y counted upwards from the baseline. With baseline 7,
        // yOffset 0 and u 128, row 0 spans 768 to 896 and row 7 spans -128 to 0, just below the
        // baseline.
        int top = (set.baseline - (g.yOffset + row)) * u;
        for (int x = 0; x < g.width;)
        {
            if (!g.pixel(x, row))
            {
                ++x;
                continue;
            }
            int start = x;
            while (x < g.width && g.pixel(x, row))
                ++x;
            out.rects.push_back({(shift + start) * u, top - u, (shift + x) * u, top});
        }
    }
    return out;
}

// The frame shown for characters the font lacks.
OutlineGlyph notdef(const GlyphSet& set, const TrueTypeSpec& settings)
{
    const int u = settings.unitsPerPixel;
    // At least two pixels high, so the side bars, which run from u to h - u, never get a negative
    // height.
    int h = std::max(set.baseline, 2) * u;
    int w = 3 * u;
    OutlineGlyph g;
    g.advance = settings.monospace > 0 ? settings.monospace * u : w + settings.spacing * u;
    // Bottom, top, left and right bars, which meet without overlapping.
    g.rects = {{0, 0, w, u}, {0, h - u, w, h}, {0, u, u, h - u}, {w - u, u, w, h - u}};
    return g;
}

// Appends one simple glyph record, with all x deltas before all y deltas. A blank glyph appends
// nothing, which leaves two equal loca offsets, the TrueType way of saying that there is no
// outline.
void writeGlyph(Bytes& glyf, const OutlineGlyph& g)
{
    if (g.rects.empty())
        return;
    int xMin = INT32_MAX, yMin = INT32_MAX, xMax = INT32_MIN, yMax = INT32_MIN;
    for (const Rect& r : g.rects)
    {
        xMin = std::min(xMin, r.x0);
        yMin = std::min(yMin, r.y0);
        xMax = std::max(xMax, r.x1);
        yMax = std::max(yMax, r.y1);
    }
    glyf.i16(static_cast<int>(g.rects.size()));
    glyf.i16(xMin);
    glyf.i16(yMin);
    glyf.i16(xMax);
    glyf.i16(yMax);
    // The format stores the index of each contour's last point: 3, 7, 11 and so on.
    for (size_t i = 0; i < g.rects.size(); ++i)
        glyf.u16(static_cast<uint32_t>(i * 4 + 3));
    glyf.u16(0); // no instructions
    for (size_t i = 0; i < g.rects.size() * 4; ++i)
        glyf.u8(0x01); // on-curve, full 16-bit deltas
    // Clockwise with y up: the filled side of TrueType outer contours.
    std::vector<std::array<int, 2>> points;
    for (const Rect& r : g.rects)
    {
        points.push_back({r.x0, r.y0});
        points.push_back({r.x0, r.y1});
        points.push_back({r.x1, r.y1});
        points.push_back({r.x1, r.y0});
    }
    // Deltas run on across contours, so last is reset only between the x and y passes. A single
    // rectangle from (0, 768) to (256, 896) gives x deltas 0, 0, 256, 0 and y deltas 768, 128, 0,
    // -128.
    int last = 0;
    for (const auto& p : points)
    {
        glyf.i16(p[0] - last);
        last = p[0];
    }
    last = 0;
    for (const auto& p : points)
    {
        glyf.i16(p[1] - last);
        last = p[1];
    }
}

// Stores each name twice, as single bytes for platform 1 and as 16-bit units for platform 3.
// Platform is the outer loop because the records must be sorted by platform, then by name id.
std::string nameTable(const std::string& family)
{
    std::string postscript;
    // PostScript names may not contain spaces, so "Pxl Small" becomes "PxlSmall-Regular".
    for (char c : family)
        if (c != ' ')
            postscript += c;
    postscript += "-Regular";
    const std::vector<std::pair<int, std::string>> names{
        {1, family}, {2, "Regular"},       {3, "Zanthrop:" + family},
        {4, family}, {5, "Version 1.000"}, {6, postscript}};
    Bytes strings;
    Bytes records;
    for (int platform : {1, 3})
        for (const auto& [id, text] : names)
        {
            size_t offset = strings.data.size();
            for (char c : text)
            {
                if (platform == 3)
                    strings.u16(static_cast<unsigned char>(c));
                else
                    strings.u8(static_cast<unsigned char>(c));
            }
            records.u16(platform);
            records.u16(platform == 3 ? 1 : 0);      // Unicode BMP / Roman
            records.u16(platform == 3 ? 0x0409 : 0); // English
            records.u16(id);
            records.u16(static_cast<uint32_t>(strings.data.size() - offset));
            records.u16(static_cast<uint32_t>(offset));
        }
    Bytes t;
    t.u16(0);
    t.u16(static_cast<uint32_t>(names.size() * 2));
    // String storage begins after the 6-byte header and the records; 12 records of 12 bytes put it
    // at 150.
    t.u16(static_cast<uint32_t>(6 + records.data.size()));
    return t.data + records.data + strings.data;
}

// Expects pairs in ascending code order, since a segment grows only at its end and readers search
// by end code. Codes 32, 65 and 66 with glyphs 1, 2 and 3 give segment 32-32 with delta -31 and
// segment 65-66 with delta -63.
std::string cmapTable(const std::vector<std::pair<char32_t, int>>& map)
{
    // Segments of consecutive codes with consecutive glyph ids, then the closing 0xFFFF.
    struct Segment
    {
        uint32_t start, end;
        int delta;
    };
    std::vector<Segment> segments;
    for (const auto& [code, glyph] : map)
    {
        if (!segments.empty() && segments.back().end + 1 == code &&
            static_cast<int>(code) + segments.back().delta == glyph)
            segments.back().end = code;
        else
            segments.push_back(
                {static_cast<uint32_t>(code), static_cast<uint32_t>(code), glyph - static_cast<int>(code)});
    }
    // The format requires this last segment. Delta 1 takes 0xFFFF to glyph 0, because the sum is
    // taken modulo 65536.
    segments.push_back({0xFFFF, 0xFFFF, 1});
    auto count = static_cast<uint32_t>(segments.size());
    // For 3 segments the loop stops at searchRange 2 and selector 1; doubling gives 4, and the
    // range shift written below is 6 - 4 = 2.
    uint32_t searchRange = 1, selector = 0;
    // searchRange = 2 * the largest power of two not above the segment count.
    while (searchRange * 2 <= count)
    {
        searchRange *= 2;
        ++selector;
    }
    searchRange *= 2;
    Bytes sub;
    sub.u16(4);
    sub.u16(16 + count * 8);
    sub.u16(0);
    sub.u16(count * 2);
    sub.u16(searchRange);
    sub.u16(selector);
    sub.u16(count * 2 - searchRange);
    for (const Segment& s : segments)
        sub.u16(s.end);
    sub.u16(0);
    for (const Segment& s : segments)
        sub.u16(s.start);
    for (const Segment& s : segments)
        sub.u16(static_cast<uint16_t>(s.delta));
    // Zero range offsets make readers compute the glyph as code plus delta, with no glyph id
    // array.
    for (size_t i = 0; i < segments.size(); ++i)
        sub.u16(0);
    Bytes t;
    t.u16(0);
    t.u16(2);
    t.u16(0); // Unicode platform, BMP
    t.u16(3);
    // Both records point at the same subtable, which follows the 4-byte header and two 8-byte
    // records.
    t.u32(20);
    t.u16(3); // Windows platform, Unicode BMP
    t.u16(1);
    t.u32(20);
    return t.data + sub.data;
}

} // namespace

std::string buildTrueType(const GlyphSet& set, const TrueTypeSpec& settings)
{
    const int u = settings.unitsPerPixel;
    // Slot 0 must hold the missing-character frame. Slot 1 is the space, whose width comes from
    // the settings.
    std::vector<OutlineGlyph> glyphs{notdef(set, settings), {}};
    glyphs[1].code = 32;
    glyphs[1].advance = (settings.monospace > 0 ? settings.monospace : settings.spaceAdvance) * u;
    std::vector<const Glyph*> drawn;
    // A drawn space is skipped because slot 1 already covers code 32, and codes above 0xFFFF do
    // not fit the 16-bit character map.
    for (const Glyph& g : set.glyphs)
        if (g.code != 32 && g.code <= 0xFFFF)
            drawn.push_back(&g);
    std::sort(drawn.begin(), drawn.end(), [](const Glyph* a, const Glyph* b) { return a->code < b->code; });
    for (const Glyph* g : drawn)
        glyphs.push_back(outline(*g, set, settings));

    std::vector<std::pair<char32_t, int>> map;
    // Starts at 1: the frame in slot 0 stands for unmapped codes and has no code of its own.
    for (size_t i = 1; i < glyphs.size(); ++i)
        map.emplace_back(glyphs[i].code, static_cast<int>(i));

    Bytes glyf, loca;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0, maxPoints = 0, maxContours = 0, maxAdvance = 0;
    int minLsb = INT32_MAX, minRsb = INT32_MAX, maxExtent = 0;
    Bytes hmtx;
    for (const OutlineGlyph& g : glyphs)
    {
        // Must be recorded before the glyph is written. The padding after each glyph keeps these
        // offsets on 4-byte boundaries.
        loca.u32(static_cast<uint32_t>(glyf.data.size()));
        writeGlyph(glyf, g);
        glyf.pad4();
        // A blank glyph gets a bearing of 0 and stays out of the side bearing and extent figures.
        int gx0 = 0, gx1 = 0;
        if (!g.rects.empty())
        {
            gx0 = INT32_MAX;
            gx1 = INT32_MIN;
            for (const Rect& r : g.rects)
            {
                gx0 = std::min(gx0, r.x0);
                gx1 = std::max(gx1, r.x1);
                xMin = std::min(xMin, r.x0);
                yMin = std::min(yMin, r.y0);
                xMax = std::max(xMax, r.x1);
                yMax = std::max(yMax, r.y1);
            }
            minLsb = std::min(minLsb, gx0);
            minRsb = std::min(minRsb, g.advance - gx1);
            maxExtent = std::max(maxExtent, gx1);
        }
        maxPoints = std::max(maxPoints, static_cast<int>(g.rects.size() * 4));
        maxContours = std::max(maxContours, static_cast<int>(g.rects.size()));
        maxAdvance = std::max(maxAdvance, g.advance);
        hmtx.u16(static_cast<uint32_t>(g.advance));
        hmtx.i16(gx0);
    }
    // One entry more than there are glyphs, so that the last glyph's length is also the difference
    // of two offsets.
    loca.u32(static_cast<uint32_t>(glyf.data.size()));
    const auto numGlyphs = static_cast<uint32_t>(glyphs.size());
    const int ascender = set.baseline * u;
    // Negative for rows under the baseline: height 9 and baseline 7 with u 128 give -256.
    const int descender = -(set.height - set.baseline) * u;

    Bytes head;
    head.u32(0x00010000);
    head.u32(0x00010000);
    head.u32(0); // checksum adjustment, set at the end
    head.u32(0x5F0F3CF5);
    head.u16(0x000B); // baseline at 0, left side bearing at 0, integer scaling
    head.u16(static_cast<uint32_t>(settings.pixelsPerEm * u));
    head.zeros(16); // created, modified: fixed so builds are reproducible
    head.i16(xMin);
    head.i16(yMin);
    head.i16(xMax);
    head.i16(yMax);
    head.u16(0);
    head.u16(settings.pixelsPerEm);
    head.i16(2);
    head.i16(1); // long loca offsets
    head.i16(0);

    Bytes hhea;
    hhea.u32(0x00010000);
    hhea.i16(ascender);
    hhea.i16(descender);
    hhea.i16(0);
    hhea.u16(static_cast<uint32_t>(maxAdvance));
    hhea.i16(minLsb == INT32_MAX ? 0 : minLsb);
    hhea.i16(minRsb == INT32_MAX ? 0 : minRsb);
    hhea.i16(maxExtent);
    hhea.i16(1);
    hhea.i16(0);
    hhea.i16(0);
    hhea.zeros(8);
    hhea.i16(0);
    hhea.u16(numGlyphs);

    Bytes maxp;
    maxp.u32(0x00010000);
    maxp.u16(numGlyphs);
    maxp.u16(static_cast<uint32_t>(maxPoints));
    maxp.u16(static_cast<uint32_t>(maxContours));
    maxp.u16(0);
    maxp.u16(0);
    maxp.u16(2);
    maxp.zeros(16);

    int total = 0;
    for (const OutlineGlyph& g : glyphs)
        total += g.advance;
    Bytes os2;
    os2.u16(4);
    // The mean advance counts blank glyphs too. The frame and the space are always present, so the
    // divisor is at least 2.
    os2.i16(total / static_cast<int>(glyphs.size()));
    os2.u16(400);
    os2.u16(5);
    os2.u16(0); // installable
    const int em = settings.pixelsPerEm * u;
    // Subscript size and offset, superscript size and offset, then strikeout thickness and
    // position.
    for (int v : {em / 2, em / 2, 0, u, em / 2, em / 2, 0, ascender / 2, u, ascender / 2})
        os2.i16(v);
    os2.i16(0);
    os2.u8(2); // panose: text and display
    for (int i = 0; i < 2; ++i)
        os2.u8(0);
    os2.u8(settings.monospace > 0 ? 9 : 0); // proportion: monospaced
    for (int i = 0; i < 6; ++i)
        os2.u8(0);
    os2.u32(0x00000003); // Basic Latin, Latin-1 Supplement
    os2.zeros(12);
    os2.tag("ZNTH");
    os2.u16(0x0040); // regular
    os2.u16(map.empty() ? 32 : std::min<uint32_t>(32, map.front().first));
    os2.u16(map.empty() ? 32 : map.back().first);
    os2.i16(ascender);
    os2.i16(descender);
    os2.i16(0);
    os2.u16(static_cast<uint32_t>(ascender));
    os2.u16(static_cast<uint32_t>(-descender));
    os2.u32(1); // Latin 1 code page
    os2.u32(0);
    os2.i16(ascender - u);
    os2.i16(ascender);
    os2.u16(0);
    os2.u16(32);
    os2.u16(1);

    Bytes post;
    post.u32(0x00030000);
    post.u32(0);
    post.i16(descender);
    post.i16(u);
    post.u32(settings.monospace > 0 ? 1 : 0);
    post.zeros(16);

    // The directory must be sorted by tag in byte order, which puts the upper-case "OS/2" first.
    std::vector<std::pair<std::string, std::string>> tables{
        {"OS/2", os2.data},  {"cmap", cmapTable(map)}, {"glyf", glyf.data},
        {"head", head.data}, {"hhea", hhea.data},      {"hmtx", hmtx.data},
        {"loca", loca.data}, {"maxp", maxp.data},      {"name", nameTable(settings.family)},
        {"post", post.data}};

    auto count = static_cast<uint32_t>(tables.size());
    uint32_t power = 1, selector = 0;
    // Ten tables give power 8 and selector 3, so the three search fields below are 128, 3 and 32.
    while (power * 2 <= count)
    {
        power *= 2;
        ++selector;
    }
    Bytes font;
    font.u32(0x00010000);
    font.u16(count);
    font.u16(power * 16);
    font.u16(selector);
    font.u16(count * 16 - power * 16);
    // Offsets count from the start of the file; the header and ten directory entries put the first
    // table at 172. The recorded lengths leave out the padding between tables.
    uint32_t offset = 12 + 16 * count;
    size_t headOffset = 0;
    Bytes body;
    for (const auto& [tag, data] : tables)
    {
        font.tag(tag.c_str());
        font.u32(checksum(data));
        font.u32(offset + static_cast<uint32_t>(body.data.size()));
        font.u32(static_cast<uint32_t>(data.size()));
        if (tag == "head")
            headOffset = offset + body.data.size();
        body.data += data;
        body.pad4();
    }
    font.data += body.data;
    // Summed while the adjustment field in head is still zero, as is the head entry in the
    // directory. Changing any byte other than that field after this point would make the stored
    // value wrong.
    uint32_t adjust = 0xB1B0AFBA - checksum(font.data);
    for (int k = 0; k < 4; ++k)
        font.data[headOffset + 8 + k] = static_cast<char>((adjust >> (24 - 8 * k)) & 0xFF);
    return font.data;
}

namespace
{

struct GlyphFontSource
{
    TrueTypeSpec settings;
    std::string table;
    std::string set;
};

// Reads one setting per line, skipping blank lines and those whose first word starts with ';'. A
// later valid line replaces an earlier one with the same key. pixelsPerEm has no key and stays at
// 8, so unitsPerPixel from 16 to 512 gives an em of 128 to 4096 units.
GlyphFontSource parseGlyphFontSource(const std::string& text, const std::string& file)
{
    GlyphFontSource source;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);)
    {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string key;
        if (!(words >> key) || key[0] == ';')
            continue;
        // Takes the next word of the current line. Both bounds are allowed, and a missing or
        // unreadable number gives the same error as one out of range.
        auto number = [&](int min, int max)
        {
            int v = 0;
            if (!(words >> v) || v < min || v > max)
                throw CompileError(file, lineNo,
                                   "'" + key + "' needs a number from " + std::to_string(min) + " to " +
                                       std::to_string(max));
            return v;
        };
        if (key == "family")
        {
            // Takes the rest of the line, so a family name may contain spaces.
            std::getline(words >> std::ws, source.settings.family);
            if (source.settings.family.empty())
                throw CompileError(file, lineNo, "'family' needs a name");
        }
        else if (key == "glyphs")
        {
            if (!(words >> source.table >> source.set))
                throw CompileError(file, lineNo, "expected 'glyphs TABLE SET'");
        }
        else if (key == "space")
            source.settings.spaceAdvance = number(0, 64);
        else if (key == "spacing")
            source.settings.spacing = number(0, 8);
        else if (key == "monospace")
            source.settings.monospace = number(0, 64);
        else if (key == "unitsPerPixel")
            source.settings.unitsPerPixel = number(16, 512);
        else
            throw CompileError(file, lineNo, "unknown setting '" + key + "'");
    }
    if (source.settings.family.empty() || source.table.empty())
        throw CompileError(file, 0, "a glyph font needs 'family' and 'glyphs' lines");
    return source;
}

} // namespace

// The table is parsed under its own path, while the set lookup gets the source's name, since the
// set was named there.
std::string compileGlyphFont(const std::string& sourceText, const std::string& fileName)
{
    GlyphFontSource source = parseGlyphFontSource(sourceText, fileName);
    std::string tablePath;
    std::string tableText = readBesideSource(fileName, source.table, &tablePath);
    GlyphTable table = GlyphTable::parse(tableText, tablePath);
    return buildTrueType(table.set(source.set, fileName), source.settings);
}

// Parses the whole source, so a malformed one throws here as it does in compileGlyphFont. The
// table is read only to learn its path, and its text is dropped.
std::vector<std::string> glyphFontDependencies(const std::string& sourceText, const std::string& fileName)
{
    GlyphFontSource source = parseGlyphFontSource(sourceText, fileName);
    std::string tablePath;
    readBesideSource(fileName, source.table, &tablePath);
    return {tablePath};
}

} // namespace assetc
