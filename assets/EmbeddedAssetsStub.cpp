// Stand-in until the asset compiler generates the embedded library: no assets.
#include "hostkit/EmbeddedAssets.h"

namespace hostkit
{
std::span<const EmbeddedAsset> embeddedAssets() { return {}; }
const EmbeddedAsset* findEmbeddedAsset(std::string_view) { return nullptr; }
std::string_view embeddedManifest() { return R"({"name":null,"rootPath":null,"version":2,"libraryArgs":[],"libraryType":null,"assets":"[]"})"; }
std::span<const EmbeddedAsset> embeddedResources() { return {}; }
const EmbeddedAsset* findEmbeddedResource(std::string_view) { return nullptr; }
} // namespace hostkit
