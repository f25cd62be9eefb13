/*
 * Builds frame collections over one image from Sparrow XML, TexturePacker JSON or XML,
 * SpriteSheetPacker text and LibGDX text. The public readers share readInto, which caches the
 * image, prefers a borderless collection that already exists, and otherwise lets a format's
 * callback fill a new one that is registered last. The callbacks reduce their entries to the same
 * addAtlasFrame call: rectangle on the sheet, untrimmed size, offset, name and angle. The formats
 * differ in whether width and height are written before or after the turn, so the swaps are not
 * interchangeable. Bordered variants are found or made from a finished collection.
 */
#include "pxl/graphics/frames/PxAtlasFrames.h"

#include "displaykit/utils/Assets.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Error.h"
#include "runtime/Make.h"
#include "runtime/Number.h"
#include "runtime/Text.h"
#include "runtime/Trace.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace pxl
{

namespace
{

// Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return. Comparing codes
// keeps the result independent of the locale and is defined for negative chars, which std::isspace
// is not.
bool isSpace(char c)
{
    return (c >= 9 && c <= 13) || c == ' ';
}

// The two ends move inwards and stop where they meet, so text made of nothing but spaces gives an
// empty string.
std::string trim(const std::string& text)
{
    size_t start = 0, end = text.size();
    while (start < end && isSpace(text[start]))
        ++start;
    while (end > start && isSpace(text[end - 1]))
        --end;
    return text.substr(start, end - start);
}

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part. The
// result thus has at least one element, which applyGdxEntry relies on when it reads values[0].
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true)
    {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos)
        {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// The lines of a text description, trimmed as a whole: split at line feeds, each line without the
// carriage return of a Windows line end.
std::vector<std::string> textLines(const std::string& text)
{
    std::vector<std::string> lines = split(trim(text), '\n');
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    return lines;
}

bool isBlank(const std::string& line)
{
    return trim(line).empty();
}

// A text format may describe several pages, each over its own picture; a reader is given one
// picture, so it reads the first page only and says once that it left the rest out.
void leaveOutLaterPages(const PxAtlasFrames& frames, const std::vector<std::string>& lines, size_t pageEnd,
                        const char* format)
{
    // Blank lines after the page do not count as another page. The min() keeps the start iterator
    // inside the vector.
    const bool more =
        std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(std::min(pageEnd, lines.size())), lines.end(),
                    [](const std::string& line) { return !isBlank(line); });
    if (more)
        rt::trace(std::string(format) + " \"" +
                  (frames.parent && frames.parent->key ? *frames.parent->key : "") +
                  "\": only the first page is read; the lines after it are left out");
}

// One region of a LibGDX atlas, gathered from its lines by key.
struct GdxRegion
{
    std::string name;
    // -1 stands for "no index"; readLibGdx adds an index to the name from 0 upwards.
    int32_t index = -1;
    bool placed = false; // it has a position or a size: a name line alone is no region
    bool turned = false;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t offsetX = 0, offsetY = 0;
    bool hasOrig = false;
    int32_t origWidth = 0, origHeight = 0;
};

// A "key: value, value, ..." line: the key and the values, each trimmed. False for a line
// without ":", such as a name line or a blank one.
bool gdxEntry(const std::string& line, std::string& key, std::vector<std::string>& values)
{
    const size_t colon = line.find(':');
    if (colon == std::string::npos)
        return false;
    // The split is at the first colon, so later colons stay in the values. "xy: 2, 4" gives the
    // key "xy" and the values "2" and "4". The two outputs are written only when the result is
    // true.
    key = trim(line.substr(0, colon));
    values = split(line.substr(colon + 1), ',');
    for (std::string& value : values)
        value = trim(value);
    return true;
}

void applyGdxEntry(GdxRegion& region, const std::string& key, const std::vector<std::string>& values)
{
    if (key == "rotate")
    {
        // The entry may be a word or an angle: "true" and "90" both mark the region as turned,
        // "false" and "0" do not.
        region.turned = values[0] == "true" || rt::parseIntOr0(values[0]) == 90;
        return;
    }
    // The fields each key's numbers go to, in order. Nine-patch splits and pads, and any other
    // key, shape no frame.
    std::vector<int32_t*> fields;
    if (key == "xy")
        fields = {&region.x, &region.y};
    else if (key == "size")
        fields = {&region.width, &region.height};
    else if (key == "bounds")
        fields = {&region.x, &region.y, &region.width, &region.height};
    else if (key == "orig")
        fields = {&region.origWidth, &region.origHeight};
    else if (key == "offset")
        fields = {&region.offsetX, &region.offsetY};
    else if (key == "offsets")
        fields = {&region.offsetX, &region.offsetY, &region.origWidth, &region.origHeight};
    else if (key == "index")
        fields = {&region.index};
    // Missing numbers become 0 and surplus ones are ignored: "xy: 5" sets x to 5 and y to 0. An
    // unknown key has left the list empty, so nothing is written. A repeated key overwrites the
    // earlier values.
    for (size_t i = 0; i < fields.size(); ++i)
        *fields[i] = i < values.size() ? rt::parseIntOr0(values[i]) : 0;
    region.placed = region.placed || key == "xy" || key == "size" || key == "bounds";
    region.hasOrig = region.hasOrig || key == "orig" || key == "offsets";
}

void readSpriteSheetPacker(const std::string& text, PxAtlasFrames& frames)
{
    const std::vector<std::string> lines = textLines(text);
    // A page is its run of "name = x y w h" lines: lines without "=" before it are a header and make
    // no frame, and the first one after it ends the page.
    size_t at = 0;
    // The bounds test comes first in both loops, so a text without any "=" ends here with no
    // frames.
    while (at < lines.size() && lines[at].find('=') == std::string::npos)
        ++at;
    for (; at < lines.size() && lines[at].find('=') != std::string::npos; ++at)
    {
        const std::string& line = lines[at];
        const size_t equals = line.find('=');
        // A second "=" cuts the line off: in "a = 1 2 3 4 = b" the numbers are taken from "1 2 3
        // 4". Without one, the rest of the line is used.
        const size_t second = line.find('=', equals + 1);
        const std::string rest = trim(
            line.substr(equals + 1, second == std::string::npos ? std::string::npos : second - equals - 1));
        const auto items = split(rest, ' ');
        int32_t numbers[4] = {0, 0, 0, 0};
        for (size_t i = 0; i < 4 && i < items.size(); ++i)
            numbers[i] = rt::parseIntOr0(items[i]);
        // The format knows neither trimming nor turning, so the size on the sheet is also the full
        // size and the offset is zero. "run = 0 64 32 48" gives a 32 by 48 frame at (0, 64).
        frames.addAtlasFrame(PxRect::get(numbers[0], numbers[1], numbers[2], numbers[3]),
                             PxPoint::get(numbers[2], numbers[3]), PxPoint::get(0, 0),
                             trim(line.substr(0, equals)), 0);
    }
    leaveOutLaterPages(frames, lines, at, "SpriteSheetPacker sheet");
}

void readLibGdx(const std::string& text, PxAtlasFrames& frames)
{
    const std::vector<std::string> lines = textLines(text);
    std::string key;
    std::vector<std::string> values;
    // The page header: the picture's name and its settings, for which the given image stands in.
    // Then the regions, each a name line and its entries, until a blank line ends the page.
    size_t at = 1;
    // The header ends at the first line without a colon, which is the first region's name or a
    // blank line.
    while (at < lines.size() && gdxEntry(lines[at], key, values))
        ++at;
    std::vector<GdxRegion> regions;
    while (at < lines.size() && !isBlank(lines[at]))
    {
        GdxRegion region;
        // Taking the name line moves `at` forward even when no entries follow, so the outer loop
        // makes progress on every pass.
        region.name = lines[at++];
        for (; at < lines.size() && gdxEntry(lines[at], key, values); ++at)
            applyGdxEntry(region, key, values);
        // A name without position or size is dropped here, before the count of names below, so it
        // cannot turn a single region into a strip.
        if (region.placed)
            regions.push_back(std::move(region));
    }
    leaveOutLaterPages(frames, lines, at, "LibGDX atlas");

    // The frames of an animation strip share a name and differ by index: each keeps its index in
    // its name, as the files it was packed from were named.
    std::map<std::string, int32_t> uses;
    // The counting needs its own pass, because the first region of a strip must already know that
    // others share its name.
    for (const GdxRegion& region : regions)
        ++uses[region.name];
    for (const GdxRegion& region : regions)
    {
        // Two regions "run" with indexes 0 and 1 become "run_0" and "run_1". A lone "run" with
        // index 0 stays "run", and so do regions that share the name but have no index.
        const bool strip = uses[region.name] > 1 && region.index >= 0;
        const double w = region.width, h = region.height;
        // The file gives width and height as they are before the turn, while the rectangle must
        // cover the pixels on the sheet. A turned region of 30 by 50 therefore takes 50 by 30
        // there. The size and offset below stay unturned, and the angle is 90, where the Sparrow
        // and TexturePacker readers pass -90.
        PxRect* rect =
            region.turned ? PxRect::get(region.x, region.y, h, w) : PxRect::get(region.x, region.y, w, h);
        // An untrimmed region may leave its original size out.
        const double origW = region.hasOrig ? region.origWidth : w;
        // This height also converts the offset below to one from the top: with an original height
        // of 64, a region height of 40 and an offset of 4, the gap above is 64 - 4 - 40 = 20.
        const double origH = region.hasOrig ? region.origHeight : h;
        // The offset is written from the picture's bottom edge.
        frames.addAtlasFrame(
            rect, PxPoint::get(origW, origH), PxPoint::get(region.offsetX, origH - region.offsetY - h),
            strip ? region.name + "_" + std::to_string(region.index) : region.name, region.turned ? 90 : 0);
    }
}

// The description itself, or the text of the asset it names.
std::string descriptionText(const std::string& description)
{
    // An asset that exists but yields no text falls through, and its name is then read as the
    // description.
    if (displaykit::Assets::exists(description))
        if (auto text = displaykit::Assets::getText(description))
            return *text;
    return description;
}

// The common steps of every reader: the image through the cache, an existing collection, then a
// new one that joins the registry only after `read` filled it without error.
std::shared_ptr<PxAtlasFrames> readInto(const GraphicSource& source, bool hasDescription,
                                        const std::function<void(PxAtlasFrames&)>& read)
{
    auto graphic = BitmapFrontEnd::instance().add(source);
    if (!graphic)
        return nullptr;
    // An existing collection wins over the description, which is then not read at all: a second
    // call for the same graphic with other data returns the first frames. Without a border
    // argument the search matches a border of zero.
    if (auto found = PxAtlasFrames::findFrame(graphic))
        return found;
    // This test comes after the search, so a caller without a description can still fetch a
    // collection built earlier.
    if (!hasDescription)
        return nullptr;
    // Made without init(): init() registers, and that waits for a successful read.
    auto collection = rt::makeDeferred<PxAtlasFrames>(graphic);
    try
    {
        read(*collection);
    }
    catch (...)
    {
        // The half-filled collection is torn down before the same exception goes on to the caller.
        // As it never reached init(), a later call does not find it and reads the description
        // anew.
        collection->destroy();
        throw;
    }
    collection->init();
    return collection;
}

// The returned node is a handle into `doc`, so the caller owns the document and must keep it alive
// while using the node.
pugi::xml_node parseRoot(pugi::xml_document& doc, const std::string& text, const char* format)
{
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result)
        throw rt::Error(std::string("Invalid ") + format + " data: " + result.description() + " at offset " +
                        std::to_string(result.offset));
    // The first child need not be an element, so other kinds of node are stepped over until one is
    // found.
    pugi::xml_node root = doc.first_child();
    while (root && root.type() != pugi::node_element)
        root = root.next_sibling();
    if (!root)
        throw rt::Error(std::string("Invalid ") + format + " data: no root element");
    return root;
}

// Only a missing attribute throws; an empty one passes and is left to the caller's number parsing.
// The returned text belongs to the document and is valid only as long as it is.
const char* required(const pugi::xml_node& node, const char* name)
{
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        throw rt::Error(std::string(node.name()) + " is missing attribute " + name);
    return attribute.value();
}

// Anything other than a JSON number gives 0, even a string such as "12".
double jsonNumber(const rt::Dynamic& object, const char* key)
{
    const rt::Dynamic& value = rt::field(object, key);
    return value.is_number() ? value.get<double>() : 0.0;
}

// "frames" comes in two shapes: an array whose records carry their own "filename", or an object
// whose keys are the names. With any other shape no frames are added and no error is raised.
void readJsonData(const rt::Dynamic& data, PxAtlasFrames& frames)
{
    if (!data.is_object())
        throw rt::Error("Invalid TexturePacker JSON data: not an object");
    const rt::Dynamic& list = rt::field(data, "frames");
    if (list.is_array())
        for (const auto& record : list)
        {
            const rt::Dynamic& name = rt::field(record, "filename");
            PxAtlasFrames::texturePackerHelper(
                name.is_null() ? std::nullopt : std::optional<std::string>(rt::asText(name)), record, frames);
        }
    else if (list.is_object())
        for (const auto& [name, record] : list.items())
            PxAtlasFrames::texturePackerHelper(name, record, frames);
}

} // namespace

PxAtlasFrames::PxAtlasFrames(rt::MakeToken token, std::shared_ptr<PxGraphic> parent, PxPoint* border)
    : PxFramesCollection(token, std::move(parent), PxFrameCollectionType::ATLAS, border)
{
}

std::shared_ptr<PxAtlasFrames> PxAtlasFrames::findFrame(const std::shared_ptr<PxGraphic>& graphic,
                                                        const PxPoint* border)
{
    if (!graphic)
        return nullptr;
    // A missing border is treated as (0, 0), which is how readInto asks for the plain collection.
    const double bx = border ? border->get_x() : 0, by = border ? border->get_y() : 0;
    for (const auto& collection : graphic->getFramesCollections(PxFrameCollectionType::ATLAS))
    {
        auto atlas = std::dynamic_pointer_cast<PxAtlasFrames>(collection);
        // Collections that are no longer alive or have lost their border are passed over, so the
        // border can be read below.
        if (!atlas || !atlas->alive || !atlas->border)
            continue;
        // Borders made by addition can differ in the last digits, so they are compared with a
        // tolerance: 0.1 + 0.2 is not exactly 0.3 but matches it.
        if (std::abs(atlas->border->get_x() - bx) <= 1e-7 && std::abs(atlas->border->get_y() - by) <= 1e-7)
            return atlas;
    }
    return nullptr;
}

// Smart pointers have no covariant return types, so this form gives the base type; use
// addAtlasBorder where the atlas type is needed.
std::shared_ptr<PxFramesCollection> PxAtlasFrames::addBorder(PxPoint* b)
{
    return addAtlasBorder(b);
}

std::shared_ptr<PxAtlasFrames> PxAtlasFrames::addAtlasBorder(PxPoint* b)
{
    if (!border)
        return nullptr;
    // Borders add up: a collection with border (1, 1) asked for (2, 2) looks for one with (3, 3)
    // over the same graphic. The pooled point goes back if that exists, otherwise the new
    // collection takes it over.
    PxPoint* total = PxPoint::get(border->get_x() + b->get_x(), border->get_y() + b->get_y());
    if (auto found = findFrame(parent, total))
    {
        total->put();
        return found;
    }
    auto collection = rt::make<PxAtlasFrames>(parent, total);
    // The frames are given the added part `b`, while the collection itself carries the total.
    for (const auto& frame : frames)
        collection->pushFrame(frame->setBorderTo(b));
    return collection;
}

std::shared_ptr<PxAtlasFrames> PxAtlasFrames::fromSparrow(const GraphicSource& source,
                                                          const std::optional<std::string>& description)
{
    // The callback may dereference the description, because readInto runs it only when this flag
    // is true. It captures by reference, which holds since it runs before readInto returns.
    return readInto(source, description.has_value(),
                    [&](PxAtlasFrames& frames)
                    {
                        const std::string text = descriptionText(*description);
                        pugi::xml_document doc;
                        pugi::xml_node root = parseRoot(doc, text, "Sparrow XML");
                        for (pugi::xml_node entry : root.children("SubTexture"))
                        {
                            // The name and the four numbers are mandatory. One entry that lacks
                            // any of them throws, and the whole sheet is given up rather than
                            // loaded with gaps.
                            const std::string name = required(entry, "name");
                            const double x = rt::parseFloat(required(entry, "x"));
                            const double y = rt::parseFloat(required(entry, "y"));
                            const double width = rt::parseFloat(required(entry, "width"));
                            const double height = rt::parseFloat(required(entry, "height"));
                            // The presence of frameX alone marks an entry as trimmed; the other
                            // three frame attributes are then mandatory too.
                            const bool trimmed = static_cast<bool>(entry.attribute("frameX"));
                            const bool turned = std::string(entry.attribute("rotated").value()) == "true";
                            const bool flipX = std::string(entry.attribute("flipX").value()) == "true";
                            const bool flipY = std::string(entry.attribute("flipY").value()) == "true";
                            double px = 0, py = 0, pw = width, ph = height;
                            if (trimmed)
                            {
                                px = rt::parseIntOr0(required(entry, "frameX"));
                                py = rt::parseIntOr0(required(entry, "frameY"));
                                pw = rt::parseIntOr0(required(entry, "frameWidth"));
                                ph = rt::parseIntOr0(required(entry, "frameHeight"));
                            }
                            PxPoint* sourceSize = PxPoint::get(pw, ph);
                            // Width and height are the pixels as they lie on the sheet, so an
                            // untrimmed turned picture has them the other way round: 50 by 30 on
                            // the sheet is a picture of 30 by 50. A trimmed entry states its full
                            // size itself and is not swapped.
                            if (turned && !trimmed)
                                sourceSize->set(height, width);
                            // Sparrow gives the frame's corner relative to the trimmed picture,
                            // hence the minus signs: frameX="-4" means the picture starts 4 pixels
                            // in, an offset of 4.
                            frames.addAtlasFrame(PxRect::get(x, y, width, height), sourceSize,
                                                 PxPoint::get(-px, -py), name, turned ? -90 : 0, flipX,
                                                 flipY);
                        }
                    });
}

std::shared_ptr<PxAtlasFrames>
PxAtlasFrames::fromTexturePackerJson(const GraphicSource& source,
                                     const std::optional<std::string>& description)
{
    return readInto(source, description.has_value(),
                    [&](PxAtlasFrames& frames)
                    {
                        rt::Dynamic data;
                        try
                        {
                            // The parser's own exception is turned into rt::Error, so broken JSON
                            // reaches the caller as the same type as broken XML.
                            data = rt::Dynamic::parse(descriptionText(*description));
                        }
                        catch (const nlohmann::json::exception& error)
                        {
                            throw rt::Error(std::string("Invalid TexturePacker JSON data: ") + error.what());
                        }
                        readJsonData(data, frames);
                    });
}

std::shared_ptr<PxAtlasFrames> PxAtlasFrames::fromTexturePackerJson(const GraphicSource& source,
                                                                    const rt::Dynamic& data)
{
    // Data that is already parsed counts as a description, so the flag is fixed to true.
    return readInto(source, true, [&](PxAtlasFrames& frames) { readJsonData(data, frames); });
}

void PxAtlasFrames::texturePackerHelper(const std::optional<std::string>& frameName,
                                        const rt::Dynamic& frameData, PxAtlasFrames& frames)
{
    const rt::Dynamic& rotated = rt::field(frameData, "rotated");
    // The flag may be a boolean or a number. Numbers are cut to their whole part: 1 and 90 mean
    // turned, 0 and 0.5 do not. Any other type means not turned.
    bool turned = false;
    if (rotated.is_boolean())
        turned = rotated.get<bool>();
    else if (rotated.is_number())
        turned = std::trunc(rotated.get<double>()) != 0;
    const rt::Dynamic& sourceSize = rt::field(frameData, "sourceSize");
    const rt::Dynamic& spriteSourceSize = rt::field(frameData, "spriteSourceSize");
    const rt::Dynamic& frame = rt::field(frameData, "frame");
    const double x = jsonNumber(frame, "x"), y = jsonNumber(frame, "y");
    const double w = jsonNumber(frame, "w"), h = jsonNumber(frame, "h");
    // Here w and h are the sizes before the turn, unlike in the XML form, so a turned frame of 30
    // by 50 covers 50 by 30 on the sheet. The offset already counts from the picture's corner and
    // needs no sign change.
    PxRect* rect = turned ? PxRect::get(x, y, h, w) : PxRect::get(x, y, w, h);
    frames.addAtlasFrame(rect, PxPoint::get(jsonNumber(sourceSize, "w"), jsonNumber(sourceSize, "h")),
                         PxPoint::get(jsonNumber(spriteSourceSize, "x"), jsonNumber(spriteSourceSize, "y")),
                         frameName, turned ? -90 : 0);
}

std::shared_ptr<PxAtlasFrames>
PxAtlasFrames::fromTexturePackerXml(const GraphicSource& source,
                                    const std::optional<std::string>& description)
{
    return readInto(source, description.has_value(),
                    [&](PxAtlasFrames& frames)
                    {
                        const std::string text = descriptionText(*description);
                        pugi::xml_document doc;
                        pugi::xml_node root = parseRoot(doc, text, "TexturePacker XML");
                        for (pugi::xml_node entry : root.children())
                        {
                            // Text and other non-element nodes between the entries must be
                            // skipped, or they would become nameless frames of size zero.
                            if (entry.type() != pugi::node_element)
                                continue;
                            // pugixml gives an empty string for a missing attribute, so a missing
                            // number reads as 0 here instead of throwing as in the Sparrow reader.
                            auto integer = [&](const char* name)
                            { return rt::parseIntOr0(entry.attribute(name).value()); };
                            pugi::xml_attribute n = entry.attribute("n");
                            // An entry without "n" keeps an empty optional, which is distinct from
                            // a name that is an empty string.
                            std::optional<std::string> name;
                            if (n)
                                name = n.value();
                            // Either attribute marks the entry as trimmed; if just one is present,
                            // the other reads as 0.
                            const bool trimmed = entry.attribute("oX") || entry.attribute("oY");
                            const double w = integer("w"), h = integer("h");
                            PxPoint* offset =
                                trimmed ? PxPoint::get(integer("oX"), integer("oY")) : PxPoint::get(0, 0);
                            const bool turned = std::string(entry.attribute("r").value()) == "y";
                            // w and h are the turned pixels as the sheet holds them: an untrimmed
                            // turned picture is h wide and w high.
                            PxPoint* size = trimmed  ? PxPoint::get(integer("oW"), integer("oH"))
                                            : turned ? PxPoint::get(h, w)
                                                     : PxPoint::get(w, h);
                            frames.addAtlasFrame(PxRect::get(integer("x"), integer("y"), w, h), size, offset,
                                                 name, turned ? -90 : 0);
                        }
                    });
}

std::shared_ptr<PxAtlasFrames>
PxAtlasFrames::fromSpriteSheetPacker(const GraphicSource& source,
                                     const std::optional<std::string>& description)
{
    // The text is resolved inside the callback, so no asset is loaded when the collection already
    // exists.
    return readInto(source, description.has_value(),
                    [&](PxAtlasFrames& frames)
                    { readSpriteSheetPacker(descriptionText(*description), frames); });
}

std::shared_ptr<PxAtlasFrames> PxAtlasFrames::fromLibGdx(const GraphicSource& source,
                                                         const std::optional<std::string>& description)
{
    return readInto(source, description.has_value(),
                    [&](PxAtlasFrames& frames) { readLibGdx(descriptionText(*description), frames); });
}

// Reads the two numbers of a line such as "size: 64, 32": the colon is at 4 and the comma at 8, so
// the parts are characters 5 to 7 and 9 to 11, giving 64 and 32. The result is the caller's own
// vector, not a new one.
std::vector<int32_t>& PxAtlasFrames::getDimensions(const std::string& line, std::vector<int32_t>& dimensions)
{
    const size_t colonAt = line.find(':');
    const size_t commaAt = line.find(',');
    // A colon that is not found becomes -1, so the first number then starts at character 0 and
    // "64,32" is read as well.
    const int64_t colon = colonAt == std::string::npos ? -1 : static_cast<int64_t>(colonAt);
    const int64_t comma = commaAt == std::string::npos ? -1 : static_cast<int64_t>(commaAt);
    // The vector is only ever lengthened; elements after the second keep their values.
    if (dimensions.size() < 2)
        dimensions.resize(2);
    dimensions[0] = rt::parseIntOr0(rt::substring(line, colon + 1, comma));
    dimensions[1] = rt::parseIntOr0(rt::substring(line, comma + 1, static_cast<int64_t>(line.size())));
    return dimensions;
}

} // namespace pxl
