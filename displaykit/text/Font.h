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

    // A font read from TrueType bytes (family and style from the font's own tables), not registered;
    // throws rt::Error("Invalid font data.") when the bytes are no readable font.
    static std::shared_ptr<Font> fromBytes(std::string_view ttfBytes);
    // Makes the font available to text fields by its family name. Registering the same family and
    // style again replaces the earlier font.
    static void registerFont(const std::shared_ptr<Font>& font);
    // fromBytes, then registerFont.
    static std::shared_ptr<Font> registerFont(std::string_view ttfBytes);
    static std::vector<std::shared_ptr<Font>> enumerateFonts();
    // The font of a family (and style, falling back to its regular face, then to the first font
    // registered); null when none is registered.
    static std::shared_ptr<Font> find(std::string_view family, bool bold = false, bool italic = false);

    std::shared_ptr<FontFace> face;
};

} // namespace displaykit
