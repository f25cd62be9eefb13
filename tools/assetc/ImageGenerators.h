#pragma once
#include "tools/assetc/Image.h"
#include "tools/assetc/JsonSource.h"

#include <functional>
#include <string>
#include <vector>

namespace assetc
{

using ImageGenerator = std::function<Image(const JsonFields&)>;

// The picture generators by name. "solid" and "gradient" are built in; art code may add more.
void registerImageGenerator(const std::string& name, ImageGenerator generator);
std::vector<std::string> imageGeneratorNames();
// Runs the generator named by the "generator" field of a ".png.gen" source.
Image generateImage(const std::string& jsonText, const std::string& fileName);

} // namespace assetc
