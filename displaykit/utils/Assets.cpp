/*
 * Turns asset ids into decoded bitmaps, sounds, fonts, text or raw bytes. A request for a decoded
 * object tries the cache first; otherwise the id is resolved to a library and entry, the type is
 * checked, and the bytes are fetched and decoded. Only successful results are cached, so a failed
 * request is tried afresh next time. The libraries, the cache and the change dispatcher are shared
 * by the whole program.
 */
#include "displaykit/utils/Assets.h"

#include "displaykit/utils/EmbeddedAssetLibrary.h"
#include "hostkit/Image.h"
#include "runtime/Trace.h"

#include <algorithm>
#include <map>

namespace displaykit
{

// Keys are the ids as the caller wrote them, library prefix included, so "ui:logo" and "logo" are
// separate entries.
AssetCache Assets::cache;

namespace
{

// Built on first use, so a library can be registered even while other static objects are still
// being constructed.
std::map<std::string, std::shared_ptr<AssetLibrary>>& libraries()
{
    static std::map<std::string, std::shared_ptr<AssetLibrary>> map;
    return map;
}

// Assets is all statics: one dispatcher stands for it.
EventDispatcher& dispatcher()
{
    static EventDispatcher d;
    return d;
}

void dispatchChange()
{
    Event event(Event::CHANGE);
    dispatcher().dispatchEvent(event);
}

void missing(const std::string& type, const std::string& id)
{
    rt::trace("There is no " + type + " asset with an ID of \"" + id + "\"");
}

// Strips the folders and the last extension: "fonts/Title.bold.ttf" gives "Title.bold".
std::string baseName(const std::string& id)
{
    const size_t slash = id.find_last_of('/');
    std::string name = slash == std::string::npos ? id : id.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::shared_ptr<BitmapData> toBitmapData(const hostkit::Image& image)
{
    auto bitmap = BitmapData::create(image.width, image.height, image.transparent, 0);
    // The copy runs for as many pixels as the image holds, so that number must match the width
    // times height the bitmap was created with.
    std::copy(image.pixels.begin(), image.pixels.end(), bitmap->mutableData());
    bitmap->markChanged();
    return bitmap;
}

} // namespace

void Assets::registerLibrary(const std::string& name, std::shared_ptr<AssetLibrary> library)
{
    if (!library)
        return;
    libraries()[name] = std::move(library);
    dispatchChange();
}

// Callers that still hold the library keep it alive, and assets already cached from it stay in the
// cache.
void Assets::unloadLibrary(const std::string& name)
{
    if (libraries().erase(name))
        dispatchChange();
}

std::shared_ptr<AssetLibrary> Assets::getLibrary(const std::string& name)
{
    auto it = libraries().find(name);
    if (it != libraries().end())
        return it->second;
    // The embedded library is created on the first request and then kept, without a "change"
    // event. After "default" is unloaded, the next request creates it again.
    if (name == "default")
    {
        auto embedded = std::make_shared<EmbeddedAssetLibrary>();
        libraries()[name] = embedded;
        return embedded;
    }
    return nullptr;
}

Assets::Found Assets::resolve(const std::string& id)
{
    Found found;
    found.localId = id;
    std::string libraryName = "default";
    const size_t colon = id.find(':');
    // A prefix counts only if a library of that name is registered; otherwise the whole id, colon
    // included, is looked up in the default library. Only the first colon splits, so "ui:a:b" asks
    // library "ui" for "a:b".
    if (colon != std::string::npos && libraries().count(id.substr(0, colon)))
    {
        libraryName = id.substr(0, colon);
        found.localId = id.substr(colon + 1);
    }
    found.library = getLibrary(libraryName);
    // The entry belongs to the library, so the library pointer is returned beside it to keep it
    // alive.
    if (found.library)
        found.entry = found.library->find(found.localId);
    return found;
}

bool Assets::typeMatches(const std::string& assetType, const std::string& requested)
{
    if (requested.empty() || requested == "BINARY" || requested == assetType)
        return true;
    // Audio types are interchangeable: a "MUSIC" asset satisfies a request for "SOUND", but not
    // one for "IMAGE".
    const bool audio = assetType == "SOUND" || assetType == "MUSIC";
    return audio && (requested == "SOUND" || requested == "MUSIC");
}

bool Assets::exists(const std::string& id, const std::string& type)
{
    Found found = resolve(id);
    return found.entry && typeMatches(found.entry->type, type);
}

std::vector<std::string> Assets::list(const std::string& type)
{
    std::vector<std::string> ids;
    // Only the default library is listed; assets of other libraries are reachable by prefixed id
    // alone.
    if (auto library = getLibrary("default"))
        for (const AssetEntry& entry : library->entries())
            if (typeMatches(entry.type, type))
                ids.push_back(entry.id);
    return ids;
}

std::optional<std::string_view> Assets::bytesOf(const std::string& id, const std::string& type)
{
    Found found = resolve(id);
    // An asset of the wrong type is reported just like one that doesn't exist.
    if (!found.entry || !typeMatches(found.entry->type, type))
    {
        missing(type, id);
        return std::nullopt;
    }
    auto bytes = found.library->bytes(found.localId);
    if (!bytes)
        missing(type, id);
    return bytes;
}

std::shared_ptr<BitmapData> Assets::getBitmapData(const std::string& id, bool useCache)
{
    // A cached bitmap is returned without consulting any library, so replacing a library doesn't
    // refresh ids already cached.
    if (useCache && cache.enabled)
        if (auto cached = cache.getBitmapData(id))
            return cached;
    auto bytes = bytesOf(id, "IMAGE");
    if (!bytes)
        return nullptr;
    std::string error;
    auto image = hostkit::decodePng(*bytes, &error);
    if (!image)
    {
        rt::trace("Could not decode image \"" + id + "\": " + error);
        return nullptr;
    }
    std::shared_ptr<BitmapData> bitmap;
    try
    {
        bitmap = toBitmapData(*image);
    }
    catch (const std::exception& e) // larger than a bitmap may be
    {
        rt::trace("Could not decode image \"" + id + "\": " + e.what());
        return nullptr;
    }
    if (useCache && cache.enabled)
        cache.setBitmapData(id, bitmap);
    return bitmap;
}

std::shared_ptr<Sound> Assets::getSound(const std::string& id, bool useCache)
{
    if (useCache && cache.enabled)
        if (auto cached = cache.getSound(id))
            return cached;
    auto bytes = bytesOf(id, "SOUND");
    if (!bytes)
        return nullptr;
    // The program's own assets stay where they are for the whole run, so a sound read while it plays
    // reads them in place; another library may replace an asset's bytes, so such a sound keeps a copy.
    std::shared_ptr<const void> keeper = std::dynamic_pointer_cast<EmbeddedAssetLibrary>(resolve(id).library);
    auto sound = Sound::fromBytes(*bytes, id, std::move(keeper));
    if (sound && useCache && cache.enabled)
        cache.setSound(id, sound);
    return sound;
}

std::shared_ptr<Font> Assets::getFont(const std::string& id, bool useCache)
{
    if (useCache && cache.enabled)
        if (auto cached = cache.getFont(id))
            return cached;
    auto bytes = bytesOf(id, "FONT");
    if (!bytes)
        return nullptr;
    std::shared_ptr<Font> font;
    try
    {
        font = Font::fromBytes(*bytes);
    }
    catch (const std::exception& e)
    {
        rt::trace("Could not read font \"" + id + "\": " + e.what());
        return nullptr;
    }
    // An empty family name is replaced before the font is cached, so later callers see the
    // substitute too.
    if (font->fontName.empty())
    {
        rt::trace("Font \"" + id + "\" has no family name");
        font->fontName = baseName(id);
    }
    if (useCache && cache.enabled)
        cache.setFont(id, font);
    return font;
}

std::optional<std::string> Assets::getText(const std::string& id)
{
    auto bytes = bytesOf(id, "TEXT");
    if (!bytes)
        return std::nullopt;
    // The text is copied, so unlike the view from getBytes it doesn't depend on the library
    // staying alive.
    return std::string(*bytes);
}

std::optional<std::string_view> Assets::getBytes(const std::string& id)
{
    // "BINARY" matches every asset type, so this also gives the undecoded bytes of images, sounds
    // and fonts.
    return bytesOf(id, "BINARY");
}

void Assets::addEventListener(const std::string& type, const EventListener& listener)
{
    dispatcher().addEventListener(type, listener);
}

void Assets::removeEventListener(const std::string& type, const EventListener& listener)
{
    dispatcher().removeEventListener(type, listener);
}

void Assets::reset()
{
    // Listeners stay registered and get no "change" event for this.
    libraries().clear();
    cache.clear();
}

} // namespace displaykit
