#pragma once
#include "pxl/PxSprite.h"
#include "pxl/text/PxTextBorderStyle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace displaykit
{
class BitmapData;
}

// Integration: stand-in for the engine's bitmap font (PxBitmapFont.fromAngelCode): the glyph table
// of an AngelCode XML description over its image. Replaced by pxl::PxBitmapFont when the text
// package is merged.
class BitmapFontStandIn
{
public:
    struct Glyph
    {
        int32_t x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
    };
    std::shared_ptr<displaykit::BitmapData> image;
    std::map<uint32_t, Glyph> glyphs;
    int32_t lineHeight = 0;

    // The same image gives the font already made.
    static std::shared_ptr<BitmapFontStandIn> fromAngelCode(const std::string& imageAsset,
                                                            const std::string& xmlAsset);
    static void clearCache();
};

// Integration: stand-in for pxl::PxBitmapText with the fields the play screen sets: text,
// alignment, automatic size, field width, line breaks, border and padding. Its picture is redrawn
// when something changed, just before drawing; its size is laid out on demand.
class BitmapTextStandIn : public pxl::PxSprite
{
public:
    explicit BitmapTextStandIn(std::shared_ptr<BitmapFontStandIn> font);

    std::string alignment = "left";
    bool autoSize = true;
    int32_t fieldWidth = 0;
    bool multiLine = false;
    pxl::PxTextBorderStyle borderStyle = pxl::PxTextBorderStyle::NONE;
    uint32_t borderColor = 0xFF000000;
    double borderSize = 1;
    int32_t padding = 0;

    const std::string& get_text() const { return text_; }
    virtual std::string set_text(const std::string& value);
    double get_width() const override;
    double get_height() const override;
    // Marks the picture for a redraw after a change of the plain fields above.
    void changed() { pending_ = true; }
    void draw() override;

protected:
    std::shared_ptr<BitmapFontStandIn> font_;
    std::string text_;
    bool pending_ = true;

    int32_t lineWidth(const std::string& line) const;
    void render();
};
