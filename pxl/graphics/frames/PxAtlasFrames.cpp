#include "pxl/graphics/frames/PxAtlasFrames.h"

#include "displaykit/utils/Assets.h"
#include "pxl/PxG.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Error.h"
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace pxl
{

namespace
{

BitmapFrontEnd& cache()
{
    if (!PxG::bitmap)
        PxG::bitmap = std::make_shared<BitmapFrontEnd>();
    return *PxG::bitmap;
}

bool isSpace(char c)
{
    return (c >= 9 && c <= 13) || c == ' ';
}

std::string trim(const std::string& text)
{
    size_t start = 0, end = text.size();
    while (start < end && isSpace(text[start]))
        ++start;
    while (end > start && isSpace(text[end - 1]))
        --end;
    return text.substr(start, end - start);
}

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

// substring with clamped indices; an end before the start swaps the two.
std::string middle(const std::string& text, int64_t start, int64_t end)
{
    const int64_t length = static_cast<int64_t>(text.size());
    start = std::clamp<int64_t>(start, 0, length);
    end = std::clamp<int64_t>(end, 0, length);
    if (start > end)
        std::swap(start, end);
    return text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

// The description itself, or the text of the asset it names.
std::string descriptionText(const std::string& description)
{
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
    auto graphic = cache().add(source);
    if (!graphic)
        return nullptr;
    if (auto found = PxAtlasFrames::findFrame(graphic))
        return found;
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
        collection->destroy();
        throw;
    }
    collection->init();
    return collection;
}

pugi::xml_node parseRoot(pugi::xml_document& doc, const std::string& text, const char* format)
{
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result)
        throw rt::Error(std::string("Invalid ") + format + " data: " + result.description() + " at offset " +
                        std::to_string(result.offset));
    pugi::xml_node root = doc.first_child();
    while (root && root.type() != pugi::node_element)
        root = root.next_sibling();
    if (!root)
        throw rt::Error(std::string("Invalid ") + format + " data: no root element");
    return root;
}

const char* required(const pugi::xml_node& node, const char* name)
{
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        throw rt::Error(std::string(node.name()) + " is missing attribute " + name);
    return attribute.value();
}

double jsonNumber(const rt::Dynamic& object, const char* key)
{
    const rt::Dynamic& value = rt::field(object, key);
    return value.is_number() ? value.get<double>() : 0.0;
}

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
    const double bx = border ? border->get_x() : 0, by = border ? border->get_y() : 0;
    for (const auto& collection : graphic->getFramesCollections(PxFrameCollectionType::ATLAS))
    {
        auto atlas = std::dynamic_pointer_cast<PxAtlasFrames>(collection);
        if (!atlas || !atlas->alive || !atlas->border)
            continue;
        if (std::abs(atlas->border->get_x() - bx) <= 1e-7 && std::abs(atlas->border->get_y() - by) <= 1e-7)
            return atlas;
    }
    return nullptr;
}

std::shared_ptr<PxFramesCollection> PxAtlasFrames::addBorder(PxPoint* b)
{
    return addAtlasBorder(b);
}

std::shared_ptr<PxAtlasFrames> PxAtlasFrames::addAtlasBorder(PxPoint* b)
{
    if (!border)
        return nullptr;
    PxPoint* total = PxPoint::get(border->get_x() + b->get_x(), border->get_y() + b->get_y());
    if (auto found = findFrame(parent, total))
    {
        total->put();
        return found;
    }
    auto collection = rt::make<PxAtlasFrames>(parent, total);
    for (const auto& frame : frames)
        collection->pushFrame(frame->setBorderTo(b));
    return collection;
}

std::shared_ptr<PxAtlasFrames> PxAtlasFrames::fromSparrow(const GraphicSource& source,
                                                          const std::optional<std::string>& description)
{
    return readInto(source, description.has_value(),
                    [&](PxAtlasFrames& frames)
                    {
                        const std::string text = descriptionText(*description);
                        pugi::xml_document doc;
                        pugi::xml_node root = parseRoot(doc, text, "Sparrow XML");
                        for (pugi::xml_node entry : root.children("SubTexture"))
                        {
                            const std::string name = required(entry, "name");
                            const double x = rt::parseFloat(required(entry, "x"));
                            const double y = rt::parseFloat(required(entry, "y"));
                            const double width = rt::parseFloat(required(entry, "width"));
                            const double height = rt::parseFloat(required(entry, "height"));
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
                            if (turned && !trimmed)
                                sourceSize->set(height, width);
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
    return readInto(source, true, [&](PxAtlasFrames& frames) { readJsonData(data, frames); });
}

void PxAtlasFrames::texturePackerHelper(const std::optional<std::string>& frameName,
                                        const rt::Dynamic& frameData, PxAtlasFrames& frames)
{
    const rt::Dynamic& rotated = rt::field(frameData, "rotated");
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
                            if (entry.type() != pugi::node_element)
                                continue;
                            auto integer = [&](const char* name)
                            { return rt::parseIntOr0(entry.attribute(name).value()); };
                            pugi::xml_attribute n = entry.attribute("n");
                            std::optional<std::string> name;
                            if (n)
                                name = n.value();
                            const bool trimmed = entry.attribute("oX") || entry.attribute("oY");
                            const double w = integer("w"), h = integer("h");
                            PxPoint* offset =
                                trimmed ? PxPoint::get(integer("oX"), integer("oY")) : PxPoint::get(0, 0);
                            PxPoint* size =
                                trimmed ? PxPoint::get(integer("oW"), integer("oH")) : PxPoint::get(w, h);
                            const bool turned = std::string(entry.attribute("r").value()) == "y";
                            frames.addAtlasFrame(PxRect::get(integer("x"), integer("y"), w, h), size, offset,
                                                 name, turned ? -90 : 0);
                        }
                    });
}

std::shared_ptr<PxAtlasFrames>
PxAtlasFrames::fromSpriteSheetPacker(const GraphicSource& source,
                                     const std::optional<std::string>& description)
{
    return readInto(
        source, description.has_value(),
        [&](PxAtlasFrames& frames)
        {
            for (const std::string& line : split(trim(descriptionText(*description)), '\n'))
            {
                const size_t equals = line.find('=');
                std::string name = trim(line.substr(0, equals));
                int32_t numbers[4] = {0, 0, 0, 0};
                if (equals != std::string::npos)
                {
                    const size_t second = line.find('=', equals + 1);
                    const std::string rest = trim(line.substr(
                        equals + 1, second == std::string::npos ? std::string::npos : second - equals - 1));
                    const auto items = split(rest, ' ');
                    for (size_t i = 0; i < 4 && i < items.size(); ++i)
                        numbers[i] = rt::parseIntOr0(items[i]);
                }
                frames.addAtlasFrame(PxRect::get(numbers[0], numbers[1], numbers[2], numbers[3]),
                                     PxPoint::get(numbers[2], numbers[3]), PxPoint::get(0, 0), name, 0);
            }
        });
}

std::shared_ptr<PxAtlasFrames> PxAtlasFrames::fromLibGdx(const GraphicSource& source,
                                                         const std::optional<std::string>& description)
{
    return readInto(
        source, description.has_value(),
        [&](PxAtlasFrames& frames)
        {
            std::vector<std::string> lines = split(trim(descriptionText(*description)), '\n');
            size_t header = lines.size() > 3 && lines[3].find("repeat:") != std::string::npos ? 4 : 5;
            header = std::min(header, lines.size());
            lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(header));
            const size_t count = lines.size() / 7;
            std::vector<int32_t> dims;
            for (size_t r = 0; r < count; ++r)
            {
                const std::string* record = &lines[r * 7];
                const std::string& name = record[0];
                const bool turned = record[1].find("true") != std::string::npos;
                getDimensions(record[2], dims);
                const double x = dims[0], y = dims[1];
                getDimensions(record[3], dims);
                const double w = dims[0], h = dims[1];
                PxRect* rect = turned ? PxRect::get(x, y, h, w) : PxRect::get(x, y, w, h);
                getDimensions(record[4], dims);
                const double origW = dims[0], origH = dims[1];
                getDimensions(record[5], dims);
                frames.addAtlasFrame(rect, PxPoint::get(origW, origH),
                                     PxPoint::get(dims[0], origH - dims[1] - h), name, turned ? 90 : 0);
            }
        });
}

std::vector<int32_t>& PxAtlasFrames::getDimensions(const std::string& line, std::vector<int32_t>& dimensions)
{
    const size_t colonAt = line.find(':');
    const size_t commaAt = line.find(',');
    const int64_t colon = colonAt == std::string::npos ? -1 : static_cast<int64_t>(colonAt);
    const int64_t comma = commaAt == std::string::npos ? -1 : static_cast<int64_t>(commaAt);
    if (dimensions.size() < 2)
        dimensions.resize(2);
    dimensions[0] = rt::parseIntOr0(middle(line, colon + 1, comma));
    dimensions[1] = rt::parseIntOr0(middle(line, comma + 1, static_cast<int64_t>(line.size())));
    return dimensions;
}

} // namespace pxl
