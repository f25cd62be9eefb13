#pragma once
#include "displaykit/display/BitmapData.h"
#include "displaykit/events/EventDispatcher.h"
#include "displaykit/media/Sound.h"
#include "displaykit/text/Font.h"
#include "displaykit/utils/AssetCache.h"
#include "displaykit/utils/AssetLibrary.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace displaykit
{

// Assets by id. An id names an asset of the "default" library, or of another registered library
// when written "library:id". A missing or unreadable asset gives null and a trace, never an error.
// Types: "IMAGE", "SOUND", "MUSIC", "TEXT", "FONT", "BINARY"; an empty type means any.
class Assets
{
public:
    static AssetCache cache;

    // Registers a library under a name (replacing one of that name) and dispatches "change".
    // Until a "default" library is registered, the embedded one serves.
    static void registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library);
    static void unloadLibrary(const std::string& name);
    static std::shared_ptr<AssetLibrary> getLibrary(const std::string& name);

    // Whether the asset exists with that type. "SOUND" and "MUSIC" accept each other; "BINARY"
    // and the empty type accept every asset.
    static bool exists(const std::string& id, const std::string& type = "");
    // Ids of the assets of that type (every asset for the empty type), in library order.
    static std::vector<std::string> list(const std::string& type = "");

    // A PNG image as bitmap data; with the cache on, everyone gets the same bitmap until
    // cache.removeBitmapData drops it.
    static std::shared_ptr<BitmapData> getBitmapData(const std::string& id, bool useCache = true);
    static std::shared_ptr<Sound> getSound(const std::string& id, bool useCache = true);
    // The font read from the asset, not yet registered (Font::registerFont makes text fields use it).
    // A font without a family name is named after its file.
    static std::shared_ptr<Font> getFont(const std::string& id, bool useCache = true);
    static std::optional<std::string> getText(const std::string& id);
    static std::optional<std::string_view> getBytes(const std::string& id);

    // "change" (Event::CHANGE): the set of libraries changed.
    static void addEventListener(const std::string& type, const EventListener& listener);
    static void removeEventListener(const std::string& type, const EventListener& listener);

    // Forgets every library and cached asset (tests, shutdown).
    static void reset();

private:
    struct Found
    {
        std::shared_ptr<AssetLibrary> library;
        const AssetEntry* entry = nullptr;
        std::string localId;
    };
    static Found resolve(const std::string& id);
    static bool typeMatches(const std::string& assetType, const std::string& requested);
    static std::optional<std::string_view> bytesOf(const std::string& id, const std::string& type);
};

} // namespace displaykit
