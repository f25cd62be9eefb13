/*
 * Keeps decoded bitmaps, sounds and fonts alive by shared ownership and hands the same object to
 * each caller that asks for its id. Entries stay until they are replaced, removed or cleared,
 * since nothing here limits their number or age.
 */
#pragma once
#include "displaykit/display/BitmapData.h"
#include "displaykit/media/Sound.h"
#include "displaykit/text/Font.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace displaykit
{

// Decoded assets shared by everyone who asks with the cache on.
class AssetCache
{
public:
    // The cache's own methods don't look at this flag; Assets checks it before reading or storing.
    // Turning it off therefore keeps the existing entries, which are served again once it is back
    // on.
    bool enabled = true;

    std::shared_ptr<BitmapData> getBitmapData(const std::string& id) const;
    void setBitmapData(const std::string& id, std::shared_ptr<BitmapData> bitmap);
    bool hasBitmapData(const std::string& id) const { return bitmaps_.count(id) != 0; }
    // True only if an entry was there to remove.
    bool removeBitmapData(const std::string& id) { return bitmaps_.erase(id) != 0; }

    std::shared_ptr<Sound> getSound(const std::string& id) const;
    void setSound(const std::string& id, std::shared_ptr<Sound> sound);
    bool hasSound(const std::string& id) const { return sounds_.count(id) != 0; }
    bool removeSound(const std::string& id) { return sounds_.erase(id) != 0; }

    std::shared_ptr<Font> getFont(const std::string& id) const;
    void setFont(const std::string& id, std::shared_ptr<Font> font);
    bool hasFont(const std::string& id) const { return fonts_.count(id) != 0; }
    bool removeFont(const std::string& id) { return fonts_.erase(id) != 0; }

    void clear();

    // Everything held, for accounting (memory figures).
    const std::unordered_map<std::string, std::shared_ptr<BitmapData>>& bitmaps() const { return bitmaps_; }
    const std::unordered_map<std::string, std::shared_ptr<Sound>>& sounds() const { return sounds_; }

private:
    // With separate maps, one id can hold a bitmap, a sound and a font at once.
    std::unordered_map<std::string, std::shared_ptr<BitmapData>> bitmaps_;
    std::unordered_map<std::string, std::shared_ptr<Sound>> sounds_;
    std::unordered_map<std::string, std::shared_ptr<Font>> fonts_;
};

} // namespace displaykit
