/*
 * Turns the text of a pixel glyph table into named sets of drawings, and holds the UTF-8 and file
 * helpers that go with it. The text is split into lines, then one forward pass acts on each line
 * by its first word: settings change the newest set, and a "chars" line consumes the drawing rows
 * below it. Because the pass never looks ahead, a set must be opened before its settings, a height
 * given before a block, and a glyph drawn before its offset or atlas place. A fault in the layout
 * ends the parse at once with a CompileError that carries the line.
 */
#include "tools/assetc/GlyphTable.h"

#include "tools/assetc/CompileError.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace assetc
{

namespace
{

std::vector<std::string> splitBlanks(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

// std::stoi stops at the first character it cannot use, so the count it consumed is compared with
// the word's length: "12px" converts to 12 but uses 2 of 4 characters and is refused. Words that
// are no number or do not fit an int make stoi throw, which ends in the same CompileError. A sign
// is accepted, as offsets may be negative.
int toInt(const std::string& word, const std::string& file, int line)
{
    try
    {
        size_t used = 0;
        int value = std::stoi(word, &used);
        if (used == word.size())
            return value;
    }
    catch (const std::exception&)
    {
    }
    throw CompileError(file, line, "expected a whole number, got '" + word + "'");
}

// Reads the settings and blocks of one table, line by line.
class Parser
{
public:
    Parser(const std::string& text, const std::string& file) : file_(file)
    {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
        {
            // getline splits at '\n' only, so a file with CRLF line ends leaves a '\r' here. Kept,
            // it would count as one more character of a "chars" line.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines_.push_back(line);
        }
    }

    // Shares next_ with block(), which moves it past the rows it reads, so the loop resumes on the
    // line after the drawings. The result is moved out of table_, so a Parser serves one run.
    GlyphTable run()
    {
        while (next_ < lines_.size())
        {
            int lineNo = static_cast<int>(next_) + 1;
            std::string line = lines_[next_++];
            // A ';' marks a comment only in the first column. Lines of nothing but blanks are
            // dropped too, which guarantees that words[0] exists below.
            if (line.empty() || line[0] == ';' || splitBlanks(line).empty())
                continue;
            // Matched on the raw line, because the characters after "chars " are taken unsplit:
            // "chars a b" declares three glyphs, 'a', a space and 'b'. Trailing blanks count as
            // well.
            if (line.rfind("chars ", 0) == 0)
            {
                block(line.substr(6), lineNo);
                continue;
            }
            std::vector<std::string> words = splitBlanks(line);
            const std::string& key = words[0];
            if (key == "set" && words.size() == 2)
            {
                for (const GlyphSet& s : table_.sets)
                    if (s.name == words[1])
                        throw CompileError(file_, lineNo, "set '" + words[1] + "' is defined twice");
                table_.sets.push_back({});
                table_.sets.back().name = words[1];
                // Trimming and block height belong to one set, so a new set has to state its own
                // height before its first block.
                trimRows_ = false;
                height_ = 0;
                continue;
            }
            // Fetched anew for each line, since opening a set can move the earlier ones in memory.
            // It also means that any other setting before the first "set" is reported as a missing
            // set, even if its word is unknown.
            GlyphSet& set = current(lineNo);
            if (key == "height" && words.size() == 2)
                height_ = setHeight(set, toInt(words[1], file_, lineNo), lineNo);
            else if (key == "baseline" && words.size() == 2)
                set.baseline = toInt(words[1], file_, lineNo);
            else if (key == "trim" && words.size() == 2 && (words[1] == "rows" || words[1] == "none"))
                trimRows_ = words[1] == "rows";
            else if (key == "offset" && words.size() == 4)
            {
                // The offsets replace what trim() stored rather than add to it: a glyph that lost
                // 2 blank rows at the top has yOffset 2, and "offset A 0 0" sets it back to 0.
                Glyph& g = glyph(set, words[1], lineNo);
                g.xOffset = toInt(words[2], file_, lineNo);
                g.yOffset = toInt(words[3], file_, lineNo);
            }
            else if (key == "at" && words.size() == 4)
            {
                Glyph& g = glyph(set, words[1], lineNo);
                g.placed = true;
                g.atX = toInt(words[2], file_, lineNo);
                g.atY = toInt(words[3], file_, lineNo);
                if (g.atX < 0 || g.atY < 0)
                    throw CompileError(file_, lineNo, "an atlas place cannot be negative");
            }
            else
                throw CompileError(file_, lineNo, "unknown line '" + line + "'");
        }
        return std::move(table_);
    }

private:
    GlyphSet& current(int lineNo)
    {
        if (table_.sets.empty())
            throw CompileError(file_, lineNo, "expected 'set NAME' first");
        return table_.sets.back();
    }

    // The set keeps the largest height seen, while the returned value rules the blocks that
    // follow. After "height 9" and then "height 5", blocks have 5 rows and set.height stays 9.
    int setHeight(GlyphSet& set, int height, int lineNo)
    {
        if (height < 1 || height > 64)
            throw CompileError(file_, lineNo, "height must be 1 to 64");
        set.height = std::max(set.height, height);
        return height;
    }

    // Searches the current set only. The name is decoded first, so a character of several bytes
    // still counts as one. The reference holds until the next glyph is added to the set.
    Glyph& glyph(GlyphSet& set, const std::string& name, int lineNo)
    {
        std::vector<char32_t> codes = decodeUtf8(name);
        if (codes.size() != 1)
            throw CompileError(file_, lineNo, "expected one character, got '" + name + "'");
        for (Glyph& g : set.glyphs)
            if (g.code == codes[0])
                return g;
        throw CompileError(file_, lineNo, "no glyph '" + name + "' drawn yet in set '" + set.name + "'");
    }

    // Drawings stand side by side, one blank-separated token per character in each row, so all
    // glyphs of the block fill up in parallel. With height 2, "chars AB" and the rows "## .#" and
    // "#. ##", A gets the bits 1,1,1,0 and B gets 0,1,1,1.
    void block(const std::string& chars, int lineNo)
    {
        GlyphSet& set = current(lineNo);
        // Zero means that no height was given since the set was opened, as setHeight() refuses
        // anything below 1.
        if (height_ == 0)
            throw CompileError(file_, lineNo, "expected 'height H' before the first block");
        std::vector<char32_t> codes = decodeUtf8(chars);
        if (codes.empty())
            throw CompileError(file_, lineNo, "a block needs at least one character");
        std::vector<Glyph> drawn(codes.size());
        for (int row = 0; row < height_; ++row)
        {
            int rowLine = static_cast<int>(next_) + 1;
            if (next_ >= lines_.size())
                throw CompileError(file_, rowLine, "the block ends after " + std::to_string(row) + " rows");
            // Nothing is skipped inside a block: an empty line gives 0 tokens and fails the count,
            // so the rows must follow each other directly.
            std::vector<std::string> tokens = splitBlanks(lines_[next_++]);
            if (tokens.size() != codes.size())
                throw CompileError(file_, rowLine,
                                   "expected " + std::to_string(codes.size()) + " drawings, got " +
                                       std::to_string(tokens.size()));
            for (size_t i = 0; i < codes.size(); ++i)
            {
                Glyph& g = drawn[i];
                // The first row fixes the width of each drawing. Glyphs of one block may differ in
                // width, but the rows of one glyph may not.
                if (row == 0)
                    g.width = static_cast<int>(tokens[i].size());
                if (static_cast<int>(tokens[i].size()) != g.width)
                    throw CompileError(file_, rowLine, "drawing " + std::to_string(i + 1) + " changes width");
                for (char c : tokens[i])
                {
                    if (c != '#' && c != '.')
                        throw CompileError(file_, rowLine, std::string("unexpected pixel '") + c + "'");
                    g.bits.push_back(c == '#');
                }
            }
        }
        for (size_t i = 0; i < codes.size(); ++i)
        {
            Glyph& g = drawn[i];
            g.code = codes[i];
            g.height = height_;
            // The set grows within this loop, so this catches a character repeated in the same
            // "chars" line as well as one from an earlier block.
            if (set.find(g.code))
                throw CompileError(file_, lineNo, "glyph '" + encodeUtf8(g.code) + "' is drawn twice");
            if (trimRows_)
                trim(g);
            set.glyphs.push_back(std::move(g));
        }
    }

    // Cuts blank rows at the top and bottom, and raises yOffset by the rows cut at the top so the
    // ink stays at its place in the line. A 5-row drawing with ink in rows 1 to 3 ends with top 1,
    // bottom 4, height 3 and yOffset 1. A wholly blank drawing keeps its width but ends with
    // height 0 and no bits.
    static void trim(Glyph& g)
    {
        auto blank = [&](int row)
        {
            for (int x = 0; x < g.width; ++x)
                if (g.pixel(x, row))
                    return false;
            return true;
        };
        int top = 0, bottom = g.height;
        while (top < bottom && blank(top))
            ++top;
        while (bottom > top && blank(bottom - 1))
            --bottom;
        std::vector<bool> bits(g.bits.begin() + top * g.width, g.bits.begin() + bottom * g.width);
        g.bits = std::move(bits);
        g.yOffset += top;
        g.height = bottom - top;
    }

    std::string file_;
    std::vector<std::string> lines_;
    // Zero-based index of the next unread line; messages add 1.
    size_t next_ = 0;
    GlyphTable table_;
    int height_ = 0;
    bool trimRows_ = false;
};

} // namespace

// The pointer leads into `glyphs`, so adding a glyph can invalidate it. Null means the set does
// not draw the character.
const Glyph* GlyphSet::find(char32_t code) const
{
    for (const Glyph& g : glyphs)
        if (g.code == code)
            return &g;
    return nullptr;
}

GlyphTable GlyphTable::parse(const std::string& text, const std::string& fileName)
{
    return Parser(text, fileName).run();
}

const GlyphSet& GlyphTable::set(const std::string& name, const std::string& fileName) const
{
    for (const GlyphSet& s : sets)
        if (s.name == name)
            return s;
    throw CompileError(fileName, 0, "the glyph table has no set '" + name + "'");
}

std::vector<char32_t> decodeUtf8(const std::string& text)
{
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();)
    {
        auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte tell how many bytes follow: 110xxxxx one, 1110xxxx two,
        // 11110xxx three. A stray continuation byte matches none of these and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size())
            throw std::runtime_error("malformed UTF-8 text");
        // The mask keeps the payload bits of the first byte, 0x1F, 0x0F or 0x07 for 1, 2 or 3
        // further bytes. For C3 A9, C3 leaves 3, and (3 << 6) | 0x29 gives U+00E9.
        char32_t code = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
        {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80)
                throw std::runtime_error("malformed UTF-8 text");
            code = (code << 6) | (cc & 0x3F);
        }
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The reverse of decodeUtf8: six bits go into each continuation byte and the rest into the first.
// U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
std::string encodeUtf8(char32_t code)
{
    std::string out;
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

std::string readBesideSource(const std::string& fromFile, const std::string& relative, std::string* resolved)
{
    namespace fs = std::filesystem;
    // Resolved against the folder of `fromFile`, not the working directory, so the result does not
    // depend on where the tool is started.
    fs::path path = fs::path(fromFile).parent_path() / relative;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CompileError(fromFile, 0, "cannot read '" + relative + "' (looked for " + path.string() + ")");
    // Written only once the file is open; on failure the caller's string is untouched.
    // lexically_normal folds "a/../b" to "b" by text alone, giving one spelling per such path.
    if (resolved)
        *resolved = path.lexically_normal().string();
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace assetc
