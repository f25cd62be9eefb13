#pragma once
#include "displaykit/geom/Rectangle.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace displaykit
{
class BitmapData;
}

namespace pxl
{

// A small cache of scratch bitmaps, newest first, for work repeated every frame (collision tests)
// that would otherwise make a new bitmap each time.
//
// A bitmap given to put belongs to the pool until get hands it out again; the pool disposes what it
// evicts, trims or clears. Every pooled bitmap is live, pooled once, and after a put at most
// maxLength are kept. Main thread only.
class PxBitmapDataPool
{
public:
    // The number of pooled bitmaps; read only.
    static int32_t get_length() { return length_; }
    static int32_t get_maxLength() { return maxLength_; }
    // Disposes the oldest bitmaps while more than the new value are pooled.
    static int32_t set_maxLength(int32_t value);

    // The first pooled bitmap from the newest end with this transparency that is at least (with
    // exactSize: exactly) this large; its old pixels stay, except the top-left width × height area,
    // which is filled when a colour is given. Otherwise a new bitmap filled with the colour (opaque
    // white without one); sides below 1 count as 1.
    static std::shared_ptr<displaykit::BitmapData> get(int32_t w, int32_t h, bool transparent = true,
                                                       std::optional<int32_t> fillColor = std::nullopt,
                                                       bool exactSize = false);
    // Pools the bitmap as the newest, disposing the oldest when the pool is full. Null, disposed and
    // already pooled bitmaps are ignored; with maxLength below 1 the bitmap is disposed at once.
    static void put(const std::shared_ptr<displaykit::BitmapData>& bmd);
    // Disposes every pooled bitmap.
    static void clear();

private:
    struct Node
    {
        std::shared_ptr<displaykit::BitmapData> bmd;
        Node* prev = nullptr;
        std::unique_ptr<Node> next;
    };
    // Unlinks the node and returns its bitmap.
    static std::shared_ptr<displaykit::BitmapData> unlink(Node* node);
    static void removeTail();

    static inline int32_t maxLength_ = 8;
    static inline int32_t length_ = 0;
    static inline std::unique_ptr<Node> _head;
    static inline Node* _tail = nullptr;
    static inline displaykit::Rectangle _rect;
};

} // namespace pxl
