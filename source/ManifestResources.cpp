#include "source/ManifestResources.h"

#include "displaykit/text/Font.h"
#include "displaykit/utils/Assets.h"
#include "displaykit/utils/EmbeddedAssetLibrary.h"

std::vector<std::shared_ptr<displaykit::AssetLibrary>> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;
std::optional<std::string> ManifestResources::rootPath;

void ManifestResources::init(const rt::Dynamic& config)
{
    using displaykit::Assets;
    preloadLibraries.clear();
    preloadLibraryNames.clear();
    rootPath.reset();
    if (config.is_object() && config.contains("rootPath") && config["rootPath"].is_string())
        rootPath = config["rootPath"].get<std::string>();
    if (!rootPath)
        rootPath = "./";

    // The text fields find these by family name, so they must be known before anything draws text.
    for (const char* id : {"pxl/fonts/pxlsmall.ttf", "pxl/fonts/pxlmono.ttf"})
        if (auto font = Assets::getFont(id))
            displaykit::Font::registerFont(font);

    // The embedded files need no base path: the library serves them by id from the program itself.
    Assets::registerLibrary("default", std::make_shared<displaykit::EmbeddedAssetLibrary>());
    if (auto library = Assets::getLibrary("default"))
        preloadLibraries.push_back(std::move(library));
    else
        preloadLibraryNames.push_back("default");
}
