#include "tools/assetc/ContactSheet.h"

#include "tools/assetc/SourceCompiler.h"
#include "tools/assetc/TinyFont.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace fs = std::filesystem;

namespace assetc
{

namespace
{

constexpr int kPad = 8;
constexpr int kLabelScale = 2;
constexpr uint32_t kBackground = 0xFF1C1C22;
constexpr uint32_t kLabelColor = 0xFFE8E8E8;

uint32_t blendOver(uint32_t dst, uint32_t src)
{
    uint32_t a = src >> 24;
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
    {
        uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

void drawItem(Image& sheet, const SheetItem& item, int x, int y, int scale)
{
    for (int py = 0; py < item.image.height * scale; ++py)
        for (int px = 0; px < item.image.width * scale; ++px)
        {
            uint32_t checker = ((px / 8 + py / 8) % 2) ? 0xFF3A3A42 : 0xFF2C2C34;
            sheet.set(x + px, y + py, blendOver(checker, item.image.at(px / scale, py / scale)));
        }
    TinyFont::draw(sheet, item.label, x, y + item.image.height * scale + 4, kLabelScale, kLabelColor);
}

bool isPictureSource(const std::string& name)
{
    return assetTypeOf(outputNameOf(name)) == "IMAGE";
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

Image makeContactSheet(const std::vector<SheetItem>& items, int scale, int maxWidth)
{
    const int labelHeight = TinyFont::kGlyphHeight * kLabelScale + 4;
    struct Cell
    {
        int x, y;
    };
    std::vector<Cell> cells;
    int x = kPad, y = kPad, rowHeight = 0, width = kPad, height = kPad;
    for (const SheetItem& item : items)
    {
        int w = std::max(item.image.width * scale, TinyFont::measure(item.label, kLabelScale));
        int h = item.image.height * scale + labelHeight;
        if (x > kPad && x + w + kPad > maxWidth)
        {
            x = kPad;
            y += rowHeight + kPad;
            rowHeight = 0;
        }
        cells.push_back({x, y});
        x += w + kPad;
        rowHeight = std::max(rowHeight, h);
        width = std::max(width, x);
        height = std::max(height, y + h + kPad);
    }
    Image sheet(width, height, kBackground);
    for (size_t i = 0; i < items.size(); ++i)
        drawItem(sheet, items[i], cells[i].x, cells[i].y, scale);
    return sheet;
}

bool writeContactSheet(const std::string& outPath, const std::vector<std::string>& inputs, std::ostream& err)
{
    std::vector<std::pair<std::string, fs::path>> sources; // label, file
    for (const std::string& input : inputs)
    {
        if (fs::is_directory(input))
        {
            std::vector<fs::path> found;
            for (const auto& item : fs::recursive_directory_iterator(input))
                if (item.is_regular_file() && isPictureSource(item.path().filename().string()))
                    found.push_back(item.path());
            std::sort(found.begin(), found.end());
            for (const fs::path& f : found)
                sources.emplace_back(outputNameOf(f.generic_string()), f);
        }
        else
            sources.emplace_back(outputNameOf(fs::path(input).generic_string()), input);
    }
    bool ok = true;
    std::vector<SheetItem> items;
    for (const auto& [label, file] : sources)
    {
        try
        {
            if (!isPictureSource(file.filename().string()))
                throw std::runtime_error(file.string() + ": not a picture source");
            if (!fs::is_regular_file(file))
                throw std::runtime_error(file.string() + ": no such file");
            std::string bytes = compileSource(file.filename().string(), readFile(file), file.string());
            items.push_back({label, decodePng(bytes)});
        }
        catch (const std::exception& e)
        {
            err << e.what() << "\n";
            ok = false;
        }
    }
    if (!ok)
        return false;
    std::string png = encodePng(makeContactSheet(items));
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    if (!out)
    {
        err << outPath << ": cannot write\n";
        return false;
    }
    return true;
}

} // namespace assetc
