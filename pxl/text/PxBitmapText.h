#pragma once
#include "pxl/PxSprite.h"
#include "pxl/text/PxTextAlign.h"
#include "pxl/text/PxTextBorderStyle.h"

#include "displaykit/geom/ColorTransform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace displaykit
{
class BitmapData;
}

namespace pxl
{

class PxBitmapFont;
class PxFrame;

// A sprite showing a text drawn from the glyphs of a bitmap font.
//
// Setters only compare and raise one of three pending flags; the work runs in their order at the
// next draw or size read: layout (text -> lines), rendering (lines -> glyph bitmap or glyph lists),
// composition (background, border copies, front text). Under blitting the text composes its own
// bitmap, drawn like any sprite's; under tile rendering it keeps glyph triples (code, x, y) and
// adds one quad per glyph to each camera's batch at every draw, so colour, alpha, scale, angle and
// clipping need no re-rendering.
//
// Lines are laid out from the top-left corner: the border margin of the frame lies at its right and
// bottom. Characters are code points; a character the font lacks takes only its letterSpacing.
//
// The render method is chosen where a change is marked (invalidate), where composition starts
// (checkPendingChanges decides between glyph lists and pixels, startComposing picks the target),
// and at the draw; the steps between take that choice as their `tiles` argument, and each step's
// pixel and glyph-list work sits in a pair (blitLine / tileLine, blitText / tileText).
class PxBitmapText : public PxSprite
{
    RT_CLASS(PxBitmapText, PxSprite, "pxl.text.PxBitmapText")

public:
    // No font means the engine's built-in font.
    explicit PxBitmapText(std::shared_ptr<PxBitmapFont> font = nullptr);

    displaykit::ColorTransform _colorParams;
    std::vector<std::string> _lines;
    std::vector<int32_t> _linesWidth;
    PxPoint* shadowOffset = nullptr;
    int32_t _fieldWidth = 2;
    bool pendingTextChange = true;
    bool pendingTextBitmapChange = true;
    bool pendingPixelsChange = true;
    std::vector<double> textData;
    std::vector<double> textDrawData;
    std::vector<double> borderDrawData;
    std::shared_ptr<displaykit::BitmapData> textBitmap;

    // --- properties (a set that changes nothing raises nothing)
    const std::shared_ptr<PxBitmapFont>& get_font() const { return font_; }
    std::shared_ptr<PxBitmapFont> set_font(std::shared_ptr<PxBitmapFont> value);
    const std::string& get_text() const { return text_; }
    std::string set_text(const std::string& value);
    const std::string& get_alignment() const { return alignment_; }
    // A text once justified stays justified.
    std::string set_alignment(const std::string& value);
    int32_t get_lineSpacing() const { return lineSpacing_; }
    int32_t set_lineSpacing(int32_t value);
    int32_t get_letterSpacing() const { return letterSpacing_; }
    int32_t set_letterSpacing(int32_t value);
    bool get_autoUpperCase() const { return autoUpperCase_; }
    bool set_autoUpperCase(bool value);
    bool get_wordWrap() const { return wordWrap_; }
    bool set_wordWrap(bool value);
    bool get_wrapByWord() const { return wrapByWord_; }
    bool set_wrapByWord(bool value);
    bool get_autoSize() const { return autoSize_; }
    bool set_autoSize(bool value);
    int32_t get_padding() const { return padding_; }
    int32_t set_padding(int32_t value);
    int32_t get_numSpacesInTab() const { return numSpacesInTab_; }
    // 0 or less is ignored.
    int32_t set_numSpacesInTab(int32_t value);
    int32_t get_textColor() const { return textColor_; }
    int32_t set_textColor(int32_t value);
    bool get_useTextColor() const { return useTextColor_; }
    bool set_useTextColor(bool value);
    PxTextBorderStyle get_borderStyle() const { return borderStyle_; }
    PxTextBorderStyle set_borderStyle(PxTextBorderStyle value);
    int32_t get_borderColor() const { return borderColor_; }
    int32_t set_borderColor(int32_t value);
    double get_borderSize() const { return borderSize_; }
    double set_borderSize(double value);
    double get_borderQuality() const { return borderQuality_; }
    // Clamped to 0..1; returns the clamped value.
    double set_borderQuality(double value);
    bool get_background() const { return background_; }
    bool set_background(bool value);
    int32_t get_backgroundColor() const { return backgroundColor_; }
    int32_t set_backgroundColor(int32_t value);
    bool get_multiLine() const { return multiLine_; }
    bool set_multiLine(bool value);
    // textWidth with autoSize, else the stored width.
    int32_t get_fieldWidth();
    // Below 1 becomes 1.
    int32_t set_fieldWidth(int32_t value);

    // --- measures of the last layout (they process nothing)
    int32_t get_numLines() const { return static_cast<int32_t>(_lines.size()); }
    int32_t get_lineHeight() const;
    int32_t get_textHeight() const;
    // Also refreshes _linesWidth.
    int32_t get_textWidth();
    int32_t getLineWidth(int32_t index) const;
    int32_t getStringWidth(const std::string& str) const;

    // --- layout
    void updateText();
    void wrap();
    void cutLines();
    void splitLineIntoWords(const std::string& line, std::vector<std::string>& wordList) const;
    void wrapLineByWord(const std::vector<std::string>& wordList, std::vector<std::string>& outLines) const;
    void wrapLineByCharacter(const std::vector<std::string>& wordList,
                             std::vector<std::string>& outLines) const;
    void computeTextSize();

    // --- rendering and composition
    // Runs the pending steps. tiles asks for glyph lists, which only a tile draw uses (under
    // blitting it is ignored); otherwise the text is composed into pixels.
    void checkPendingChanges(bool tiles = false);
    // Raises the rendering flag whatever changed; a shadow's offset becomes (size, size).
    void setBorderStyle(PxTextBorderStyle style, int32_t color = 0, double size = 1, double quality = 1);

    // --- sprite overrides
    void destroy() override;
    void draw() override;
    double get_width() const override;
    double get_height() const override;
    void drawFrame(bool force = false) override;
    void calcFrame(bool buildPixels = false) override;
    // Returns the value given, not the clamped one.
    double set_alpha(double value) override;
    int32_t set_color(int32_t value) override;
    PxRect* set_clipRect(PxRect* rect) override;

protected:
    std::shared_ptr<PxBitmapFont> font_;
    std::string text_;
    std::string alignment_ = PxTextAlign::LEFT;
    int32_t lineSpacing_ = 0;
    int32_t letterSpacing_ = 0;
    bool autoUpperCase_ = false;
    bool wordWrap_ = true;
    bool wrapByWord_ = true;
    bool autoSize_ = true;
    int32_t padding_ = 0;
    int32_t numSpacesInTab_ = 4;
    int32_t textColor_ = static_cast<int32_t>(0xFFFFFFFF);
    bool useTextColor_ = false;
    PxTextBorderStyle borderStyle_ = PxTextBorderStyle::NONE;
    int32_t borderColor_ = static_cast<int32_t>(0xFF000000);
    double borderSize_ = 1;
    double borderQuality_ = 0;
    bool background_ = false;
    int32_t backgroundColor_ = 0;
    bool multiLine_ = true;

private:
    // Both wrappers: the limit is tested per word, or per character.
    void wrapWords(const std::vector<std::string>& wordList, std::vector<std::string>& outLines,
                   bool byCharacter) const;
    // Tile rendering: the background and one quad per border and front glyph on each camera.
    void drawGlyphQuads();
    // Width of a character as wrapping and cutting count it.
    int32_t layoutWidth(int32_t code) const;

    // The steps of checkPendingChanges; tiles: glyph lists for a tile draw, else pixels.
    void updateTextBitmap(bool tiles);
    void drawLine(int32_t index, int32_t x, int32_t y, bool tiles);
    void blitLine(int32_t index, int32_t x, int32_t y);
    void tileLine(int32_t index, int32_t x, int32_t y);
    void updatePixels(bool tiles);
    // The composition's target: blitting's own pixels; under tiles framePixels (pixels asked for)
    // or none (glyph lists), the sprite taking the text's size and turning about its centre.
    std::shared_ptr<displaykit::BitmapData> startComposing(bool tiles);
    void drawText(int32_t dx, int32_t dy, bool front, const std::shared_ptr<displaykit::BitmapData>& target,
                  bool tiles);
    void blitText(int32_t dx, int32_t dy, bool front, const std::shared_ptr<displaykit::BitmapData>& target);
    void tileText(int32_t dx, int32_t dy, bool front);

    // What a change leaves to redo depends on the method (see invalidate).
    enum class Change
    {
        TEXT_COLOR, // textColor, useTextColor, borderColor
        TINT,       // the sprite's alpha and colour
        CLIP        // the clip rectangle
    };
    void invalidate(Change change);
    // Glyph frames clipped for the tile lists.
    std::shared_ptr<PxFrame> clipFrame_;
    // Guards against a size read re-entering the processing it is part of.
    bool processing_ = false;
};

} // namespace pxl
