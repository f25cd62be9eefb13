/*
 * Turns a string and its character formats into pixels on the sprite's own bitmap. Setters store
 * values in _defaultFormat, the text field or the border fields and raise _regen; regenGraphic
 * then sizes or clears the bitmap, lets applyBorderStyle draw the border copies, blends in a
 * translucent border, brings back the real colours with applyFormats and draws the text on top.
 * Those drawing steps share _matrix, which holds the running offset, and _formatAdjusted, so they
 * depend on the order in which regenGraphic runs them. Range and marker positions count code
 * points, not bytes.
 */
#include "pxl/text/PxText.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/text/TextField.h"
#include "displaykit/utils/Assets.h"
#include "pxl/PxG.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/atlas/PxAtlas.h"
#include "pxl/graphics/atlas/PxNode.h"
#include "pxl/graphics/frames/PxImageFrame.h"
#include "pxl/math/PxPoint.h"
#include "pxl/system/PxAssets.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/util/PxDestroyUtil.h"
#include "pxl/util/PxUnicodeUtil.h"
#include "runtime/Number.h"

#include <algorithm>
#include <cmath>

namespace pxl
{

namespace
{

constexpr uint32_t RGB_MASK = 0xFFFFFF;

// The loop has no increment of its own: decodeAt takes pos by reference and must move it past the
// character read.
std::vector<int32_t> codePoints(std::string_view text)
{
    std::vector<int32_t> codes;
    for (size_t pos = 0; pos < text.size();)
        codes.push_back(PxUnicodeUtil::decodeAt(text, pos));
    return codes;
}

std::string toText(const std::vector<int32_t>& codes)
{
    std::string text;
    for (int32_t code : codes)
        PxUnicodeUtil::appendCodePoint(text, code);
    return text;
}

// An empty marker never matches, since it would otherwise match at every index. The length test
// comes first because std::equal would read past the end of text when fewer codes remain than the
// marker holds.
bool startsAt(const std::vector<int32_t>& text, size_t at, const std::vector<int32_t>& marker)
{
    if (marker.empty() || at + marker.size() > text.size())
        return false;
    return std::equal(marker.begin(), marker.end(), text.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace

// The field must exist before set_font and set_fieldWidth, which act on it. set_font turns
// embedFonts on, so the embeddedFont argument is written afterwards to have the last word. The
// first drawFrame runs before shadowOffset is allocated; that works because borderStyle is still
// NONE and only the SHADOW case reads the offset.
PxText::PxText(double X, double Y, double fieldWidth, std::optional<std::string> text, int32_t size,
               bool embeddedFont)
    : PxSprite(X, Y)
{
    const bool empty = !text || text->empty();
    text_ = empty ? std::string() : *text;
    textField = displaykit::TextField::create();
    textField->selectable = false;
    textField->set_multiline(true);
    textField->set_wordWrap(true);
    _defaultFormat = displaykit::TextFormat();
    _defaultFormat.size = size;
    _defaultFormat.color = 0xFFFFFF;
    set_font(std::string(PxAssets::FONT_DEFAULT));
    _formatAdjusted = displaykit::TextFormat();
    textField->set_defaultTextFormat(_defaultFormat);
    textField->set_text(empty ? std::string(" ") : text_);
    set_fieldWidth(fieldWidth);
    textField->embedFonts = embeddedFont;
    textField->sharpness = 100;
    textField->set_height(10);
    set_allowCollisions(0);
    set_moves(false);
    drawFrame();
    shadowOffset = PxPoint::get(1, 1);
}

// ---- text and character properties ----

std::string PxText::set_text(const std::string& value)
{
    text_ = value;
    if (textField)
    {
        // The field's own content decides whether to render again, not text_: setting the string
        // it already shows leaves _regen as it was.
        const std::string before = textField->get_text();
        textField->set_text(value);
        if (textField->get_text() != before)
            _regen = true;
    }
    return value;
}

int32_t PxText::get_size() const
{
    return _defaultFormat.size ? rt::toInt(*_defaultFormat.size) : 0;
}

int32_t PxText::set_size(int32_t value)
{
    _defaultFormat.size = value;
    updateDefaultFormat();
    return value;
}

// Switches the field to embedded fonts even when the name turns out to be no known asset; the name
// is then used as given, as it is when the asset exists but yields no font object.
std::optional<std::string> PxText::set_font(const std::optional<std::string>& value)
{
    if (textField)
        textField->embedFonts = true;
    std::string name;
    if (!value)
        name = PxAssets::FONT_DEFAULT;
    else if (displaykit::Assets::exists(*value, "FONT"))
    {
        auto font = displaykit::Assets::getFont(*value);
        name = font ? font->fontName : *value;
    }
    else
        name = *value;
    _defaultFormat.font = name;
    updateDefaultFormat();
    _font = _defaultFormat.font;
    return value;
}

std::string PxText::set_systemFont(const std::string& value)
{
    if (textField)
        textField->embedFonts = false;
    _defaultFormat.font = value;
    updateDefaultFormat();
    return value;
}

bool PxText::get_embedded() const
{
    return textField && textField->embedFonts;
}

bool PxText::set_bold(bool value)
{
    // The stored flag is optional, and an unset one differs from false as well as from true. The
    // first set_bold(false) therefore writes the value and marks the text; a second one does
    // nothing.
    if (_defaultFormat.bold != value)
    {
        _defaultFormat.bold = value;
        updateDefaultFormat();
    }
    return value;
}

bool PxText::set_italic(bool value)
{
    if (_defaultFormat.italic != value)
    {
        _defaultFormat.italic = value;
        updateDefaultFormat();
    }
    return value;
}

bool PxText::get_wordWrap() const
{
    return textField && textField->get_wordWrap();
}

bool PxText::set_wordWrap(bool value)
{
    if (textField && textField->get_wordWrap() != value)
    {
        textField->set_wordWrap(value);
        _regen = true;
    }
    return value;
}

double PxText::get_fieldWidth() const
{
    return textField ? textField->get_width() : 0;
}

// Zero or less turns wrapping off and lets the field grow with its text. A positive value does the
// reverse, and the width is written last, once auto-size is off, so that it is the width that
// stands. Without a field nothing is stored.
double PxText::set_fieldWidth(double value)
{
    if (!textField)
        return value;
    if (value <= 0)
    {
        set_wordWrap(false);
        set_autoSize(true);
    }
    else
    {
        set_autoSize(false);
        set_wordWrap(true);
        textField->set_width(value);
    }
    _regen = true;
    return value;
}

bool PxText::get_autoSize() const
{
    return textField && textField->get_autoSize() != displaykit::TextFieldAutoSize::NONE;
}

bool PxText::set_autoSize(bool value)
{
    if (textField)
    {
        textField->set_autoSize(value ? displaykit::TextFieldAutoSize::LEFT
                                      : displaykit::TextFieldAutoSize::NONE);
        _regen = true;
    }
    return value;
}

std::string PxText::get_alignment() const
{
    // An unset alignment goes in as an empty Dynamic, which is no number and so reads as "left".
    return _defaultFormat.align ? PxTextAlign::fromDisplayKit(*_defaultFormat.align)
                                : PxTextAlign::fromDisplayKit(rt::Dynamic());
}

std::string PxText::set_alignment(const std::optional<std::string>& value)
{
    _defaultFormat.align = PxTextAlign::toDisplayKit(value);
    updateDefaultFormat();
    // Returns the caller's string even if it is unknown: "middle" comes back as "middle", while
    // the format holds LEFT and get_alignment then answers "left".
    return value.value_or(PxTextAlign::LEFT);
}

int32_t PxText::set_color(int32_t value)
{
    // Only the low 24 bits count. With 0xFFFF0000 in place, setting 0x00FF0000 gives the same
    // 0xFF0000, so nothing is marked and color_ keeps its earlier value, which is also what the
    // call returns.
    const uint32_t rgb = static_cast<uint32_t>(value) & RGB_MASK;
    if (_defaultFormat.color == rgb)
        return color_;
    _defaultFormat.color = rgb;
    color_ = value;
    updateDefaultFormat();
    return color_;
}

// ---- borders ----

PxTextBorderStyle PxText::set_borderStyle(PxTextBorderStyle value)
{
    if (value != borderStyle)
        _regen = true;
    borderStyle = value;
    return value;
}

int32_t PxText::set_borderColor(int32_t value)
{
    if (borderColor != value && borderStyle != PxTextBorderStyle::NONE)
        _regen = true;
    borderColor = value;
    // The top byte is the alpha: 0x80FF0000 gives 128 and sets the flag, 0xFFFF0000 gives 255 and
    // clears it. The flag sends the border copies to _borderPixels instead of straight to the
    // graphic.
    _hasBorderAlpha = ((static_cast<uint32_t>(value) >> 24) & 0xFF) < 0xFF;
    return value;
}

double PxText::set_borderSize(double value)
{
    if (value != borderSize && borderStyle != PxTextBorderStyle::NONE)
        _regen = true;
    borderSize = value;
    return value;
}

double PxText::set_borderQuality(double value)
{
    // Clamping comes before the comparison, so asking for 1.5 while the quality is 1 does not
    // cause a render.
    value = std::clamp(value, 0.0, 1.0);
    if (value != borderQuality && borderStyle != PxTextBorderStyle::NONE)
        _regen = true;
    borderQuality = value;
    return value;
}

PxText* PxText::setBorderStyle(PxTextBorderStyle style, int32_t color, double size, double quality)
{
    // The style goes first because the other three setters mark the text only when the style
    // already in place is not NONE.
    set_borderStyle(style);
    set_borderColor(color);
    set_borderSize(size);
    set_borderQuality(quality);
    return this;
}

// ---- formats and markup ----

PxText* PxText::setFormat(std::optional<std::string> font, int32_t size, int32_t color,
                          std::optional<std::string> alignment, std::optional<PxTextBorderStyle> style,
                          int32_t newBorderColor, bool embeddedFont)
{
    // A missing style means NONE, so a call that names no style removes an existing border. A
    // missing alignment, by contrast, leaves the present one alone.
    const PxTextBorderStyle borderStyleValue = style.value_or(PxTextBorderStyle::NONE);
    // With embedded fonts a missing name selects the default font; without them it leaves both the
    // font and the embedding as they are.
    if (embeddedFont)
        set_font(font);
    else if (font)
        set_systemFont(*font);
    set_size(size);
    set_color(color);
    if (alignment)
        set_alignment(alignment);
    setBorderStyle(borderStyleValue, newBorderColor, 1, 1);
    updateDefaultFormat();
    return this;
}

PxText* PxText::addFormat(const std::shared_ptr<PxTextFormat>& format, int32_t start, int32_t end)
{
    _formatRanges.emplace_back(format, start, end);
    // Sorting lets applyFormats stop early. It is stable so that ranges with the same start keep
    // the order they were added in, and the later one is applied over the earlier.
    std::stable_sort(_formatRanges.begin(), _formatRanges.end(),
                     [](const PxTextFormatRange& a, const PxTextFormatRange& b)
                     { return a.range.start < b.range.start; });
    _regen = true;
    return this;
}

PxText* PxText::removeFormat(const std::shared_ptr<PxTextFormat>& format, std::optional<int32_t> start,
                             std::optional<int32_t> end)
{
    // Walking backwards keeps the indices still to be visited valid when an entry is erased.
    for (size_t i = _formatRanges.size(); i-- > 0;)
    {
        if (_formatRanges[i].format != format)
            continue;
        // Both indices are needed for a cut; with just one of them the whole range goes, as with
        // none.
        if (!start || !end)
        {
            _formatRanges.erase(_formatRanges.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Copies, not references: addFormat below may reallocate and reorder the vector. Ranges
        // are half open, so a cut that merely touches an end leaves the range alone.
        const int32_t s = _formatRanges[i].range.start;
        const int32_t e = _formatRanges[i].range.end;
        if (*start >= e || *end <= s)
            continue;
        // A cut strictly inside splits the range in two: removing 4 to 6 from 2 to 10 leaves 2 to
        // 4 and adds 6 to 10. The new piece starts after s, so index i still names the old range
        // when its end is shortened.
        if (*start > s && *end < e)
        {
            // Sorted behind this range: the backward walk does not meet it.
            addFormat(format, *end, e);
            _formatRanges[i].range.end = *start;
        }
        else if (*start <= s && *end < e)
            _formatRanges[i].range.start = *end;
        else if (*start > s && *end >= e)
            _formatRanges[i].range.end = *start;
        else
            _formatRanges.erase(_formatRanges.begin() + static_cast<std::ptrdiff_t>(i));
    }
    _regen = true;
    return this;
}

PxText* PxText::clearFormats()
{
    _formatRanges.clear();
    // Writes the default format over the whole field, so attributes left there by the last applied
    // ranges disappear too.
    updateDefaultFormat();
    _regen = true;
    return this;
}

PxText* PxText::applyMarkup(const std::string& input, const std::vector<PxTextFormatMarkerPair>& rules)
{
    if (rules.empty())
        return this;
    clearFormats();
    const std::vector<int32_t> source = codePoints(input);
    // Three parallel lists, one entry per marked stretch. Starts and ends are positions in the
    // untouched source for every rule, which is why the markers are stripped only after all rules
    // have been scanned. The pointers in blocks refer into rules, which must stay alive and
    // unchanged until the end.
    std::vector<int64_t> starts, ends;
    std::vector<const PxTextFormatMarkerPair*> blocks;
    for (const auto& rule : rules)
    {
        const std::vector<int32_t> marker = codePoints(rule.marker);
        if (!rule.format || marker.empty())
            continue;
        bool open = false;
        bool found = false;
        for (size_t i = 0; i < source.size(); ++i)
        {
            if (!startsAt(source, i, marker))
                continue;
            found = true;
            if (open)
                ends.push_back(int64_t(i));
            else
            {
                starts.push_back(int64_t(i));
                blocks.push_back(&rule);
            }
            // Occurrences of one marker alternate between opening and closing a stretch, so a
            // stretch cannot nest inside another of the same rule.
            open = !open;
        }
        if (found && open)
            ends.push_back(-1);
    }

    // Every marker goes, in rule order.
    std::vector<int32_t> text = source;
    for (const auto& rule : rules)
    {
        const std::vector<int32_t> marker = codePoints(rule.marker);
        if (marker.empty())
            continue;
        std::vector<int32_t> out;
        for (size_t i = 0; i < text.size();)
        {
            if (startsAt(text, i, marker))
                i += marker.size();
            else
                out.push_back(text[i++]);
        }
        text = std::move(out);
    }

    // Each index moves left by the length of every marker removed before it.
    for (size_t b = 0; b < blocks.size(); ++b)
    {
        // For "a*b*c*d*" and the marker "*", the starts are 1, 5 and the ends 3, 7. Passing the
        // first start turns them into 1, 4 and 2, 6; its end, now 2, turns them into 1, 3 and 2,
        // 5; the second start gives 2, 4. The result, 1 to 2 and 3 to 4, marks "b" and "d" in
        // "abcd".
        const int64_t m = PxUnicodeUtil::uLength(blocks[b]->marker);
        auto shiftAfter = [&](int64_t d)
        {
            for (size_t k = 0; k < blocks.size(); ++k)
            {
                if (starts[k] > d)
                    starts[k] -= m;
                // An end of -1 stands for a stretch that was never closed. It is no position and
                // must not be shifted.
                if (ends[k] != -1 && ends[k] > d)
                    ends[k] -= m;
            }
        };
        shiftAfter(starts[b]);
        if (ends[b] != -1)
            shiftAfter(ends[b]);
    }

    set_text(toText(text));
    for (size_t b = 0; b < blocks.size(); ++b)
        addFormat(blocks[b]->format, static_cast<int32_t>(starts[b]), static_cast<int32_t>(ends[b]));
    return this;
}

int32_t PxText::fieldLength() const
{
    return textField ? PxUnicodeUtil::uLength(textField->get_text()) : 0;
}

// Needs a text field; applyFormats has checked for it. A start of -1 with an end of 5 covers 0 to
// 5, while a start of 3 with an end of -1 covers 3 to 4.
void PxText::setRangeFormat(const displaykit::TextFormat& format, int32_t start, int32_t end)
{
    if (start <= 0 && end <= 0)
        textField->setTextFormat(format);
    else if (end <= 0)
        textField->setTextFormat(format, start, start + 1);
    else
        textField->setTextFormat(format, std::max(start, 0), end);
}

void PxText::applyFormats(displaykit::TextFormat& formatAdjusted, bool useBorderColor)
{
    if (!textField)
        return;
    // Alignment is left out here, so formatAdjusted keeps whatever alignment the caller put in;
    // regenGraphic copies it in beforehand.
    copyTextFormat(_defaultFormat, formatAdjusted, false);
    formatAdjusted.color = useBorderColor
                               ? std::optional<uint32_t>(static_cast<uint32_t>(borderColor) & RGB_MASK)
                               : _defaultFormat.color;
    textField->setTextFormat(formatAdjusted);
    const int32_t length = fieldLength();
    for (const auto& range : _formatRanges)
    {
        // Relies on the ranges being ordered by start: whatever follows must begin beyond the last
        // character as well.
        if (range.range.start > length - 1)
            break;
        const displaykit::TextFormat& f = range.format->format();
        // All five attributes are overwritten for each range, unset ones included, so nothing
        // carries over from the range before.
        formatAdjusted.font = f.font;
        formatAdjusted.bold = f.bold;
        formatAdjusted.italic = f.italic;
        formatAdjusted.size = f.size;
        formatAdjusted.color =
            useBorderColor
                ? std::optional<uint32_t>(static_cast<uint32_t>(range.format->borderColor) & RGB_MASK)
                : f.color;
        setRangeFormat(formatAdjusted, range.range.start, std::min(range.range.end, length));
    }
}

// ---- rendering ----

void PxText::updateDefaultFormat()
{
    if (textField)
    {
        // The default format serves text set later, while setTextFormat reaches the characters
        // already there. The second call also covers formatted ranges, which applyFormats puts
        // back at the next render.
        textField->set_defaultTextFormat(_defaultFormat);
        textField->setTextFormat(_defaultFormat);
    }
    _regen = true;
}

void PxText::copyTextFormat(const displaykit::TextFormat& from, displaykit::TextFormat& to, bool withAlign)
{
    to.font = from.font;
    to.bold = from.bold;
    to.italic = from.italic;
    to.size = from.size;
    to.color = from.color;
    if (withAlign)
        to.align = from.align;
}

displaykit::TextFormat PxText::dtfCopy() const
{
    displaykit::TextFormat copy;
    if (!textField)
        return copy;
    // Reads the field's default format, not _defaultFormat, and carries over just the properties
    // listed; without a field the result is an empty format.
    const displaykit::TextFormat d = textField->get_defaultTextFormat();
    copy.font = d.font;
    copy.size = d.size;
    copy.color = d.color;
    copy.bold = d.bold;
    copy.italic = d.italic;
    copy.underline = d.underline;
    copy.url = d.url;
    copy.target = d.target;
    copy.align = d.align;
    return copy;
}

void PxText::drawTextFieldTo(displaykit::BitmapData& bitmap)
{
    bitmap.draw(*textField, &_matrix, nullptr, displaykit::BlendMode::NORMAL, nullptr, false);
}

void PxText::regenGraphic()
{
    // The regenerating_ guard stops recursion: the size reads, updateHitbox and calcFrame
    // overrides all call back here, and _regen is still up while the work is going on.
    if (!textField || !_regen || regenerating_)
        return;
    regenerating_ = true;
    const double oldWidth = graphic_ ? graphic_->width : 0;
    const double oldHeight = graphic_ ? graphic_->height : VERTICAL_GUTTER;
    const double newWidth = textField->get_width();
    const double textHeight = textField->get_textHeight();
    // A text height of 12 gives 16 with the gutter. A height of 0 keeps the old height, or the
    // bare gutter of 4 when there is no graphic yet.
    const double newHeight = textHeight == 0 ? oldHeight : textHeight + VERTICAL_GUTTER;

    if (oldWidth != newWidth || oldHeight != newHeight)
    {
        set_height(newHeight);
        const std::string key = PxG::bitmap->getUniqueKey(std::string("text"));
        // At least one pixel each way: a bitmap cannot be empty.
        makeGraphic(std::max(1, rt::toInt(newWidth)), std::max(1, rt::toInt(newHeight)), 0, false, key);
        // Cloned while the new graphic is still blank, which gives an empty border layer of
        // matching size.
        if (_hasBorderAlpha && graphic_ && graphic_->bitmap)
            _borderPixels = graphic_->bitmap->clone();
        // The qualified call reads the stored height and bypasses this class's override, which
        // would ask for a render. The field gets a fifth more than that height: 24 for 20.
        frameHeight = rt::toInt(PxObject::get_height());
        textField->set_height(PxObject::get_height() * 1.2);
        _nativeRect.setTo(0, 0, newWidth, newHeight);
    }
    else
    {
        if (graphic_ && graphic_->bitmap)
            graphic_->bitmap->fillRect(_nativeRect, 0);
        if (_hasBorderAlpha)
        {
            // The layer may be absent here, as when the border colour became translucent without
            // any change of size.
            if (_borderPixels)
                _borderPixels->fillRect(_nativeRect, 0);
            else
                _borderPixels = displaykit::BitmapData::create(std::max(1, frameWidth),
                                                               std::max(1, frameHeight), true, 0);
        }
    }

    if (!textField->get_text().empty() && graphic_ && graphic_->bitmap)
    {
        copyTextFormat(_defaultFormat, _formatAdjusted);
        // Offsets pile up in _matrix, so each render has to start from the origin. What follows
        // runs from back to front: border copies, then the translucent layer, then the field
        // recoloured with the real colours and drawn last.
        _matrix.identity();
        applyBorderStyle();
        applyBorderTransparency();
        applyFormats(_formatAdjusted, false);
        drawTextFieldTo(*graphic_->bitmap);
    }
    _regen = false;
    // regenerating_ is lowered only after resetFrame, so nothing it calls can start a second
    // render.
    resetFrame();
    dirty = true;
    regenerating_ = false;
}

void PxText::applyBorderStyle()
{
    // Quality sets how many steps fill the border: size 4 at quality 0.5 gives 2 steps of 2
    // pixels, at quality 1 it gives 4 steps of 1. At least one step is made, so quality 0 still
    // draws a single pass at full size and the division is never by zero.
    int32_t iterations = rt::toInt(borderSize * borderQuality);
    if (iterations <= 0)
        iterations = 1;
    const double delta = borderSize / iterations;
    switch (borderStyle)
    {
    case PxTextBorderStyle::SHADOW:
        applyFormats(_formatAdjusted, true);
        for (int32_t i = 0; i < iterations; ++i)
            copyTextWithOffset(delta, delta);
        // The copies have walked to (borderSize, borderSize). Stepping back by shadowOffset times
        // borderSize returns to the origin when the offset is its initial (1, 1); other offsets
        // displace the text itself, not the copies.
        _matrix.translate(-shadowOffset->get_x() * borderSize, -shadowOffset->get_y() * borderSize);
        break;
    case PxTextBorderStyle::OUTLINE:
    {
        applyFormats(_formatAdjusted, true);
        double cur = delta;
        for (int32_t i = 0; i < iterations; ++i)
        {
            // Offsets are relative to the previous copy, so the calls walk around a ring from the
            // top left corner clockwise and end at the left middle; the closing translate returns
            // to the centre. Steps of 2 for size 4 give rings at 2 and 4, with 16 copies in all.
            copyTextWithOffset(-cur, -cur);
            copyTextWithOffset(cur, 0);
            copyTextWithOffset(cur, 0);
            copyTextWithOffset(0, cur);
            copyTextWithOffset(0, cur);
            copyTextWithOffset(-cur, 0);
            copyTextWithOffset(-cur, 0);
            copyTextWithOffset(0, -cur);
            _matrix.translate(cur, 0);
            cur += delta;
        }
        break;
    }
    case PxTextBorderStyle::OUTLINE_FAST:
    {
        applyFormats(_formatAdjusted, true);
        double cur = delta;
        for (int32_t i = 0; i < iterations; ++i)
        {
            // The same walk over the corners alone: top left, top right, bottom right, bottom
            // left, then back to the centre. Half as many draws per ring as OUTLINE.
            copyTextWithOffset(-cur, -cur);
            copyTextWithOffset(2 * cur, 0);
            copyTextWithOffset(0, 2 * cur);
            copyTextWithOffset(-2 * cur, 0);
            _matrix.translate(cur, -cur);
            cur += delta;
        }
        break;
    }
    case PxTextBorderStyle::NONE:
        break;
    }
}

void PxText::applyBorderTransparency()
{
    if (!_hasBorderAlpha || !_borderPixels || !graphic_ || !graphic_->bitmap)
        return;
    if (!_borderColorTransform)
        _borderColorTransform = displaykit::ColorTransform();
    // Alpha is applied once to the finished layer, so overlapping copies do not add up to darker
    // patches. An alpha byte of 128 gives a multiplier of about 0.5.
    _borderColorTransform->alphaMultiplier = ((static_cast<uint32_t>(borderColor) >> 24) & 0xFF) / 255.0;
    _borderPixels->colorTransform(_borderPixels->rect(), *_borderColorTransform);
    graphic_->bitmap->draw(*_borderPixels);
}

// Moves on from the previous copy's place, not from the origin. Unless the border layer is in use,
// graphic_ must be set, which regenGraphic ensures before drawing.
void PxText::copyTextWithOffset(double x, double y)
{
    _matrix.translate(x, y);
    auto& target = _hasBorderAlpha && _borderPixels ? _borderPixels : graphic_->bitmap;
    if (target)
        drawTextFieldTo(*target);
}

bool PxText::stampOnAtlas(const std::shared_ptr<PxAtlas>& atlas)
{
    // Rendering first makes sure that the atlas receives the current text. False means that there
    // was no atlas or graphic, or that the atlas gave no node; the sprite's frames are then left
    // alone.
    regenGraphic();
    if (!atlas || !graphic_)
        return false;
    auto node = atlas->addNode(graphic_->bitmap, graphic_->key);
    if (!node)
        return false;
    set_frames(node->getImageFrame());
    return true;
}

// ---- sprite overrides ----

void PxText::draw()
{
    regenGraphic();
    PxSprite::draw();
}

double PxText::get_width() const
{
    // A size read renders first; the object is never really const here.
    const_cast<PxText*>(this)->regenGraphic();
    return PxSprite::get_width();
}

double PxText::get_height() const
{
    const_cast<PxText*>(this)->regenGraphic();
    return PxSprite::get_height();
}

void PxText::updateHitbox()
{
    regenGraphic();
    PxSprite::updateHitbox();
}

void PxText::calcFrame(bool renderInTileMode)
{
    if (!textField)
        return;
    // In tile rendering, only calls that ask for tile mode get through.
    if (PxG::renderTile && !renderInTileMode)
        return;
    regenGraphic();
    PxSprite::calcFrame(renderInTileMode);
}

void PxText::drawFrame(bool force)
{
    // A forced frame also marks the text, and a pending mark in turn forces the base class's
    // frame.
    _regen = _regen || force;
    PxSprite::drawFrame(_regen);
}

std::shared_ptr<PxGraphic> PxText::set_graphic(std::shared_ptr<PxGraphic> value)
{
    // Each change of size makes a graphic under a new key. Holding the old one across the base
    // call lets it be dropped from the cache once unused, so that resizing does not pile up
    // bitmaps.
    auto old = graphic_;
    PxSprite::set_graphic(std::move(value));
    if (old && old != graphic_ && PxG::bitmap)
        PxG::bitmap->removeIfNoUse(old);
    return graphic_;
}

std::shared_ptr<PxFramesCollection> PxText::set_frames(std::shared_ptr<PxFramesCollection> value)
{
    PxSprite::set_frames(value);
    // Frames set from elsewhere, such as an atlas node, must not be overwritten by a render still
    // pending.
    _regen = false;
    return value;
}

void PxText::updateColorTransform()
{
    // The colour is the characters' own; only alpha tints the bitmap.
    colorTransform.redMultiplier = colorTransform.greenMultiplier = colorTransform.blueMultiplier = 1;
    colorTransform.alphaMultiplier = alpha_ != 1 ? alpha_ : 1;
    useColorTransform = alpha_ != 1;
    dirty = true;
}

void PxText::destroy()
{
    // Clearing the field first turns regenGraphic and calcFrame into no-ops, so nothing renders
    // while the base class tears down.
    textField = nullptr;
    _font.reset();
    _defaultFormat = displaykit::TextFormat();
    _formatAdjusted = displaykit::TextFormat();
    // The point came from PxPoint::get and is handed back with put.
    shadowOffset = PxDestroyUtil::put(shadowOffset);
    _borderPixels = PxDestroyUtil::dispose(_borderPixels);
    PxSprite::destroy();
}

} // namespace pxl
