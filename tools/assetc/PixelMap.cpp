/*
 * Turns a text drawing into an Image, one character per pixel. A single pass over the lines stores
 * size, fill, palette and pixel blocks, and only then does render() turn characters into colours.
 * Size and palette may therefore come after the blocks that depend on them, and stored rows keep
 * their line numbers so that late errors still point at the right place. Where blocks overlap, the
 * later one wins.
 */
#include "tools/assetc/PixelMap.h"

#include "tools/assetc/CompileError.h"

#include <map>
#include <sstream>
#include <vector>

namespace assetc
{

namespace
{

constexpr int kMaxSide = 8192;

struct Row
{
    int line;
    std::string text;
};

struct Block
{
    int line;
    int x = 0;
    int y = 0;
    std::vector<Row> rows;
};

struct PaletteEntry
{
    uint32_t argb;
    int line; // 0 for the built-in transparent '.'
};

// Takes off a trailing '\r' as well, and turns a line of blanks into an empty one, which is what
// closes a pixel block. Leading blanks stay, since they shift the columns of a row.
std::string stripRight(const std::string& s)
{
    size_t end = s.find_last_not_of(" \t\r\n");
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// Everything from the first '#' on is a comment, so colours are written as bare hex: "a FF0000 #
// red" yields the two words "a" and "FF0000".
std::vector<std::string> words(const std::string& line)
{
    std::string body = line;
    size_t hash = body.find('#');
    if (hash != std::string::npos)
        body.erase(hash);
    std::istringstream in(body);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Takes digits only, so a sign is refused and the result is never negative. Nine digits reach at
// most 999999999, which fits a 32-bit int, so stoi cannot overflow. `value` is unchanged on
// failure.
bool parseInt(const std::string& text, int& value)
{
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    value = std::stoi(text);
    return true;
}

class Parser
{
public:
    Parser(const std::string& fileName) : file_(fileName) { palette_['.'] = {0u, 0}; }

    Image parse(const std::string& text)
    {
        std::istringstream in(text);
        std::string raw;
        int lineNo = 0;
        // The block now taking rows, or null between blocks. It points into blocks_, which grows
        // only while no block is open, so the pointer is never left dangling.
        Block* open = nullptr;
        bool inPalette = false;
        while (std::getline(in, raw))
        {
            ++lineNo;
            std::string line = stripRight(raw);
            size_t first = line.find_first_not_of(" \t");
            bool comment = first != std::string::npos && line[first] == '#';
            // Inside a block the keywords have no meaning: "size 4 4" would be stored as a row.
            // Comment lines are skipped without closing the block; an empty line or the end of the
            // text closes it.
            if (open)
            {
                if (line.empty())
                {
                    open = nullptr;
                    continue;
                }
                if (!comment)
                    open->rows.push_back({lineNo, line});
                continue;
            }
            if (comment || line.empty())
                continue;
            std::vector<std::string> w = words(line);
            const std::string& key = w[0];
            if (key == "size")
                readSize(w, lineNo);
            else if (key == "fill")
                readFill(w, lineNo);
            else if (key == "palette")
            {
                expectCount(w, 1, lineNo, "palette");
                inPalette = true;
            }
            else if (key == "pixels")
            {
                // A block ends the palette section, so colours listed after it need a new
                // "palette" line.
                inPalette = false;
                blocks_.push_back(readBlockHeader(w, lineNo));
                open = &blocks_.back();
            }
            else if (inPalette && key.size() == 1 && w.size() == 2)
                readColor(w, lineNo);
            else
                fail(lineNo, "unexpected line '" + line + "'");
        }
        return render();
    }

private:
    [[noreturn]] void fail(int line, const std::string& text) const { throw CompileError(file_, line, text); }

    void expectCount(const std::vector<std::string>& w, size_t n, int line, const char* usage) const
    {
        if (w.size() != n)
            fail(line, std::string("expected '") + usage + "'");
    }

    void readSize(const std::vector<std::string>& w, int line)
    {
        expectCount(w, 3, line, "size <width> <height>");
        if (sizeLine_)
            fail(line, "size given twice (first on line " + std::to_string(sizeLine_) + ")");
        if (!parseInt(w[1], width_) || !parseInt(w[2], height_) || width_ < 1 || height_ < 1 ||
            width_ > kMaxSide || height_ > kMaxSide)
            fail(line, "size must be two whole numbers from 1 to " + std::to_string(kMaxSide));
        sizeLine_ = line;
    }

    void readFill(const std::vector<std::string>& w, int line)
    {
        expectCount(w, 2, line, "fill <colour character>");
        if (w[1].size() != 1)
            fail(line, "fill takes one colour character");
        // Kept as a character and looked up in render(), so the fill may name a colour defined
        // further down. A later "fill" replaces this one.
        fill_ = w[1][0];
        fillLine_ = line;
    }

    void readColor(const std::vector<std::string>& w, int line)
    {
        char c = w[0][0];
        // Bytes of multi-byte characters fall outside this range as well, so a colour is always a
        // single ASCII character.
        if (c < '!' || c > '~')
            fail(line, "colour character must be printable and not a space");
        auto found = palette_.find(c);
        if (found != palette_.end() && found->second.line > 0)
            fail(line, std::string("colour '") + c + "' defined twice (first on line " +
                           std::to_string(found->second.line) + ")");
        uint32_t argb = 0;
        if (!parseColor(w[1], argb))
            fail(line, "colour must be AARRGGBB or RRGGBB hex, got '" + w[1] + "'");
        palette_[c] = {argb, line};
    }

    Block readBlockHeader(const std::vector<std::string>& w, int line) const
    {
        Block block;
        block.line = line;
        // A bare "pixels" leaves the block at 0 0, the defaults of Block.
        if (w.size() == 1)
            return block;
        if (w.size() != 4 || w[1] != "at" || !parseInt(w[2], block.x) || !parseInt(w[3], block.y))
            fail(line, "expected 'pixels' or 'pixels at <x> <y>'");
        return block;
    }

    // `column` is zero-based, and the message adds 1.
    uint32_t color(char c, int line, size_t column) const
    {
        auto found = palette_.find(c);
        if (found == palette_.end())
            fail(line, std::string("unknown colour '") + c + "' at column " + std::to_string(column + 1));
        return found->second.argb;
    }

    Image render() const
    {
        if (!sizeLine_)
            fail(0, "missing 'size <width> <height>'");
        // Column 5 is where the character stands in "fill c". Without a fill line the picture
        // starts fully transparent.
        Image image(width_, height_, fillLine_ ? color(fill_, fillLine_, 5) : 0u);
        for (const Block& block : blocks_)
            draw(block, image);
        return image;
    }

    void draw(const Block& block, Image& image) const
    {
        if (block.rows.empty())
            fail(block.line, "pixels block has no rows");
        // The first row sets the width for its block. Trailing blanks were already stripped, so
        // they do not count.
        const size_t w = block.rows[0].text.size();
        for (const Row& row : block.rows)
            if (row.text.size() != w)
                fail(row.line, "row is " + std::to_string(row.text.size()) + " pixels wide, expected " +
                                   std::to_string(w) + " like the block's first row");
        const int h = static_cast<int>(block.rows.size());
        // Image::set() does not check bounds, so the whole block is checked before drawing. In a
        // picture 10 wide, a block 4 wide fits at x 6 (6 + 4 = 10) but not at x 7. x and y cannot
        // be negative, so the far edges are enough.
        if (block.x + static_cast<long>(w) > width_ || block.y + h > height_)
            fail(block.line, "pixels block of " + std::to_string(w) + "x" + std::to_string(h) + " at " +
                                 std::to_string(block.x) + " " + std::to_string(block.y) + " does not fit the " +
                                 std::to_string(width_) + "x" + std::to_string(height_) + " picture");
        for (int y = 0; y < h; ++y)
        {
            const Row& row = block.rows[static_cast<size_t>(y)];
            // Each character overwrites its pixel, with no blending: a transparent '.' erases what
            // the fill or an earlier block put there.
            for (size_t x = 0; x < w; ++x)
                image.set(block.x + static_cast<int>(x), block.y + y, color(row.text[x], row.line, x));
        }
    }

    std::string file_;
    int width_ = 0;
    int height_ = 0;
    // Doubles as the "size was given" flag, since real lines count from 1; fillLine_ works the
    // same way.
    int sizeLine_ = 0;
    char fill_ = '.';
    int fillLine_ = 0;
    std::map<char, PaletteEntry> palette_;
    std::vector<Block> blocks_;
};

} // namespace

Image parsePixelMap(const std::string& text, const std::string& fileName)
{
    return Parser(fileName).parse(text);
}

} // namespace assetc
