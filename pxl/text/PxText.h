#pragma once
#include "pxl/PxSprite.h"
#include "pxl/text/PxTextAlign.h"
#include "pxl/text/PxTextBorderStyle.h"
#include "pxl/text/PxTextFormat.h"

#include "displaykit/geom/ColorTransform.h"
#include "displaykit/text/TextFormat.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace displaykit
{
class BitmapData;
class TextField;
} // namespace displaykit

namespace pxl
{

class PxAtlas;

// A sprite showing a text laid out and rendered by the platform's text field into a bitmap of its
// own, which lives in the graphics cache like any sprite's graphic. The text field never joins the
// display list.
//
// Changes only mark the graphic (`_regen`); it is rendered again once, at the first of draw, a size
// read, updateHitbox, calcFrame, drawFrame or stampOnAtlas. A new graphic (cache key "text", then
// "text" and a number) is made only when the size changes; otherwise the bitmap is cleared and
// reused. The text's colour colours its characters; the sprite's alpha is the only tint.
//
// Borders are copies of the text in the border colour drawn behind it (translucent as a whole when
// the border colour's alpha is below 255); formatted ranges give stretches of the text their own
// attributes and border colour; markup turns marker strings into ranges.
class PxText : public PxSprite
{
    RT_CLASS(PxText, PxSprite, "pxl.text.PxText")

public:
    static constexpr int32_t VERTICAL_GUTTER = 4;

    // An empty or missing text shows one space to the text field, so the first graphic is one line
    // high. A field width of 0 or less sizes the field to its text.
    PxText(double X = 0, double Y = 0, double fieldWidth = 0, std::optional<std::string> text = std::nullopt,
           int32_t size = 8, bool embeddedFont = true);

    PxTextBorderStyle borderStyle = PxTextBorderStyle::NONE;
    int32_t borderColor = 0;
    double borderSize = 1;
    double borderQuality = 1;
    std::shared_ptr<displaykit::TextField> textField;
    PxPoint* shadowOffset = nullptr;

    // --- text and character properties
    const std::string& get_text() const { return text_; }
    std::string set_text(const std::string& value);
    int32_t get_size() const;
    int32_t set_size(int32_t value);
    // A font asset's id becomes its family name; null becomes the default font.
    const std::optional<std::string>& get_font() const { return _font; }
    std::optional<std::string> set_font(const std::optional<std::string>& value);
    std::optional<std::string> get_systemFont() const { return _defaultFormat.font; }
    std::string set_systemFont(const std::string& value);
    bool get_embedded() const;
    bool get_bold() const { return _defaultFormat.bold.value_or(false); }
    bool set_bold(bool value);
    bool get_italic() const { return _defaultFormat.italic.value_or(false); }
    bool set_italic(bool value);
    bool get_wordWrap() const;
    bool set_wordWrap(bool value);
    double get_fieldWidth() const;
    double set_fieldWidth(double value);
    bool get_autoSize() const;
    bool set_autoSize(bool value);
    std::string get_alignment() const;
    std::string set_alignment(const std::optional<std::string>& value);
    int32_t set_color(int32_t value) override;

    // --- borders (changes while the style is NONE do not mark the graphic)
    PxTextBorderStyle set_borderStyle(PxTextBorderStyle value);
    int32_t set_borderColor(int32_t value);
    double set_borderSize(double value);
    // Clamped to 0..1.
    double set_borderQuality(double value);
    PxText* setBorderStyle(PxTextBorderStyle style, int32_t color = 0, double size = 1, double quality = 1);

    // --- formats and markup
    PxText* setFormat(std::optional<std::string> font = std::nullopt, int32_t size = 8,
                      int32_t color = static_cast<int32_t>(0xFFFFFFFF),
                      std::optional<std::string> alignment = std::nullopt,
                      std::optional<PxTextBorderStyle> borderStyle = std::nullopt, int32_t borderColor = 0,
                      bool embeddedFont = true);
    // Indices count characters; end is one past the last. Both at most 0: the whole text; a start
    // above 0 with an end at most 0: the one character at start.
    PxText* addFormat(const std::shared_ptr<PxTextFormat>& format, int32_t start = -1, int32_t end = -1);
    // Without indices every range of the format goes; with them, that stretch is cut out of them.
    PxText* removeFormat(const std::shared_ptr<PxTextFormat>& format,
                         std::optional<int32_t> start = std::nullopt,
                         std::optional<int32_t> end = std::nullopt);
    PxText* clearFormats();
    // Sets the text from the input without its markers and formats each marked stretch; with no
    // rules nothing changes at all.
    PxText* applyMarkup(const std::string& input, const std::vector<PxTextFormatMarkerPair>& rules);
    void applyFormats(displaykit::TextFormat& formatAdjusted, bool useBorderColor = false);

    // --- rendering
    void updateDefaultFormat();
    static void copyTextFormat(const displaykit::TextFormat& from, displaykit::TextFormat& to,
                               bool withAlign = true);
    displaykit::TextFormat dtfCopy() const;
    void drawTextFieldTo(displaykit::BitmapData& bitmap);
    void regenGraphic();
    bool stampOnAtlas(const std::shared_ptr<PxAtlas>& atlas);
    void applyBorderStyle();
    void applyBorderTransparency();
    void copyTextWithOffset(double x, double y);

    // --- sprite overrides
    void draw() override;
    double get_width() const override;
    double get_height() const override;
    void updateHitbox() override;
    void calcFrame(bool renderInTileMode = false) override;
    void drawFrame(bool force = false) override;
    std::shared_ptr<PxGraphic> set_graphic(std::shared_ptr<PxGraphic> value) override;
    std::shared_ptr<PxFramesCollection> set_frames(std::shared_ptr<PxFramesCollection> value) override;
    void updateColorTransform() override;
    void destroy() override;

    const std::vector<PxTextFormatRange>& get_formatRanges() const { return _formatRanges; }
    bool get_regen() const { return _regen; }
    const displaykit::TextFormat& get_defaultFormat() const { return _defaultFormat; }
    bool get_hasBorderAlpha() const { return _hasBorderAlpha; }

protected:
    std::string text_;
    displaykit::TextFormat _defaultFormat;
    displaykit::TextFormat _formatAdjusted;
    std::vector<PxTextFormatRange> _formatRanges;
    std::optional<std::string> _font;
    bool _regen = true;
    std::shared_ptr<displaykit::BitmapData> _borderPixels;
    std::optional<displaykit::ColorTransform> _borderColorTransform;
    bool _hasBorderAlpha = false;

private:
    // The text field's length in characters.
    int32_t fieldLength() const;
    // Hands a range to the text field by its index rules.
    void setRangeFormat(const displaykit::TextFormat& format, int32_t start, int32_t end);
    bool regenerating_ = false;
};

} // namespace pxl
