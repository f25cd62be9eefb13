#pragma once
#include "displaykit/geom/Matrix.h"
#include "displaykit/geom/Point.h"
#include "pxl/graphics/GraphicSource.h"
#include "pxl/util/IPxDestroyable.h"
#include "runtime/Make.h"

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
class PxGraphic;
class PxNode;
class PxPoint;
class PxRect;
class PxState;
class PxTileFrames;

// Packs bitmaps into one atlas bitmap at run time with a guillotine tree of nodes: each placed image
// splits a free leaf into its own rectangle and at most two free remainders. The atlas starts at its
// minimum size and grows to the right or downwards up to its maximum size; it may turn images a
// quarter turn when that takes a strictly smaller leaf, and may keep its sizes to powers of two.
// Every packed image is published as a frame of the atlas graphic's atlas collection. A
// non-persistent atlas destroys itself when the next state is about to be created.
class PxAtlas : public IPxDestroyable, public std::enable_shared_from_this<PxAtlas>
{
public:
    // One image waiting in the queue.
    struct Record
    {
        std::shared_ptr<displaykit::BitmapData> bmd;
        std::string keyStr;
    };

    static displaykit::Point point;
    static displaykit::Matrix matrix;
    static PxPoint& defaultMinSize();
    static PxPoint& defaultMaxSize();

    PxAtlas(rt::MakeToken, std::string name, bool powerOfTwo = false, int32_t border = 1,
            bool allowRotation = false, const PxPoint* minSize = nullptr, const PxPoint* maxSize = nullptr);
    // Listens for the next state's creation.
    void init();

    // The node holding the image under its key (found or newly packed), or null.
    std::shared_ptr<PxNode> addNode(const GraphicSource& data, std::optional<std::string> key = std::nullopt);

    int32_t get_width() const;
    int32_t set_width(int32_t value);
    int32_t get_height() const;
    int32_t set_height(int32_t value);
    int32_t get_minWidth() const { return minWidth_; }
    int32_t set_minWidth(int32_t value);
    int32_t get_minHeight() const { return minHeight_; }
    int32_t set_minHeight(int32_t value);
    int32_t get_maxWidth() const { return maxWidth_; }
    int32_t set_maxWidth(int32_t value);
    int32_t get_maxHeight() const { return maxHeight_; }
    int32_t set_maxHeight(int32_t value);
    bool get_powerOfTwo() const { return powerOfTwo_; }
    bool set_powerOfTwo(bool value);
    std::shared_ptr<displaykit::BitmapData> set_bitmapData(std::shared_ptr<displaykit::BitmapData> value);
    bool get_persist() const { return persist_; }
    bool set_persist(bool value);
    std::shared_ptr<PxGraphic> get_graphic();

    // Bounded: sizes above 2^30 give 2^30 instead of leaving the 32-bit range.
    int32_t getNextPowerOfTwo(double number) const;

    void initRoot();
    std::shared_ptr<PxNode> insertFirstNodeInRoot(const std::shared_ptr<displaykit::BitmapData>& data,
                                                  const std::string& key);
    std::shared_ptr<PxNode> tryInsert(const std::shared_ptr<displaykit::BitmapData>& data,
                                      const std::string& key);
    std::shared_ptr<PxNode> findNodeToInsert(int32_t iw, int32_t ih);
    bool needToDivideHorizontally(const PxNode& node, int32_t iw, int32_t ih) const;
    std::shared_ptr<PxNode> divideNode(const std::shared_ptr<PxNode>& node, int32_t iw, int32_t ih,
                                       bool horizontal, const std::shared_ptr<displaykit::BitmapData>& image,
                                       const std::optional<std::string>& key, bool turned = false);
    void wrapRoot();
    std::shared_ptr<PxNode> expand(const std::shared_ptr<displaykit::BitmapData>& data,
                                   const std::string& key);
    void expandRoot(double width, double height, bool horizontal, bool choose = false);
    void expandBitmapData();

    std::shared_ptr<PxAtlasFrames> getAtlasFrames();
    void addNodeToAtlasFrames(const std::shared_ptr<PxNode>& node);
    void deleteSubtree(const std::shared_ptr<PxNode>& node);
    void clear();
    void destroy() override;
    void onClear(PxState* state);

    bool hasNodeWithName(const std::string& name) const;
    std::shared_ptr<PxNode> getNode(const std::string& key) const;
    PxAtlas* createQueue();
    PxAtlas* addToQueue(std::shared_ptr<displaykit::BitmapData> data, std::string key);
    PxAtlas* generateFromQueue();
    PxAtlas* addNodes(const std::vector<std::shared_ptr<displaykit::BitmapData>>& bitmaps,
                      const std::vector<std::string>& keys);
    void addFromAtlasObjects(std::vector<Record>& objects);
    int32_t bitmapSorter(const Record& a, const Record& b) const;
    std::shared_ptr<PxTileFrames>
    addNodeWithSpacesAndBorders(const GraphicSource& graphic, std::optional<std::string> key,
                                PxPoint* tileSize, PxPoint* tileSpacing = nullptr,
                                PxPoint* tileBorder = nullptr, const PxRect* region = nullptr);
    std::string getLibGdxData() const;

    std::shared_ptr<PxNode> root;
    std::string name;
    std::map<std::string, std::shared_ptr<PxNode>> nodes;
    std::shared_ptr<displaykit::BitmapData> bitmapData;
    int32_t border = 1;
    bool allowRotation = false;
    std::shared_ptr<PxGraphic> _graphic;
    std::optional<std::vector<Record>> _tempStorage;

private:
    std::shared_ptr<PxNode> newNode(double x, double y, double w, double h, bool filled = false,
                                    const std::optional<std::string>& key = std::nullopt,
                                    bool rotated = false);
    bool persist_ = false;
    int32_t minWidth_ = 128;
    int32_t minHeight_ = 128;
    int32_t maxWidth_ = 1024;
    int32_t maxHeight_ = 1024;
    bool powerOfTwo_ = false;
    bool listening_ = false;
};

} // namespace pxl
