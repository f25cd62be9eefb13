#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace displaykit
{

struct FontFace; // FreeType face, private to the text code

// A registered font. Fonts are registered from TrueType bytes and found by family name.
class Font
{
public:
    std::string fontName;
    std::string fontStyle = "regular"; // "regular", "bold", "italic", "boldItalic"

    // Reads the family and style from the bytes and registers the font; throws rt::Error("Invalid font
    // data.") when FreeType cannot read them. Registering the same family and style again replaces it.
    static std::shared_ptr<Font> registerFont(std::string_view ttfBytes);
    static std::vector<std::shared_ptr<Font>> enumerateFonts();
    // The font of a family (and style, falling back to its regular face, then to the first font
    // registered); null when none is registered.
    static std::shared_ptr<Font> find(std::string_view family, bool bold = false, bool italic = false);

    std::shared_ptr<FontFace> face;
};

} // namespace displaykit
