/*
 * Lays text out as lines of positioned glyphs and draws them into a bitmap, both only when asked.
 * Setters store their value and call invalidate(), which marks the layout dirty and raises the
 * content version. Getters that depend on the layout run layout() first, and bitmapContent() keeps
 * its bitmap while version and size still match. codePoints_ and charFormats_ run in parallel, one
 * format per code point, so they must change length together.
 */
#include "displaykit/text/TextField.h"

#include "displaykit/text/Font.h"
#include "displaykit/text/FontFace.h"
#include "runtime/Error.h"
#include "runtime/Utf8.h"

#include <algorithm>
#include <cmath>

namespace displaykit
{

namespace
{
// A byte that starts no well-formed sequence shows as U+FFFD, and decoding goes on at the next byte.
std::vector<uint32_t> decodeUtf8(const std::string& s)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();)
    {
        const size_t length = rt::utf8SequenceLength(s, i);
        out.push_back(length == 0 ? 0xFFFD : uint32_t(rt::utf8Decode(s, i, length)));
        i += length == 0 ? 1 : length;
    }
    return out;
}

// Sets every attribute, so a format made by applying another on top of this one has none left
// unset.
TextFormat baseFormat()
{
    TextFormat f("_sans", 12, 0x000000, false, false);
    f.underline = false;
    f.align = TextFormatAlign::LEFT;
    f.leftMargin = 0;
    f.rightMargin = 0;
    f.indent = 0;
    f.leading = 0;
    f.letterSpacing = 0;
    f.url = "";
    f.target = "";
    return f;
}

struct Metrics
{
    std::shared_ptr<Font> font;
    double size;
};

// The font is null when none is registered; callers then measure with fixed shares of the size:
// 0.8 ascent, 0.2 descent, 0.5 advance.
Metrics metricsOf(const TextFormat& f)
{
    return {Font::find(f.font.value_or(""), f.bold.value_or(false), f.italic.value_or(false)),
            std::max(1.0, f.size.value_or(12))};
}
} // namespace

TextField::TextField() : defaultFormat_(baseFormat()) {}

void TextField::set_text(const std::string& value)
{
    text_ = value;
    codePoints_ = decodeUtf8(value);
    // New text takes the default format.
    charFormats_.assign(codePoints_.size(), defaultFormat_);
    invalidate();
}

void TextField::set_wordWrap(bool v)
{
    wordWrap_ = v;
    invalidate();
}
void TextField::set_multiline(bool v)
{
    multiline_ = v;
    invalidate();
}
void TextField::set_autoSize(const std::string& v)
{
    autoSize_ = v;
    invalidate();
}

void TextField::set_defaultTextFormat(const TextFormat& format)
{
    // Starting from the base again drops what an earlier default had set. Characters already in
    // the field keep their formats until set_text.
    defaultFormat_ = baseFormat();
    defaultFormat_.apply(format);
    invalidate();
}

void TextField::setTextFormat(const TextFormat& format, int32_t beginIndex, int32_t endIndex)
{
    // Both indices at most 0: the whole text; only the end at most 0: the one character at the begin.
    const int32_t n = int32_t(codePoints_.size());
    // With five characters, (2, -1) formats [2, 3), (0, 3) formats [0, 3) and (3, 9) is cut to [3,
    // 5). A begin of 5 or more formats nothing.
    int32_t b = 0, e = n;
    if (beginIndex > 0 || endIndex > 0)
    {
        b = std::clamp(beginIndex, 0, n);
        e = std::clamp(endIndex <= 0 ? b + 1 : endIndex, b, n);
    }
    for (int32_t i = b; i < e; ++i)
        charFormats_[size_t(i)].apply(format);
    invalidate();
}

TextFormat TextField::getTextFormat(int32_t beginIndex) const
{
    if (charFormats_.empty())
        return defaultFormat_;
    size_t i = beginIndex < 0 || size_t(beginIndex) >= charFormats_.size() ? 0 : size_t(beginIndex);
    return charFormats_[i];
}

void TextField::layout() const
{
    if (!dirty_)
        return;
    dirty_ = false;
    lines_.clear();
    const bool wrap = wordWrap_;
    const double wrapWidth = width_ - 2 * GUTTER;
    Line line;
    auto finish = [&](Line& l)
    {
        if (l.ascent == 0 && l.descent == 0)
        {
            // An empty line still has the height of its format.
            const TextFormat& f = charFormats_.empty() ? defaultFormat_ : charFormats_.back();
            Metrics m = metricsOf(f);
            l.ascent = m.font ? m.font->face->ascent(m.size) : m.size * 0.8;
            l.descent = m.font ? m.font->face->descent(m.size) : m.size * 0.2;
            l.leading = f.leading.value_or(0);
        }
        lines_.push_back(std::move(l));
        // The caller goes on filling the same Line, so it must start again with no glyphs and zero
        // metrics.
        l = Line();
    };
    size_t lastBreak = 0; // index in line.glyphs just after the last space
    for (size_t i = 0; i < codePoints_.size(); ++i)
    {
        uint32_t cp = codePoints_[i];
        // Break characters never become glyphs. In a single-line field they are dropped, so two
        // words parted only by a break run together.
        if (cp == '\n' || cp == '\r')
        {
            if (multiline_)
            {
                finish(line);
                lastBreak = 0;
            }
            continue;
        }
        const TextFormat& f = charFormats_[i];
        Metrics m = metricsOf(f);
        double adv =
            (m.font ? m.font->face->advance(cp, m.size) : m.size * 0.5) + f.letterSpacing.value_or(0);
        line.ascent = std::max(line.ascent, m.font ? m.font->face->ascent(m.size) : m.size * 0.8);
        line.descent = std::max(line.descent, m.font ? m.font->face->descent(m.size) : m.size * 0.2);
        line.leading = std::max(line.leading, f.leading.value_or(0));
        // A space never starts a wrap, so spaces may hang over the edge. An empty line takes its
        // first glyph however wide it is. At width 100 the limit is 96: a line of 90 wraps before
        // a glyph of 7.
        if (wrap && cp != ' ' && line.width + adv > wrapWidth && !line.glyphs.empty())
        {
            // Move the last word to a new line; a word longer than the line breaks where it must.
            Line next;
            // When "ab cd" overflows at the next letter, lastBreak is 3 and "cd" moves down. With
            // no space in the line nothing moves, and the current character opens the new line.
            size_t cut = lastBreak > 0 ? lastBreak : line.glyphs.size();
            next.glyphs.assign(line.glyphs.begin() + long(cut), line.glyphs.end());
            line.glyphs.resize(cut);
            while (!line.glyphs.empty() && codePoints_.size() && line.glyphs.back().codePoint == ' ')
                line.glyphs.pop_back();
            line.width = line.glyphs.empty() ? 0 : line.glyphs.back().x + line.glyphs.back().advance;
            // Saved before finish() empties `line`. Glyphs don't record their own heights, so the
            // new line starts from the old line's metrics.
            double ascent = line.ascent, descent = line.descent, leading = line.leading;
            finish(line);
            line = std::move(next);
            line.ascent = ascent;
            line.descent = descent;
            line.leading = leading;
            double x = 0;
            for (auto& g : line.glyphs)
            {
                // The moved glyphs still hold positions from the old line and must count from 0
                // again.
                g.x = x;
                x += g.advance;
            }
            line.width = x;
            lastBreak = 0;
        }
        // The text index is stored because skipped breaks and wrapping make a glyph's place in its
        // line differ from its place in charFormats_.
        line.glyphs.push_back({cp, line.width, adv, i});
        line.width += adv;
        if (cp == ' ')
            lastBreak = line.glyphs.size();
    }
    // Runs even for empty text, so there is always at least one line.
    finish(line);

    textWidth_ = 0;
    textHeight_ = 0;
    for (size_t i = 0; i < lines_.size(); ++i)
    {
        Line& l = lines_[i];
        double trimmed = l.width;
        for (auto it = l.glyphs.rbegin(); it != l.glyphs.rend() && it->codePoint == ' '; ++it)
            trimmed -= it->advance;
        textWidth_ = std::max(textWidth_, trimmed);
        // Leading counts only between lines: two lines of 13 with leading 2 make 28.
        textHeight_ += l.ascent + l.descent + (i + 1 < lines_.size() ? l.leading : 0);
    }
    if (codePoints_.empty())
        textHeight_ = 0;
    // Auto-sizing fits the width only when wrapping is off; a wrapped field keeps its set width
    // and fits just its height.
    autoWidth_ = autoSize_ != TextFieldAutoSize::NONE && !wrap ? textWidth_ + 2 * GUTTER : width_;
    autoHeight_ = autoSize_ != TextFieldAutoSize::NONE ? textHeight_ + 2 * GUTTER : height_;
    autoX_ = 0;
    for (auto& l : lines_)
    {
        // The format of a line's first glyph aligns the whole line; a line without glyphs uses the
        // first character's format.
        const TextFormat& f = charFormats_.empty()
                                  ? defaultFormat_
                                  : charFormats_[l.glyphs.empty() ? 0 : l.glyphs.front().formatIndex];
        const int32_t align = f.align.value_or(TextFormatAlign::LEFT);
        // In a box 100 wide, a line of 60 leaves 36: centred it starts at 20, right-aligned at 38.
        // JUSTIFY is placed like LEFT.
        double room = autoWidth_ - 2 * GUTTER - l.width;
        const bool right = align == TextFormatAlign::RIGHT || align == TextFormatAlign::END;
        l.x = GUTTER + (align == TextFormatAlign::CENTER ? room / 2 : right ? room : 0);
    }
}

double TextField::get_width() const
{
    layout();
    return autoWidth_ * scaleX;
}
void TextField::set_width(double v)
{
    // A NaN, infinite or negative width is ignored and the old one stays.
    if (std::isfinite(v) && v >= 0)
        width_ = v;
    invalidate();
}
double TextField::get_height() const
{
    layout();
    return autoHeight_ * scaleY;
}
void TextField::set_height(double v)
{
    if (std::isfinite(v) && v >= 0)
        height_ = v;
    invalidate();
}
double TextField::get_textWidth() const
{
    layout();
    return textWidth_;
}
double TextField::get_textHeight() const
{
    layout();
    return textHeight_;
}
int32_t TextField::get_numLines() const
{
    layout();
    return int32_t(lines_.size());
}

TextLineMetrics TextField::getLineMetrics(int32_t lineIndex) const
{
    layout();
    if (lineIndex < 0 || size_t(lineIndex) >= lines_.size())
        throw rt::Error("The supplied index is out of bounds.");
    const Line& l = lines_[size_t(lineIndex)];
    // The height here includes leading even for the last line, unlike the field's text height.
    return {l.x, l.width, l.ascent + l.descent + l.leading, l.ascent, l.descent, l.leading};
}

std::shared_ptr<BitmapData> TextField::bitmapContent() const
{
    layout();
    int w = std::clamp(int(std::ceil(autoWidth_)), 1, BitmapData::MAX_SIDE);
    int h = std::clamp(int(std::ceil(autoHeight_)), 1, BitmapData::MAX_SIDE);
    // contentVersion_ starts at 1 and renderedVersion_ at 0, and each change raises the first, so
    // equal versions mean the pixels are current.
    if (rendered_ && renderedVersion_ == contentVersion_ && rendered_->width() == w &&
        rendered_->height() == h)
        return rendered_;
    rendered_ = BitmapData::create(w, h, true, 0);
    renderedVersion_ = contentVersion_;
    uint32_t* px = rendered_->mutableData();
    double y = GUTTER;
    for (auto& l : lines_)
    {
        double baseline = y + l.ascent;
        for (auto& g : l.glyphs)
        {
            const TextFormat& f = charFormats_[g.formatIndex];
            Metrics m = metricsOf(f);
            if (!m.font)
                continue;
            uint32_t rgb = f.color.value_or(0) & 0xFFFFFF;
            m.font->face->render(g.codePoint, m.size, l.x + g.x, baseline,
                                 [&](int x, int yy, int cov)
                                 {
                                     if (x < 0 || yy < 0 || x >= w || yy >= h)
                                         return;
                                     uint32_t& d = px[size_t(yy) * w + x];
                                     // Where glyphs overlap, the larger coverage stays but the
                                     // later glyph's colour wins: 80 drawn over 200 keeps 200.
                                     uint32_t a = std::max(d >> 24, uint32_t(cov));
                                     d = (a << 24) | rgb;
                                 });
        }
        y += l.ascent + l.descent + l.leading;
        // Lines are stacked downwards, so once one starts below the bitmap the rest would be
        // clipped too.
        if (y > h)
            break;
    }
    rendered_->markChanged();
    return rendered_;
}

} // namespace displaykit
