/*
 * Draws labelled, magnified pictures onto one or more sheet pages and writes them as PNG files.
 * Sources are gathered from files and folders, compiled to PNG bytes and decoded into items.
 * Layout then runs first and settles each item's page and position along with every page's size,
 * so the pages can be created at their final size before anything is drawn. Nothing is written
 * unless all inputs compiled.
 */
#include "tools/assetc/ContactSheet.h"

#include "tools/assetc/SourceCompiler.h"
#include "tools/assetc/TinyFont.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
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

// Puts `src` over an opaque `dst`, so the result is opaque too. Adding 127 rounds the division to
// nearest: alpha 0 returns `dst` unchanged and alpha 255 gives the colour of `src`.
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
            // The squares are 8 sheet pixels wide whatever the scale, while the picture is
            // magnified by repeating pixels: at scale 4, source column 3 fills columns 12 to 15.
            uint32_t checker = ((px / 8 + py / 8) % 2) ? 0xFF3A3A42 : 0xFF2C2C34;
            sheet.set(x + px, y + py, blendOver(checker, item.image.at(px / scale, py / scale)));
        }
    TinyFont::draw(sheet, item.label, x, y + item.image.height * scale + 4, kLabelScale, kLabelColor);
}

// Judges by the name alone, through the type of the output it would compile to, so no file is
// opened.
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

namespace
{
struct Cell
{
    size_t page;
    int x, y;
};

// Places the items row by row, starting a new page where the next row would pass maxHeight; sizes
// holds each page's width and height.
std::vector<Cell> layOut(const std::vector<SheetItem>& items, int scale, int maxWidth, int maxHeight,
                         std::vector<std::pair<int, int>>& sizes)
{
    const int labelHeight = TinyFont::kGlyphHeight * kLabelScale + 4;
    std::vector<Cell> cells;
    // There is one page from the start, so callers can rely on a first page even without items.
    sizes.assign(1, {kPad, kPad});
    int x = kPad, y = kPad, rowHeight = 0;
    for (const SheetItem& item : items)
    {
        // A label wider than its picture sets the cell width, so it does not run into the next
        // cell.
        int w = std::max(item.image.width * scale, TinyFont::measure(item.label, kLabelScale));
        int h = item.image.height * scale + labelHeight;
        // At scale 4 and width 1024, pictures 64 wide with short labels take 256 each and start at
        // 8, 272 and 536; a fourth at 800 would need 1064, so it wraps. The x > kPad test lets an
        // item too wide for the page stay at the start of its row.
        if (x > kPad && x + w + kPad > maxWidth)
        {
            x = kPad;
            y += rowHeight + kPad;
            rowHeight = 0;
        }
        // Tested after the row wrap, since that changes y. An item too tall for the limit stays
        // where it is when it is already in the first row, and the page grows to hold it.
        if (y > kPad && y + h + kPad > maxHeight)
        {
            sizes.push_back({kPad, kPad});
            x = kPad;
            y = kPad;
            rowHeight = 0;
        }
        cells.push_back({sizes.size() - 1, x, y});
        x += w + kPad;
        rowHeight = std::max(rowHeight, h);
        // x already includes the padding on the right, so the page is just wide enough for its
        // longest row.
        sizes.back().first = std::max(sizes.back().first, x);
        sizes.back().second = std::max(sizes.back().second, y + h + kPad);
    }
    return cells;
}
} // namespace

Image makeContactSheet(const std::vector<SheetItem>& items, int scale, int maxWidth)
{
    // With no real limit on the height, the layout keeps everything on a single page.
    std::vector<Image> pages = makeContactSheetPages(items, scale, maxWidth, std::numeric_limits<int>::max());
    return std::move(pages.front());
}

std::vector<Image> makeContactSheetPages(const std::vector<SheetItem>& items, int scale, int maxWidth,
                                         int maxHeight)
{
    std::vector<std::pair<int, int>> sizes;
    std::vector<Cell> cells = layOut(items, scale, maxWidth, maxHeight, sizes);
    std::vector<Image> pages;
    for (auto [w, h] : sizes)
        pages.emplace_back(w, h, kBackground);
    // layOut returns one cell per item in the same order, so the index matches both lists.
    for (size_t i = 0; i < items.size(); ++i)
        drawItem(pages[cells[i].page], items[i], cells[i].x, cells[i].y, scale);
    return pages;
}

std::string contactSheetPagePath(const std::string& outPath, size_t page)
{
    if (page <= 1)
        return outPath;
    fs::path p(outPath);
    fs::path name = p.stem();
    // += on a path joins without a separator, which keeps stem, number and extension in one file
    // name.
    name += "-" + std::to_string(page);
    name += p.extension();
    return (p.parent_path() / name).string();
}

bool writeContactSheet(const std::string& outPath, const std::vector<std::string>& inputs, std::ostream& err,
                       size_t* pages)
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
            // Directory iteration has no defined order; sorting keeps the sheet the same from run
            // to run.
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
        // Caught per source, so one bad file does not hide the faults of those after it.
        try
        {
            // Files found in folders were filtered already; this catches inputs named directly.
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
    std::vector<Image> sheet = makeContactSheetPages(items);
    for (size_t page = 1; page <= sheet.size(); ++page)
    {
        const std::string path = contactSheetPagePath(outPath, page);
        std::string png = encodePng(sheet[page - 1]);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
        if (!out)
        {
            err << path << ": cannot write\n";
            return false;
        }
    }
    // Pages of an earlier, longer sheet would otherwise stay beside the new ones.
    std::error_code ec;
    // Stops at the first number that cannot be removed: with 2 new pages and 5 old ones it deletes
    // 3, 4 and 5 and ends at 6. The error code form keeps a failed removal from throwing.
    for (size_t page = sheet.size() + 1; fs::remove(contactSheetPagePath(outPath, page), ec); ++page)
    {
    }
    if (pages)
        *pages = sheet.size();
    return true;
}

} // namespace assetc
