#pragma once
#include "displaykit/utils/AssetLibrary.h"
#include "runtime/Dynamic.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The embedded fonts and the embedded asset library "default", made known to the platform once at
// start-up.
class ManifestResources
{
public:
    // Libraries the preloader loads before the game starts, and names of libraries to load by name.
    static std::vector<std::shared_ptr<displaykit::AssetLibrary>> preloadLibraries;
    static std::vector<std::string> preloadLibraryNames;
    // Base path of asset files; "./" unless the config gives one.
    static std::optional<std::string> rootPath;

    // Registers the two engine fonts, then the "default" library, and fills the preload lists.
    // config may be null or a record with "rootPath".
    static void init(const rt::Dynamic& config);
};
