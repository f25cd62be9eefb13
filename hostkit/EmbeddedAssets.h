#pragma once
#include <cstddef>
#include <span>
#include <string_view>

// The files the build embeds into the executable. The definitions are generated at build time
// (assets/, tools/assetc); this header is the only way the rest of the program reaches them.
namespace hostkit
{

struct EmbeddedAsset
{
    std::string_view id;        // "assets/images/cauldron.png"; for resources the resource name
    std::string_view type;      // "IMAGE", "SOUND", "TEXT", "FONT" (resources: "IMAGE")
    std::string_view className; // name of the generated holder of the bytes
    const unsigned char* data;
    std::size_t size;

    std::string_view bytes() const { return {reinterpret_cast<const char*>(data), size}; }
};

// Every asset of the embedded manifest, in manifest order.
std::span<const EmbeddedAsset> embeddedAssets();
// The asset with this id, or null.
const EmbeddedAsset* findEmbeddedAsset(std::string_view id);
// The manifest text (JSON: name, rootPath, version, libraryArgs, libraryType, assets).
std::string_view embeddedManifest();
// Embedded resources outside the manifest, looked up by resource name ("__ASSET__:...").
std::span<const EmbeddedAsset> embeddedResources();
const EmbeddedAsset* findEmbeddedResource(std::string_view name);

} // namespace hostkit
