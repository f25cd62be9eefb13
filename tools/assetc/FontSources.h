#pragma once
#include "tools/assetc/BitmapFontBuilder.h"
#include "tools/assetc/JsonSource.h"

#include <string>
#include <vector>

namespace assetc
{

// A bitmap font source is a ".png.gen" with "generator": "bitmapFont" (the picture); its
// ".xml.gen" twin names it with {"generator": "bitmapFontXml", "font": "NAME.png.gen"} (the
// description), so both are cut from one set of settings.
void registerFontGenerators();

BitmapFont buildBitmapFontFromSource(const JsonFields& params);
// The description of a ".xml.gen" source.
std::string generateText(const std::string& jsonText, const std::string& fileName);
// The files a ".gen" or ".glyphs" source reads besides itself (empty for other sources).
std::vector<std::string> sourceDependencies(const std::string& sourceName, const std::string& bytes,
                                            const std::string& fileName);

} // namespace assetc
