/*
 * Packs many pictures into one large bitmap by keeping a tree of rectangles, in which a leaf is
 * either free or filled by one picture. addNode returns the node already stored under a key, or
 * finds room: in the empty root, in a free leaf, or by growing the root. These ways meet in
 * divideNode, which cuts the rectangle, copies the pixels and records the node by key. The graphic
 * and its frames are made on request by get_graphic and getAtlasFrames, and from then on new
 * pictures are added to them as they arrive. clear empties the atlas for further use, while
 * destroy also drops the root, after which addNode answers null.
 */
#include "pxl/graphics/atlas/PxAtlas.h"

#include "displaykit/display/BitmapData.h"
#include "pxl/PxG.h"
#include "pxl/graphics/PxGraphic.h"
#include "pxl/graphics/atlas/PxNode.h"
#include "pxl/graphics/frames/PxAtlasFrames.h"
#include "pxl/graphics/frames/PxFrame.h"
#include "pxl/graphics/frames/PxTileFrames.h"
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"
#include "pxl/system/PxAssets.h"
#include "pxl/system/frontEnds/BitmapFrontEnd.h"
#include "pxl/system/frontEnds/SignalFrontEnd.h"
#include "pxl/util/PxBitmapDataUtil.h"
#include "pxl/util/PxDestroyUtil.h"
#include "runtime/Delegate.h"
#include "runtime/Make.h"
#include "runtime/Number.h"

#include <algorithm>

namespace pxl
{

namespace
{

// Multiplied in 64 bits, since the product of two large sides can exceed 32 bits.
int64_t areaOf(const PxNode& node)
{
    return int64_t(node.get_width()) * node.get_height();
}

// A missing node counts as too small, so callers can pass children without checking them.
bool fits(const std::shared_ptr<PxNode>& node, int32_t iw, int32_t ih)
{
    return node && node->rect && node->rect->width >= iw && node->rect->height >= ih;
}

} // namespace

// Scratch values shared by the atlases. Each use sets them first, and nothing may be expected to
// survive in them between calls.
displaykit::Point PxAtlas::point;
displaykit::Matrix PxAtlas::matrix;

// Returns the shared point itself, so changing it changes the minimum of atlases constructed later
// without one. It is not deleted, which keeps it valid even while other statics are being
// destroyed.
PxPoint& PxAtlas::defaultMinSize()
{
    static PxPoint* size = new PxPoint(128, 128);
    return *size;
}

PxPoint& PxAtlas::defaultMaxSize()
{
    static PxPoint* size = new PxPoint(1024, 1024);
    return *size;
}

PxAtlas::PxAtlas(rt::MakeToken, std::string name, bool powerOfTwo, int32_t border, bool allowRotation,
                 const PxPoint* minSize, const PxPoint* maxSize)
    : name(std::move(name)), border(border)
{
    // With no root yet this just sets the flag, which initRoot reads at the end.
    set_powerOfTwo(powerOfTwo);
    if (minSize == nullptr)
        minSize = &defaultMinSize();
    if (maxSize == nullptr)
        maxSize = &defaultMaxSize();
    // The maximum first, so that a minimum above the default maximum is not refused.
    const int32_t minW = rt::toInt(minSize->get_x()), minH = rt::toInt(minSize->get_y());
    // A maximum below the minimum is raised to it: a minimum of 2000 with the default maximum of
    // 1024 gives 2000.
    maxWidth_ = maxSize->get_x() > minSize->get_x() ? rt::toInt(maxSize->get_x()) : minW;
    maxHeight_ = maxSize->get_y() > minSize->get_y() ? rt::toInt(maxSize->get_y()) : minH;
    set_minWidth(minW);
    set_minHeight(minH);
    this->allowRotation = allowRotation;
    initRoot();
}

// Separate from the constructor because shared_from_this does not work until a shared_ptr owns the
// atlas. listening_ keeps a second call from registering onClear twice.
void PxAtlas::init()
{
    if (PxG::signals && !listening_)
    {
        PxG::signals->preStateCreate.add(
            rt::Delegate<void(PxState*)>::bind(shared_from_this(), &PxAtlas::onClear));
        listening_ = true;
    }
}

// A node without a key gets empty text; whether it holds a picture is told by filled, not by the
// key.
std::shared_ptr<PxNode> PxAtlas::newNode(double x, double y, double w, double h, bool filled,
                                         const std::optional<std::string>& key, bool rotated)
{
    return std::make_shared<PxNode>(PxRect::get(x, y, w, h), this, filled, key ? key->c_str() : "", rotated);
}

// Rounds up and leaves exact powers alone: 100 gives 128 and 128 gives 128. Zero and negative
// numbers give 1.
int32_t PxAtlas::getNextPowerOfTwo(double number) const
{
    const int32_t n = rt::toInt(number);
    if (n <= 0)
        return 1;
    if ((n & (n - 1)) == 0)
        return n;
    // The next doubling would be 2^31, which a signed 32-bit number cannot hold, so larger
    // requests stop at 2^30.
    if (n > (1 << 30))
        return 1 << 30;
    int32_t result = 1;
    while (result <= n)
        result <<= 1;
    return result;
}

// Starts with one free leaf of the minimum size: 100 by 200 becomes 128 by 256 when powers of two
// are asked for.
void PxAtlas::initRoot()
{
    int32_t w = minWidth_, h = minHeight_;
    if (powerOfTwo_)
    {
        w = getNextPowerOfTwo(w);
        h = getNextPowerOfTwo(h);
    }
    root = newNode(0, 0, w, h);
}

int32_t PxAtlas::get_width() const
{
    return root ? root->get_width() : 0;
}

int32_t PxAtlas::get_height() const
{
    return root ? root->get_height() : 0;
}

// Grows the atlas and does not shrink it. The result is the requested value, perhaps rounded up,
// even when the maximum stopped the growth, so read get_width for the real size.
int32_t PxAtlas::set_width(int32_t value)
{
    if (value <= get_width())
        return value;
    if (powerOfTwo_)
        value = getNextPowerOfTwo(value);
    if (maxWidth_ < value)
        return value;
    if (root && value > root->get_width())
        expandRoot(value, root->get_height(), false);
    return value;
}

int32_t PxAtlas::set_height(int32_t value)
{
    if (value <= get_height())
        return value;
    if (powerOfTwo_)
        value = getNextPowerOfTwo(value);
    if (maxHeight_ < value)
        return value;
    if (root && value > root->get_height())
        expandRoot(root->get_width(), value, false);
    return value;
}

// A minimum above the maximum is refused and the old one returned. An accepted one widens the
// present root at once.
int32_t PxAtlas::set_minWidth(int32_t value)
{
    if (maxWidth_ < value)
        return minWidth_;
    minWidth_ = value;
    if (value > get_width())
        set_width(value);
    return minWidth_;
}

int32_t PxAtlas::set_minHeight(int32_t value)
{
    if (maxHeight_ < value)
        return minHeight_;
    minHeight_ = value;
    if (value > get_height())
        set_height(value);
    return minHeight_;
}

// Refused when it would fall below the minimum or below the width the root already has, as placed
// pictures are not moved.
int32_t PxAtlas::set_maxWidth(int32_t value)
{
    if (minWidth_ > value || (root && value < root->get_width()))
        return maxWidth_;
    maxWidth_ = value;
    return value;
}

int32_t PxAtlas::set_maxHeight(int32_t value)
{
    if (minHeight_ > value || (root && value < root->get_height()))
        return maxHeight_;
    maxHeight_ = value;
    return value;
}

bool PxAtlas::set_powerOfTwo(bool value)
{
    // Switching off, or switching on before there is a root, needs no change of size.
    if (powerOfTwo_ || !value || !root)
    {
        powerOfTwo_ = value;
        return value;
    }
    const int32_t oldW = root->get_width(), oldH = root->get_height();
    const int32_t w2 = getNextPowerOfTwo(oldW), h2 = getNextPowerOfTwo(oldH);
    if (w2 == oldW && h2 == oldH)
    {
        powerOfTwo_ = value;
        return value;
    }
    // Refused as a whole if either rounded side breaks its limit; the flag then stays off and the
    // root is untouched.
    if ((maxWidth_ > 0 && maxWidth_ < w2) || (maxHeight_ > 0 && maxHeight_ < h2))
        return false;
    auto old = root;
    root = newNode(0, 0, w2, h2);
    // A root with children is hung into the top left corner of the larger one, so its nodes keep
    // their places. An undivided root holds nothing and is simply replaced.
    if (old->left)
    {
        divideNode(root, oldW, oldH, needToDivideHorizontally(*root, oldW, oldH), nullptr, std::nullopt);
        root->left->left = old;
    }
    powerOfTwo_ = value;
    return value;
}

std::shared_ptr<displaykit::BitmapData> PxAtlas::set_bitmapData(std::shared_ptr<displaykit::BitmapData> value)
{
    // A null value clears the atlas's own pointer alone; the graphic keeps its bitmap.
    if (value && _graphic)
        _graphic->set_bitmap(value);
    bitmapData = std::move(value);
    return bitmapData;
}

bool PxAtlas::set_persist(bool value)
{
    if (_graphic)
        _graphic->persist = value;
    // Stored as well as passed on, because the graphic may be made later and takes the flag in
    // get_graphic.
    persist_ = value;
    return value;
}

// Made at the first request once there are pixels, and cached under the atlas's name, the key by
// which clear and destroy remove it. Null before the first picture.
std::shared_ptr<PxGraphic> PxAtlas::get_graphic()
{
    if (!_graphic && bitmapData)
    {
        _graphic = BitmapFrontEnd::instance().add(bitmapData, false, name);
        if (_graphic)
            _graphic->persist = persist_;
    }
    return _graphic;
}

// Picks the cut that leaves the larger remainder in one piece. For 101 by 51 in a root of 128 by
// 128, 27 is left across and 77 down, so the answer is false and the cut runs below the picture.
bool PxAtlas::needToDivideHorizontally(const PxNode& node, int32_t iw, int32_t ih) const
{
    return int64_t(node.get_width()) - iw > int64_t(node.get_height()) - ih;
}

// Splits a free node in two steps: first a strip as wide or as high as the request, then the strip
// into the request itself and a rest. For 101 by 51 in 128 by 128 without horizontal, the strip is
// 128 by 51, its rest is 27 by 51, and 128 by 77 remains below. A remainder of zero makes no node.
// Without a key the tree is cut but no picture is placed, as root growth needs.
std::shared_ptr<PxNode> PxAtlas::divideNode(const std::shared_ptr<PxNode>& node, int32_t iw, int32_t ih,
                                            bool horizontal,
                                            const std::shared_ptr<displaykit::BitmapData>& image,
                                            const std::optional<std::string>& key, bool turned)
{
    if (!node)
        return nullptr;
    const bool filled = key.has_value();
    const double x = node->get_x(), y = node->get_y(), w = node->get_width(), h = node->get_height();
    std::shared_ptr<PxNode> first, second, grand1, grand2;
    if (horizontal)
    {
        first = newNode(x, y, iw, h);
        if (w - iw > 0)
            second = newNode(x + iw, y, w - iw, h);
        grand1 = newNode(x, y, iw, ih, filled, key, turned);
        if (h - ih > 0)
            grand2 = newNode(x, y + ih, iw, h - ih);
    }
    else
    {
        first = newNode(x, y, w, ih);
        if (h - ih > 0)
            second = newNode(x, y + ih, w, h - ih);
        grand1 = newNode(x, y, iw, ih, filled, key, turned);
        if (w - iw > 0)
            grand2 = newNode(x + iw, y, w - iw, ih);
    }
    first->left = grand1;
    first->right = grand2;
    node->left = first;
    node->right = second;
    if (key && image)
    {
        // The bitmap must have the root's size before the picture is written, since the root may
        // have grown after the last one.
        expandBitmapData();
        if (!turned)
        {
            point.setTo(grand1->get_x(), grand1->get_y());
            bitmapData->copyPixels(*image, image->rect(), point);
        }
        else
        {
            // A quarter turn clockwise, placed at the node's corner.
            matrix.setTo(0, 1, -1, 0, 0, 0);
            // The turn sends a picture 30 wide and 20 high to x from -20 to 0; adding its height
            // brings that to 0 to 20.
            matrix.translate(image->height() + grand1->get_x(), grand1->get_y());
            bitmapData->draw(*image, &matrix, nullptr, displaykit::BlendMode::NORMAL, nullptr, false);
        }
        // Does nothing until the graphic and its frame collection exist; getAtlasFrames catches up
        // on earlier nodes.
        addNodeToAtlasFrames(grand1);
        nodes[*key] = grand1;
    }
    return grand1;
}

std::shared_ptr<PxNode> PxAtlas::addNode(const GraphicSource& data, std::optional<std::string> key)
{
    key = PxAssets::resolveKey(data, key);
    if (!key || !root)
        return nullptr;
    // The key alone decides: a different picture under a known key gets the old node back and is
    // not packed.
    if (auto found = getNode(*key))
        return found;
    auto bitmap = PxAssets::resolveBitmapData(data);
    if (!bitmap)
        return nullptr;
    if (!root->left)
        return insertFirstNodeInRoot(bitmap, *key);
    // With no right child the root can be grown directly, since expand puts the new picture there.
    if (!root->right)
        return expand(bitmap, *key);
    if (auto node = tryInsert(bitmap, *key))
        return node;
    // Both sides of the root are taken, and expand refuses such a root. The wrapper has the old
    // root on its left and nothing on its right.
    wrapRoot();
    auto node = expand(bitmap, *key);
    if (!node)
    {
        // The image fits nowhere: unwrap again, so the free leaves stay in reach of later images.
        auto wrapper = root;
        root = wrapper->left;
        wrapper->destroy();
    }
    return node;
}

std::shared_ptr<PxNode> PxAtlas::insertFirstNodeInRoot(const std::shared_ptr<displaykit::BitmapData>& data,
                                                       const std::string& key)
{
    if (root->left)
        return nullptr;
    const int32_t iw = data->width() + border, ih = data->height() + border;
    int32_t rootW, rootH;
    if (!powerOfTwo_)
    {
        rootW = std::max(minWidth_, iw);
        rootH = std::max(minHeight_, ih);
    }
    else
    {
        // The last rounding covers a minimum that is no power of two: with a minimum of 100 and a
        // side of 50, the larger of 100 and 64 is 100, which becomes 128.
        rootW = getNextPowerOfTwo(std::max(minWidth_, getNextPowerOfTwo(iw)));
        rootH = getNextPowerOfTwo(std::max(minHeight_, getNextPowerOfTwo(ih)));
    }
    // Checked before the root is resized, so a refused picture leaves it as it was. A maximum of 0
    // or less sets no limit here.
    if ((maxWidth_ > 0 && rootW > maxWidth_) || (maxHeight_ > 0 && rootH > maxHeight_))
        return nullptr;
    root->set_width(rootW);
    root->set_height(rootH);
    return divideNode(root, iw, ih, needToDivideHorizontally(*root, iw, ih), data, key);
}

// Finds the smallest free leaf that can take the size. It walks the tree with its own stack and
// skips a branch whose top is too small, because children lie within their parent. On equal areas
// the leaf found first stays.
std::shared_ptr<PxNode> PxAtlas::findNodeToInsert(int32_t iw, int32_t ih)
{
    std::shared_ptr<PxNode> best;
    // One more than the largest permitted area, so a leaf of exactly that area can still win.
    int64_t bestArea = int64_t(maxWidth_) * maxHeight_ + 1;
    std::vector<std::shared_ptr<PxNode>> stack;
    auto current = root;
    while (current)
    {
        if (!current->filled && !current->left && !current->right && fits(current, iw, ih))
        {
            const int64_t area = areaOf(*current);
            if (area < bestArea)
            {
                best = current;
                bestArea = area;
            }
        }
        const bool leftFits = fits(current->left, iw, ih);
        const bool rightFits = fits(current->right, iw, ih);
        if (leftFits && rightFits)
        {
            stack.push_back(current->right);
            current = current->left;
        }
        else if (leftFits)
            current = current->left;
        else if (rightFits)
            current = current->right;
        else if (!stack.empty())
        {
            current = stack.back();
            stack.pop_back();
        }
        else
            current = nullptr;
    }
    return best;
}

std::shared_ptr<PxNode> PxAtlas::tryInsert(const std::shared_ptr<displaykit::BitmapData>& data,
                                           const std::string& key)
{
    int32_t iw = data->width() + border, ih = data->height() + border;
    auto node = findNodeToInsert(iw, ih);
    bool turned = false;
    if (allowRotation)
    {
        auto turnedNode = findNodeToInsert(ih, iw);
        // Turning must gain something: the turned leaf wins if it is strictly smaller, or if
        // nothing fits upright. A square picture therefore stays upright.
        if (turnedNode && (!node || areaOf(*turnedNode) < areaOf(*node)))
        {
            node = turnedNode;
            // From here on the sides are those the picture takes up in the atlas, not those of the
            // bitmap.
            std::swap(iw, ih);
            turned = true;
        }
    }
    if (!node)
        return nullptr;
    return divideNode(node, iw, ih, needToDivideHorizontally(*node, iw, ih), data, key, turned);
}

void PxAtlas::wrapRoot()
{
    auto wrapper = newNode(0, 0, root->get_width(), root->get_height());
    wrapper->left = root;
    root = wrapper;
}

// Puts a larger root around the old one, which stays at the top left corner so that packed
// positions remain valid. Callers pass no side shorter than the old one. With choose set, the
// direction passed in is replaced by the better cut.
void PxAtlas::expandRoot(double width, double height, bool horizontal, bool choose)
{
    if (width <= root->get_width() && height <= root->get_height())
        return;
    auto old = root;
    const int32_t oldW = old->get_width(), oldH = old->get_height();
    root = newNode(0, 0, width, height);
    if (choose)
        horizontal = needToDivideHorizontally(*root, oldW, oldH);
    divideNode(root, oldW, oldH, horizontal, nullptr, std::nullopt);
    // divideNode made a free node of the old root's size here; the old tree takes its place, or
    // its area would be offered again.
    root->left->left = old;
}

// Grows the root by the cheapest of up to four placements: right or below, upright or turned. For
// 100 by 20 without a border beside a root of 128 by 128, right needs 228 by 128 (29184) and below
// 128 by 148 (18944), so below wins. With rotation, turned at the right needs 148 by 128, also
// 18944, and that tie goes to the right.
std::shared_ptr<PxNode> PxAtlas::expand(const std::shared_ptr<displaykit::BitmapData>& data,
                                        const std::string& key)
{
    if (root->right)
        return nullptr;
    const int64_t iw = data->width() + border, ih = data->height() + border;
    const int64_t w = root->get_width(), h = root->get_height();
    struct Candidate
    {
        int64_t w, h;
        bool turned;
        bool allowed;
        int64_t area() const { return w * h; }
    };
    // Areas are compared after rounding, so the choice rests on the size the atlas would really
    // reach.
    auto pow2 = [&](int64_t v) -> int64_t { return powerOfTwo_ ? getNextPowerOfTwo(double(v)) : v; };
    auto make = [&](int64_t cw, int64_t ch, bool turned)
    {
        Candidate c{pow2(cw), pow2(ch), turned, false};
        c.allowed = (maxWidth_ <= 0 || c.w <= maxWidth_) && (maxHeight_ <= 0 || c.h <= maxHeight_) &&
                    (!turned || allowRotation);
        return c;
    };
    const Candidate right = make(w + iw, std::max(h, ih), false);
    const Candidate bottom = make(std::max(w, iw), h + ih, false);
    const Candidate turnedRight = make(w + ih, std::max(h, iw), true);
    const Candidate turnedBottom = make(std::max(w, ih), h + iw, true);
    auto side = [](const Candidate& plain, const Candidate& turned) -> const Candidate*
    {
        // Upright is preferred on equal areas, and turned is taken when upright breaks a limit.
        if (plain.allowed)
            return turned.allowed && turned.area() < plain.area() ? &turned : &plain;
        return turned.allowed ? &turned : nullptr;
    };
    const Candidate* rightSide = side(right, turnedRight);
    const Candidate* bottomSide = side(bottom, turnedBottom);
    if (!rightSide && !bottomSide)
        return nullptr;
    const bool toRight = rightSide && (!bottomSide || rightSide->area() <= bottomSide->area());
    const Candidate& chosen = toRight ? *rightSide : *bottomSide;
    const int32_t iw2 = static_cast<int32_t>(chosen.turned ? ih : iw);
    const int32_t ih2 = static_cast<int32_t>(chosen.turned ? iw : ih);
    // The root first grows by exactly the picture's size, so its right child is the new strip the
    // picture goes into.
    if (toRight)
        expandRoot(double(w + iw2), double(std::max<int64_t>(h, ih2)), true);
    else
        expandRoot(double(std::max<int64_t>(w, iw2)), double(h + ih2), false);
    auto node = divideNode(root->right, iw2, ih2, true, data, key, chosen.turned);
    // Then it grows to the rounded size. The added area becomes free leaves, which tryInsert can
    // offer to the next picture. Without powers of two there is nothing left to add and the call
    // returns at once.
    expandRoot(double(chosen.w), double(chosen.h), false, true);
    return node;
}

void PxAtlas::expandBitmapData()
{
    if (bitmapData && bitmapData->width() == root->get_width() && bitmapData->height() == root->get_height())
        return;
    auto grown = displaykit::BitmapData::create(root->get_width(), root->get_height(), true, 0);
    if (bitmapData)
    {
        // Nodes do not move when the root grows, so the old pixels go to the same corner. They
        // must be copied before the old bitmap is disposed.
        point.setTo(0, 0);
        grown->copyPixels(*bitmapData, bitmapData->rect(), point);
    }
    PxDestroyUtil::dispose(bitmapData);
    set_bitmapData(nullptr);
    bitmapData.reset();
    // Also hands the larger bitmap to the graphic, if one was made, which updates its size.
    set_bitmapData(grown);
}

std::shared_ptr<PxAtlasFrames> PxAtlas::getAtlasFrames()
{
    auto graphic = get_graphic();
    if (!graphic)
        return nullptr;
    auto collection = graphic->get_atlasFrames();
    // Needed before the loop: addNodeToAtlasFrames looks the collection up through the graphic and
    // gives up if there is none.
    if (!collection)
        collection = rt::make<PxAtlasFrames>(graphic);
    for (const auto& [key, node] : nodes)
        addNodeToAtlasFrames(node);
    return collection;
}

void PxAtlas::addNodeToAtlasFrames(const std::shared_ptr<PxNode>& node)
{
    if (!_graphic || !node || !node->filled)
        return;
    auto collection = _graphic->get_atlasFrames();
    // A key that already has a frame is skipped, so repeated calls of getAtlasFrames add no
    // duplicates.
    if (!collection || collection->framesHash.count(node->key))
        return;
    const int32_t x = node->get_x(), y = node->get_y(), w = node->get_width(), h = node->get_height();
    const int32_t b = border;
    // The node includes the border and the frame leaves it out. A turned node of 21 by 31 with
    // border 1 has a frame of 20 by 30, a source size of 30 by 20 and an angle of -90.
    PxPoint* sourceSize = node->rotated ? PxPoint::get(h - b, w - b) : PxPoint::get(w - b, h - b);
    collection->addAtlasFrame(PxRect::get(x, y, w - b, h - b), sourceSize, PxPoint::get(0, 0), node->key,
                              node->rotated ? -90 : 0);
}

// Children go before their parent, while its links to them can still be read.
void PxAtlas::deleteSubtree(const std::shared_ptr<PxNode>& node)
{
    if (!node)
        return;
    deleteSubtree(node->left);
    deleteSubtree(node->right);
    node->destroy();
}

// The new root has the minimum size again, whatever size the atlas had reached. The listener stays
// registered.
void PxAtlas::clear()
{
    deleteSubtree(root);
    initRoot();
    BitmapFrontEnd::instance().removeByKey(name);
    set_bitmapData(nullptr);
    nodes.clear();
    _graphic.reset();
}

void PxAtlas::destroy()
{
    _tempStorage.reset();
    deleteSubtree(root);
    root.reset();
    BitmapFrontEnd::instance().removeByKey(name);
    set_bitmapData(nullptr);
    nodes.clear();
    _graphic.reset();
    // Removal binds the same object and method as init did. It uses shared_from_this, so destroy
    // must run while a shared_ptr still owns the atlas.
    if (PxG::signals && listening_)
    {
        PxG::signals->preStateCreate.remove(
            rt::Delegate<void(PxState*)>::bind(shared_from_this(), &PxAtlas::onClear));
        listening_ = false;
    }
}

// A persistent atlas goes too if its graphic exists and is unused. One whose graphic was not yet
// made stays.
void PxAtlas::onClear(PxState*)
{
    if (!persist_)
        destroy();
    else if (_graphic && _graphic->get_useCount() <= 0)
        destroy();
}

// Contents and output

bool PxAtlas::hasNodeWithName(const std::string& key) const
{
    return nodes.count(key) != 0;
}

std::shared_ptr<PxNode> PxAtlas::getNode(const std::string& key) const
{
    auto it = nodes.find(key);
    return it == nodes.end() ? nullptr : it->second;
}

PxAtlas* PxAtlas::createQueue()
{
    // Starts an empty queue and drops whatever an earlier one still held.
    _tempStorage.emplace();
    return this;
}

PxAtlas* PxAtlas::addToQueue(std::shared_ptr<displaykit::BitmapData> data, std::string key)
{
    if (!_tempStorage)
        _tempStorage.emplace();
    _tempStorage->push_back({std::move(data), std::move(key)});
    return this;
}

// Packs the queued pictures and ends the queue, so a second call does nothing until more are
// added.
PxAtlas* PxAtlas::generateFromQueue()
{
    if (_tempStorage)
        addFromAtlasObjects(*_tempStorage);
    return this;
}

PxAtlas* PxAtlas::addNodes(const std::vector<std::shared_ptr<displaykit::BitmapData>>& bitmaps,
                           const std::vector<std::string>& keys)
{
    // Lists of different lengths give null and leave the atlas and its queue unchanged.
    if (bitmaps.size() != keys.size())
        return nullptr;
    _tempStorage.emplace();
    for (size_t i = 0; i < bitmaps.size(); ++i)
        _tempStorage->push_back({bitmaps[i], keys[i]});
    addFromAtlasObjects(*_tempStorage);
    return this;
}

// Packs large pictures first, so that smaller ones can use the gaps they leave. With rotation the
// order is by area, otherwise by width and then height: 30 by 10 goes before 20 by 40 without
// rotation and after it with rotation. A missing bitmap counts as 0 by 0. Pictures that find no
// room are passed over without notice; hasNodeWithName tells which went in.
void PxAtlas::addFromAtlasObjects(std::vector<Record>& objects)
{
    auto dims = [](const Record& r) -> std::pair<int64_t, int64_t>
    {
        return r.bmd ? std::pair<int64_t, int64_t>(r.bmd->width(), r.bmd->height())
                     : std::pair<int64_t, int64_t>(0, 0);
    };
    // Compared wide, so that the order stays consistent whatever the sizes.
    std::stable_sort(objects.begin(), objects.end(),
                     [&](const Record& a, const Record& b)
                     {
                         const auto [aw, ah] = dims(a);
                         const auto [bw, bh] = dims(b);
                         if (allowRotation)
                             return bw * bh - aw * ah < 0;
                         return aw != bw ? bw - aw < 0 : bh - ah < 0;
                     });
    const std::vector<Record> batch = objects;
    for (const Record& record : batch)
        addNode(record.bmd, record.keyStr);
    // Both callers pass *_tempStorage as objects, so this ends the life of that list and nothing
    // may read it afterwards.
    _tempStorage.reset();
}

// Negative when a goes first. For 30 by 10 against 20 by 40 the result is 20 - 30 = -10 without
// rotation and 800 - 300 = 500 with it.
int32_t PxAtlas::bitmapSorter(const Record& a, const Record& b) const
{
    const int32_t aw = a.bmd ? a.bmd->width() : 0, ah = a.bmd ? a.bmd->height() : 0;
    const int32_t bw = b.bmd ? b.bmd->width() : 0, bh = b.bmd ? b.bmd->height() : 0;
    if (allowRotation)
        return rt::sub32(rt::mul32(bw, bh), rt::mul32(aw, ah));
    return aw != bw ? bw - aw : bh - ah;
}

std::shared_ptr<PxTileFrames> PxAtlas::addNodeWithSpacesAndBorders(const GraphicSource& graphic,
                                                                   std::optional<std::string> key,
                                                                   PxPoint* tileSize, PxPoint* tileSpacing,
                                                                   PxPoint* tileBorder, const PxRect* region)
{
    key = PxAssets::resolveKey(graphic, key);
    if (!key || !tileSize)
        return nullptr;
    // The layout is part of the key, so one picture cut in two ways gets two nodes. The key is
    // taken before tileSize is enlarged below.
    const std::string nodeKey = BitmapFrontEnd::instance().getKeyWithSpacesAndBorders(
        *key, tileSize, tileSpacing, tileBorder, region);
    auto node = getNode(nodeKey);
    if (!node)
    {
        auto bitmap = PxAssets::resolveBitmapData(graphic);
        if (!bitmap)
            return nullptr;
        bitmap = PxBitmapDataUtil::addSpacesAndBorders(bitmap, tileSize, tileSpacing, tileBorder, region);
        node = addNode(bitmap, nodeKey);
        if (!node)
            return nullptr;
    }
    // The packed tiles are cut at their size with the border, found node or new alike.
    if (tileBorder)
    {
        // This writes to the caller's point: a tile of 16 with a border of 1 becomes 18. A caller
        // reusing the point for another call must set it back first.
        tileSize->set_x(tileSize->get_x() + 2 * tileBorder->get_x());
        tileSize->set_y(tileSize->get_y() + 2 * tileBorder->get_y());
    }
    return node->getTileFrames(tileSize, tileSpacing, tileBorder);
}

// Writes the nodes as a LibGDX text atlas, with sizes that include the border.
std::string PxAtlas::getLibGdxData() const
{
    std::string text = "\n" + name + "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const auto& [key, node] : nodes)
    {
        const std::string x = std::to_string(node->get_x()), y = std::to_string(node->get_y());
        const std::string w = std::to_string(node->get_width()), h = std::to_string(node->get_height());
        // A turned node is listed with its sides swapped back: 20 by 30 in the atlas is written as
        // 30, 20.
        const std::string size = node->rotated ? h + ", " + w : w + ", " + h;
        text += node->key + "\n";
        text += std::string("  rotate: ") + (node->rotated ? "true" : "false") + "\n";
        text += "  xy: " + x + ", " + y + "\n";
        text += "size: " + size + "\n";
        text += "orig: " + size + "\n";
        text += "  offset: 0, 0\n";
        text += "  index: -1\n";
    }
    return text;
}

} // namespace pxl
