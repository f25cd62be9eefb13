/*
 * Builds bitmap fonts from JSON sources and tells which other files a source depends on. The atlas
 * image and the XML are requested separately, but both go through buildBitmapFontFromSource, so
 * they are derived from the same fields and glyph table. An XML source leads to its font source,
 * and that one to the glyph table, each name being resolved against the file that holds it.
 */
#include "tools/assetc/FontSources.h"

#include "tools/assetc/CompileError.h"
#include "tools/assetc/FontCompiler.h"
#include "tools/assetc/ImageGenerators.h"

#include <filesystem>

namespace assetc
{

namespace
{

BitmapFontSpec specOf(const JsonFields& p)
{
    BitmapFontSpec text;
    text.face = p.text("face", nullptr);
    text.size = p.integer("size", nullptr, 1, 256);
    text.lineHeight = p.integer("lineHeight", nullptr, 1, 256);
    text.spaceAdvance = p.integer("space", nullptr, 0, 256);
    text.tabAdvance = p.integer("tab", nullptr, 0, 1024);
    text.bold = p.boolean("bold", false);
    text.asciiOnly = p.boolean("asciiOnly", false);
    // Named constants because integer() takes its default by address.
    const int zero = 0, one = 1, packWidth = 128;
    text.advance = p.integer("advance", &zero, 0, 256);
    text.spacing = p.integer("spacing", &one, 0, 16);
    text.packWidth = p.integer("packWidth", &packWidth, 8, 4096);
    text.atlasWidth = p.integer("width", &zero, 0, 4096);
    text.atlasHeight = p.integer("height", &zero, 0, 4096);
    std::string name = std::filesystem::path(p.fileName()).filename().string();
    // Cuts at the first ".png", so "score.png.gen" gives "score.png". A name without it is kept
    // whole and gets ".png" added.
    text.imageFile = name.substr(0, name.find(".png"));
    text.imageFile += ".png";
    return text;
}

Image bitmapFontImage(const JsonFields& params)
{
    return buildBitmapFontFromSource(params).image;
}

} // namespace

void registerFontGenerators()
{
    registerImageGenerator("bitmapFont", bitmapFontImage);
}

BitmapFont buildBitmapFontFromSource(const JsonFields& params)
{
    std::string tablePath;
    std::string tableText = readBesideSource(params.fileName(), params.text("glyphs", nullptr), &tablePath);
    GlyphTable table = GlyphTable::parse(tableText, tablePath);
    const GlyphSet& set = table.set(params.text("set", nullptr), params.fileName());
    return buildBitmapFont(set, specOf(params), params.fileName());
}

std::string generateText(const std::string& jsonText, const std::string& fileName)
{
    nlohmann::ordered_json json = parseJsonSource(jsonText, fileName);
    if (!json.is_object())
        throw CompileError(fileName, 0, "expected a JSON object");
    JsonFields params(json, fileName);
    std::string generator = params.text("generator", nullptr);
    if (generator != "bitmapFontXml")
        params.fail("unknown text generator '" + generator + "' (known: bitmapFontXml)");
    std::string fontPath;
    std::string fontText = readBesideSource(fileName, params.text("font", nullptr), &fontPath);
    nlohmann::ordered_json fontJson = parseJsonSource(fontText, fontPath);
    if (!fontJson.is_object())
        throw CompileError(fontPath, 0, "expected a JSON object");
    // The fields carry fontPath, so the glyph table and the image name follow from the font
    // source, not from the XML source.
    return buildBitmapFontFromSource(JsonFields(fontJson, fontPath)).xml;
}

// Follows the same chain as the build, but a JSON value that is not an object, or that lacks the
// expected keys, adds no dependency here instead of raising an error.
std::vector<std::string> sourceDependencies(const std::string& sourceName, const std::string& bytes,
                                            const std::string& fileName)
{
    if (sourceName.ends_with(".glyphs"))
        return glyphFontDependencies(bytes, fileName);
    if (!sourceName.ends_with(".gen"))
        return {};
    std::vector<std::string> deps;
    nlohmann::ordered_json json = parseJsonSource(bytes, fileName);
    std::string fontFile = fileName;
    if (json.is_object() && json.value("generator", "") == "bitmapFontXml" && json.contains("font"))
    {
        std::string fontText = readBesideSource(fileName, json["font"].get<std::string>(), &fontFile);
        deps.push_back(fontFile);
        // Puts the font's JSON in place of the XML source's, so the next test examines the font.
        // fontFile has moved along with it, and the table is looked up beside the font.
        json = parseJsonSource(fontText, fontFile);
    }
    if (json.is_object() && json.value("generator", "") == "bitmapFont" && json.contains("glyphs"))
    {
        std::string tablePath;
        readBesideSource(fontFile, json["glyphs"].get<std::string>(), &tablePath);
        deps.push_back(tablePath);
    }
    return deps;
}

} // namespace assetc
