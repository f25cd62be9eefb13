#pragma once
#include "hostkit/EmbeddedAssets.h"

// The lookup functions of the sample asset library (zanthrop_test_assets), generated like the
// game's own but in their own namespace.
namespace testassets
{
std::span<const hostkit::EmbeddedAsset> embeddedAssets();
const hostkit::EmbeddedAsset* findEmbeddedAsset(std::string_view id);
std::string_view embeddedManifest();
std::span<const hostkit::EmbeddedAsset> embeddedResources();
const hostkit::EmbeddedAsset* findEmbeddedResource(std::string_view name);
} // namespace testassets
