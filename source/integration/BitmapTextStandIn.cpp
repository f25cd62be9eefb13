#include "source/integration/BitmapTextStandIn.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/utils/Assets.h"
#include "runtime/Regex.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace
{
std::map<std::string, std::shared_ptr<BitmapFontStandIn>>& fontCache()
{
    static std::map<std::string, std::shared_ptr<BitmapFontStandIn>> cache;
    return cache;
}

int32_t attribute(const std::string& element, const char* name)
{
    const std::string key = std::string(" ") + name + "=\"";
    const size_t at = element.find(key);
    if (at == std::string::npos)
        return 0;
    return static_cast<int32_t>(std::strtol(element.c_str() + at + key.size(), nullptr, 10));
}

std::vector<std::string> splitLines(const std::string& text, bool multiLine)
{
    std::vector<std::string> lines;
    if (!multiLine)
        return {text};
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line, '\n'))
        lines.push_back(line);
    if (lines.empty())
        lines.emplace_back();
    return lines;
}
} // namespace

std::shared_ptr<BitmapFontStandIn> BitmapFontStandIn::fromAngelCode(const std::string& imageAsset,
                                                                    const std::string& xmlAsset)
{
    auto& cache = fontCache();
    if (auto found = cache.find(imageAsset); found != cache.end())
        return found->second;
    auto font = std::make_shared<BitmapFontStandIn>();
    font->image = displaykit::Assets::getBitmapData(imageAsset);
    const std::string xml = displaykit::Assets::getText(xmlAsset).value_or("");
    static const rt::Regex common("<common[^>]*>");
    if (auto m = common.search(xml))
        font->lineHeight = attribute(*m->group(0), "lineHeight");
    static const rt::Regex chars("<char [^>]*>");
    for (const auto& m : chars.searchAll(xml))
    {
        const std::string& e = *m.group(0);
        Glyph g{attribute(e, "x"),       attribute(e, "y"),       attribute(e, "width"),
                attribute(e, "height"),  attribute(e, "xoffset"), attribute(e, "yoffset"),
                attribute(e, "xadvance")};
        font->glyphs[static_cast<uint32_t>(attribute(e, "id"))] = g;
    }
    cache[imageAsset] = font;
    return font;
}

void BitmapFontStandIn::clearCache()
{
    fontCache().clear();
}

BitmapTextStandIn::BitmapTextStandIn(std::shared_ptr<BitmapFontStandIn> font) : font_(std::move(font)) {}

std::string BitmapTextStandIn::set_text(const std::string& value)
{
    if (value != text_)
    {
        text_ = value;
        pending_ = true;
    }
    return text_;
}

int32_t BitmapTextStandIn::lineWidth(const std::string& line) const
{
    int32_t w = 0;
    if (!font_)
        return 0;
    for (unsigned char c : line)
        if (auto g = font_->glyphs.find(c); g != font_->glyphs.end())
            w += g->second.xadvance;
    return w;
}

double BitmapTextStandIn::get_width() const
{
    if (!autoSize)
        return fieldWidth;
    int32_t widest = 0;
    for (const auto& line : splitLines(text_, multiLine))
        widest = std::max(widest, lineWidth(line));
    return widest + 2 * static_cast<int32_t>(borderSize) + 2 * padding;
}

double BitmapTextStandIn::get_height() const
{
    const auto lines = static_cast<int32_t>(splitLines(text_, multiLine).size());
    return lines * (font_ ? font_->lineHeight : 0) + 2 * static_cast<int32_t>(borderSize) + 2 * padding;
}

void BitmapTextStandIn::render()
{
    pending_ = false;
    const int32_t w = std::max(1, static_cast<int32_t>(get_width()));
    const int32_t h = std::max(1, static_cast<int32_t>(get_height()));
    auto pixels = get_pixels();
    if (!pixels || pixels->width() != w || pixels->height() != h)
    {
        makeGraphic(w, h, 0x00000000, true, std::string("bitmaptext"));
        pixels = get_pixels();
    }
    if (!pixels)
        return;
    std::vector<uint8_t> mask(static_cast<size_t>(w * h), 0);
    const int32_t border = static_cast<int32_t>(borderSize);
    const auto lines = splitLines(text_, multiLine);
    for (size_t i = 0; i < lines.size() && font_ && font_->image; ++i)
    {
        const int32_t lw = lineWidth(lines[i]);
        // The border margin lies at the right and bottom of the box.
        int32_t penX = padding;
        if (alignment == "center")
            penX = (w - 2 * border - lw) / 2;
        else if (alignment == "right")
            penX = w - lw - 2 * border - padding;
        const int32_t penY = padding + static_cast<int32_t>(i) * font_->lineHeight;
        for (unsigned char c : lines[i])
        {
            auto found = font_->glyphs.find(c);
            if (found == font_->glyphs.end())
                continue;
            const BitmapFontStandIn::Glyph& g = found->second;
            for (int32_t gy = 0; gy < g.height; ++gy)
                for (int32_t gx = 0; gx < g.width; ++gx)
                {
                    const int32_t dx = penX + g.xoffset + gx, dy = penY + g.yoffset + gy;
                    if (dx < 0 || dy < 0 || dx >= w || dy >= h)
                        continue;
                    if ((font_->image->getPixel32(g.x + gx, g.y + gy) >> 24) > 0x7F)
                        mask[static_cast<size_t>(dy * w + dx)] = 1;
                }
            penX += g.xadvance;
        }
    }
    pixels->fillRect(displaykit::Rectangle(0, 0, w, h), 0x00000000);
    auto paintBorder = [&](int32_t ox, int32_t oy)
    {
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
            {
                const int32_t sx = x - ox, sy = y - oy;
                if (sx >= 0 && sy >= 0 && sx < w && sy < h && mask[static_cast<size_t>(sy * w + sx)])
                    pixels->setPixel32(x, y, borderColor);
            }
    };
    if (borderStyle == pxl::PxTextBorderStyle::SHADOW)
        paintBorder(border, border);
    else if (borderStyle != pxl::PxTextBorderStyle::NONE)
        for (int32_t oy = -border; oy <= border; ++oy)
            for (int32_t ox = -border; ox <= border; ++ox)
                if (ox != 0 || oy != 0)
                    paintBorder(ox, oy);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (mask[static_cast<size_t>(y * w + x)])
                pixels->setPixel32(x, y, 0xFFFFFFFF);
    dirty = true;
}

void BitmapTextStandIn::draw()
{
    if (pending_)
        render();
    pxl::PxSprite::draw();
}
