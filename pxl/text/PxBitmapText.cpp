/*
 * Lays out bitmap-font text in three chained stages: updateText splits the string into lines,
 * updateTextBitmap places their glyphs, and updatePixels composes border copies and front text.
 * Setters raise a flag for the earliest stage they affect, and checkPendingChanges runs the stages
 * that are due when the text is drawn, its size is read or its frame is requested. When blitting,
 * the result is the sprite's own pixels; with tiles it is two lists of glyph codes and positions,
 * which drawGlyphQuads turns into quads for each camera. Line widths measured for the frame size
 * also serve the alignment.
 */
#include "pxl/text/PxBitmapText.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/PxCamera.h"
#include "pxl/PxG.h"
#include "pxl/graphics/frames/PxBitmapFont.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/tile/PxDrawQuadsItem.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/util/PxColorTransformUtil.h"
#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/PxUnicodeUtil.h"
#include "runtime/Number.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <wctype.h>

namespace pxl
{

namespace
{

constexpr int32_t SPACE = 32;
constexpr int32_t TAB = 9;
constexpr int32_t HYPHEN = 45;

// decodeAt moves pos past the sequence it reads, which is what advances the loop. Layout works on
// these code points, so a multi-byte character counts as one glyph.
std::vector<int32_t> codePoints(std::string_view text)
{
    std::vector<int32_t> codes;
    for (size_t pos = 0; pos < text.size();)
        codes.push_back(PxUnicodeUtil::decodeAt(text, pos));
    return codes;
}

void append(std::string& text, int32_t code)
{
    PxUnicodeUtil::appendCodePoint(text, code);
}

bool isSpaceOrTab(int32_t code)
{
    return code == SPACE || code == TAB;
}

// Unicode's simple upper-case mapping, one code point for one ("ß" stays), from the C library's
// UTF-8 character tables, whatever locale the program runs in.
std::string upperCase(std::string_view text)
{
    // Created once and kept for the program's life. If the C library cannot supply it, the loop
    // below still maps a to z by subtracting 32 and leaves other characters as they are.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    std::string out;
    for (int32_t code : codePoints(text))
    {
        if (unicode != locale_t(0))
            code = static_cast<int32_t>(towupper_l(static_cast<wint_t>(code), unicode));
        else if (code >= 'a' && code <= 'z')
            code -= 32;
        append(out, code);
    }
    return out;
}

// Works on bytes, which cannot cut a character in half: the bytes of a multi-byte UTF-8 character
// are all 0x80 or above, so none of them matches a space or the codes 9 to 13.
std::string trimEnd(const std::string& line)
{
    size_t end = line.size();
    while (end > 0 && (line[end - 1] == ' ' || (line[end - 1] >= 9 && line[end - 1] <= 13)))
        --end;
    return line.substr(0, end);
}

// The multipliers of a 32-bit ARGB colour.
void setMultipliers(displaykit::ColorTransform& transform, int32_t color)
{
    // Unsigned, so the shifts bring in zeros even when the top alpha bit is set. 0x80FF0000 gives
    // alpha 128 / 255, about 0.5, with red 1 and green and blue 0.
    const auto c = static_cast<uint32_t>(color);
    transform.redMultiplier = ((c >> 16) & 0xFF) / 255.0;
    transform.greenMultiplier = ((c >> 8) & 0xFF) / 255.0;
    transform.blueMultiplier = (c & 0xFF) / 255.0;
    transform.alphaMultiplier = ((c >> 24) & 0xFF) / 255.0;
}

int32_t roundHalfUp(double value)
{
    // Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give
    // -3.
    return rt::toInt(std::floor(value + 0.5));
}

} // namespace

PxBitmapText::PxBitmapText(std::shared_ptr<PxBitmapFont> font) : PxSprite(0, 0)
{
    _fieldWidth = 2;
    set_width(2);
    PxSprite::set_alpha(1);
    // Null picks the default font only here; set_font stores null as given, and draw then returns
    // at once.
    font_ = font ? std::move(font) : PxBitmapFont::getDefaultFont();
    shadowOffset = PxPoint::get(1, 1);
    // Gives a blitted sprite some pixels before the first composition, which replaces them when
    // the frame size differs.
    if (PxG::renderBlit)
        set_pixels(displaykit::BitmapData::create(1, 1, true, 0));
}

// ---- properties ----

std::shared_ptr<PxBitmapFont> PxBitmapText::set_font(std::shared_ptr<PxBitmapFont> value)
{
    if (font_ != value)
    {
        font_ = value;
        pendingTextChange = true;
    }
    return value;
}

std::string PxBitmapText::set_text(const std::string& value)
{
    if (text_ != value)
    {
        text_ = value;
        pendingTextChange = true;
    }
    return value;
}

std::string PxBitmapText::set_alignment(const std::string& value)
{
    if (alignment_ != value && alignment_ != PxTextAlign::JUSTIFY)
    {
        alignment_ = value;
        pendingTextBitmapChange = true;
    }
    return value;
}

// Makes a setter that stores a changed value in the member named after the property plus an
// underscore, and raises the given flag. Setting an equal value raises nothing, so it causes no
// new layout.
#define PX_TEXT_SETTER(Type, name, flag)                                                                     \
    Type PxBitmapText::set_##name(Type value)                                                                \
    {                                                                                                        \
        if (name##_ != value)                                                                                \
        {                                                                                                    \
            name##_ = value;                                                                                 \
            flag = true;                                                                                     \
        }                                                                                                    \
        return value;                                                                                        \
    }

// Colours go through invalidate instead of a fixed flag, since the work they need depends on the
// renderer: a new composition when blitting, none with tiles, where drawGlyphQuads reads them on
// each draw.
#define PX_TEXT_COLOR_SETTER(Type, name)                                                                     \
    Type PxBitmapText::set_##name(Type value)                                                                \
    {                                                                                                        \
        if (name##_ != value)                                                                                \
        {                                                                                                    \
            name##_ = value;                                                                                 \
            invalidate(Change::TEXT_COLOR);                                                                  \
        }                                                                                                    \
        return value;                                                                                        \
    }

// Line spacing moves lines but does not change where they break, so it skips updateText. The next
// seven can change the characters, the breaks or the number of lines, and so start from the first
// stage.
PX_TEXT_SETTER(int32_t, lineSpacing, pendingTextBitmapChange)
PX_TEXT_SETTER(int32_t, letterSpacing, pendingTextChange)
PX_TEXT_SETTER(bool, autoUpperCase, pendingTextChange)
PX_TEXT_SETTER(bool, wordWrap, pendingTextChange)
PX_TEXT_SETTER(bool, wrapByWord, pendingTextChange)
PX_TEXT_SETTER(bool, autoSize, pendingTextChange)
PX_TEXT_SETTER(int32_t, padding, pendingTextChange)
PX_TEXT_SETTER(bool, multiLine, pendingTextChange)
PX_TEXT_COLOR_SETTER(int32_t, textColor)
PX_TEXT_COLOR_SETTER(bool, useTextColor)
PX_TEXT_COLOR_SETTER(int32_t, borderColor)
PX_TEXT_COLOR_SETTER(bool, background)
PX_TEXT_COLOR_SETTER(int32_t, backgroundColor)

#undef PX_TEXT_SETTER
#undef PX_TEXT_COLOR_SETTER

int32_t PxBitmapText::set_numSpacesInTab(int32_t value)
{
    // Zero and negative counts are ignored and the stored count stays; the argument is returned
    // all the same.
    if (numSpacesInTab_ != value && value > 0)
    {
        numSpacesInTab_ = value;
        pendingTextChange = true;
    }
    return value;
}

PxTextBorderStyle PxBitmapText::set_borderStyle(PxTextBorderStyle value)
{
    if (borderStyle_ != value)
    {
        borderStyle_ = value;
        pendingTextBitmapChange = true;
    }
    return borderStyle_;
}

double PxBitmapText::set_borderSize(double value)
{
    if (borderSize_ != value)
    {
        borderSize_ = value;
        // Without a border style the new size is stored but no redraw is requested;
        // computeTextSize picks it up at the next layout.
        if (borderStyle_ != PxTextBorderStyle::NONE)
            pendingTextBitmapChange = true;
    }
    return value;
}

double PxBitmapText::set_borderQuality(double value)
{
    // At 0 updatePixels makes a single pass at the full border size, at 1 about one pass for each
    // pixel of it.
    value = std::clamp(value, 0.0, 1.0);
    if (borderQuality_ != value)
    {
        borderQuality_ = value;
        if (borderStyle_ != PxTextBorderStyle::NONE)
            pendingTextBitmapChange = true;
    }
    return value;
}

int32_t PxBitmapText::get_fieldWidth()
{
    // In auto size mode this measures the lines left by the last updateText. A text set since then
    // is not laid out first, so its width shows only after checkPendingChanges has run.
    return autoSize_ ? get_textWidth() : _fieldWidth;
}

int32_t PxBitmapText::set_fieldWidth(int32_t value)
{
    // A field is at least 1 wide, and the stored value is returned: setting 0 gives 1.
    value = std::max(value, 1);
    if (_fieldWidth != value)
    {
        _fieldWidth = value;
        pendingTextChange = true;
    }
    return _fieldWidth;
}

// ---- measures ----

int32_t PxBitmapText::get_lineHeight() const
{
    return font_ ? font_->lineHeight : 0;
}

int32_t PxBitmapText::get_textHeight() const
{
    // The spacing lies between lines, not after the last: line height 10, spacing 2 and 3 lines
    // give 12 * 3 - 2 = 34. With no lines the result is minus the spacing; computeTextSize clamps
    // the final height.
    return rt::sub32(rt::mul32(rt::add32(get_lineHeight(), lineSpacing_), get_numLines()), lineSpacing_);
}

int32_t PxBitmapText::get_textWidth()
{
    // Refills _linesWidth as a side effect, one entry per line in order; updateTextBitmap reads
    // those entries to align the lines. The widest starts from 0, so the result is never negative.
    _linesWidth.clear();
    int32_t widest = 0;
    for (int32_t i = 0; i < get_numLines(); ++i)
    {
        _linesWidth.push_back(getLineWidth(i));
        widest = std::max(widest, _linesWidth.back());
    }
    return widest;
}

int32_t PxBitmapText::getLineWidth(int32_t index) const
{
    if (index < 0 || index >= get_numLines())
        return 0;
    return getStringWidth(_lines[static_cast<size_t>(index)]);
}

int32_t PxBitmapText::getStringWidth(const std::string& str) const
{
    if (!font_)
        return 0;
    const std::vector<int32_t> codes = codePoints(str);
    // The last character counts with getCharWidth instead of its advance, and without letter
    // spacing after it. With minOffsetX 0, advances of 6, a last width of 5 and letter spacing 1,
    // three glyphs measure 6 + 1 + 6 + 1 + 5 = 19.
    double width = font_->minOffsetX;
    for (size_t i = 0; i < codes.size(); ++i)
    {
        const int32_t code = codes[i];
        double w = 0;
        if (code == SPACE)
            w = font_->spaceWidth;
        else if (code == TAB)
            w = double(font_->spaceWidth) * numSpacesInTab_;
        else if (font_->charExists(code))
            w = i + 1 == codes.size() ? std::trunc(font_->getCharWidth(code)) : font_->getCharAdvance(code);
        // A character the font lacks has width 0 but still takes its letter spacing, as it does in
        // walkLine.
        width += w + letterSpacing_;
    }
    if (!codes.empty())
        width -= letterSpacing_;
    return rt::toInt(width);
}

// The width used for breaking lines. A glyph counts with its advance even at the end of a line, so
// the sum can differ from getStringWidth: three glyphs with advance 6 and spacing 1 come to 20 in
// wrapWords, against 19 there when the last is 5 wide.
int32_t PxBitmapText::layoutWidth(int32_t code) const
{
    if (!font_)
        return 0;
    if (code == SPACE)
        return font_->spaceWidth;
    if (code == TAB)
        return rt::mul32(font_->spaceWidth, numSpacesInTab_);
    return font_->getCharAdvance(code);
}

// ---- layout ----

void PxBitmapText::updateText()
{
    // Upper-casing works on a copy, so text_ keeps the string as it was set and switching
    // autoUpperCase off brings it back.
    const std::string source = autoUpperCase_ ? upperCase(text_) : text_;
    _lines.clear();
    size_t start = 0;
    // Runs once even for an empty string, which gives one empty line. Text that ends in a line
    // break gets an empty last line.
    for (;;)
    {
        const size_t at = source.find('\n', start);
        _lines.push_back(source.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    // Auto-sized text is neither wrapped nor cut: its frame grows to the widest line instead.
    if (!autoSize_)
    {
        if (wordWrap_)
            wrap();
        else
            cutLines();
    }
    // Done after wrapping, so single-line text shows just the first wrapped line. Wrapping or
    // cutting can leave no lines at all, hence the fallback to one empty line.
    if (!multiLine_)
        _lines = {_lines.empty() ? std::string() : _lines.front()};
    // Blanks at the end would count in the measured width and shift centred and right-aligned
    // lines to the left.
    for (auto& line : _lines)
        line = trimEnd(line);
    pendingTextChange = false;
    // New lines need new glyph places; checkPendingChanges tests this flag right after updateText
    // returns.
    pendingTextBitmapChange = true;
}

void PxBitmapText::wrap()
{
    std::vector<std::string> out;
    std::vector<std::string> words;
    // Source lines are wrapped one by one, so words from two of them never share a line. An empty
    // line yields no words and adds no output line.
    for (const auto& line : _lines)
    {
        words.clear();
        splitLineIntoWords(line, words);
        if (wrapByWord_)
            wrapLineByWord(words, out);
        else
            wrapLineByCharacter(words, out);
    }
    _lines = std::move(out);
}

// Joining the words gives the line back. A run of spaces and tabs is one word, and a hyphen closes
// the word before it so that the line may break after it: "a  b-c" gives "a", "  ", "b-" and "c".
void PxBitmapText::splitLineIntoWords(const std::string& line, std::vector<std::string>& wordList) const
{
    std::string word;
    bool spaces = false;
    for (int32_t code : codePoints(line))
    {
        if (isSpaceOrTab(code))
        {
            if (!spaces)
            {
                if (!word.empty())
                    wordList.push_back(word);
                word.clear();
            }
            append(word, code);
            spaces = true;
        }
        else if (code == HYPHEN)
        {
            // After blanks the hyphen becomes a word of its own. Joined to the run it would be
            // treated as blank, because wrapWords judges a word by its first character.
            if (spaces)
            {
                wordList.push_back(word);
                wordList.push_back("-");
                spaces = false;
            }
            else
                wordList.push_back(word + "-");
            word.clear();
        }
        else
        {
            // spaces is true only while word holds a run of blanks, so that run is stored before
            // another character starts a new word.
            if (spaces && !word.empty())
            {
                wordList.push_back(word);
                word.clear();
                spaces = false;
            }
            append(word, code);
        }
    }
    if (!word.empty())
        wordList.push_back(word);
}

void PxBitmapText::wrapLineByWord(const std::vector<std::string>& wordList,
                                  std::vector<std::string>& outLines) const
{
    wrapWords(wordList, outLines, false);
}

void PxBitmapText::wrapLineByCharacter(const std::vector<std::string>& wordList,
                                       std::vector<std::string>& outLines) const
{
    wrapWords(wordList, outLines, true);
}

void PxBitmapText::wrapWords(const std::vector<std::string>& wordList, std::vector<std::string>& outLines,
                             bool byCharacter) const
{
    if (wordList.empty())
        return;
    // Padding is taken off both sides: a field of 50 with padding 5 leaves 40. The sums are 64-bit
    // so that large paddings and long words do not overflow.
    const int64_t limit = int64_t(_fieldWidth) - 2 * int64_t(padding_);
    const int64_t startWidth = font_ ? font_->minOffsetX : 0;
    std::string subLine;
    int64_t width = startWidth;
    for (const auto& word : wordList)
    {
        const std::vector<int32_t> codes = codePoints(word);
        // The words from splitLineIntoWords are either all blanks or hold none, so the first
        // character tells which kind this is.
        const bool spaceWord = !codes.empty() && isSpaceOrTab(codes.front());
        // The piece tested against the limit: the whole word, or each of its characters. A word's
        // width counts the letter spacing between its characters, not after the last.
        const size_t pieces = byCharacter ? codes.size() : 1;
        for (size_t p = 0; p < pieces; ++p)
        {
            std::string piece;
            int64_t pieceWidth = 0;
            if (byCharacter)
            {
                append(piece, codes[p]);
                pieceWidth = layoutWidth(codes[p]);
            }
            else
            {
                piece = word;
                for (int32_t code : codes)
                    pieceWidth += layoutWidth(code);
                pieceWidth += (int64_t(codes.size()) - 1) * letterSpacing_;
            }
            // width already includes the letter spacing due after the last piece. With limit 40,
            // minOffsetX 0, advances of 6, spacing 1 and a space 4 wide, "abcd" takes 27 and
            // leaves width at 28, the space reaches 32 and leaves 33, and "ef" with 13 would reach
            // 46, so it starts a new line.
            if (width + pieceWidth <= limit)
            {
                subLine += piece;
                width += pieceWidth + letterSpacing_;
            }
            else if (spaceWord)
            {
                // Overflowing spaces end the line, even an empty one, and the rest of them vanish.
                outLines.push_back(subLine);
                subLine.clear();
                width = startWidth;
                break;
            }
            else
            {
                // A piece wider than the limit gets a line to itself, and when it comes first
                // there is no empty line before it. In word mode it is not split further.
                if (!subLine.empty())
                    outLines.push_back(subLine);
                subLine = piece;
                width = startWidth + pieceWidth + letterSpacing_;
            }
        }
    }
    // The last line is still open when the words run out. It is empty when overflowing spaces came
    // last, and then nothing is added.
    if (!subLine.empty())
        outLines.push_back(subLine);
}

void PxBitmapText::cutLines()
{
    const int64_t limit = int64_t(_fieldWidth) - 2 * int64_t(padding_);
    const int64_t startWidth = font_ ? font_->minOffsetX : 0;
    std::vector<std::string> out;
    for (const auto& line : _lines)
    {
        std::string subLine;
        int64_t width = startWidth;
        bool cut = false;
        for (int32_t code : codePoints(line))
        {
            // The character is added before the test, so the one that crosses the limit stays and
            // the rest of the line is dropped. With limit 20, minOffsetX 0, advances of 6 and
            // spacing 1 the sums are 7, 14 and 21: three characters remain.
            width += layoutWidth(code) + letterSpacing_;
            append(subLine, code);
            if (width > limit)
            {
                out.push_back(subLine);
                cut = true;
                break;
            }
        }
        // An empty source line adds no output line here either, as in wrapWords.
        if (!cut && !subLine.empty())
            out.push_back(subLine);
    }
    _lines = std::move(out);
}

void PxBitmapText::computeTextSize()
{
    const int32_t border = rt::toInt(borderSize_);
    // Called for a fixed width too, because it also refills _linesWidth for the alignment.
    int64_t w = get_textWidth();
    const int64_t h = int64_t(get_textHeight()) + 2 * int64_t(padding_) + 2 * int64_t(border);
    // Auto-sized text of 60 by 34 with border 1 and padding 3 gets a frame of 60 + 2 + 6 = 68 by
    // 34 + 6 + 2 = 42. A fixed field keeps its width, so padding and border lie inside it.
    if (autoSize_)
        w += 2 * int64_t(border) + 2 * int64_t(padding_);
    else
        w = _fieldWidth;
    // A negative size (negative padding or border, or line spacing over no lines) is drawn as one
    // pixel, like a size of 0.
    frameWidth = static_cast<int32_t>(std::clamp<int64_t>(w, 1, displaykit::BitmapData::MAX_SIDE));
    frameHeight = static_cast<int32_t>(std::clamp<int64_t>(h, 1, displaykit::BitmapData::MAX_SIDE));
}

// ---- rendering ----

void PxBitmapText::invalidate(Change change)
{
    // Blitting bakes the text colours, the tint and alpha into its pixels; tiles read those at each
    // draw but bake the clip rectangle into their glyph lists.
    if (PxG::renderBlit)
    {
        if (change == Change::TEXT_COLOR)
            pendingPixelsChange = true;
        else if (change == Change::TINT)
            pendingTextBitmapChange = true;
    }
    else if (change == Change::CLIP)
        pendingTextBitmapChange = true;
}

void PxBitmapText::checkPendingChanges(bool tiles)
{
    // get_width and get_height call this method, so a size read during the stages would start them
    // again; the flag makes such a nested call return at once.
    if (processing_)
        return;
    processing_ = true;
    // Glyph lists serve tile draws only; every other composition is made of pixels.
    tiles = tiles && PxG::renderTile;
    // The order matters: each stage raises the flag of the next one, so new text runs all three,
    // while a colour change when blitting runs only the last.
    if (pendingTextChange)
        updateText();
    if (pendingTextBitmapChange)
    {
        updateTextBitmap(tiles);
        pendingPixelsChange = true;
    }
    if (pendingPixelsChange)
        updatePixels(tiles);
    processing_ = false;
}

void PxBitmapText::updateTextBitmap(bool tiles)
{
    // Has to come first: it sets frameWidth, frameHeight and _linesWidth, which the rest of this
    // method reads.
    computeTextSize();
    if (!tiles)
    {
        // A bitmap of the right size is kept, wiped to transparent and reused; otherwise a new one
        // is made.
        textBitmap = PxDestroyUtil::disposeIfNotEqual(textBitmap, frameWidth, frameHeight);
        if (textBitmap)
            textBitmap->fillRect(textBitmap->rect(), 0);
        else
            textBitmap = displaykit::BitmapData::create(frameWidth, frameHeight, true, 0);
        textBitmap->lock();
    }
    else
        textData.clear();

    // Auto-sized text thus leaves its measured frame width as the field width, and wrapping or
    // cutting uses that if auto size is switched off later.
    _fieldWidth = frameWidth;
    const int32_t minOffsetX = font_ ? font_->minOffsetX : 0;
    const int32_t step = rt::add32(get_lineHeight(), lineSpacing_);
    for (int32_t i = 0; i < get_numLines(); ++i)
    {
        const int32_t w = size_t(i) < _linesWidth.size() ? _linesWidth[size_t(i)] : 0;
        // In a frame of 100, a line of 60 starts 20 in when centred. With padding 5 it starts 35
        // in when right-aligned and 5 in for left and justified text, each plus minOffsetX.
        int32_t x = minOffsetX;
        if (alignment_ == PxTextAlign::CENTER)
            x += (frameWidth - w) / 2;
        else if (alignment_ == PxTextAlign::RIGHT)
            x += frameWidth - w - padding_;
        else
            x += padding_;
        // With padding 5 and a step of 12, the third line (i = 2) starts at 5 + 24 = 29.
        const int32_t y = rt::add32(padding_, rt::mul32(i, step));
        drawLine(i, x, y, tiles);
    }
    if (!tiles)
        textBitmap->unlock();
    pendingTextBitmapChange = false;
}

void PxBitmapText::drawLine(int32_t index, int32_t x, int32_t y, bool tiles)
{
    if (tiles)
        tileLine(index, x, y);
    else
        blitLine(index, x, y);
}

namespace
{

// Walks one line as it is drawn and hands each glyph with its pen position to `emit`. Justified
// lines widen their spaces so the line is as wide as the widest; one without spaces or tabs keeps
// the left-aligned places.
template <typename Emit> void walkLine(PxBitmapText& text, const std::string& line, int32_t x, Emit emit)
{
    const auto& font = text.get_font();
    if (!font)
        return;
    const std::vector<int32_t> codes = codePoints(line);
    int32_t spaceWidth = font->spaceWidth;
    if (text.get_alignment() == PxTextAlign::JUSTIFY)
    {
        // Counts blanks in units of one space, so a tab takes part with as many units as it has
        // spaces.
        int64_t n = 0;
        for (int32_t code : codes)
            n += code == SPACE ? 1 : code == TAB ? text.get_numSpacesInTab() : 0;
        if (n > 0)
            spaceWidth = rt::toInt((double(text.get_textWidth()) + double(n) * font->spaceWidth -
                                    double(text.getStringWidth(line))) /
                                   double(n));
    }
    const int32_t tabWidth = rt::mul32(spaceWidth, text.get_numSpacesInTab());
    for (int32_t code : codes)
    {
        if (code == SPACE)
            x = rt::add32(x, spaceWidth);
        else if (code == TAB)
            x = rt::add32(x, tabWidth);
        else if (auto glyph = font->getCharFrame(code))
        {
            emit(code, glyph, x);
            x = rt::add32(x, font->getCharAdvance(code));
        }
        // Also applied after blanks and after characters without a glyph, so the drawn line agrees
        // with getStringWidth.
        x = rt::add32(x, text.get_letterSpacing());
    }
}

} // namespace

void PxBitmapText::blitLine(int32_t index, int32_t x, int32_t y)
{
    if (index < 0 || index >= get_numLines() || !textBitmap)
        return;
    displaykit::Point at;
    walkLine(*this, _lines[size_t(index)], x,
             [&](int32_t, const std::shared_ptr<PxFrame>& glyph, int32_t gx)
             {
                 at.setTo(gx, y);
                 glyph->paint(textBitmap, &at, true);
             });
}

void PxBitmapText::tileLine(int32_t index, int32_t x, int32_t y)
{
    if (index < 0 || index >= get_numLines())
        return;
    walkLine(*this, _lines[size_t(index)], x,
             [&](int32_t code, const std::shared_ptr<PxFrame>&, int32_t gx)
             {
                 // Three entries per glyph, in the order code, x, y. tileText steps through the
                 // list by threes, so entries may only be added as a full group.
                 textData.push_back(code);
                 textData.push_back(gx);
                 textData.push_back(y);
             });
}

// Picks where the composition goes and empties it: the sprite's own pixels when blitting, the two
// glyph lists with tiles (the result is then null), framePixels otherwise. Pixel targets start
// filled with the background colour, or with 0 when there is no background; for tiles
// drawGlyphQuads draws the background itself.
std::shared_ptr<displaykit::BitmapData> PxBitmapText::startComposing(bool tiles)
{
    const int32_t fill = background_ ? backgroundColor_ : 0;
    const auto fillColor = static_cast<uint32_t>(fill);
    if (PxG::renderBlit)
    {
        auto current = get_pixels();
        if (!current || current->width() != frameWidth || current->height() != frameHeight)
            set_pixels(displaykit::BitmapData::create(frameWidth, frameHeight, true, fillColor));
        else
            current->fillRect(current->rect(), fillColor);
        dirty = true;
        return get_pixels();
    }
    std::shared_ptr<displaykit::BitmapData> target;
    if (tiles)
    {
        textDrawData.clear();
        borderDrawData.clear();
    }
    else
    {
        framePixels = PxDestroyUtil::disposeIfNotEqual(framePixels, frameWidth, frameHeight);
        if (framePixels)
            framePixels->fillRect(framePixels->rect(), fillColor);
        else
            framePixels = displaykit::BitmapData::create(frameWidth, frameHeight, true, fillColor);
        target = framePixels;
    }
    // Keeps the sprite's size in step with the new frame. The origin returns to the centre on each
    // composition that gets here, so an origin set by hand does not outlive the next change of
    // text.
    set_width(frameWidth);
    set_height(frameHeight);
    origin->set(frameWidth * 0.5, frameHeight * 0.5);
    return target;
}

void PxBitmapText::updatePixels(bool tiles)
{
    const auto target = startComposing(tiles);
    if (target)
        target->lock();

    // Border size 4 with quality 1 makes 4 passes at distances 1 to 4, quality 0.5 makes 2 passes
    // at 2 and 4, and quality 0 makes one pass at 4. The minimum of 1 also keeps the next line
    // from dividing by zero.
    const int32_t iterations = std::max(1, rt::toInt(borderSize_ * borderQuality_));
    const int32_t delta = rt::toInt(borderSize_ / iterations);
    switch (borderStyle_)
    {
    case PxTextBorderStyle::SHADOW:
    {
        const double sx = shadowOffset->get_x();
        const double sy = shadowOffset->get_y();
        // Offset (4, 4) at quality 0.5 gives 2 steps of 2 on each axis, so a grid of 4 copies at 2
        // and 4. The counts use the absolute offset while the steps keep its sign, so a negative
        // offset casts the shadow the other way. An axis with offset 0 gets one step of 0.
        const int32_t ix = std::max(1, roundHalfUp(std::abs(sx) * borderQuality_));
        const int32_t iy = std::max(1, roundHalfUp(std::abs(sy) * borderQuality_));
        const int32_t stepX = roundHalfUp(sx / ix);
        const int32_t stepY = roundHalfUp(sy / iy);
        for (int32_t r = 1; r <= iy; ++r)
            for (int32_t c = 1; c <= ix; ++c)
                drawText(stepX * c, stepY * r, false, target, tiles);
        break;
    }
    case PxTextBorderStyle::OUTLINE:
        // Eight copies around the text in each pass, with each pass delta further out than the one
        // before.
        for (int32_t k = 1; k <= iterations; ++k)
        {
            const int32_t d = delta * k;
            drawText(-d, -d, false, target, tiles);
            drawText(0, -d, false, target, tiles);
            drawText(d, -d, false, target, tiles);
            drawText(-d, 0, false, target, tiles);
            drawText(d, 0, false, target, tiles);
            drawText(-d, d, false, target, tiles);
            drawText(0, d, false, target, tiles);
            drawText(d, d, false, target, tiles);
        }
        break;
    case PxTextBorderStyle::OUTLINE_FAST:
        // Only the four diagonal copies per pass, half the draws of OUTLINE: 16 instead of 32 for
        // four passes.
        for (int32_t k = 1; k <= iterations; ++k)
        {
            const int32_t d = delta * k;
            drawText(-d, -d, false, target, tiles);
            drawText(d, -d, false, target, tiles);
            drawText(-d, d, false, target, tiles);
            drawText(d, d, false, target, tiles);
        }
        break;
    case PxTextBorderStyle::NONE:
        break;
    }
    // Comes last so that in a pixel target the front text covers the border copies.
    drawText(0, 0, true, target, tiles);

    if (target)
        target->unlock();
    pendingPixelsChange = false;
}

void PxBitmapText::drawText(int32_t dx, int32_t dy, bool front,
                            const std::shared_ptr<displaykit::BitmapData>& target, bool tiles)
{
    if (tiles)
        tileText(dx, dy, front);
    else
        blitText(dx, dy, front, target);
}

void PxBitmapText::blitText(int32_t dx, int32_t dy, bool front,
                            const std::shared_ptr<displaykit::BitmapData>& target)
{
    if (!target || !textBitmap)
        return;
    _matrix.identity();
    _matrix.translate(dx, dy);
    const int32_t color =
        front ? (useTextColor_ ? textColor_ : static_cast<int32_t>(0xFFFFFFFF)) : borderColor_;
    setMultipliers(_colorParams, color);
    // Without a text colour the glyphs keep their own colours, so the pixels are copied unchanged.
    // This branch does not use dx and dy, which fits because updatePixels draws the front text
    // only at (0, 0).
    if (front && !useTextColor_)
        target->copyPixels(*textBitmap, textBitmap->rect(), displaykit::Point(0, 0), nullptr, nullptr, true);
    else
        target->draw(*textBitmap, &_matrix, &_colorParams);
}

void PxBitmapText::tileText(int32_t dx, int32_t dy, bool front)
{
    if (!font_)
        return;
    // Two lists, because drawGlyphQuads gives them different colours and puts all border copies
    // behind the front text.
    auto& out = front ? textDrawData : borderDrawData;
    PxRect* clip = clipRect_ ? PxRect::get() : nullptr;
    for (size_t i = 0; i + 2 < textData.size(); i += 3)
    {
        const int32_t code = static_cast<int32_t>(textData[i]);
        const double x = textData[i + 1];
        const double y = textData[i + 2];
        if (clip)
        {
            auto glyph = font_->getCharFrame(code);
            if (!glyph)
                continue;
            // Moves the clip rectangle into the glyph's own coordinates: a clip at x 10 and a
            // glyph at 30 with dx 2 give 10 - 32 = -22. A glyph wholly outside is left out of the
            // list; one partly inside is listed whole and cut in drawGlyphQuads.
            clip->copyFrom(clipRect_)->offset(-x - dx, -y - dy);
            clipFrame_ = glyph->clipTo(clip, clipFrame_);
            if (clipFrame_->type == PxFrameType::EMPTY)
                continue;
        }
        out.push_back(code);
        out.push_back(x + dx);
        out.push_back(y + dy);
    }
    if (clip)
        clip->put();
}

void PxBitmapText::setBorderStyle(PxTextBorderStyle style, int32_t color, double size, double quality)
{
    set_borderStyle(style);
    set_borderColor(color);
    set_borderSize(size);
    set_borderQuality(quality);
    // Choosing a shadow here replaces any earlier shadowOffset with the border size on both axes,
    // so a custom offset has to be set after this call.
    if (borderStyle_ == PxTextBorderStyle::SHADOW)
        shadowOffset->set(borderSize_, borderSize_);
    // Raised whatever the setters decided, because changing shadowOffset in place raises no flag.
    pendingTextBitmapChange = true;
}

// ---- sprite overrides ----

void PxBitmapText::destroy()
{
    // With the font gone, draw returns at once and the glyph loops find nothing to do.
    set_font(nullptr);
    set_text("");
    _lines.clear();
    _linesWidth.clear();
    shadowOffset = PxDestroyUtil::put(shadowOffset);
    textBitmap = PxDestroyUtil::dispose(textBitmap);
    _colorParams = displaykit::ColorTransform();
    textData.clear();
    textDrawData.clear();
    borderDrawData.clear();
    clipFrame_ = PxDestroyUtil::destroy(clipFrame_);
    PxSprite::destroy();
}

void PxBitmapText::draw()
{
    if (!font_)
        return;
    // Brings the frame size and the pixels or glyph lists up to date before either path reads
    // them.
    checkPendingChanges(true);
    if (PxG::renderBlit)
        PxSprite::draw();
    else
        drawGlyphQuads();
}

void PxBitmapText::drawGlyphQuads()
{
    const size_t borderGlyphs = borderDrawData.size() / 3;
    const size_t textGlyphs = textDrawData.size() / 3;

    // The sprite's own tint and alpha scale every colour below.
    const auto tint = static_cast<uint32_t>(color_);
    const double cr = ((tint >> 16) & 0xFF) / 255.0;
    const double cg = ((tint >> 8) & 0xFF) / 255.0;
    const double cb = (tint & 0xFF) / 255.0;
    const double a = alpha_;
    displaykit::ColorTransform borderParams;
    setMultipliers(borderParams, borderColor_);
    displaykit::ColorTransform textParams;
    setMultipliers(textParams, useTextColor_ ? textColor_ : static_cast<int32_t>(0xFFFFFFFF));
    displaykit::ColorTransform backgroundParams;
    setMultipliers(backgroundParams, background_ ? backgroundColor_ : static_cast<int32_t>(0xFFFFFFFF));
    // All three colours take the same tint and alpha: a colour alpha of 0x80 on a sprite with
    // alpha 0.5 ends up near 0.25.
    for (auto* params : {&borderParams, &textParams, &backgroundParams})
    {
        params->redMultiplier *= cr;
        params->greenMultiplier *= cg;
        params->blueMultiplier *= cb;
        params->alphaMultiplier *= a;
    }

    const double sx = scale->get_x() * _facingHorizontalMult;
    const double sy = scale->get_y() * _facingVerticalMult;
    // On a mirrored axis the origin is measured from the opposite side. For the centred origin set
    // by startComposing both forms give the same value.
    const double ox = _facingHorizontalMult != 1 ? frameWidth - origin->get_x() : origin->get_x();
    const double oy = _facingVerticalMult != 1 ? frameHeight - origin->get_y() : origin->get_y();

    PxRect* area = PxRect::get(0, 0, frameWidth, frameHeight);
    if (clipRect_)
    {
        // A clip that misses the frame leaves the result at zero size: nothing is drawn.
        PxRect* clipped = area->intersection(clipRect_, PxRect::get());
        area->put();
        area = clipped;
        if (area->width <= 0 || area->height <= 0)
        {
            area->put();
            return;
        }
    }

    // Places a picture drawn at (x, y) of the frame: about the origin, scaled, turned, then moved to
    // the screen point. The matrix holds the picture's own placing on entry.
    const auto place = [&](double x, double y)
    {
        // Without rotation, a frame with origin (50, 10), scale 2 and screen point (200, 100) puts
        // its corner (0, 0) at (-50, -10), then (-100, -20), then (150, 90). The origin itself
        // lands on (250, 110) at any scale, so the text grows around it.
        _matrix.translate(x - ox, y - oy);
        _matrix.scale(sx, sy);
        if (angle_ != 0)
            _matrix.rotateWithTrig(_cosAngle, _sinAngle);
        _matrix.translate(_point->get_x() + ox, _point->get_y() + oy);
    };

    const bool hasColorOffsets = PxColorTransformUtil::hasRGBAOffsets(colorTransform);
    PxRect* clip = clipRect_ ? PxRect::get() : nullptr;
    const auto list = get_cameras();
    // By index with the length read anew, as sprites draw: a draw that changes the list cannot
    // leave the loop on freed storage.
    for (size_t i = 0; list && i < list->size(); ++i)
    {
        const std::shared_ptr<PxCamera> camera = (*list)[i];
        if (!camera || !camera->visible || !camera->exists || !isOnScreen(camera))
            continue;
        // Written anew for each camera, as place reads _point; the pixel corrections below
        // therefore apply to this camera only.
        getScreenPosition(_point, camera)->subtractPoint(offset);
        const bool wholePixels = isPixelPerfectRender(camera);
        if (wholePixels)
            _point->floor();
        updateTrig();
        if (wholePixels)
        {
            // A scaled or turned text whose origin lies between pixels would still start between
            // pixels: move the whole text so its frame's corner lands on a whole pixel, as the
            // sprite's matrix draw does, and its glyphs keep their places relative to each other.
            _matrix.identity();
            place(0, 0);
            // Shifts by the missing fraction only: a corner at 12.3 moves by -0.3 to 12, and one
            // at -0.3 moves by -0.7 to -1.
            _point->set(_point->get_x() + (std::floor(_matrix.tx) - _matrix.tx),
                        _point->get_y() + (std::floor(_matrix.ty) - _matrix.ty));
        }

        // Drawn before the quad batch is requested, so that it lies behind the glyphs. It covers
        // area, which is already cut to the clip: a width of 50 scales the 10 pixel frame by 5.
        if (background_)
        {
            // The white pixel frame is 10 by 10: a tenth of the area's size covers it.
            _matrix.identity();
            _matrix.scale(0.1 * area->width, 0.1 * area->height);
            place(area->x, area->y);
            _colorParams = backgroundParams;
            camera->drawPixels(PxG::bitmap->get_whitePixel(), nullptr, _matrix, &_colorParams, blend_,
                               antialiasing_);
        }

        const auto batch =
            camera->startQuadBatch(font_->parent, true, hasColorOffsets, blend_, antialiasing_, shader);
        // Border copies first, so the front text lies over them.
        const auto addGlyphs =
            [&](const std::vector<double>& triples, size_t count, const displaykit::ColorTransform& params)
        {
            for (size_t g = 0; g < count; ++g)
            {
                const double x = triples[g * 3 + 1];
                const double y = triples[g * 3 + 2];
                std::shared_ptr<PxFrame> glyph = font_->getCharFrame(static_cast<int32_t>(triples[g * 3]));
                if (!glyph)
                    continue;
                if (clip)
                {
                    // The listed positions already include the border offset, so only x and y are
                    // taken off, unlike in tileText.
                    clip->copyFrom(clipRect_)->offset(-x, -y);
                    clipFrame_ = glyph->clipTo(clip, clipFrame_);
                    if (clipFrame_->type == PxFrameType::EMPTY)
                        continue;
                    glyph = clipFrame_;
                }
                // place adds to what the matrix holds, so the glyph's own placing has to be
                // written first.
                glyph->prepareMatrix(&_matrix);
                place(x, y);
                // Copied again for each quad, since _colorParams is passed by pointer and the
                // background uses the same member.
                _colorParams = params;
                batch->addQuad(*glyph, _matrix, &_colorParams);
            }
        };
        addGlyphs(borderDrawData, borderGlyphs, borderParams);
        addGlyphs(textDrawData, textGlyphs, textParams);
    }
    if (clip)
        clip->put();
    // Taken from the pool above; a new way out of this method has to put area back too, as the
    // early return does.
    area->put();
}

double PxBitmapText::get_width() const
{
    // A size read brings the text up to date; the object is never really const here.
    const_cast<PxBitmapText*>(this)->checkPendingChanges(true);
    return PxSprite::get_width();
}

double PxBitmapText::get_height() const
{
    // As with the width, reading the height can run the whole layout.
    const_cast<PxBitmapText*>(this)->checkPendingChanges(true);
    return PxSprite::get_height();
}

void PxBitmapText::drawFrame(bool force)
{
    // Tiles keep no picture between draws: one asked for is always composed afresh.
    const bool blit = PxG::renderBlit;
    if (force || !blit)
        pendingTextBitmapChange = true;
    // Asks for pixels instead of glyph lists, so textBitmap is filled first and then the pixel
    // target from startComposing.
    checkPendingChanges(false);
    if (blit)
        PxSprite::drawFrame(force);
}

void PxBitmapText::calcFrame(bool buildPixels)
{
    // With tiles the frame is made by drawFrame, which composes the text from its glyphs.
    if (PxG::renderTile)
        drawFrame(buildPixels);
    else
        PxSprite::calcFrame(buildPixels);
}

double PxBitmapText::set_alpha(double value)
{
    PxSprite::set_alpha(value);
    // When blitting, a change of alpha places and composes the text again at the next check, so a
    // fade pays for a full redraw at each step; with tiles nothing has to be rebuilt.
    invalidate(Change::TINT);
    return value;
}

int32_t PxBitmapText::set_color(int32_t value)
{
    PxSprite::set_color(value);
    invalidate(Change::TINT);
    return color_;
}

PxRect* PxBitmapText::set_clipRect(PxRect* rect)
{
    PxSprite::set_clipRect(rect);
    // With tiles the lists were filtered by the old rectangle, so glyphs it left out have to be
    // collected again.
    invalidate(Change::CLIP);
    return clipRect_;
}

} // namespace pxl
