#pragma once
#include "pxl/graphics/GraphicSource.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace displaykit
{
class BitmapData;
class Event;
} // namespace displaykit

namespace pxl
{

class PxFrame;
class PxGraphic;
class PxPoint;
class PxRect;

// The graphics cache behind PxG::bitmap: graphics by text key, the rules that make those keys, and
// the removal and clearing passes with their keep rules. Every graphic in the map is owned by the
// cache: the passes destroy what they take out. Walks go over a snapshot of the keys, so removing
// entries during a walk is safe.
//
// Keys: the caller's key, else a system key; a unique key is the base followed directly by a
// running number shared by all bases ("pixels1"). Frame-layout keys append "_Region:x_y_w_h",
// "_FrameSize:x_y", "_Spaces:x_y" and "_Border:x_y" in that order, numbers in "%.15g" text.
class BitmapFrontEnd
{
public:
    BitmapFrontEnd();

    // The engine's cache, PxG::bitmap, made here when the engine has not made it yet (frames and
    // graphics built before boot).
    static BitmapFrontEnd& instance();

    std::shared_ptr<PxGraphic> get(const std::optional<std::string>& key) const;
    bool checkCache(const std::optional<std::string>& key) const;
    // Stores the graphic under its own key, replacing (not destroying) any entry there.
    std::shared_ptr<PxGraphic> addGraphic(std::shared_ptr<PxGraphic> graphic);
    // A graphic, a bitmap, or anything else taken as an asset id; null for nothing or a missing asset.
    std::shared_ptr<PxGraphic> add(const GraphicSource& source, bool unique = false,
                                   std::optional<std::string> key = std::nullopt);
    std::shared_ptr<PxGraphic> create(int32_t width, int32_t height, uint32_t color, bool unique = false,
                                      std::optional<std::string> key = std::nullopt);
    std::optional<std::string> findKeyForBitmap(const displaykit::BitmapData* bitmap) const;

    std::string getKeyForClass(const BitmapClass& cls) const { return cls.name; }
    std::optional<std::string> generateKey(std::optional<std::string> systemKey,
                                           std::optional<std::string> userKey, bool unique = false);
    std::string getUniqueKey(std::optional<std::string> baseKey = std::nullopt);
    std::string getKeyWithSpacesAndBorders(const std::string& key, const PxPoint* frameSize = nullptr,
                                           const PxPoint* frameSpacing = nullptr,
                                           const PxPoint* frameBorder = nullptr,
                                           const PxRect* region = nullptr) const;

    void removeKey(const std::optional<std::string>& key);
    void remove(const std::shared_ptr<PxGraphic>& graphic);
    void removeByKey(const std::optional<std::string>& key);
    void removeIfNoUse(const std::shared_ptr<PxGraphic>& graphic);

    // Run at every state switch: keeps persistent graphics and graphics in use.
    void clearCache();
    void clearUnused();
    void reset();

    void onContext();
    void onAssetsReload();
    // The listener the game object puts on the asset registry's "change": reloads PxG::bitmap,
    // whichever cache is current. One plain function, so it is listed once however many games start.
    static void onAssetsChange(displaykit::Event& event);
    void dumpCache();
    void undumpCache();

    // A 10 by 10 opaque white persistent graphic's whole-image frame, made on first use.
    std::shared_ptr<PxFrame> get_whitePixel();
    // The GL context's largest texture side; 0 without a GL context.
    int32_t get_maxTextureSize() const;

    std::unique_ptr<std::map<std::string, std::shared_ptr<PxGraphic>>> _cache;
    int32_t _lastUniqueKeyIndex = 0;

private:
    // Whether the cache holds a graphic under the key (an entry without one counts as free).
    bool holds(const std::string& key) const;
    std::vector<std::string> keys() const;
    std::shared_ptr<PxFrame> _whitePixel;
};

} // namespace pxl
