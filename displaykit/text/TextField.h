#pragma once
#include "displaykit/display/BitmapData.h"
#include "displaykit/display/InteractiveObject.h"
#include "displaykit/text/TextFormat.h"

#include <string>
#include <vector>

namespace displaykit
{

struct TextLineMetrics
{
    double x = 0, width = 0, height = 0, ascent = 0, descent = 0, leading = 0;
};

// A box of laid-out text. Glyph advances come from unhinted outlines so measurements do not depend on
// hinting; the text sits inside a gutter of 2 pixels on every side.
class TextField : public InteractiveObject
{
public:
    static constexpr double GUTTER = 2;

    TextField();
    static std::shared_ptr<TextField> create() { return std::make_shared<TextField>(); }

    bool selectable = true;
    bool embedFonts = false;
    double sharpness = 0;

    std::string get_text() const { return text_; }
    void set_text(const std::string& value);
    bool get_wordWrap() const { return wordWrap_; }
    void set_wordWrap(bool value);
    bool get_multiline() const { return multiline_; }
    void set_multiline(bool value);
    std::string get_autoSize() const { return autoSize_; }
    void set_autoSize(const std::string& value);
    TextFormat get_defaultTextFormat() const { return defaultFormat_; }
    void set_defaultTextFormat(const TextFormat& format);
    // Applies the set attributes of the format to the characters [begin, end); -1 for begin means all
    // text, -1 for end means the one character at begin. Indices are clamped to the text.
    void setTextFormat(const TextFormat& format, int32_t beginIndex = -1, int32_t endIndex = -1);
    // The attributes of the character at index (the first character when out of range).
    TextFormat getTextFormat(int32_t beginIndex = -1) const;

    double get_width() const override;
    void set_width(double value) override;
    double get_height() const override;
    void set_height(double value) override;
    double get_textWidth() const;
    double get_textHeight() const;
    int32_t get_numLines() const;
    // Throws rt::Error("The supplied index is out of bounds.") for a line that does not exist.
    TextLineMetrics getLineMetrics(int32_t lineIndex) const;

    Rectangle contentBounds() const override { return {0, 0, get_width(), get_height()}; }
    std::shared_ptr<BitmapData> bitmapContent() const override;

    struct Glyph
    {
        uint32_t codePoint;
        double x, advance;
        size_t formatIndex;
    };
    struct Line
    {
        std::vector<Glyph> glyphs;
        double x = 0, width = 0, ascent = 0, descent = 0, leading = 0;
    };

private:
    void layout() const;
    void invalidate()
    {
        dirty_ = true;
        ++contentVersion_;
    }

    std::string text_;
    std::vector<uint32_t> codePoints_;
    std::vector<TextFormat> charFormats_; // one per code point, fully resolved
    TextFormat defaultFormat_;
    bool wordWrap_ = false, multiline_ = false;
    std::string autoSize_ = TextFieldAutoSize::NONE;
    double width_ = 100, height_ = 100;

    mutable bool dirty_ = true;
    mutable std::vector<Line> lines_;
    mutable double textWidth_ = 0, textHeight_ = 0;
    mutable double autoWidth_ = 0, autoHeight_ = 0, autoX_ = 0;
    uint64_t contentVersion_ = 1;
    mutable uint64_t renderedVersion_ = 0;
    mutable std::shared_ptr<BitmapData> rendered_;
};

} // namespace displaykit
