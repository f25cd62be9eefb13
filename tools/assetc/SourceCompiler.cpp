/*
 * Picks how a source becomes an asset from its file name alone. The last suffix selects an entry
 * in a table of compilers, and the name without that suffix gives the output, whose extension sets
 * the asset type and the encoding. compileSource checks both before running the entry; names with
 * no known suffix are copied unchanged, after a syntax check for JSON and XML. Score sources pass
 * through compileSource twice, the second time as a synth source.
 */
#include "tools/assetc/SourceCompiler.h"

#include "tools/assetc/AudioEncode.h"
#include "tools/assetc/CompileError.h"
#include "tools/assetc/EngineArt.h"
#include "tools/assetc/FontCompiler.h"
#include "tools/assetc/FontSources.h"
#include "tools/assetc/ImageGenerators.h"
#include "tools/assetc/JsonSource.h"
#include "tools/assetc/PixelMap.h"
#include "tools/assetc/SequenceSynth.h"
#include "tools/assetc/Synth.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <functional>

namespace assetc
{

namespace
{

using Compiler =
    std::function<std::string(const std::string& output, const std::string& bytes, const std::string& file)>;

struct SourceKind
{
    const char* suffix;
    const char* outputs; // output extensions this kind can make, space separated
    Compiler compile;
};

// Returns the lower-case text after the last dot, or nothing when that dot belongs to a directory,
// as in "art.v2/readme".
std::string extensionOf(const std::string& name)
{
    size_t slash = name.find_last_of('/');
    size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = name.substr(dot + 1);
    // Taking unsigned char matters, because tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

bool endsWith(const std::string& s, const std::string& tail)
{
    // The size test must come first, or the subtraction would wrap around for a short s.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A stable 31-bit number per output, used as the Ogg stream serial so encodes are reproducible.
int streamSerial(const std::string& name)
{
    // Unsigned arithmetic wraps on overflow by definition, and the final mask clears the top bit
    // so the int is never negative.
    uint32_t h = 2166136261u;
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return static_cast<int>(h & 0x7FFFFFFF);
}

// Only "wav" and "ogg" outputs get past the check in compileSource, so whatever is not Ogg is WAV.
// The quality setting affects Ogg alone.
std::string compileSynth(const std::string& output, const std::string& bytes, const std::string& file)
{
    SynthSpec settings = parseSynth(bytes, file);
    Pcm pcm = renderSynth(settings, file);
    if (extensionOf(output) == "ogg")
        return encodeOgg(pcm, settings.quality, streamSerial(output));
    return encodeWav(pcm);
}

// Sources of a new kind (".ttf.glyphs" fonts, say) are added here.
const std::vector<SourceKind>& sourceKinds()
{
    // A static initializer runs once, so the generators are registered on the first call, before
    // the table can be used.
    static const bool artGenerators = (registerFontGenerators(), registerEngineArtGenerators(), true);
    (void)artGenerators;
    static const std::vector<SourceKind> kinds{
        {".pxm", "png",
         [](const std::string&, const std::string& b, const std::string& f)
         { return encodePng(parsePixelMap(b, f)); }},
        {".gen", "png xml",
         [](const std::string& o, const std::string& b, const std::string& f)
         { return extensionOf(o) == "xml" ? generateText(b, f) : encodePng(generateImage(b, f)); }},
        {".glyphs", "ttf",
         [](const std::string&, const std::string& b, const std::string& f)
         { return compileGlyphFont(b, f); }},
        {".synth", "wav ogg", compileSynth},
        {".score", "wav ogg", compileScore},
    };
    return kinds;
}

// The result points into the static table and stays valid. Matching is case-sensitive, unlike
// extensionOf: "hero.png.PXM" finds no kind, keeps its name and is then refused for having no
// asset type.
const SourceKind* kindOf(const std::string& sourceName)
{
    for (const SourceKind& kind : sourceKinds())
        if (endsWith(sourceName, kind.suffix))
            return &kind;
    return nullptr;
}

// Hand-written tables are checked so a typo fails the build rather than the game.
void checkCopied(const std::string& output, const std::string& bytes, const std::string& file)
{
    std::string ext = extensionOf(output);
    // The parsed value is dropped; only the exception for bad input matters.
    if (ext == "json")
        parseJsonSource(bytes, file);
    else if (ext == "xml")
    {
        pugi::xml_document doc;
        pugi::xml_parse_result result = doc.load_buffer(bytes.data(), bytes.size());
        if (!result)
        {
            size_t end = std::min(static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0)), bytes.size());
            int line =
                1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(end), '\n'));
            throw CompileError(file, line, std::string("invalid XML: ") + result.description());
        }
    }
}

} // namespace

// Removes one suffix only, so "a.png.pxm.gen" becomes "a.png.pxm".
std::string outputNameOf(const std::string& sourceName)
{
    const SourceKind* kind = kindOf(sourceName);
    return kind ? sourceName.substr(0, sourceName.size() - std::string(kind->suffix).size()) : sourceName;
}

bool isCompiledSource(const std::string& sourceName)
{
    return kindOf(sourceName) != nullptr;
}

std::string assetTypeOf(const std::string& outputName)
{
    std::string ext = extensionOf(outputName);
    if (ext == "png" || ext == "jpg" || ext == "jpeg")
        return "IMAGE";
    if (ext == "wav" || ext == "ogg" || ext == "mp3")
        return "SOUND";
    if (ext == "json" || ext == "xml" || ext == "txt" || ext == "fnt")
        return "TEXT";
    if (ext == "ttf" || ext == "otf")
        return "FONT";
    return {};
}

std::string compileSource(const std::string& sourceName, const std::string& bytes,
                          const std::string& displayPath)
{
    const std::string output = outputNameOf(sourceName);
    // Tested before the kind, so files that are merely copied need a known extension too.
    if (assetTypeOf(output).empty())
        throw CompileError(displayPath, 0,
                           "no asset type for '" + output +
                               "' (expected .png .jpg .wav .ogg .mp3 .json .xml .txt .fnt .ttf .otf)");
    const SourceKind* kind = kindOf(sourceName);
    if (!kind)
    {
        checkCopied(output, bytes, displayPath);
        return bytes;
    }
    // The spaces on both sides make the search match whole extensions. "theme.png.synth" has a
    // valid asset type, but " png " is not in " wav ogg ", so it is refused.
    std::string allowed = std::string(" ") + kind->outputs + " ";
    if (allowed.find(" " + extensionOf(output) + " ") == std::string::npos)
        throw CompileError(displayPath, 0,
                           std::string("'") + kind->suffix + "' sources make ." + kind->outputs +
                               " files, not '" + output + "'");
    return kind->compile(output, bytes, displayPath);
}

} // namespace assetc
