#pragma once
#include "pxl/graphics/GraphicSource.h"
#include "pxl/graphics/frames/PxFrameCollectionType.h"
#include "pxl/util/IPxDestroyable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace displaykit
{
class BitmapData;
}

namespace pxl
{

class PxAtlasFrames;
class PxFrame;
class PxFramesCollection;
class PxGraphicsShader;
class PxImageFrame;
class PxPoint;

// A cached bitmap: the pixels, the key the graphics cache (PxG::bitmap) holds it under, a use count
// kept by the objects that draw it, and the two flags that decide when it leaves the cache:
// - a count falling below 1 removes and destroys it while destroyOnNoUse is set and persist is not;
// - switching destroyOnNoUse on does the same at once for a cached graphic nobody uses;
// - the cache's own clearing passes remove graphics as their keep rules say.
// Nothing else (no factory) changes a count. Several graphics may hold one bitmap (two keys for the
// same bitmap data): the bitmap is disposed when the last graphic holding it is destroyed.
class PxGraphic : public IPxDestroyable, public std::enable_shared_from_this<PxGraphic>
{
public:
    static inline bool defaultPersist = false;

    PxGraphic(std::optional<std::string> key, std::shared_ptr<displaykit::BitmapData> bitmap,
              std::optional<bool> persist = std::nullopt);
    ~PxGraphic() override;

    // Factories: find the graphic cached under the final key, or make and cache one.
    static std::shared_ptr<PxGraphic> createGraphic(std::shared_ptr<displaykit::BitmapData> bitmap,
                                                    std::optional<std::string> key, bool unique = false,
                                                    bool cache = true);
    static std::shared_ptr<displaykit::BitmapData> getBitmap(std::shared_ptr<displaykit::BitmapData> bitmap,
                                                             bool unique = false);
    static std::shared_ptr<PxGraphic> fromAssetKey(const std::string& source, bool unique = false,
                                                   std::optional<std::string> key = std::nullopt,
                                                   bool cache = true);
    static std::shared_ptr<PxGraphic> fromClass(const BitmapClass& source, bool unique = false,
                                                std::optional<std::string> key = std::nullopt,
                                                bool cache = true);
    static std::shared_ptr<PxGraphic> fromBitmapData(std::shared_ptr<displaykit::BitmapData> source,
                                                     bool unique = false,
                                                     std::optional<std::string> key = std::nullopt,
                                                     bool cache = true);
    static std::shared_ptr<PxGraphic> fromGraphic(std::shared_ptr<PxGraphic> source, bool unique = false,
                                                  std::optional<std::string> key = std::nullopt);
    static std::shared_ptr<PxGraphic> fromFrames(const std::shared_ptr<PxFramesCollection>& source,
                                                 bool unique = false,
                                                 std::optional<std::string> key = std::nullopt);
    static std::shared_ptr<PxGraphic> fromRectangle(int32_t width, int32_t height, uint32_t color,
                                                    bool unique = false,
                                                    std::optional<std::string> key = std::nullopt);
    static std::shared_ptr<PxGraphic> fromFrame(const std::shared_ptr<PxFrame>& source, bool unique = false,
                                                std::optional<std::string> key = std::nullopt,
                                                bool cache = true);

    // Storing a bitmap also takes its size; null changes nothing.
    void set_bitmap(std::shared_ptr<displaykit::BitmapData> value);

    int32_t get_useCount() const { return _useCount; }
    int32_t set_useCount(int32_t value);
    bool get_destroyOnNoUse() const { return _destroyOnNoUse; }
    bool set_destroyOnNoUse(bool value);
    bool get_canBeDumped() const { return assetsClass.has_value() || assetsKey.has_value(); }
    std::shared_ptr<PxImageFrame> get_imageFrame();
    // The shader its quad batches draw with, made on first use (a graphic only blitted, such as one
    // made of an effect's output each frame, never needs one); null once destroyed.
    const std::shared_ptr<PxGraphicsShader>& get_shader();
    std::shared_ptr<PxAtlasFrames> get_atlasFrames();

    void addFrameCollection(const std::shared_ptr<PxFramesCollection>& collection);
    std::vector<std::shared_ptr<PxFramesCollection>>& getFramesCollections(const PxFrameCollectionType& type);
    std::shared_ptr<PxFrame> getEmptyFrame(PxPoint* size);

    std::shared_ptr<displaykit::BitmapData> getBitmapFromSystem();
    void dump() {}
    void undump();
    void onContext();
    void onAssetsReload();

    void destroy() override;

    std::optional<std::string> key;
    std::shared_ptr<displaykit::BitmapData> bitmap;
    int32_t width = 0;
    int32_t height = 0;
    std::optional<std::string> assetsKey;
    std::optional<BitmapClass> assetsClass;
    bool persist = false;
    bool isDumped = false;
    // Null once destroyed.
    std::unique_ptr<std::map<PxFrameCollectionType, std::vector<std::shared_ptr<PxFramesCollection>>>>
        frameCollections;
    std::vector<PxFrameCollectionType> frameCollectionTypes;
    bool unique = false;

protected:
    std::shared_ptr<PxImageFrame> _imageFrame;
    std::shared_ptr<PxGraphicsShader> shader_;
    int32_t _useCount = 0;
    bool _destroyOnNoUse = true;

private:
    // Counts the graphics holding each bitmap, so that one graphic's end does not dispose the
    // pixels of another graphic that holds the same bitmap.
    void hold(const std::shared_ptr<displaykit::BitmapData>& b);
    // True when no graphic holds the bitmap any more.
    bool release(const std::shared_ptr<displaykit::BitmapData>& b);
    std::shared_ptr<displaykit::BitmapData> held_;
};

} // namespace pxl
