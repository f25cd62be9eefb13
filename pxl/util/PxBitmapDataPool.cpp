/*
 * Keeps reusable bitmaps in a static doubly linked list whose head is the newest entry. put
 * inserts at the head and get searches from there, while eviction takes the tail. Removal of a
 * node goes through unlink, which repairs both directions of the list and lowers the count.
 */
#include "pxl/util/PxBitmapDataPool.h"

#include "displaykit/display/BitmapData.h"

#include <algorithm>

namespace pxl
{

int32_t PxBitmapDataPool::set_maxLength(int32_t value)
{
    // A negative limit counts as 0 here; compared directly, it would keep the loop running on an
    // empty list, where removeTail lowers nothing.
    if (value != maxLength_)
        while (length_ > std::max(value, 0))
            removeTail();
    maxLength_ = value;
    return maxLength_;
}

std::shared_ptr<displaykit::BitmapData> PxBitmapDataPool::get(int32_t w, int32_t h, bool transparent,
                                                              std::optional<int32_t> fillColor,
                                                              bool exactSize)
{
    w = std::max(w, 1);
    h = std::max(h, 1);
    for (Node* node = _head.get(); node; node = node->next.get())
    {
        // First fit, not best fit: a 20x20 request can receive a 64x64 bitmap unless exactSize is
        // set, so callers must keep to the size they asked for.
        const auto& b = *node->bmd;
        if (b.transparent() != transparent || b.width() < w || b.height() < h)
            continue;
        if (exactSize && (b.width() != w || b.height() != h))
            continue;
        auto bmd = unlink(node);
        if (fillColor)
        {
            _rect.setTo(0, 0, w, h);
            bmd->fillRect(_rect, uint32_t(*fillColor));
        }
        return bmd;
    }
    return displaykit::BitmapData::create(w, h, transparent, fillColor ? uint32_t(*fillColor) : 0xFFFFFFFFu);
}

void PxBitmapDataPool::put(const std::shared_ptr<displaykit::BitmapData>& bmd)
{
    if (!bmd || bmd->disposed())
        return;
    // Tested before the limit, so a second put of a pooled bitmap neither disposes it nor links it
    // twice.
    for (Node* node = _head.get(); node; node = node->next.get())
        if (node->bmd == bmd)
            return;
    if (maxLength_ < 1)
    {
        bmd->dispose();
        return;
    }
    if (length_ >= maxLength_)
        removeTail();
    auto node = std::make_unique<Node>();
    node->bmd = bmd;
    // The old head must move into the new node before _head is overwritten, or the rest of the
    // list would be freed.
    node->next = std::move(_head);
    if (node->next)
        node->next->prev = node.get();
    else
        _tail = node.get();
    _head = std::move(node);
    ++length_;
}

void PxBitmapDataPool::clear()
{
    for (Node* node = _head.get(); node; node = node->next.get())
        node->bmd->dispose();
    // Unlinked from the tail so a long list is not freed by deep recursion.
    while (_tail)
        unlink(_tail);
    length_ = 0;
}

std::shared_ptr<displaykit::BitmapData> PxBitmapDataPool::unlink(Node* node)
{
    auto bmd = std::move(node->bmd);
    Node* prev = node->prev;
    std::unique_ptr<Node>& owner = prev ? prev->next : _head;
    // Holds the node alive while its owner is redirected to the next one; the node is freed on
    // return. The node must belong to this list.
    std::unique_ptr<Node> self = std::move(owner);
    owner = std::move(self->next);
    if (owner)
        owner->prev = prev;
    else
        _tail = prev;
    --length_;
    return bmd;
}

void PxBitmapDataPool::removeTail()
{
    if (_tail)
        unlink(_tail)->dispose();
}

} // namespace pxl
