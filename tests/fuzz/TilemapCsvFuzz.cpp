// The tilemap text reader (comma-separated rows) on arbitrary bytes, with every auto-tiling mode:
// the first byte picks the mode and the starting index. It must never crash or hang, a map it
// accepts holds width × height values, and once the map is destroyed every pooled object its load
// took is back.
#include "EngineFuzz.h"

#include "pxl/PxG.h"
#include "pxl/tile/PxBaseTilemap.h"
#include "pxl/tile/PxTileObject.h"
#include "pxl/util/PxDestroyUtil.h"
#include "runtime/Error.h"
#include "runtime/Make.h"
#include "runtime/Trace.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

// The least a concrete tilemap does: one tile object per tile value up to the largest value.
class TextTilemap : public pxl::PxBaseTilemap
{
public:
    void updateTile(int32_t) override {}
    void cacheGraphics(int32_t, int32_t, const pxl::GraphicSource&) override {}
    void initTileObjects() override
    {
        pxl::PxDestroyUtil::destroyArray(&_tileObjects);
        int32_t largest = 0;
        for (int32_t value : *_data)
            largest = std::max(largest, value);
        for (int32_t i = 0; i <= std::min(largest, 255); ++i)
            _tileObjects.push_back(rt::make<pxl::PxTileObject>(0, 0, 8, 8));
    }
    void updateMap() override {}
    void computeDimensions() override {}
    void setDirty(bool) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::bootQuietly();
    if (size == 0)
        return 0;
    const auto mode = static_cast<pxl::PxTilemapAutoTiling>(data[0] & 3);
    const int32_t startingIndex = (data[0] >> 2) & 3;
    const fuzzsupport::PooledObjectsBack pooled;
    {
        auto map = rt::make<TextTilemap>();
        try
        {
            map->loadMapFromCSV(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), nullptr, 8, 8,
                                mode, startingIndex);
            const auto values = map->getData();
            if (!values || int64_t(values->size()) != int64_t(map->widthInTiles) * map->heightInTiles)
                std::abort();
        }
        catch (const rt::Error&)
        {
        }
        map->destroy();
    }
    pooled.check();
    return 0;
}
