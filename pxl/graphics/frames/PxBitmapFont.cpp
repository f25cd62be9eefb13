/*
 * Builds bitmap fonts by cutting glyph frames out of one picture frame, with the glyph boxes taken
 * from an AngelCode XML tree, a pixel scan, a regular grid or a built-in table of bits. A reader
 * first asks findFont for a borderless font on the same frame and returns it if there is one, so a
 * later call's description, letters or sizes are then ignored. Otherwise it makes an unregistered
 * font, feeds the glyphs through addGlyph into addCharFrame, and calls init() last, so that
 * findFont cannot meet a half-built font. The built-in font is drawn as a sheet first and then
 * goes through the same pixel scan.
 */
#include "pxl/graphics/frames/PxBitmapFont.h"

#include "displaykit/display/BitmapData.h"
#include "displaykit/utils/Assets.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxImageFrame.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/util/PxUnicodeUtil.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Trace.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pxl
{

// The letters assumed when a caller of fromXNA or fromMonospace passes none. Glyphs are matched to
// letters purely by position, so the picture has to show them in this order: the 95 printable
// ASCII characters, starting with the space.
const std::string_view PxBitmapFont::DEFAULT_CHARS =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// 96 records: the printable ASCII characters in code order, with a second "}" in the place of the
// backslash and a second apostrophe in the place of the backtick, then the backslash (a small box).
// Look-alikes are kept apart as in the game's fonts: b, d and h rise two rows over a three-row bowl,
// Z is diagonal, the zero slashed. I and l stay plain bars: a 2-pixel box has no room for more.
const std::string_view PxBitmapFont::DEFAULT_FONT_DATA =
    R"PXF( 36000000000000000000!26101010001000"46101010100000000000000000#66010100111110010100111110010100000000$56011101100001100001101110001000%66100100000100011000100000100100000000&66010000101000010100101000010100000000'26101000000000(36010100100100010000)36100010010010100000*46000010100100101000000000+46000001001110010000000000,36000000000010010100-46000000001110000000000000.26000000001000/66001000001000010000100000100000000000056011001001010110110100110000000156010001100001000010001110000000256111000001001100100001111000000356111000001001100000101110000000456100101001011110000100001000000556111101000011100000101110000000656011001000011100100100110000000756111100001000100010000100000000856011001001001100100100110000000956011001001001110000100110000000:26001000100000;26000100010110<46001001001000010000100000=46000011100000111000000000>46100001000010010010000000?56111000001001100000000100000000@66011100100110101010101110011000000000A56011001001011110100101001000000B56111001001011100100101110000000C56011101000010000100000111000000D56111001001010010100101110000000E56111101000011100100001111000000F56111101000011100100001000000000G56011101000010110100100111000000H56100101001011110100101001000000I26101010101000J56001100001000010100100110000000K56100101010011000101001001000000L46100010001000100011100000M66100010110110101010100010100010000000N56100101101010110100101001000000O56011001001010010100100110000000P56111001001011100100001000000000Q56011001001010010101000101000000R56111001001011100101001001000000S56011101000001100000101110000000T46111001000100010001000000U56100101001010010100100110000000V56101001010010100101000100000000W66100010100010101010110110100010000000X56100101001001100100101001000000Y56101001010001000010000100000000Z56111100001000100010001111000000[36110100100100110000}46110001000010010011000000]36110010010010110000^46010010100000000000000000_46000000000000000011100000'26101000000000a56000000111010010100100111000000b56100001000011100100101110000000c46000001101000100001100000d56000100001001110100100111000000e56000000110011110100000111000000f46011010001110100010000000g5700000011101001001110000100110000000h56100001000011100100101001000000i26100010101000j37010000010010010100000k56100001001011100101001001000000l26101010101000m66000000111100101010101010101010000000n56000001110010010100101001000000o56000000110010010100100110000000p5700000111001001011100100001000000000q5700000011101001001110000100001000000r46000010101100100010000000s56000000111011000001101110000000t46010011100100010000100000u56000001001010010100100111000000v56000001010010100101000100000000w66000000100010101010101010010100000000x56000001001001100011001001000000y5700000100101001001110000100110000000z56000001111000100010001111000000{46011001001000010001100000|26101010101010}46110001000010010011000000~56000000101010100000000000000000\46111110011001100111110000)PXF";

namespace
{

// Counts letters by code point rather than by byte, so a character of several bytes still pairs
// with one glyph box. The loop has no step of its own because decodeAt moves pos past the
// character it read.
std::vector<int32_t> codePoints(std::string_view text)
{
    std::vector<int32_t> codes;
    for (size_t pos = 0; pos < text.size();)
        codes.push_back(PxUnicodeUtil::decodeAt(text, pos));
    return codes;
}

// A glyph's frame name is its character as text. addCharFrame uses it to refuse duplicates, and
// addBorder turns it back into the code with letterCode.
std::string nameOf(int32_t code)
{
    std::string name;
    PxUnicodeUtil::appendCodePoint(name, code);
    return name;
}

// pugixml answers a failed lookup with an empty node whose reads quietly give empty values. The
// check turns that into an error, so a description without the element cannot pass for a font full
// of zeros.
pugi::xml_node child(const pugi::xml_node& node, const char* name)
{
    pugi::xml_node found = node.child(name);
    if (!found)
        throw rt::Error(std::string(node.name()) + " is missing element " + name);
    return found;
}

const char* attribute(const pugi::xml_node& node, const char* name)
{
    pugi::xml_attribute found = node.attribute(name);
    if (!found)
        throw rt::Error(std::string(node.name()) + " is missing attribute " + name);
    return found.value();
}

int32_t integer(const pugi::xml_node& node, const char* name)
{
    return rt::parseIntOr0(attribute(node, name));
}

// Unlike integer(), a missing attribute counts as 0 here, which is how a glyph without a page
// number lands on the first page.
int32_t optionalInteger(const pugi::xml_node& node, const char* name)
{
    pugi::xml_attribute found = node.attribute(name);
    return found ? rt::parseIntOr0(found.value()) : 0;
}

// True unless the text is a number equal to 0.
bool flag(const pugi::xml_node& node, const char* name)
{
    const auto value = rt::parseInt(attribute(node, name));
    return !value || *value != 0;
}

// Accepts a single character, the word "space" or an entity spelling, and gives the code of the
// first character; whatever follows it is ignored. Empty text gives 0, since there is nothing to
// decode.
int32_t letterCode(std::string letter)
{
    if (letter == "space")
        letter = " ";
    else if (letter == "&quot;")
        letter = "\"";
    else if (letter == "&amp;")
        letter = "&";
    else if (letter == "&gt;")
        letter = ">";
    else if (letter == "&lt;")
        letter = "<";
    if (letter.empty())
        return 0;
    size_t pos = 0;
    return PxUnicodeUtil::decodeAt(letter, pos);
}

// The XML text itself, or the text of the asset it names.
std::string descriptionText(const std::string& fontData)
{
    // If the asset exists but yields no text, the string itself is passed on and treated as the
    // XML.
    if (displaykit::Assets::exists(fontData))
        if (auto text = displaykit::Assets::getText(fontData))
            return *text;
    return fontData;
}

// Borders are sums of doubles, so exact comparison could miss a match: 0.1 + 0.2 is not exactly
// 0.3, but the gap is far below the tolerance.
bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-7;
}

// addCharFrame with a fresh offset point, which goes back to the pool when the glyph is skipped.
// addCharFrame gives the point back itself exactly when it adds a frame; a glyph can be skipped
// for its code or for its name (codes outside Unicode all share the replacement character's), so
// whether a frame was added is the only sure sign.
void addGlyph(PxBitmapFont& font, int32_t code, PxRect* region, double xOffset, double yOffset,
              int32_t xAdvance)
{
    const size_t framesBefore = font.frames.size();
    PxPoint* offset = PxPoint::get(xOffset, yOffset);
    font.addCharFrame(code, region, offset, xAdvance);
    if (font.frames.size() == framesBefore)
        offset->put();
    region->put();
}

// A font made without init(): it joins its graphic's registry (init) only once it is complete.
std::shared_ptr<PxBitmapFont> newFont(const std::shared_ptr<PxFrame>& frame, PxPoint* border = nullptr)
{
    return rt::makeDeferred<PxBitmapFont>(frame, border);
}

} // namespace

// The base class is initialised before the members, so fontFrame->parent is read before fontFrame
// is moved into frame. A null frame leaves the font without a graphic. Otherwise the graphic is
// marked to outlast its users, as the glyph frames keep drawing from its picture.
PxBitmapFont::PxBitmapFont(rt::MakeToken token, std::shared_ptr<PxFrame> fontFrame, PxPoint* border)
    : PxFramesCollection(token, fontFrame ? fontFrame->parent : nullptr, PxFrameCollectionType::FONT, border),
      frame(std::move(fontFrame))
{
    if (parent)
    {
        parent->persist = true;
        parent->set_destroyOnNoUse(false);
    }
}

// Cuts one glyph out of the font frame and enters it in the frame list and both code maps. A
// region without area or a name already present adds nothing, so the first glyph of a code wins.
// Offset ownership depends on the outcome: it goes back to the pool only when a frame was added,
// and after a skip it is still the caller's.
void PxBitmapFont::addCharFrame(int32_t charCode, PxRect* region, PxPoint* offset, int32_t xAdvance)
{
    const std::string name = nameOf(charCode);
    if (region->width == 0 || region->height == 0)
        return;
    if (framesHash.count(name))
        return;
    auto glyph = frame->subFrameTo(region);
    // Only a positive offset enlarges the source size, while the frame offset takes either sign.
    // With an offset of (2, -3) the size grows by (2, 0) and the frame moves by (2, -3).
    glyph->sourceSize->set(glyph->sourceSize->get_x() + std::max(offset->get_x(), 0.0),
                           glyph->sourceSize->get_y() + std::max(offset->get_y(), 0.0));
    glyph->offset->set(glyph->offset->get_x() + offset->get_x(), glyph->offset->get_y() + offset->get_y());
    glyph->name = name;
    pushFrame(glyph);
    charMap[charCode] = glyph;
    charAdvance[charCode] = xAdvance;
    offset->put();
}

// Gives all glyphs the height of the line, replacing the height that addCharFrame derived from the
// region and offset. It has to run after lineHeight is final, and the matrix is cached again
// because the size it was built for has changed.
void PxBitmapFont::updateSourceHeight()
{
    for (const auto& glyph : frames)
    {
        glyph->sourceSize->set_y(lineHeight);
        glyph->cacheFrameMatrix();
    }
}

bool PxBitmapFont::charExists(int32_t charCode) const
{
    return charMap.count(charCode) != 0;
}

std::shared_ptr<PxFrame> PxBitmapFont::getCharFrame(int32_t charCode) const
{
    auto it = charMap.find(charCode);
    return it == charMap.end() ? nullptr : it->second;
}

// A code that was never added gives 0. That includes a space without pixels, which addCharFrame
// skips; its advance survives only in spaceWidth.
int32_t PxBitmapFont::getCharAdvance(int32_t charCode) const
{
    auto it = charAdvance.find(charCode);
    return it == charAdvance.end() ? 0 : it->second;
}

// This is the source width, which includes a positive x offset, and not the advance; the two can
// differ for the same glyph.
double PxBitmapFont::getCharWidth(int32_t charCode) const
{
    auto glyph = getCharFrame(charCode);
    return glyph ? glyph->sourceSize->get_x() : 0.0;
}

// Makes or finds the variant of this font with b added to its present border: a font with border
// (1, 1) given (2, 2) yields the one with (3, 3). b must not be null, and it is not given back to
// the pool here. The result is null once the font has lost its frame, as after destroy().
std::shared_ptr<PxFramesCollection> PxBitmapFont::addBorder(PxPoint* b)
{
    if (!frame || !border)
        return nullptr;
    PxPoint* combined = PxPoint::get(border->get_x() + b->get_x(), border->get_y() + b->get_y());
    // The lookup uses the combined border because that is what the variant is registered under.
    // When a font is found, the point made for the lookup goes back to the pool; otherwise it is
    // handed to the new font.
    if (auto found = findFont(frame, combined))
    {
        combined->put();
        return found;
    }
    auto font = newFont(frame, combined);
    font->spaceWidth = spaceWidth;
    font->fontName = fontName;
    font->numLetters = numLetters;
    font->minOffsetX = minOffsetX;
    font->size = size;
    font->lineHeight = lineHeight;
    font->italic = italic;
    font->bold = bold;
    for (const auto& glyph : frames)
    {
        // Each glyph already carries this font's border, so only the extra b is passed on. The
        // copies are entered in the maps directly instead of through addCharFrame, because they
        // are finished frames and need no cutting.
        auto copy = font->pushFrame(glyph->setBorderTo(b));
        const int32_t code = glyph->name ? letterCode(*glyph->name) : 0;
        font->charMap[code] = copy;
        font->charAdvance[code] = getCharAdvance(code);
    }
    font->updateSourceHeight();
    font->init();
    return font;
}

// Clearing the maps drops the font's own references to the glyph frames. The null frame also makes
// addBorder refuse to work on a destroyed font.
void PxBitmapFont::destroy()
{
    PxFramesCollection::destroy();
    frame = nullptr;
    fontName.reset();
    charMap.clear();
    charAdvance.clear();
}

// Null when the source gives no graphic or no image frame. The frame overloads of the readers test
// for it, so a source that cannot be resolved ends in a null font and not in an error.
std::shared_ptr<PxFrame> PxBitmapFont::resolveFrame(const GraphicSource& source)
{
    auto graphic = BitmapFrontEnd::instance().add(source);
    if (!graphic)
        return nullptr;
    auto image = graphic->get_imageFrame();
    return image ? image->get_frame() : nullptr;
}

// Fonts are told apart by the identity of their frame and by their border; how they were described
// plays no part. A null b stands for no border, so it matches a font whose border is (0, 0).
// Destroyed fonts still listed on the graphic are passed over.
std::shared_ptr<PxBitmapFont> PxBitmapFont::findFont(const std::shared_ptr<PxFrame>& fontFrame,
                                                     const PxPoint* b)
{
    if (!fontFrame || !fontFrame->parent)
        return nullptr;
    const double bx = b ? b->get_x() : 0.0;
    const double by = b ? b->get_y() : 0.0;
    for (const auto& collection : fontFrame->parent->getFramesCollections(PxFrameCollectionType::FONT))
    {
        auto font = std::dynamic_pointer_cast<PxBitmapFont>(collection);
        if (font && font->alive && font->frame == fontFrame && font->border &&
            near(font->border->get_x(), bx) && near(font->border->get_y(), by))
            return font;
    }
    return nullptr;
}

// ---- AngelCode ----

std::shared_ptr<PxBitmapFont> PxBitmapFont::fromAngelCode(const GraphicSource& source,
                                                          const std::string& fontData)
{
    return fromAngelCode(resolveFrame(source), fontData);
}

std::shared_ptr<PxBitmapFont> PxBitmapFont::fromAngelCode(const GraphicSource& source,
                                                          const pugi::xml_node& fontData)
{
    return fromAngelCode(resolveFrame(source), fontData);
}

std::shared_ptr<PxBitmapFont> PxBitmapFont::fromAngelCode(const std::shared_ptr<PxFrame>& source,
                                                          const std::string& fontData)
{
    if (!source)
        return nullptr;
    // Checked before the description is loaded, so a repeated call neither reads the asset nor
    // parses it, and a malformed description goes unnoticed if the font already exists.
    if (auto found = findFont(source))
        return found;
    const std::string text = descriptionText(fontData);
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result)
        throw rt::Error(std::string("Invalid font xml data: ") + result.description() + " at offset " +
                        std::to_string(result.offset));
    // Nodes are only handles into doc, so doc has to live until readAngelCode returns; the font
    // itself keeps no node.
    return readAngelCode(source, doc);
}

std::shared_ptr<PxBitmapFont> PxBitmapFont::fromAngelCode(const std::shared_ptr<PxFrame>& source,
                                                          const pugi::xml_node& fontData)
{
    if (!source)
        return nullptr;
    if (auto found = findFont(source))
        return found;
    return readAngelCode(source, fontData);
}

// Fills a new font from the tree. The three required elements are looked up before any glyph is
// cut, and anything thrown on the way destroys the partial font and is passed on, so the graphic's
// registry sees only complete fonts.
std::shared_ptr<PxBitmapFont> PxBitmapFont::readAngelCode(const std::shared_ptr<PxFrame>& source,
                                                          const pugi::xml_node& tree)
{
    // The root is the first element, whatever its name; a document node is looked into.
    pugi::xml_node root = tree.type() == pugi::node_element ? tree : tree.first_child();
    // A document may begin with a declaration or a comment, which are siblings of the root element
    // and have to be stepped over.
    while (root && root.type() != pugi::node_element)
        root = root.next_sibling();
    if (!root)
        throw rt::Error("Invalid font xml data!");

    auto font = newFont(source);
    try
    {
        const pugi::xml_node common = child(root, "common");
        const pugi::xml_node info = child(root, "info");
        const pugi::xml_node chars = child(root, "chars");
        font->lineHeight = integer(common, "lineHeight");
        font->size = integer(info, "size");
        font->fontName = std::string(attribute(info, "face"));
        font->bold = flag(info, "bold");
        font->italic = flag(info, "italic");

        // The font frame is the picture of the first page: glyphs cut from other pages would take
        // its pixels, so they are left out (a glyph without pixels cuts nothing and stays).
        int32_t otherPages = 0;
        for (pugi::xml_node glyph : chars.children("char"))
        {
            const int32_t x = integer(glyph, "x");
            const int32_t y = integer(glyph, "y");
            const int32_t w = integer(glyph, "width");
            const int32_t h = integer(glyph, "height");
            // Skipped before the offsets are read, so a glyph of another page affects neither
            // minOffsetX nor the line height.
            if (optionalInteger(glyph, "page") != 0 && w != 0 && h != 0)
            {
                ++otherPages;
                continue;
            }
            const int32_t xOffset = optionalInteger(glyph, "xoffset");
            const int32_t yOffset = optionalInteger(glyph, "yoffset");
            const int32_t xAdvance = optionalInteger(glyph, "xadvance");
            // Keeps the furthest reach to the left as a positive number: an xoffset of -3 raises a
            // smaller value to 3, while a positive xoffset never raises a value of 0 or more.
            font->minOffsetX = std::max(font->minOffsetX, rt::sub32(0, xOffset));

            int32_t code;
            // "letter" wins when both attributes are present. A glyph with neither, or with an id
            // of -1, makes the whole description invalid.
            if (pugi::xml_attribute letter = glyph.attribute("letter"))
                code = letterCode(letter.value());
            else if (pugi::xml_attribute id = glyph.attribute("id"))
            {
                code = rt::parseIntOr0(id.value());
                if (code == -1)
                    throw rt::Error("Invalid font xml data!");
            }
            else
                throw rt::Error("Invalid font xml data!");

            addGlyph(*font, code, PxRect::get(x, y, w, h), xOffset, yOffset, xAdvance);

            // The space sets the word gap and is kept out of the line height. Any other glyph can
            // stretch the line: with lineHeight 20, a glyph 18 high at yoffset 5 reaches 23, so
            // the line becomes 23.
            if (code == SPACE_CODE)
                font->spaceWidth = xAdvance;
            else
                font->lineHeight = std::max(font->lineHeight, rt::add32(h, yOffset));
        }
        if (otherPages > 0)
            rt::trace("Bitmap font \"" + *font->fontName + "\": only the first page's picture was given; " +
                      std::to_string(otherPages) + " glyph(s) of other pages are left out");
    }
    catch (...)
    {
        font->destroy();
        throw;
    }
    // Only now is lineHeight final, since any glyph in the loop above could still have raised it.
    font->updateSourceHeight();
    font->init();
    return font;
}

// ---- scanned and grid fonts ----

displaykit::Point& PxBitmapFont::transformPoint(displaykit::Point& p, const PxFrame& f)
{
    const PxRect* r = f.frame;
    const double x = p.x, y = p.y;
    if (f.angle == -90)
        p.setTo(r->width - y, x);
    else if (f.angle == 90)
        p.setTo(y, r->height - x);
    p.x += r->x;
    p.y += r->y;
    return p;
}

std::shared_ptr<PxBitmapFont> PxBitmapFont::fromXNA(const GraphicSource& source,
                                                    const std::optional<std::string>& letters,
                                                    uint32_t glyphBackground)
{
    return fromXNA(resolveFrame(source), letters, glyphBackground);
}

// Finds the glyphs by scanning for boxes that differ from the background colour, row by row and
// left to right, and pairs them with the letters in that order. It also changes the graphic's own
// bitmap, by clearing the background once the scan is done.
std::shared_ptr<PxBitmapFont> PxBitmapFont::fromXNA(const std::shared_ptr<PxFrame>& source,
                                                    const std::optional<std::string>& letters,
                                                    uint32_t glyphBackground)
{
    if (!source || !source->parent || !source->parent->bitmap || !source->frame)
        return nullptr;
    if (auto found = findFont(source))
        return found;
    auto font = newFont(source);
    font->fontName = source->parent->key;

    const auto& bitmap = *source->parent->bitmap;
    displaykit::Point p;
    auto pixel = [&](int32_t px, int32_t py)
    {
        p.setTo(px, py);
        transformPoint(p, *source);
        return bitmap.getPixel(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y));
    };
    // The top left pixel of the frame defines the background, so no glyph box may cover it.
    const uint32_t bg = pixel(0, 0);
    const int32_t W = rt::toInt(source->frame->width);
    const int32_t H = rt::toInt(source->frame->height);
    const std::vector<int32_t> codes = codePoints(letters ? std::string_view(*letters) : DEFAULT_CHARS);
    const size_t n = codes.size();
    size_t i = 0;
    int32_t cy = 0;
    while (cy < H && i < n)
    {
        int32_t rowHeight = 0;
        int32_t cx = 0;
        while (cx < W && i < n)
        {
            // A row of pure background leaves rowHeight at 0, so the scan then moves down by a
            // single pixel row.
            if (pixel(cx, cy) == bg)
            {
                ++cx;
                continue;
            }
            // The width is measured along the box's top row and the height down its left column
            // only, so both edges must be free of the background colour or the box is cut short. A
            // box from column 5 with background at column 11 is 6 wide, and the search goes on at
            // 12 because 11 is already known.
            int32_t gx = cx;
            while (gx < W && pixel(gx, cy) != bg)
                ++gx;
            int32_t gy = cy + 1;
            while (gy < H && pixel(cx, gy) != bg)
                ++gy;
            const int32_t gw = gx - cx;
            const int32_t gh = gy - cy;
            const int32_t code = codes[i];
            addGlyph(*font, code, PxRect::get(cx, cy, gw, gh), 0, 0, gw);
            if (code == SPACE_CODE)
                font->spaceWidth = gw;
            rowHeight = std::max(rowHeight, gh);
            font->size = std::max(font->size, gh);
            // The letter is used up even if addGlyph skipped it as a duplicate; otherwise all
            // later boxes would be paired with the wrong letters.
            ++i;
            cx = gx + 1;
        }
        // Steps past the tallest box of the row and the background line under it. Boxes 5 and 7
        // high found at cy 1 move the scan to row 9, so a box starting beside the taller one but
        // lower down is not seen.
        cy += rowHeight + 1;
    }
    font->lineHeight = font->size;
    font->updateSourceHeight();

    // The background becomes transparent; so does the glyph background when one is named.
    auto& pixels = *source->parent->bitmap;
    // Clearing has to wait until here: the scan needs the background colour to tell where one box
    // ends and the next begins.
    point.setTo(std::trunc(source->frame->x), std::trunc(source->frame->y));
    nativeRect.setTo(source->frame->x, source->frame->y, source->frame->width, source->frame->height);
    const uint32_t backgroundColor =
        pixels.getPixel32(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
    pixels.threshold(pixels, nativeRect, point, "==", backgroundColor, 0x00000000, 0xFFFFFFFF, true);
    if (glyphBackground != 0)
        pixels.threshold(pixels, nativeRect, point, "==", glyphBackground, 0x00000000, 0xFFFFFFFF, true);
    font->init();
    return font;
}

std::shared_ptr<PxBitmapFont> PxBitmapFont::fromMonospace(const GraphicSource& source,
                                                          const std::optional<std::string>& letters,
                                                          PxPoint* glyphSize, PxRect* region,
                                                          PxPoint* spacing)
{
    return fromMonospace(resolveFrame(source), letters, glyphSize, region, spacing);
}

// Cuts a regular grid, row by row, into glyphs of equal size and advance. region limits the grid
// to part of the frame; without it the whole source size is used. glyphSize is required, and a
// null one gives a null font.
std::shared_ptr<PxBitmapFont> PxBitmapFont::fromMonospace(const std::shared_ptr<PxFrame>& source,
                                                          const std::optional<std::string>& letters,
                                                          PxPoint* glyphSize, PxRect* region,
                                                          PxPoint* spacing)
{
    if (!source || !glyphSize)
        return nullptr;
    if (auto found = findFont(source))
        return found;
    int32_t width, height, startX, startY;
    if (region)
    {
        width = rt::toInt(region->width);
        height = rt::toInt(region->height);
        startX = rt::toInt(region->x);
        startY = rt::toInt(region->y);
        // Given back only after its four values have been copied; nothing below may read region
        // again.
        region->putWeak();
    }
    else
    {
        width = rt::toInt(source->sourceSize->get_x());
        height = rt::toInt(source->sourceSize->get_y());
        startX = 0;
        startY = 0;
    }
    const int32_t xSpacing = spacing ? rt::toInt(spacing->get_x()) : 0;
    const int32_t ySpacing = spacing ? rt::toInt(spacing->get_y()) : 0;
    const int32_t cellWidth = rt::toInt(glyphSize->get_x());
    const int32_t cellHeight = rt::toInt(glyphSize->get_y());
    const int32_t spacedWidth = cellWidth + xSpacing;
    const int32_t spacedHeight = cellHeight + ySpacing;
    // A spacing that cancels the cell leaves one row or column instead of a division by zero.
    const int32_t rows = cellHeight == 0 || spacedHeight == 0
                             ? 1
                             : rt::toInt(double(height + ySpacing) / double(spacedHeight));
    const int32_t columns =
        cellWidth == 0 || spacedWidth == 0 ? 1 : rt::toInt(double(width + xSpacing) / double(spacedWidth));

    auto font = newFont(source);
    font->fontName = source->parent ? source->parent->key : std::nullopt;
    font->size = font->lineHeight = cellHeight;
    font->spaceWidth = cellWidth;

    const std::vector<int32_t> codes = codePoints(letters ? std::string_view(*letters) : DEFAULT_CHARS);
    const size_t n = codes.size();
    size_t k = 0;
    for (int32_t j = 0; j < rows; ++j)
        for (int32_t c = 0; c < columns; ++c)
        {
            // k is beyond the letters only when the letter list is empty, in which case the first
            // cell is entered under code 0. The spacing shifts each cell: with startX 4 and a
            // spaced width of 12, column 2 starts at x 28.
            addGlyph(*font, k < n ? codes[k] : 0,
                     PxRect::get(startX + c * spacedWidth, startY + j * spacedHeight, cellWidth, cellHeight),
                     0, 0, cellWidth);
            ++k;
            // Cells beyond the last letter are not cut, so the grid may be larger than the
            // alphabet.
            if (k >= n)
            {
                font->init();
                return font;
            }
        }
    // Reached only when the grid has fewer cells than there are letters; the letters left over
    // have no glyph.
    font->updateSourceHeight();
    font->init();
    return font;
}

// Returns the built-in font from the graphic cached under its key if that still has one. Otherwise
// it unpacks the bit table into a grey sheet, one box per record, and lets fromXNA cut it.
std::shared_ptr<PxBitmapFont> PxBitmapFont::getDefaultFont()
{
    if (auto graphic = BitmapFrontEnd::instance().get(std::string(DEFAULT_FONT_KEY)))
        if (auto image = graphic->get_imageFrame())
            if (auto found = findFont(image->get_frame()))
                return found;

    auto bitmap = displaykit::BitmapData::create(700, 9, true, 0xFF888888);
    std::string letters;
    const std::string_view data = DEFAULT_FONT_DATA;
    size_t pos = 0;
    int32_t k = 0;
    while (pos + 3 <= data.size())
    {
        // A record is the letter, one digit each for width and height, and then width times height
        // cells, row by row. A header of 2 and 6 is therefore followed by 12 cells, and the next
        // record starts right after them.
        const char letter = data[pos];
        const char wc = data[pos + 1];
        const char hc = data[pos + 2];
        pos += 3;
        letters += letter;
        const int32_t w = wc >= '0' && wc <= '9' ? wc - '0' : 0;
        const int32_t h = hc >= '0' && hc <= '9' ? hc - '0' : 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
            {
                // Past the end of the data cells count as unset, so a short last record cannot
                // read out of bounds.
                const bool set = pos < data.size() && data[pos] == '1';
                ++pos;
                // Boxes start 7 pixels apart, one pixel in from the edge: record 2 with width 6
                // fills columns 15 to 20, column 21 stays grey and record 3 starts at 22. A box
                // wider than 6 would run into its neighbour. Unset cells are written as
                // transparent black and not left grey, because the scan would take grey for the
                // end of the box.
                bitmap->setPixel32(1 + 7 * k + x, 1 + y, set ? 0xFFFFFFFF : 0x00000000);
            }
        ++k;
    }
    auto graphic = BitmapFrontEnd::instance().add(bitmap, false, std::string(DEFAULT_FONT_KEY));
    // letters was collected in record order, so each box meets its own letter in the scan.
    // Clearing the grey background there leaves just the white strokes visible.
    return fromXNA(graphic, letters);
}

} // namespace pxl
