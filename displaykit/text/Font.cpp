/*
 * Turns TrueType bytes into fonts and keeps one list of registered fonts for the whole process,
 * with FreeType doing the parsing, measuring and drawing. fromBytes wraps the bytes in a FontFace,
 * registerFont puts the font in the list and find picks from it. Advances and rendering set the
 * size on the shared FT_Face before loading a glyph, while ascent and descent scale from font
 * units and leave the face as it is.
 */
#include "displaykit/text/Font.h"

#include "displaykit/text/FontFace.h"
#include "runtime/Error.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace displaykit
{

namespace
{
FT_Library library()
{
    static FT_Library lib = []
    {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return lib;
}

std::vector<std::shared_ptr<Font>>& registry()
{
    static std::vector<std::shared_ptr<Font>> fonts;
    return fonts;
}

std::string styleName(bool bold, bool italic)
{
    return bold && italic ? "boldItalic" : bold ? "bold" : italic ? "italic" : "regular";
}
} // namespace

FontFace::FontFace(std::string bytes) : data(std::move(bytes))
{
    FT_Face f = nullptr;
    // FreeType reads from `data` for as long as the face lives and makes no copy, so the string
    // must not change before FT_Done_Face. On failure `face` stays null and valid() is false.
    if (library() && FT_New_Memory_Face(library(), reinterpret_cast<const FT_Byte*>(data.data()),
                                        FT_Long(data.size()), 0, &f) == 0)
    {
        face = f;
        family = f->family_name ? f->family_name : "";
        style = styleName(f->style_flags & FT_STYLE_FLAG_BOLD, f->style_flags & FT_STYLE_FLAG_ITALIC);
    }
}

FontFace::~FontFace()
{
    if (face)
        FT_Done_Face(static_cast<FT_Face>(face));
}

static bool setSize(FT_Face f, double size)
{
    // FreeType takes sizes in 64ths of a point, and 72 dpi makes a point one pixel: size 12.5 is
    // passed as 800.
    return FT_Set_Char_Size(f, 0, FT_F26Dot6(std::lround(std::clamp(size, 1.0, 1000.0) * 64)), 72, 72) == 0;
}

double FontFace::advance(uint32_t codePoint, double size)
{
    auto f = static_cast<FT_Face>(face);
    if (!f || !setSize(f, size))
        return 0;
    if (FT_Load_Char(f, codePoint, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return 0;
    // The linear advance is 16.16 fixed point, so 491520 gives 7.5 pixels.
    return f->glyph->linearHoriAdvance / 65536.0;
}

double FontFace::ascent(double size) const
{
    auto f = static_cast<FT_Face>(face);
    return f && f->units_per_EM ? double(f->ascender) * size / f->units_per_EM : size * 0.8;
}

double FontFace::descent(double size) const
{
    auto f = static_cast<FT_Face>(face);
    // FreeType's descender is negative below the baseline; the sign is turned here, so -200 of
    // 1000 units at size 20 gives 4.
    return f && f->units_per_EM ? -double(f->descender) * size / f->units_per_EM : size * 0.2;
}

void FontFace::renderInto(uint32_t codePoint, double size, double penX, double baseline,
                          void (*cb)(void*, int, int, int), void* ctx)
{
    auto f = static_cast<FT_Face>(face);
    if (!f || !setSize(f, size))
        return;
    // Only the fraction of the pen goes into the outline: penX 10.25 shifts it by 16/64, and the
    // whole 10 is added to `ox`.
    FT_Vector shift{FT_Pos(std::lround((penX - std::floor(penX)) * 64)), 0};
    FT_Set_Transform(f, nullptr, &shift);
    if (FT_Load_Char(f, codePoint, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0)
        return;
    FT_Set_Transform(f, nullptr, nullptr);
    const FT_Bitmap& bm = f->glyph->bitmap;
    int ox = int(std::floor(penX)) + f->glyph->bitmap_left,
        oy = int(std::lround(baseline)) - f->glyph->bitmap_top;
    for (unsigned row = 0; row < bm.rows; ++row)
        for (unsigned col = 0; col < bm.width; ++col)
        {
            int cov = bm.buffer[row * bm.pitch + col];
            if (cov)
                cb(ctx, ox + int(col), oy + int(row), cov);
        }
}

std::shared_ptr<Font> Font::fromBytes(std::string_view ttfBytes)
{
    auto face = std::make_shared<FontFace>(std::string(ttfBytes));
    if (!face->valid())
        throw rt::Error("Invalid font data.");
    auto font = std::make_shared<Font>();
    font->fontName = face->family;
    font->fontStyle = face->style;
    font->face = face;
    return font;
}

void Font::registerFont(const std::shared_ptr<Font>& font)
{
    if (!font)
        return;
    auto& fonts = registry();
    // Erasing first keeps each family and style pair unique; the new font goes to the end of the
    // list.
    std::erase_if(fonts,
                  [&](auto& f) { return f->fontName == font->fontName && f->fontStyle == font->fontStyle; });
    fonts.push_back(font);
}

std::shared_ptr<Font> Font::registerFont(std::string_view ttfBytes)
{
    auto font = fromBytes(ttfBytes);
    registerFont(font);
    return font;
}

std::vector<std::shared_ptr<Font>> Font::enumerateFonts()
{
    return registry();
}

std::shared_ptr<Font> Font::find(std::string_view family, bool bold, bool italic)
{
    auto& fonts = registry();
    std::string wanted = styleName(bold, italic);
    for (auto& f : fonts)
        if (f->fontName == family && f->fontStyle == wanted)
            return f;
    // Without the exact style, the earliest registered face of the family is taken, whatever its
    // style.
    for (auto& f : fonts)
        if (f->fontName == family)
            return f;
    return fonts.empty() ? nullptr : fonts.front();
}

} // namespace displaykit
